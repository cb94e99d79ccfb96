package com.tesk.vx.windows;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.testsupport.FrameNatives;
import com.tesk.vx.testsupport.FrameNatives.TextHolder;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.WindowsNatives;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The 16-bit text helpers against Windows' own wchar_t: the system reads what they write, and
 * they read what the system writes, characters beyond Latin-1 and surrogate pairs included.
 */
@EnabledOnOs(value = OS.WINDOWS, disabledReason = "wchar_t is 32 bits on Linux; the runtime's 16-bit texts"
        + " are wchar_t on Windows only")
class WideTextTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    @ParameterizedTest(name = "\"{0}\"")
    @ValueSource(strings = {"", "abc", "Zürich", "Größe €", "Ω\uD83D\uDE00 pair"})
    void windowsReadsTheWideTextOfAJavaString(String text) {
        byte[] field = FrameNatives.javaStringToWide(text, 64, new long[1]);

        assertEquals(text, new String(WindowsNatives.wideFieldToUtf8(field), StandardCharsets.UTF_8));
    }

    @ParameterizedTest(name = "\"{0}\"")
    @ValueSource(strings = {"abc", "Zürich", "Größe €", "Ω\uD83D\uDE00 pair"})
    void wideTextThatWindowsWroteReachesTheRuntimeAndTheBuffer(String text) {
        byte[] wide = WindowsNatives.utf8ToWideField(text.getBytes(StandardCharsets.UTF_8));
        TextHolder holder = new TextHolder(new StringBuffer());

        FrameNatives.wideToStringBufferField(Arrays.copyOf(wide, 64), holder);

        assertArrayEquals(wide, StandIn.callsTo(Op.VX_CONVERT_STRING).get(0).bytes(1));
        assertEquals(text, holder.text.toString());
    }
}
