package com.tesk.vx.softlic;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/** Byte fixtures: runs that show where each byte went, fills, ASCII texts. */
final class Bytes {
    private Bytes() {}

    /** n bytes counting up from {@code first}, wrapping at 256. */
    static byte[] counting(int first, int n) {
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) {
            b[i] = (byte) (first + i);
        }
        return b;
    }

    static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    static byte[] ascii(String s) {
        return s.getBytes(StandardCharsets.US_ASCII);
    }

    /** The text's bytes in a zeroed field of {@code width} bytes. */
    static byte[] field(String s, int width) {
        return Arrays.copyOf(ascii(s), width);
    }

    static void put(byte[] record, int offset, byte[] value) {
        System.arraycopy(value, 0, record, offset, value.length);
    }

    static byte[] slice(byte[] b, int offset, int length) {
        return Arrays.copyOfRange(b, offset, offset + length);
    }
}
