package com.tesk.vx.softlic;

import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import java.util.function.IntSupplier;

/**
 * Run in a JVM whose address limit leaves less room than its Java heap holds: each native gets
 * an array (or a text) whose native copy cannot be allocated. Prints, per native, what it
 * returned, what it called and the last-error code.
 */
public final class ActWithoutMemory {
    static final int SIZE = 900 << 20;

    private ActWithoutMemory() {}

    /** With the argument "text", the text of vxActLicenseControlActivate; otherwise the byte arrays. */
    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("text")) {
            String text = "a".repeat(SIZE);
            report("activate", () -> VarnixJNI.vxActLicenseControlActivate(1, 2, text));
            return;
        }
        byte[] big = new byte[SIZE];
        report("activation", () -> VarnixJNI.vxActLicenseControlActivation(1, 2, new VarnixAct.VXACTSIGNATURE(), big));
        report("createDigests", () -> VarnixJNI.vxActLicenseControlCreateDigests(1, 2, big, new VarnixAct.VXACTDIGEST()));
        report("createLicenseInfo", () -> VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2,
                new VarnixAct.VXACTLICENSEDATA(), big));
        report("createLicenseRequestFile", () -> VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(1, 2,
                new VarnixAct.VXACTREQUEST(), big));
        report("createSymKey", () -> VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, big, new VarnixAct.VXACTSYMKEY()));
        report("getFileInfo", () -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, big, new VarnixAct.VXACTFILEINFO()));
        report("getFileInfo2", () -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, big, new VarnixAct.VXACTFILEINFO2()));
        report("register", () -> VarnixJNI.vxActLicenseControlRegister(1, 2, big));
    }

    private static void report(String name, IntSupplier call) {
        StandIn.reset();
        int result = call.getAsInt();
        System.out.println(name + " result=" + result + " calls=" + StandIn.allCalls() + " lastError="
                + VarnixJNI.vxGetLastErrorCode());
    }
}
