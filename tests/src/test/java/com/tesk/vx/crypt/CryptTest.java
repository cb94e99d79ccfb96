package com.tesk.vx.crypt;

import static com.tesk.vx.crypt.CryptLayouts.field;
import static com.tesk.vx.crypt.CryptLayouts.filled;
import static com.tesk.vx.crypt.CryptLayouts.key;
import static com.tesk.vx.crypt.CryptLayouts.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/** vxCrypt, vxCrypt2, vxCryptSim, vxCryptSim2 and vxCryptEcies: records, key fields, data in place. */
class CryptTest {
    /** Arguments of the runtime's crypt operations. */
    static final int RECORD = 2;
    static final int DATA = 3;
    static final int LENGTH = 4;

    @FunctionalInterface
    interface Call {
        int run(long handle, long ctrl, Object record, byte[] data);
    }

    /** One handle-based crypt native: its operation, record, layout and where initKey lies. */
    record Form(String name, String op, Supplier<Object> record, Call call, Layout layout, int initKeyAt) {
        @Override
        public String toString() {
            return name;
        }

        int call(Object rec, byte[] data) {
            return call.run(1, 2, rec, data);
        }
    }

    static final Form CRYPT = new Form("vxCrypt", "VxCrypt", Varnix.VXCRYPT::new,
            (h, c, r, d) -> VarnixJNI.vxCrypt(h, c, (Varnix.VXCRYPT) r, d), CryptLayouts.CRYPT, 24);
    static final Form CRYPT2 = new Form("vxCrypt2", "VxCrypt2", Varnix.VXCRYPT2::new,
            (h, c, r, d) -> VarnixJNI.vxCrypt2(h, c, (Varnix.VXCRYPT2) r, d), CryptLayouts.CRYPT2, 96);
    static final Form SIM = new Form("vxCryptSim", "VxCryptSim", Varnix.VXCRYPTSIM::new,
            (h, c, r, d) -> VarnixJNI.vxCryptSim(h, c, (Varnix.VXCRYPTSIM) r, d), CryptLayouts.CRYPTSIM, 36);
    static final Form SIM2 = new Form("vxCryptSim2", "VxCryptSim2", Varnix.VXCRYPTSIM2::new,
            (h, c, r, d) -> VarnixJNI.vxCryptSim2(h, c, (Varnix.VXCRYPTSIM2) r, d), CryptLayouts.CRYPTSIM2, 92);

    static Stream<Form> forms() {
        return Stream.of(CRYPT, CRYPT2, SIM, SIM2);
    }

