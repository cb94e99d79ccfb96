package com.tesk.vx.reliability;

import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Runs {@link Fuzz} in a fresh JVM with the test JVMs' options (-Xcheck:jni, the VM log) and a
 * small heap, so that a crash ends that JVM only and the call that caused it can be named: the
 * child stores the index of each call before making it. A child that makes no progress for
 * {@link #STALL_SECONDS} seconds is stopped and reported as hung in that call.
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
    }

    private FuzzRun() {}

    static Result run(Path workDir, Path logDir, long seed, long calls, long seconds)
            throws IOException, InterruptedException {
        Path progress = workDir.resolve("progress");
        Path output = workDir.resolve("fuzz.out");
        List<String> command = ChildJvm.javaCommand(logDir, OPTIONS, Fuzz.class.getName(), "--seed",
                Long.toString(seed), "--calls", Long.toString(calls), "--seconds", Long.toString(seconds),
                "--progress", progress.toString(), "--per-native");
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

    /** The per-native call counts that the child printed. */
    static List<String> perNative(String output) {
        List<String> lines = new ArrayList<>();
        for (String line : output.split("\n")) {
            if (line.startsWith("per-native ")) {
                lines.add(line.substring("per-native ".length()));
            }
        }
        return lines;
    }
}
