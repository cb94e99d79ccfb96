package com.tesk.vx.reliability;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import com.tesk.vx.Varnix;
import com.tesk.vx.testsupport.StandIn;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.nio.file.Path;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The cold-cache race: 64 threads in a fresh JVM make the first calls of the record natives of
 * every family at the same instant, in {@code vx.race.jvms} JVMs (100 unless told otherwise).
 */
class ColdRaceTest {
    static final int JVMS = Integer.getInteger("vx.race.jvms", 100);
    /** Classes named only in the signatures of refused overloads: the bridge never looks them up. */
    static final Set<Class<?>> NEVER_LOOKED_UP = Set.of(Varnix.VXENABLING_WRITEADD.class,
            Varnix.VXENABLING_WRITEATTACHDETACH.class, Varnix.VXENABLING_WRITEDELETE.class,
            Varnix.VXENABLING_WRITEUPDATE.class, Varnix.VXENABLING_ENABLEBLOCKITEM_LIST.class,
            Varnix.VXPROGRAM_BOXPASSWORD.class);

    @AfterEach
    void reset() {
        StandIn.reset();
    }

    @Test
    void everyThreadOfEveryFreshJvmSeesWhatOneThreadSees(@TempDir Path work) throws Exception {
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.resolve("logs").toString()));
        int parallel = Math.max(1, Math.min(4, Runtime.getRuntime().availableProcessors() / 2));

        RaceRun.Result r = RaceRun.run(work, logs, JVMS, RaceRun.THREADS, parallel);

        assertEquals(List.of(), r.failures());
        System.out.printf("cold-cache race: %d JVMs of %d threads, %d natives each, %.1f s%n", r.jvms(),
                RaceRun.THREADS, ColdRace.ROWS.size(), r.seconds());
    }

    /**
     * What one thread alone sees is the same every time, and it holds the runtime's answer: each
     * row that the bridge does not refuse leaves something else than a runtime that answers 0.
     */
    @Test
    void theExpectedOutcomesHoldTheUniformAnswers() {
        List<String> expected = ColdRace.expected(ColdRace.UNIFORM_RESULT);
        assertEquals(ColdRace.ROWS.size(), expected.size());
        assertEquals(expected, ColdRace.expected(ColdRace.UNIFORM_RESULT));
        StandIn.reset();
        List<Method> rows = ColdRace.rowMethods();
        for (int i = 0; i < rows.size(); i++) {
            if (!expected.get(i).startsWith("[0, ")) {
                assertNotEquals(ColdRace.outcome(rows.get(i)), expected.get(i), ColdRace.ROWS.get(i));
            }
        }
    }

    @Test
    void theRowsUseEveryValueClassThatTheNativesUse() {
        Set<String> used = new TreeSet<>();
        for (Method m : Fuzz.natives()) {
            valueClasses(m, used);
        }
        Set<String> raced = new TreeSet<>();
        for (Method m : ColdRace.rowMethods()) {
            valueClasses(m, raced);
        }
        used.removeAll(raced);
        assertEquals(Set.of(), used, "value classes that no row of ColdRace.ROWS uses");
    }

    private static void valueClasses(Method m, Set<String> into) {
        for (Class<?> p : m.getParameterTypes()) {
            collect(p, into);
        }
    }

    private static void collect(Class<?> type, Set<String> into) {
        while (type.isArray()) {
            type = type.getComponentType();
        }
        if (type.getEnclosingClass() == null || NEVER_LOOKED_UP.contains(type) || !into.add(type.getName())) {
            return;
        }
        for (Field f : RandomArgs.valueFields(type)) {
            collect(f.getType(), into);
        }
    }
}
