package com.tesk.vx.program;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;

/**
 * Run in a JVM whose address space has room for one large Java array but not for a native copy
 * of it: each native that copies an array into a heap buffer gets that array. Prints, per
 * native, what it returned, what it called, the last-error code and whether the array kept its
 * marked first bytes.
 */
public final class ProgramWithoutMemory {
    static final int LENGTH = 1_000_000_000;

    private ProgramWithoutMemory() {}

    public static void main(String[] args) {
        byte[] big = new byte[LENGTH];
        for (int i = 0; i < 8; i++) {
            big[i] = 0x55;
        }
        StandIn.reset();
        report("stepOutput", VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_BOXCONTROL(), big), big);
        report("rawPlainInput", VarnixJNI.vxProgram(1, 0x80, big, null), big);
        report("rawTerminatedInput", VarnixJNI.vxProgram(1, 0, big, null), big);
        report("rawOutput", VarnixJNI.vxProgram(1, 0x80, (byte[]) null, big), big);
        report("update", VarnixJNI.vxSetCertifiedTimeUpdate(1, big), big);
    }

    private static void report(String name, int result, byte[] big) {
        boolean kept = true;
        for (int i = 0; i < 8; i++) {
            kept &= big[i] == 0x55;
        }
        System.out.println(name + " result=" + result + " calls=" + StandIn.allCalls() + " lastError="
                + VarnixJNI.vxGetLastErrorCode() + " kept=" + kept);
        StandIn.reset();
    }
}
