package com.tesk.vx.access;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.function.IntSupplier;
import java.util.function.LongSupplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** vxAccess and vxAccess2: the records the runtime receives, the handles that come back. */
class AccessTest {
    private static final String LONG_TEXT = "n".repeat(200);

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static Varnix.VXBOXINFO boundaryBoxInfo() {
        Varnix.VXBOXINFO b = new Varnix.VXBOXINFO();
        b.majorVersion = 300;
        b.minorVersion = 255;
        b.boxMask = -1;
        b.serialNumber = 0x1_8000_0001L;
        b.boxKeyId = 0x1234;
        b.userKeyId = Short.MIN_VALUE;
        b.boxPublicKey = Rec.run(1, 64);
        b.serialPublicKey = Rec.run(0x80, 70);
        b.extendedSerial = 0xCAFE_BABEL;
        return b;
    }

    @Test
    void accessRecordCarriesEveryFieldAtItsOffset() {
        Varnix.VXACCESS a = new Varnix.VXACCESS();
        a.ctrl = 0x1_2345_6789L;
        a.firmCode = 0xFFFF_FFFFL;
        a.productCode = -1;
        a.featureCode = 0x8000_0000L;
        a.usedRuntimeVersion = 0x1_0000_0000L;
        a.idProcess = 7;
        a.productItemReference = -2;
        a.ipv4address = new byte[] {10, 0, 0, 1, 99, 99};
        a.vxBoxInfo = boundaryBoxInfo();
        StandIn.answer(Op.VX_ACCESS).result(3).queue();

        assertEquals(3, VarnixJNI.vxAccess(5, a));

        byte[] r = StandIn.onlyCall(Op.VX_ACCESS).bytes(1);
        assertEquals(176, r.length);
        assertEquals(0x2345_6789L, Le.u32(r, 0));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 4));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 8));
        assertEquals(0x8000_0000L, Le.u32(r, 12));
        assertEquals(0, Le.u32(r, 16));
        assertEquals(7, Le.u32(r, 20));
        assertEquals(0xFFFE, Le.u16(r, 24));
        assertEquals(0, Le.u16(r, 26), "reserved");
        assertArrayEquals(new byte[] {10, 0, 0, 1}, Le.slice(r, 28, 4));
        assertEquals(44, r[32] & 0xFF);
        assertEquals(255, r[33] & 0xFF);
        assertEquals(0xFFFF, Le.u16(r, 34));
        assertEquals(0x8000_0001L, Le.u32(r, 36));
        assertEquals(0x1234, Le.u16(r, 40));
        assertEquals(0x8000, Le.u16(r, 42));
        assertArrayEquals(Rec.run(1, 64), Le.slice(r, 44, 64));
        assertArrayEquals(Rec.run(0x80, 64), Le.slice(r, 108, 64));
        assertEquals(0xCAFE_BABEL, Le.u32(r, 172));
    }

    @Test
    void access2RecordCarriesEveryFieldAndItsNestedRecords() {
        Varnix.VXACCESS2 a = new Varnix.VXACCESS2();
        a.ctrl = 0x1_0000_0002L;
        a.firmCode = 0xFFFF_FFFFL;
        a.productCode = 0x8000_0000L;
        a.featureCode = 3;
        a.usedRuntimeVersion = -1;
        a.productItemReference = -2;
        a.minBoxMajorVersion = 258;
        a.minBoxMinorVersion = 0x1FF;
        a.boxMask = (short) 0x8001;
        a.serialNumber = 0x1_FFFF_FFFEL;
        a.extendedSerial = 0xDEAD_BEEFL;
        a.servername = new StringBuffer(LONG_TEXT);
        a.borrowData = new Varnix.VXBORROWDATA();
        a.borrowData.status = 0x1_0000_0009L;
        a.borrowData.enableBlock = -1;
        a.borrowData.cps = (short) 0x8000;
        a.borrowData.firmCode = 0xFFFF_FFFFL;
        a.borrowData.productCode = 11;
        a.borrowData.featureMap = 0x8000_0000L;
        a.borrowData.boxMask = 0x7FFF;
        a.borrowData.boxSerial = 12;
        a.borrowData.serialPublicKey = Rec.run(0x40, 64);
        a.borrowData.serverID = Rec.run(0x20, 12);
        a.borrowData.clientName = LONG_TEXT;
        a.borrowData.trailingValidationBlock = Rec.run(0x60, 16);
        a.borrowData.clientRequestTime = 0xFFFF_FFFFL;
        a.borrowData.maintenancePeriodStart.year = 2024;
        a.borrowData.maintenancePeriodStart.secondsSince01_01_2000 = 0x1_0000_0005L;
        a.borrowData.maintenancePeriodEnd = null;
        a.credential = new Varnix.VXCREDENTIAL();
        a.credential.pid = 0xFFFF_FFFFL;
        a.credential.accessCtrl = 0x8000_0000L;
        a.credential.userDefinedID = 13;
        a.credential.username = new StringBuffer("u".repeat(40));
        a.credential.otherBorrowMask = -2;
        StandIn.answer(Op.VX_ACCESS2).result(4).queue();

        assertEquals(4, VarnixJNI.vxAccess2(6, a));

        byte[] r = StandIn.onlyCall(Op.VX_ACCESS2).bytes(1);
        assertEquals(704, r.length);
        assertEquals(0x2L, Le.u32(r, 0));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 4));
        assertEquals(0x8000_0000L, Le.u32(r, 8));
        assertEquals(3, Le.u32(r, 12));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 16));
        assertEquals(0, Le.u32(r, 20), "reserved");
        assertEquals(0xFFFF_FFFEL, Le.u32(r, 24));
        assertEquals(0, Le.u32(r, 28), "reserved");
        assertEquals(2, r[32] & 0xFF);
        assertEquals(0xFF, r[33] & 0xFF);
        assertEquals(0x8001, Le.u16(r, 34));
        assertEquals(0xFFFF_FFFEL, Le.u32(r, 36));
        assertEquals(0, Le.u32(r, 40), "reserved");
        assertEquals(0xDEAD_BEEFL, Le.u32(r, 44));
        assertArrayEquals(cut127(), Le.slice(r, 48, 128), "servername keeps 127 bytes and a zero");
        assertArrayEquals(new byte[32], Le.slice(r, 176, 32), "reserved");

        int b = 208;
        assertEquals(9, Le.u32(r, b));
        assertEquals(0xFFFF, Le.u16(r, b + 4));
        assertEquals(0x8000, Le.u16(r, b + 6));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, b + 8));
        assertEquals(11, Le.u32(r, b + 12));
        assertEquals(0x8000_0000L, Le.u32(r, b + 16));
        assertEquals(0, Le.u16(r, b + 20), "reserved");
        assertEquals(0x7FFF, Le.u16(r, b + 22));
        assertEquals(12, Le.u32(r, b + 24));
        assertArrayEquals(Rec.run(0x40, 64), Le.slice(r, b + 28, 64));
        assertArrayEquals(Rec.run(0x20, 8), Le.slice(r, b + 92, 8));
        assertArrayEquals(cut127(), Le.slice(r, b + 100, 128), "clientName keeps 127 bytes and a zero");
        assertArrayEquals(Rec.run(0x60, 16), Le.slice(r, b + 228, 16));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, b + 244));
        assertEquals(5, Le.u32(r, b + 248), "seconds form: only the low 32 bits of the counter");
        assertEquals(0, Le.u32(r, b + 252), "a null time reads as 0");

        int c = 464;
        assertEquals(0xFFFF_FFFFL, Le.u32(r, c));
        assertEquals(0x8000_0000L, Le.u32(r, c + 20));
        assertEquals(13, Le.u32(r, c + 28));
        assertArrayEquals(new byte[128], Le.slice(r, c + 32, 128), "an empty userDefinedText");
        byte[] name = Arrays.copyOf("u".repeat(31).getBytes(StandardCharsets.US_ASCII), 32);
        assertArrayEquals(name, Le.slice(r, c + 160, 32));
        assertEquals(0xFFFE, Le.u16(r, c + 208));
        assertArrayEquals(new byte[30], Le.slice(r, c + 210, 30), "reserved");
    }

    private static StandIn.Call onlyCallTo(String op) {
        List<StandIn.Call> calls = StandIn.callsTo(op);
        assertEquals(1, calls.size(), op);
        return calls.get(0);
    }

    private static byte[] cut127() {
        return Arrays.copyOf("n".repeat(127).getBytes(StandardCharsets.US_ASCII), 128);
    }

    @ParameterizedTest
    @CsvSource({"0, 0, 0", "1, 1, 1", "32767, 32767, 32767", "-32768, 32768, 4294934528", "-2, 65534, 4294967294",
        "-1, 65535, 4294967295"})
    void productItemReferenceIsSixteenBitsInAccessAndSignExtendedInAccess2(short value, int u16, long u32) {
        Varnix.VXACCESS a = new Varnix.VXACCESS();
        a.productItemReference = value;
        Varnix.VXACCESS2 a2 = new Varnix.VXACCESS2();
        a2.productItemReference = value;

        VarnixJNI.vxAccess(0, a);
        VarnixJNI.vxAccess2(0, a2);

        byte[] r = onlyCallTo("VxAccess").bytes(1);
        assertEquals(u16, Le.u16(r, 24));
        assertEquals(0, Le.u16(r, 26), "the u16 does not spill into the reserved bytes");
        assertEquals(u32, Le.u32(onlyCallTo("VxAccess2").bytes(1), 24));
    }

    @Test
    void nullFieldsAndNestedRecordsLeaveZeros() {
        Varnix.VXACCESS a = new Varnix.VXACCESS();
        a.ipv4address = null;
        a.vxBoxInfo = null;
        Varnix.VXACCESS2 a2 = new Varnix.VXACCESS2();
        a2.servername = null;
        a2.borrowData = null;
        a2.credential = null;

        VarnixJNI.vxAccess(0, a);
        VarnixJNI.vxAccess2(0, a2);

        assertArrayEquals(new byte[176], onlyCallTo("VxAccess").bytes(1));
        assertArrayEquals(new byte[704], onlyCallTo("VxAccess2").bytes(1));
    }

    static Stream<Arguments> handles() {
        Stream.Builder<Arguments> cases = Stream.builder();
        long[][] handleAndCtrl = {{0, 0}, {1, 0x1_0000_0001L}, {0x7FFF_FFFFL, -1}, {0x8000_0000L, 0x8000_0000L},
            {0xFFFF_FFFEL, 2}, {0xFFFF_FFFFL, 0xFFFF_FFFF_0000_0003L}};
        for (long[] hc : handleAndCtrl) {
            cases.add(Arguments.of("vxAccess", "VxAccess", hc[0], hc[1],
                    (LongSupplier) () -> VarnixJNI.vxAccess(hc[1], new Varnix.VXACCESS())));
            cases.add(Arguments.of("vxAccess2", "VxAccess2", hc[0], hc[1],
                    (LongSupplier) () -> VarnixJNI.vxAccess2(hc[1], new Varnix.VXACCESS2())));
        }
        return cases.build();
    }

    @ParameterizedTest(name = "{0}: handle {2}, ctrl {3}")
    @MethodSource("handles")
    void handleComesBackZeroExtendedAndCtrlGoesAsItsLow32Bits(String name, String op, long handle, long ctrl,
            LongSupplier open) {
        StandIn.reply(op).result(handle).queue();

        long got = open.getAsLong();

        assertEquals(handle, got);
        assertTrue(got >= 0);
        assertEquals(ctrl & 0xFFFF_FFFFL, StandIn.onlyCall(op).arg(0));
    }

    static Stream<Arguments> nullRecords() {
        return Stream.of(
                Arguments.of("vxAccess", (IntSupplier) () -> (int) VarnixJNI.vxAccess(1, null)),
                Arguments.of("vxAccess2", (IntSupplier) () -> (int) VarnixJNI.vxAccess2(1, null)),
                Arguments.of("vxGetInfoBorrowClient", (IntSupplier) () -> VarnixJNI.vxGetInfoBorrowClient(1, 2, null)),
                Arguments.of("vxGetInfoBorrowData", (IntSupplier) () -> VarnixJNI.vxGetInfoBorrowData(1, 2, null)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("nullRecords")
    void nullRecordIsRefusedWith105WithoutCallingTheOperation(String name, IntSupplier call) {
        StandIn.answer(Op.VX_ACCESS).result(1).queue();
        StandIn.answer(Op.VX_ACCESS2).result(1).queue();
        StandIn.answer(Op.VX_GET_INFO).result(1).queue();

        assertEquals(0, call.getAsInt());

        assertEquals(105, StandIn.onlyCall(Op.VX_SET_LAST_ERROR_CODE).arg(0));
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }

    static Stream<Arguments> boxCalls() {
        long h = 0x1234_5678_9ABC_DEF0L;
        return Stream.of(
                Arguments.of("vxRelease", "VxRelease", (IntSupplier) () -> VarnixJNI.vxRelease(h), new long[] {h}),
                Arguments.of("vxRelease(-1)", "VxRelease", (IntSupplier) () -> VarnixJNI.vxRelease(-1), new long[] {-1}),
                Arguments.of("vxCheckBox", "VxCheckBox", (IntSupplier) () -> VarnixJNI.vxCheckBox(h), new long[] {h}),
                Arguments.of("vxRevalidateBox", "VxRevalidateBox",
                        (IntSupplier) () -> VarnixJNI.vxRevalidateBox(h, 0x1_0000_0001L), new long[] {h, 1}),
                Arguments.of("vxRevalidateBox(-1)", "VxRevalidateBox",
                        (IntSupplier) () -> VarnixJNI.vxRevalidateBox(-1, -1), new long[] {-1, 0xFFFF_FFFFL}),
                Arguments.of("vxCheckEvents", "VxCheckEvents",
                        (IntSupplier) () -> VarnixJNI.vxCheckEvents(0xFFFF_FFFF_8000_0001L), new long[] {0x8000_0001L}));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("boxCalls")
    void boxCallsPassTheirArgumentsAndReturnTheResultUnchanged(String name, String op, IntSupplier call,
            long[] args) {
        for (long result : new long[] {0, 1, 0x8000_0000L, 0xFFFF_FFFFL}) {
            StandIn.reset();
            StandIn.reply(op).result(result).queue();

            assertEquals((int) result, call.getAsInt());

            StandIn.Call c = StandIn.onlyCall(op);
            for (int i = 0; i < args.length; i++) {
                assertEquals(args[i], c.arg(i), "argument " + i);
            }
        }
    }
}
