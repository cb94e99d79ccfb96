package com.tesk.vx.stack;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandInModes;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * Run in a JVM of its own: for one case, threads with stacks of 256 KiB, 1 MiB and the default
 * size each recurse until the stack is exhausted, calling the case's native at every depth
 * against a stand-in that answers every call with success. Prints one line per thread: its stack
 * size, the depth reached and how the dive ended.
 */
public final class StackDive {
    /** The largest record of each family of natives, and a native without a record as the control. */
    static final Map<String, Runnable> CASES = new LinkedHashMap<>();

    static {
        CASES.put("vxGetVersion", () -> VarnixJNI.vxGetVersion(0));
        CASES.put("vxProgram/UPDATE_FIRMITEM",
                () -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_UPDATE_FIRMITEM(), new byte[8]));
        CASES.put("vxCreateSequence/UPDATE_FIRMITEM", () -> VarnixJNI.vxCreateSequence(1, 2,
                new Varnix.VXCREATEITEM(), new Varnix.VXPROGRAM_UPDATE_FIRMITEM()));
        CASES.put("vxActLicenseControlGetFileInfo2",
                () -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, new byte[8], new VarnixAct.VXACTFILEINFO2()));
        CASES.put("vxActLicenseControlCreate",
                () -> VarnixJNI.vxActLicenseControlCreate(1, 2, new VarnixAct.VXACTLICENSEDATA()));
        CASES.put("vxGetInfoVxActLicenseInfo",
                () -> VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, new VarnixAct.VXACTLICENSEINFO()));
        CASES.put("vxActLicenseControlCreateLicenseRequestFile", () -> VarnixJNI
                .vxActLicenseControlCreateLicenseRequestFile(1, 2, new VarnixAct.VXACTREQUEST(), new byte[8]));
        CASES.put("vxAccess2", () -> VarnixJNI.vxAccess2(0, new Varnix.VXACCESS2()));
        CASES.put("vxGetInfo_vxbe2", () -> VarnixJNI.vxGetInfo_vxbe2(1, 2, new Varnix.VXBOXENTRY2()));
        CASES.put("vxGetInfo_vxci", () -> VarnixJNI.vxGetInfo_vxci(1, 2, new Varnix.VXCLOUDLICENSEINFO()));
        CASES.put("vxGetLicenseInfo", () -> VarnixJNI.vxGetLicenseInfo(0, new Varnix.VXLICENSEINFO[2]));
        CASES.put("vxGetInfo/VXNETINFOUSER_EXT", () -> VarnixJNI.vxGetInfo(1, 2, new Varnix.VXNETINFOUSER_EXT[2]));
        CASES.put("vxGetServers", () -> VarnixJNI.vxGetServers(0, new StringBuffer()));
        CASES.put("vxCreateProductItemOption/VXCPIO_TEXT",
                () -> VarnixJNI.vxCreateProductItemOption(1, 2, new Varnix.VXCPIO_TEXT()));
        CASES.put("vxGetSecureData",
                () -> VarnixJNI.vxGetSecureData(1, new Varnix.VXSECUREDATA(), new Varnix.VXENTRYDATA()));
        CASES.put("vxExecuteRemoteUpdate",
                () -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, new byte[8], new Varnix.VXFAS[2], new Varnix.VXFAS[2],
                        new Varnix.IntRef()));
    }

    static final long[] STACK_SIZES = {256 << 10, 1 << 20, 0};

    private StackDive() {}

    public static void main(String[] args) throws InterruptedException {
        Runnable call = CASES.get(args[0]);
        StandInModes.useUniform(1);
        call.run();  // the class caches are filled before the dive
        for (long size : STACK_SIZES) {
            Diver diver = new Diver(call);
            Thread thread = new Thread(null, diver, "dive-" + size, size);
            System.out.println("dive stack=" + size + " started");
            thread.start();
            thread.join();
            System.out.println("dive stack=" + size + " depth=" + diver.depth + " ended=" + diver.ending);
        }
    }

    /** Calls the native, then itself, until the stack runs out. */
    private static final class Diver implements Runnable {
        private final Runnable call;
        int depth;
        String ending = "none";

        Diver(Runnable call) {
            this.call = call;
        }

        @Override
        public void run() {
            try {
                dive(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            } catch (StackOverflowError e) {
                ending = "StackOverflowError";
            } catch (IllegalArgumentException e) {
                // An upcall of the native (StringBuffer.append) that overflowed, as the bridge reports it.
                ending = "IllegalArgumentException: " + e.getMessage();
            }
        }

        // The arguments and locals, live across the recursive call, give each Java frame about
        // 600 bytes, so that a stack is exhausted in a few thousand calls of the native (which
        // under -Xcheck:jni cost up to a few milliseconds each for the largest records).
        private long dive(long a, long b, long c, long d, long e, long f, long g, long h, long i, long j, long k,
                long l, long m, long n, long o, long p) {
            depth++;
            call.run();
            long a1 = a + 1, b1 = b + 2, c1 = c + 3, d1 = d + 4, e1 = e + 5, f1 = f + 6, g1 = g + 7, h1 = h + 8;
            long i1 = i + 1, j1 = j + 2, k1 = k + 3, l1 = l + 4, m1 = m + 5, n1 = n + 6, o1 = o + 7, p1 = p + 8;
            return dive(a1, b1, c1, d1, e1, f1, g1, h1, i1, j1, k1, l1, m1, n1, o1, p1) + a + b + c + d + e + f + g + h
                    + i + j + k + l + m + n + o + p + a1 + b1 + c1 + d1 + e1 + f1 + g1 + h1 + i1 + j1 + k1 + l1 + m1
                    + n1 + o1 + p1;
        }
    }
}
