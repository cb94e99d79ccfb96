package com.tesk.vx.crypt;

import static com.tesk.vx.crypt.CryptLayouts.field;
import static com.tesk.vx.crypt.CryptLayouts.filled;
import static com.tesk.vx.crypt.CryptLayouts.key;
import static com.tesk.vx.crypt.CryptLayouts.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.function.Function;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/** Digests, signatures, public keys, secure data and the keys and data of product item options. */
class KeysTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** A native called with one byte array in a given place: its operation and the pointer argument. */
    record ArrayPlace(String name, String op, int arg, Function<byte[], Integer> call) {
        @Override
        public String toString() {
            return name;
        }
    }

    private static final Varnix.VXAUTHENTICATE AUTH = new Varnix.VXAUTHENTICATE();

    static Stream<ArrayPlace> outputs() {
        return Stream.of(
                new ArrayPlace("vxCalculateDigest", "VxCalculateDigest", 2, a -> VarnixJNI.vxCalculateDigest(null, a)),
                new ArrayPlace("vxCalculateSignature", "VxCalculateSignature", 2,
                        a -> VarnixJNI.vxCalculateSignature(1, AUTH, a)),
                new ArrayPlace("vxGetPublicKey", "VxGetPublicKey", 2, a -> VarnixJNI.vxGetPublicKey(1, AUTH, a)),
                new ArrayPlace("vxCalculatePioCoreKey", "VxCalculatePioCoreKey", 2,
                        a -> VarnixJNI.vxCalculatePioCoreKey(1, new Varnix.VXPIOCK(), a)),
                new ArrayPlace("vxGetPioDataKey", "VxGetPioDataKey", 0, a -> VarnixJNI.vxGetPioDataKey(a, null, null)));
    }

    static Stream<ArrayPlace> inputs() {
        return Stream.of(
                new ArrayPlace("vxCalculateDigest input", "VxCalculateDigest", 0, a -> VarnixJNI.vxCalculateDigest(a, null)),
                new ArrayPlace("vxValidateSignature first", "VxValidateSignature", 1,
                        a -> VarnixJNI.vxValidateSignature(AUTH, a, null)),
                new ArrayPlace("vxValidateSignature second", "VxValidateSignature", 3,
                        a -> VarnixJNI.vxValidateSignature(AUTH, null, a)),
                new ArrayPlace("vxGetPioDataKey first", "VxGetPioDataKey", 2, a -> VarnixJNI.vxGetPioDataKey(null, a, null)),
                new ArrayPlace("vxGetPioDataKey second", "VxGetPioDataKey", 4, a -> VarnixJNI.vxGetPioDataKey(null, null, a)),
                new ArrayPlace("vxDecryptPioData second", "VxDecryptPioData", 2, a -> VarnixJNI.vxDecryptPioData(null, a)));
    }

    static final ArrayPlace IN_PLACE =
            new ArrayPlace("vxDecryptPioData data", "VxDecryptPioData", 0, a -> VarnixJNI.vxDecryptPioData(a, null));

    static Stream<ArrayPlace> allArrays() {
        return Stream.concat(Stream.concat(outputs(), inputs()), Stream.of(IN_PLACE));
    }

    /** Null passes null with 0 everywhere; an empty array does too, except in place, where it passes an address. */
    static Stream<Arguments> emptyArrays() {
        return allArrays().flatMap(p -> Stream.of(
                Arguments.of(p, null, true), Arguments.of(p, new byte[0], p != IN_PLACE)));
    }

    @ParameterizedTest(name = "{0}: {1}")
    @MethodSource("emptyArrays")
    void nullOrEmptyArrayPassesZeroLength(ArrayPlace place, byte[] array, boolean nullAddress) {
        StandIn.reply(place.op()).result(0x8000_0002L).queue();

        assertEquals(0x8000_0002, place.call().apply(array));

        StandIn.Call c = StandIn.onlyCall(place.op());
        assertEquals(nullAddress, c.isNull(place.arg()));
        assertEquals(0, c.arg(place.arg() + 1));
    }

    @ParameterizedTest(name = "{0}, result {1}")
    @MethodSource("outputsAndResults")
    void outputArrayReceivesTheZeroedBufferWithWhatTheRuntimeWroteAfterAnyResult(ArrayPlace place, long result) {
        byte[] out = filled(64, 0x55);
        StandIn.reply(place.op()).result(result).write(place.arg(), 0, run(1, 4)).queue();

        assertEquals((int) result, place.call().apply(out));

        StandIn.Call c = StandIn.onlyCall(place.op());
        assertArrayEquals(new byte[64], c.bytes(place.arg()), "the runtime gets a zeroed buffer");
        assertEquals(64, c.arg(place.arg() + 1));
        byte[] expected = new byte[64];
        System.arraycopy(run(1, 4), 0, expected, 0, 4);
        assertArrayEquals(expected, out);
    }

    static Stream<Arguments> outputsAndResults() {
        return outputs().flatMap(p -> Stream.of(Arguments.of(p, 0L), Arguments.of(p, 1L)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("inputs")
    void inputArrayIsPassedWholeAndNeverChanged(ArrayPlace place) {
        byte[] in = run(10, 50);
        StandIn.reply(place.op()).result(1).write(place.arg(), 0, filled(50, 0xEE)).queue();

        place.call().apply(in);

        StandIn.Call c = StandIn.onlyCall(place.op());
        assertArrayEquals(run(10, 50), c.bytes(place.arg()));
        assertEquals(50, c.arg(place.arg() + 1));
        assertArrayEquals(run(10, 50), in);
    }

    @ParameterizedTest(name = "result {0}")
    @ValueSource(longs = {0, 1})
    void decryptPioDataTransformsItsDataInPlaceAfterAnyResult(long result) {
        byte[] data = run(1, 32);
        byte[] second = run(50, 8);
        StandIn.answer(Op.VX_DECRYPT_PIO_DATA).result(result).write(0, 30, filled(2, 0xDD)).queue();

        assertEquals(result, VarnixJNI.vxDecryptPioData(data, second));

        StandIn.Call c = StandIn.onlyCall(Op.VX_DECRYPT_PIO_DATA);
        assertArrayEquals(run(1, 32), c.bytes(0));
        assertEquals(32, c.arg(1));
        assertArrayEquals(run(50, 8), c.bytes(2));
        byte[] expected = run(1, 32);
        expected[30] = expected[31] = (byte) 0xDD;
        assertArrayEquals(expected, data);
    }

    @Test
    void digestPassesBothArraysWithTheirLengths() {
        byte[] out = new byte[32];
        StandIn.answer(Op.VX_CALCULATE_DIGEST).result(32).write(2, 0, filled(32, 0x99)).queue();

        assertEquals(32, VarnixJNI.vxCalculateDigest(run(0, 100), out));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CALCULATE_DIGEST);
        assertArrayEquals(run(0, 100), c.bytes(0));
        assertEquals(100, c.arg(1));
        assertEquals(32, c.arg(3));
        assertArrayEquals(filled(32, 0x99), out);
    }

    /** The natives that read a VXAUTHENTICATE, with the argument that carries it. */
    static Stream<Arguments> authenticators() {
        return Stream.of(
                Arguments.of("VxCalculateSignature", 1,
                        (Function<Varnix.VXAUTHENTICATE, Integer>) a -> VarnixJNI.vxCalculateSignature(1, a, null)),
                Arguments.of("VxGetPublicKey", 1,
                        (Function<Varnix.VXAUTHENTICATE, Integer>) a -> VarnixJNI.vxGetPublicKey(1, a, null)),
                Arguments.of("VxValidateSignature", 0,
                        (Function<Varnix.VXAUTHENTICATE, Integer>) a -> VarnixJNI.vxValidateSignature(a, null, null)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("authenticators")
    void authenticateRecordCarriesEveryFieldAndATwentyByteDigestIsPaddedWithZeros(String op, int arg,
            Function<Varnix.VXAUTHENTICATE, Integer> call) {
        Varnix.VXAUTHENTICATE auth = new Varnix.VXAUTHENTICATE();
        CryptLayouts.AUTHENTICATE.fillJava(auth);
        auth.vxBoxInfo.boxPublicKey = run(1, 64);
        auth.vxBoxInfo.serialPublicKey = run(0x80, 70);
        auth.digest = run(0x40, 20);

        call.apply(auth);

        byte[] r = StandIn.onlyCall(op).bytes(arg);
        CryptLayouts.AUTHENTICATE.assertRead(r);
        assertArrayEquals(run(1, 64), Le.slice(r, 36, 64));
        assertArrayEquals(run(0x80, 64), Le.slice(r, 100, 64));
        assertArrayEquals(field(run(0x40, 20), 32), Le.slice(r, 168, 32));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("authenticators")
    void nullBoxInfoAndDigestPassZeros(String op, int arg, Function<Varnix.VXAUTHENTICATE, Integer> call) {
        Varnix.VXAUTHENTICATE auth = new Varnix.VXAUTHENTICATE();
        auth.ctrl = 9;
        auth.vxBoxInfo = null;
        auth.digest = null;

        call.apply(auth);

        byte[] r = StandIn.onlyCall(op).bytes(arg);
        assertEquals(9, Le.u32(r, 0));
        assertArrayEquals(new byte[176], Le.slice(r, 24, 176));
    }

    @Test
    void handleNativesPassTheHandleWhole() {
        VarnixJNI.vxCalculateSignature(-2L, AUTH, null);
        VarnixJNI.vxGetPublicKey(0x8000_0000_0000_0001L, AUTH, null);
        VarnixJNI.vxGetSecureData(0xFFFF_FFFFL, new Varnix.VXSECUREDATA(), new Varnix.VXENTRYDATA());
        VarnixJNI.vxCalculatePioCoreKey(0x1_0000_0000L, new Varnix.VXPIOCK(), null);

        assertEquals(-2L, StandIn.callsTo(Op.VX_CALCULATE_SIGNATURE).get(0).arg(0));
        assertEquals(0x8000_0000_0000_0001L, StandIn.callsTo(Op.VX_GET_PUBLIC_KEY).get(0).arg(0));
        assertEquals(0xFFFF_FFFFL, StandIn.callsTo(Op.VX_GET_SECURE_DATA).get(0).arg(0));
        assertEquals(0x1_0000_0000L, StandIn.callsTo(Op.VX_CALCULATE_PIO_CORE_KEY).get(0).arg(0));
    }

    @Test
    void secureDataRecordCarriesEveryFieldInItsNativeOrder() {
        Varnix.VXSECUREDATA secure = new Varnix.VXSECUREDATA();
        CryptLayouts.SECUREDATA.fillJava(secure);
        secure.pioEncryptionKey = run(0x30, 20);

        VarnixJNI.vxGetSecureData(1, secure, new Varnix.VXENTRYDATA());

        byte[] r = StandIn.onlyCall(Op.VX_GET_SECURE_DATA).bytes(1);
        CryptLayouts.SECUREDATA.assertRead(r);
        assertArrayEquals(run(0x30, 16), Le.slice(r, 28, 16));
    }

    @Test
    void pioTypeComesBeforeExtType() {
        Varnix.VXSECUREDATA secure = new Varnix.VXSECUREDATA();
        secure.pioType = 1;
        secure.extType = 2;

        VarnixJNI.vxGetSecureData(1, secure, new Varnix.VXENTRYDATA());

        byte[] r = StandIn.onlyCall(Op.VX_GET_SECURE_DATA).bytes(1);
        assertEquals(1, Le.u16(r, 24));
        assertEquals(2, Le.u16(r, 26));
    }

    @ParameterizedTest(name = "result {0}, data {1}")
    @CsvSource({"0, -1", "0, 40", "1, -1", "1, 4", "1, 0"})
    void secureDataWritesItsEntryDataAfterAnyResult(long result, int dataLength) {
        byte[] entry = new byte[528];
        System.arraycopy(Le.u32(0x8000_0001L), 0, entry, 0, 4);
        System.arraycopy(Le.u32(7), 0, entry, 4, 4);
        System.arraycopy(Le.u32(8), 0, entry, 8, 4);
        System.arraycopy(Le.u32(6), 0, entry, 12, 4);
        System.arraycopy(run(1, 6), 0, entry, 16, 6);
        StandIn.answer(Op.VX_GET_SECURE_DATA).result(result).write(2, 0, entry).queue();
        Varnix.VXENTRYDATA data = new Varnix.VXENTRYDATA();
        data.data = key(dataLength, 0x70);

        assertEquals(result, VarnixJNI.vxGetSecureData(1, new Varnix.VXSECUREDATA(), data));

        assertArrayEquals(new byte[528], StandIn.onlyCall(Op.VX_GET_SECURE_DATA).bytes(2), "a zeroed record");
        assertEquals(0x8000_0001L, data.ctrl);
        assertEquals(7, data.dependency);
        assertEquals(8, data.reserve);
        byte[] expected;
        if (dataLength < 0) {
            expected = run(1, 6);
        } else {
            expected = key(dataLength, 0x70);
            System.arraycopy(run(1, 6), 0, expected, 0, Math.min(6, dataLength));
        }
        assertArrayEquals(expected, data.data);
    }

    @Test
    void pioCoreKeyRecordCarriesItsSecureDataAndCodes() {
        Varnix.VXPIOCK pioCk = new Varnix.VXPIOCK();
        CryptLayouts.PIOCK.fillJava(pioCk);
        pioCk.vxSecureData.pioEncryptionKey = run(0x30, 16);

        VarnixJNI.vxCalculatePioCoreKey(1, pioCk, null);

        byte[] r = StandIn.onlyCall(Op.VX_CALCULATE_PIO_CORE_KEY).bytes(1);
        CryptLayouts.PIOCK.assertRead(r);
        assertArrayEquals(run(0x30, 16), Le.slice(r, 28, 16));
    }

    @ParameterizedTest(name = "extFirmKey of {0} bytes")
    @ValueSource(ints = {-1, 0, 16, 32})
    void pioCoreKeyLengthIsTheKeyArrayLength(int length) {
        Varnix.VXPIOCK pioCk = new Varnix.VXPIOCK();
        pioCk.ctrl = 1;  // no mode drops this key length
        byte[] key = key(length, 0x61);
        pioCk.extFirmKey = key;

        VarnixJNI.vxCalculatePioCoreKey(1, pioCk, null);

        byte[] r = StandIn.onlyCall(Op.VX_CALCULATE_PIO_CORE_KEY).bytes(1);
        assertEquals(Math.max(length, 0), Le.u32(r, 64));
        assertArrayEquals(field(key, 32), Le.slice(r, 68, 32));
    }
}
