package com.tesk.vx.build;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.stream.Stream;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * Checks the XML reports of a JUnit console run (the Windows suite under Wine): the run finished
 * (a JVM that ended early writes no report), ran tests and none failed. Prints each reason for
 * skipped tests with their count, then one closing line of counts.
 */
public final class SuiteReport {
    private SuiteReport() {}

    /** Counts over all reports, and skipped tests by class and reason. */
    record Totals(int tests, int failed, int skipped, Map<String, Integer> skipReasons) {
        int passed() {
            return tests - failed - skipped;
        }
    }

    public static void main(String[] args) throws Exception {
        Path dir = Path.of(args[0]);
        String what = args.length > 1 ? args[1] : "suite";
        Totals totals = read(dir);
        totals.skipReasons().forEach((reason, count) -> System.out.println("skipped " + count + ": " + reason));
        System.out.println(what + ": " + totals.passed() + " passed, " + totals.failed() + " failed, "
                + totals.skipped() + " skipped");
        if (totals.tests() == 0 || totals.failed() > 0) {
            System.exit(1);
        }
    }

    /** Reads every TEST-*.xml under dir; fails when there is none. */
    static Totals read(Path dir) throws Exception {
        List<Path> reports = new ArrayList<>();
        if (Files.isDirectory(dir)) {
            try (Stream<Path> files = Files.list(dir)) {
                files.filter(f -> f.getFileName().toString().matches("TEST-.*\\.xml")).sorted().forEach(reports::add);
            }
        }
        if (reports.isEmpty()) {
            throw new IOException("no test report in " + dir + ": the test JVM ended before its run finished");
        }
        int tests = 0;
        int failed = 0;
        int skipped = 0;
        Map<String, Integer> reasons = new TreeMap<>();
        for (Path report : reports) {
            Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(report.toFile());
            Element suite = doc.getDocumentElement();
            tests += Integer.parseInt(suite.getAttribute("tests"));
            failed += Integer.parseInt(suite.getAttribute("failures")) + Integer.parseInt(suite.getAttribute("errors"));
            skipped += Integer.parseInt(suite.getAttribute("skipped"));
            NodeList cases = suite.getElementsByTagName("testcase");
            for (int i = 0; i < cases.getLength(); i++) {
                Element testCase = (Element) cases.item(i);
                NodeList skip = testCase.getElementsByTagName("skipped");
                if (skip.getLength() > 0) {
                    String simpleName = testCase.getAttribute("classname").replaceFirst(".*\\.", "");
                    reasons.merge(simpleName + ": " + reason(skip.item(0).getTextContent()), 1, Integer::sum);
                }
            }
        }
        return new Totals(tests, failed, skipped, reasons);
    }

    /** The first line of a skip's text, without the class of an assumption's exception. */
    static String reason(String text) {
        String first = text.strip().lines().findFirst().orElse("");
        return first.replaceFirst("^[\\w.$]+(Exception|Error): ", "");
    }
}
