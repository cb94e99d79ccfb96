package com.tesk.vx.info;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.RecordNatives;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The shared time, box identity, version and credential records, through vxGetInfo and the readers. */
class SharedRecordsTest {
    static Layout time(Layout layout, String prefix, int offset) {
        return layout.u16s(prefix + "year", offset).u16s(prefix + "month", offset + 2).u16s(prefix + "day", offset + 4)
                .u16s(prefix + "hours", offset + 6).u16s(prefix + "minutes", offset + 8)
                .u16s(prefix + "seconds", offset + 10).u32(prefix + "secondsSince01_01_2000", offset + 12);
    }

    static Layout boxTime(Layout layout, String prefix) {
        time(layout, prefix + "vxCertifiedTime.", 0);
        time(layout, prefix + "vxBoxTime.", 16);
        return time(layout, prefix + "vxSystemTime.", 32);
    }

    static final Layout BOXINFO = new Layout(144)
            .field("majorVersion", 0, Rule.U8_INT).field("minorVersion", 1, Rule.U8_INT).u16s("boxMask", 2)
            .u32("serialNumber", 4).u16s("boxKeyId", 8).u16s("userKeyId", 10).u32("extendedSerial", 140);
    static final Layout BOXTIME = boxTime(new Layout(48), "");
    static final Layout SIGNEDTIME = boxTime(new Layout(64), "vxBoxTime.");
    static final Layout VERSION = new Layout(16)
            .u16s("version", 0).u16s("subVersion", 2).u16s("build", 4).u16s("count", 6)
            .u16s("year", 8).u16s("month", 10).u16s("day", 12).u16s("reserve", 14);
    static final Layout CREDENTIAL = new Layout(240)
            .u32("pid", 0).u32("session", 4).u32("cleanupTime", 8).u32("maxLifeTime", 12).u32("creationTime", 16)
            .u32("accessCtrl", 20).u32("expirationTime", 24).u32("userDefinedID", 28)
            .u32("otherBorrowFirmCode", 192).u32("otherBorrowProductCode", 196).u32("otherBorrowFeatureMap", 200)
            .u32("otherBorrowSerial", 204).u16s("otherBorrowMask", 208);
    static final Layout ENABLING_CONTEXT = new Layout(678)
            .u32("firmcode", 0).u32("productcode", 4).u16s("option", 8)
            .field("index", 10, Rule.U8_SHORT).field("type", 11, Rule.U8_SHORT)
            .u32("disableTime.secondsSince01_01_2000", 12).u16s("flags", 528).field("itemType", 530, Rule.U8_SHORT)
            .field("enableLevel", 676, Rule.U8_SHORT).field("disableLevel", 677, Rule.U8_SHORT);

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static void answer(long result, byte[] record) {
        StandIn.answer(Op.VX_GET_INFO).result(result).write(2, 0, record).queue();
    }

