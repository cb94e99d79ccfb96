package com.tesk.vx.boxes;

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
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Value classes of older bindings and broken ones, for the box lists and entry information
 * queries. The class caches live per process, so each variant runs in a JVM of its own; a
 * scenario that ends normally had no exception left pending by the bridge.
 */
class OlderClassesTest {
    static Stream<Arguments> variants() {
        return Stream.of(
                Arguments.of("VXBOXENTRY without productItemRef",
                        List.<String[]>of(edit("VXBOXENTRY", "public long productItemRef;", "")),
                        """
                        StandIn.answer(Op.VX_GET_BOX_CONTENTS).result(1).writeU32(4, 4, 7).writeU16(4, 586, 0xFFFF).queue();
                        Varnix.VXBOXENTRY[] entries = new Varnix.VXBOXENTRY[1];
                        System.out.println("contents=" + VarnixJNI.vxGetBoxContents(1, 2, 3, null, entries)
                                + " firmCode=" + entries[0].firmCode);
                        StandIn.answer(Op.VX_GET_INFO).result(1).writeU32(2, 0, 9).writeU16(2, 586, 0xFFFF).queue();
                        Varnix.VXBOXENTRY entry = new Varnix.VXBOXENTRY();
                        System.out.println("info=" + VarnixJNI.vxGetInfo(1, 2, entry) + " fiCtrl=" + entry.fiCtrl);
                        """,
                        List.of("contents=1 firmCode=7", "info=1 fiCtrl=9")),
                Arguments.of("VXBOXINFO with reserve instead of extendedSerial",
                        List.<String[]>of(edit("VXBOXINFO", "public long extendedSerial;", "public long reserve;")),
                        """
                        StandIn.answer(Op.VX_GET_BOXES).result(1).writeU32(2, 140, 0xFFFF_FFFEL).queue();
                        Varnix.VXBOXINFO[] boxes = new Varnix.VXBOXINFO[1];
                        System.out.println("boxes=" + VarnixJNI.vxGetBoxes(1, 2, boxes) + " reserve=" + boxes[0].reserve);
                        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
                        box.reserve = 0x1_8000_0001L;
                        VarnixJNI.vxGetBoxContents2(1, 2, 3, box, null);
                        System.out.println("sent=" + StandIn.callsTo(Op.VX_GET_BOX_CONTENTS2).get(0).u32(3, 140));
                        """,
                        List.of("boxes=1 reserve=4294967294", "sent=2147483649")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("variants")
    void olderClassIsServed(String name, List<String[]> edits, String body, List<String> expected, @TempDir Path dir)
            throws Exception {
        VariantJvm.assertServedWith(dir, edits, body, expected);
    }

    /**
     * A class that lacks a required field (also one that is only looked up) stops every native
     * that would write it before the runtime is called: its NoSuchFieldError reaches the caller.
     * A native that will write nothing still asks.
     */
    @Test
    void brokenClassStopsTheNativeBeforeTheRuntime(@TempDir Path dir) throws Exception {
        List<String[]> edits = List.of(edit("VXBOXINFO", "public short boxKeyId;", ""),
                edit("VXBOXENTRY", "public long firmCode;", ""), edit("VXBOXENTRY2", "public byte dependencyLQ;", ""),
                edit("VXINTERNALENTRYINFO", "public long reserve;", ""),
                edit("VXCLOUDLICENSEINFO", "public String vxActId = \"\";", ""),
                edit("VXENABLING_ENABLELOOKUPENTRY", "public byte[] reserved;", ""));
        String body = """
                run("boxes", () -> VarnixJNI.vxGetBoxes(1, 2, new Varnix.VXBOXINFO[2]));
                run("contentsBox", () -> VarnixJNI.vxGetBoxContents(1, 2, 3, new Varnix.VXBOXINFO(), null));
                run("contents", () -> VarnixJNI.vxGetBoxContents(1, 2, 3, null, new Varnix.VXBOXENTRY[2]));
                run("contents2", () -> VarnixJNI.vxGetBoxContents2(1, 2, 3, null, new Varnix.VXBOXENTRY2[2]));
                run("entry", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXBOXENTRY()));
                run("vxbe2", () -> VarnixJNI.vxGetInfo_vxbe2(1, 2, new Varnix.VXBOXENTRY2()));
                run("internal", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXINTERNALENTRYINFO()));
                run("iei", () -> VarnixJNI.vxGetInfo_iei(1, 2, new Varnix.VXINTERNALENTRYINFO[2]));
                run("vxci", () -> VarnixJNI.vxGetInfo_vxci(1, 2, new Varnix.VXCLOUDLICENSEINFO()));
                run("lookup", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXENABLING_ENABLELOOKUPENTRY()));
                run("boxesWithoutArray", () -> VarnixJNI.vxGetBoxes(1, 2, null));
                run("contentsWithoutArray", () -> VarnixJNI.vxGetBoxContents2(1, 2, 3, null, new Varnix.VXBOXENTRY2[0]));
                run("ieiWithoutArray", () -> VarnixJNI.vxGetInfo_iei(1, 2, null));
                """;

        ChildJvm.Result run = VariantJvm.runScenario(dir, Map.of("com.tesk.vx.Varnix", varnixWith(edits)), body);

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        for (String name : List.of("boxes", "contentsBox", "contents", "contents2", "entry", "vxbe2", "internal", "iei",
                "vxci", "lookup")) {
            assertTrue(lines.contains(name + " NoSuchFieldError calls=0"), run.output());
        }
        for (String name : List.of("boxesWithoutArray", "contentsWithoutArray", "ieiWithoutArray")) {
            assertTrue(lines.contains(name + " none calls=1"), run.output());
        }
    }
}
