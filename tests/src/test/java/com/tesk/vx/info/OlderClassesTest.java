package com.tesk.vx.info;

import static com.tesk.vx.testsupport.VariantJvm.edit;
import static com.tesk.vx.testsupport.VariantJvm.varnixWith;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Value classes of older bindings, which lack an optional field or carry a field's second name.
 * The class caches live for the process, so each variant runs in a JVM of its own; a scenario
 * that ends normally had no exception left pending by the bridge.
 */
class OlderClassesTest {
    static Stream<Arguments> variants() {
        return Stream.of(
                Arguments.of("VXBOXINFO with reserve instead of extendedSerial",
                        List.<String[]>of(edit("VXBOXINFO", "public long extendedSerial;", "public long reserve;")),
                        """
                        StandIn.answer(Op.VX_GET_INFO).result(1).writeU32(2, 140, 0xFFFF_FFFEL).queue();
                        Varnix.VXBOXINFO o = new Varnix.VXBOXINFO();
                        o.reserve = 0x1_8000_0001L;
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, o));
                        System.out.println("sent=" + StandIn.onlyCall(Op.VX_GET_INFO).u32(2, 140));
                        System.out.println("reserve=" + o.reserve);
                        """,
                        List.of("result=1", "sent=2147483649", "reserve=4294967294")),
                Arguments.of("VXCREDENTIAL without the extension group",
                        List.<String[]>of(edit("VXCREDENTIAL", "public long accessCtrl;", ""), edit("VXCREDENTIAL", "public long expirationTime;", ""),
                                edit("VXCREDENTIAL", "public long otherBorrowFirmCode;", ""), edit("VXCREDENTIAL", "public long otherBorrowProductCode;", ""),
                                edit("VXCREDENTIAL", "public long otherBorrowFeatureMap;", ""), edit("VXCREDENTIAL", "public long otherBorrowSerial;", ""),
                                edit("VXCREDENTIAL", "public short otherBorrowMask;", "")),
                        """
                        byte[] ones = new byte[240];
                        java.util.Arrays.fill(ones, 0, 32, (byte) 0xFF);
                        java.util.Arrays.fill(ones, 192, 210, (byte) 0xFF);
                        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, ones).queue();
                        Varnix.VXCREDENTIAL o = new Varnix.VXCREDENTIAL();
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, o));
                        System.out.println("pid=" + o.pid + " creation=" + o.creationTime + " id=" + o.userDefinedID);
                        Varnix.VXCREDENTIAL in = new Varnix.VXCREDENTIAL();
                        in.creationTime = 5;
                        in.userDefinedID = 6;
                        byte[] r = RecordNatives.read("VXCREDENTIAL", in);
                        int nonZero = 0;
                        for (int i = 0; i < r.length; i++) {
                            if (r[i] != 0) nonZero++;
                        }
                        System.out.println("read=" + r[16] + "," + r[28] + " other=" + (nonZero - 2));
                        """,
                        List.of("result=1", "pid=4294967295 creation=4294967295 id=4294967295", "read=5,6 other=0")),
                Arguments.of("VXUSBCHIPINFO with reserved instead of nodes",
                        List.<String[]>of(edit("VXUSBCHIPINFO", "public StringBuffer nodes = new StringBuffer();",
                                "public StringBuffer reserved = new StringBuffer(\"r:\");")),
                        """
                        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 264, "hub".getBytes()).write(2, 8, "desc".getBytes()).queue();
                        Varnix.VXUSBCHIPINFO o = new Varnix.VXUSBCHIPINFO();
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, o));
                        System.out.println("reserved=" + o.reserved + " description=" + o.nodeDescription);
                        """,
                        List.of("result=1", "reserved=r:hub description=desc")),
                Arguments.of("VXBOXSTATUS without value",
                        List.<String[]>of(edit("VXBOXSTATUS", "public long value;", "")),
                        """
                        StandIn.answer(Op.VX_GET_INFO).result(1).writeU32(2, 0, 5).queue();
                        Varnix.VXBOXSTATUS o = new Varnix.VXBOXSTATUS();
                        System.out.println("result=" + VarnixJNI.vxGetInfo(1, 2, o));
                        System.out.println("flags=" + o.lowMemory + "," + o.replug + "," + o.hasFlash);
                        """,
                        List.of("result=1", "flags=true,false,true")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("variants")
    void olderClassIsServed(String name, List<String[]> edits, String body, List<String> expected, @TempDir Path dir)
            throws Exception {
        VariantJvm.assertServedWith(dir, edits, body, expected);
    }

    /**
     * A class that lacks a required field stops every native that needs it before the runtime is
     * called: its NoSuchFieldError reaches the caller and no operation ran whose answer would be lost.
     */
    @org.junit.jupiter.api.Test
    void brokenClassStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        List<String[]> edits = List.of(edit("VXVERSION", "public short count;", ""),
                edit("VXTIME", "public short hours;", ""), edit("VXLICENSEINFO", "public long idOem;", ""),
                edit("VXENTRYDATA", "public long dependency;", ""), edit("VXBORROWITEM", "public long featureMap;", ""),
                edit("VXBORROWCLIENT", "public short cps;", ""));
        String body = """
                run("checkVersion", () -> VarnixJNI.vxCheckVersion(1, new Varnix.VXVERSION()));
                run("version", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXVERSION()));
                run("boxTime", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXBOXTIME()));
                run("licences", () -> VarnixJNI.vxGetLicenseInfo(1, new Varnix.VXLICENSEINFO[2]));
                run("entryData", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXENTRYDATA[2]));
                run("borrowItems", () -> VarnixJNI.vxGetInfoBorrowItems(1, 2, new Varnix.VXBORROWITEM[2]));
                run("borrowClient", () -> VarnixJNI.vxGetInfoBorrowClient(1, 2, new Varnix.VXBORROWCLIENT()));
                """;

        ChildJvm.Result run = VariantJvm.runScenario(dir, Map.of("com.tesk.vx.Varnix", varnixWith(edits)), body);

        assertEquals(0, run.exitCode(), run.output());
        for (String name : List.of("checkVersion", "version", "boxTime", "licences", "entryData", "borrowItems",
                "borrowClient")) {
            assertTrue(run.output().lines().anyMatch((name + " NoSuchFieldError calls=0")::equals), run.output());
        }
    }
}
