package com.tesk.vx.crypt;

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
 * Value classes that lack a required field, directly or in a record they embed: every crypt and
 * key native stops before the runtime, its NoSuchFieldError reaches the caller, and no array of
 * the caller's changes. The class caches live for the process, so this runs in a JVM of its own.
 */
class BrokenClassesTest {
    /** Field declarations removed from the real source, each in the class that names it. */
    private static final List<String[]> REMOVED = List.of(
            edit("VXBASECRYPT", "public long crc;", ""),
            edit("VXTIME", "public short hours;", ""),
            edit("VXCRYPT2", "public byte[] directAesKey = new byte[16];", ""),
            edit("VXBOXINFO", "public short boxKeyId;", ""),
            edit("VXENTRYDATA", "public long dependency;", ""),
            edit("VXPIOCK", "public long hiddenDataAccessCode;", ""));

    @Test
    void brokenClassStopsEveryNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        String scenario = """
                import com.tesk.vx.Varnix;
                import com.tesk.vx.VarnixJNI;
                import com.tesk.vx.testsupport.StandIn;
                import java.util.Arrays;
                import java.util.function.Consumer;

                public class Scenario {
                    static void run(String name, Consumer<byte[]> call) {
                        StandIn.reset();
                        byte[] array = new byte[8];
                        Arrays.fill(array, (byte) 7);
                        String outcome = "none";
                        try {
                            call.accept(array);
                        } catch (NoSuchFieldError e) {
                            outcome = "NoSuchFieldError";
                        }
                        boolean unchanged = Arrays.equals(array, new byte[] {7, 7, 7, 7, 7, 7, 7, 7});
                        System.out.println(name + " " + outcome + " calls=" + StandIn.allCalls().size()
                                + " unchanged=" + unchanged);
                    }

                    public static void main(String[] args) {
                        run("crypt", a -> VarnixJNI.vxCrypt(1, 2, new Varnix.VXCRYPT(), a));
                        run("crypt2", a -> VarnixJNI.vxCrypt2(1, 2, new Varnix.VXCRYPT2(), a));
                        run("cryptSim", a -> VarnixJNI.vxCryptSim(1, 2, new Varnix.VXCRYPTSIM(), a));
                        run("cryptSim2", a -> VarnixJNI.vxCryptSim2(1, 2, new Varnix.VXCRYPTSIM2(), a));
                        run("signature", a -> VarnixJNI.vxCalculateSignature(1, new Varnix.VXAUTHENTICATE(), a));
                        run("publicKey", a -> VarnixJNI.vxGetPublicKey(1, new Varnix.VXAUTHENTICATE(), a));
                        run("validate", a -> VarnixJNI.vxValidateSignature(new Varnix.VXAUTHENTICATE(), a, a));
                        run("secureData", a -> {
                            Varnix.VXENTRYDATA entry = new Varnix.VXENTRYDATA();
                            entry.data = a;
                            VarnixJNI.vxGetSecureData(1, new Varnix.VXSECUREDATA(), entry);
                        });
                        run("pioCoreKey", a -> VarnixJNI.vxCalculatePioCoreKey(1, new Varnix.VXPIOCK(), a));
                    }
                }
                """;

        ChildJvm.Result run = VariantJvm.run(dir, Map.of("com.tesk.vx.Varnix", varnixWith(REMOVED), "Scenario", scenario),
                "Scenario");

        assertEquals(0, run.exitCode(), run.output());
        for (String name : List.of("crypt", "crypt2", "cryptSim", "cryptSim2", "signature", "publicKey", "validate",
                "secureData", "pioCoreKey")) {
            assertTrue(run.output().lines().anyMatch((name + " NoSuchFieldError calls=0 unchanged=true")::equals),
                    run.output());
        }
    }
}
