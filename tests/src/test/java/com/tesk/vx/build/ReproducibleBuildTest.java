package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.DisabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;

/**
 * The shipped libraries are reproducible: the same sources, copied to another folder and built
 * there, give the same bytes as the build's own, for Linux and (with the cross toolchain) for
 * Windows: no folder name, link time or date in any of them.
 */
@DisabledOnOs(value = OS.WINDOWS, disabledReason = "rebuilds with CMake and the Linux toolchains")
class ReproducibleBuildTest {
    private static final List<String> LINUX = List.of("libvarnixjni.so", "libvarnixjni.so.debug", "libteskvx64.so",
            "libvarnixtestkit.so");
    private static final List<String> WINDOWS = List.of("varnixjni.dll", "varnixjni.dll.debug", "TESKVX64.dll",
            "varnixtestkit.dll");

    @Test
    void librariesBuiltInAnotherFolderAreTheSame(@TempDir Path work) throws Exception {
        assumeTrue(System.getProperty("vx.cmakeExtra", "").isBlank(),
                "an instrumented build is not shipped: " + System.getProperty("vx.cmakeExtra"));
        // A longer path than the project's own, so that a folder name left in a library changes its size.
        Path root = Files.createDirectories(work.resolve("another checkout/of the same commit"));
        copyTree(Path.of(System.getProperty("vx.nativeSource")), root.resolve("native"));
        copyTree(Path.of(System.getProperty("vx.jniHeaders")), root.resolve("jni-headers"));
        copyTree(Path.of(System.getProperty("vx.jniTestHeaders")), root.resolve("jni-test-headers"));

        build(root, root.resolve("build"), List.of());
        assertEquals(digests(Path.of(System.getProperty("vx.nativeDir")), LINUX),
                digests(root.resolve("build/lib"), LINUX));

        String win64 = System.getProperty("vx.win64Dir");
        if (win64 != null && !win64.isBlank()) {
            build(root, root.resolve("build-win64"), List.of("-DCMAKE_TOOLCHAIN_FILE="
                    + root.resolve("native/platform/win64/mingw-w64-x86_64.cmake")));
            assertEquals(digests(Path.of(win64), WINDOWS), digests(root.resolve("build-win64/lib"), WINDOWS));
        }
    }

    private static void build(Path root, Path build, List<String> extra) throws Exception {
        List<String> configure = new ArrayList<>(List.of("cmake", "--log-level=WARNING", "-DCMAKE_RULE_MESSAGES=OFF",
                "-S", root.resolve("native").toString(), "-B", build.toString(),
                "-DVX_JAVA_HOME=" + System.getProperty("vx.buildJavaHome"),
                "-DVX_JNI_HEADERS=" + root.resolve("jni-headers"),
                "-DVX_JNI_TEST_HEADERS=" + root.resolve("jni-test-headers")));
        configure.addAll(extra);
        run(configure, build.getParent());
        run(List.of("cmake", "--build", build.toString(), "--target", "bridge", "testkit", "--parallel", "2"), build.getParent());
    }

    private static void run(List<String> command, Path dir) throws Exception {
        Path log = Files.createTempFile(dir, "cmake", ".log");
        Process p = new ProcessBuilder(command).directory(dir.toFile()).redirectErrorStream(true)
                .redirectOutput(log.toFile()).start();
        if (!p.waitFor(10, TimeUnit.MINUTES)) {
            p.destroyForcibly();
        }
        assertEquals(0, p.isAlive() ? -1 : p.exitValue(),
                () -> String.join(" ", command) + "\n" + read(log));
    }

    private static Map<String, String> digests(Path dir, List<String> names) throws IOException {
        Map<String, String> digests = new TreeMap<>();
        for (String name : names) {
            digests.put(name, sha256(Files.readAllBytes(dir.resolve(name))));
        }
        return digests;
    }

    private static String sha256(byte[] bytes) {
        try {
            return HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
        } catch (NoSuchAlgorithmException e) {
            throw new AssertionError(e);
        }
    }

    private static void copyTree(Path from, Path to) throws IOException {
        try (Stream<Path> files = Files.walk(from)) {
            for (Path f : (Iterable<Path>) files::iterator) {
                Path target = to.resolve(from.relativize(f).toString());
                if (Files.isDirectory(f)) {
                    Files.createDirectories(target);
                } else {
                    Files.copy(f, target, StandardCopyOption.COPY_ATTRIBUTES);
                }
            }
        }
    }

    private static String read(Path log) {
        try {
            return Files.readString(log, StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "(log unreadable: " + e + ")";
        }
    }
}
