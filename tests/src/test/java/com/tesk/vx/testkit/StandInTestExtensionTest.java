package com.tesk.vx.testkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.platform.engine.discovery.DiscoverySelectors.selectClass;

import com.tesk.vx.VarnixJNI;
import com.tesk.vx.api.VxException;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.MethodOrderer;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestMethodOrder;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import org.junit.platform.launcher.core.LauncherDiscoveryRequestBuilder;
import org.junit.platform.launcher.core.LauncherFactory;
import org.junit.platform.launcher.listeners.SummaryGeneratingListener;
import org.junit.platform.launcher.listeners.TestExecutionSummary;

/** Runs fixture classes that use {@link StandInTest} on a JUnit launcher of their own and reads their outcomes. */
class StandInTestExtensionTest {
    private static final VxRuntime RUNTIME = VxRuntime.using(SimulatedWorld.vocabulary());

    private static TestExecutionSummary run(Map<String, String> config, Class<?>... fixtures) {
        SummaryGeneratingListener listener = new SummaryGeneratingListener();
        LauncherFactory.create().execute(LauncherDiscoveryRequestBuilder.request()
                .selectors(Arrays.stream(fixtures).map(c -> selectClass(c)).toList())
                .configurationParameters(config)
                .build(), listener);
        StandIn.reset();
        return listener.getSummary();
    }

    /** The failure of each failed test, by method name. */
    private static Map<String, Throwable> failures(TestExecutionSummary summary) {
        Map<String, Throwable> failed = new TreeMap<>();
        for (TestExecutionSummary.Failure f : summary.getFailures()) {
            failed.put(f.getTestIdentifier().getDisplayName().replace("()", ""), f.getException());
        }
        return failed;
    }

    @StandInTest
    static class StrictFixture {
        @Test
        void closesWithoutAScriptedRelease() {
            StandIn.answer(Op.VX_ACCESS).result(0x51).queue();
            RUNTIME.open(600011, 12).close();
        }

        @Test
        void ignoresAnUnscriptedAnswer() {
            VarnixJNI.vxRelease(0x51);
        }

        @Test
        void scriptsWhatItCalls() {
            StandIn.answer(Op.VX_RELEASE).result(1).queue();
            assertEquals(1, VarnixJNI.vxRelease(0x51));
        }
    }

    @Test
    void strictModeFailsTheTestWithTheUnscriptedOperation() {
        TestExecutionSummary summary = run(Map.of(), StrictFixture.class);

        assertEquals(3, summary.getTestsStartedCount());
        Map<String, Throwable> failed = failures(summary);
        assertEquals(List.of("closesWithoutAScriptedRelease", "ignoresAnUnscriptedAnswer"), List.copyOf(failed.keySet()));
        Throwable close = failed.get("closesWithoutAScriptedRelease");
        assertInstanceOf(AssertionError.class, close);
        assertEquals("VxRelease was called with nothing scripted (strict mode); the calls up to it: [VxAccess, VxRelease]",
                close.getMessage());
        assertInstanceOf(VxException.class, close.getCause(), "the exception the unscripted answer caused");
        assertEquals(0, close.getSuppressed().length, "reported once");
        assertEquals("VxRelease was called with nothing scripted (strict mode); the calls up to it: [VxRelease]",
                failed.get("ignoresAnUnscriptedAnswer").getMessage());
    }

    @StandInTest(mode = StandIn.Mode.LENIENT)
    @TestMethodOrder(MethodOrderer.OrderAnnotation.class)
    static class ModesFixture {
        @Test
        @Order(1)
        void leavesAnAnswerQueued() {
            StandIn.answer(Op.VX_GET_VERSION).result(7).queue();
            assertEquals(0, VarnixJNI.vxRelease(0x51));
        }

        @Test
        @Order(2)
        void startsWithNothingQueuedOrRecorded() {
            assertEquals(List.of(), StandIn.allCalls());
            assertEquals(0, VarnixJNI.vxGetVersion(0));
        }

        @Test
        @Order(3)
        @StandInTest(mode = StandIn.Mode.WORLD)
        void meetsTheWorldWhenTheMethodAsks() {
            assertEquals(2, RUNTIME.boxes().size());
            assertNotEquals(0, VarnixJNI.vxGetVersion(0));
        }
    }

    @Test
    void eachTestStartsAfreshInTheModeOfItsNearestAnnotation() {
        TestExecutionSummary summary = run(Map.of(), ModesFixture.class);

        assertEquals(Map.of(), failures(summary));
        assertEquals(3, summary.getTestsSucceededCount());
    }

    static final AtomicInteger INSIDE = new AtomicInteger();
    static final AtomicInteger MOST = new AtomicInteger();

    /** Scripts an answer, waits for the other tests to run if they may, and expects its own answer back. */
    static void scriptAndCall(long version) throws InterruptedException {
        MOST.accumulateAndGet(INSIDE.incrementAndGet(), Math::max);
        try {
            StandIn.answer(Op.VX_GET_VERSION).result(version).queue();
            Thread.sleep(20);
            assertEquals(version, VarnixJNI.vxGetVersion(0));
            assertEquals(1, StandIn.calls().size());
        } finally {
            INSIDE.decrementAndGet();
        }
    }

    @StandInTest
    static class ParallelFixtureA {
        @ParameterizedTest
        @ValueSource(longs = {1, 2, 3, 4})
        void scripts(long version) throws InterruptedException {
            scriptAndCall(version);
        }
    }

    /** The same tests in a second class, which JUnit may run beside the first. */
    static class ParallelFixtureB extends ParallelFixtureA {}

    @Test
    void testsOfTheStandInNeverRunAtTheSameTime() {
        MOST.set(0);
        TestExecutionSummary summary = run(Map.of(
                "junit.jupiter.execution.parallel.enabled", "true",
                "junit.jupiter.execution.parallel.mode.default", "concurrent",
                "junit.jupiter.execution.parallel.mode.classes.default", "concurrent",
                "junit.jupiter.execution.parallel.config.strategy", "fixed",
                "junit.jupiter.execution.parallel.config.fixed.parallelism", "4"),
                ParallelFixtureA.class, ParallelFixtureB.class);

        assertEquals(Map.of(), failures(summary));
        assertEquals(8, summary.getTestsSucceededCount());
        assertEquals(1, MOST.get(), "tests inside the stand-in at once");
    }
}
