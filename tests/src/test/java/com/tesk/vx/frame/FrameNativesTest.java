package com.tesk.vx.frame;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.function.IntSupplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

class FrameNativesTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    @ParameterizedTest
    @ValueSource(longs = {0L, 1L, 0x7FFFFFFFL, 0x80000000L, 0xFFFFFFFFL, 0x1_0000_0000L, 0x1234_5678_9ABC_DEF0L, -1L, Long.MIN_VALUE})
    void versionQueryPassesAll64HandleBits(long handle) {
        StandIn.answer(Op.VX_GET_VERSION).result(5).queue();

        assertEquals(5, VarnixJNI.vxGetVersion(handle));
        assertEquals(handle, StandIn.onlyCall(Op.VX_GET_VERSION).arg(0));
    }

    @ParameterizedTest
    @ValueSource(longs = {0L, 1L, 0x7FFFFFFFL, 0x80000000L, 0xFFFFFFFEL, 0xFFFFFFFFL})
    void versionComesBackZeroExtended(long version) {
        StandIn.answer(Op.VX_GET_VERSION).result(version).queue();

        long got = VarnixJNI.vxGetVersion(1);

        assertEquals(version, got);
        assertTrue(got >= 0);
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 1, 105, 304, 0x7FFFFFFF, 0x80000000, -1})
    void lastErrorCodeRoundTripsAll32Bits(int code) {
        VarnixJNI.vxSetLastErrorCode(code);

        assertEquals(code & 0xFFFFFFFFL, StandIn.onlyCall(Op.VX_SET_LAST_ERROR_CODE).arg(0));
        assertEquals(code, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void lastErrorCodeBelongsToTheCallingThread() throws InterruptedException {
        VarnixJNI.vxSetLastErrorCode(17);
        int[] seen = new int[1];
        Thread other = new Thread(() -> seen[0] = VarnixJNI.vxGetLastErrorCode());
        other.start();
        other.join();

        assertEquals(0, seen[0]);
        assertEquals(17, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void loadLibReturnsZeroAndCallsNothing() {
        assertEquals(0, VarnixJNI.vxLoadLib());
        assertEquals(0, StandIn.allCalls().size());
    }

    static Stream<Arguments> refusedOverloads() {
        Varnix.VXCREATEITEM item = new Varnix.VXCREATEITEM();
        byte[] out = new byte[8];
        return Stream.of(
                refused("vxCreateLicenseFile", () -> VarnixJNI.vxCreateLicenseFile(1, 2, "license.dat")),
                refused("vxCreateLicenseFile(null)", () -> VarnixJNI.vxCreateLicenseFile(0, 0, null)),
                refused("vxCreateSequence(WRITEADD)", () -> VarnixJNI.vxCreateSequence(1, 2, item, new Varnix.VXENABLING_WRITEADD())),
                refused("vxCreateSequence(WRITEADD, nulls)", () -> VarnixJNI.vxCreateSequence(0, 0, null, (Varnix.VXENABLING_WRITEADD) null)),
                refused("vxCreateSequence(WRITEATTACHDETACH)", () -> VarnixJNI.vxCreateSequence(1, 2, item, new Varnix.VXENABLING_WRITEATTACHDETACH())),
                refused("vxCreateSequence(WRITEATTACHDETACH, nulls)", () -> VarnixJNI.vxCreateSequence(0, 0, null, (Varnix.VXENABLING_WRITEATTACHDETACH) null)),
                refused("vxCreateSequence(WRITEDELETE)", () -> VarnixJNI.vxCreateSequence(1, 2, item, new Varnix.VXENABLING_WRITEDELETE())),
                refused("vxCreateSequence(WRITEDELETE, nulls)", () -> VarnixJNI.vxCreateSequence(0, 0, null, (Varnix.VXENABLING_WRITEDELETE) null)),
                refused("vxCreateSequence(WRITEUPDATE)", () -> VarnixJNI.vxCreateSequence(1, 2, item, new Varnix.VXENABLING_WRITEUPDATE())),
                refused("vxCreateSequence(WRITEUPDATE, nulls)", () -> VarnixJNI.vxCreateSequence(0, 0, null, (Varnix.VXENABLING_WRITEUPDATE) null)),
                refused("vxGetInfo(ENABLEBLOCKITEM_LIST)", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXENABLING_ENABLEBLOCKITEM_LIST())),
                refused("vxGetInfo(ENABLEBLOCKITEM_LIST, null)", () -> VarnixJNI.vxGetInfo(0, 0, (Varnix.VXENABLING_ENABLEBLOCKITEM_LIST) null)),
                refused("vxProgram(WRITEADD)", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXENABLING_WRITEADD(), out)),
                refused("vxProgram(WRITEADD, nulls)", () -> VarnixJNI.vxProgram(0, 0, (Varnix.VXENABLING_WRITEADD) null, null)),
                refused("vxProgram(WRITEATTACHDETACH)", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXENABLING_WRITEATTACHDETACH(), out)),
                refused("vxProgram(WRITEATTACHDETACH, nulls)", () -> VarnixJNI.vxProgram(0, 0, (Varnix.VXENABLING_WRITEATTACHDETACH) null, null)),
                refused("vxProgram(WRITEDELETE)", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXENABLING_WRITEDELETE(), out)),
                refused("vxProgram(WRITEDELETE, nulls)", () -> VarnixJNI.vxProgram(0, 0, (Varnix.VXENABLING_WRITEDELETE) null, null)),
                refused("vxProgram(BOXPASSWORD)", () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_BOXPASSWORD(), out)),
                refused("vxProgram(BOXPASSWORD, nulls)", () -> VarnixJNI.vxProgram(0, 0, (Varnix.VXPROGRAM_BOXPASSWORD) null, null)));
    }

    private static Arguments refused(String name, IntSupplier call) {
        return Arguments.of(name, call);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedOverloads")
    void refusedOverloadsLeave304AndCallNoOperation(String name, IntSupplier call) {
        VarnixJNI.vxSetLastErrorCode(7);
        StandIn.reset();

        assertEquals(0, call.getAsInt());

        assertEquals(304, StandIn.onlyCall(Op.VX_SET_LAST_ERROR_CODE).arg(0));
        assertEquals(304, VarnixJNI.vxGetLastErrorCode());
    }
}
