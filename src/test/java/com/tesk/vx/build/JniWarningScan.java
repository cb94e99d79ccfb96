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
 * folder given as the argument and reports the lines that carry one.
 */
public final class JniWarningScan {
    static final String[] MARKERS = {"WARNING in native method", "WARNING: JNI local refs"};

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
                for (String line : Files.readAllLines(log, StandardCharsets.ISO_8859_1)) {
                    for (String marker : MARKERS) {
                        if (line.contains(marker)) {
                            hits.add(log.getFileName() + ": " + line.trim());
                        }
                    }
                }
            }
        }
        return hits;
    }
}
