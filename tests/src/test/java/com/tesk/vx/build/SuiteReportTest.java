package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The check of the console launcher's reports that closes the Windows suite. */
class SuiteReportTest {
    @Test
    void countsEveryReportAndNamesEachSkipReasonOnce(@TempDir Path dir) throws Exception {
        Files.writeString(dir.resolve("TEST-junit-jupiter.xml"), """
                <testsuite name="JUnit Jupiter" tests="4" skipped="2" failures="1" errors="0">
                <testcase name="a()" classname="com.x.ATest"/>
                <testcase name="b()" classname="com.x.ATest"><failure message="no"/></testcase>
                <testcase name="c()" classname="com.x.BTest"><skipped><![CDATA[org.opentest4j.TestAbortedException: Assumption failed: needs ulimit
                \tat org.junit.jupiter.api.Assumptions.assumeFalse(Assumptions.java:196)]]></skipped></testcase>
                <testcase name="d()" classname="com.x.BTest"><skipped><![CDATA[org.opentest4j.TestAbortedException: Assumption failed: needs ulimit
                \tat elsewhere]]></skipped></testcase>
                </testsuite>
                """);
        Files.writeString(dir.resolve("TEST-junit-vintage.xml"), """
                <testsuite name="JUnit Vintage" tests="1" skipped="0" failures="0" errors="1">
                <testcase name="e" classname="com.x.CTest"><error message="boom"/></testcase>
                </testsuite>
                """);

        SuiteReport.Totals totals = SuiteReport.read(dir);

        assertEquals(5, totals.tests());
        assertEquals(2, totals.failed());
        assertEquals(2, totals.skipped());
        assertEquals(1, totals.passed());
        assertEquals(Map.of("BTest: Assumption failed: needs ulimit", 2), totals.skipReasons());
    }

    @Test
    void aRunWithoutReportFails(@TempDir Path dir) {
        IOException e = assertThrows(IOException.class, () -> SuiteReport.read(dir));
        assertTrue(e.getMessage().contains("ended before its run finished"), e.getMessage());
    }
}
