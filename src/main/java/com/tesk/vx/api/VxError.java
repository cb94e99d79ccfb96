package com.tesk.vx.api;

/**
 * Readable names for the last-error codes a call can leave: the runtime's own codes and the
 * codes the bridge sets when it refuses a call before the runtime sees it. Immutable and safe
 * to share between threads.
 */
public enum VxError {
    /** No code was left: the call failed without saying why. */
    NONE(0, "the call failed without an error code"),
    /** The handle names no open access (never opened, or already released). */
    INVALID_HANDLE(20, "the handle names no open access"),
    /** The control value is not one the operation knows. */
    INVALID_CONTROL(21, "the control value is not one the operation knows"),
    /** A record or buffer is missing or has the wrong size. */
    INVALID_PARAMETER(22, "a record or buffer is missing or has the wrong size"),
    /** The runtime does not offer the operation. */
    NOT_AVAILABLE(23, "the runtime does not offer this operation"),
    /** No box has the serial (and mask) asked for. */
    BOX_NOT_FOUND(40, "no box has the serial asked for"),
    /** No box holds the firm item or product item asked for. */
    ENTRY_NOT_FOUND(41, "no box holds the entry asked for"),
    /** Every licence of the product item is in use. */
    NO_MORE_LICENSES(42, "every licence of the entry is in use"),
    /** An exclusive access holds the entry, or an exclusive access found it in use. */
    ENTRY_LOCKED(43, "the entry is held exclusively, or an exclusive access found it in use"),
    /** The entry's feature map lacks a requested feature. */
    FEATURE_NOT_LICENSED(44, "the entry does not license a requested feature"),
    /** The entry's expiration time has passed on the box's certified clock. */
    ENTRY_EXPIRED(45, "the entry has expired"),
    /** The bridge refused a call with a missing or empty argument. */
    MISSING_ARGUMENT(105, "a needed argument was missing or empty"),
    /** The bridge could not allocate a native buffer for the call. */
    NO_MEMORY(108, "a native buffer could not be allocated"),
    /** The bridge refused a call without its signed time. */
    MISSING_SIGNED_TIME(112, "the signed time argument was missing"),
    /** The bridge never serves the overload that was called. */
    REFUSED_OVERLOAD(304, "the bridge does not serve this overload"),
    /** A code this library has no name for; {@link VxException#code()} holds the number. */
    UNKNOWN(-1, "a code without a name");

    private final int code;
    private final String description;

    VxError(int code, String description) {
        this.code = code;
        this.description = description;
    }

    /**
     * The last-error code this name stands for.
     *
     * @return the code; -1 for {@link #UNKNOWN}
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
     * The name of a last-error code.
     *
     * @param code a last-error code as the runtime reports it
     * @return its name, or {@link #UNKNOWN} for a code without one
     */
    public static VxError of(int code) {
        for (VxError e : values()) {
            if (e.code == code && e != UNKNOWN) {
                return e;
            }
        }
        return UNKNOWN;
    }
}
