package com.example.licensed;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import org.junit.jupiter.api.Test;

class RuntimeVersionTest {
    @Test
    void readsTheVersionTheRuntimeReports() {
        StandIn.reset();
        StandIn.answer(Op.VX_GET_VERSION).result(0x0207_0001L).queue();

        assertEquals(0x0207_0001L, VarnixJNI.vxGetVersion(0));
        assertEquals(0, StandIn.onlyCall(Op.VX_GET_VERSION).arg(0));
    }
}
