package com.tesk.vx.testkit;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.Access;
import com.tesk.vx.api.Box;
import com.tesk.vx.api.VxException;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

@StandInTest
class TypedAnswersTest {
    private static final VxRuntime RUNTIME = VxRuntime.using(SimulatedWorld.vocabulary());

    static Varnix.VXBOXINFO box(int major, int minor, int mask, long serial) {
        Varnix.VXBOXINFO info = new Varnix.VXBOXINFO();
        info.majorVersion = major;
        info.minorVersion = minor;
        info.boxMask = (short) mask;
        info.serialNumber = serial;
        return info;
    }

    @Test
    void aRecordAnswerReachesTheLayer() {
        StandIn.answer(Op.VX_ACCESS).result(0x51).queue();
        StandIn.answer(Op.VX_GET_INFO).result(1).record(2, box(2, 10, 3, 3_000_042)).queue();
        StandIn.answer(Op.VX_RELEASE).result(1).queue();

        try (Access access = RUNTIME.open(600011, 12)) {
            assertEquals(new Box(2, 10, 3, 3_000_042), access.box());
        }
        assertEquals(List.of(Op.VX_ACCESS, Op.VX_GET_INFO, Op.VX_RELEASE), StandIn.calls().stream().map(StandIn.Call::op).toList());
        assertEquals(0x51, StandIn.callsTo(Op.VX_GET_INFO).get(0).arg(0));
    }

    /** The layer asks without an array, then with one of the size reported: one answer serves both calls. */
    @Test
    void oneListAnswerServesTheCountAndTheFill() {
        StandIn.answer(Op.VX_GET_BOXES).records(2, box(2, 10, 3, 3_000_042), box(1, 8, 1, 1_234_567)).queue();

        assertEquals(List.of(new Box(2, 10, 3, 3_000_042), new Box(1, 8, 1, 1_234_567)), RUNTIME.boxes());
        List<StandIn.Call> asked = StandIn.callsTo(Op.VX_GET_BOXES);
        assertEquals(2, asked.size());
        assertTrue(asked.get(0).isNull(2));
        assertEquals(2, asked.get(1).arg(3));
    }

    @Test
    void anEmptyListAnswerIsUsedUpByTheFirstCall() {
        StandIn.answer(Op.VX_GET_BOXES).records(2).queue();

        assertEquals(List.of(), RUNTIME.boxes());
        assertEquals(1, StandIn.callsTo(Op.VX_GET_BOXES).size());
    }

    @Test
    void aListAnswerKeepsAGivenResult() {
        StandIn.answer(Op.VX_GET_BOXES).result(5).records(2, box(2, 10, 3, 7)).queue();

        Varnix.VXBOXINFO[] rows = {new Varnix.VXBOXINFO()};
        assertEquals(5, VarnixJNI.vxGetBoxes(0, 0, rows));
        assertEquals(7, rows[0].serialNumber);
    }

    @Test
    void aRefusalReachesTheLayerWithItsCode() {
        StandIn.refuse(Op.VX_ACCESS, 42);

        VxException e = assertThrows(VxException.class, () -> RUNTIME.open(600011, 12));
        assertEquals(42, e.code());
        assertEquals("NO_MORE_LICENSES", e.name().orElseThrow());
        assertEquals(Op.VX_ACCESS, Op.forName(e.operation()));
    }

    @Test
    void aRecordedArgumentReadsAsTheObjectTheBridgeWasGiven() {
        Varnix.VXACCESS given = new Varnix.VXACCESS();
        given.ctrl = 0x1;
        given.firmCode = 600011;
        given.productCode = 12;
        given.featureCode = 0xFFFF_FFFFL;
        given.productItemReference = (short) 0xBEEF;
        given.ipv4address = new byte[] {10, 0, 0, 7};
        given.vxBoxInfo = box(2, 10, 3, 3_000_042);
        StandIn.answer(Op.VX_ACCESS).result(0x51).queue();

        assertEquals(0x51, VarnixJNI.vxAccess(0x1, given));
        Varnix.VXACCESS seen = StandIn.onlyCall(Op.VX_ACCESS).record(1, Varnix.VXACCESS.class);
        assertEquals(List.of(0x1L, 600011L, 12L, 0xFFFF_FFFFL, (short) 0xBEEF),
                List.of(seen.ctrl, seen.firmCode, seen.productCode, seen.featureCode, seen.productItemReference));
        assertArrayEquals(given.ipv4address, seen.ipv4address);
        assertEquals(List.of(2, 10, (short) 3, 3_000_042L), List.of(seen.vxBoxInfo.majorVersion,
                seen.vxBoxInfo.minorVersion, seen.vxBoxInfo.boxMask, seen.vxBoxInfo.serialNumber));
    }

