package com.tesk.vx.program;

import static com.tesk.vx.program.Steps.filled;
import static com.tesk.vx.program.Steps.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** vxValidateEntry, vxReserveFirmItem and vxSetCertifiedTimeUpdate. */
class ValidationTest {
    static final Layout BOXINFO = Steps.boxInfo(new Layout(144), "", 0);
    static final Layout SIGNEDTIME = OptionsTest.time(OptionsTest.time(OptionsTest.time(new Layout(64),
            "vxBoxTime.vxCertifiedTime.", 0), "vxBoxTime.vxBoxTime.", 16), "vxBoxTime.vxSystemTime.", 32);
    static final Layout DELETEFI = new Layout(32).u32("fiCtrl", 0).u32("firmCode", 4).u32("systemTime", 8)
            .u32("firmUpdateCounter", 12);

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    @Test
    void signedTimeValidationSendsBothRecordsAndChangesNeither() {
        StandIn.answer(Op.VX_VALIDATE_ENTRY).result(4).write(2, 0, filled(144, 0xFF)).write(3, 0, filled(64, 0xFF)).queue();
        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
        BOXINFO.fillJava(box);
        Varnix.VXSIGNEDTIME time = new Varnix.VXSIGNEDTIME();
        SIGNEDTIME.fillJava(time);
        time.trailingValidationBlock = run(1, 8);
        String before = Snapshot.of(box) + Snapshot.of(time);

        assertEquals(4, VarnixJNI.vxValidateEntry(5, 0x1_0000_0006L, box, time));

        StandIn.Call c = StandIn.onlyCall(Op.VX_VALIDATE_ENTRY);
        assertEquals(5, c.arg(0));
        assertEquals(6, c.arg(1));
        BOXINFO.assertRead(c.bytes(2));
        assertEquals(64, c.arg(4));
        byte[] r = c.bytes(3);
        SIGNEDTIME.assertRead(r);
        assertArrayEquals(Arrays.copyOf(run(1, 8), 16), Le.slice(r, 48, 16), "the second half of the block is zero");
        assertEquals(before, Snapshot.of(box) + Snapshot.of(time));
    }

    @Test
    void deletionValidationSendsItsRecordAndANullBoxInfoAsZeros() {
        Varnix.VXVALIDATE_DELETEFI deletion = new Varnix.VXVALIDATE_DELETEFI();
        DELETEFI.fillJava(deletion);
        deletion.trailingValidationBlock = run(9, 20);
        String before = Snapshot.of(deletion);

        VarnixJNI.vxValidateEntry(1, 2, null, deletion);

        StandIn.Call c = StandIn.onlyCall(Op.VX_VALIDATE_ENTRY);
        assertArrayEquals(new byte[144], c.bytes(2));
        assertEquals(32, c.arg(4));
        DELETEFI.assertRead(c.bytes(3));
        assertArrayEquals(run(9, 16), Le.slice(c.bytes(3), 16, 16));
        assertEquals(before, Snapshot.of(deletion));
    }

    @Test
    void missingSecondRecordIsRefusedWithItsCode() {
        assertEquals(0, VarnixJNI.vxValidateEntry(1, 2, new Varnix.VXBOXINFO(), (Varnix.VXSIGNEDTIME) null));
        assertEquals(112, VarnixJNI.vxGetLastErrorCode());
        assertEquals(0, VarnixJNI.vxValidateEntry(1, 2, new Varnix.VXBOXINFO(), (Varnix.VXVALIDATE_DELETEFI) null));
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());

        assertTrue(StandIn.callsTo(Op.VX_VALIDATE_ENTRY).isEmpty());
    }

    // Reservation.

    @Test
    void reservationIsWrittenIntoTheExistingArrays() {
        byte[] rec = new byte[24];
        System.arraycopy(Le.u16(0xFFFE), 0, rec, 0, 2);
        System.arraycopy(run(0x41, 16), 0, rec, 2, 16);
        System.arraycopy(run(0x61, 6), 0, rec, 18, 6);
        StandIn.answer(Op.VX_RESERVE_FIRM_ITEM).result(1).write(2, 0, rec).queue();
        Varnix.VXRESERVEFI o = new Varnix.VXRESERVEFI();
        byte[] session = filled(20, 0x55);
        o.sessionId = session;
        o.reserve = null;

        assertEquals(1, VarnixJNI.vxReserveFirmItem(3, 0x1_0000_0004L, o));

        StandIn.Call c = StandIn.onlyCall(Op.VX_RESERVE_FIRM_ITEM);
        assertEquals(3, c.arg(0));
        assertEquals(4, c.arg(1));
        assertArrayEquals(new byte[24], c.bytes(2), "the object is not read");
        assertEquals(-2, o.firmItemRef);
        assertArrayEquals(run(0x41, 16), Arrays.copyOf(o.sessionId, 16));
        assertArrayEquals(filled(4, 0x55), Le.slice(o.sessionId, 16, 4));
        assertNull(o.reserve);
    }

    @Test
    void failedReservationStillWritesWhatTheRuntimeLeft() {
        StandIn.answer(Op.VX_RESERVE_FIRM_ITEM).result(0).lastError(40).queue();
        Varnix.VXRESERVEFI o = new Varnix.VXRESERVEFI();
        o.firmItemRef = 9;
        o.sessionId = filled(16, 0x55);
        o.reserve = filled(3, 0x55);

        assertEquals(0, VarnixJNI.vxReserveFirmItem(1, 2, o));

        assertEquals(0, o.firmItemRef);
        assertArrayEquals(new byte[16], o.sessionId);
        assertArrayEquals(new byte[3], o.reserve);
        assertEquals(40, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void missingReservationObjectIsRefused() {
        assertEquals(0, VarnixJNI.vxReserveFirmItem(1, 2, null));

        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
        assertTrue(StandIn.callsTo(Op.VX_RESERVE_FIRM_ITEM).isEmpty());
    }

    // Certified time.

    @ParameterizedTest(name = "update of {0}")
    @CsvSource({"-1", "0", "1", "5"})
    void updateGoesWithAZeroByteAfterIt(int length) {
        StandIn.answer(Op.VX_SET_CERTIFIED_TIME_UPDATE).result(8).queue();
        byte[] update = length < 0 ? null : run(0x31, length);

        assertEquals(8, VarnixJNI.vxSetCertifiedTimeUpdate(0x1_2345_6789L, update));

        StandIn.Call c = StandIn.onlyCall(Op.VX_SET_CERTIFIED_TIME_UPDATE);
        assertEquals(0x1_2345_6789L, c.arg(0));
        if (length <= 0) {
            assertTrue(c.isNull(1));
        } else {
            assertArrayEquals(Arrays.copyOf(run(0x31, length), length + 1), c.bytes(1));
        }
    }

    @Test
    void updateArrayIsNeverChanged() {
        byte[] update = run(1, 3);

        VarnixJNI.vxSetCertifiedTimeUpdate(1, update);

        assertArrayEquals(run(1, 3), update);
        assertEquals(List.of(Op.VX_SET_CERTIFIED_TIME_UPDATE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
    }
}
