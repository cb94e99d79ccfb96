package com.tesk.vx.boxes;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The entry information forms of vxGetInfo: one box entry, internal entry references, cloud licence, lookup entry. */
class EntryInfoQueriesTest {
    @FunctionalInterface
    interface Call {
        int run(long handle, long ctrl, Object o);
    }

    /** One single-record form: its record size, whether it writes back after a failed call, its layout. */
    record Query(String name, int size, boolean writesAfterFailure, Supplier<Object> object, Call call, Layout layout) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Query> queries() {
        return Stream.of(
                new Query("VXBOXENTRY", 588, true, Varnix.VXBOXENTRY::new,
                        (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXENTRY) o), EntryLayouts.BOXENTRY),
                new Query("vxbe2", 1024, false, Varnix.VXBOXENTRY2::new,
                        (h, c, o) -> VarnixJNI.vxGetInfo_vxbe2(h, c, (Varnix.VXBOXENTRY2) o), EntryLayouts.BOXENTRY2),
                new Query("VXINTERNALENTRYINFO", 16, false, Varnix.VXINTERNALENTRYINFO::new,
                        (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXINTERNALENTRYINFO) o),
                        EntryLayouts.INTERNALENTRYINFO),
                new Query("vxci", 1112, false, Varnix.VXCLOUDLICENSEINFO::new,
                        (h, c, o) -> VarnixJNI.vxGetInfo_vxci(h, c, (Varnix.VXCLOUDLICENSEINFO) o),
                        EntryLayouts.CLOUDLICENSEINFO),
                new Query("VXENABLING_ENABLELOOKUPENTRY", 8, false, Varnix.VXENABLING_ENABLELOOKUPENTRY::new,
                        (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXENABLING_ENABLELOOKUPENTRY) o),
                        EntryLayouts.ENABLELOOKUPENTRY));
    }

    static Stream<Arguments> writers() {
        return queries().flatMap(q -> Arrays.stream(Pattern.values()).map(p -> Arguments.of(q, p)));
    }

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** Asserts that every public field of {@code o} holds what it held in {@code copy} (references by identity). */
    private static void assertUntouched(Object copy, Object o) throws IllegalAccessException {
        for (Field f : o.getClass().getFields()) {
            if (Modifier.isStatic(f.getModifiers())) {
                continue;
            }
            Object expected = f.get(copy);
            Object actual = f.get(o);
            if (f.getType().isPrimitive()) {
                assertEquals(expected, actual, f.getName());
            } else {
                assertSame(expected, actual, f.getName());
            }
        }
    }

    private static Object copyOf(Object o) throws ReflectiveOperationException {
        Object copy = o.getClass().getConstructor().newInstance();
        for (Field f : o.getClass().getFields()) {
            if (!Modifier.isStatic(f.getModifiers())) {
                f.set(copy, f.get(o));
            }
        }
        return copy;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("queries")
    void passesHandleLowControlBitsAndRecordSizeAndReturnsTheResult(Query q) {
        StandIn.answer(Op.VX_GET_INFO).result(0x8000_0001L).queue();

        assertEquals(0x8000_0001, q.call().run(-2L, 0x1_2345_6789L, q.object().get()));

        StandIn.Call c = StandIn.callsTo(Op.VX_GET_INFO).get(0);
        assertEquals(1, StandIn.callsTo(Op.VX_GET_INFO).size());
        assertEquals(-2L, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
        assertEquals(q.size(), c.arg(3));
        assertArrayEquals(new byte[q.size()], c.bytes(2), "the record is zeroed, never read from Java");
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("queries")
    void nullObjectIsRefusedWith105WithoutACall(Query q) {
        VarnixJNI.vxSetLastErrorCode(7);

        assertEquals(0, q.call().run(1, 2, null));

        assertTrue(StandIn.callsTo(Op.VX_GET_INFO).isEmpty());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("writers")
    void writerStoresEveryNumberByItsRule(Query q, Pattern pattern) {
        byte[] record = q.layout().record(pattern);
        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, record).queue();
        Object o = q.object().get();

        assertEquals(1, q.call().run(1, 2, o));

        q.layout().assertWritten(record, o);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("queries")
    void failedCallWritesWhatTheRuntimeLeftOrNothing(Query q) throws Exception {
        StandIn.answer(Op.VX_GET_INFO).result(0).writeU32(2, 4, 5).queue();
        Object o = q.object().get();
        q.layout().fillJava(o);
        Object copy = copyOf(o);

        assertEquals(0, q.call().run(1, 2, o));

        if (q.writesAfterFailure()) {
            byte[] left = new byte[q.size()];
            System.arraycopy(Le.u32(5), 0, left, 4, 4);
            q.layout().assertWritten(left, o);
        } else {
            assertUntouched(copy, o);
        }
    }

    private static void put(byte[] record, int offset, byte[] bytes) {
        System.arraycopy(bytes, 0, record, offset, bytes.length);
    }

    @ParameterizedTest(name = "url \"{0}\", id \"{1}\"")
    @CsvSource({
        "'https://licences.example/ä', ACT-1",
        "'', ''",                                 // an empty text gives an empty String, not null
        "'', id",
    })
    void cloudTextsReplaceTheirFields(String url, String id) {
        byte[] record = new byte[1112];
        put(record, 20, url.getBytes(StandardCharsets.UTF_8));
        put(record, 1044, id.getBytes(StandardCharsets.UTF_8));
        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, record).queue();
        Varnix.VXCLOUDLICENSEINFO info = new Varnix.VXCLOUDLICENSEINFO();
        info.url = "old";
        info.vxActId = null;

        VarnixJNI.vxGetInfo_vxci(1, 2, info);

        assertEquals(url, info.url);
        assertEquals(id, info.vxActId);
    }

    @Test
    void cloudTextsThatFillTheirFieldsAreBoundedByThem() {
        byte[] record = new byte[1112];
        Arrays.fill(record, 20, 1044, (byte) 'u');
        Arrays.fill(record, 1044, 1112, (byte) 'a');
        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, record).queue();
        Varnix.VXCLOUDLICENSEINFO info = new Varnix.VXCLOUDLICENSEINFO();

        VarnixJNI.vxGetInfo_vxci(1, 2, info);

        assertEquals("u".repeat(1024), info.url);
        assertEquals("a".repeat(68), info.vxActId);
    }

    @Test
    void lookupEntryNeverWritesItsReservedBytes() {
        StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, new byte[] {(byte) 0xFF, (byte) 0xFF, 1, (byte) 0x80, 2, 9, 9, 9})
                .queue();
        Varnix.VXENABLING_ENABLELOOKUPENTRY entry = new Varnix.VXENABLING_ENABLELOOKUPENTRY();
        byte[] reserved = {4, 5, 6};
        entry.reserved = reserved;

        VarnixJNI.vxGetInfo(1, 2, entry);

        assertEquals(-1, entry.option);
        assertEquals(1, entry.enableBlockIndex);
        assertEquals(-128, entry.enableLevel);
        assertEquals(2, entry.disableLevel);
        assertSame(reserved, entry.reserved);
        assertArrayEquals(new byte[] {4, 5, 6}, reserved);
    }

    // vxGetInfo_iei

    /**
     * The elements at odd indexes exist beforehand (firmItemType 99); those at even indexes are
     * null. Record i of the second answer holds i + 1 in firmItemType. A length of -1 is a null array.
     */
    @ParameterizedTest(name = "first {0}, second {1}, {2} elements")
    @CsvSource({
        // first, second, array length, returned, elements written, calls
        "0, 0, 3, 0, 0, 1",
        "40, 0, -1, 2, 0, 1",                  // a null array returns the runtime's count
        "15, 0, -1, 0, 0, 1",
        "4294967295, 0, -1, 268435455, 0, 1",   // unsigned: never a negative count
        "80, 80, 3, 3, 3, 2",                  // five records, three elements
        "80, 80, 8, 5, 5, 2",                  // elements 5 to 7 keep their values
        "80, 0, 3, 5, 0, 2",                   // a failed second call returns the first count
        "80, 40, 8, 2, 2, 2",
        "80, 95, 8, 5, 5, 2",
        "80, 160, 8, 8, 5, 2",                 // more than the buffer held: only its five records are read
        "80, 80, 0, 0, 0, 2",
        "80, 0, 0, 5, 0, 2",
        "8, 16, 3, 1, 0, 2",                   // a size below one record still asks again, with no room
    })
    void internalEntriesAreSizedByTheRuntimeAndBoundedByTheArray(long first, long second, int length, int returned,
            int written, int calls) {
        StandIn.answer(Op.VX_GET_INFO).result(first).queue();
        StandIn.Reply reply = StandIn.answer(Op.VX_GET_INFO).result(second);
        for (int i = 0; i < 10; i++) {
            reply.writeU32(2, 16 * i + 4, i + 1);
        }
        reply.queue();
        Varnix.VXINTERNALENTRYINFO[] entries = length < 0 ? null : new Varnix.VXINTERNALENTRYINFO[length];
        for (int i = 1; i < Math.max(length, 0); i += 2) {
            entries[i] = new Varnix.VXINTERNALENTRYINFO();
            entries[i].firmItemType = 99;
        }
        Object[] before = entries == null ? null : entries.clone();

        assertEquals(returned, VarnixJNI.vxGetInfo_iei(-4, 0x1_0000_0007L, entries));

        List<StandIn.Call> made = StandIn.callsTo(Op.VX_GET_INFO);
        assertEquals(calls, made.size());
        for (StandIn.Call c : made) {
            assertEquals(-4, c.arg(0));
            assertEquals(7, c.arg(1));
        }
        assertTrue(made.get(0).isNull(2));
        assertEquals(0, made.get(0).arg(3));
        if (calls == 2) {
            long k = first / 16;
            assertEquals(16 * k, made.get(1).arg(3));
            assertArrayEquals(new byte[(int) (16 * k)], made.get(1).bytes(2), "a zeroed buffer of k records");
        }
        for (int i = 0; i < Math.max(length, 0); i++) {
            if (i >= written) {
                assertSame(before[i], entries[i], "element " + i);
                if (entries[i] != null) {
                    assertEquals(99, entries[i].firmItemType, "element " + i);
                }
                continue;
            }
            assertNotNull(entries[i], "element " + i);
            if (before[i] != null) {
                assertSame(before[i], entries[i], "element " + i + " keeps its identity");
            }
            assertEquals(i + 1, entries[i].firmItemType, "element " + i);
        }
    }

    /** A list size that no runtime could mean costs no gigabyte buffer: it is refused like a failed one. */
    @ParameterizedTest(name = "size {0}")
    @CsvSource({"268435472", "2147483648", "4294967295"})
    void internalEntryListBeyondTheRuntimeSizedLimitIsRefusedWith108(long size) {
        StandIn.answer(Op.VX_GET_INFO).result(size).queue();
        Varnix.VXINTERNALENTRYINFO[] entries = new Varnix.VXINTERNALENTRYINFO[2];

        assertEquals((int) (size / 16), VarnixJNI.vxGetInfo_iei(1, 2, entries));

        assertEquals(List.of(Op.VX_GET_INFO, Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(108, VarnixJNI.vxGetLastErrorCode());
        assertArrayEquals(new Varnix.VXINTERNALENTRYINFO[2], entries);
    }

    @Test
    void internalEntryWriterStoresEveryNumberByItsRule() {
        byte[] records = new byte[32];
        EntryLayouts.INTERNALENTRYINFO.fill(records, Pattern.ONES);
        byte[] second = EntryLayouts.INTERNALENTRYINFO.record(Pattern.TOP_BIT);
        System.arraycopy(second, 0, records, 16, 16);
        StandIn.answer(Op.VX_GET_INFO).result(32).queue();
        StandIn.answer(Op.VX_GET_INFO).result(32).write(2, 0, records).queue();
        Varnix.VXINTERNALENTRYINFO[] entries = new Varnix.VXINTERNALENTRYINFO[2];

        assertEquals(2, VarnixJNI.vxGetInfo_iei(1, 2, entries));

        EntryLayouts.INTERNALENTRYINFO.assertWritten(Arrays.copyOf(records, 16), entries[0]);
        EntryLayouts.INTERNALENTRYINFO.assertWritten(second, entries[1]);
    }
}
