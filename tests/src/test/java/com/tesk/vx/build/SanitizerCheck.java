package com.tesk.vx.build;

import com.tesk.vx.sanitizer.PlantedErrors;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;

/**
 * Ends the sanitizer run. Fails when any process of the suite left a sanitizer report, and when a
 * planted error, run in a JVM of its own with the suite's settings, is not reported: so a setup
 * that would miss real errors cannot pass.
 *
 * <p>Arguments: the suite's report folder, a folder for the planted errors' reports, the
 * sanitizer build's library folder, the ASan runtime to preload, and the ASAN_OPTIONS and
 * UBSAN_OPTIONS of the suite without their log_path.
 */
public final class SanitizerCheck {
    private static final long PLANTED_TIMEOUT_SECONDS = 120;

    private SanitizerCheck() {}

    public static void main(String[] args) throws IOException, InterruptedException {
        Path suiteReports = Path.of(args[0]);
        Path plantedReports = Path.of(args[1]);
        String libraryDir = args[2];
        String asanRuntime = args[3];
        String asanOptions = args[4];
        String ubsanOptions = args[5];

        List<String> failures = new ArrayList<>();
        if (!Files.isDirectory(suiteReports)) {
            failures.add("no report folder " + suiteReports + ": the suite did not run with the sanitizer settings");
        } else {
            for (Path report : reports(suiteReports)) {
                System.err.println("==== " + report);
                System.err.println(Files.readString(report, StandardCharsets.ISO_8859_1));
                failures.add("sanitizer report " + report);
            }
        }

        for (String[] planted : PlantedErrors.EXPECTED) {
            Path dir = Files.createDirectories(plantedReports.resolve(planted[0]));
            failures.addAll(runPlanted(planted[0], planted[1], dir, libraryDir, asanRuntime, asanOptions, ubsanOptions));
        }

        if (!failures.isEmpty()) {
            failures.forEach(System.err::println);
            System.err.println(failures.size() + " sanitizer check failure(s)");
            System.exit(1);
        }
        System.out.println("No sanitizer reports in " + suiteReports + "; every planted error was reported");
    }

    /** Runs one planted error; the problems found, none when its report holds the expected text. */
    static List<String> runPlanted(String name, String expected, Path dir, String libraryDir, String asanRuntime,
            String asanOptions, String ubsanOptions) throws IOException, InterruptedException {
        ProcessBuilder builder = new ProcessBuilder(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Djava.library.path=" + libraryDir,
                "-cp", System.getProperty("java.class.path"),
                PlantedErrors.class.getName(), name);
        Map<String, String> env = builder.environment();
        env.put("LD_PRELOAD", asanRuntime);
        env.put("ASAN_OPTIONS", asanOptions + ":log_path=" + dir.resolve("asan"));
        env.put("UBSAN_OPTIONS", ubsanOptions + ":log_path=" + dir.resolve("ubsan"));
        builder.redirectErrorStream(true);
        Path output = dir.resolve("output.txt");
        builder.redirectOutput(output.toFile());

        Process process = builder.start();
        if (!process.waitFor(PLANTED_TIMEOUT_SECONDS, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            return List.of(name + ": still running after " + PLANTED_TIMEOUT_SECONDS + " s");
        }
        List<String> problems = new ArrayList<>();
        String out = Files.readString(output, StandardCharsets.ISO_8859_1);
        if (process.exitValue() == 0) {
            problems.add(name + ": the JVM exited normally; its output:\n" + out);
        }
        StringBuilder text = new StringBuilder();
        for (Path report : reports(dir)) {
            if (!report.equals(output)) {
                text.append(Files.readString(report, StandardCharsets.ISO_8859_1));
            }
        }
        String frame = "Java_" + PlantedErrors.class.getName().replace('.', '_') + "_" + name;
        if (!text.toString().contains(expected)) {
            problems.add(name + ": no report with \"" + expected + "\" in " + dir + "; the JVM's output:\n" + out);
        } else if (!text.toString().contains(frame)) {
            problems.add(name + ": the report has no frame of " + frame + " (stacks unsymbolized?)");
        }
        return problems;
    }

    static List<Path> reports(Path dir) throws IOException {
        try (Stream<Path> files = Files.list(dir)) {
            return files.filter(Files::isRegularFile).sorted().toList();
        }
    }
}
