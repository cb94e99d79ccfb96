package com.tesk.Varnix.util.network;

/** A failed universal call to the runtime, carrying the runtime's result code. */
public class VxNetworkException extends Exception {
    private static final long serialVersionUID = 1L;

    private final int code;

    public VxNetworkException(int code, String message) {
        super(message);
        this.code = code;
    }

    /** The runtime's non-zero result. */
    public int getCode() {
        return code;
    }
}
