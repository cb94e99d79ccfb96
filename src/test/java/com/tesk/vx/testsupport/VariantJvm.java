package com.tesk.vx.testsupport;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import javax.tools.JavaCompiler;
import javax.tools.ToolProvider;

/**
 * Runs a scenario in a fresh JVM against other versions of the value classes, for example a
 * {@code com.tesk.vx.Varnix} whose nested class lacks an optional field. The class caches live
 * for the process, so each variant needs a JVM of its own.
 *
 * <p>The sources (class name to Java source) are compiled against the test classpath and put in
 * front of it, so a variant {@code com.tesk.vx.Varnix} shadows the real one. The scenario is a
 * main class among them; it prints what the test asserts on. Its VM log joins the build's logs,
 * so a JNI warning in it fails the build like any other.
 */
public final class VariantJvm {
    private static final Path VARNIX = Path.of(System.getProperty("user.dir"), "src/main/java/com/tesk/vx/Varnix.java");

    private VariantJvm() {}

    /**
     * The real Varnix source with each edit applied: inside the nested class it names, the "from"
     * line (which must occur there once) is replaced by its "to".
     */
    public static String varnixWith(List<String[]> edits) throws IOException {
        String source = Files.readString(VARNIX, StandardCharsets.UTF_8);
        for (String[] edit : edits) {
            int start = source.indexOf("    public static class " + edit[0] + " {\n");
            assertTrue(start >= 0, "no class " + edit[0]);
            int end = source.indexOf("\n    }\n", start);
            String body = source.substring(start, end);
            int at = body.indexOf(edit[1]);
            assertTrue(at >= 0 && body.indexOf(edit[1], at + 1) < 0, "not exactly once in " + edit[0] + ": " + edit[1]);
            source = source.substring(0, start) + body.replace(edit[1], edit[2]) + source.substring(end);
        }
        return source;
    }

    /** An edit for {@link #varnixWith}: the field line {@code from} of class {@code inClass} becomes {@code to} (empty: removed). */
    public static String[] edit(String inClass, String from, String to) {
        return new String[] {inClass, "        " + from + "\n", to.isEmpty() ? "" : "        " + to + "\n"};
    }

    public static ChildJvm.Result run(Path workDir, Map<String, String> sources, String mainClass)
            throws IOException, InterruptedException {
        Path src = Files.createDirectories(workDir.resolve("src"));
        Path classes = Files.createDirectories(workDir.resolve("classes"));
        List<String> options = new ArrayList<>(List.of("-d", classes.toString(), "-cp",
                System.getProperty("java.class.path"), "-encoding", "UTF-8"));
        for (Map.Entry<String, String> e : sources.entrySet()) {
            Path file = src.resolve(e.getKey().replace('.', '/') + ".java");
            Files.createDirectories(file.getParent());
            Files.writeString(file, e.getValue(), StandardCharsets.UTF_8);
            options.add(file.toString());
        }
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        int status = javac.run(null, null, null, options.toArray(new String[0]));
        if (status != 0) {
            throw new IllegalStateException("variant classes did not compile: " + sources.keySet());
        }
        Path logs = Path.of(System.getProperty("vx.jvmLogs", workDir.resolve("logs").toString()));
        Files.createDirectories(logs);
        return ChildJvm.run(logs, List.of(classes), mainClass);
    }
}
