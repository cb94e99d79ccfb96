package com.tesk.vx.testsupport;

import java.util.Arrays;

/** Little-endian fields in byte arrays, as the runtime's records hold them. */
public final class Le {
    private Le() {}

    /**
     * A 32-bit value as four little-endian bytes.
     *
     * @param v the value; its low 32 bits are used
     * @return the bytes
     */
    public static byte[] u32(long v) {
        return new byte[] {(byte) v, (byte) (v >>> 8), (byte) (v >>> 16), (byte) (v >>> 24)};
    }

    /**
     * A 16-bit value as two little-endian bytes.
     *
     * @param v the value; its low 16 bits are used
     * @return the bytes
     */
    public static byte[] u16(int v) {
        return new byte[] {(byte) v, (byte) (v >>> 8)};
    }

    /**
     * Reads a little-endian 32-bit field.
     *
     * @param b the bytes
     * @param off the field's offset
     * @return the field, zero-extended
     */
    public static long u32(byte[] b, int off) {
        return (b[off] & 0xFFL) | (b[off + 1] & 0xFFL) << 8 | (b[off + 2] & 0xFFL) << 16 | (b[off + 3] & 0xFFL) << 24;
    }

    /**
     * Reads a little-endian 16-bit field.
     *
     * @param b the bytes
     * @param off the field's offset
     * @return the field, zero-extended
     */
    public static int u16(byte[] b, int off) {
        return (b[off] & 0xFF) | (b[off + 1] & 0xFF) << 8;
    }

    /**
     * A copy of part of an array.
     *
     * @param b the bytes
     * @param off where the part starts
     * @param len its length
     * @return the copy
     */
    public static byte[] slice(byte[] b, int off, int len) {
        return Arrays.copyOfRange(b, off, off + len);
    }

    /**
     * The UTF-16LE units of a text, with a zero unit after it, as the runtime's 16-bit texts hold it.
     *
     * @param s the text
     * @return its bytes
     */
    public static byte[] wide(String s) {
        byte[] out = new byte[2 * s.length() + 2];
        for (int i = 0; i < s.length(); i++) {
            out[2 * i] = (byte) s.charAt(i);
            out[2 * i + 1] = (byte) (s.charAt(i) >>> 8);
        }
        return out;
    }

    /** n bytes counting up from {@code first}, wrapping at 256: shows where each byte went. */
    public static byte[] counting(int first, int n) {
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) {
            b[i] = (byte) (first + i);
        }
        return b;
    }

    /** n bytes of one value. */
    public static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        java.util.Arrays.fill(b, (byte) value);
        return b;
    }
}
