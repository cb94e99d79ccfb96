package com.tesk.vx.remote;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.List;

/** The check that a native refused its call: result 0, the code set, no runtime operation called. */
final class Refused {
    private Refused() {}

    static void assertRefused(int code, int result) {
        assertEquals(0, result);
        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(code, VarnixJNI.vxGetLastErrorCode());
    }
}
