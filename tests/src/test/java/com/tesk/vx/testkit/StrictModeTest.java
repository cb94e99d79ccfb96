package com.tesk.vx.testkit;

import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/** The strict and lenient modes through StandIn itself, as a test without the extension uses them. */
class StrictModeTest {
    @AfterEach
    void lenientAgain() {
        StandIn.reset();
    }

    @Test
    void anUnscriptedOperationIsReportedWithTheCallsUpToIt() {
        StandIn.reset(StandIn.Mode.STRICT);
        StandIn.answer(Op.VX_ACCESS).result(0x51).queue();

        VarnixJNI.vxSetLastErrorCode(0);
        assertEquals(0x51, VarnixJNI.vxAccess(0, new com.tesk.vx.Varnix.VXACCESS()));
        assertEquals(0, VarnixJNI.vxRelease(0x51));
        assertEquals(0, VarnixJNI.vxGetVersion(0));

        assertEquals(List.of(Op.VX_RELEASE, Op.VX_GET_VERSION),
                StandIn.unscriptedCalls().stream().map(StandIn.Call::op).toList());
        AssertionError e = assertThrows(AssertionError.class, StandIn::assertAllScripted);
        assertEquals("VxRelease was called with nothing scripted (strict mode); the calls up to it: [VxAccess, VxRelease];"
                + " unscripted too: [VxGetVersion]", e.getMessage());
    }

    @Test
    void theLastErrorBookkeepingIsNeverUnscripted() {
        StandIn.reset(StandIn.Mode.STRICT);

        VarnixJNI.vxSetLastErrorCode(7);
        assertEquals(7, VarnixJNI.vxGetLastErrorCode());
        assertEquals(0, VarnixJNI.vxAccess(1, null));  // the bridge refuses it and leaves 105: no runtime call
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());

        assertEquals(List.of(), StandIn.unscriptedCalls());
        assertDoesNotThrow(StandIn::assertAllScripted);
    }

    @Test
    void resetForgetsTheUnscriptedCalls() {
        StandIn.reset(StandIn.Mode.STRICT);
        VarnixJNI.vxRelease(0x51);

        StandIn.reset(StandIn.Mode.STRICT);
        assertDoesNotThrow(StandIn::assertAllScripted);
    }

    @Test
    void lenientModeAnswersZeroAndNotesNothing() {
        StandIn.reset();

        assertEquals(0, VarnixJNI.vxRelease(0x51));
        assertEquals(List.of(Op.VX_RELEASE), StandIn.calls().stream().map(StandIn.Call::op).toList());
        assertEquals(List.of(), StandIn.unscriptedCalls());
        assertDoesNotThrow(StandIn::assertAllScripted);
    }
}
