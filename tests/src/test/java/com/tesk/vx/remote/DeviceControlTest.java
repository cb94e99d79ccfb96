package com.tesk.vx.remote;

import static com.tesk.vx.remote.Refused.assertRefused;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.Varnix.util.network.VxNetworkException;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.HexFormat;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** Box input/output control, cloud container control and the universal call. */
class DeviceControlTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static byte[] bytes(String s) {
        return s.getBytes(StandardCharsets.UTF_8);
    }

    private static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    private static byte[] array(int length) {
        return length < 0 ? null : filled(length, 0x55);
    }

    // vxBoxIoControl

    /** Array lengths (-1: null) and the result; the runtime writes 2 bytes of answer. */
    @ParameterizedTest(name = "input {0}, output {1}, result {2}")
    @CsvSource({"3, 4, 1", "3, 4, 0", "-1, 4, 1", "0, 4, 1", "3, -1, 1", "3, 0, 1", "-1, -1, 7"})
    void boxIoControlPassesBothSidesAndCopiesTheWholeOutputBackWhateverTheResult(int inLength, int outLength,
            long result) {
        byte[] input = inLength < 0 ? null : Arrays.copyOf(new byte[] {1, 2, (byte) 0xFF}, inLength);
        byte[] inputBefore = input == null ? null : input.clone();
        byte[] output = array(outLength);
        StandIn.answer(Op.VX_BOX_IO_CONTROL).result(result).write(3, 0, new byte[] {(byte) 0xA1, (byte) 0xA2}).queue();

        assertEquals((int) result, VarnixJNI.vxBoxIoControl(-3, input, output));

        StandIn.Call c = StandIn.onlyCall(Op.VX_BOX_IO_CONTROL);
        assertEquals(-3, c.arg(0));
        assertEquals(Math.max(inLength, 0), c.arg(2));
        assertEquals(Math.max(outLength, 0), c.arg(4));
        if (inLength > 0) {
            assertArrayEquals(input, c.bytes(1));
        } else {
            assertTrue(c.isNull(1));
        }
        assertArrayEquals(inputBefore, input);
        if (outLength > 0) {
            assertArrayEquals(new byte[outLength], c.bytes(3), "the output buffer reaches the runtime zeroed");
            byte[] expected = new byte[outLength];
            expected[0] = (byte) 0xA1;
            expected[1] = (byte) 0xA2;
            assertArrayEquals(expected, output);
        } else {
            assertTrue(c.isNull(3));
        }
    }

    // vxCloudContainerControl

    @Test
    void containerControlWithoutTextsPassesNone() {
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(0x8000_0000L).queue();

        assertEquals(0x8000_0000, VarnixJNI.vxCloudContainerControl(-1, 0x2_0000_0011L));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CLOUD_CONTAINER_CONTROL);
        assertEquals(-1, c.arg(0));
        assertEquals(0x11, c.arg(1));
        assertTrue(c.isNull(2));
        assertEquals(0, c.arg(3));
        assertTrue(c.isNull(4));
        assertEquals(0, c.arg(5));
    }

    @ParameterizedTest(name = "input {0}, output {1}")
    @CsvSource({"null, present", "present, null", "null, null"})
    void containerControlWithoutATextIsRefusedWith105(String input, String output) {
        assertRefused(105, VarnixJNI.vxCloudContainerControl(1, 2, input.equals("null") ? null : "in",
                output.equals("null") ? null : new StringBuffer()));
    }

    @ParameterizedTest(name = "\"{0}\"")
    @CsvSource({"'', ''", "in, 696e", "'é€', c3a9e282ac"})
    void containerControlInputGoesOverInModifiedUtf8WithItsLength(String input, String hex) {
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(2).write(4, 0, bytes("ok")).queue();
        StringBuffer output = new StringBuffer("was:");

        assertEquals(2, VarnixJNI.vxCloudContainerControl(-6, 0x1_0000_0005L, input, output));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CLOUD_CONTAINER_CONTROL);
        assertEquals(-6, c.arg(0));
        assertEquals(5, c.arg(1));
        byte[] expected = HexFormat.of().parseHex(hex);
        assertEquals(expected.length, c.arg(3));
        if (expected.length == 0) {
            assertTrue(c.isNull(2));
        } else {
            assertArrayEquals(Arrays.copyOf(expected, expected.length + 1), c.bytes(2));
        }
        assertEquals("was:ok", output.toString());
    }

    /** An answer size that no runtime could mean costs no gigabyte buffer: it is refused like a failed one. */
    @ParameterizedTest(name = "R={0}")
    @CsvSource({"268435457", "2147483648", "4294967295"})
    void containerAnswerBeyondTheRuntimeSizedLimitIsRefusedWith108(long result) {
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(result).queue();
        StringBuffer output = new StringBuffer("kept");

        assertEquals(0, VarnixJNI.vxCloudContainerControl(1, 2, "in", output));

        assertEquals(List.of(Op.VX_CLOUD_CONTAINER_CONTROL, Op.VX_SET_LAST_ERROR_CODE),
                StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(108, VarnixJNI.vxGetLastErrorCode());
        assertEquals("kept", output.toString());
    }

    /**
     * Results of the successive calls (each call's runtime fills its whole buffer with 'a'), the
     * capacity each call must get, and the length of the appended answer.
     */
    @ParameterizedTest(name = "results {0}")
    @CsvSource({
        "'50', '128', 50",
        "'128', '128', 128",
        "'0', '128', 0",
        "'1', '128', 128",  // no terminator for a result of 1
        "'300;250', '128;300', 250",
        "'200;300;400;500;600;700', '128;200;300;400;500;600', 600",
        "'200;300;400;500;600;700;800', '128;200;300;400;500;600', 600",
    })
    void containerControlGrowsItsAnswerBufferAsTheRuntimeAsks(String results, String capacities, int appended) {
        for (String r : results.split(";")) {
            long size = Math.min(Long.parseLong(r), 1000);
            StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(Long.parseLong(r)).write(4, 0, filled((int) size + 128, 'a'))
                    .queue();
        }
        StringBuffer output = new StringBuffer("was:");

        long[] expected = Stream.of(capacities.split(";")).mapToLong(Long::parseLong).toArray();
        int last = Integer.parseUnsignedInt(results.split(";")[expected.length - 1]);
        assertEquals(last, VarnixJNI.vxCloudContainerControl(1, 2, "in", output));

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_CLOUD_CONTAINER_CONTROL);
        assertArrayEquals(expected, calls.stream().mapToLong(c -> c.arg(5)).toArray());
        for (StandIn.Call c : calls) {
            assertArrayEquals(new byte[(int) c.arg(5)], c.bytes(4), "every call's buffer reaches the runtime zeroed");
        }
        assertEquals("was:" + "a".repeat(appended), output.toString());
    }

    /** A last answer shorter than an earlier one carries none of the earlier one's bytes. */
    @Test
    void containerControlAnswerHoldsNothingOfAnEarlierCall() {
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(300).write(4, 0, filled(128, 'm')).queue();
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(1).write(4, 0, bytes("abc")).queue();
        StringBuffer output = new StringBuffer();

        assertEquals(1, VarnixJNI.vxCloudContainerControl(1, 2, "in", output));

        assertEquals("abc", output.toString());
    }

    // vxUniversalCall

    private static void answer(long result, byte[] block, long length) {
        StandIn.Reply reply = StandIn.answer(Op.VX_UNIVERSAL_CALL).result(result).writeU32(4, 0, length);
        if (block != null) {
            reply.write(3, 0, block);
        }
        reply.queue();
    }

    @Test
    void universalCallReturnsTheAnswerAndGivesItsBlockBack() throws Exception {
        answer(0, bytes("answer"), 6);
        byte[] request = {1, 2, 3};

        assertArrayEquals(bytes("answer"), VarnixJNI.vxUniversalCall(request, -2));

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_UNIVERSAL_CALL);
        assertEquals(2, calls.size());
        StandIn.Call first = calls.get(0);
        assertEquals(113, first.arg(0));
        assertArrayEquals(new byte[] {1, 2, 3}, first.bytes(1));
        assertEquals(3, first.arg(2));
        assertEquals(0xFFFF_FFFEL, first.u32(4, 0), "the answer length starts as the caller's, all 32 bits");
        StandIn.Call second = calls.get(1);
        assertEquals(2, second.arg(0));
        assertArrayEquals(bytes("answer"), second.bytes(1), "the runtime's own block");
        assertEquals(6, second.arg(2));
        assertTrue(second.isNull(3));
        assertTrue(second.isNull(4));
    }

    @ParameterizedTest(name = "request {0}")
    @CsvSource({"-1", "0"})
    void universalCallWithoutRequestPassesNone(int length) throws Exception {
        answer(0, null, 0);

        assertArrayEquals(new byte[0], VarnixJNI.vxUniversalCall(array(length), 5));

        StandIn.Call first = StandIn.callsTo(Op.VX_UNIVERSAL_CALL).get(0);
        assertTrue(first.isNull(1));
        assertEquals(0, first.arg(2));
    }

    @Test
    void universalCallAnswerWithoutBlockIsZeros() throws Exception {
        answer(0, null, 3);

        assertArrayEquals(new byte[3], VarnixJNI.vxUniversalCall(null, 0));
    }

    /** First and second results: the code the exception carries, and whether the block is given back. */
    @ParameterizedTest(name = "results {0}, {1}")
    @CsvSource({"7, -, 7, 1", "4294967295, -, -1, 1", "0, 9, 9, 2"})
    void universalCallFailureIsThrownAsNetworkException(long first, String second, int code, int calls) {
        answer(first, bytes("ans"), 3);
        if (!second.equals("-")) {
            StandIn.answer(Op.VX_UNIVERSAL_CALL).result(Long.parseLong(second)).queue();
        }

        VxNetworkException e = assertThrows(VxNetworkException.class, () -> VarnixJNI.vxUniversalCall(null, 3));

        assertEquals(code, e.getCode());
        assertEquals("Exception triggered from JNI routine.", e.getMessage());
        assertEquals(calls, StandIn.callsTo(Op.VX_UNIVERSAL_CALL).size());
    }

    /** Answer lengths no Java array can hold: OutOfMemoryError, the block is still given back. */
    @ParameterizedTest(name = "length {0}, release result {1}")
    @CsvSource({"2147483648, 0", "4294967295, 5", "2147483647, 0", "2147483647, 5"})
    void universalCallAnswerTooLongForAnArrayLeavesOutOfMemoryError(long length, long release) {
        answer(0, null, length);
        StandIn.answer(Op.VX_UNIVERSAL_CALL).result(release).queue();

        assertThrows(OutOfMemoryError.class, () -> VarnixJNI.vxUniversalCall(null, 0));

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_UNIVERSAL_CALL);
        assertEquals(2, calls.size());
        assertEquals(2, calls.get(1).arg(0));
        assertEquals(length, calls.get(1).arg(2));
    }
}
