package com.tesk.vx.program;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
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
    private static final Path VARNIX = Path.of(System.getProperty("user.dir"), "src/main/java/com/tesk/vx/Varnix.java");

    /** The source with one field declaration removed from the body of the named nested class. */
    private static String without(String source, String cls, String declaration) {
        int start = source.indexOf("    public static class " + cls + " {\n");
        int end = source.indexOf("\n    }\n", start);
        String line = "        " + declaration + "\n";
        int at = source.indexOf(line, start);
        assertTrue(start >= 0 && at > start && at < end, declaration + " in " + cls);
        return source.substring(0, at) + source.substring(at + line.length());
    }

    @Test
    void missingFieldStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        String varnix = Files.readString(VARNIX, StandardCharsets.UTF_8);
        varnix = without(varnix, "VXRESERVEFI", "public byte[] reserve = new byte[6];");
        varnix = without(varnix, "VXCREATEITEM", "public long idOem;");
        varnix = without(varnix, "VXCPIO_PROTDATA", "public short cbData;");
        varnix = without(varnix, "VXPROGRAM_BOXLOCK", "public byte[] userKey = new byte[32];");
        String scenario = """
                import com.tesk.vx.Varnix;
                import com.tesk.vx.VarnixJNI;
                import com.tesk.vx.testsupport.StandIn;

                public class Scenario {
                    static void run(String name, Runnable call) {
                        StandIn.reset();
                        String outcome = "none";
                        try {
                            call.run();
                        } catch (NoSuchFieldError e) {
                            outcome = "NoSuchFieldError";
                        }
                        System.out.println(name + " " + outcome + " calls=" + StandIn.calls().size());
                    }

                    public static void main(String[] args) {
                        run("reserve", () -> VarnixJNI.vxReserveFirmItem(1, 2, new Varnix.VXRESERVEFI()));
                        run("sequence", () -> VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(),
                                new Varnix.VXPROGRAM_DELETE_FIRMITEM()));
                        run("option", () -> VarnixJNI.vxCreateProductItemOption(1, 2, new Varnix.VXCPIO_PROTDATA()));
                        run("boxLock", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_BOXLOCK(), null));
                    }
                }
                """;

        ChildJvm.Result run = VariantJvm.run(dir, Map.of("com.tesk.vx.Varnix", varnix, "Scenario", scenario), "Scenario");

        assertEquals(0, run.exitCode(), run.output());
        for (String name : List.of("reserve", "sequence", "option", "boxLock")) {
            assertTrue(run.output().lines().anyMatch((name + " NoSuchFieldError calls=0")::equals), run.output());
        }
    }
}
