package com.tesk.vx.softlic;

import com.tesk.vx.testsupport.Le;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/** Byte fixtures: runs that show where each byte went, fills, ASCII texts. */
final class Bytes {
    private Bytes() {}

    /** n bytes counting up from {@code first}, wrapping at 256. */
    static byte[] counting(int first, int n) {
        return Le.counting(first, n);
    }

    static byte[] filled(int n, int value) {
        return Le.filled(n, value);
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
