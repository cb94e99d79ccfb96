package com.tesk.vx.info;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;

/**
 * Run in a JVM with a small address space: each list native gets an array whose records need
 * gigabytes of native buffer. Prints, per native, what it returned, what it called and the
 * last-error code.
 */
public final class ListsWithoutMemory {
    private static final int ELEMENTS = 5_000_000;  // 528 to 678 bytes a record

    private ListsWithoutMemory() {}

    public static void main(String[] args) {
        StandIn.reset();
        report("licences", VarnixJNI.vxGetLicenseInfo(1, new Varnix.VXLICENSEINFO[ELEMENTS]));
        report("entrydata", VarnixJNI.vxGetInfo(1, 2, new Varnix.VXENTRYDATA[ELEMENTS]));
        report("contexts", VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[ELEMENTS]));
    }

    private static void report(String name, int result) {
        String calls = StandIn.allCalls().toString();
        System.out.println(name + " result=" + result + " calls=" + calls + " lastError=" + VarnixJNI.vxGetLastErrorCode());
        StandIn.reset();
    }
}
