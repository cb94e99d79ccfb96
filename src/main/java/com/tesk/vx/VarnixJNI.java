package com.tesk.vx;

/**
 * The native methods of the runtime binding. Each one converts its arguments into the runtime's
 * records, calls one runtime operation and converts the results back.
 *
 * <p>The class loads the bridge library itself: from the path in the system property
 * {@value #LIBRARY_PROPERTY} when it is set, otherwise {@code varnixjni} from
 * {@code java.library.path}. On Windows it first loads the runtime client library {@code TESKVX64.dll}
 * when that lies beside the bridge, which the system's own search would not find there.
 */
public final class VarnixJNI {
    /** System property naming the bridge library file to load instead of searching the library path. */
    public static final String LIBRARY_PROPERTY = "com.tesk.vx.library";

    static {
        BridgeLoader.load();
    }

    private VarnixJNI() {}

    // Frame

    /** The runtime's last-error code of the calling thread. */
    public static native int vxGetLastErrorCode();

    /** Sets the runtime's last-error code of the calling thread. */
    public static native void vxSetLastErrorCode(int code);

    /** The runtime's version value, zero-extended: 0 to 4294967295. */
    public static native long vxGetVersion(long handle);

    /** Kept for older callers; the runtime is linked, so this always returns 0. */
    public static native int vxLoadLib();

    // Box information

    /** Fills {@code info} with the raw answer of the query {@code ctrl}, whatever the result. */
    public static native int vxGetInfo(long handle, long ctrl, byte[] info);

    // Access and borrowing

    /**
     * Opens an access described by {@code access}; returns the runtime's handle zero-extended
     * (0 to 4294967295), 0 when no access was opened. A null record is refused with last-error 105.
     */
    public static native long vxAccess(long ctrl, Varnix.VXACCESS access);

    /** Like {@link #vxAccess} with the extended access record. */
    public static native long vxAccess2(long ctrl, Varnix.VXACCESS2 access);

    /** Releases a handle. */
    public static native int vxRelease(long handle);

    /** Checks the box of an opened access. */
    public static native int vxCheckBox(long handle);

    /** Revalidates the box of an opened access. */
    public static native int vxRevalidateBox(long handle, long ctrl);

    /** Checks for the runtime events in the mask {@code events}. */
    public static native int vxCheckEvents(long events);

    /** Borrows a licence; a null {@code text} passes an empty text. */
    public static native int vxBorrow(long handle, long ctrl, String text);

    /** Fills {@code client} when the result is non-zero. A null record is refused with last-error 105. */
    public static native int vxGetInfoBorrowClient(long handle, long ctrl, Varnix.VXBORROWCLIENT client);

    /** Fills {@code data} when the result is non-zero. A null record is refused with last-error 105. */
    public static native int vxGetInfoBorrowData(long handle, long ctrl, Varnix.VXBORROWDATA data);

    /**
     * Fills up to {@code items.length} borrowed items (null elements receive new objects) and
     * returns the number of items the runtime reported, which may exceed the array's length.
     * With a null array, returns the number of items available and writes nothing. Last-error
     * 108 and 0 when the list's buffer cannot be allocated.
     */
    public static native int vxGetInfoBorrowItems(long handle, long ctrl, Varnix.VXBORROWITEM[] items);

    // Box information queries. The value type only chooses the record; {@code ctrl} chooses
    // what the runtime reports. Unless noted, a null value object is refused with last-error
    // code 105, and the record is written back after every call (zeros when the runtime wrote
    // nothing). Texts are appended to the StringBuffer fields.

    /** The runtime receives the object's current fields and writes the box identity back. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXINFO info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXTIME info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXVERSION info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXCREDENTIAL info);

    /** Written back only on a non-zero result; a null object is refused with last-error code 112. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXSIGNEDTIME info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXCHIPINFO info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXUSBCHIPINFO info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXMEMINFO info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXSYSTEM info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXCONTROL info);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXSECURITY info);

    /** Written back only on a non-zero result; a null object returns 0 and sets no error code. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXSTATUS info);

    /** The runtime's version stamp, written into {@code version} after every call. */
    public static native int vxCheckVersion(long handle, Varnix.VXVERSION version);

    // Licence information and entry data lists. The array's length is the capacity; at most
    // that many elements are written, null elements receive new objects, and the array itself
    // is never replaced.

    /** Returns the number of licences, which may exceed the array's length. */
    public static native int vxGetLicenseInfo(long handle, Varnix.VXLICENSEINFO[] entries);

    /** Returns the number of entry data records the runtime reports, which may exceed the array's length. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXENTRYDATA[] entries);

    /** Returns the number of enabling contexts the runtime reports, which may exceed the array's length. */
    public static native int vxGetInfo_ec(long handle, long ctrl, Varnix.VXENABLING_CONTEXT[] entries);

    // Overloads that the bridge refuses: each returns 0 and leaves last-error code 304.

    public static native int vxCreateLicenseFile(long handle, long ctrl, String fileName);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXENABLING_WRITEADD step);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXENABLING_WRITEATTACHDETACH step);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXENABLING_WRITEDELETE step);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXENABLING_WRITEUPDATE step);

    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXENABLING_ENABLEBLOCKITEM_LIST list);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXENABLING_WRITEADD step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXENABLING_WRITEATTACHDETACH step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXENABLING_WRITEDELETE step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_BOXPASSWORD step, byte[] out);
}
