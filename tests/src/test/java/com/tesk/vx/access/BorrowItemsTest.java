package com.tesk.vx.access;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** The two-call protocol of vxGetInfoBorrowItems and the VXBORROWITEM writer. */
class BorrowItemsTest {
    private static final long HANDLE = 0x1_0000_0007L;

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** Item i: cps 0x8000 + i, firmCode 0x80000000 + i, the other numbers and serverID after it. */
    static byte[] item(int i, int used, int free) {
        return Rec.of(64)
                .u16(0, 0x8000 + i)
                .u32(4, 0x8000_0000L + i)
                .u32(8, 0xFFFF_FFF0L + i)
                .u32(12, 100 + i)
                .u32(16, 200 + i)
                .u32(20, 300 + i)
                .put(24, Rec.run(i * 16, 36))
                .u16(60, used)
                .u16(62, free)
                .bytes();
    }

    static byte[] items(int count) {
        byte[] list = new byte[64 * count];
        for (int i = 0; i < count; i++) {
            System.arraycopy(item(i, 0, 0), 0, list, 64 * i, 64);
        }
        return list;
    }

    private static void script(long size, long filled, byte[] list) {
        StandIn.answer(Op.VX_GET_INFO).result(size).queue();
        StandIn.answer(Op.VX_GET_INFO).result(filled).write(2, 0, list).queue();
    }

    @ParameterizedTest
    @CsvSource({"0, 0", "63, 0", "192, 3", "255, 3", "2147483712, 33554433", "4294967295, 67108863"})
    void nullArrayReturnsTheAvailableCountAfterOneSizeQuery(long size, int count) {
        StandIn.answer(Op.VX_GET_INFO).result(size).queue();

        assertEquals(count, VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0x1_0000_0044L, null));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(HANDLE, c.arg(0));
        assertEquals(0x44, c.arg(1));
        assertTrue(c.isNull(2));
        assertEquals(0, c.arg(3));
    }

    @ParameterizedTest(name = "S={0} R={1} array={2}")
    @CsvSource({
        "0, 0, 4, 0, 0",      // nothing available: one call only
        "192, 63, 4, 0, 0",   // less than one item filled
        "192, 192, 2, 3, 2",  // short array: the full count comes back
        "192, 192, 5, 3, 3",
        "192, 200, 5, 3, 3",  // a partial item at the end is not an item
        "130, 130, 5, 2, 2",
        "128, 320, 5, 5, 2",  // reports more than the buffer holds: only its items are read
    })
    void itemsAreWrittenUpToTheArrayTheCountAndTheBuffer(long size, long filled, int length, int result,
            int written) {
        script(size, filled, items(5));
        Varnix.VXBORROWITEM[] array = new Varnix.VXBORROWITEM[length];

        assertEquals(result, VarnixJNI.vxGetInfoBorrowItems(HANDLE, 9, array));

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_GET_INFO);
        assertEquals(size == 0 ? 1 : 2, calls.size());
        if (size != 0) {
            assertEquals(HANDLE, calls.get(1).arg(0));
            assertEquals(9, calls.get(1).arg(1));
            assertEquals(size, calls.get(1).arg(3));
            assertEquals(size, calls.get(1).bytes(2).length);
        }
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertNotNull(array[i], "element " + i);
                assertEquals(0x8000_0000L + i, array[i].firmCode, "element " + i);
            } else {
                assertNull(array[i], "element " + i);
            }
        }
    }

    @Test
    void nullElementsReceiveNewItemsAndExistingOnesAreFilledInPlace() {
        script(128, 128, items(2));
        Varnix.VXBORROWITEM existing = new Varnix.VXBORROWITEM();
        Varnix.VXBORROWITEM[] array = {null, existing};

        assertEquals(2, VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0, array));

        assertNotNull(array[0]);
        assertEquals(Varnix.VXBORROWITEM.class, array[0].getClass());
        assertEquals(0x8000_0000L, array[0].firmCode);
        assertSame(existing, array[1]);
        assertEquals(0x8000_0001L, existing.firmCode);
    }

    @Test
    void itemFieldsUseTheirConversions() {
        script(64, 64, item(1, 0, 0));
        Varnix.VXBORROWITEM existing = new Varnix.VXBORROWITEM();
        byte[] serverID = Rec.filled(40, 0x55);
        existing.serverID = serverID;

        VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0, new Varnix.VXBORROWITEM[] {existing});

        assertEquals((short) 0x8001, existing.cps);
        assertEquals(0x8000_0001L, existing.firmCode);
        assertEquals(0xFFFF_FFF1L, existing.productCode);
        assertEquals(101, existing.featureMap);
        assertEquals(201, existing.licenseQuantity);
        assertEquals(301, existing.checkoutDuration);
        assertSame(serverID, existing.serverID);
        byte[] id = Rec.filled(40, 0x55);
        System.arraycopy(Rec.run(16, 36), 0, id, 0, 36);
        assertArrayEquals(id, existing.serverID, "36 elements overwritten, the rest kept");
    }

    @ParameterizedTest
    @CsvSource({"0, 5, 11, 22", "0, 0, 11, 22", "1, 0, 1, 0", "32768, 65535, -32768, -1"})
    void licenceCountsAreWrittenOnlyWhenUsedLicencesIsNonZero(int used, int free, short javaUsed, short javaFree) {
        script(64, 64, item(0, used, free));
        Varnix.VXBORROWITEM existing = new Varnix.VXBORROWITEM();
        existing.usedLicenses = 11;
        existing.freeLicenses = 22;

        VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0, new Varnix.VXBORROWITEM[] {existing});

        assertEquals(javaUsed, existing.usedLicenses);
        assertEquals(javaFree, existing.freeLicenses);
    }

    /** An item class of the caller's own: its arrays cannot hold the plain items the bridge creates. */
    static class OwnItem extends Varnix.VXBORROWITEM {}

    @Test
    void nullElementOfASubclassArrayRaisesArrayStoreExceptionAndStops() {
        script(128, 128, items(2));
        OwnItem[] array = new OwnItem[2];

        assertThrows(ArrayStoreException.class, () -> VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0, array));

        assertNull(array[0]);
        assertNull(array[1]);
    }

    /** A list size no runtime could mean costs no gigabyte allocation: it is refused like a failed one. */
    @ParameterizedTest(name = "S={0}")
    @CsvSource({"268435457", "2147483648", "4294967295"})
    void listSizeBeyondTheRuntimeSizedLimitIsRefusedWith108(long size) {
        script(size, 64, items(1));
        Varnix.VXBORROWITEM[] array = new Varnix.VXBORROWITEM[1];

        assertEquals(0, VarnixJNI.vxGetInfoBorrowItems(HANDLE, 0, array));

        assertEquals(List.of(Op.VX_GET_INFO, Op.VX_SET_LAST_ERROR_CODE),
                StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(108, VarnixJNI.vxGetLastErrorCode());
        assertNull(array[0]);
    }

    @Test
    void bufferThatCannotBeAllocatedIsRefusedWith108(@org.junit.jupiter.api.io.TempDir Path work) throws Exception {
        org.junit.jupiter.api.Assumptions.assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 2048, BorrowItemsWithoutMemory.class.getName());

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("result=0 calls=[VxGetInfo, VxSetLastErrorCode] lastError=108"), run.output());
    }
}
