package com.tesk.vx.frame;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.FrameNatives;
import com.tesk.vx.testsupport.FrameNatives.TextHolder;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

class TextHelpersTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** The expected field: the given bytes, then zeros up to size. */
    private static byte[] field(int size, byte[] content) {
        return Arrays.copyOf(content, size);
    }

    private static byte[] ascii(String s) {
        return s.getBytes(StandardCharsets.US_ASCII);
    }

    @ParameterizedTest(name = "\"{0}\" into {1} bytes")
    @CsvSource({
        "'', 8, ''",
        "abc, 8, abc",
        "abcdefg, 8, abcdefg",        // exactly size - 1: copied whole
        "abcdefgh, 8, abcdefg",       // one too long: cut, zero kept
        "abcdefghijklmnop, 8, abcdefg",
        "x, 1, ''",                   // a one-byte field holds only the zero
    })
    void utf8CopyIsBoundedAndZeroTerminated(String text, int size, String expected) {
        assertArrayEquals(field(size, ascii(expected)), FrameNatives.javaStringToUtf8(text, size));
    }

    @Test
    void utf8CopyUsesModifiedUtf8Bytes() {
        // é is two bytes, € three, U+1F600 two surrogates of three bytes each; NUL is C0 80.
        String text = "é€\uD83D\uDE00\u0000";
        byte[] modified = {(byte) 0xC3, (byte) 0xA9, (byte) 0xE2, (byte) 0x82, (byte) 0xAC,
            (byte) 0xED, (byte) 0xA0, (byte) 0xBD, (byte) 0xED, (byte) 0xB8, (byte) 0x80, (byte) 0xC0, (byte) 0x80};

        assertArrayEquals(field(32, modified), FrameNatives.javaStringToUtf8(text, 32));
    }

    @ParameterizedTest(name = "{0} x U+{1} into {2} bytes keeps {3}")
    @CsvSource({
        "16, E9, 32, 15",     // two-byte characters: the 16th would leave half a sequence
        "11, 20AC, 32, 10",   // three-byte characters: the 11th does not fit in 31 bytes
        "3, 1F600, 12, 1",    // a surrogate pair is six bytes and is never split
        "3, 1F600, 13, 2",
    })
    void utf8CopyCutsOnlyBetweenCharacters(int count, String codePoint, int size, int kept) {
        String character = Character.toString(Integer.parseInt(codePoint, 16));

        assertArrayEquals(field(size, modifiedUtf8(character.repeat(kept))),
            FrameNatives.javaStringToUtf8(character.repeat(count), size));
    }

    private static byte[] modifiedUtf8(String s) {
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream();
        try (java.io.DataOutputStream data = new java.io.DataOutputStream(out)) {
            data.writeUTF(s);
        } catch (java.io.IOException e) {
            throw new AssertionError(e);
        }
        byte[] withLength = out.toByteArray();
        return Arrays.copyOfRange(withLength, 2, withLength.length);
    }

    @Test
    void utf8CopyOfNullStringLeavesZeros() {
        assertArrayEquals(new byte[16], FrameNatives.javaStringToUtf8(null, 16));
    }

    @ParameterizedTest(name = "{0} units into {1} bytes")
    @CsvSource({"0, 512, 0", "1, 512, 1", "255, 512, 255", "256, 512, 256", "300, 512, 256", "3, 5, 2"})
    void wideCopyIsBoundedAndReportsFullLength(int length, int size, int copied) {
        String text = "ä".repeat(length);
        long[] stored = {-1};

        byte[] dst = FrameNatives.javaStringToWide(text, size, stored);

        assertEquals(length, stored[0]);
        byte[] expected = new byte[size];
        byte[] units = Le.wide(text.substring(0, copied));
        System.arraycopy(units, 0, expected, 0, 2 * copied);
        assertArrayEquals(expected, dst);
    }

    @Test
    void wideCopyOfTextThatFillsTheFieldHasNoTerminator() {
        byte[] dst = FrameNatives.javaStringToWide("abcd", 8, new long[] {-1});

        assertArrayEquals(Arrays.copyOf(Le.wide("abcd"), 8), dst);
    }

    @Test
    void stringBufferToUtf8CopiesItsText() {
        assertArrayEquals(field(8, ascii("hello")), FrameNatives.stringBufferToUtf8(new StringBuffer("hello"), 8));
        assertArrayEquals(field(4, ascii("hel")), FrameNatives.stringBufferToUtf8(new StringBuffer("hello"), 4));
        assertArrayEquals(new byte[8], FrameNatives.stringBufferToUtf8(null, 8));
    }

    @Test
    void stringBufferFieldToWideWithNullFieldLeavesZerosAndNoLength() {
        long[] stored = {-1};

        byte[] dst = FrameNatives.stringBufferFieldToWide(new TextHolder(null), 16, stored);

        assertArrayEquals(new byte[16], dst);
        assertEquals(-1, stored[0]);
    }

    @Test
    void stringBufferFieldToWideCopiesUnitsAndLength() {
        long[] stored = {-1};

        byte[] dst = FrameNatives.stringBufferFieldToWide(new TextHolder(new StringBuffer("Zürich")), 8, stored);

        assertArrayEquals(Arrays.copyOf(Le.wide("Zürich"), 8), dst);
        assertEquals(6, stored[0]);
    }

    @Test
    void appendKeepsWhatTheBufferHeld() {
        StringBuffer buffer = new StringBuffer("ab");

        FrameNatives.appendToStringBuffer(ascii("cd\0ef"), buffer);

        assertEquals("abcd", buffer.toString());
    }

    @Test
    void appendOfUnterminatedFieldStopsAtItsEnd() {
        StringBuffer buffer = new StringBuffer();

        FrameNatives.appendToStringBuffer(ascii("abcdefgh"), buffer);

        assertEquals("abcdefgh", buffer.toString());
    }

    @Test
    void appendToNullBufferDoesNothing() {
        FrameNatives.appendToStringBuffer(ascii("cd"), null);
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({
        "ascii, 41 42 43, ABC",
        "two-byte, C3 A9, é",
        "three-byte, E2 82 AC, €",
        "four-byte, F0 9F 98 80, \uD83D\uDE00",
        "stray continuation, 41 80 42, A\uFFFDB",
        "lone lead byte at end, 41 C3, A\uFFFD",
        "truncated three-byte, E2 82 41, \uFFFDA",
        "overlong slash, C0 AF, \uFFFD\uFFFD",
        "modified-form pair, ED A0 BD ED B8 80, \uD83D\uDE00",
        "modified-form lone surrogate, 41 ED B8 80 42, A\uDE00B",
        "modified-form NUL, 41 C0 80 42, A\u0000B",
        "beyond U+10FFFF, F4 90 80 80, \uFFFD\uFFFD\uFFFD\uFFFD",
        "invalid byte, FF 41, \uFFFDA",
        "stops at zero, 41 00 C3 A9, A",
    })
    void nativeTextBecomesTheSameCharactersOrReplacements(String name, String hex, String expected) {
        assertEquals(expected, FrameNatives.newStringFromNative8(hex(hex)));
    }

    private static byte[] hex(String spaced) {
        String[] parts = spaced.trim().split(" ");
        byte[] out = new byte[parts.length];
        for (int i = 0; i < parts.length; i++) {
            out[i] = (byte) Integer.parseInt(parts[i], 16);
        }
        return out;
    }

    @Test
    void wideTextIsConvertedByTheRuntimeAndAppended() {
        TextHolder holder = new TextHolder(new StringBuffer("x"));

        FrameNatives.wideToStringBufferField(Arrays.copyOf(Le.wide("Größe €"), 32), holder);

        assertEquals("xGröße €", holder.text.toString());
        StandIn.Call convert = StandIn.callsTo(Op.VX_CONVERT_STRING).get(0);
        assertEquals(33, convert.arg(0));
        assertEquals(1024, convert.arg(3));
        assertArrayEquals(Le.wide("Größe €"), convert.bytes(1));
    }

    @Test
    void wideTextThatFillsItsFieldReachesTheRuntimeTerminated() {
        TextHolder holder = new TextHolder(new StringBuffer());

        FrameNatives.wideToStringBufferField(Arrays.copyOf(Le.wide("abcd"), 8), holder);

        assertEquals("abcd", holder.text.toString());
        assertArrayEquals(Le.wide("abcd"), StandIn.callsTo(Op.VX_CONVERT_STRING).get(0).bytes(1));
    }

    @Test
    void failedConversionAppendsNothing() {
        StandIn.answer(Op.VX_CONVERT_STRING).result(0).queue();
        TextHolder holder = new TextHolder(new StringBuffer("keep"));

        FrameNatives.wideToStringBufferField(Le.wide("abc"), holder);

        assertEquals("keep", holder.text.toString());
    }

    @Test
    void nullBufferFieldIsSkipped() {
        TextHolder holder = new TextHolder(null);

        FrameNatives.wideToStringBufferField(Le.wide("abc"), holder);

        assertEquals(null, holder.text);
    }

    @ParameterizedTest(name = "code before {0}, conversion leaves {1}: {2} after")
    @CsvSource({"0, 9, 9", "0, 0, 0", "5, 9, 5", "5, 0, 5", "-1, 9, -1"})
    void conversionKeepsANonZeroLastErrorCode(int before, int leftByConversion, int after) {
        StandIn.answer(Op.VX_CONVERT_STRING).result(1).write(2, 0, ascii("ok\0")).lastError(leftByConversion).queue();
        VarnixJNI.vxSetLastErrorCode(before);
        TextHolder holder = new TextHolder(new StringBuffer());

        FrameNatives.wideToStringBufferField(Le.wide("ok"), holder);

        assertEquals("ok", holder.text.toString());
        assertEquals(after, VarnixJNI.vxGetLastErrorCode());
    }
}
