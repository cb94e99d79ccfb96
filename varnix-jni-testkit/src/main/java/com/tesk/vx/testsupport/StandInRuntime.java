package com.tesk.vx.testsupport;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.spi.RuntimeProvider;
import java.nio.file.Path;

/**
 * Loads the stand-in runtime in place of the real one, and the natives of {@link StandIn}, when
 * the bridge loads. {@link java.util.ServiceLoader} finds it through the test kit's
 * {@code META-INF/services} entry; tests never call it.
 *
 * <p>Unless the test kit's JUnit extension has set {@value #EXTENSION_PROPERTY} to {@code true}
 * before the bridge loads, loading the stand-in logs a WARNING to the {@link System.Logger}
 * {@code com.tesk.vx.testkit}: the runtime is a simulation, which nothing outside a test should
 * use. The system property {@code com.tesk.vx.runtime=system} makes the bridge ignore the test
 * kit and use the system's runtime.
 */
public final class StandInRuntime implements RuntimeProvider {
    /** System property that the test kit's JUnit extension sets to {@code true} before the bridge loads. */
    public static final String EXTENSION_PROPERTY = "com.tesk.vx.testkit.extension";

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
        if (!Boolean.getBoolean(EXTENSION_PROPERTY)) {
            System.getLogger("com.tesk.vx.testkit").log(System.Logger.Level.WARNING, "The runtime is the test kit's"
                    + " simulation, not the real runtime: the test kit is on the class path and its JUnit extension"
                    + " is not running. Keep the test kit in test scope, or set com.tesk.vx.runtime=system to ignore"
                    + " it.");
        }
    }

    /** Loads the bridge, and with it the stand-in; fails when the bridge was loaded without it. */
    static void require() {
        UnsatisfiedLinkError cause = VarnixJNI.unavailabilityCause();
        if (cause != null) {
            UnsatisfiedLinkError error = new UnsatisfiedLinkError(cause.getMessage());
            error.initCause(cause);
            throw error;
        }
        if (folder == null) {
            throw new IllegalStateException("The bridge was loaded, but not the stand-in runtime: the test kit must be"
                    + " on the class path of the class loader that loads com.tesk.vx.VarnixJNI");
        }
    }
}
