package com.tesk.vx.demo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The README's main job: the demo, compiled from its source and run in a JVM of its own against the
 * world; the version as the world encodes it, and the trial that expired before the world's clock started.
 */
class DemoTest {
    private static final Path SOURCE = Path.of(System.getProperty("user.dir"), "src/demo/java/com/tesk/vx/demo/Demo.java");

    @Test
    void demoShowsALicensedProgramsDay(@TempDir Path work) throws Exception {
        String source = Files.readString(SOURCE, StandardCharsets.UTF_8);
        ChildJvm.Result run = VariantJvm.run(work, Map.of("com.tesk.vx.demo.Demo", source), "com.tesk.vx.demo.Demo");
        String out = run.output();
        assertEquals(0, run.exitCode(), out);
        for (String line : new String[] {
            "Runtime version 1.2.42 (0x0102002A)",
            "Box 3-3000042, version 2.10",
            "Box 1-1234567, version 1.8",
            "    600011   Harbour Ledger",
            "             12       1         0x00000003  2026-12-31T23:59:59Z         -",
            "             13       1         0x00000001  2026-03-31T23:59:59Z expired -",
            "             21       2         0x0000000F  -                            500",
            "  access         Access[handle=2], product item 12 on box 3-3000042",
            "  free memory    7936 bytes",
            "  licence        600022 Kestrel Charts: Chart studio with metered exports",
            "  decrypted      Quarterly figures",
            "  second access  refused: ENTRY_LOCKED (43), "
                    + "an exclusive access holds the item, or one found it in use",
            "  after release  Access[handle=3] opens again",
            "All accesses released",
        }) {
            assertTrue(out.lines().anyMatch(l -> l.equals(line)), "no line \"" + line + "\" in:\n" + out);
        }
        assertTrue(Pattern.compile("(?m)^Certified time 2026-06-01T08:0\\d:\\d\\dZ$").matcher(out).find(), out);
        assertTrue(Pattern.compile("(?m)^  box time       2026-06-01T08:0\\d:\\d\\dZ$").matcher(out).find(), out);
        assertTrue(Pattern.compile("(?m)^  encrypted      ([0-9a-f]{2} ){16}[0-9a-f]{2}$").matcher(out).find(), out);
    }
}
