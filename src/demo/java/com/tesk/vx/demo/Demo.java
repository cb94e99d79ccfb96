package com.tesk.vx.demo;

import com.tesk.vx.VarnixJNI;

/** Shows what the runtime reports through the bridge. */
public final class Demo {
    private Demo() {}

    public static void main(String[] args) {
        long version = VarnixJNI.vxGetVersion(0);
        System.out.printf("Runtime version: %d (0x%08X)%n", version, version);
        System.out.printf("Last error code: %d%n", VarnixJNI.vxGetLastErrorCode());
    }
}
