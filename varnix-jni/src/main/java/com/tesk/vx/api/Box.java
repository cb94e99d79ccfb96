package com.tesk.vx.api;

import com.tesk.vx.Varnix;

/**
 * A box (licence container) as the runtime identifies it. Immutable and safe to share between
 * threads.
 *
 * @param majorVersion the box's major version, 0 to 255
 * @param minorVersion the box's minor version, 0 to 255
 * @param mask the box mask, 0 to 65535
 * @param serialNumber the box's serial number, 0 to 4294967295
 */
public record Box(int majorVersion, int minorVersion, int mask, long serialNumber) {
    /**
     * Checks that every value fits its field of the runtime's box identity.
     *
     * @param majorVersion the box's major version, 0 to 255
     * @param minorVersion the box's minor version, 0 to 255
     * @param mask the box mask, 0 to 65535
     * @param serialNumber the box's serial number, 0 to 4294967295
     * @throws IllegalArgumentException if a value is out of its range
     */
    public Box {
        Calls.range("majorVersion", majorVersion, 0xFF);
        Calls.range("minorVersion", minorVersion, 0xFF);
        Calls.range("mask", mask, 0xFFFF);
        Calls.u32("serialNumber", serialNumber);
    }

    /**
     * The box as people write it: mask and serial number, for example {@code 5-1000001}.
     *
     * @return the label
     */
    public String label() {
        return mask + "-" + serialNumber;
    }

    /**
     * The version as people write it, for example {@code 3.12}.
     *
     * @return major and minor version
     */
    public String version() {
        return majorVersion + "." + minorVersion;
    }

    static Box of(Varnix.VXBOXINFO info) {
        return new Box(info.majorVersion, info.minorVersion, Short.toUnsignedInt(info.boxMask), info.serialNumber);
    }

    /** The identity record that names this box to the runtime. */
    Varnix.VXBOXINFO toRecord() {
        Varnix.VXBOXINFO info = new Varnix.VXBOXINFO();
        info.majorVersion = majorVersion;
        info.minorVersion = minorVersion;
        info.boxMask = (short) mask;
        info.serialNumber = serialNumber;
        return info;
    }
}
