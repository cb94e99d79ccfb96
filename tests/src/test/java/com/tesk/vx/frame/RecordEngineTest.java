package com.tesk.vx.frame;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.FrameNatives;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Probes;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The table-driven reader and writer, on a test record that has a row of every rule; the cases
 * of each rule run on both forms of the engine, the generic loop and the straight-line code
 * made for one table.
 */
class RecordEngineTest {
    private static final int SIZE = 96;

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static Probes.Full boundaryProbe() {
        Probes.Full p = new Probes.Full();
        p.u32 = 0x1_2345_6789L;
        p.u16s = -1;
        p.u16l = 0x1_2345L;
        p.u8i = 300;
        p.u8s = 0x1FF;
        p.u8l = -1;
        p.u8b = (byte) 0x80;
        p.signed = -2;
        p.bytes = new byte[] {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        p.text8 = new StringBuffer("abcdefghij");
        p.string8 = "xy";
        p.text16 = new StringBuffer("wide");
        p.seconds = new Probes.Time();
        p.seconds.seconds = 0xFFFF_FFFFL;
        p.time = new Probes.Time();
        p.time.tag = (short) 0x8000;
        p.time.seconds = 5;
        p.optional = 0x8000_0000L;
        p.primary = 2;
        p.groupHead = 3;
        p.groupMember = 4;
        return p;
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void readerFillsEveryRowAtItsOffset(int table) {
        byte[] r = FrameNatives.readProbe(boundaryProbe(), table);

        assertEquals(0x2345_6789L, Le.u32(r, 0));
        assertEquals(0xFFFF, Le.u16(r, 4));
        assertEquals(0x2345, Le.u16(r, 6));
        assertEquals(44, r[8] & 0xFF);
        assertEquals(0xFF, r[9] & 0xFF);
        assertEquals(0xFF, r[10] & 0xFF);
        assertEquals(0x80, r[11] & 0xFF);
        assertEquals(0xFFFF_FFFEL, Le.u32(r, 12));
        assertArrayEquals(new byte[] {1, 2, 3, 4, 5, 6, 7, 8}, Le.slice(r, 16, 8));
        assertArrayEquals("abcdefg\0".getBytes(StandardCharsets.US_ASCII), Le.slice(r, 24, 8));
        assertArrayEquals(Arrays.copyOf("xy".getBytes(StandardCharsets.US_ASCII), 8), Le.slice(r, 32, 8));
        assertArrayEquals(Arrays.copyOf(Le.wide("wide"), 16), Le.slice(r, 40, 16));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 56));
        assertEquals(0x8000, Le.u16(r, 60));
        assertEquals(5, Le.u32(r, 62));
        assertEquals(0x8000_0000L, Le.u32(r, 68));
        assertEquals(2, Le.u32(r, 72));
        assertEquals(3, Le.u32(r, 76));
        assertEquals(4, Le.u32(r, 80));
        assertArrayEquals(new byte[SIZE - 84], Le.slice(r, 84, SIZE - 84));
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void readerLeavesZerosForNullFieldsAndNestedObjects(int table) {
        assertArrayEquals(new byte[SIZE], FrameNatives.readProbe(new Probes.Full(), table));
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void readerNeverChangesTheJavaArray(int table) {
        Probes.Full p = boundaryProbe();

        FrameNatives.readProbe(p, table);

        assertArrayEquals(new byte[] {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, p.bytes);
    }

    private static byte[] boundaryRecord() {
        byte[] r = new byte[SIZE];
        put(r, 0, Le.u32(0xFFFF_FFFFL));
        put(r, 4, Le.u16(0xFFFF));
        put(r, 6, Le.u16(0xFFFF));
        r[8] = (byte) 0xFF;
        r[9] = (byte) 0x80;
        r[10] = (byte) 0xFF;
        r[11] = (byte) 0xFF;
        put(r, 12, Le.u32(0xFFFF_FFFEL));
        for (int i = 0; i < 8; i++) {
            r[16 + i] = (byte) (0xF0 + i);
        }
        put(r, 24, "name".getBytes(StandardCharsets.US_ASCII));
        put(r, 32, "12345678".getBytes(StandardCharsets.US_ASCII));  // fills its field: no zero
        put(r, 40, Le.wide("wide"));
        put(r, 56, Le.u32(0x8000_0000L));
        put(r, 60, Le.u16(0x8001));
        put(r, 62, Le.u32(65535));
        put(r, 68, Le.u32(1));
        put(r, 72, Le.u32(2));
        put(r, 76, Le.u32(3));
        put(r, 80, Le.u32(4));
        put(r, 84, new byte[] {(byte) 0xC0, (byte) 0xC1, (byte) 0xC2, (byte) 0xC3});
        return r;
    }

    private static void put(byte[] r, int off, byte[] bytes) {
        System.arraycopy(bytes, 0, r, off, bytes.length);
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void writerStoresEveryRowWithItsConversion(int table) {
        Probes.Full p = new Probes.Full();
        byte[] longArray = new byte[10];
        Arrays.fill(longArray, (byte) 0x55);
        p.bytes = longArray;
        p.text8 = new StringBuffer("x");
        p.string8 = "old";
        p.text16 = new StringBuffer("y");

        FrameNatives.writeProbe(boundaryRecord(), p, table);

        assertEquals(4294967295L, p.u32);
        assertEquals(-1, p.u16s);
        assertEquals(65535, p.u16l);
        assertEquals(255, p.u8i);
        assertEquals(128, p.u8s);
        assertEquals(255, p.u8l);
        assertEquals(-1, p.u8b);
        assertEquals(-2, p.signed);
        assertSame(longArray, p.bytes);
        assertArrayEquals(new byte[] {(byte) 0xF0, (byte) 0xF1, (byte) 0xF2, (byte) 0xF3, (byte) 0xF4, (byte) 0xF5,
            (byte) 0xF6, (byte) 0xF7, 0x55, 0x55}, p.bytes);
        assertEquals("xname", p.text8.toString());
        assertEquals("12345678", p.string8);
        assertEquals("ywide", p.text16.toString());
        assertEquals(0x8000_0000L, p.seconds.seconds);
        assertEquals(-32767, p.time.tag);
        assertEquals(65535, p.time.seconds);
        assertEquals(1, p.optional);
        assertEquals(2, p.primary);
        assertEquals(3, p.groupHead);
        assertEquals(4, p.groupMember);
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void writerCreatesNullTimesAndFillsShortArraysOnly(int table) {
        Probes.Full p = new Probes.Full();
        p.bytes = new byte[3];

        FrameNatives.writeProbe(boundaryRecord(), p, table);

        assertArrayEquals(new byte[] {(byte) 0xF0, (byte) 0xF1, (byte) 0xF2}, p.bytes);
        assertNotNull(p.seconds);
        assertEquals(7, p.seconds.tag, "the seconds form leaves a new object's other fields alone");
        assertEquals(0x8000_0000L, p.seconds.seconds);
        assertEquals(-32767, p.time.tag);
        assertNull(p.text8);
        assertNull(p.text16);
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.FULL, FrameNatives.FULL_STRAIGHT_LINE})
    void writerCreatesANullByteArrayOfTheFieldsWidthOnlyWhereTheRowSaysSo(int table) {
        Probes.Full empty = new Probes.Full();
        Probes.Full shorter = new Probes.Full();
        byte[] two = {9, 9};
        shorter.created = two;

        FrameNatives.writeProbe(boundaryRecord(), empty, table);
        FrameNatives.writeProbe(boundaryRecord(), shorter, table);

        assertArrayEquals(new byte[] {(byte) 0xC0, (byte) 0xC1, (byte) 0xC2, (byte) 0xC3}, empty.created);
        assertNull(empty.bytes, "a plain byte-array row skips a null array");
        assertSame(two, shorter.created);
        assertArrayEquals(new byte[] {(byte) 0xC0, (byte) 0xC1}, shorter.created);
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.OLD, FrameNatives.OLD_STRAIGHT_LINE})
    void olderClassSkipsOptionalFieldsAndUsesTheFallbackName(int table) {
        Probes.Old p = new Probes.Old();
        p.secondary = 0x9999;
        p.groupMember = 44;

        byte[] r = FrameNatives.readProbe(p, table);

        assertEquals(0, Le.u32(r, 68), "optional field absent");
        assertEquals(0x9999, Le.u32(r, 72), "fallback name");
        assertEquals(0, Le.u32(r, 76), "group head absent");
        assertEquals(0, Le.u32(r, 80), "group member not looked up without its head");

        FrameNatives.writeProbe(boundaryRecord(), p, table);

        assertEquals(2, p.secondary);
        assertEquals(44, p.groupMember);
    }

    @Test
    void missingRequiredFieldLeavesNoSuchFieldErrorAndCallsNothing() {
        assertThrows(NoSuchFieldError.class, () -> FrameNatives.readProbe(new Probes.Broken(), FrameNatives.BROKEN));
        assertThrows(NoSuchFieldError.class,
                () -> FrameNatives.writeProbe(new byte[SIZE], new Probes.Broken(), FrameNatives.BROKEN));
        assertEquals(0, StandIn.allCalls().size());
    }

    @Test
    void threadsRacingToFillACacheAllSeeItComplete() throws Exception {
        int threads = 8;
        CyclicBarrier start = new CyclicBarrier(threads);
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        try {
            List<Future<byte[]>> reads = new ArrayList<>();
            for (int i = 0; i < threads; i++) {
                reads.add(pool.submit(() -> {
                    Probes.Raced p = new Probes.Raced();
                    p.primary = 0xABCD;
                    p.groupMember = 0x1234;
                    p.groupHead = 1;
                    start.await();
                    return FrameNatives.readProbe(p, FrameNatives.RACED);
                }));
            }
            for (Future<byte[]> read : reads) {
                byte[] r = read.get(30, TimeUnit.SECONDS);
                assertEquals(0xABCD, Le.u32(r, 72));
                assertEquals(0x1234, Le.u32(r, 80));
            }
        } finally {
            pool.shutdownNow();
        }
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.OPTIONAL_MISSING_CLASS, FrameNatives.OPTIONAL_MISSING_CLASS_STRAIGHT_LINE})
    void optionalEmbeddedRecordOfAMissingClassIsSkipped(int table) {
        Probes.Full p = new Probes.Full();
        p.u32 = 5;

        byte[] r = FrameNatives.readProbe(p, table);

        assertEquals(5, Le.u32(r, 0));
        assertArrayEquals(new byte[6], Le.slice(r, 60, 6));
    }

    @ParameterizedTest
    @ValueSource(ints = {FrameNatives.REFUSING_NULL_TIME, FrameNatives.REFUSING_NULL_TIME_STRAIGHT_LINE})
    void nullEmbeddedRecordThatTheRowNeedsRefusesTheReadWith105AndIsSkippedWhenWritten(int table) {
        Probes.Full p = new Probes.Full();
        p.u32 = 5;
        VarnixJNI.vxSetLastErrorCode(0);

        assertNull(FrameNatives.readProbe(p, table), "the reader returns false");
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());

        p.time = new Probes.Time();
        p.time.seconds = 7;
        byte[] r = FrameNatives.readProbe(p, table);
        assertEquals(5, Le.u32(r, 0));
        assertEquals(7, Le.u32(r, 62));

        Probes.Full q = new Probes.Full();
        FrameNatives.writeProbe(boundaryRecord(), q, table);
        assertEquals(4294967295L, q.u32);
        assertNull(q.time);
    }

    @Test
    void missingClassLeavesNoClassDefFoundError() {
        assertThrows(NoClassDefFoundError.class,
                () -> FrameNatives.readProbe(new Probes.Unknown(), FrameNatives.MISSING_CLASS));
    }

    @Test
    void lookupErrorOtherThanAMissingFieldStaysPending() {
        // An optional field's probe clears only "no such field": an initialiser that throws must
        // reach the caller, and no cache that skips the field for good is published.
        assertThrows(ExceptionInInitializerError.class, () -> FrameNatives.cacheProbe(FrameNatives.FLAKY));
    }
}
