package com.tesk.vx.reliability;

import com.tesk.vx.build.JniWarningScan;
import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

/**
 * Runs {@link Fuzz} in fresh JVMs with the test JVMs' options (-Xcheck:jni, the VM log) and a
 * small heap, so that a crash ends that JVM only and the call that caused it can be named: the
 * child stores the index of each call before making it. A child that makes no progress for
 * {@link #STALL_SECONDS} seconds is stopped and reported as hung in that call.
 *
 * <p>As a main class (the long run of {@code scripts/fuzz}): {@code --seed S} {@code --from I}
 * {@code --calls N} {@code --jobs J} (JVMs at once, each with its share of the calls)
 * {@code --work DIR} {@code --logs DIR}; it prints the calls made of each native, and fails on a
 * fault, a crash or a JNI warning in the logs.
 */
final class FuzzRun {
    static final long STALL_SECONDS = 120;
    private static final List<String> OPTIONS = List.of("-Xmx1g");

    /** How the child ended: its exit code (-1 when it was stopped), its output, the call in progress. */
    record Result(int exitCode, String output, long callInProgress, long seed) {
        boolean crashed() {
            return callInProgress >= 0;
        }

        /** What a failure report says: the seed, the call (rebuilt from the seed) and the output's end. */
        String report() {
            StringBuilder b = new StringBuilder();
            if (crashed()) {
                Fuzz.Planned p = Fuzz.plan(Fuzz.natives(), seed, callInProgress);
                b.append(exitCode < 0 ? "the fuzz JVM hung" : "the fuzz JVM died with exit code " + exitCode)
                        .append(" in call ").append(callInProgress).append(" of seed ").append(seed).append(": ")
                        .append(p.describe()).append("\nrerun it: scripts/fuzz --seed ").append(seed)
                        .append(" --from ").append(callInProgress).append(" --calls 1\n");
            }
            String[] lines = output.split("\n");
            int first = Math.max(0, lines.length - 60);
            for (int i = first; i < lines.length; i++) {
                b.append(lines[i]).append('\n');
            }
            return b.toString();
        }

        boolean passed() {
            return exitCode == 0 && !crashed();
        }
    }

    private FuzzRun() {}

    static Result run(Path workDir, Path logDir, long seed, long from, long calls, long seconds)
            throws IOException, InterruptedException {
        String name = "fuzz-" + from;
        Path progress = workDir.resolve(name + ".progress");
        Path output = workDir.resolve(name + ".out");
        List<String> command = ChildJvm.javaCommand(logDir, OPTIONS, Fuzz.class.getName(), "--seed",
                Long.toString(seed), "--from", Long.toString(from), "--calls", Long.toString(calls), "--seconds",
                Long.toString(seconds), "--progress", progress.toString(), "--per-native");
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(output.toFile());
        String asan = builder.environment().get("ASAN_OPTIONS");
        if (asan != null) {
            // No fuzzed argument needs a native buffer of more than a few megabytes: an allocation
            // of a gigabyte or more follows a runtime answer, and is reported as an error.
            builder.environment().put("ASAN_OPTIONS", asan + ":max_allocation_size_mb=1024");
        }
        Process process = builder.start();
        long last = -2;
        long lastChange = System.nanoTime();
        int exitCode;
        while (true) {
            if (process.waitFor(1, TimeUnit.SECONDS)) {
                exitCode = process.exitValue();
                break;
            }
            long now = readProgress(progress);
            if (now != last) {
                last = now;
                lastChange = System.nanoTime();
            } else if (System.nanoTime() - lastChange > TimeUnit.SECONDS.toNanos(STALL_SECONDS)) {
                process.destroyForcibly().waitFor();
                exitCode = -1;
                break;
            }
        }
        String text = Files.readString(output, StandardCharsets.UTF_8);
        long inProgress = readProgress(progress);
        return new Result(exitCode, text, exitCode == 0 ? -1 : inProgress, seed);
    }

    private static long readProgress(Path file) throws IOException {
        if (!Files.exists(file)) {
            return -2;
        }
        try (FileChannel ch = FileChannel.open(file, StandardOpenOption.READ)) {
            ByteBuffer b = ByteBuffer.allocate(Long.BYTES);
            if (ch.read(b, 0) < Long.BYTES) {
                return -2;
            }
            return b.flip().getLong();
        }
    }

