package com.example.licensed;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.Box;
import com.tesk.vx.api.RuntimeVocabulary;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.util.List;
import org.junit.jupiter.api.Test;

@StandInTest
class RuntimeVersionTest {
    /** The application's control value for listing boxes, as its runtime's documentation gives it. */
    private static final long LIST_BOXES = 0;

    @Test
    void readsTheVersionTheRuntimeReports() {
        StandIn.answer(Op.VX_GET_VERSION).result(0x0207_0001L).queue();

        assertEquals(0x0207_0001L, VarnixJNI.vxGetVersion(0));
        assertEquals(0, StandIn.onlyCall(Op.VX_GET_VERSION).arg(0));
    }

    @Test
    void listsTheBoxesTheRuntimeReports() {
        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
        box.majorVersion = 2;
        box.minorVersion = 10;
        box.boxMask = 3;
        box.serialNumber = 3_000_042;
        StandIn.answer(Op.VX_GET_BOXES).records(2, box).queue();

        VxRuntime runtime = VxRuntime.using(RuntimeVocabulary.builder()
                .control(RuntimeVocabulary.Action.LIST_BOXES, LIST_BOXES)
                .build());
        assertEquals(List.of(new Box(2, 10, 3, 3_000_042)), runtime.boxes());
        assertEquals(LIST_BOXES, StandIn.callsTo(Op.VX_GET_BOXES).get(0).arg(1));
    }
}
