package com.tesk.vx.api;

import com.tesk.vx.VarnixJNI;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.function.Function;
import java.util.function.IntFunction;
import java.util.function.LongSupplier;
import java.util.function.ToIntFunction;

/**
 * How the layer calls the raw natives: the last-error code is cleared first, so that a zero
 * result is reported with the code of this call and never with one an earlier call left.
 */
final class Calls {
    /** More records than any list of boxes, entries or licences holds: a count above is a fault. */
    static final int MAX_RECORDS = 1 << 16;

    private static final Instant EPOCH_2000 = Instant.parse("2000-01-01T00:00:00Z");

    private Calls() {}

    /** The result of a call that reports failure by 0: a runtime result or a handle. */
    static long nonZero(RuntimeVocabulary vocabulary, String operation, LongSupplier call) {
        VarnixJNI.vxSetLastErrorCode(0);
        long result = call.getAsLong();
        if (result == 0) {
            throw VxException.fromLastError(operation, vocabulary);
        }
        return result;
    }

    /**
     * A list query whose result is the number of records that exist: asked first without an
     * array, then with one of that size (again, larger, if the list grew in between). A zero
     * result without an error code is an empty list.
     */
    static <R, T> List<T> list(RuntimeVocabulary vocabulary, String operation, IntFunction<R[]> array,
            ToIntFunction<R[]> call, Function<R, T> convert) {
        R[] rows = null;
        for (int attempt = 0; ; attempt++) {
            VarnixJNI.vxSetLastErrorCode(0);
            int count = call.applyAsInt(rows);
            if (count == 0) {
                int code = VarnixJNI.vxGetLastErrorCode();
                if (code != 0) {
                    throw new VxException(operation, code, vocabulary);
                }
                return List.of();
            }
            if (count < 0 || count > MAX_RECORDS) {
                throw new IllegalStateException(operation + " reported " + Integer.toUnsignedString(count) + " records");
            }
            if (rows != null && (count <= rows.length || attempt > 3)) {
                List<T> out = new ArrayList<>(count);
                for (R row : Arrays.asList(rows).subList(0, Math.min(count, rows.length))) {
                    out.add(convert.apply(row));
                }
                return Collections.unmodifiableList(out);
            }
            rows = array.apply(count);
        }
    }

    /** A u32 seconds counter since 2000-01-01 00:00 UTC as an instant. */
    static Instant instant(long secondsSince2000) {
        return EPOCH_2000.plusSeconds(secondsSince2000);
    }

    /** The text the bridge appended to a value object's buffer; empty for none. */
    static String text(StringBuffer buffer) {
        return buffer == null ? "" : buffer.toString();
    }

    /** Refuses a value that does not fit the runtime's unsigned 32-bit field. */
    static long u32(String what, long value) {
        return range(what, value, 0xFFFF_FFFFL);
    }

    /** Refuses a value outside 0 to {@code max}, naming it. */
    static long range(String what, long value, long max) {
        if (value < 0 || value > max) {
            throw new IllegalArgumentException(what + " must be 0 to " + max + ": " + value);
        }
        return value;
    }
}
