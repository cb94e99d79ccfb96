package com.tesk.vx.crypt;

import static com.tesk.vx.crypt.CryptLayouts.filled;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.List;
import java.util.function.Supplier;
import java.util.function.ToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Calls the bridge refuses with last-error code 105: a missing record or nested object, or an
 * extended firm key longer than its field. The runtime is never reached and the caller's arrays
 * and objects keep what they held.
 */
class CryptRefusalsTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** A new record object whose field at {@code path} is set to {@code value}. */
    private static <T> T with(Supplier<T> make, String path, Object value) {
        T obj = make.get();
        Fields.set(obj, path, value);
        return obj;
    }

    /** A record without its crypt description. */
    private static <T> T noBase(Supplier<T> make) {
        return with(make, "vxBaseCrypt", null);
    }

    /**
     * A key array of n bytes, in a record whose ctrl is 1: a mode that passes no key length, so
     * the array's length alone decides.
     */
    private static <T> T withKey(Supplier<T> make, int n) {
        T obj = with(make, "extFirmKey", new byte[n]);
        Fields.set(obj, "ctrl", 1L);
        return obj;
    }

    private static Arguments refused(String name, ToIntFunction<byte[]> call) {
        return Arguments.of(name, call);
    }

    /** Each refused call, given an array of the caller's that must stay as it was. */
    static Stream<Arguments> refusals() {
        return Stream.of(
                refused("vxCrypt, null record", a -> VarnixJNI.vxCrypt(1, 2, null, a)),
                refused("vxCrypt, null vxBaseCrypt", a -> VarnixJNI.vxCrypt(1, 2, noBase(Varnix.VXCRYPT::new), a)),
                refused("vxCrypt2, null record", a -> VarnixJNI.vxCrypt2(1, 2, null, a)),
                refused("vxCrypt2, null vxBaseCrypt", a -> VarnixJNI.vxCrypt2(1, 2, noBase(Varnix.VXCRYPT2::new), a)),
                refused("vxCryptSim, null record", a -> VarnixJNI.vxCryptSim(1, 2, null, a)),
                refused("vxCryptSim, null vxBaseCrypt", a -> VarnixJNI.vxCryptSim(1, 2, noBase(Varnix.VXCRYPTSIM::new), a)),
                refused("vxCryptSim, 33-byte extFirmKey",
                        a -> VarnixJNI.vxCryptSim(1, 2, withKey(Varnix.VXCRYPTSIM::new, 33), a)),
                refused("vxCryptSim2, null record", a -> VarnixJNI.vxCryptSim2(1, 2, null, a)),
                refused("vxCryptSim2, null vxBaseCrypt",
                        a -> VarnixJNI.vxCryptSim2(1, 2, noBase(Varnix.VXCRYPTSIM2::new), a)),
                refused("vxCryptSim2, 33-byte extFirmKey",
                        a -> VarnixJNI.vxCryptSim2(1, 2, withKey(Varnix.VXCRYPTSIM2::new, 33), a)),
                refused("vxCalculateSignature, null record", a -> VarnixJNI.vxCalculateSignature(1, null, a)),
                refused("vxGetPublicKey, null record", a -> VarnixJNI.vxGetPublicKey(1, null, a)),
                refused("vxValidateSignature, null record", a -> VarnixJNI.vxValidateSignature(null, a, a)),
                refused("vxGetSecureData, null secure data", a -> VarnixJNI.vxGetSecureData(1, null, entry(a))),
                refused("vxGetSecureData, null vxBaseCrypt",
                        a -> VarnixJNI.vxGetSecureData(1, noBase(Varnix.VXSECUREDATA::new), entry(a))),
                refused("vxGetSecureData, null entry data", a -> VarnixJNI.vxGetSecureData(1, new Varnix.VXSECUREDATA(), null)),
                refused("vxCalculatePioCoreKey, null record", a -> VarnixJNI.vxCalculatePioCoreKey(1, null, a)),
                refused("vxCalculatePioCoreKey, null vxSecureData",
                        a -> VarnixJNI.vxCalculatePioCoreKey(1, with(Varnix.VXPIOCK::new, "vxSecureData", null), a)),
                refused("vxCalculatePioCoreKey, null vxBaseCrypt in vxSecureData",
                        a -> VarnixJNI.vxCalculatePioCoreKey(1,
                                with(Varnix.VXPIOCK::new, "vxSecureData.vxBaseCrypt", null), a)),
                refused("vxCalculatePioCoreKey, 33-byte extFirmKey",
                        a -> VarnixJNI.vxCalculatePioCoreKey(1, withKey(Varnix.VXPIOCK::new, 33), a)),
                refused("vxCalculatePioCoreKey, 1000-byte extFirmKey",
                        a -> VarnixJNI.vxCalculatePioCoreKey(1, withKey(Varnix.VXPIOCK::new, 1000), a)));
    }

    private static Varnix.VXENTRYDATA entry(byte[] data) {
        Varnix.VXENTRYDATA e = new Varnix.VXENTRYDATA();
        e.data = data;
        return e;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void refusedWith105BeforeTheRuntimeAndWithoutTouchingJava(String name, ToIntFunction<byte[]> call) {
        byte[] array = filled(48, 0x5C);
        VarnixJNI.vxSetLastErrorCode(0);
        StandIn.reset();

        assertEquals(0, call.applyAsInt(array));

        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
        assertArrayEquals(filled(48, 0x5C), array);
    }

    @Test
    void refusedSecureDataLeavesTheEntryDataAsItWas() {
        Varnix.VXENTRYDATA untouched = entry(null);

        VarnixJNI.vxGetSecureData(1, noBase(Varnix.VXSECUREDATA::new), untouched);

        assertNull(untouched.data, "no new data array for a refused call");
        assertEquals(0, untouched.ctrl);
    }

    /** One JVM with a small address space serves every row of the table below. */
    private static final ChildJvm.Once WITHOUT_MEMORY = new ChildJvm.Once(
            () -> ChildJvm.runWithAddressLimit(ChildJvm.logs(), 2048, CryptWithoutMemory.class.getName()));

    /** A missing crypt description gives 105 even where the buffer could not be allocated either. */
    @ParameterizedTest(name = "{0}: {1}")
    @CsvSource({"vxCrypt, 108", "vxCrypt2, 108", "vxCryptSim, 108", "vxCryptSim2, 108", "vxCryptEcies, 108",
        "vxCalculateDigest, 108", "vxCalculateSignature, 108", "vxGetPublicKey, 108", "vxValidateSignature, 108",
        "vxCalculatePioCoreKey, 108", "vxGetPioDataKey, 108", "vxDecryptPioData, 108",
        "vxCrypt/noDescription, 105", "vxCrypt2/noDescription, 105", "vxCryptSim/noDescription, 105",
        "vxCryptSim2/noDescription, 105", "vxCalculatePioCoreKey/noDescription, 105"})
    void bufferThatCannotBeAllocatedIsRefusedAndNothingIsWritten(String name, int code) throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        ChildJvm.Result run = WITHOUT_MEMORY.result();

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains(name + " result=0 calls=[VxSetLastErrorCode] lastError=" + code + " unchanged=true"),
                run.output());
    }
}
