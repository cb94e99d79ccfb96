package com.tesk.vx;

/**
 * The native methods of the runtime binding. Each one converts its arguments into the runtime's
 * records, calls one runtime operation and converts the results back.
 *
 * <p>The class loads the bridge library itself, with no code of the caller's: the file named by
 * the system property {@value #LIBRARY_PROPERTY} when it is set; otherwise {@code varnixjni} from
 * {@code java.library.path} when a folder there holds it; otherwise the copy for this platform
 * inside the jar, extracted once per process into a private temporary folder and checked against
 * the SHA-256 recorded when the jar was built ({@code com.tesk.vx.tmpdir} names the folder to
 * extract into, in place of {@code java.io.tmpdir}). The runtime library is never bundled: it must
 * be installed where the platform's loader finds it (on Windows also beside the bridge, from where
 * it is loaded first). What the loader tries and loads is logged to the {@link System.Logger}
 * {@code com.tesk.vx}.
 *
 * <p>When the bridge cannot be loaded, the class still initialises: {@link #unavailabilityCause()}
 * returns the error that names every place tried, the same one each time, and a native method
 * throws the {@link UnsatisfiedLinkError} of a native that is not linked.
 */
public final class VarnixJNI {
    /** System property naming the bridge library file to load instead of searching the library path. */
    public static final String LIBRARY_PROPERTY = "com.tesk.vx.library";

    static {
        NativeLoader.loadOnce();
    }

    private VarnixJNI() {}

    /**
     * Why the bridge could not be loaded for this class loader; the load is tried once.
     *
     * @return null when the bridge is loaded; otherwise the error that says what was tried and
     *     what the platform reported, the same object on every call
     */
    public static UnsatisfiedLinkError unavailabilityCause() {
        return NativeLoader.loadOnce();
    }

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

    // Licence programming. A null record object is refused with last-error 105 unless noted;
    // so is input longer than its field (the limits are on the value classes). Where a native
    // buffer for a non-empty array cannot be allocated, the call is refused with last-error 108.
    // Refused calls return 0, call nothing and leave every Java object as it was.

