package com.tesk.vx.testsupport;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.condition.OS;

/**
 * Runs a main class in a fresh JVM with the test JVMs' options (JNI checking, VM output log),
 * for what the per-process class caches cannot show in the test JVM itself.
 */
public final class ChildJvm {
    private ChildJvm() {}

    /** How a child JVM is run: one of the methods below, with its arguments bound. */
    @FunctionalInterface
    public interface Launch {
        Result run() throws IOException, InterruptedException;
    }

    /**
     * A child JVM run once, when a test first asks for its result, whose result every row of a
     * table then shares. A launch that throws (a skipped test's assumption too) is tried again.
     */
    public static final class Once {
        private final Launch launch;
        private Result result;

        public Once(Launch launch) {
            this.launch = launch;
        }

        public synchronized Result result() throws IOException, InterruptedException {
            if (result == null) {
                result = launch.run();
            }
            return result;
        }
    }

    /** The folder of the child JVMs' VM logs: the build's, or the temporary folder outside it. */
    public static Path logs() {
        return Path.of(System.getProperty("vx.jvmLogs", System.getProperty("java.io.tmpdir")));
    }

    /** The exit code of a result whose child was stopped because it did not finish in time. */
    public static final int HUNG = Integer.MIN_VALUE;

    /** What a child JVM printed and how it ended. */
    public record Result(int exitCode, String output) {
        /** Whether the child was stopped because it did not finish in time. */
        public boolean hung() {
            return exitCode == HUNG;
        }
    }

    /**
     * Runs {@code mainClass} with {@code args}; classpath entries in {@code firstOnClasspath} come
     * before the test classpath (to shadow classes). The VM output log goes to {@code logDir}.
     */
    public static Result run(Path logDir, List<Path> firstOnClasspath, String mainClass, String... args)
            throws IOException, InterruptedException {
        return start(new ProcessBuilder(command(logDir, firstOnClasspath, List.of(), mainClass, args)));
    }

    /**
     * Runs {@code mainClass} with {@code args} and the JVM options {@code options} after the test
     * JVMs' own, so that an option given here wins (for example {@code -Djava.library.path=}).
     */
    public static Result runWithOptions(Path logDir, List<String> options, String mainClass, String... args)
            throws IOException, InterruptedException {
        return runWith(logDir, options, Map.of(), mainClass, args);
    }

    /**
     * Runs {@code mainClass} with {@code options} after the test JVMs' own (so that a repeated
     * system property takes the new value) and with {@code environment} over the inherited one.
     */
    public static Result runWith(Path logDir, List<String> options, Map<String, String> environment,
            String mainClass, String... args) throws IOException, InterruptedException {
        ProcessBuilder builder = new ProcessBuilder(command(logDir, List.of(), options, mainClass, args));
        builder.environment().putAll(environment);
        return start(builder);
    }

    /**
     * Runs {@code mainClass} from {@code classpath} alone (none of the test classpath: no binding,
     * loader or test kit of ours), with the test JVMs' options, then {@code options}, and with
     * {@code environment} over the inherited one.
     */
    public static Result runAlone(Path logDir, Path classpath, List<String> options, Map<String, String> environment,
            String mainClass) throws IOException, InterruptedException {
        List<String> command = command(logDir, List.of(), options, mainClass);
        int cp = command.indexOf("-cp");
        command.set(cp + 1, classpath.toString());
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().putAll(environment);
        return start(builder);
    }

    /**
     * Runs {@code mainClass} as {@link #runWithOptions} does, but gives it only {@code timeout}: a
     * child still running then is stopped and reported as hung, with what it printed so far.
     */
    public static Result runWithin(Duration timeout, Path logDir, List<String> options, String mainClass,
            String... args) throws IOException, InterruptedException {
        return start(new ProcessBuilder(command(logDir, List.of(), options, mainClass, args)), timeout);
    }

    /**
     * Whether this JVM (and so every child) runs with the AddressSanitizer runtime preloaded. It
     * maps terabytes of shadow memory, so no address-space limit leaves an instrumented JVM room
     * to start; the sanitizer run leaves such cases to the normal run.
     */
    public static boolean sanitizerPreloaded() {
        String preload = System.getenv("LD_PRELOAD");
        return preload != null && preload.contains("libasan");
    }

