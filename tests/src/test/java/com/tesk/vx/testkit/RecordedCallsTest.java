package com.tesk.vx.testkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.Access;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.util.List;
import org.junit.jupiter.api.Test;

@StandInTest
class RecordedCallsTest {
    private static final VxRuntime RUNTIME = VxRuntime.using(SimulatedWorld.vocabulary());

    private static List<Op> ops(List<StandIn.Call> calls) {
        return calls.stream().map(StandIn.Call::op).toList();
    }

    @Test
    void theLayersLastErrorBookkeepingIsLeftOutUnlessAsked() {
        StandIn.answer(Op.VX_ACCESS).result(0x51).queue();
        StandIn.answer(Op.VX_RELEASE).result(1).queue();

        Access access = RUNTIME.open(600011, 12);
        assertEquals(0, StandIn.onlyCall(Op.VX_ACCESS).arg(0));
        access.close();
        assertEquals(List.of(Op.VX_ACCESS, Op.VX_RELEASE), ops(StandIn.calls()));
        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE, Op.VX_ACCESS, Op.VX_SET_LAST_ERROR_CODE, Op.VX_RELEASE),
                ops(StandIn.allCalls()));
    }

    @Test
    void onlyCallOfABookkeepingOperationCountsTheBookkeeping() {
        assertEquals(0, VarnixJNI.vxAccess(1, null));

        assertEquals(List.of(), StandIn.calls());
        assertEquals(105, StandIn.onlyCall(Op.VX_SET_LAST_ERROR_CODE).arg(0));
    }

    @Test
    void onlyCallFailsWithTheCallsMade() {
        StandIn.answer(Op.VX_GET_VERSION).result(7).queue();
        StandIn.answer(Op.VX_CHECK_BOX).result(1).queue();
        VarnixJNI.vxGetVersion(0);
        VarnixJNI.vxCheckBox(0x51);

        AssertionError e = assertThrows(AssertionError.class, () -> StandIn.onlyCall(Op.VX_GET_VERSION));
        assertEquals("expected exactly one call to VxGetVersion, got [VxGetVersion, VxCheckBox]", e.getMessage());
    }

    @Test
    void aCallPastTheLastNamesTheCallsMade() {
        StandIn.answer(Op.VX_GET_VERSION).result(7).queue();
        VarnixJNI.vxSetLastErrorCode(0);
        VarnixJNI.vxGetVersion(0);

        List<StandIn.Call> releases = StandIn.callsTo(Op.VX_RELEASE);
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class, () -> releases.get(0));
        assertEquals("no call 0 to VxRelease: it was called 0 times; the calls: [VxSetLastErrorCode, VxGetVersion]",
                e.getMessage());
    }
}
