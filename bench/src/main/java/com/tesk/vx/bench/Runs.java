package com.tesk.vx.bench;

/**
 * Iteration and fork counts shared by the steady-state benchmarks: three forks, so that the
 * machine's noise between JVMs shows in the errors, and short iterations, so that both JDKs run
 * in one sitting. bench/run runs each fork in a pass of its own (-f 1, three passes).
 */
final class Runs {
    private Runs() {}

    static final int FORKS = 3;
    static final int WARMUPS = 3;
    static final int MEASUREMENTS = 5;
    static final int MILLIS = 300;

    /** JNA and FFM load native code: allowed for the class path, so that no JDK warns. */
    static final String NATIVE_ACCESS = "--enable-native-access=ALL-UNNAMED";
}
