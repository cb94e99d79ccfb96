package com.tesk.vx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.StandInRuntime;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The loader as a process sees it: each case loads the bridge in a JVM of its own with an empty
 * java.library.path, so the bridge comes out of the classes folder (laid out as the jar is) and
 * the test kit's provider loads the stand-in from there. The log goes to the output one record a
 * line, "LEVEL: message".
 */
class BridgeLoadingTest {
    static final String SIMULATION = "WARNING: The runtime is the test kit's simulation";

    @TempDir
    Path work;

    private ChildJvm.Result probe(List<String> options, String... args) throws IOException, InterruptedException {
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.resolve("logs").toString()));
        List<String> all = new ArrayList<>(List.of("-Djava.library.path=", "-D" + LoaderSettings.TMPDIR_PROPERTY + "=" + work,
                "-Djava.util.logging.SimpleFormatter.format=%4$s: %5$s%n"));
        all.addAll(options);
        return ChildJvm.runWithOptions(logs, all, LoaderProbe.class.getName(), args);
    }

    private ChildJvm.Result probe(String... args) throws IOException, InterruptedException {
        return probe(List.of(), args);
    }

    private List<Path> extractionFolders() throws IOException {
        try (Stream<Path> files = Files.list(work)) {
            return files.filter(p -> p.getFileName().toString().startsWith("varnix-")).toList();
        }
    }

    private static String lineStarting(ChildJvm.Result run, String start) {
        return run.output().lines().filter(l -> l.startsWith(start)).findFirst().orElseThrow(() -> new AssertionError(
                "no line " + start + " in\n" + run.output()));
    }

    @Test
    void firstUseExtractsTheBridgeLoadsTheStandInAndCleansUpAtExit() throws Exception {
        ChildJvm.Result run = probe("version");

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("version=2070001"), run.output());
        String extracted = lineStarting(run, "extracted=").substring("extracted=".length());
        assertTrue(extracted.startsWith(work.resolve("varnix-").toString()), run.output());
        String loaded = lineStarting(run, "INFO: Loaded the Varnix bridge ");
        assertTrue(loaded.startsWith("INFO: Loaded the Varnix bridge " + extracted), loaded);
        assertTrue(loaded.contains("(extracted from the jar); the runtime supplied by the runtime provider "
                + StandInRuntime.class.getName() + " from " + extracted), loaded);
        if (!OS.WINDOWS.isCurrentOs()) {  // Windows cannot delete a DLL that is loaded
            assertEquals(List.of(), extractionFolders(), "the extraction folder outlived its JVM");
        }
    }

    @ParameterizedTest(name = "under the extension: {0}")
    @ValueSource(booleans = {false, true})
    void standInSaysItIsASimulationUnlessUnderTheExtension(boolean extension) throws Exception {
        ChildJvm.Result run = probe(extension ? List.of("-D" + StandInRuntime.EXTENSION_PROPERTY + "=true") : List.of(),
                "version");

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("version=2070001"), run.output());
        assertEquals(!extension, run.output().contains(SIMULATION), run.output());
    }

    @Test
    void folderLeftByAProcessThatIsGoneIsRemovedByTheNext() throws Exception {
        ChildJvm.Result first = probe("version");
        assertEquals(0, first.exitCode(), first.output());
        Path left = Path.of(lineStarting(first, "extracted=").substring("extracted=".length()));
        if (!Files.exists(left)) {
            // What a JVM that was killed, or ran on Windows, leaves behind.
            Files.createDirectories(left.resolve("0123456789abcdef"));
            Files.writeString(left.resolve("0123456789abcdef/libvarnixjni.so"), "left");
            if (NativeLoaderTest.posix()) {
                Files.setPosixFilePermissions(left, PosixFilePermissions.fromString("rwx------"));
            }
        }

        ChildJvm.Result next = probe("version");

        assertEquals(0, next.exitCode(), next.output());
        assertFalse(Files.exists(left), "the folder of the first JVM is still there");
    }

    @Test
    void concurrentFirstUseLoadsOnceForEveryThread() throws Exception {
        ChildJvm.Result run = probe("threads", "8");

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("threads ok=8"), run.output());
        assertTrue(lines.contains("extraction folders=1"), run.output());
    }

    @Test
    void secondClassLoaderIsToldWhyWhileTheFirstGoesOn() throws Exception {
        ChildJvm.Result run = probe("loaders", System.getProperty("vx.bindingClasses"), System.getProperty("vx.testkitClasses"));

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("first=77"), run.output());
        assertTrue(lines.contains("first again=77"), run.output());
        String second = lineStarting(run, "second=");
        assertTrue(second.startsWith("second=unavailable: java.lang.UnsatisfiedLinkError"), second);
        assertTrue(second.contains("already loaded in another classloader")
                && second.contains("one class loader at a time"), second);
    }

    @Test
    @EnabledOnOs(value = OS.LINUX, disabledReason = "where Windows looks is the Windows tests' case")
    void systemRuntimeThatIsMissingIsExplainedOnEveryUse() throws Exception {
        ChildJvm.Result run = probe(List.of("-D" + LoaderSettings.RUNTIME_PROPERTY + "=" + LoaderSettings.SYSTEM_RUNTIME),
                "unavailable");

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("INFO: Ignoring the runtime providers [" + StandInRuntime.class.getName() + "]: "
                + LoaderSettings.RUNTIME_PROPERTY + "=system"), run.output());
        assertTrue(lines.contains("available=false"), run.output());
        String cause = lineStarting(run, "cause: java.lang.UnsatisfiedLinkError: ");
        String explanation = cause.substring(cause.indexOf("needs the runtime library libteskvx64.so"));
        assertTrue(explanation.contains("LD_LIBRARY_PATH") && explanation.contains("/etc/ld.so.cache")
                && explanation.contains("/usr/lib"), explanation);
        assertFalse(explanation.contains(work.toString()) || explanation.contains("$ORIGIN"),
                "the extraction folder offered as a place for the runtime: " + explanation);
        assertTrue(lines.contains("use 1: java.lang.UnsatisfiedLinkError, the same explanation"), run.output());
        assertTrue(lines.contains("use 2: java.lang.UnsatisfiedLinkError, the same explanation"), run.output());
        assertTrue(lines.contains("raw: java.lang.UnsatisfiedLinkError"), run.output());
        assertTrue(run.output().contains("WARNING: The Varnix bridge is not available: "), run.output());
        assertFalse(run.output().contains(SIMULATION), run.output());
    }
}