    /** The per-native lines that the child printed: count, time per call, native. */
    static List<String> perNative(String output) {
        List<String> lines = new ArrayList<>();
        for (String line : output.split("\n")) {
            if (line.startsWith("per-native ")) {
                lines.add(line.substring("per-native ".length()));
            }
        }
        return lines;
    }

    /** The summary line that the child printed last. */
    static String summary(String output) {
        return output.lines().filter(l -> l.startsWith("fuzz ")).reduce((a, b) -> b).orElse("(no summary)");
    }

    public static void main(String[] argv) throws Exception {
        long seed = System.currentTimeMillis();
        long from = 0;
        long calls = 10_000_000;
        int jobs = Math.max(1, Runtime.getRuntime().availableProcessors() / 2);
        Path work = Path.of("target/fuzz");
        Path logs = Path.of("target/fuzz-logs");
        for (int i = 0; i < argv.length; i++) {
            switch (argv[i]) {
                case "--seed" -> seed = Long.decode(argv[++i]);
                case "--from" -> from = Long.parseLong(argv[++i]);
                case "--calls" -> calls = Long.parseLong(argv[++i]);
                case "--jobs" -> jobs = Integer.parseInt(argv[++i]);
                case "--work" -> work = Path.of(argv[++i]);
                case "--logs" -> logs = Path.of(argv[++i]);
                default -> throw new IllegalArgumentException("unknown option " + argv[i]);
            }
        }
        Files.createDirectories(work);
        Files.createDirectories(logs);
        jobs = (int) Math.max(1, Math.min(jobs, calls));
        System.out.println("fuzz: seed " + seed + ", calls " + from + " to " + (from + calls - 1) + ", " + jobs + " JVMs");
        if (calls <= 10) {
            for (long i = from; i < from + calls; i++) {
                System.out.println("call " + i + ": " + Fuzz.plan(Fuzz.natives(), seed, i).describe());
            }
        }
        long start = System.nanoTime();
        ExecutorService pool = Executors.newFixedThreadPool(jobs);
        List<Future<Result>> runs = new ArrayList<>();
        long share = (calls + jobs - 1) / jobs;
        for (int k = 0; k < jobs; k++) {
            long first = from + k * share;
            long n = Math.min(share, from + calls - first);
            if (n <= 0) {
                break;
            }
            final long s = seed;
            final Path w = work;
            final Path l = logs;
            runs.add(pool.submit(() -> run(w, l, s, first, n, Long.MAX_VALUE / 1_000_000_000L)));
        }
        Map<String, long[]> perNative = new LinkedHashMap<>();
        boolean passed = true;
        for (Future<Result> f : runs) {
            Result r = f.get();
            System.out.println(summary(r.output()));
            if (!r.passed()) {
                passed = false;
                System.out.println(r.report());
            }
            for (String line : perNative(r.output())) {
                String[] parts = line.split(" ", 3);
                long[] sum = perNative.computeIfAbsent(parts[2], k -> new long[2]);
                long count = Long.parseLong(parts[0]);
                sum[0] += count;
                sum[1] += count * Long.parseLong(parts[1].replace("us", ""));
            }
        }
        pool.shutdown();
        System.out.println("calls per native (and microseconds per call):");
        perNative.forEach((n, sum) -> System.out.printf("%10d %7dus  %s%n", sum[0], sum[0] == 0 ? 0 : sum[1] / sum[0], n));
        List<String> warnings = JniWarningScan.scan(logs);
        warnings.forEach(System.out::println);
        System.out.printf("fuzz seed=%d calls=%d natives=%d jvms=%d warnings=%d seconds=%.0f %s%n", seed,
                perNative.values().stream().mapToLong(v -> v[0]).sum(),
                perNative.values().stream().filter(v -> v[0] > 0).count(), runs.size(), warnings.size(),
                (System.nanoTime() - start) / 1e9, passed && warnings.isEmpty() ? "PASSED" : "FAILED");
        System.exit(passed && warnings.isEmpty() ? 0 : 1);
    }
}
