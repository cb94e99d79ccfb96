package com.tesk.vx.testsupport;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Runs a main class in a fresh JVM with the test JVMs' options (JNI checking, VM output log),
 * for what the per-process class caches cannot show in the test JVM itself.
 */
public final class ChildJvm {
    private ChildJvm() {}

    /** What a child JVM printed and how it ended. */
    public record Result(int exitCode, String output) {}

    /**
     * Runs {@code mainClass} with {@code args}; classpath entries in {@code firstOnClasspath} come
     * before the test classpath (to shadow classes). The VM output log goes to {@code logDir}.
     */
    public static Result run(Path logDir, List<Path> firstOnClasspath, String mainClass, String... args)
            throws IOException, InterruptedException {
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
        StringBuilder classpath = new StringBuilder();
        for (Path p : firstOnClasspath) {
            classpath.append(p).append(java.io.File.pathSeparator);
        }
        classpath.append(System.getProperty("java.class.path"));
        command.add("-cp");
        command.add(classpath.toString());
        command.add(mainClass);
        command.addAll(Arrays.asList(args));

        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        byte[] out = process.getInputStream().readAllBytes();
        if (!process.waitFor(120, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            throw new IOException("child JVM did not finish: " + command);
        }
        return new Result(process.exitValue(), new String(out, StandardCharsets.UTF_8));
    }
}
