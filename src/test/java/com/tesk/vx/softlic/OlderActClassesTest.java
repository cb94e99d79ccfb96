package com.tesk.vx.softlic;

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
 * Software-licence classes of older bindings, without their optional fields, and broken ones
 * without a required field. The caches live per process, so each variant runs in a JVM of its own.
 */
class OlderActClassesTest {
    private static final Path VARNIX_ACT =
            Path.of(System.getProperty("user.dir"), "src/main/java/com/tesk/vx/VarnixAct.java");

    /** The real VarnixAct source without the named field lines, each inside its nested class. */
    private static String varnixActWithout(String... classAndField) throws Exception {
        String source = Files.readString(VARNIX_ACT, StandardCharsets.UTF_8);
        for (int i = 0; i < classAndField.length; i += 2) {
            int start = source.indexOf("    public static class " + classAndField[i] + " {\n");
            int end = source.indexOf("\n    }\n", start);
            String line = "        " + classAndField[i + 1] + "\n";
            int at = source.indexOf(line, start);
            assertTrue(start >= 0 && at > start && at < end, classAndField[i] + " has no " + classAndField[i + 1]);
            source = source.substring(0, at) + source.substring(at + line.length());
        }
        return source;
    }

    private static ChildJvm.Result run(Path dir, String varnixAct, String body) throws Exception {
        String scenario = """
                import com.tesk.vx.VarnixAct;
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
                %s    }
                }
                """.formatted(body.indent(8));
        ChildJvm.Result result = VariantJvm.run(dir, Map.of("com.tesk.vx.VarnixAct", varnixAct, "Scenario", scenario),
                "Scenario");
        assertEquals(0, result.exitCode(), result.output());
        return result;
    }

    private static void assertLines(ChildJvm.Result run, List<String> expected) {
        List<String> lines = run.output().lines().toList();
        for (String line : expected) {
            assertTrue(lines.contains(line), "missing \"" + line + "\" in:\n" + run.output());
        }
    }

    @Test
    void classesWithoutTheirOptionalFieldsAreServed(@TempDir Path dir) throws Exception {
        String varnixAct = varnixActWithout("VXACTLICENSEDATA", "public short orvelHeuristic;", "VXACTLICENSEDATA",
                "public long licenseOptions;", "VXACTLICENSEDATA", "public String pluginName = \"\";", "VXACTFILEINFO",
                "public String pluginName = \"\";", "VXACTFILEINFO", "public long licenseOptions;", "VXACTFILEINFO",
                "public long platform;", "VXACTLICENSEINFO", "public String pluginName = \"\";", "VXACTLICENSEINFO2",
                "public long extendedSerial;");
        String body = """
                VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
                d.orvelRedundancyLevel = 9;
                d.ctrl = 3;
                run("create", () -> VarnixJNI.vxActLicenseControlCreate(1, 2, d));
                byte[] r = StandIn.callsTo("VxActLicenseControl").get(0).bytes(2);
                System.out.println("data " + r[0] + " " + r[6] + " " + r[7] + " " + r[24]);

                byte[] all = new byte[20528];
                java.util.Arrays.fill(all, (byte) 0x31);
                StandIn.reset();
                StandIn.reply("VxActLicenseControl").result(1).write(4, 0, all).queue();
                VarnixAct.VXACTFILEINFO f = new VarnixAct.VXACTFILEINFO();
                VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, new byte[1], f);
                System.out.println("file " + f.status + " " + f.productIdMajor + " " + f.symKeyDynData.symKey[0]);

                StandIn.reset();
                StandIn.reply("VxGetInfo").result(1).write(2, 0, all).queue();
                VarnixAct.VXACTLICENSEINFO i = new VarnixAct.VXACTLICENSEINFO();
                VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, i);
                System.out.println("info " + i.productIdMinor + " " + i.vendorName.length());

                StandIn.reset();
                StandIn.reply("VxGetInfo").result(1).write(2, 0, all).queue();
                VarnixAct.VXACTLICENSEINFO2 i2 = new VarnixAct.VXACTLICENSEINFO2();
                VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, i2);
                System.out.println("info2 " + i2.telephoneId + " " + i2.vxActId);
                """;

        ChildJvm.Result run = run(dir, varnixAct, body);

        assertLines(run, List.of("create none calls=1", "data 3 0 0 0", "file 825307441 11111111 49",
                "info 825307441 128", "info2 825307441 111111"));
    }

    /**
     * A class that lacks a required field stops the native before the runtime is called: its
     * NoSuchFieldError reaches the caller and no operation ran whose answer would be lost.
     */
    @Test
    void brokenClassStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        String varnixAct = varnixActWithout("VXACTPRODUCTDESCRIPTION", "public long featureMask;", "VXACTSYMKEY",
                "public byte[] ephemeralPoint = new byte[64];", "VXACTDIGEST", "public short digestCount;",
                "VXACTACTIVATION", "public short paPuCount;", "VXACTSIGNATURE", "public short paPuCount;");
        String body = """
                run("fileInfo", () -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, new byte[1], new VarnixAct.VXACTFILEINFO()));
                run("fileInfo2", () -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, new byte[1], new VarnixAct.VXACTFILEINFO2()));
                run("licenseInfo", () -> VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, new VarnixAct.VXACTLICENSEINFO()));
                run("licenseInfo2", () -> VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, new VarnixAct.VXACTLICENSEINFO2()));
                run("create", () -> VarnixJNI.vxActLicenseControlCreate(1, 2, new VarnixAct.VXACTLICENSEDATA()));
                run("symKey", () -> VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, new byte[1], new VarnixAct.VXACTSYMKEY()));
                run("digest", () -> VarnixJNI.vxActLicenseControlCreateDigest(1, 2, new VarnixAct.VXACTDIGEST()));
                run("instId", () -> VarnixJNI.vxActLicenseControlInstId(1, 2, new VarnixAct.VXACTACTIVATION()));
                run("activation", () -> VarnixJNI.vxActLicenseControlActivation(1, 2, new VarnixAct.VXACTSIGNATURE(), new byte[1]));
                """;

        ChildJvm.Result run = run(dir, varnixAct, body);

        assertLines(run, List.of("fileInfo NoSuchFieldError calls=0", "fileInfo2 NoSuchFieldError calls=0",
                "licenseInfo NoSuchFieldError calls=0", "licenseInfo2 NoSuchFieldError calls=0",
                "create NoSuchFieldError calls=0", "symKey NoSuchFieldError calls=0", "digest NoSuchFieldError calls=0",
                "instId NoSuchFieldError calls=0", "activation NoSuchFieldError calls=0"));
    }
}
