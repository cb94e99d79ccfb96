package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** The library exports exactly the natives of VarnixJNI, and JNI warnings cannot pass unseen. */
class BuildChecksTest {
    private static final Pattern NATIVE = Pattern.compile("JNICALL\\s+(Java_\\w+)");

    /** Every native that javac -h declares for VarnixJNI, plus the two library entry points. */
    static Set<String> declaredExports() throws IOException {
        Path header = Path.of(System.getProperty("vx.jniHeaders"), "com_tesk_vx_VarnixJNI.h");
        Set<String> names = new TreeSet<>(Set.of("JNI_OnLoad", "JNI_OnUnload"));
        Matcher m = NATIVE.matcher(Files.readString(header));
        while (m.find()) {
            names.add(m.group(1));
        }
        return names;
    }

    @Test
    @EnabledOnOs(value = OS.LINUX, disabledReason = "reads the ELF symbols of libvarnixjni.so with nm;"
            + " WindowsDllTest checks the DLL's exports in the Linux run")
    void bridgeExportsExactlyTheDeclaredNatives() throws Exception {
        Path lib = Path.of(System.getProperty("vx.nativeDir"), "libvarnixjni.so");
        assertEquals(declaredExports(), new TreeSet<>(BinaryTables.elfDefined(lib)));
    }

    @Test
    void warningScanCatchesAJniCallWithAnExceptionPending(@TempDir Path logs) throws Exception {
        ChildJvm.Result run = ChildJvm.run(logs, List.of(), "com.tesk.vx.testsupport.ProvokeJniWarning");

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("provoked"), run.output());
        List<String> hits = JniWarningScan.scan(logs);
        assertFalse(hits.isEmpty(), "the VM log of a JVM that misused JNI holds no warning: " + run.output());
        assertTrue(hits.get(0).contains("WARNING in native method"), hits.toString());
    }

    private static final Map<String, String> WARNINGS = Map.of(
            "refs", "WARNING: JNI local refs: 33, exceeds capacity: 32",
            "pending", "WARNING in native method: JNI call made without checking exceptions when required to");

    @ParameterizedTest(name = "{0} warning, frame {1}: {2} counted")
    @CsvSource({
        "refs,    java.net.NetworkInterface.getAll(java.base@17.0.9/Native Method), 0",  // the JDK's own
        "refs,    com.tesk.vx.VarnixJNI.vxGetBoxes(Native Method),                    1",
        "pending, com.tesk.vx.VarnixJNI.vxGetInfo(Native Method),                     1",
        "refs,    java.net.NetworkInterface.getAll(NetworkInterface.java:42),         1",  // not the native
        "refs,    '',                                                                 1",  // the log's last line
    })
    void warningScanLeavesOutOnlyTheNamedJdkNatives(String kind, String frame, int hits, @TempDir Path logs)
            throws Exception {
        String below = frame.isEmpty() ? "" : "\n\tat " + frame + "\n\tat Caller.main(Caller.java:1)";
        String log = "<vm/>\n" + WARNINGS.get(kind) + below;
        Files.writeString(logs.resolve("vm-1.log"), log);

        assertEquals(hits, JniWarningScan.scan(logs).size(), log);
    }
}
