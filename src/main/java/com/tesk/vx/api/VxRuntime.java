package com.tesk.vx.api;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import java.util.List;
import java.util.Objects;

/**
 * What the runtime reports without an access: its version, the boxes it reaches, their entries
 * and their licences. Holds no state; safe to call from any number of threads.
 */
public final class VxRuntime {
    private VxRuntime() {}

    /**
     * The runtime's version value.
     *
     * @return the value, 0 to 4294967295
     */
    public static long version() {
        return VarnixJNI.vxGetVersion(0);
    }

    /**
     * The boxes the runtime reaches, in its order.
     *
     * @return an unmodifiable list, empty when there is none
     * @throws VxException if the runtime refuses the query
     */
    public static List<Box> boxes() {
        return Calls.list("vxGetBoxes", Varnix.VXBOXINFO[]::new,
                rows -> VarnixJNI.vxGetBoxes(0, Calls.LIST_ALL, rows), Box::of);
    }

    /**
     * Every entry of a box: each firm item, followed by its product items.
     *
     * @param box the box, as {@link #boxes()} reports it
     * @return an unmodifiable list, empty when the box holds nothing
     * @throws VxException if the runtime refuses the query, for example for a box it does not reach
     */
    public static List<Entry> entries(Box box) {
        return entries(box, 0);
    }

    /**
     * The entries of one firm item in a box: the firm item, followed by its product items.
     *
     * @param box the box, as {@link #boxes()} reports it
     * @param firmCode the firm item's code, 0 to 4294967295; 0 for every firm item
     * @return an unmodifiable list, empty when the box holds no such firm item
     * @throws VxException if the runtime refuses the query, for example for a box it does not reach
     */
    public static List<Entry> entries(Box box, long firmCode) {
        Objects.requireNonNull(box, "box");
        Calls.u32("firmCode", firmCode);
        Varnix.VXBOXINFO named = box.toRecord();
        return Calls.list("vxGetBoxContents2", Varnix.VXBOXENTRY2[]::new,
                rows -> VarnixJNI.vxGetBoxContents2(0, Calls.LIST_ALL, firmCode, named, rows), Entry::of);
    }

    /**
     * The licences of the firm items in every box the runtime reaches.
     *
     * @return an unmodifiable list, empty when there is none
     * @throws VxException if the runtime refuses the query
     */
    public static List<License> licenses() {
        return licenses(0);
    }

    static List<License> licenses(long handle) {
        return Calls.list("vxGetLicenseInfo", Varnix.VXLICENSEINFO[]::new,
                rows -> VarnixJNI.vxGetLicenseInfo(handle, rows), License::of);
    }
}
