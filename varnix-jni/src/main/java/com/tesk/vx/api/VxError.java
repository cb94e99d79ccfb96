package com.tesk.vx.api;

import java.util.Optional;

/**
 * The last-error codes that the bridge sets itself when it refuses a call before the runtime
 * sees it. Every other code is the runtime's; a {@link RuntimeVocabulary} may name it.
 * Immutable and safe to share between threads.
 */
public enum VxError {
    /** The bridge refused a call with a missing or empty argument. */
    MISSING_ARGUMENT(105, "a needed argument was missing or empty"),
    /** The bridge could not allocate a native buffer for the call. */
    NO_MEMORY(108, "a native buffer could not be allocated"),
    /** The bridge refused a call without its signed time. */
    MISSING_SIGNED_TIME(112, "the signed time argument was missing"),
    /** The bridge never serves the overload that was called. */
    REFUSED_OVERLOAD(304, "the bridge does not serve this overload");

    private final int code;
    private final String description;

    VxError(int code, String description) {
        this.code = code;
        this.description = description;
    }

    /**
     * The last-error code the bridge sets.
     *
     * @return the code
     */
    public int code() {
        return code;
    }

    /**
     * What the code means, in a few words.
     *
     * @return a lower-case phrase without a full stop
     */
    public String description() {
        return description;
    }

    /**
     * The bridge's name of a last-error code.
     *
     * @param code a last-error code
     * @return its name, empty for a code that is not the bridge's
     */
    public static Optional<VxError> of(int code) {
        for (VxError e : values()) {
            if (e.code == code) {
                return Optional.of(e);
            }
        }
        return Optional.empty();
    }
}