    private static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    private static byte[] ascending(int n, int first) {
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) {
            b[i] = (byte) (first + i);
        }
        return b;
    }

    @FunctionalInterface
    interface Call {
        int run(Object o);
    }

    static Stream<Arguments> writers() {
        Object[][] records = {
            {"VXBOXINFO", BOXINFO, (Supplier<Object>) Varnix.VXBOXINFO::new, (Call) o -> VarnixJNI.vxGetInfo(1, 2, (Varnix.VXBOXINFO) o)},
            {"VXBOXTIME", BOXTIME, (Supplier<Object>) Varnix.VXBOXTIME::new, (Call) o -> VarnixJNI.vxGetInfo(1, 2, (Varnix.VXBOXTIME) o)},
            {"VXSIGNEDTIME", SIGNEDTIME, (Supplier<Object>) Varnix.VXSIGNEDTIME::new, (Call) o -> VarnixJNI.vxGetInfo(1, 2, (Varnix.VXSIGNEDTIME) o)},
            {"VXVERSION", VERSION, (Supplier<Object>) Varnix.VXVERSION::new, (Call) o -> VarnixJNI.vxGetInfo(1, 2, (Varnix.VXVERSION) o)},
            {"VXCREDENTIAL", CREDENTIAL, (Supplier<Object>) Varnix.VXCREDENTIAL::new, (Call) o -> VarnixJNI.vxGetInfo(1, 2, (Varnix.VXCREDENTIAL) o)},
        };
        return Arrays.stream(records).flatMap(r -> Arrays.stream(Pattern.values())
                .map(p -> Arguments.of(r[0], p, r[1], r[2], r[3])));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("writers")
    void writerStoresEveryNumberByItsRule(String name, Pattern pattern, Layout layout, Supplier<Object> object, Call call) {
        byte[] record = layout.record(pattern);
        answer(1, record);
        Object o = object.get();

        assertEquals(1, call.run(o));

        layout.assertWritten(record, o);
    }

    @Test
    void boxInfoSendsTheObjectAndAFailedCallWritesBackWhatTheRuntimeLeft() {
        Varnix.VXBOXINFO o = new Varnix.VXBOXINFO();
        BOXINFO.fillJava(o);
        o.boxPublicKey = ascending(70, 1);
        o.serialPublicKey = new byte[] {9, 8, 7};

        assertEquals(0, VarnixJNI.vxGetInfo(1, 2, o));

        byte[] sent = StandIn.onlyCall(Op.VX_GET_INFO).bytes(2);
        BOXINFO.assertRead(sent);
        assertArrayEquals(ascending(64, 1), Le.slice(sent, 12, 64), "first 64 elements only");
        assertArrayEquals(Arrays.copyOf(new byte[] {9, 8, 7}, 64), Le.slice(sent, 76, 64));
        BOXINFO.assertWritten(sent, o);
        assertArrayEquals(ascending(70, 1), o.boxPublicKey);
        assertArrayEquals(new byte[] {9, 8, 7}, o.serialPublicKey);
    }

    @ParameterizedTest(name = "array of {0}")
    @ValueSource(ints = {-1, 0, 10, 64, 100})
    void boxInfoKeyOverwritesAtMostSixtyFourElements(int length) {
        byte[] record = new byte[144];
        System.arraycopy(ascending(64, 0xA0), 0, record, 12, 64);
        System.arraycopy(ascending(64, 0x10), 0, record, 76, 64);
        answer(1, record);
        Varnix.VXBOXINFO o = new Varnix.VXBOXINFO();
        byte[] key = length < 0 ? null : filled(length, 0x55);
        o.boxPublicKey = key;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertSame(key, o.boxPublicKey);
        if (key != null) {
            int n = Math.min(length, 64);
            byte[] expected = filled(length, 0x55);
            System.arraycopy(ascending(64, 0xA0), 0, expected, 0, n);
            assertArrayEquals(expected, key);
        }
        assertArrayEquals(ascending(64, 0x10), o.serialPublicKey);
    }

    @Test
    void boxTimeWriterLeavesANullNestedTimeNull() {
        byte[] record = BOXTIME.record(Pattern.ONES);
        answer(1, record);
        Varnix.VXBOXTIME o = new Varnix.VXBOXTIME();
        o.vxBoxTime = null;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertNull(o.vxBoxTime);
        assertEquals(-1, o.vxCertifiedTime.year);
        assertEquals(4294967295L, o.vxSystemTime.secondsSince01_01_2000);
    }

    @Test
    void boxTimeGivesShortYearAndUnsignedSeconds() {
        byte[] record = new byte[48];
        System.arraycopy(Le.u16(2024), 0, record, 0, 2);
        System.arraycopy(Le.u32(0xFFFF_FFFFL), 0, record, 12, 4);
        answer(1, record);
        Varnix.VXBOXTIME o = new Varnix.VXBOXTIME();

        VarnixJNI.vxGetInfo(1, 2, o);

        assertEquals(2024, o.vxCertifiedTime.year);
        assertEquals(4294967295L, o.vxCertifiedTime.secondsSince01_01_2000);
    }

    @Test
    void signedTimeBlockOverwritesSixteenElementsAndTheRuntimeReceivesZeros() {
        byte[] record = SIGNEDTIME.record(Pattern.DISTINCT);
        System.arraycopy(ascending(16, 0x60), 0, record, 48, 16);
        answer(1, record);
        Varnix.VXSIGNEDTIME o = new Varnix.VXSIGNEDTIME();
        SIGNEDTIME.fillJava(o);
        byte[] block = filled(20, 0x55);
        o.trailingValidationBlock = block;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertArrayEquals(new byte[64], StandIn.onlyCall(Op.VX_GET_INFO).bytes(2), "the object is not read");
        SIGNEDTIME.assertWritten(record, o);
        assertSame(block, o.trailingValidationBlock);
        byte[] expected = filled(20, 0x55);
        System.arraycopy(ascending(16, 0x60), 0, expected, 0, 16);
        assertArrayEquals(expected, block);
    }

    @Test
    void signedTimeWithNullNestedBoxTimeStillWritesTheBlock() {
        byte[] record = filled(64, 0x33);
        answer(1, record);
        Varnix.VXSIGNEDTIME o = new Varnix.VXSIGNEDTIME();
        o.vxBoxTime = null;

        assertEquals(1, VarnixJNI.vxGetInfo(1, 2, o));

        assertNull(o.vxBoxTime);
        assertArrayEquals(filled(16, 0x33), o.trailingValidationBlock);
    }

    @Test
    void signedTimeWithNullBlockStillWritesTheTimes() {
        answer(1, SIGNEDTIME.record(Pattern.TOP_BIT));
        Varnix.VXSIGNEDTIME o = new Varnix.VXSIGNEDTIME();
        o.trailingValidationBlock = null;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertNull(o.trailingValidationBlock);
        assertEquals(-32768, o.vxBoxTime.vxSystemTime.year);
    }

    private static void putText(byte[] record, int offset, String s) {
        byte[] b = s.getBytes(StandardCharsets.UTF_8);
        System.arraycopy(b, 0, record, offset, b.length);
    }

    @Test
    void credentialTextsAreAppendedAndBoundedByTheirFields() {
        byte[] record = new byte[240];
        putText(record, 32, "u".repeat(128));  // both texts fill their fields: no terminator
        putText(record, 160, "n".repeat(32));
        Arrays.fill(record, 192, 240, (byte) 'Z');
        answer(1, record);
        Varnix.VXCREDENTIAL o = new Varnix.VXCREDENTIAL();
        CREDENTIAL.fillJava(o);
        o.username.append("x");

        VarnixJNI.vxGetInfo(1, 2, o);

        assertArrayEquals(new byte[240], StandIn.onlyCall(Op.VX_GET_INFO).bytes(2), "the object is not read");
        assertEquals("u".repeat(128), o.userDefinedText.toString());
        assertEquals("x" + "n".repeat(32), o.username.toString());
    }

    @Test
    void credentialNullTextBufferIsSkipped() {
        byte[] record = new byte[240];
        putText(record, 32, "text");
        putText(record, 160, "bob");
        answer(1, record);
        Varnix.VXCREDENTIAL o = new Varnix.VXCREDENTIAL();
        o.username = null;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertNull(o.username);
        assertEquals("text", o.userDefinedText.toString());
    }

    // The readers that no information query uses.

    @Test
    void credentialReaderZeroesTheRecordItselfAndSendsEveryField() {
        Varnix.VXCREDENTIAL o = new Varnix.VXCREDENTIAL();
        CREDENTIAL.fillJava(o);
        o.userDefinedText.append("t".repeat(200));
        o.username.append("bob");

        byte[] r = RecordNatives.read("VXCREDENTIAL", o);

        CREDENTIAL.assertRead(r);
        assertArrayEquals(Arrays.copyOf("t".repeat(127).getBytes(StandardCharsets.US_ASCII), 128), Le.slice(r, 32, 128));
        assertArrayEquals(Arrays.copyOf("bob".getBytes(StandardCharsets.US_ASCII), 32), Le.slice(r, 160, 32));
        assertArrayEquals(new byte[30], Le.slice(r, 210, 30), "reserved bytes");
    }

    @Test
    void credentialReaderLeavesNullTextsZero() {
        Varnix.VXCREDENTIAL o = new Varnix.VXCREDENTIAL();
        o.userDefinedText = null;
        o.username = null;
        o.pid = 1;

        byte[] r = RecordNatives.read("VXCREDENTIAL", o);

        byte[] expected = new byte[240];
        expected[0] = 1;
        assertArrayEquals(expected, r);
    }

    @Test
    void boxTimeReaderGivesZerosForANullTime() {
        Varnix.VXBOXTIME o = new Varnix.VXBOXTIME();
        BOXTIME.fillJava(o);
        o.vxSystemTime = null;

        byte[] r = RecordNatives.read("VXBOXTIME", o);

        assertArrayEquals(new byte[16], Le.slice(r, 32, 16));
        Layout firstTwo = time(time(new Layout(48), "vxCertifiedTime.", 0), "vxBoxTime.", 16);
        firstTwo.assertRead(r);
    }

    @Test
    void signedTimeReaderTakesSixteenBlockBytesAndLeavesTheArrayAlone() {
        Varnix.VXSIGNEDTIME o = new Varnix.VXSIGNEDTIME();
        SIGNEDTIME.fillJava(o);
        o.trailingValidationBlock = ascending(20, 1);

        byte[] r = RecordNatives.read("VXSIGNEDTIME", o);

        SIGNEDTIME.assertRead(r);
        assertArrayEquals(ascending(16, 1), Le.slice(r, 48, 16));
        assertArrayEquals(ascending(20, 1), o.trailingValidationBlock);
    }

    @Test
    void signedTimeReaderWithNullBoxTimeReadsZeros() {
        Varnix.VXSIGNEDTIME o = new Varnix.VXSIGNEDTIME();
        o.vxBoxTime = null;
        o.trailingValidationBlock = new byte[] {4, 5};

        byte[] r = RecordNatives.read("VXSIGNEDTIME", o);

        byte[] expected = new byte[64];
        expected[48] = 4;
        expected[49] = 5;
        assertArrayEquals(expected, r);
    }

    @Test
    void enablingContextReaderSendsEveryField() {
        Varnix.VXENABLING_CONTEXT o = new Varnix.VXENABLING_CONTEXT();
        ENABLING_CONTEXT.fillJava(o);
        o.text.append("wide ä");
        o.enablePassword.append("pw");

        byte[] r = RecordNatives.read("VXENABLING_CONTEXT", o);

        ENABLING_CONTEXT.assertRead(r);
        assertArrayEquals(Arrays.copyOf(Le.wide("wide ä"), 512), Le.slice(r, 16, 512));
        assertArrayEquals(Arrays.copyOf(Le.wide("pw"), 128), Le.slice(r, 548, 128));
    }

    @Test
    void enablingContextReaderStoresTheLowEightBitsOfIndex() {
        Varnix.VXENABLING_CONTEXT o = new Varnix.VXENABLING_CONTEXT();
        o.index = 300;
        o.disableTime = null;

        byte[] r = RecordNatives.read("VXENABLING_CONTEXT", o);

        assertEquals(44, r[10] & 0xFF);
        assertEquals(0, Le.u32(r, 12), "a null time reads as 0");
    }

    @ParameterizedTest(name = "access code of {0}")
    @CsvSource({"-1, 0, 0", "0, 0, 0", "3, 3, 3", "16, 16, 16", "20, 20, 16", "256, 0, 0", "257, 1, 16"})
    void enablingContextAccessCodeLengthByteDecidesTheCopy(int length, int lengthByte, int copied) {
        Varnix.VXENABLING_CONTEXT o = new Varnix.VXENABLING_CONTEXT();
        o.enableAccessCode = length < 0 ? null : ascending(length, 1);

        byte[] r = RecordNatives.read("VXENABLING_CONTEXT", o);

        assertEquals(lengthByte, r[531] & 0xFF);
        assertArrayEquals(Arrays.copyOf(ascending(copied, 1), 16), Le.slice(r, 532, 16));
    }
}