    /**
     * Creates a programming sequence for one step. On a non-zero result R (the sequence length)
     * the step and {@code createItem} are written back; on 0 neither is touched.
     */
    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_ADD_FIRMITEM step);

    /** As above; a non-null option buffer is replaced by a new array of R bytes (at most 65537). */
    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_ADD_PRODUCTITEM step);

    /** As above; the user key is not written back. */
    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_BOXLOCK step);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_DELETE_FIRMITEM step);

    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_DELETE_PRODUCTITEM step);

    /** As above; only the numbers of the step are written back, {@code text} keeps its value. */
    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_UPDATE_FIRMITEM step);

    /** As above; a non-null option buffer is replaced by a new array of R bytes (at most 65537). */
    public static native int vxCreateSequence(long handle, long ctrl, Varnix.VXCREATEITEM createItem,
            Varnix.VXPROGRAM_UPDATE_PRODUCTITEM step);

    /**
     * Programs one step. The runtime's answer fills {@code out} from index 0 whatever the result
     * (zeros where it wrote nothing); a null or empty {@code out} asks for no answer. The step is
     * never written back.
     */
    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_ADD_FIRMITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_ADD_PRODUCTITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_BOXCONTROL step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_BOXLOCK step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_DELETE_FIRMITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_DELETE_PRODUCTITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_UPDATE_FIRMITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_UPDATE_PRODUCTITEM step, byte[] out);

    public static native int vxProgram(long handle, long ctrl, Varnix.VXPROGRAM_USERKEY step, byte[] out);

    /**
     * Programs raw bytes. When {@code ctrl} has no bit set outside 0x6F, the input goes with a
     * zero byte after it (a null or empty input as that zero byte alone); otherwise as it is (a
     * null or empty input as none). {@code out} as in the step forms; {@code in} is never changed.
     */
    public static native int vxProgram(long handle, long ctrl, byte[] in, byte[] out);

    /** Programs an enabling context, which is never written back. */
    public static native int vxProgram_ec(long handle, long ctrl, Varnix.VXENABLING_CONTEXT context);

    /** Creates a plain 32-bit option from the low 32 bits of {@code value}. */
    public static native int vxCreateProductItemOption(long handle, long ctrl, long value);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_EXTPROTDATA option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_HIDDENDATA option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_PRODUCTCODE option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_PROTDATA option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_SECRETDATA option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_TEXT option);

    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXCPIO_USERDATA option);

    /** Creates a time option; a null time is passed as zeros. */
    public static native int vxCreateProductItemOption(long handle, long ctrl, Varnix.VXTIME option);

    public static native int vxCreateProductItemOptionMP(long handle, long ctrl,
            Varnix.VXCPIO_MAINTENANCEPERIOD option);

    /**
     * Validates an entry against a signed time; a null {@code boxInfo} is passed as zeros, a null
     * {@code signedTime} is refused with last-error 112. Nothing is written back.
     */
    public static native int vxValidateEntry(long handle, long ctrl, Varnix.VXBOXINFO boxInfo,
            Varnix.VXSIGNEDTIME signedTime);

    /** Validates a firm item deletion; a null {@code boxInfo} is passed as zeros. Nothing is written back. */
    public static native int vxValidateEntry(long handle, long ctrl, Varnix.VXBOXINFO boxInfo,
            Varnix.VXVALIDATE_DELETEFI deletion);

    /** Reserves a firm item; the reservation is written after every call (zeros where the runtime wrote nothing). */
    public static native int vxReserveFirmItem(long handle, long ctrl, Varnix.VXRESERVEFI reservation);

    /** Hands over a certified time update, with a zero byte after it; a null or empty update passes none. */
    public static native int vxSetCertifiedTimeUpdate(long handle, byte[] update);

    // Remote update, network and server information, device and container control. File names
    // are the bytes the runtime expects, without a terminator; a null or empty name passes none.
    // Where a native buffer for the caller's data cannot be allocated, the call is refused with
    // last-error 108 and 0.

    /** Writes the remote context of the codes in {@code list} (low 32 bits each) to a file. */
    public static native int vxGetRemoteContext(byte[] name, long ctrl, long handle, long[] list);

    /**
     * Appends the remote context of the codes in {@code list} to {@code context}, growing the
     * buffer as the runtime asks (at most 64 calls). A null or empty list or a null buffer is
     * refused with last-error 105; a buffer that cannot be had with 108; either way 0 and
     * {@code context} unchanged.
     */
    public static native int vxGetRemoteContextBuffer(long handle, long ctrl, long[] list, StringBuffer context);

    /** Imports a remote update from a file. */
    public static native int vxSetRemoteUpdate(byte[] name, long handle);

    /**
     * Imports a remote update from its text; {@code ctrl} is not used (the runtime receives 0).
     * A null text is refused with last-error 105.
     */
    public static native int vxSetRemoteUpdateBuffer(long handle, long ctrl, String update);

    /** Lists the serials an update file addresses into the non-null elements of {@code serials}, whatever the result. */
    public static native int vxListRemoteUpdate(byte[] name, Varnix.VXSERIAL[] serials);

    /**
     * Executes the update in {@code data} with the items of {@code input}; {@code count} receives
     * the number of result records whatever the result, and that many elements of {@code output}
     * (at most its length; null elements receive new objects) receive them. Without a holder no
     * element is written.
     */
    public static native int vxExecuteRemoteUpdate(long handle, long ctrl, byte[] data, Varnix.VXFAS[] input,
            Varnix.VXFAS[] output, Varnix.IntRef count);

    /** Returns the number of cluster records the runtime reports, which may exceed the array's length. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXNETINFOCLUSTER[] entries);

    /** Returns the number of user records the runtime reports, which may exceed the array's length. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXNETINFOUSER[] entries);

    /** Returns the number of user records the runtime reports, which may exceed the array's length. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXNETINFOUSER_EXT[] entries);

    /**
     * Appends the runtime's server list to {@code servers} and returns the value the runtime
     * reports with it; -1 when the runtime call fails. A null buffer is refused with last-error 105.
     */
    public static native int vxGetServers(long control, StringBuffer servers);

    /** Sends {@code input} to the box and copies the whole answer buffer into {@code output}, whatever the result. */
    public static native int vxBoxIoControl(long handle, byte[] input, byte[] output);

    /** A cloud container control without texts. */
    public static native int vxCloudContainerControl(long handle, long ctrl);

    /**
     * A cloud container control with a text each way; the answer is appended to {@code output},
     * the buffer grown up to five times as the runtime asks. Null texts are refused with last-error 105.
     */
    public static native int vxCloudContainerControl(long handle, long ctrl, String input, StringBuffer output);

    /**
     * The runtime's universal call: returns its answer in a new array.
     *
     * @throws com.tesk.Varnix.util.network.VxNetworkException carrying the runtime's non-zero result
     */
    public static native byte[] vxUniversalCall(byte[] request, int answerLength)
            throws com.tesk.Varnix.util.network.VxNetworkException;

    // Box enumeration, box contents and entry information. For the three box lists the array's
    // length is the capacity in records; with a non-empty array every element receives its
    // record (zeros beyond what the runtime filled), null elements receive new objects, and the
    // result is the runtime's, not a count. A null array asks with no buffer and writes nothing.
    // A buffer that cannot be allocated is refused with last-error 108.

    /** Writes every element whatever the result; an empty array passes a buffer of capacity 0. */
    public static native int vxGetBoxes(long handle, long ctrl, Varnix.VXBOXINFO[] boxes);

    /** Entries of {@code box} (null: none named), written only on a non-zero result. */
    public static native int vxGetBoxContents(long handle, long ctrl, long code, Varnix.VXBOXINFO box,
            Varnix.VXBOXENTRY[] entries);

    /** Entries of {@code box} (null: none named) in the larger form, written whatever the result. */
    public static native int vxGetBoxContents2(long handle, long ctrl, long code, Varnix.VXBOXINFO box,
            Varnix.VXBOXENTRY2[] entries);

    /** Written back after every call. A null object is refused with last-error 105. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXENTRY info);

    /** Written back only on a non-zero result. A null object is refused with last-error 105. */
    public static native int vxGetInfo_vxbe2(long handle, long ctrl, Varnix.VXBOXENTRY2 info);

    /** Written back only on a non-zero result. A null object is refused with last-error 105. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXINTERNALENTRYINFO info);

    /**
     * Fills up to {@code entries.length} internal entry records (null elements receive new
     * objects) and returns how many the runtime reported, at most the array's length. With a
     * null array, returns the number available. When the list cannot be read after its size was
     * known, returns that number and writes nothing (last-error 108 when its buffer cannot be
     * allocated).
     */
    public static native int vxGetInfo_iei(long handle, long ctrl, Varnix.VXINTERNALENTRYINFO[] entries);

    /** Written back only on a non-zero result. A null object is refused with last-error 105. */
    public static native int vxGetInfo_vxci(long handle, long ctrl, Varnix.VXCLOUDLICENSEINFO info);

    /** Written back only on a non-zero result. A null object is refused with last-error 105. */
    public static native int vxGetInfo(long handle, long ctrl, Varnix.VXENABLING_ENABLELOOKUPENTRY info);

    // Cryptography. Data arrays are copied into private native buffers, transformed there and
    // copied back; every buffer and record is wiped before the native returns. A null record,
    // a null nested vxBaseCrypt or vxSecureData, or an extFirmKey longer than 32 bytes is
    // refused with last-error code 105, a buffer that cannot be allocated with 108: the call
    // returns 0 without reaching the runtime and changes nothing on the Java side. A null or
    // empty data array passes no data.

    /** Encrypts or decrypts {@code data} in place; the record and the data are written back after every call. */
    public static native int vxCrypt(long handle, long ctrl, Varnix.VXCRYPT crypt, byte[] data);

    /** Like {@link #vxCrypt}; the record (never directAesKey) and the data are written back only on success. */
    public static native int vxCrypt2(long handle, long ctrl, Varnix.VXCRYPT2 crypt, byte[] data);

    /** A simulated crypt: the data is written back only on success, the record never. */
    public static native int vxCryptSim(long handle, long ctrl, Varnix.VXCRYPTSIM crypt, byte[] data);

    /** Like {@link #vxCryptSim} with the extended records. */
    public static native int vxCryptSim2(long handle, long ctrl, Varnix.VXCRYPTSIM2 crypt, byte[] data);

    /** Transforms both arrays in place; both are written back after every call. */
    public static native int vxCryptEcies(byte[] first, byte[] second);

    /** The digest of {@code input}; {@code output} is overwritten whole after every call. */
    public static native int vxCalculateDigest(byte[] input, byte[] output);

    /** A signature by the key {@code auth} names; {@code signature} is overwritten whole after every call. */
    public static native int vxCalculateSignature(long handle, Varnix.VXAUTHENTICATE auth, byte[] signature);

    /** The public key {@code auth} names; {@code publicKey} is overwritten whole after every call. */
    public static native int vxGetPublicKey(long handle, Varnix.VXAUTHENTICATE auth, byte[] publicKey);

    /** Validates a signature; neither array is changed. */
    public static native int vxValidateSignature(Varnix.VXAUTHENTICATE auth, byte[] first, byte[] second);

    /**
     * Secure data into {@code entryData}, written after every call; a null {@code data} array
     * receives a new one. A null {@code entryData} is refused with last-error code 105.
     */
    public static native int vxGetSecureData(long handle, Varnix.VXSECUREDATA secureData, Varnix.VXENTRYDATA entryData);

    /** The core key of a product item option; {@code key} is overwritten whole after every call. */
    public static native int vxCalculatePioCoreKey(long handle, Varnix.VXPIOCK pioCk, byte[] key);

    /** The data key of a product item option into {@code key}, overwritten whole after every call. */
    public static native int vxGetPioDataKey(byte[] key, byte[] first, byte[] second);

    /** Decrypts {@code data} in place, written back after every call; {@code second} is not changed. */
    public static native int vxDecryptPioData(byte[] data, byte[] second);

    // Software-licence control. The control value chooses the action. A null argument is
    // refused with last-error 105 (return 0, no runtime call, nothing written), except the
    // result array of vxActLicenseControlCreateLicenseRequestFile; so are licence data or
    // signatures whose counts do not fit their arrays or the records' room. Result arrays are
    // the runtime's output area as they are and receive what it wrote after every call.

    /** Passes the low 32 bits of {@code value} as the 4-byte input. */
    public static native int vxActLicenseControl(long handle, long ctrl, long value);

    /** Passes the text's modified UTF-8 bytes; an empty text is refused with last-error 105. */
    public static native int vxActLicenseControlActivate(long handle, long ctrl, String text);

    /** Signatures in, {@code result} as the output area. */
    public static native int vxActLicenseControlActivation(long handle, long ctrl, VarnixAct.VXACTSIGNATURE signature,
            byte[] result);

    public static native int vxActLicenseControlCreate(long handle, long ctrl, VarnixAct.VXACTLICENSEDATA data);

    /** Fills {@code digest} on a non-zero result. */
    public static native int vxActLicenseControlCreateDigest(long handle, long ctrl, VarnixAct.VXACTDIGEST digest);

    /** The digests of {@code input}, written into {@code digest} on a non-zero result. */
    public static native int vxActLicenseControlCreateDigests(long handle, long ctrl, byte[] input,
            VarnixAct.VXACTDIGEST digest);

    /** Appends the runtime's id text to {@code id} on a non-zero result. */
    public static native int vxActLicenseControlCreateId(long handle, long ctrl, VarnixAct.VXACTACTIVATION activation,
            StringBuffer id);

    /** Licence data in, {@code result} as the output area. */
    public static native int vxActLicenseControlCreateLicenseInfo(long handle, long ctrl,
            VarnixAct.VXACTLICENSEDATA data, byte[] result);

    /** The request in, {@code result} as the output area; a null {@code result} gives the runtime none. */
    public static native int vxActLicenseControlCreateLicenseRequestFile(long handle, long ctrl,
            VarnixAct.VXACTREQUEST request, byte[] result);

    /** The key made from {@code input}, written into {@code key} on a non-zero result. */
    public static native int vxActLicenseControlCreateSymKey(long handle, long ctrl, byte[] input,
            VarnixAct.VXACTSYMKEY key);

    /** The information in the licence file {@code file}, written into {@code info} on a non-zero result. */
    public static native int vxActLicenseControlGetFileInfo(long handle, long ctrl, byte[] file,
            VarnixAct.VXACTFILEINFO info);

    public static native int vxActLicenseControlGetFileInfo2(long handle, long ctrl, byte[] file,
            VarnixAct.VXACTFILEINFO2 info);

    /**
     * Passes the low 32 bits of {@code value}; on a non-zero result copies that many key bytes
     * (16 when the result is above 16), at most the array's length, into {@code key}.
     */
    public static native int vxActLicenseControlGetTemplateKey(long handle, long ctrl, long value, byte[] key);

    /** Sends {@code activation} and writes the runtime's answer back into it after every call. */
    public static native int vxActLicenseControlInstId(long handle, long ctrl, VarnixAct.VXACTACTIVATION activation);

    public static native int vxActLicenseControlRegister(long handle, long ctrl, byte[] input);

    /** The licence information, written into {@code info} after every call. */
    public static native int vxGetInfoVxActLicenseInfo(long handle, long ctrl, VarnixAct.VXACTLICENSEINFO info);

    /** The licence information, written into {@code info} on a non-zero result. */
    public static native int vxGetInfoVxActLicenseInfo2(long handle, long ctrl, VarnixAct.VXACTLICENSEINFO2 info);
}
