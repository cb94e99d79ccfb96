package com.tesk.vx.frame;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.testsupport.ChildJvm;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The bridge keeps no strong reference to the classes of the loader that loaded it, so a web
 * application redeploy or a plugin host can drop that loader, and a new loader can load the
 * bridge afresh with empty caches.
 */
class RedeployTest {
    @Test
    void secondClassLoaderLoadsAndUsesTheBridgeAfterTheFirstIsCollected(@TempDir Path work) throws Exception {
        // HotSpot 17 logs an unloaded library's name after dlclose has freed it, which
        // AddressSanitizer reports as a use after free inside the JVM.
        assumeFalse(ChildJvm.sanitizerPreloaded(), "the JVM's own library unloading trips AddressSanitizer");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        Path testClasses = Path.of(System.getProperty("user.dir"), "target", "test-classes");

        ChildJvm.Result run = ChildJvm.run(logs, List.of(), Redeploy.class.getName(),
                System.getProperty("vx.bindingClasses"), System.getProperty("vx.testkitClasses"), testClasses.toString());

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        assertTrue(lines.contains("round 1: serial=1001 handle=7 accessSerial=2001 licence=round 1 ownLoader=true"),
                run.output());
        assertTrue(lines.contains("first loader collected=true"), run.output());
        assertTrue(lines.contains("round 2: serial=1002 handle=7 accessSerial=2002 licence=round 2 ownLoader=true"),
                run.output());
    }
}