    /**
     * Runs {@code mainClass} in a JVM whose address space is limited to {@code limitMiB}, so that a
     * large native allocation fails for certain. The JVM's own reservations (heap, code cache,
     * class space, malloc arenas) are kept small enough to start well inside the limit. The
     * calling test is skipped on Windows.
     */
    public static Result runWithAddressLimit(Path logDir, int limitMiB, String mainClass, String... args)
            throws IOException, InterruptedException {
        return runWithAddressLimit(logDir, limitMiB, List.of(), mainClass, args);
    }

    /**
     * As above, with further JVM options after the small defaults (a later option wins, so
     * {@code -Xmx} can give the child room for a large Java array).
     */
    public static Result runWithAddressLimit(Path logDir, int limitMiB, List<String> jvmOptions, String mainClass,
            String... args) throws IOException, InterruptedException {
        Assumptions.assumeFalse(OS.WINDOWS.isCurrentOs(),
                "the address-space limit is set with ulimit -v of a Unix shell, which Windows lacks");
        List<String> options = new ArrayList<>(List.of("-Xmx64m", "-XX:+UseSerialGC",
                "-XX:ReservedCodeCacheSize=32m", "-XX:CompressedClassSpaceSize=64m"));
        options.addAll(jvmOptions);
        List<String> command = new ArrayList<>(List.of("/bin/sh", "-c",
                "ulimit -v " + (limitMiB * 1024L) + " && exec \"$@\"", "sh"));
        command.addAll(command(logDir, List.of(), options, mainClass, args));
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().put("MALLOC_ARENA_MAX", "2");
        return start(builder);
    }

    /**
     * The command line of such a JVM with {@code extraOptions} added, for a caller that runs and
     * watches the process itself.
     */
    public static List<String> javaCommand(Path logDir, List<String> extraOptions, String mainClass, String... args) {
        return command(logDir, List.of(), extraOptions, mainClass, args);
    }

    private static List<String> command(Path logDir, List<Path> firstOnClasspath, List<String> extraOptions,
            String mainClass, String... args) {
        List<String> command = new ArrayList<>();
        command.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        for (String option : System.getProperty("vx.testJvmArgs", "").trim().split("\\s+")) {
            if (option.startsWith("-XX:LogFile=")) {
                option = "-XX:LogFile=" + logDir.resolve("vm-%p.log");
            }
            if (!option.isEmpty()) {
                command.add(option);
            }
        }
        command.addAll(extraOptions);
        StringBuilder classpath = new StringBuilder();
        for (Path p : firstOnClasspath) {
            classpath.append(p).append(java.io.File.pathSeparator);
        }
        classpath.append(System.getProperty("java.class.path"));
        command.add("-cp");
        command.add(classpath.toString());
        command.add(mainClass);
        command.addAll(Arrays.asList(args));
        return command;
    }

    private static Result start(ProcessBuilder builder) throws IOException, InterruptedException {
        Result result = start(builder, Duration.ofSeconds(120));
        if (result.hung()) {
            throw new IOException("child JVM did not finish: " + builder.command() + "\n" + result.output());
        }
        return result;
    }

    private static Result start(ProcessBuilder builder, Duration timeout) throws IOException, InterruptedException {
        // The output goes to a file, so that a child that hangs cannot block the wait below.
        Path output = Files.createTempFile("child-jvm", ".out");
        try {
            Process process = builder.redirectErrorStream(true).redirectOutput(output.toFile()).start();
            if (!process.waitFor(timeout.toMillis(), TimeUnit.MILLISECONDS)) {
                process.destroyForcibly().waitFor(10, TimeUnit.SECONDS);
                return new Result(HUNG, outputOf(output));
            }
            return new Result(process.exitValue(), Files.readString(output, StandardCharsets.UTF_8));
        } finally {
            delete(output);
        }
    }

    private static String outputOf(Path output) {
        try {
            return Files.readString(output, StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "(output unreadable: " + e + ")";
        }
    }

    /** Deletes a file that Windows may keep open for a moment after the child that wrote it ended. */
    private static void delete(Path file) throws InterruptedException {
        for (int attempt = 1; ; attempt++) {
            try {
                Files.deleteIfExists(file);
                return;
            } catch (IOException e) {
                if (attempt == 50) {
                    file.toFile().deleteOnExit();
                    return;
                }
                Thread.sleep(100);
            }
        }
    }
}
