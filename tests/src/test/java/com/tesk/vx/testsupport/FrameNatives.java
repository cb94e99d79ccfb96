package com.tesk.vx.testsupport;

import com.tesk.vx.Varnix;

/**
 * Test-only natives that run the bridge's own frame helpers on their inputs, for the behaviours
 * that no shipped native exercises alone. They live in the test-support library, never in the
 * shipped bridge.
 */
public final class FrameNatives {
    static {
        TestLibraries.load();
    }

    private FrameNatives() {}

    /** The destination of javaStringToUtf8 with a field of {@code size} bytes. */
    public static native byte[] javaStringToUtf8(String s, int size);

    /** The destination of javaStringToWide; {@code length[0]} receives the stored length, or -1. */
    public static native byte[] javaStringToWide(String s, int sizeBytes, long[] length);

    public static native byte[] stringBufferToUtf8(StringBuffer buffer, int size);

    /** stringBufferFieldToWide on {@code holder.text}; {@code length[0]} stays -1 when none is stored. */
    public static native byte[] stringBufferFieldToWide(TextHolder holder, int sizeBytes, long[] length);

    /** appendToStringBuffer of the 8-bit field {@code text} (its bytes, bounded by its length). */
    public static native void appendToStringBuffer(byte[] text, StringBuffer buffer);

    /** wideToStringBufferField of the 16-bit field {@code text} into {@code holder.text}. */
    public static native void wideToStringBufferField(byte[] text, TextHolder holder);

    /** The String the bridge makes of an 8-bit runtime field. */
    public static native String newStringFromNative8(byte[] text);

    /**
     * Calls {@code holder.set(value)} as the bridge does, then carries on: sets the runtime's
     * last-error code to {@code value} and returns 1 when the native went on to its end.
     */
    public static native int setIntRef(Varnix.IntRef holder, int value);

    /** Record tables of the engine's tests: over Probes.Full, Probes.Old, Probes.Broken, and a missing class. */
    public static final int FULL = 0;
    public static final int OLD = 1;
    public static final int BROKEN = 2;
    public static final int MISSING_CLASS = 3;
    /** Over Probes.Raced, a class that only the concurrent first-use test touches. */
    public static final int RACED = 4;
    /** Over Probes.Full, with an optional embedded record whose class does not exist. */
    public static final int OPTIONAL_MISSING_CLASS = 5;
    public static final int FLAKY = 6;
    /** FULL, OLD and OPTIONAL_MISSING_CLASS read and written by the straight-line form of the engine. */
    public static final int FULL_STRAIGHT_LINE = 7;
    public static final int OLD_STRAIGHT_LINE = 8;
    public static final int OPTIONAL_MISSING_CLASS_STRAIGHT_LINE = 9;
    /** Over Probes.Full: u32 and a time that the reader refuses to do without, in both forms. */
    public static final int REFUSING_NULL_TIME = 10;
    public static final int REFUSING_NULL_TIME_STRAIGHT_LINE = 11;

    /** Reads a probe object into its 96-byte native record with the given table; null on a Java error. */
    public static native byte[] readProbe(Object probe, int table);

    /** Fills the cache of the given table; false when a Java error is pending (and then thrown). */
    public static native boolean cacheProbe(int table);

    /** Writes a 96-byte native record into a probe object with the given table. */
    public static native void writeProbe(byte[] record, Object probe, int table);

    /**
     * Throws IllegalStateException and then makes a JNI call with it pending: the misuse that
     * -Xcheck:jni reports, so the warning scan can be shown to catch it.
     */
    public static native void callWithExceptionPending();

    /**
     * Makes {@code count} local references and keeps them all until it returns, beyond the
     * capacity that -Xcheck:jni allows without a warning: the misuse of a list that never frees
     * its elements' references. Returns how many it made.
     */
    public static native int leakLocalRefs(int count);

    /** Holds the StringBuffer field that the field helpers read and append to. */
    public static class TextHolder {
        public StringBuffer text;

        public TextHolder(StringBuffer text) {
            this.text = text;
        }
    }
}
