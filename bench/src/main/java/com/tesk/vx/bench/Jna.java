package com.tesk.vx.bench;

import com.sun.jna.Library;
import com.sun.jna.Native;
import com.sun.jna.Pointer;
import com.sun.jna.Structure;

/** A JNA binding of the stand-in runtime's functions, as a user might write one. Never shipped. */
public final class Jna {
    private Jna() {}

    /** The runtime's functions through a JNA interface mapping. */
    public interface TeskVx extends Library {
        TeskVx INSTANCE = Native.load("teskvx64", TeskVx.class);

        int VxGetVersion(long handle);

        int VxAccess(int ctrl, Structure access);

        int VxGetInfo(long handle, int ctrl, Structure info, int size);

        int VxGetLicenseInfo(long handle, Pointer entries, int capacity);

        int VxGetBoxes(long handle, int ctrl, Pointer boxes, int capacity);

        int VxCreateSequence(long handle, int ctrl, Structure createItem, Structure step, int stepSize);

        int VxCrypt(long handle, int ctrl, Pointer crypt, Pointer data, int dataLen);
    }
}
