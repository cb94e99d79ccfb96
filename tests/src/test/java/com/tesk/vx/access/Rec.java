package com.tesk.vx.access;

import com.tesk.vx.testsupport.Le;
import java.nio.charset.StandardCharsets;

/** Builds the bytes of a native record for the stand-in to write: little-endian fields at offsets. */
final class Rec {
    private final byte[] bytes;

    private Rec(int size) {
        bytes = new byte[size];
    }

    static Rec of(int size) {
        return new Rec(size);
    }

    Rec u32(int offset, long value) {
        return put(offset, Le.u32(value));
    }

    Rec u16(int offset, int value) {
        return put(offset, Le.u16(value));
    }

    Rec put(int offset, byte[] value) {
        System.arraycopy(value, 0, bytes, offset, value.length);
        return this;
    }

    Rec ascii(int offset, String text) {
        return put(offset, text.getBytes(StandardCharsets.US_ASCII));
    }

    byte[] bytes() {
        return bytes.clone();
    }

    /** n bytes counting up from {@code first}. */
    static byte[] run(int first, int n) {
        return Le.counting(first, n);
    }

    static byte[] filled(int n, int value) {
        return Le.filled(n, value);
    }
}
