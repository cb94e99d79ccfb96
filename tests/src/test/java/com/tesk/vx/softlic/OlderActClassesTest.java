package com.tesk.vx.softlic;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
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
    /** The real VarnixAct source without the named field lines, each inside its nested class. */
    private static String varnixActWithout(String... classAndField) throws Exception {
        List<String[]> edits = new java.util.ArrayList<>();
        for (int i = 0; i < classAndField.length; i += 2) {
            edits.add(VariantJvm.edit(classAndField[i], classAndField[i + 1], ""));
        }
        return VariantJvm.varnixActWith(edits);
    }

    private static ChildJvm.Result run(Path dir, String varnixAct, String body) throws Exception {
        return VariantJvm.runScenario(dir, Map.of("com.tesk.vx.VarnixAct", varnixAct), body);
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
                byte[] r = StandIn.callsTo(Op.VX_ACT_LICENSE_CONTROL).get(0).bytes(2);
                System.out.println("data " + r[0] + " " + r[6] + " " + r[7] + " " + r[24]);

                byte[] all = new byte[20528];
                java.util.Arrays.fill(all, (byte) 0x31);
                StandIn.reset();
                StandIn.answer(Op.VX_ACT_LICENSE_CONTROL).result(1).write(4, 0, all).queue();
                VarnixAct.VXACTFILEINFO f = new VarnixAct.VXACTFILEINFO();
                VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, new byte[1], f);
                System.out.println("file " + f.status + " " + f.productIdMajor + " " + f.symKeyDynData.symKey[0]);

                StandIn.reset();
                StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, all).queue();
                VarnixAct.VXACTLICENSEINFO i = new VarnixAct.VXACTLICENSEINFO();
                VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, i);
                System.out.println("info " + i.productIdMinor + " " + i.vendorName.length());

                StandIn.reset();
                StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, all).queue();
                VarnixAct.VXACTLICENSEINFO2 i2 = new VarnixAct.VXACTLICENSEINFO2();
                VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, i2);
                System.out.println("info2 " + i2.telephoneId + " " + i2.vxActId);
                """;

        ChildJvm.Result run = run(dir, varnixAct, body);

        VariantJvm.assertLines(run, List.of("create none calls=1", "data 3 0 0 0", "file 825307441 11111111 49",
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

        VariantJvm.assertLines(run, List.of("fileInfo NoSuchFieldError calls=0", "fileInfo2 NoSuchFieldError calls=0",
                "licenseInfo NoSuchFieldError calls=0", "licenseInfo2 NoSuchFieldError calls=0",
                "create NoSuchFieldError calls=0", "symKey NoSuchFieldError calls=0", "digest NoSuchFieldError calls=0",
                "instId NoSuchFieldError calls=0", "activation NoSuchFieldError calls=0"));
    }
}
