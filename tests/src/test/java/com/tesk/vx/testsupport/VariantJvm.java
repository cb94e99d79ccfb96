package com.tesk.vx.testsupport;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.StringWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.ServiceLoader;
import javax.tools.JavaCompiler;
import javax.tools.StandardJavaFileManager;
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
    private static final Path SOURCES = Path.of(System.getProperty("vx.root", ".."), "varnix-jni/src/main/java/com/tesk/vx");

    private VariantJvm() {}

    /**
     * The real Varnix source with each edit applied: inside the nested class it names, the "from"
     * line (which must occur there once) is replaced by its "to".
     */
    public static String varnixWith(List<String[]> edits) throws IOException {
        return sourceWith("Varnix.java", edits);
    }

    /** The real VarnixAct source with each edit applied, as {@link #varnixWith}. */
    public static String varnixActWith(List<String[]> edits) throws IOException {
        return sourceWith("VarnixAct.java", edits);
    }

    private static String sourceWith(String file, List<String[]> edits) throws IOException {
        String source = source(file);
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

    /**
     * Runs a scenario whose {@code main} body is given, compiled beside the variant sources (class
     * name to source). The scenario imports the binding's classes and {@code StandIn}, starts with a
     * reset stand-in, and offers {@code run(name, call)}: it resets the stand-in, runs the call and
     * prints {@code "<name> <outcome> calls=<n>"}, the outcome being the simple name of the linkage
     * error the call ended with, or {@code none}. The scenario must end normally.
     */
    public static ChildJvm.Result runScenario(Path workDir, Map<String, String> sources, String mainBody)
            throws IOException, InterruptedException {
        String scenario = """
                import com.tesk.vx.Varnix;
                import com.tesk.vx.VarnixAct;
                import com.tesk.vx.VarnixJNI;
                import com.tesk.vx.testsupport.Op;
                import com.tesk.vx.testsupport.RecordNatives;
                import com.tesk.vx.testsupport.StandIn;

                public class Scenario {
                    static void run(String name, Runnable call) {
                        StandIn.reset();
                        String outcome = "none";
                        try {
                            call.run();
                        } catch (LinkageError e) {
                            outcome = e.getClass().getSimpleName();
                        }
                        System.out.println(name + " " + outcome + " calls=" + StandIn.allCalls().size());
                    }

                    public static void main(String[] args) throws Exception {
                        StandIn.reset();
                %s    }
                }
                """.formatted(mainBody.indent(8));
        Map<String, String> all = new java.util.HashMap<>(sources);
        all.put("Scenario", scenario);
        ChildJvm.Result run = run(workDir, all, "Scenario");
        assertTrue(run.exitCode() == 0, run.output());
        return run;
    }

    /**
     * Runs a scenario (as {@link #runScenario}) against the Varnix source with the edits applied,
     * and fails unless every expected line is a whole line of its output.
     */
    public static void assertServedWith(Path workDir, List<String[]> varnixEdits, String mainBody, List<String> expected)
            throws IOException, InterruptedException {
        assertLines(runScenario(workDir, Map.of("com.tesk.vx.Varnix", varnixWith(varnixEdits)), mainBody), expected);
    }

    /** Fails unless every expected line is a whole line of the output. */
    public static void assertLines(ChildJvm.Result run, List<String> expected) {
        List<String> lines = run.output().lines().toList();
        for (String line : expected) {
            assertTrue(lines.contains(line), "missing \"" + line + "\" in:\n" + run.output());
        }
    }

    public static ChildJvm.Result run(Path workDir, Map<String, String> sources, String mainClass)
            throws IOException, InterruptedException {
        Path classes = compile(workDir, sources);
        Path logs = Path.of(System.getProperty("vx.jvmLogs", workDir.resolve("logs").toString()));
        Files.createDirectories(logs);
        return ChildJvm.run(logs, List.of(classes), mainClass);
    }

    /** The source of a class of the binding under {@code com/tesk/vx}, as it stands. */
    public static String source(String file) throws IOException {
        return Files.readString(SOURCES.resolve(file), StandardCharsets.UTF_8);
    }

    /**
     * Compiles the sources (class name to source) against the test classpath into
     * {@code workDir/classes}, which then holds those classes alone.
     */
    public static Path compile(Path workDir, Map<String, String> sources) throws IOException {
        Path src = Files.createDirectories(workDir.resolve("src"));
        Path classes = Files.createDirectories(workDir.resolve("classes"));
        List<Path> files = new ArrayList<>();
        for (Map.Entry<String, String> e : sources.entrySet()) {
            Path file = src.resolve(e.getKey().replace('.', '/') + ".java");
            Files.createDirectories(file.getParent());
            Files.writeString(file, e.getValue(), StandardCharsets.UTF_8);
            files.add(file);
        }
        // Through a compilation task, never the compiler's command-line entry, which may end the
        // JVM when it is done (the Eclipse compiler's does).
        JavaCompiler compiler = compiler();
        StringWriter messages = new StringWriter();
        try (StandardJavaFileManager fileManager = compiler.getStandardFileManager(null, null, StandardCharsets.UTF_8)) {
            List<String> options = List.of("-d", classes.toString(), "-cp", System.getProperty("java.class.path"),
                    "--release", "17");
            boolean compiled = compiler.getTask(messages, fileManager, null, options, null,
                    fileManager.getJavaFileObjectsFromPaths(files)).call();
            if (!compiled) {
                throw new IllegalStateException("variant classes did not compile: " + sources.keySet() + "\n" + messages);
            }
        }
        return classes;
    }

    /**
     * The JDK's compiler, or in a runtime image without it (the Windows runtime of the Wine run)
     * the first compiler that the classpath offers as a service.
     */
    private static JavaCompiler compiler() {
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        if (javac != null) {
            return javac;
        }
        return ServiceLoader.load(JavaCompiler.class).findFirst().orElseThrow(() -> new IllegalStateException(
                "no Java compiler: this runtime has no jdk.compiler module and the classpath offers none"));
    }
}
