package com.tesk.vx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;

/**
 * The loader as a process sees it: each case loads the bridge in a JVM of its own with an empty
 * java.library.path, so the bridge comes out of the classes folder (laid out as the jar is) and
 * the test kit's provider loads the stand-in from there.
 */
class BridgeLoadingTest {
    @TempDir
    Path work;

    private ChildJvm.Result probe(String... args) throws IOException, InterruptedException {
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.resolve("logs").toString()));
        return ChildJvm.runWithOptions(logs, List.of("-Djava.library.path=",
                "-D" + NativeLoader.TMPDIR_PROPERTY + "=" + work), LoaderProbe.class.getName(), args);
    }

    private List<Path> extractionFolders() throws IOException {
        try (Stream<Path> files = Files.list(work)) {
            return files.filter(p -> p.getFileName().toString().startsWith("varnix-")).toList();
        }
    }

    @Test
    void firstUseExtractsTheBridgeLoadsTheStandInAndCleansUpAtExit() throws Exception {
        ChildJvm.Result run = probe("version");

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("version=2070001"), run.output());
        String extracted = lines.stream().filter(l -> l.startsWith("extracted=")).findFirst().orElseThrow();
        assertTrue(extracted.startsWith("extracted=" + work.resolve("varnix-")), run.output());
        if (!OS.WINDOWS.isCurrentOs()) {  // Windows cannot delete a DLL that is loaded
            assertEquals(List.of(), extractionFolders(), "the extraction folder outlived its JVM");
        }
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
    void secondClassLoaderIsRefusedClearlyWhileTheFirstGoesOn() throws Exception {
        ChildJvm.Result run = probe("loaders", System.getProperty("vx.bindingClasses"), System.getProperty("vx.testkitClasses"));

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("first=77"), run.output());
        assertTrue(lines.contains("first again=77"), run.output());
        String second = lines.stream().filter(l -> l.startsWith("second")).findFirst().orElseThrow();
        assertTrue(second.startsWith("second failed: java.lang.UnsatisfiedLinkError"), second);
        assertTrue(second.contains("already loaded in another classloader")
                && second.contains("one class loader at a time"), second);
    }

    @Test
    @EnabledOnOs(OS.LINUX)
    void bridgeWithoutARuntimeNamesTheRuntimeAndWhereLinuxLooks() throws Exception {
        ChildJvm.Result run = probe("no-runtime");

        assertEquals(0, run.exitCode(), run.output());
        String failed = run.output().lines().filter(l -> l.startsWith("failed: ")).findFirst().orElseThrow();
        assertTrue(failed.contains("needs the runtime library libteskvx64.so"), failed);
        assertTrue(failed.contains("LD_LIBRARY_PATH") && failed.contains("$ORIGIN")
                && failed.contains("/etc/ld.so.cache"), failed);
        assertTrue(failed.contains("bridge's own folder " + work.resolve("varnix-")), failed);
        assertFalse(failed.contains("another classloader"), failed);
    }
}
