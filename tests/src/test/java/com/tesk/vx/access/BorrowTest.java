package com.tesk.vx.access;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** vxBorrow and the borrow queries vxGetInfoBorrowClient and vxGetInfoBorrowData. */
class BorrowTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    static Stream<Arguments> borrowTexts() {
        return Stream.of(
                Arguments.of(null, new byte[] {0}),
                Arguments.of("", new byte[] {0}),
                Arguments.of("abc", new byte[] {'a', 'b', 'c', 0}),
                Arguments.of("\u00e9\u20ac", new byte[] {(byte) 0xC3, (byte) 0xA9, (byte) 0xE2, (byte) 0x82, (byte) 0xAC, 0}),
                Arguments.of("\0x", new byte[] {(byte) 0xC0, (byte) 0x80, 'x', 0}));
    }

    @ParameterizedTest
    @MethodSource("borrowTexts")
    void borrowPassesTheTextInModifiedUtf8AndAnEmptyTextForNullOrEmpty(String text, byte[] expected) {
        StandIn.answer(Op.VX_BORROW).result(0xFFFF_FFFFL).queue();

        assertEquals(-1, VarnixJNI.vxBorrow(0xFFFF_FFFF_0000_0001L, 0x1_0000_0002L, text));

        StandIn.Call c = StandIn.onlyCall(Op.VX_BORROW);
        assertEquals(0xFFFF_FFFF_0000_0001L, c.arg(0));
        assertEquals(2, c.arg(1));
        assertArrayEquals(expected, c.bytes(2));
    }

    private static byte[] boundaryClient() {
        return Rec.of(216)
                .u32(0, 0xFFFF_FFFFL)
                .u16(4, 0x8000)
                .u16(6, 0xFFFF)
                .u32(8, 0x8000_0000L)
                .u32(12, 1)
                .put(16, Rec.run(0x10, 32))
                .put(48, Rec.run(0x40, 22))
                .u16(70, 0xFFFE)
                .u32(72, 0xFFFF_FFFEL)
                .ascii(76, "server-1")
                .bytes();
    }

    @Test
    void borrowClientIsWrittenWithEveryConversion() {
        Varnix.VXBORROWCLIENT client = new Varnix.VXBORROWCLIENT();
        byte[] progSeq = Rec.filled(40, 0x55);
        client.updateProgSeq = progSeq;
        client.serverID = new byte[10];
        client.serverName = "old";
        StandIn.answer(Op.VX_GET_INFO).result(0x8000_0000L).write(2, 0, boundaryClient()).queue();

        assertEquals(Integer.MIN_VALUE, VarnixJNI.vxGetInfoBorrowClient(0x1_0000_0000L, 0x1_0000_0033L, client));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(0x1_0000_0000L, c.arg(0));
        assertEquals(0x33, c.arg(1));
        assertEquals(216, c.arg(3));
        assertArrayEquals(new byte[216], c.bytes(2), "the record goes out zeroed");
        assertEquals(4294967295L, client.status);
        assertEquals(Short.MIN_VALUE, client.enableBlock);
        assertEquals(-1, client.cps);
        assertEquals(0x8000_0000L, client.firmCode);
        assertEquals(1, client.productCode);
        assertSame(progSeq, client.updateProgSeq);
        byte[] seq = Rec.filled(40, 0x55);
        System.arraycopy(Rec.run(0x10, 32), 0, seq, 0, 32);
        assertArrayEquals(seq, client.updateProgSeq, "32 elements overwritten, the rest kept");
        assertArrayEquals(Rec.run(0x40, 10), client.serverID, "a short array takes its length");
        assertEquals(-2, client.serverBoxMask);
        assertEquals(0xFFFF_FFFEL, client.serverBoxSerial);
        assertEquals("server-1", client.serverName);
    }

    @Test
    void serverNameThatFillsItsFieldEndsAtTheField() {
        Varnix.VXBORROWCLIENT client = new Varnix.VXBORROWCLIENT();
        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 76, Rec.filled(140, 'z')).queue();

        VarnixJNI.vxGetInfoBorrowClient(1, 2, client);

        assertEquals("z".repeat(140), client.serverName);
    }

    private static byte[] boundaryData() {
        return Rec.of(256)
                .u32(0, 0xFFFF_FFFFL)
                .u16(4, 0xFFFF)
                .u16(6, 0x8001)
                .u32(8, 0x8000_0000L)
                .u32(12, 2)
                .u32(16, 0xFFFF_FFFEL)
                .u16(22, 0x7FFF)
                .u32(24, 0x8000_0001L)
                .put(28, Rec.run(0x01, 64))
                .put(92, Rec.run(0xA0, 8))
                .put(100, "client-\u00e9".getBytes(StandardCharsets.UTF_8))
                .put(228, Rec.run(0xC0, 16))
                .u32(244, 0xFFFF_FFFFL)
                .u32(248, 0x8000_0000L)
                .u32(252, 5)
                .bytes();
    }

    @Test
    void borrowDataIsWrittenWithEveryConversionAndCreatesMissingTimes() {
        Varnix.VXBORROWDATA data = new Varnix.VXBORROWDATA();
        data.serialPublicKey = null;
        byte[] serverID = Rec.filled(20, 0x55);
        data.serverID = serverID;
        data.clientName = "old";
        Varnix.VXTIME start = data.maintenancePeriodStart;
        start.year = 2024;
        start.seconds = 59;
        data.maintenancePeriodEnd = null;
        StandIn.answer(Op.VX_GET_INFO).result(7).write(2, 0, boundaryData()).queue();

        assertEquals(7, VarnixJNI.vxGetInfoBorrowData(-1, -1, data));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(-1, c.arg(0));
        assertEquals(0xFFFF_FFFFL, c.arg(1));
        assertEquals(256, c.arg(3));
        assertEquals(4294967295L, data.status);
        assertEquals(-1, data.enableBlock);
        assertEquals((short) 0x8001, data.cps);
        assertEquals(0x8000_0000L, data.firmCode);
        assertEquals(2, data.productCode);
        assertEquals(0xFFFF_FFFEL, data.featureMap);
        assertEquals(0x7FFF, data.boxMask);
        assertEquals(0x8000_0001L, data.boxSerial);
        assertNull(data.serialPublicKey, "a null array is not created");
        assertSame(serverID, data.serverID);
        byte[] id = Rec.filled(20, 0x55);
        System.arraycopy(Rec.run(0xA0, 8), 0, id, 0, 8);
        assertArrayEquals(id, data.serverID);
        assertEquals("client-\u00e9", data.clientName);
        assertArrayEquals(Rec.run(0xC0, 16), data.trailingValidationBlock);
        assertEquals(4294967295L, data.clientRequestTime);
        assertSame(start, data.maintenancePeriodStart);
        assertEquals(0x8000_0000L, start.secondsSince01_01_2000);
        assertEquals(2024, start.year, "the seconds form leaves the calendar fields alone");
        assertEquals(59, start.seconds);
        assertNotNull(data.maintenancePeriodEnd);
        assertEquals(5, data.maintenancePeriodEnd.secondsSince01_01_2000);
        assertEquals(0, data.maintenancePeriodEnd.year);
    }

    @Test
    void zeroResultLeavesBothRecordsUntouched() {
        Varnix.VXBORROWDATA data = new Varnix.VXBORROWDATA();
        data.status = 42;
        data.clientName = "kept";
        data.maintenancePeriodEnd = null;
        Varnix.VXTIME start = data.maintenancePeriodStart;
        start.secondsSince01_01_2000 = 77;
        Varnix.VXBORROWCLIENT client = new Varnix.VXBORROWCLIENT();
        client.serverName = null;
        client.status = 43;
        StandIn.answer(Op.VX_GET_INFO).result(0).write(2, 0, boundaryData()).queue();
        StandIn.answer(Op.VX_GET_INFO).result(0).write(2, 0, boundaryClient()).queue();

        assertEquals(0, VarnixJNI.vxGetInfoBorrowData(1, 2, data));
        assertEquals(0, VarnixJNI.vxGetInfoBorrowClient(1, 2, client));

        assertEquals(42, data.status);
        assertEquals("kept", data.clientName);
        assertArrayEquals(new byte[8], data.serverID);
        assertSame(start, data.maintenancePeriodStart);
        assertEquals(77, start.secondsSince01_01_2000);
        assertNull(data.maintenancePeriodEnd, "no time object is created");
        assertEquals(43, client.status);
        assertNull(client.serverName);
    }
}
