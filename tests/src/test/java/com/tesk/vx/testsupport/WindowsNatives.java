package com.tesk.vx.testsupport;

/**
 * Test-only natives of the Windows build: the system's own conversions between UTF-8 and
 * {@code wchar_t} text, to hold the bridge's 16-bit texts against. Not in the Linux build.
 */
public final class WindowsNatives {
    static {
        TestLibraries.load();
    }

    private WindowsNatives() {}

    /** The UTF-8 that WideCharToMultiByte makes of a field's bytes read as a zero-terminated wchar_t text. */
    public static native byte[] wideFieldToUtf8(byte[] field);

    /** The bytes of the wchar_t text, zero included, that MultiByteToWideChar makes of UTF-8. */
    public static native byte[] utf8ToWideField(byte[] utf8);
}
