package com.tesk.vx.remote;

import static com.tesk.vx.remote.Refused.assertRefused;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.HexFormat;
import java.util.function.ToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The remote update natives: contexts into files and text buffers, updates from files and texts,
 * listed serials and executed updates with their item records.
 */
class RemoteUpdateTest {
    static final int FAS = 144;
    static final Layout SERIAL = new Layout(8).u32("serial", 0).u16s("mask", 4).u16s("reserved", 6);
    static final Layout VXFAS = new Layout(FAS).u32("select", 0).u32("itemType", 4).u32("serial", 8)
            .field("mask", 12, Rule.U16_LONG).u32("firmCode", 16).u32("result", 100);

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static byte[] bytes(String s) {
        return s.getBytes(StandardCharsets.UTF_8);
    }

    private static byte[] withZero(byte[] b) {
        return Arrays.copyOf(b, b.length + 1);
    }

    // File names

    /** The three natives that take a file name, with the argument that receives it. */
    enum FileNative {
        CONTEXT("VxGetRemoteContext", name -> VarnixJNI.vxGetRemoteContext(name, 1, 2, null)),
        SET("VxSetRemoteUpdate", name -> VarnixJNI.vxSetRemoteUpdate(name, 2)),
        LIST("VxListRemoteUpdate", name -> VarnixJNI.vxListRemoteUpdate(name, null));

        final String op;
        final ToIntFunction<byte[]> call;

        FileNative(String op, ToIntFunction<byte[]> call) {
            this.op = op;
            this.call = call;
        }
    }

