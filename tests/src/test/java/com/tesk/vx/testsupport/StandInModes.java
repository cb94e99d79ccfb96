package com.tesk.vx.testsupport;

/**
 * The stand-in's two modes for the reliability tests, beside the scripted double of
 * {@link StandIn}: a hostile runtime for the fuzzer and a uniform one for the concurrency tests.
 * Both record nothing; {@link StandIn#reset()} ends either.
 */
public final class StandInModes {
    private static final int HOSTILE = 3;
    private static final int UNIFORM = 4;

    static {
        StandInRuntime.require();
        TestLibraries.load();
    }

    private StandInModes() {}

    /**
     * Hostile mode: every operation answers a seeded random result, random bytes in every
     * writable buffer (inside the size the bridge passed), random sizes, counts and last-error
     * codes, and answer blocks the bridge must give back.
     */
    public static void useHostile() {
        nSetMode(HOSTILE);
    }

    /**
     * Starts one hostile call on this thread: seeds its generator, sets its last-error code and
     * zeroes the counters below. The same seed gives the same answers to the same calls.
     */
    public static void beginHostileCall(long seed, int lastError) {
        nHostileBegin(seed, lastError);
    }

    /** Runtime operations this thread called since its hostile call began (last-error calls not counted). */
    public static long hostileOps() {
        return nHostileOps();
    }

    /** Answer blocks given back on this thread since the call began that the runtime never handed out. */
    public static long hostileBadReleases() {
        return nHostileBadReleases();
    }

    /**
     * Uniform mode: every operation returns {@code result}, stores it in every u32 output, hands
     * out no answer block and fills every writable buffer with the same bytes, whichever thread
     * calls.
     */
    public static void useUniform(long result) {
        nSetUniformResult((int) result);
        nSetMode(UNIFORM);
    }

    /**
     * Asks the runtime for an answer block as the bridge does (VxUniversalCall, function 113):
     * {result, block address, length}.
     */
    public static long[] askForAnswer() {
        return nAskForAnswer();
    }

    /** Gives a block back as the bridge does (VxUniversalCall, function 2); returns the runtime's result. */
    public static int giveBack(long address, int length) {
        return nGiveBack(address, length);
    }

    private static native void nSetMode(int mode);

    private static native void nHostileBegin(long seed, int lastError);

    private static native long nHostileOps();

    private static native long nHostileBadReleases();

    private static native void nSetUniformResult(int result);

    private static native long[] nAskForAnswer();

    private static native int nGiveBack(long address, int length);
}
