package com.tesk.vx.bench;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;

/**
 * The shape floors: for each benchmarked record native, a native that makes exactly the JNI
 * calls its conversion must make, in the same order and with IDs looked up once, and nothing
 * else. Each takes the same arguments as the bridge's native and meets the same runtime answer.
 */
public final class ShapeNatives {
    static {
        BenchNatives.empty();  // loads the bridge, the stand-in and the benchmarks' library
        prepare();
    }

    private ShapeNatives() {}

    /** Looks up every class, field and method ID the floors use. */
    private static native void prepare();

    public static native long access(long ctrl, Varnix.VXACCESS access);

    public static native int boxInfo(long handle, long ctrl, Varnix.VXBOXINFO info);

    public static native int credential(long handle, long ctrl, Varnix.VXCREDENTIAL info);

    public static native int licenseInfo(long handle, Varnix.VXLICENSEINFO[] entries);

    public static native int entryData(long handle, long ctrl, Varnix.VXENTRYDATA[] entries);

    public static native int boxList(long handle, long ctrl, Varnix.VXBOXINFO[] boxes);

    public static native int crypt(long handle, long ctrl, Varnix.VXCRYPT crypt, byte[] data);

    /** vxCreateSequence with a delete-product-item step. */
    public static native int program(long handle, long ctrl, Varnix.VXCREATEITEM item,
            Varnix.VXPROGRAM_DELETE_PRODUCTITEM step);

    /** vxGetInfoVxActLicenseInfo. */
    public static native int softwareLicense(long handle, long ctrl, VarnixAct.VXACTLICENSEINFO info);
}
