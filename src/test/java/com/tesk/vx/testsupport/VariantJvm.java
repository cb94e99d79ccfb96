package com.tesk.vx.testsupport;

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
    private VariantJvm() {}

    public static ChildJvm.Result run(Path workDir, Map<String, String> sources, String mainClass)
            throws IOException, InterruptedException {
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
        Path logs = Path.of(System.getProperty("vx.jvmLogs", workDir.resolve("logs").toString()));
        Files.createDirectories(logs);
        return ChildJvm.run(logs, List.of(classes), mainClass);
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
