package com.example.licensed;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.Varnix;
import com.tesk.vx.api.Access;
import com.tesk.vx.api.AccessRequest;
import com.tesk.vx.api.Box;
import com.tesk.vx.api.RuntimeVocabulary;
import com.tesk.vx.api.VxException;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.util.List;
import java.util.Optional;
import org.junit.jupiter.api.Test;

/**
 * The reports seat of a licensed program, tested through the layer against the test kit's
 * stand-in runtime: in its simulated world, and with answers scripted for the test (strict: an
 * operation the test did not script fails it).
 */
@StandInTest
class ReportsLicenceTest {
    private static final long LEDGER = 600011;  // the world's firm item of the program's vendor
    private static final long REPORTS = 12;     // its product item with one seat

    private final VxRuntime runtime = VxRuntime.using(SimulatedWorld.vocabulary());

    @Test
    @StandInTest(mode = StandIn.Mode.WORLD)
    void theWorldGrantsTheOnlyReportsSeatToOneExclusiveAccess() {
        AccessRequest reports = AccessRequest.of(LEDGER, REPORTS).withExclusive();

        try (Access access = runtime.open(reports)) {
            assertEquals("3-3000042", access.box().label());

            VxException refused = assertThrows(VxException.class, () -> runtime.open(reports));
            assertEquals(Optional.of("ENTRY_LOCKED"), refused.name());
        }
        try (Access again = runtime.open(reports)) {
            assertEquals("3-3000042", again.box().label());
        }
    }

    @Test
    void aScriptedRefusalReachesTheProgramWithTheWorldsName() {
        StandIn.refuse(Op.VX_ACCESS, 42);

        VxException refused = assertThrows(VxException.class, () -> runtime.open(LEDGER, REPORTS));

        assertEquals(42, refused.code());
        assertEquals(Optional.of("NO_MORE_LICENSES"), refused.name());
    }

    @Test
    void theBoxesComeFromTypedAnswers() {
        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
        box.majorVersion = 2;
        box.minorVersion = 10;
        box.boxMask = 3;
        box.serialNumber = 3_000_042;
        // One list answer serves both of the layer's calls: how many, then the records.
        StandIn.answer(Op.VX_GET_BOXES).records(2, box).queue();

        assertEquals(List.of(new Box(2, 10, 3, 3_000_042)), runtime.boxes());
        assertEquals(SimulatedWorld.vocabulary().control(RuntimeVocabulary.Action.LIST_BOXES),
                StandIn.callsTo(Op.VX_GET_BOXES).get(0).arg(1));
    }
}