    @Test
    void aRecordedArgumentOfTheActivationFamilyReadsBack() {
        VarnixAct.VXACTLICENSEDATA data = new VarnixAct.VXACTLICENSEDATA();
        data.ctrl = 3;
        data.orvelRedundancyLevel = 9;
        data.firmCode = 600011;
        StandIn.answer(Op.VX_ACT_LICENSE_CONTROL).result(1).queue();

        assertEquals(1, VarnixJNI.vxActLicenseControlCreate(1, 2, data));
        VarnixAct.VXACTLICENSEDATA seen = StandIn.onlyCall(Op.VX_ACT_LICENSE_CONTROL).record(2, VarnixAct.VXACTLICENSEDATA.class);
        assertEquals(List.of(3L, (short) 9, 600011L), List.of(seen.ctrl, seen.orvelRedundancyLevel, seen.firmCode));
    }

    @Test
    void aListArgumentReadsAsOneObjectPerRecord() {
        StandIn.answer(Op.VX_GET_BOXES).result(0).queue();

        VarnixJNI.vxGetBoxes(0, 0, new Varnix.VXBOXINFO[3]);
        List<Varnix.VXBOXINFO> rows = StandIn.onlyCall(Op.VX_GET_BOXES).records(2, Varnix.VXBOXINFO.class);
        assertEquals(3, rows.size());
        assertEquals(0, rows.get(2).serialNumber);
    }

    @Test
    void aNullPointerReadsAsNoRecord() {
        StandIn.answer(Op.VX_GET_BOXES).result(0).queue();

        VarnixJNI.vxGetBoxes(0, 0, null);
        StandIn.Call call = StandIn.onlyCall(Op.VX_GET_BOXES);
        assertNull(call.record(2, Varnix.VXBOXINFO.class));
        assertEquals(List.of(), call.records(2, Varnix.VXBOXINFO.class));
    }

    /** A call of VxGetInfo with a 144-byte record, for the rows that read recorded calls. */
    private static StandIn.Call boxInfoCall() {
        StandIn.answer(Op.VX_GET_INFO).result(1).queue();
        VarnixJNI.vxGetInfo(0x51, 1, new Varnix.VXBOXINFO());
        return StandIn.onlyCall(Op.VX_GET_INFO);
    }

    static Stream<Arguments> misuses() {
        Varnix.VXCRYPT noBase = new Varnix.VXCRYPT();
        noBase.vxBaseCrypt = null;
        return Stream.of(
                Arguments.of("a scalar argument", (Executable) () -> StandIn.answer(Op.VX_GET_INFO).record(0, box(1, 1, 1, 1)),
                        "VxGetInfo has no pointer argument 0; its parameters: [handle, ctrl, info, infoSize]"),
                Arguments.of("an argument past the last", (Executable) () -> StandIn.answer(Op.VX_GET_INFO).records(4),
                        "VxGetInfo has no pointer argument 4; its parameters: [handle, ctrl, info, infoSize]"),
                Arguments.of("a class without a record", (Executable) () -> StandIn.answer(Op.VX_GET_INFO).record(2, "box"),
                        "java.lang.String is not a value class of the bridge's records"),
                Arguments.of("records of two classes",
                        (Executable) () -> StandIn.answer(Op.VX_GET_BOXES).records(2, box(1, 1, 1, 1), new Varnix.VXACCESS()),
                        "values[1] is a com.tesk.vx.Varnix$VXACCESS, values[0] a com.tesk.vx.Varnix$VXBOXINFO"),
                Arguments.of("a null record in a list",
                        (Executable) () -> StandIn.answer(Op.VX_GET_BOXES).records(2, box(1, 1, 1, 1), null), "values[1] is null"),
                Arguments.of("an object the bridge refuses", (Executable) () -> StandIn.answer(Op.VX_CRYPT).record(2, noBase),
                        "the bridge refuses this object: a record it embeds and cannot do without is null"),
                Arguments.of("a recorded scalar", (Executable) () -> boxInfoCall().record(1, Varnix.VXBOXINFO.class),
                        "argument is not a pointer"),
                Arguments.of("a recorded record too short for the class",
                        (Executable) () -> boxInfoCall().record(2, Varnix.VXACCESS.class),
                        "the bytes do not hold a whole record at that offset"),
                Arguments.of("recorded bytes not a whole number of records",
                        (Executable) () -> boxInfoCall().records(2, Varnix.VXBOXENTRY.class),
                        "VxGetInfo argument 2 holds 144 bytes, not a whole number of 588-byte records"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("misuses")
    void misusesAreRefusedByName(String what, Executable misuse, String message) {
        assertEquals(message, assertThrows(IllegalArgumentException.class, misuse).getMessage());
    }
}
