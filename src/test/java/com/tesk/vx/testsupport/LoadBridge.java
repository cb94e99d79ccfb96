package com.tesk.vx.testsupport;

import com.tesk.vx.VarnixJNI;

/**
 * Child JVM main: loads the bridge and calls two runtime operations through it, or prints why the
 * bridge did not load.
 */
public final class LoadBridge {
    private LoadBridge() {}

    public static void main(String[] args) {
        try {
            VarnixJNI.vxSetLastErrorCode(4711);
            System.out.println("loaded, last error " + VarnixJNI.vxGetLastErrorCode());
        } catch (UnsatisfiedLinkError e) {
            System.out.println("not loaded: " + e.getMessage());
        }
    }
}