    static Stream<Form> simulations() {
        return Stream.of(SIM, SIM2);
    }

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** A record object with every listed number set wider than its native field. */
    private static Object filledRecord(Form form) {
        Object rec = form.record().get();
        form.layout().fillJava(rec);
        return rec;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("forms")
    void recordCarriesTheLow32BitsOfEveryNumberAtItsOffset(Form form) {
        Object rec = filledRecord(form);

        form.call(rec, null);

        byte[] r = StandIn.onlyCall(form.op()).bytes(RECORD);
        form.layout().assertRead(r);
        byte[] zeroed = r.clone();
        form.layout().fill(zeroed, Pattern.ONES);
        for (int i = 0; i < r.length; i++) {
            if (zeroed[i] != (byte) 0xFF) {
                assertEquals(0, r[i], "unlisted byte " + i + " (keys, reserved bytes) is zero");
            }
        }
    }

    static Stream<Arguments> initKeys() {
        return forms().flatMap(f -> Stream.of(-1, 0, 8, 16, 20).map(n -> Arguments.of(f, n)));
    }

    @ParameterizedTest(name = "{0}, initKey of {1} bytes")
    @MethodSource("initKeys")
    void initKeyFillsItsSixteenByteField(Form form, int length) {
        Object rec = form.record().get();
        byte[] key = key(length, 0x41);
        Fields.set(rec, "initKey", key);

        form.call(rec, null);

        byte[] r = StandIn.onlyCall(form.op()).bytes(RECORD);
        assertArrayEquals(field(key, 16), Le.slice(r, form.initKeyAt(), 16));
    }

    @ParameterizedTest(name = "{0}: handle -2, ctrl with high bits")
    @MethodSource("forms")
    void handleGoesWholeControlAsItsLow32BitsAndTheResultComesBackUnchanged(Form form) {
        StandIn.reply(form.op()).result(0x8000_0001L).queue();

        assertEquals(0x8000_0001, form.call().run(-2L, 0x1_2345_6789L, form.record().get(), null));

        StandIn.Call c = StandIn.onlyCall(form.op());
        assertEquals(-2L, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
    }

    static Stream<Arguments> emptyData() {
        return forms().flatMap(f -> Stream.of(Arguments.of(f, null), Arguments.of(f, new byte[0])));
    }

    @ParameterizedTest(name = "{0}, data {1}")
    @MethodSource("emptyData")
    void nullOrEmptyDataPassesNullAndZero(Form form, byte[] data) {
        StandIn.reply(form.op()).result(7).queue();

        assertEquals(7, form.call(form.record().get(), data));

        StandIn.Call c = StandIn.onlyCall(form.op());
        assertTrue(c.isNull(DATA));
        assertEquals(0, c.arg(LENGTH));
    }

    /** The data array and what the runtime writes over part of it. */
    private static final byte[] DATA_IN = run(1, 300);
    private static final byte[] DATA_OUT = filled(10, 0xEE);
    private static final int DATA_OUT_AT = 290;

    private static byte[] transformed() {
        byte[] expected = DATA_IN.clone();
        System.arraycopy(DATA_OUT, 0, expected, DATA_OUT_AT, DATA_OUT.length);
        return expected;
    }

    /** The runtime's answer: a record of the pattern, its keys overwritten, and new data bytes. */
    private static void answer(Form form, long result, byte[] record) {
        StandIn.reply(form.op()).result(result).write(RECORD, 0, record).write(DATA, DATA_OUT_AT, DATA_OUT).queue();
    }

    private static byte[] answerRecord(Form form) {
        byte[] r = form.layout().record(Pattern.TOP_BIT);
        System.arraycopy(filled(16, 0xA5), 0, r, form.initKeyAt(), 16);
        if (form == CRYPT2) {
            System.arraycopy(filled(16, 0x5A), 0, r, 80, 16);
        }
        return r;
    }

    @ParameterizedTest(name = "{0}, result {1}")
    @CsvSource({"vxCrypt, 0", "vxCrypt, 1", "vxCrypt2, 0", "vxCrypt2, 1", "vxCryptSim, 0", "vxCryptSim, 1",
        "vxCryptSim2, 0", "vxCryptSim2, 3"})
    void dataIsTransformedInPlaceAndWrittenBackByEachNativesRule(String name, long result) {
        Form form = forms().filter(f -> f.name().equals(name)).findFirst().orElseThrow();
        byte[] data = DATA_IN.clone();
        answer(form, result, answerRecord(form));

        assertEquals(result, form.call(form.record().get(), data));

        StandIn.Call c = StandIn.onlyCall(form.op());
        assertArrayEquals(DATA_IN, c.bytes(DATA), "the runtime receives the data whole");
        assertEquals(DATA_IN.length, c.arg(LENGTH));
        boolean writesBack = result != 0 || form == CRYPT;
        assertArrayEquals(writesBack ? transformed() : DATA_IN, data);
    }

    @ParameterizedTest(name = "result {0}")
    @ValueSource(longs = {0, 1})
    void vxCryptWritesItsRecordBackAfterAnyResult(long result) {
        Varnix.VXCRYPT crypt = (Varnix.VXCRYPT) filledRecord(CRYPT);
        byte[] record = answerRecord(CRYPT);
        answer(CRYPT, result, record);

        VarnixJNI.vxCrypt(1, 2, crypt, DATA_IN.clone());

        CRYPT.layout().assertWritten(record, crypt);
        assertArrayEquals(filled(16, 0xA5), crypt.initKey);
    }

    @ParameterizedTest(name = "initKey of {0} bytes")
    @CsvSource({"8, 8", "16, 16", "20, 16"})
    void vxCryptOverwritesAtMostSixteenBytesOfInitKey(int length, int written) {
        Varnix.VXCRYPT crypt = new Varnix.VXCRYPT();
        byte[] key = filled(length, 0x11);
        crypt.initKey = key;
        answer(CRYPT, 0, answerRecord(CRYPT));

        VarnixJNI.vxCrypt(1, 2, crypt, null);

        assertSame(key, crypt.initKey);
        byte[] expected = filled(length, 0x11);
        System.arraycopy(filled(written, 0xA5), 0, expected, 0, written);
        assertArrayEquals(expected, key);
    }

    @Test
    void vxCrypt2FailureChangesNothingOnTheJavaSide() {
        Varnix.VXCRYPT2 crypt = (Varnix.VXCRYPT2) filledRecord(CRYPT2);
        answer(CRYPT2, 0, answerRecord(CRYPT2));

        VarnixJNI.vxCrypt2(1, 2, crypt, null);

        CRYPT2.layout().assertSameFields(filledRecord(CRYPT2), crypt);
        assertArrayEquals(new byte[16], crypt.initKey);
    }

    @Test
    void vxCrypt2SuccessWritesTheRecordButNeverDirectAesKey() {
        Varnix.VXCRYPT2 crypt = (Varnix.VXCRYPT2) filledRecord(CRYPT2);
        crypt.directAesKey = filled(16, 0x33);
        byte[] record = answerRecord(CRYPT2);
        answer(CRYPT2, 1, record);

        VarnixJNI.vxCrypt2(1, 2, crypt, null);

        assertArrayEquals(filled(16, 0x33), Le.slice(StandIn.onlyCall(Op.VX_CRYPT2).bytes(RECORD), 80, 16));
        CRYPT2.layout().assertWritten(record, crypt);
        assertArrayEquals(filled(16, 0xA5), crypt.initKey);
        assertArrayEquals(filled(16, 0x33), crypt.directAesKey, "directAesKey is never written");
    }

    @ParameterizedTest(name = "{0}: releaseDate at {1}")
    @CsvSource({"vxCrypt2, 20", "vxCryptSim2, 32"})
    void nullReleaseDatePassesZerosAndStaysNull(String name, int at) {
        Form form = name.equals("vxCrypt2") ? CRYPT2 : SIM2;
        Object rec = filledRecord(form);
        Fields.set(rec, "vxBaseCrypt.releaseDate", null);
        byte[] record = answerRecord(form);
        answer(form, 1, record);

        form.call(rec, null);

        assertArrayEquals(new byte[16], Le.slice(StandIn.onlyCall(form.op()).bytes(RECORD), at, 16));
        assertNull(Fields.get(rec, "vxBaseCrypt.releaseDate"));
        if (form == CRYPT2) {
            assertEquals(Le.u32(record, 36), crypt2Crc(rec), "the fields after it are written");
        }
    }

    private static long crypt2Crc(Object rec) {
        return ((Varnix.VXCRYPT2) rec).vxBaseCrypt.crc;
    }

    @ParameterizedTest(name = "{0}, result {1}")
    @CsvSource({"vxCryptSim, 0", "vxCryptSim, 1", "vxCryptSim2, 0", "vxCryptSim2, 1"})
    void simulationRecordIsNeverWrittenBack(String name, long result) {
        Form form = name.equals("vxCryptSim") ? SIM : SIM2;
        Object rec = filledRecord(form);
        answer(form, result, answerRecord(form));

        form.call(rec, null);

        form.layout().assertSameFields(filledRecord(form), rec);
        assertArrayEquals(new byte[16], (byte[]) Fields.get(rec, "initKey"));
    }

    /** Offsets of the extended firm key length and the key in the two simulation records. */
    private static int lengthAt(Form form) {
        return form == SIM ? 52 : 108;
    }

    static Stream<Arguments> extFirmKeys() {
        // record ctrl, base ctrl, key length (-1: null), length the runtime receives
        int[][] cases = {{1, 0, 32, 0}, {3, 16, 32, 0}, {0xFFFF_FFF1, 0xFFFF_FFF0, 32, 0}, {5, 0, 32, 32},
            {0, 0, 32, 32}, {1, 2, 32, 32}, {1, 8, 32, 32}, {7, 0, 32, 32}, {0, 0, 16, 16}, {1, 0, 16, 0},
            {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, -1, 0}};
        return simulations().flatMap(f -> Stream.of(cases).map(c -> Arguments.of(f, c[0], c[1], c[2], c[3])));
    }

    @ParameterizedTest(name = "{0}: ctrl {1}, base ctrl {2}, key of {3} bytes gives length {4}")
    @MethodSource("extFirmKeys")
    void extFirmKeyLengthIsTheArrayLengthUnlessTheModeDropsIt(Form form, int ctrl, int baseCtrl, int keyLength,
            long expected) {
        Object rec = form.record().get();
        Fields.set(rec, "ctrl", ctrl & 0xFFFF_FFFFL);
        Fields.set(rec, "vxBaseCrypt.ctrl", baseCtrl & 0xFFFF_FFFFL);
        byte[] key = key(keyLength, 0x61);
        Fields.set(rec, "extFirmKey", key);

        form.call(rec, null);

        byte[] r = StandIn.onlyCall(form.op()).bytes(RECORD);
        assertEquals(expected, Le.u32(r, lengthAt(form)));
        assertArrayEquals(field(key, 32), Le.slice(r, lengthAt(form) + 4, 32), "the key bytes stay in place");
    }

    @ParameterizedTest(name = "result {0}")
    @ValueSource(longs = {0, 1})
    void eciesTransformsBothArraysInPlaceAndWritesBothBackAfterAnyResult(long result) {
        byte[] first = run(1, 20);
        byte[] second = run(100, 40);
        StandIn.answer(Op.VX_CRYPT_ECIES).result(result).write(0, 18, filled(2, 0xE1)).write(2, 0, filled(3, 0xE2)).queue();

        assertEquals(result, VarnixJNI.vxCryptEcies(first, second));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CRYPT_ECIES);
        assertArrayEquals(run(1, 20), c.bytes(0));
        assertEquals(20, c.arg(1));
        assertArrayEquals(run(100, 40), c.bytes(2));
        assertEquals(40, c.arg(3));
        byte[] firstAfter = run(1, 20);
        firstAfter[18] = firstAfter[19] = (byte) 0xE1;
        byte[] secondAfter = run(100, 40);
        secondAfter[0] = secondAfter[1] = secondAfter[2] = (byte) 0xE2;
        assertArrayEquals(firstAfter, first);
        assertArrayEquals(secondAfter, second);
    }

    @ParameterizedTest(name = "null side {0}")
    @ValueSource(ints = {0, 2})
    void eciesWithOneNullArrayProcessesTheOther(int nullSide) {
        int other = 2 - nullSide;
        byte[] data = run(1, 8);
        StandIn.answer(Op.VX_CRYPT_ECIES).result(1).write(other, 0, filled(8, 0x77)).queue();

        VarnixJNI.vxCryptEcies(nullSide == 0 ? null : data, nullSide == 0 ? data : null);

        StandIn.Call c = StandIn.onlyCall(Op.VX_CRYPT_ECIES);
        assertTrue(c.isNull(nullSide));
        assertEquals(0, c.arg(nullSide + 1));
        assertEquals(8, c.arg(other + 1));
        assertArrayEquals(filled(8, 0x77), data);
    }
}
