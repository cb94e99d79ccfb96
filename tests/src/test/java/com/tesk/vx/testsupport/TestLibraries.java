package com.tesk.vx.testsupport;

import com.tesk.vx.VarnixJNI;

/** Loads the bridge (through VarnixJNI) and the test-support library, once. */
final class TestLibraries {
    private static boolean loaded;

    private TestLibraries() {}

    static synchronized void load() {
        if (loaded) {
            return;
        }
        VarnixJNI.vxLoadLib();
        System.loadLibrary("varnixtestsupport");
        loaded = true;
    }
}
