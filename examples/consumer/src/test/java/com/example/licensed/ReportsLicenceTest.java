package com.example.licensed;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.tesk.vx.api.Access;
import com.tesk.vx.api.AccessRequest;
import com.tesk.vx.api.VxException;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import java.util.Optional;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * The reports seat of a licensed program, tested through the layer against the test kit's
 * stand-in runtime: once in its simulated world, once with answers scripted for the test.
 */
class ReportsLicenceTest {
    private static final long LEDGER = 600011;  // the world's firm item of the program's vendor
    private static final long REPORTS = 12;     // its product item with one seat

    private final VxRuntime runtime = VxRuntime.using(SimulatedWorld.vocabulary());

    @BeforeEach
    void freshStandIn() {
        StandIn.reset();
    }

    @Test
    void theWorldGrantsTheOnlyReportsSeatToOneExclusiveAccess() {
        StandIn.useWorld();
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

    // TYPED ANSWERS: the test kit's typed answers and JUnit extension are on their way; once
    // they ship, the answer below is scripted with them instead of StandIn.reply.
    @Test
    void aScriptedRefusalReachesTheProgramWithTheWorldsName() {
        StandIn.reply("VxAccess").result(0).lastError(42).queue();

        VxException refused = assertThrows(VxException.class, () -> runtime.open(LEDGER, REPORTS));

        assertEquals(42, refused.code());
        assertEquals(Optional.of("NO_MORE_LICENSES"), refused.name());
    }
}
