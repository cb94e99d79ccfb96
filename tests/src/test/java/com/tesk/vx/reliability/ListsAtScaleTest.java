package com.tesk.vx.reliability;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInModes;
import java.lang.reflect.Array;
import java.lang.reflect.Method;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every list native with arrays of 10,000 and 100,000 elements, all null or all existing, every
 * element filled from a full runtime list. The suite runs under -Xcheck:jni, whose warning of
 * too many local references the build's log scan turns into a failure.
 */
class ListsAtScaleTest {
    @AfterEach
    void reset() {
        StandIn.reset();
    }

    static Stream<Arguments> cases() {
        return ListNatives.ROWS.stream().flatMap(row -> Stream.of(10_000, 100_000)
                .flatMap(n -> Stream.of(Arguments.of(row, n, false), Arguments.of(row, n, true))));
    }

    private static Object[] array(ListNatives.Row row, int n, boolean existing) {
        Object[] array = (Object[]) Array.newInstance(row.element(), n);
        if (existing) {
            for (int i = 0; i < n; i++) {
                try {
                    array[i] = row.element().getConstructor().newInstance();
                } catch (ReflectiveOperationException e) {
                    throw new IllegalStateException(e);
                }
            }
        }
        return array;
    }

    private static Object call(ListNatives.Row row, Object[] array) {
        StandInModes.useUniform(row.runtimeResult().applyAsLong(array.length));
        return row.call().apply(array);
    }

    @ParameterizedTest(name = "{0}: {1} elements, existing {2}")
    @MethodSource("cases")
    void everyElementIsFilled(ListNatives.Row row, int n, boolean existing) throws Exception {
        Object[] array = array(row, n, existing);
        Object[] before = array.clone();
        String empty = Dump.of(row.element().getConstructor().newInstance());

        assertEquals(n, ((Number) call(row, array)).intValue());

        for (int i = 0; i < n; i++) {
            if (existing || !row.createsElements()) {
                assertSame(before[i], array[i], "element " + i);
            } else {
                assertNotNull(array[i], "element " + i);
            }
        }
        if (existing || row.createsElements()) {
            assertNotEquals(empty, Dump.of(array[n - 1]), "the last element holds the runtime's record");
        }
    }

    /**
     * Ten times the elements take about ten times as long: no step of a list grows with its
     * length. The figures are printed; the bound is loose enough for a busy machine.
     */
    @ParameterizedTest(name = "{0}")
    @MethodSource("rows")
    void costPerElementIsFlat(ListNatives.Row row) {
        call(row, array(row, 10_000, true));
        long small = Long.MAX_VALUE;
        for (int k = 0; k < 3; k++) {
            small = Math.min(small, timed(row, 10_000));
        }
        long large = timed(row, 100_000);
        double perSmall = small / 10_000.0;
        double perLarge = large / 100_000.0;
        System.out.printf("%s: %.0f ns per element at 10,000, %.0f ns at 100,000%n", row, perSmall, perLarge);
        if (!ChildJvm.sanitizerPreloaded()) {
            assertTrue(perLarge < 5 * perSmall, row + ": " + perSmall + " ns then " + perLarge + " ns per element");
        }
    }

    static Stream<ListNatives.Row> rows() {
        return ListNatives.ROWS.stream();
    }

    private static long timed(ListNatives.Row row, int n) {
        Object[] array = array(row, n, true);
        long start = System.nanoTime();
        call(row, array);
        return System.nanoTime() - start;
    }

    /** A native with an array of value objects is a list native and needs its row. */
    @Test
    void everyListNativeHasARow() {
        Set<String> lists = new TreeSet<>();
        for (Method m : Fuzz.natives()) {
            for (Class<?> p : m.getParameterTypes()) {
                if (p.isArray() && !p.getComponentType().isPrimitive()) {
                    lists.add(Fuzz.signature(m));
                }
            }
        }
        Set<String> rows = new TreeSet<>();
        ListNatives.ROWS.forEach(r -> rows.add(r.signature()));
        assertEquals(lists, rows);
    }
}
