package com.tesk.vx.bench;

/**
 * Iteration and fork counts shared by the steady-state benchmarks when JMH runs them as they are:
 * three forks, so that the machine's noise between JVMs shows in the errors, and short iterations.
 * bench/run shortens them further (one pass of one fork each): its ratios come from Paired.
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
