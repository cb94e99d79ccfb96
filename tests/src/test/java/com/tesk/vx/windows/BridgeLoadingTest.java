package com.tesk.vx.windows;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.LoaderProbe;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * Where the bridge finds the runtime client library on Windows: beside itself or on PATH, and a
 * clear error when it is in neither place. Each case copies varnixjni.dll into a folder of its own
 * and loads it in a child JVM whose PATH holds no other TESKVX64.dll.
 */
@EnabledOnOs(value = OS.WINDOWS, disabledReason = "the Windows DLL search; on Linux the bridge finds the"
        + " runtime through its run path")
class BridgeLoadingTest {
    static final String RUNTIME = "TESKVX64.dll";

    @ParameterizedTest(name = "runtime {0}, bridge named by {1}")
    @CsvSource({
        "beside the bridge, java.library.path, loaded",
        "beside the bridge, com.tesk.vx.library, loaded",
        "on PATH,           java.library.path, loaded",
        "nowhere,           java.library.path, not loaded",
        "nowhere,           com.tesk.vx.library, not loaded",
    })
    void bridgeFindsTheRuntimeBesideItselfOrOnPath(String where, String namedBy, String outcome, @TempDir Path dir)
            throws Exception {
        Path lib = Path.of(System.getProperty("vx.nativeDir"));
        Path app = Files.createDirectories(dir.resolve("app"));
        Path onPath = Files.createDirectories(dir.resolve("path"));
        Path bridge = Files.copy(lib.resolve("varnixjni.dll"), app.resolve("varnixjni.dll"));
        if (!where.equals("nowhere")) {
            Files.copy(lib.resolve(RUNTIME), (where.equals("on PATH") ? onPath : app).resolve(RUNTIME));
        }
        String option = namedBy.equals("java.library.path") ? "-Djava.library.path=" + app
                : "-Dcom.tesk.vx.library=" + bridge;

        // As an application without the test kit: the stand-in on the test class path is ignored.
        ChildJvm.Result run = ChildJvm.runWith(Path.of(System.getProperty("vx.jvmLogs")),
                List.of(option, "-Dcom.tesk.vx.runtime=system"),
                Map.of("PATH", onPath + File.pathSeparator + pathWithoutRuntime()), LoaderProbe.class.getName(), "bridge-only");

        assertEquals(0, run.exitCode(), run.output());
        if (outcome.equals("loaded")) {
            assertTrue(run.output().contains("loaded, last error 4711"), run.output());
        } else {
            assertTrue(run.output().contains("not loaded: "), run.output());
            assertTrue(run.output().contains("needs the runtime library " + RUNTIME
                    + ", which is not in the bridge's own folder " + app), run.output());
            assertTrue(run.output().contains("the folders of PATH"), run.output());
        }
    }

    /** This JVM's PATH without the folders that hold a TESKVX64.dll. */
    private static String pathWithoutRuntime() {
        List<String> kept = new ArrayList<>();
        for (String folder : Objects.toString(System.getenv("PATH"), "").split(File.pathSeparator)) {
            if (!folder.isBlank() && !Files.isRegularFile(Path.of(folder.replace("\"", "")).resolve(RUNTIME))) {
                kept.add(folder);
            }
        }
        return String.join(File.pathSeparator, kept);
    }
}
