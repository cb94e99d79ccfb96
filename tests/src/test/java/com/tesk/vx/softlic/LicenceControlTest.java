package com.tesk.vx.softlic;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.file.Path;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The natives over VxActLicenseControl: the areas and lengths they pass, refusals, write-backs. */
class LicenceControlTest {
    private static final String OP = "VxActLicenseControl";
    private static final long HANDLE = -2L;
    private static final long CTRL = 0x1_2345_6789L;

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    @FunctionalInterface
    interface Call {
        int run(long handle, long ctrl);
    }

    /** A native with the lengths of its input and output areas; -1 for an area it does not pass. */
    private static Arguments areas(String name, int in, int out, Call call) {
        return Arguments.of(name, in, out, call);
    }

    static Stream<Arguments> natives() {
        return Stream.of(
                areas("vxActLicenseControl", 4, -1, (h, c) -> VarnixJNI.vxActLicenseControl(h, c, 7)),
                areas("vxActLicenseControlActivate", 3, -1, (h, c) -> VarnixJNI.vxActLicenseControlActivate(h, c, "ABC")),
                areas("vxActLicenseControlActivation", 272, 10, (h, c) -> VarnixJNI.vxActLicenseControlActivation(h, c,
                        new VarnixAct.VXACTSIGNATURE(), new byte[10])),
                areas("vxActLicenseControlCreate", 17256, -1, (h, c) -> VarnixJNI.vxActLicenseControlCreate(h, c,
                        new VarnixAct.VXACTLICENSEDATA())),
                areas("vxActLicenseControlCreateDigest", -1, 144, (h, c) -> VarnixJNI.vxActLicenseControlCreateDigest(h, c,
                        new VarnixAct.VXACTDIGEST())),
                areas("vxActLicenseControlCreateDigests", 5, 144, (h, c) -> VarnixJNI.vxActLicenseControlCreateDigests(h, c,
                        new byte[5], new VarnixAct.VXACTDIGEST())),
                areas("vxActLicenseControlCreateId", 272, 64, (h, c) -> VarnixJNI.vxActLicenseControlCreateId(h, c,
                        new VarnixAct.VXACTACTIVATION(), new StringBuffer())),
                areas("vxActLicenseControlCreateLicenseInfo", 17256, 7, (h, c) ->
                        VarnixJNI.vxActLicenseControlCreateLicenseInfo(h, c, new VarnixAct.VXACTLICENSEDATA(), new byte[7])),
                areas("vxActLicenseControlCreateLicenseRequestFile", 4232, 9, (h, c) ->
                        VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(h, c, new VarnixAct.VXACTREQUEST(), new byte[9])),
                areas("vxActLicenseControlCreateLicenseRequestFile, null result", 4232, -1, (h, c) ->
                        VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(h, c, new VarnixAct.VXACTREQUEST(), null)),
                areas("vxActLicenseControlCreateSymKey", 3, 80, (h, c) -> VarnixJNI.vxActLicenseControlCreateSymKey(h, c,
                        new byte[3], new VarnixAct.VXACTSYMKEY())),
                areas("vxActLicenseControlGetFileInfo", 11, 20528, (h, c) -> VarnixJNI.vxActLicenseControlGetFileInfo(h, c,
                        new byte[11], new VarnixAct.VXACTFILEINFO())),
                areas("vxActLicenseControlGetFileInfo2", 12, 20804, (h, c) -> VarnixJNI.vxActLicenseControlGetFileInfo2(h, c,
                        new byte[12], new VarnixAct.VXACTFILEINFO2())),
                areas("vxActLicenseControlGetTemplateKey", 4, 16, (h, c) -> VarnixJNI.vxActLicenseControlGetTemplateKey(h, c,
                        7, new byte[16])),
                areas("vxActLicenseControlInstId", 272, 272, (h, c) -> VarnixJNI.vxActLicenseControlInstId(h, c,
                        new VarnixAct.VXACTACTIVATION())),
                areas("vxActLicenseControlRegister", 2, -1, (h, c) -> VarnixJNI.vxActLicenseControlRegister(h, c, new byte[2])),
                areas("vxActLicenseControlRegister, empty array", 0, -1, (h, c) ->
                        VarnixJNI.vxActLicenseControlRegister(h, c, new byte[0])));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("natives")
    void nativePassesHandleLowControlBitsAndItsAreasAndReturnsTheResult(String name, int in, int out, Call call) {
        StandIn.reply(OP).result(0x8000_0001L).queue();

        assertEquals(0x8000_0001, call.run(HANDLE, CTRL));

        StandIn.Call c = StandIn.onlyCall(OP);
        assertEquals(HANDLE, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
        assertEquals(in < 0, c.isNull(2), "input address");
        assertEquals(Math.max(in, 0), c.arg(3), "input length");
        assertEquals(out < 0, c.isNull(4), "output address");
        assertEquals(Math.max(out, 0), c.arg(5), "output length");
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"0, 0", "7, 7", "4294967295, 4294967295", "4294967296, 0", "-1, 4294967295", "-4294967294, 2"})
    void valueGoesAsItsLow32BitsInFourBytes(long value, long sent) {
        VarnixJNI.vxActLicenseControl(1, 2, value);
        VarnixJNI.vxActLicenseControlGetTemplateKey(1, 2, value, new byte[16]);

        for (StandIn.Call c : StandIn.callsTo(OP)) {
            assertArrayEquals(Le.u32(sent), c.bytes(2));
        }
    }

    /** One null argument of a native; the other arguments are present, arrays filled with 0x5A. */
    private static Arguments nullArgument(String name, Supplier<Integer> call, byte[] untouched) {
        return Arguments.of(name, call, untouched);
    }

    static Stream<Arguments> nullArguments() {
        byte[] a = Bytes.filled(8, 0x5A);
        byte[] b = Bytes.filled(8, 0x5A);
        byte[] c = Bytes.filled(8, 0x5A);
        byte[] d = Bytes.filled(16, 0x5A);
        return Stream.of(
                nullArgument("Activate, null text", () -> VarnixJNI.vxActLicenseControlActivate(1, 2, null), null),
                nullArgument("Activate, empty text", () -> VarnixJNI.vxActLicenseControlActivate(1, 2, ""), null),
                nullArgument("Activation, signature", () -> VarnixJNI.vxActLicenseControlActivation(1, 2, null, a), a),
                nullArgument("Activation, result", () -> VarnixJNI.vxActLicenseControlActivation(1, 2,
                        new VarnixAct.VXACTSIGNATURE(), null), null),
                nullArgument("Create, data", () -> VarnixJNI.vxActLicenseControlCreate(1, 2, null), null),
                nullArgument("CreateDigest, digest", () -> VarnixJNI.vxActLicenseControlCreateDigest(1, 2, null), null),
                nullArgument("CreateDigests, input", () -> VarnixJNI.vxActLicenseControlCreateDigests(1, 2, null,
                        new VarnixAct.VXACTDIGEST()), null),
                nullArgument("CreateDigests, digest", () -> VarnixJNI.vxActLicenseControlCreateDigests(1, 2, b, null), b),
                nullArgument("CreateId, activation", () -> VarnixJNI.vxActLicenseControlCreateId(1, 2, null,
                        new StringBuffer()), null),
                nullArgument("CreateId, id", () -> VarnixJNI.vxActLicenseControlCreateId(1, 2,
                        new VarnixAct.VXACTACTIVATION(), null), null),
                nullArgument("CreateLicenseInfo, data", () -> VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2, null, c), c),
                nullArgument("CreateLicenseInfo, result", () -> VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2,
                        new VarnixAct.VXACTLICENSEDATA(), null), null),
                nullArgument("CreateLicenseRequestFile, request", () ->
                        VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(1, 2, null, c), c),
                nullArgument("CreateSymKey, input", () -> VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, null,
                        new VarnixAct.VXACTSYMKEY()), null),
                nullArgument("CreateSymKey, key", () -> VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, b, null), b),
                nullArgument("GetFileInfo, file", () -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, null,
                        new VarnixAct.VXACTFILEINFO()), null),
                nullArgument("GetFileInfo, info", () -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, b, null), b),
                nullArgument("GetFileInfo2, file", () -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, null,
                        new VarnixAct.VXACTFILEINFO2()), null),
                nullArgument("GetFileInfo2, info", () -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, b, null), b),
                nullArgument("GetTemplateKey, key", () -> VarnixJNI.vxActLicenseControlGetTemplateKey(1, 2, 3, null), d),
                nullArgument("InstId, activation", () -> VarnixJNI.vxActLicenseControlInstId(1, 2, null), null),
                nullArgument("Register, input", () -> VarnixJNI.vxActLicenseControlRegister(1, 2, null), null),
                nullArgument("vxGetInfoVxActLicenseInfo", () -> VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, null), null),
                nullArgument("vxGetInfoVxActLicenseInfo2", () -> VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, null), null));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("nullArguments")
    void nullArgumentIsRefusedWith105WithoutACall(String name, Supplier<Integer> call, byte[] untouched) {
        assertEquals(0, call.get());

        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
        if (untouched != null) {
            assertArrayEquals(Bytes.filled(untouched.length, 0x5A), untouched);
        }
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {"ABC|414243", "éB|c3a942", "a\u0000b|61c08062", "😀|eda0bdedb880"})
    void activateSendsTheTextsModifiedUtf8BytesWithoutTheTerminator(String text, String hex) {
        VarnixJNI.vxActLicenseControlActivate(1, 2, text);

        StandIn.Call c = StandIn.onlyCall(OP);
        assertArrayEquals(java.util.HexFormat.of().parseHex(hex), c.bytes(2));
        assertEquals(hex.length() / 2, c.arg(3));
    }

    @Test
    void inputArrayIsPassedWholeAndKeepsItsContentsWhateverTheRuntimeDoes() {
        byte[] input = Bytes.counting(1, 300);
        StandIn.reply(OP).result(1).write(2, 0, Bytes.filled(300, 0xEE)).queue();

        VarnixJNI.vxActLicenseControlRegister(1, 2, input);

        assertArrayEquals(Bytes.counting(1, 300), StandIn.onlyCall(OP).bytes(2));
        assertArrayEquals(Bytes.counting(1, 300), input);
    }

    /** The three natives whose output area is the caller's array. */
    static Stream<Arguments> resultArrays() {
        return Stream.of(
                Arguments.of("Activation", (ResultCall) r -> VarnixJNI.vxActLicenseControlActivation(1, 2,
                        new VarnixAct.VXACTSIGNATURE(), r)),
                Arguments.of("CreateLicenseInfo", (ResultCall) r -> VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2,
                        new VarnixAct.VXACTLICENSEDATA(), r)),
                Arguments.of("CreateLicenseRequestFile", (ResultCall) r ->
                        VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(1, 2, new VarnixAct.VXACTREQUEST(), r)));
    }

    @FunctionalInterface
    interface ResultCall {
        int run(byte[] result);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("resultArrays")
    void resultArrayReachesTheRuntimeAsItIsAndReceivesItsWritesAfterAFailure(String name, ResultCall call) {
        byte[] result = Bytes.counting(0x40, 6);
        StandIn.reply(OP).result(0).write(4, 2, new byte[] {7, 7}).queue();

        assertEquals(0, call.run(result));

        assertArrayEquals(Bytes.counting(0x40, 6), StandIn.onlyCall(OP).bytes(4));
        assertArrayEquals(new byte[] {0x40, 0x41, 7, 7, 0x44, 0x45}, result);
    }

    @ParameterizedTest(name = "result {0}, key of {1}")
    @CsvSource({"8, 16, 8", "20, 16, 16", "16, 16, 16", "1, 16, 1", "4294967295, 16, 16", "2147483648, 16, 16",
        "8, 4, 4", "20, 20, 16", "0, 16, 0"})
    void templateKeyCopiesAsManyBytesAsTheResultSaysUpTo16AndTheArraysLength(long result, int keyLength, int copied) {
        byte[] key = Bytes.filled(keyLength, 0x5A);
        StandIn.reply(OP).result(result).write(4, 0, Bytes.counting(1, 16)).queue();

        assertEquals((int) result, VarnixJNI.vxActLicenseControlGetTemplateKey(1, 2, 3, key));

        byte[] expected = Bytes.filled(keyLength, 0x5A);
        System.arraycopy(Bytes.counting(1, 16), 0, expected, 0, copied);
        assertArrayEquals(expected, key);
    }

    @ParameterizedTest(name = "result {0}: {1} gives {2}")
    @CsvSource(delimiter = '|', value = {"1|ID-42|xID-42", "0|ID-42|x", "1||x"})
    void createIdAppendsTheRuntimesTextOnSuccess(long result, String text, String expected) {
        StringBuffer id = new StringBuffer("x");
        StandIn.Reply reply = StandIn.reply(OP).result(result);
        if (text != null) {
            reply.write(4, 0, Bytes.ascii(text));
        }
        reply.queue();

        VarnixJNI.vxActLicenseControlCreateId(1, 2, new VarnixAct.VXACTACTIVATION(), id);

        assertEquals(expected, id.toString());
        assertArrayEquals(new byte[64], StandIn.onlyCall(OP).bytes(4), "a zeroed id area");
    }

    @Test
    void createIdTextThatFillsItsAreaEndsAtTheAreasEnd() {
        StringBuffer id = new StringBuffer();
        StandIn.reply(OP).result(1).write(4, 0, Bytes.filled(64, 'q')).queue();

        VarnixJNI.vxActLicenseControlCreateId(1, 2, new VarnixAct.VXACTACTIVATION(), id);

        assertEquals("q".repeat(64), id.toString());
    }

    @ParameterizedTest(name = "result {0}")
    @CsvSource({"0", "1"})
    void instIdWritesTheRecordBackAfterEveryCall(long result) {
        VarnixAct.VXACTACTIVATION a = new VarnixAct.VXACTACTIVATION();
        a.ctrl = 5;
        a.installationId = "mine";
        a.generation = 9;
        StandIn.reply(OP).result(result).write(4, 4, Bytes.ascii("theirs\0")).queue();

        VarnixJNI.vxActLicenseControlInstId(1, 2, a);

        StandIn.Call c = StandIn.onlyCall(OP);
        assertArrayEquals(c.bytes(2), c.bytes(4), "one record, input and output");
        assertEquals(5, a.ctrl);
        assertEquals("theirs", a.installationId);
        assertEquals(9, a.generation);
    }

    @Test
    void instIdThatTheRuntimeLeavesAloneRestoresTheObjectsOwnValues() {
        VarnixAct.VXACTACTIVATION a = new VarnixAct.VXACTACTIVATION();
        a.installationId = "i".repeat(70);
        a.serialNumber = 0x1_0000_0003L;

        VarnixJNI.vxActLicenseControlInstId(1, 2, a);

        assertEquals("i".repeat(63), a.installationId, "the text as the record holds it");
        assertEquals(3, a.serialNumber);
    }

    /** Natives that write their result record back only after a non-zero result: call, then "unchanged?". */
    static Stream<Arguments> writtenOnSuccess() {
        return Stream.of(
                Arguments.of("CreateDigest", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTDIGEST d = new VarnixAct.VXACTDIGEST();
                    VarnixJNI.vxActLicenseControlCreateDigest(1, 2, d);
                    return d.paPuCount == 0 && d.digest == null;
                }),
                Arguments.of("CreateDigests", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTDIGEST d = new VarnixAct.VXACTDIGEST();
                    VarnixJNI.vxActLicenseControlCreateDigests(1, 2, new byte[1], d);
                    return d.paPuCount == 0 && d.digest == null;
                }),
                Arguments.of("CreateSymKey", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTSYMKEY k = new VarnixAct.VXACTSYMKEY();
                    VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, new byte[1], k);
                    return java.util.Arrays.equals(new byte[16], k.symKey);
                }),
                Arguments.of("GetFileInfo", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTFILEINFO f = new VarnixAct.VXACTFILEINFO();
                    VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, new byte[1], f);
                    return f.fileType == 0 && f.firmCode == 0;
                }),
                Arguments.of("GetFileInfo2", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTFILEINFO2 f = new VarnixAct.VXACTFILEINFO2();
                    VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, new byte[1], f);
                    return f.fileType == 0 && f.firmCode == 0;
                }),
                Arguments.of("vxGetInfoVxActLicenseInfo2", (Supplier<Boolean>) () -> {
                    VarnixAct.VXACTLICENSEINFO2 i = new VarnixAct.VXACTLICENSEINFO2();
                    i.productName = "kept";
                    VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, i);
                    return i.boxMask == 0 && i.productName.equals("kept");
                }));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("writtenOnSuccess")
    void failedCallLeavesTheResultObjectUnchanged(String name, Supplier<Boolean> callThenUnchanged) {
        StandIn.reply(OP).result(0).write(4, 0, Bytes.filled(8, 0x33)).queue();
        StandIn.answer(Op.VX_GET_INFO).result(0).write(2, 0, Bytes.filled(8, 0x33)).queue();

        assertTrue(callThenUnchanged.get());
    }

    @Test
    void failedLicenceInfoQueryStillWritesTheZeroedRecord() {
        VarnixAct.VXACTLICENSEINFO i = new VarnixAct.VXACTLICENSEINFO();
        i.serialNumber = 4;
        i.productName = "old";
        i.numberOfProductDescriptions = 3;
        StandIn.answer(Op.VX_GET_INFO).result(0).queue();

        assertEquals(0, VarnixJNI.vxGetInfoVxActLicenseInfo(-2, CTRL, i));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(-2, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
        assertEquals(17136, c.arg(3));
        assertArrayEquals(new byte[17136], c.bytes(2));
        assertEquals(0, i.serialNumber);
        assertEquals("", i.productName);
        assertEquals(0, i.numberOfProductDescriptions);
        assertNull(i.productDescriptions[0], "a count of 0 touches no element");
    }

    @Test
    void secondLicenceInfoQueryPassesItsRecordSize() {
        VarnixJNI.vxGetInfoVxActLicenseInfo2(3, 4, new VarnixAct.VXACTLICENSEINFO2());

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(16532, c.arg(3));
        assertArrayEquals(new byte[16532], c.bytes(2));
    }

    /**
     * A 1 GiB heap under an address limit of 1900 MiB: a 900 MiB array or text fits the heap, and
     * its native copy cannot fit what the JVM leaves of the limit.
     */
    @ParameterizedTest(name = "{0}")
    @CsvSource({"arrays", "text"})
    void copyThatCannotBeAllocatedIsRefusedWith108WithoutACall(String mode, @TempDir Path work) throws Exception {
        Assumptions.assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));

        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 1900, List.of("-Xmx1g", "-Xmn16m"),
                ActWithoutMemory.class.getName(), mode);

        assertEquals(0, run.exitCode(), run.output());
        List<String> natives = mode.equals("text") ? List.of("activate") : List.of("activation", "createDigests",
                "createLicenseInfo", "createLicenseRequestFile", "createSymKey", "getFileInfo", "getFileInfo2", "register");
        for (String name : natives) {
            assertTrue(run.output().contains(name + " result=0 calls=[VxSetLastErrorCode] lastError=108"), run.output());
        }
    }
}
