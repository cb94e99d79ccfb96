package com.tesk.vx.testsupport;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.spi.RuntimeProvider;
import java.nio.file.Path;

/**
 * Loads the stand-in runtime in place of the real one, and the natives of {@link StandIn}, when
 * the bridge loads. {@link java.util.ServiceLoader} finds it through the test kit's
 * {@code META-INF/services} entry; tests never call it.
 */
public final class StandInRuntime implements RuntimeProvider {
    private static volatile Path folder;

    /** Made by {@link java.util.ServiceLoader}. */
    public StandInRuntime() {}

    @Override
    public String nativeFolder() {
        return "/com/tesk/vx/testsupport/native";
    }

    @Override
    public void load(Path extracted) {
        boolean windows = System.getProperty("os.name", "").startsWith("Windows");
        // The runtime first: the bridge and the test kit's library find it loaded under its own name.
        System.load(extracted.resolve(windows ? "TESKVX64.dll" : "libteskvx64.so").toString());
        System.load(extracted.resolve(System.mapLibraryName("varnixtestkit")).toString());
        folder = extracted;
    }

    /** Loads the bridge, and with it the stand-in; fails when the bridge was loaded without it. */
    static void require() {
        VarnixJNI.vxLoadLib();
        if (folder == null) {
            throw new IllegalStateException("The bridge was loaded, but not the stand-in runtime: the test kit must be"
                    + " on the class path of the class loader that loads com.tesk.vx.VarnixJNI");
        }
    }
}
