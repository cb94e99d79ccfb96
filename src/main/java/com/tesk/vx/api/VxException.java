package com.tesk.vx.api;

import com.tesk.vx.VarnixJNI;

/**
 * A call that the runtime, or the bridge in front of it, refused: carries the operation and
 * the last-error code that the call left on its thread. Immutable and safe to share between
 * threads.
 */
public final class VxException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    /** The raw operation that failed, for example {@code vxAccess}. */
    private final String operation;
    /** The last-error code the failed call left. */
    private final int code;

    /**
     * An exception for a failed operation and its last-error code.
     *
     * @param operation the raw operation that failed, for example {@code vxAccess}
     * @param code the last-error code the call left
     */
    public VxException(String operation, int code) {
        super(message(operation, code));
        this.operation = operation;
        this.code = code;
    }

    /**
     * An exception for an operation that has just failed on the calling thread, with the
     * last-error code that it left. Useful after a raw native of {@link VarnixJNI} returned 0.
     *
     * @param operation the raw operation that failed
     * @return the exception, not thrown
     */
    public static VxException fromLastError(String operation) {
        return new VxException(operation, VarnixJNI.vxGetLastErrorCode());
    }

    /**
     * The raw operation that failed.
     *
     * @return its name, for example {@code vxAccess}
     */
    public String operation() {
        return operation;
    }

    /**
     * The last-error code, as the runtime reported it.
     *
     * @return the code
     */
    public int code() {
        return code;
    }

    /**
     * The name of the last-error code.
     *
     * @return the name, {@link VxError#UNKNOWN} for a code without one
     */
    public VxError error() {
        return VxError.of(code);
    }

    private static String message(String operation, int code) {
        VxError error = VxError.of(code);
        String name = error == VxError.UNKNOWN ? "code " + code : error.name() + " (" + code + ")";
        return operation + " failed: " + name + ", " + error.description();
    }
}
