package com.tesk.vx.bench;

import com.tesk.vx.VarnixJNI;

/** The benchmarks' own natives: the floor, a bare runtime call, and the stand-in's fast mode. */
public final class BenchNatives {
    static {
        VarnixJNI.vxLoadLib();  // loads the bridge, and with it the stand-in runtime
        System.loadLibrary("varnixbench");
    }

    private BenchNatives() {}

    /** An empty static native: the cost of the JNI transition alone. */
    public static native void empty();

    /** VxGetVersion called straight from a native, without the bridge. */
    public static native long bareGetVersion(long handle);

    /** Switches the stand-in to fixed answers with no recording. */
    public static native void useFastMode();

    /** memcpy of to.length bytes: the bandwidth that bulk cases compare against. */
    public static native void copy(byte[] from, byte[] to);
}
