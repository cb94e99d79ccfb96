package com.tesk.vx.build;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;

/**
 * Fails the build when any test JVM printed a JNI warning: reads every VM output log in the
 * folder given as the argument and reports the lines that carry one, except the warnings of the
 * few JDK natives that raise them by themselves.
 */
public final class JniWarningScan {
    static final String[] MARKERS = {"WARNING in native method", "WARNING: JNI local refs"};

    /**
     * JDK natives that trip the checks by themselves, named by the frame printed under the warning.
     * The Windows NetworkInterface.getAll makes a local reference per interface and address without
     * asking for room; SecureRandom's seeding calls it, so every temporary file can set it off.
     */
    static final List<String> JDK_NATIVES = List.of("java.net.NetworkInterface.getAll(");

    private JniWarningScan() {}

    public static void main(String[] args) throws IOException {
        Path dir = Path.of(args[0]);
        List<String> hits = scan(dir);
        if (!hits.isEmpty()) {
            hits.forEach(System.err::println);
            System.err.println(hits.size() + " JNI warning(s) in the test JVMs' output");
            System.exit(1);
        }
        System.out.println("No JNI warnings in " + dir);
    }

    /** The warning lines of every log under dir, each prefixed with its file name. */
    public static List<String> scan(Path dir) throws IOException {
        List<String> hits = new ArrayList<>();
        if (!Files.isDirectory(dir)) {
            return hits;
        }
        try (Stream<Path> logs = Files.list(dir)) {
            for (Path log : (Iterable<Path>) logs.sorted()::iterator) {
                List<String> lines = Files.readAllLines(log, StandardCharsets.ISO_8859_1);
                for (int i = 0; i < lines.size(); i++) {
                    for (String marker : MARKERS) {
                        if (lines.get(i).contains(marker) && !raisedByJdkNative(lines, i + 1)) {
                            hits.add(log.getFileName() + ": " + lines.get(i).trim());
                        }
                    }
                }
            }
        }
        return hits;
    }

    /** Whether the frame line after a warning is one of JDK_NATIVES. */
    private static boolean raisedByJdkNative(List<String> lines, int frame) {
        if (frame >= lines.size()) {
            return false;
        }
        String line = lines.get(frame).trim();
        return line.endsWith("Native Method)") && JDK_NATIVES.stream().anyMatch(n -> line.startsWith("at " + n));
    }
}