    static Stream<Arguments> fileNames() {
        byte[][] names = {null, {}, bytes("update.ctx"), {(byte) 0xE9, '/', (byte) 0xFF}};
        return Stream.of(FileNative.values()).flatMap(n -> Stream.of(names).map(name -> Arguments.of(n, name)));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("fileNames")
    void fileNameReachesTheRuntimeUnconvertedWithItsZero(FileNative method, byte[] name) {
        byte[] before = name == null ? null : name.clone();
        StandIn.reply(method.op).result(0x8000_0001L).queue();

        assertEquals(0x8000_0001, method.call.applyAsInt(name));

        StandIn.Call c = StandIn.onlyCall(method.op);
        if (name == null || name.length == 0) {
            assertTrue(c.isNull(0), "no name pointer");
        } else {
            assertArrayEquals(withZero(name), c.bytes(0));
        }
        assertArrayEquals(before, name, "the caller's array is unchanged");
    }

    // vxGetRemoteContext

    @Test
    void contextFilePassesControlLowBitsWholeHandleAndEachCodesLowBits() {
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT).result(1).queue();

        assertEquals(1, VarnixJNI.vxGetRemoteContext(bytes("f"), 0x7_0000_0009L, -2, new long[] {0x1_2345_6789L, -1, 5}));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_REMOTE_CONTEXT);
        assertEquals(9, c.arg(1));
        assertEquals(-2, c.arg(2));
        assertEquals(3, c.arg(4));
        assertEquals(0x2345_6789L, c.u32(3, 0));
        assertEquals(0xFFFF_FFFFL, c.u32(3, 4));
        assertEquals(5, c.u32(3, 8));
    }

    @Test
    void contextFileCopiesCodeListsLongerThanOneChunk() {
        long[] list = new long[600];
        for (int i = 0; i < list.length; i++) {
            list[i] = 0x1_0000_0000L * i + i;
        }
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT).result(1).queue();

        VarnixJNI.vxGetRemoteContext(null, 0, 1, list);

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_REMOTE_CONTEXT);
        assertEquals(600, c.arg(4));
        for (int i = 0; i < list.length; i++) {
            assertEquals(i, c.u32(3, 4 * i), "code " + i);
        }
    }

    @ParameterizedTest(name = "list {0}")
    @CsvSource({"null", "empty"})
    void contextFileWithoutCodesPassesNone(String list) {
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT).result(1).queue();

        VarnixJNI.vxGetRemoteContext(bytes("f"), 0, 1, list.equals("null") ? null : new long[0]);

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_REMOTE_CONTEXT);
        assertTrue(c.isNull(3));
        assertEquals(0, c.arg(4));
    }

    // vxGetRemoteContextBuffer

    @ParameterizedTest(name = "list {0}, context {1}")
    @CsvSource({"null, present", "empty, present", "two, null", "null, null"})
    void contextBufferWithoutCodesOrBufferIsRefusedWith105(String list, String context) {
        long[] codes = switch (list) {
            case "null" -> null;
            case "empty" -> new long[0];
            default -> new long[] {1, 2};
        };

        assertRefused(105, VarnixJNI.vxGetRemoteContextBuffer(1, 2, codes,
                context.equals("null") ? null : new StringBuffer()));
    }

    @Test
    void contextBufferFirstCallGetsCodesAndAZeroedBufferOf25600PerCode() {
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT_BUFFER).result(2).write(4, 0, bytes("ctx")).queue();
        StringBuffer context = new StringBuffer("old:");

        assertEquals(2, VarnixJNI.vxGetRemoteContextBuffer(-5, 0x1_0000_0003L, new long[] {0x1_0000_0007L, 8}, context));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_REMOTE_CONTEXT_BUFFER);
        assertEquals(-5, c.arg(0));
        assertEquals(3, c.arg(1));
        assertEquals(2, c.arg(3));
        assertEquals(7, c.u32(2, 0));
        assertEquals(8, c.u32(2, 4));
        assertEquals(51200, c.arg(5));
        assertArrayEquals(new byte[51200], c.bytes(4));
        assertEquals(0, c.u32(6, 0), "needed size starts at 0");
        assertEquals("old:ctx", context.toString());
    }

    /**
     * Answers as "result" or "result/needed size", the buffer sizes the calls must get, and the
     * native's result; a final result of 0 leaves the context unchanged.
     */
    @ParameterizedTest(name = "{0} codes, answers {1}")
    @CsvSource({
        "2, '1;2', '51200;56320', 2",
        "1, '0/80000;0/80000', '25600;80000', 0",
        "3, '0/80000;5;3', '76800;80000;85120', 3",
        "1, '0/25600', '25600', 0",
        "1, '0/100', '25600', 0",
        "1, '0', '25600', 0",
        "1, '4294967295;1', '25600;30720', 1",
    })
    void contextBufferGrowsAsTheRuntimeAsks(int codes, String answers, String sizes, int result) {
        for (String answer : answers.split(";")) {
            String[] parts = answer.split("/");
            StandIn.Reply reply = StandIn.answer(Op.VX_GET_REMOTE_CONTEXT_BUFFER).result(Long.parseLong(parts[0]))
                    .write(4, 0, bytes("text"));
            if (parts.length > 1) {
                reply.writeU32(6, 0, Long.parseLong(parts[1]));
            }
            reply.queue();
        }
        StringBuffer context = new StringBuffer("old");

        assertEquals(result, VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[codes], context));

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_GET_REMOTE_CONTEXT_BUFFER);
        long[] expected = Stream.of(sizes.split(";")).mapToLong(Long::parseLong).toArray();
        assertArrayEquals(expected, calls.stream().mapToLong(c -> c.arg(5)).toArray());
        for (StandIn.Call c : calls) {
            assertArrayEquals(new byte[(int) c.arg(5)], c.bytes(4), "each buffer reaches the runtime zeroed");
        }
        assertEquals(result == 0 ? "old" : "oldtext", context.toString());
    }

    @Test
    void contextBufferEndsAfter64CallsWith108() {
        for (int i = 0; i < 70; i++) {
            StandIn.answer(Op.VX_GET_REMOTE_CONTEXT_BUFFER).result(i % 2 == 0 ? 7 : 0).writeU32(6, 0, 25600 + 6000L * (i + 1))
                    .write(4, 0, bytes("text")).queue();
        }
        StringBuffer context = new StringBuffer("old");

        assertEquals(0, VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[1], context));

        assertEquals(64, StandIn.callsTo(Op.VX_GET_REMOTE_CONTEXT_BUFFER).size());
        assertEquals(108, VarnixJNI.vxGetLastErrorCode());
        assertEquals("old", context.toString());
    }

    /** A needed size that no runtime could mean costs no gigabyte buffer: it is refused like a failed one. */
    @ParameterizedTest(name = "needed {0}")
    @CsvSource({"268435457", "2147483648", "4294967295"})
    void contextBufferNeededBeyondTheRuntimeSizedLimitIsRefusedWith108(long needed) {
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT_BUFFER).result(0).writeU32(6, 0, needed).queue();
        StringBuffer context = new StringBuffer("old");

        assertEquals(0, VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[1], context));

        assertEquals(List.of(Op.VX_GET_REMOTE_CONTEXT_BUFFER, Op.VX_SET_LAST_ERROR_CODE),
                StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(108, VarnixJNI.vxGetLastErrorCode());
        assertEquals("old", context.toString());
    }

    @Test
    void contextBufferWhoseFirstSizePassesFourGigabytesIsRefusedWith108() {
        // 25600 x 167773 is just above 2^32 - 1.
        assertRefused(108, VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[167_773], new StringBuffer()));
    }

    @Test
    void contextBufferTextIsReadNoFurtherThanTheBuffer() {
        byte[] full = new byte[25600];
        Arrays.fill(full, (byte) 'x');
        StandIn.answer(Op.VX_GET_REMOTE_CONTEXT_BUFFER).result(1).write(4, 0, full).queue();
        StringBuffer context = new StringBuffer();

        assertEquals(1, VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[1], context));

        assertEquals("x".repeat(25600), context.toString());
    }

    // vxSetRemoteUpdateBuffer

    static Stream<Arguments> updateTexts() {
        return Stream.of(
                Arguments.of("", "", 0),
                Arguments.of("update", "757064617465", 6),
                Arguments.of("é".repeat(300), "c3a9".repeat(300), 600),  // counted across more than one chunk
                // é, the euro sign, a surrogate pair and U+0000, in their modified UTF-8 form
                Arguments.of("é€\uD834\uDD1E\u0000x", "c3a9e282aceda0b4edb49ec08078", 14));
    }

    @ParameterizedTest(name = "{2} bytes: {1}")
    @MethodSource("updateTexts")
    void updateTextGoesOverInModifiedUtf8WithItsLengthAndControlZero(String text, String hex, int length) {
        StandIn.answer(Op.VX_SET_REMOTE_UPDATE_BUFFER).result(3).queue();

        assertEquals(3, VarnixJNI.vxSetRemoteUpdateBuffer(-7, 0xFFFF_FFFFL, text));

        StandIn.Call c = StandIn.onlyCall(Op.VX_SET_REMOTE_UPDATE_BUFFER);
        assertEquals(-7, c.arg(0));
        assertEquals(0, c.arg(1), "ctrl is never passed");
        assertEquals(length, c.arg(3));
        if (length == 0) {
            assertTrue(c.isNull(2));
        } else {
            assertArrayEquals(withZero(HexFormat.of().parseHex(hex)), c.bytes(2));
        }
    }

    @Test
    void updateTextNullIsRefusedWith105() {
        assertRefused(105, VarnixJNI.vxSetRemoteUpdateBuffer(1, 2, null));
    }

    // vxListRemoteUpdate

    @Test
    void listedSerialsGoIntoNonNullElementsOnly() {
        StandIn.answer(Op.VX_LIST_REMOTE_UPDATE).result(3)
                .writeU32(1, 0, 11).writeU32(1, 8, 22).writeU32(1, 16, 33).queue();
        Varnix.VXSERIAL first = new Varnix.VXSERIAL();
        Varnix.VXSERIAL last = new Varnix.VXSERIAL();
        Varnix.VXSERIAL[] serials = {first, null, last};

        assertEquals(3, VarnixJNI.vxListRemoteUpdate(bytes("u"), serials));

        StandIn.Call c = StandIn.onlyCall(Op.VX_LIST_REMOTE_UPDATE);
        assertEquals(3, c.arg(2));
        assertArrayEquals(new byte[24], c.bytes(1), "zeroed records");
        assertSame(first, serials[0]);
        assertEquals(11, first.serial);
        assertNull(serials[1]);
        assertEquals(33, last.serial);
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void listedSerialWriterStoresEveryNumberByItsRule(Pattern pattern) {
        byte[] record = SERIAL.record(pattern);
        StandIn.answer(Op.VX_LIST_REMOTE_UPDATE).result(1).write(1, 0, record).queue();
        Varnix.VXSERIAL serial = new Varnix.VXSERIAL();

        VarnixJNI.vxListRemoteUpdate(null, new Varnix.VXSERIAL[] {serial});

        SERIAL.assertWritten(record, serial);
    }

    @Test
    void listedSerialsAreWrittenAfterAFailedCallToo() {
        StandIn.answer(Op.VX_LIST_REMOTE_UPDATE).result(0).queue();
        Varnix.VXSERIAL serial = new Varnix.VXSERIAL();
        serial.serial = 5;
        serial.mask = 6;

        assertEquals(0, VarnixJNI.vxListRemoteUpdate(null, new Varnix.VXSERIAL[] {serial}));

        assertEquals(0, serial.serial);
        assertEquals(0, serial.mask);
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"null", "empty"})
    void listWithoutElementsPassesNoRecords(String array) {
        StandIn.answer(Op.VX_LIST_REMOTE_UPDATE).result(4).queue();

        assertEquals(4, VarnixJNI.vxListRemoteUpdate(null, array.equals("null") ? null : new Varnix.VXSERIAL[0]));

        StandIn.Call c = StandIn.onlyCall(Op.VX_LIST_REMOTE_UPDATE);
        assertTrue(c.isNull(1));
        assertEquals(0, c.arg(2));
    }

    // vxExecuteRemoteUpdate

    @Test
    void executeSendsACopyOfTheDataAndTheInputRecordsWithZeroReservedBytes() {
        byte[] data = {1, 2, 3, (byte) 0xFF};
        Varnix.VXFAS item = new Varnix.VXFAS();
        VXFAS.fillJava(item);
        // The runtime scribbling on its data must not reach the caller's array.
        StandIn.answer(Op.VX_EXECUTE_REMOTE_UPDATE).result(1).write(2, 0, new byte[] {9, 9}).queue();

        assertEquals(1, VarnixJNI.vxExecuteRemoteUpdate(-9, 0x3_0000_0004L, data, new Varnix.VXFAS[] {item, null},
                new Varnix.VXFAS[3], new Varnix.IntRef()));

        StandIn.Call c = StandIn.onlyCall(Op.VX_EXECUTE_REMOTE_UPDATE);
        assertEquals(-9, c.arg(0));
        assertEquals(4, c.arg(1));
        assertArrayEquals(new byte[] {1, 2, 3, (byte) 0xFF}, c.bytes(2));
        assertEquals(4, c.arg(3));
        assertEquals(2, c.arg(5));
        byte[] first = Le.slice(c.bytes(4), 0, FAS);
        VXFAS.assertRead(first);
        for (int[] reserved : new int[][] {{14, 16}, {20, 100}, {104, 144}}) {
            assertArrayEquals(new byte[reserved[1] - reserved[0]], Arrays.copyOfRange(first, reserved[0], reserved[1]));
        }
        assertArrayEquals(new byte[FAS], Le.slice(c.bytes(4), FAS, FAS), "a null element gives a zero record");
        assertEquals(3, c.arg(7));
        assertArrayEquals(new byte[3 * FAS], c.bytes(6), "output records reach the runtime zeroed");
        assertEquals(0, c.u32(8, 0), "the count starts at 0");
        assertArrayEquals(new byte[] {1, 2, 3, (byte) 0xFF}, data);
    }

    @Test
    void executeWithoutArraysPassesNothing() {
        StandIn.answer(Op.VX_EXECUTE_REMOTE_UPDATE).result(1).queue();

        assertEquals(1, VarnixJNI.vxExecuteRemoteUpdate(1, 2, new byte[0], null, new Varnix.VXFAS[0], null));

        StandIn.Call c = StandIn.onlyCall(Op.VX_EXECUTE_REMOTE_UPDATE);
        for (int arg : new int[] {2, 4, 6, 8}) {
            assertTrue(c.isNull(arg), "argument " + arg);
        }
        assertEquals(0, c.arg(3) + c.arg(5) + c.arg(7));
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void executeOutputWriterStoresEveryNumberByItsRule(Pattern pattern) {
        byte[] record = VXFAS.record(pattern);
        StandIn.answer(Op.VX_EXECUTE_REMOTE_UPDATE).result(1).write(6, 0, record).writeU32(8, 0, 1).queue();
        Varnix.VXFAS[] output = new Varnix.VXFAS[1];

        VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, null, output, new Varnix.IntRef());

        VXFAS.assertWritten(record, output[0]);
    }

    /** A holder, output array length and stored count; which elements are written and what set receives. */
    @ParameterizedTest(name = "holder {0}, {1} elements, count {2}, result {3}")
    @CsvSource({
        "true, 2, 5, 1, 2, 5",
        "true, 3, 1, 1, 1, 1",
        "true, 2, 2, 0, 2, 2",            // a failed call writes back too
        "true, 2, 4294967295, 1, 2, -1",
        "true, 2, 0, 1, 0, 0",
        "false, 2, 5, 1, 0, 0",           // without a holder nothing is written
    })
    void executeWritesAsManyElementsAsTheStoredCountAllows(boolean holder, int length, long count, long result,
            int written, int set) {
        StandIn.Reply reply = StandIn.answer(Op.VX_EXECUTE_REMOTE_UPDATE).result(result).writeU32(8, 0, count);
        for (int i = 0; i < length; i++) {
            reply.writeU32(6, FAS * i + 100, 100 + i);
        }
        reply.queue();
        Varnix.VXFAS kept = new Varnix.VXFAS();
        Varnix.VXFAS[] output = new Varnix.VXFAS[length];
        output[0] = kept;
        Varnix.IntRef ref = holder ? new Varnix.IntRef(-42) : null;

        assertEquals((int) result, VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, null, output, ref));

        if (holder) {
            assertEquals(set, ref.get());
        } else {
            assertTrue(StandIn.onlyCall(Op.VX_EXECUTE_REMOTE_UPDATE).isNull(8));
        }
        assertSame(kept, output[0]);
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertNotNull(output[i]);
                assertEquals(100 + i, output[i].result, "element " + i);
            } else if (i == 0) {
                assertEquals(0, kept.result);
            } else {
                assertNull(output[i], "element " + i);
            }
        }
    }

    /** A holder whose set fails, as a caller's subclass might. */
    static final class FailingIntRef extends Varnix.IntRef {
        @Override
        public void set(int value) {
            throw new IllegalStateException("refused " + value);
        }
    }

    @Test
    void executeHolderThatThrowsBecomesIllegalArgumentAfterTheOutputIsWritten() {
        StandIn.answer(Op.VX_EXECUTE_REMOTE_UPDATE).result(1).writeU32(8, 0, 1).writeU32(6, 100, 77).queue();
        Varnix.VXFAS[] output = new Varnix.VXFAS[1];

        IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                () -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, null, output, new FailingIntRef()));

        assertEquals("Exception thrown from native C code.", e.getMessage());
        assertEquals(77, output[0].result);
    }
}
