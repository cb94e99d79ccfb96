package com.tesk.vx.stack;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import java.nio.file.Path;
import java.time.Duration;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * A thread that recurses until its stack runs out, calling a native at every depth, ends with
 * StackOverflowError: the native's frame fits the stack the JVM keeps for native code below a
 * Java frame (32 KiB in the Windows x64 JVM). A native that needs more hangs or kills the JVM
 * instead, which each case's JVM of its own turns into a failure.
 */
class StackDiveTest {
    private static final Duration LIMIT = Duration.ofSeconds(120);
    private static final Pattern ENDED = Pattern.compile("dive stack=(\\d+) depth=(\\d+) ended=(.*)");

    static Stream<String> cases() {
        return StackDive.CASES.keySet().stream();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void diveEndsWithStackOverflowError(String name, @TempDir Path work) throws Exception {
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));

        ChildJvm.Result run = ChildJvm.runWithin(LIMIT, logs, List.of(), StackDive.class.getName(), name);

        assertFalse(run.hung(), () -> name + ": the JVM hung in the dive (no StackOverflowError within "
                + LIMIT.toSeconds() + " s): " + lastLine(run.output()));
        assertEquals(0, run.exitCode(), () -> name + ": the JVM ended abnormally in the dive:\n" + tail(run.output()));
        Matcher m = ENDED.matcher(run.output());
        int dives = 0;
        while (m.find()) {
            dives++;
            String ending = m.group(3);
            assertTrue(ending.equals("StackOverflowError")
                    || ending.equals("IllegalArgumentException: Exception thrown from native C code."),
                    name + " with a stack of " + m.group(1) + ": " + ending);
            assertTrue(Long.parseLong(m.group(2)) > 1, name + ": the dive made no progress");
        }
        assertEquals(StackDive.STACK_SIZES.length, dives, () -> tail(run.output()));
    }

    private static String lastLine(String output) {
        List<String> lines = output.lines().filter(l -> l.startsWith("dive ")).toList();
        return lines.isEmpty() ? "(nothing printed)" : lines.get(lines.size() - 1);
    }

    private static String tail(String output) {
        return output.length() > 4000 ? output.substring(output.length() - 4000) : output;
    }
}
