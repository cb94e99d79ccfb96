package com.tesk.vx.program;

import static com.tesk.vx.testsupport.VariantJvm.edit;
import static com.tesk.vx.testsupport.VariantJvm.varnixWith;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * A value class that lacks a field a native needs stops that native before the runtime is
 * called, also where the field is only written back or only looked up: its NoSuchFieldError
 * reaches the caller and no runtime answer is lost. The caches live for the process, so the
 * broken classes run in a JVM of their own.
 */
class BrokenClassesTest {
    @Test
    void missingFieldStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        String varnix = varnixWith(List.of(edit("VXRESERVEFI", "public byte[] reserve = new byte[6];", ""),
                edit("VXCREATEITEM", "public long idOem;", ""), edit("VXCPIO_PROTDATA", "public short cbData;", ""),
                edit("VXPROGRAM_BOXLOCK", "public byte[] userKey = new byte[32];", "")));
        String body = """
                run("reserve", () -> VarnixJNI.vxReserveFirmItem(1, 2, new Varnix.VXRESERVEFI()));
                run("sequence", () -> VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(),
                        new Varnix.VXPROGRAM_DELETE_FIRMITEM()));
                run("option", () -> VarnixJNI.vxCreateProductItemOption(1, 2, new Varnix.VXCPIO_PROTDATA()));
                run("boxLock", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_BOXLOCK(), null));
                """;

        ChildJvm.Result run = VariantJvm.runScenario(dir, Map.of("com.tesk.vx.Varnix", varnix), body);

        assertEquals(0, run.exitCode(), run.output());
        for (String name : List.of("reserve", "sequence", "option", "boxLock")) {
            assertTrue(run.output().lines().anyMatch((name + " NoSuchFieldError calls=0")::equals), run.output());
        }
    }
}
