package com.example.licensed;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import org.junit.jupiter.api.Test;

class RuntimeVersionTest {
    @Test
    void readsTheVersionTheRuntimeReports() {
        StandIn.reset();
        StandIn.reply("VxGetVersion").result(0x0207_0001L).queue();

        assertEquals(0x0207_0001L, VarnixJNI.vxGetVersion(0));
        assertEquals(0, StandIn.onlyCall("VxGetVersion").arg(0));
    }
}
