package com.tesk.vx.reliability;

import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

/**
 * Repeats {@link ColdRace} in many fresh JVMs, a few at a time, all with the test JVMs' options
 * and one compiled classpath, against the outcomes that this JVM computes once.
 *
 * <p>As a main class (the long run of {@code scripts/race}): {@code --jvms N} {@code --threads T}
 * {@code --parallel P} {@code --work DIR} {@code --logs DIR}.
 */
public final class RaceRun {
    static final int THREADS = 64;
    /** A short-lived JVM starts and runs faster with the quick compiler only and the serial collector. */
    private static final List<String> OPTIONS = List.of("-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC");

    private RaceRun() {}

    /** What went wrong, one entry per failed JVM (empty when every JVM passed), and the time taken. */
    record Result(List<String> failures, int jvms, double seconds) {}

    static Result run(Path work, Path logs, int jvms, int threads, int parallel) throws Exception {
        Files.createDirectories(work);
        Files.createDirectories(logs);
        Path expected = work.resolve("expected.txt");
        Files.write(expected, ColdRace.expected(ColdRace.UNIFORM_RESULT), StandardCharsets.UTF_8);
        List<String> command = ChildJvm.javaCommand(logs, OPTIONS, ColdRace.class.getName(), expected.toString(),
                Long.toString(ColdRace.UNIFORM_RESULT), Integer.toString(threads));
        List<String> failures = Collections.synchronizedList(new ArrayList<>());
        long start = System.nanoTime();
        ExecutorService pool = Executors.newFixedThreadPool(parallel);
        try {
            List<Future<?>> runs = new ArrayList<>();
            for (int i = 0; i < jvms; i++) {
                final int jvm = i;
                runs.add(pool.submit(() -> {
                    String failure = runOne(work.resolve("race-" + jvm + ".out"), command);
                    if (failure != null) {
                        failures.add("JVM " + jvm + ": " + failure);
                    }
                    return null;
                }));
            }
            for (Future<?> f : runs) {
                f.get();
            }
        } finally {
            pool.shutdownNow();
        }
        return new Result(failures, jvms, (System.nanoTime() - start) / 1e9);
    }

    /** Null when the JVM passed, else its exit code and output. */
    private static String runOne(Path output, List<String> command) throws IOException, InterruptedException {
        Process p = new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(output.toFile()).start();
        if (!p.waitFor(180, TimeUnit.SECONDS)) {
            p.destroyForcibly().waitFor();
            return "did not finish in 180 s";
        }
        // The output stays: Windows may still hold the file of a JVM that has just ended.
        String text = Files.readString(output, StandardCharsets.UTF_8);
        if (p.exitValue() == 0 && text.contains(" mismatches=0")) {
            return null;
        }
        return "exit code " + p.exitValue() + "\n" + (text.length() > 8_000 ? text.substring(0, 8_000) : text);
    }

    public static void main(String[] argv) throws Exception {
        int jvms = 1_000;
        int threads = THREADS;
        int parallel = Math.max(1, Runtime.getRuntime().availableProcessors() / 2);
        Path work = Path.of("target/race");
        Path logs = Path.of("target/race-logs");
        for (int i = 0; i < argv.length; i++) {
            switch (argv[i]) {
                case "--jvms" -> jvms = Integer.parseInt(argv[++i]);
                case "--threads" -> threads = Integer.parseInt(argv[++i]);
                case "--parallel" -> parallel = Integer.parseInt(argv[++i]);
                case "--work" -> work = Path.of(argv[++i]);
                case "--logs" -> logs = Path.of(argv[++i]);
                default -> throw new IllegalArgumentException("unknown option " + argv[i]);
            }
        }
        Result r = run(work, logs, jvms, threads, parallel);
        r.failures().forEach(System.out::println);
        System.out.printf("race jvms=%d threads=%d rows=%d failures=%d seconds=%.1f%n", r.jvms(), threads,
                ColdRace.ROWS.size(), r.failures().size(), r.seconds());
        System.exit(r.failures().isEmpty() ? 0 : 1);
    }
}
