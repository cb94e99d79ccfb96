package com.tesk.vx.sanitizer;

/**
 * Natives with one planted error each, in a library that only the sanitizer build makes. A
 * sanitizer run that lets one of them return is broken. Run in a JVM of its own:
 * {@code PlantedErrors <name>} calls the native and exits 0 only if it returned.
 */
public final class PlantedErrors {
    /** The names that {@link #main} accepts, each with a text that its sanitizer report must hold. */
    public static final String[][] EXPECTED = {
        {"readPastHeapBuffer", "AddressSanitizer: heap-buffer-overflow"},
        {"overflowSignedInt", "runtime error: signed integer overflow"},
    };

    private PlantedErrors() {}

    /** Reads the byte just past a heap buffer of {@code size} bytes. */
    static native int readPastHeapBuffer(int size);

    /** Adds two ints as signed 32-bit values, overflow included. */
    static native int overflowSignedInt(int a, int b);

    public static void main(String[] args) {
        System.loadLibrary("varnixsanitizercheck");
        int result;
        switch (args[0]) {
            case "readPastHeapBuffer":
                result = readPastHeapBuffer(16);
                break;
            case "overflowSignedInt":
                result = overflowSignedInt(Integer.MAX_VALUE, 1);
                break;
            default:
                throw new IllegalArgumentException("no planted error " + args[0]);
        }
        System.out.println(args[0] + " returned " + result);
    }
}
