package com.tesk.vx.reliability;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInModes;
import java.lang.reflect.Method;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * Every native against the hostile runtime: a budget of calls (100,000 unless
 * {@code vx.fuzz.calls} says otherwise) in a JVM of its own, bounded by {@code vx.fuzz.seconds}.
 * The seed is fixed ({@code vx.fuzz.seed} picks another), so a run that fails fails again.
 */
class HostileFuzzTest {
    static final long SEED = Long.getLong("vx.fuzz.seed", 0x5EEDL);
    static final long CALLS = Long.getLong("vx.fuzz.calls", 100_000L);
    static final long SECONDS = Long.getLong("vx.fuzz.seconds", 1_500L);

    @AfterEach
    void reset() {
        StandIn.reset();
    }

    @Test
    void everyNativeSurvivesTheHostileRuntime(@TempDir Path work) throws Exception {
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.resolve("logs").toString()));
        FuzzRun.Result run = FuzzRun.run(work, logs, SEED, 0, CALLS, SECONDS);

        assertFalse(run.crashed(), run::report);
        assertEquals(0, run.exitCode(), run::report);
        List<String> perNative = FuzzRun.perNative(run.output());
        assertEquals(Fuzz.natives().size(), perNative.size(), run::report);
        assertTrue(perNative.stream().noneMatch(line -> line.startsWith("0 ")), "a native was never called:\n"
                + String.join("\n", perNative));
        String summary = FuzzRun.summary(run.output());
        assertTrue(summary.contains(" calls=" + CALLS + " "), "the time cap cut the run short: " + summary);
        System.out.println(summary);
    }

    @Test
    void everyParameterTypeOfEveryNativeCanBeBuilt() {
        Set<String> missing = new HashSet<>();
        for (Method m : Fuzz.natives()) {
            for (Class<?> type : m.getParameterTypes()) {
                missing.addAll(RandomArgs.unsupported(type));
            }
        }
        assertEquals(Set.of(), missing);
    }

    @Test
    void aCallIsRebuiltFromItsSeedAndIndexAlone() {
        List<Method> natives = Fuzz.natives();
        for (long i = 0; i < 200; i++) {
            assertEquals(Fuzz.plan(natives, SEED, i).describe(), Fuzz.plan(natives, SEED, i).describe());
        }
        assertNotEquals(Fuzz.plan(natives, SEED, 0).describe() + Fuzz.plan(natives, SEED, 1).describe(),
                Fuzz.plan(natives, SEED + 1, 0).describe() + Fuzz.plan(natives, SEED + 1, 1).describe());
    }

    /** The same seed gives the same answer, bytes and all; the raw query shows both. */
    @Test
    void hostileAnswersFollowTheSeed() {
        StandInModes.useHostile();
        byte[][] answers = new byte[3][];
        int[] results = new int[3];
        long[] seeds = {41, 41, 42};
        for (int k = 0; k < 3; k++) {
            answers[k] = new byte[300];
            StandInModes.beginHostileCall(seeds[k], 0);
            results[k] = VarnixJNI.vxGetInfo(1, 2, answers[k]);
            assertEquals(1, StandInModes.hostileOps());
        }
        assertEquals(results[0], results[1]);
        assertTrue(Arrays.equals(answers[0], answers[1]));
        assertFalse(results[0] == results[2] && Arrays.equals(answers[0], answers[2]));
    }

    /** The fuzz's check of answer blocks: those handed out come back clean, any other address is counted. */
    @Test
    void blocksGivenBackAreCheckedAgainstTheOnesHandedOut() {
        StandInModes.useHostile();
        for (long seed = 0; seed < 100; seed++) {
            StandInModes.beginHostileCall(seed, 0);
            long[] answer = StandInModes.askForAnswer();
            StandInModes.giveBack(answer[1], (int) answer[2]);
            assertEquals(0, StandInModes.hostileBadReleases(), "seed " + seed);
        }
        StandInModes.beginHostileCall(1, 0);
        StandInModes.giveBack(0xDEAD0, 16);
        assertEquals(1, StandInModes.hostileBadReleases());
    }

    /**
     * Over many calls the results include 0, 1, the size the caller passed and one either side,
     * and the 32-bit edges; some answers leave the buffer as it was, others fill it whole.
     */
    @Test
    void hostileResultsLeanOnTheEdgesThatBreakSizes() {
        StandInModes.useHostile();
        Set<Long> results = new HashSet<>();
        List<Boolean> untouched = new ArrayList<>();
        for (long seed = 0; seed < 3_000; seed++) {
            byte[] info = new byte[100];
            StandInModes.beginHostileCall(seed, 0);
            results.add(Integer.toUnsignedLong(VarnixJNI.vxGetInfo(1, 2, info)));
            untouched.add(Arrays.equals(info, new byte[100]));
        }
        for (long expected : new long[] {0, 1, 99, 100, 101, 0x7FFFFFFFL, 0x80000000L, 0xFFFFFFFFL}) {
            assertTrue(results.contains(expected), "no result " + expected);
        }
        assertTrue(untouched.contains(true) && untouched.contains(false));
    }
}
