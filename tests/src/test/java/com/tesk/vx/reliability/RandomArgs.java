package com.tesk.vx.reliability;

import com.tesk.vx.Varnix;
import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;
import java.util.SplittableRandom;

/**
 * Java arguments of random shape for any parameter type of a native: numbers at their edges,
 * null and non-null objects, arrays of length 0, 1, small and large (thousands) with null
 * elements, texts with characters of every width and broken surrogates, and value objects of
 * any class with public fields, filled the same way through reflection. Sizes are bounded, so
 * that no call can run the test JVM out of memory.
 */
final class RandomArgs {
    /** The most objects one call's arguments may hold; further elements and fields stay null. */
    private static final int OBJECT_BUDGET = 2_000;
    private static final int MAX_DEPTH = 4;
    private static final int LARGE = 5_000;

    private static final long[] LONG_EDGES = {0, 1, -1, 2, Long.MIN_VALUE, Long.MAX_VALUE, 0xFFFFFFFFL,
        0x1_0000_0000L, 0x1_0000_0001L, 0x7FFFFFFFL, 0x80000000L, 0xFFFFL, 0x10000L, 0xFFL, 0x100L, -0x80000000L};
    private static final int[] INT_EDGES = {0, 1, -1, 2, Integer.MIN_VALUE, Integer.MAX_VALUE, 0xFFFF, 0x10000,
        0xFF, 0x100, 128, 1024, 4096};
    private static final short[] SHORT_EDGES = {0, 1, -1, Short.MIN_VALUE, Short.MAX_VALUE, 0xFF, 0x100};
    private static final String[] PIECES = {"a", "Z", "0", " ", "é", "€", "\uD83D\uDE00", "\uD800", "\uDC00",
        "\u0000", "\uFFFF", "\uFFFE", "ß", "\u00FF", "\u0080", "%s", "\\", "/"};

    private final SplittableRandom r;
    private int objects;

    RandomArgs(SplittableRandom r) {
        this.r = r;
    }

    /** The arguments of one call. */
    Object[] forParameters(Class<?>[] types) {
        Object[] args = new Object[types.length];
        for (int i = 0; i < types.length; i++) {
            args[i] = value(types[i], 0);
        }
        return args;
    }

    /** Whether every parameter type (and every field type of its value classes) can be built. */
    static List<String> unsupported(Class<?> type) {
        List<String> missing = new ArrayList<>();
        collectUnsupported(type, missing, new ArrayList<>());
        return missing;
    }

    private static void collectUnsupported(Class<?> type, List<String> missing, List<Class<?>> seen) {
        if (type.isPrimitive()) {
            if (type == float.class || type == double.class || type == char.class || type == void.class) {
                missing.add(type.getName());
            }
            return;
        }
        if (type == String.class || type == StringBuffer.class || type == Varnix.IntRef.class || seen.contains(type)) {
            return;
        }
        seen.add(type);
        if (type.isArray()) {
            collectUnsupported(type.getComponentType(), missing, seen);
            return;
        }
        try {
            Constructor<?> c = type.getConstructor();
            if (Modifier.isAbstract(type.getModifiers()) || !Modifier.isPublic(c.getModifiers())) {
                missing.add(type.getName());
            }
        } catch (NoSuchMethodException e) {
            missing.add(type.getName() + " (no public no-argument constructor)");
            return;
        }
        for (Field f : valueFields(type)) {
            collectUnsupported(f.getType(), missing, seen);
        }
    }

    static List<Field> valueFields(Class<?> type) {
        List<Field> fields = new ArrayList<>();
        for (Field f : type.getFields()) {
            int m = f.getModifiers();
            if (!Modifier.isStatic(m) && !Modifier.isFinal(m)) {
                fields.add(f);
            }
        }
        return fields;
    }

    private boolean nullable() {
        return r.nextInt(100) < 15;
    }

    Object value(Class<?> type, int depth) {
        if (type == long.class) {
            return randomLong();
        }
        if (type == int.class) {
            return r.nextInt(100) < 70 ? INT_EDGES[r.nextInt(INT_EDGES.length)] : r.nextInt();
        }
        if (type == short.class) {
            return r.nextInt(100) < 70 ? SHORT_EDGES[r.nextInt(SHORT_EDGES.length)] : (short) r.nextInt();
        }
        if (type == byte.class) {
            return (byte) r.nextInt();
        }
        if (type == boolean.class) {
            return r.nextBoolean();
        }
        if (!type.isPrimitive() && (nullable() || depth > MAX_DEPTH || objects >= OBJECT_BUDGET)) {
            return null;
        }
        objects++;
        if (type == String.class) {
            return randomText();
        }
        if (type == StringBuffer.class) {
            return new StringBuffer(r.nextInt(100) < 40 ? "" : randomText());
        }
        if (Varnix.IntRef.class.isAssignableFrom(type)) {
            return r.nextInt(100) < 15 ? new ThrowingIntRef() : new Varnix.IntRef(r.nextInt());
        }
        if (type.isArray()) {
            return array(type.getComponentType(), depth);
        }
        return valueObject(type, depth);
    }

    private long randomLong() {
        int roll = r.nextInt(100);
        if (roll < 60) {
            return LONG_EDGES[r.nextInt(LONG_EDGES.length)];
        }
        if (roll < 80) {
            return r.nextInt(1 << 12);
        }
        return r.nextLong();
    }

    /** 0, 1, small, a record-sized few hundred, or thousands. */
    int length() {
        int roll = r.nextInt(100);
        if (roll < 15) {
            return 0;
        }
        if (roll < 30) {
            return 1;
        }
        if (roll < 70) {
            return 2 + r.nextInt(15);
        }
        if (roll < 92) {
            return 17 + r.nextInt(1100);
        }
        return 1_000 + r.nextInt(LARGE);
    }

    private String randomText() {
        int roll = r.nextInt(100);
        if (roll < 10) {
            return "";
        }
        int n = roll < 80 ? 1 + r.nextInt(40) : length();
        StringBuilder b = new StringBuilder(n);
        boolean ascii = r.nextBoolean();
        for (int i = 0; i < n; i++) {
            if (ascii) {
                b.append((char) (' ' + r.nextInt(95)));
            } else {
                b.append(PIECES[r.nextInt(PIECES.length)]);
            }
        }
        return b.toString();
    }

    private Object array(Class<?> component, int depth) {
        int n = length();
        Object array = Array.newInstance(component, n);
        if (component == byte.class) {
            r.nextBytes((byte[]) array);
        } else if (component.isPrimitive()) {
            for (int i = 0; i < n; i++) {
                Array.set(array, i, value(component, depth + 1));
            }
        } else {
            // Elements are null as often as not in a large array, so that the bridge makes them.
            int nullShare = n > 64 ? 60 : 30;
            for (int i = 0; i < n; i++) {
                if (r.nextInt(100) >= nullShare) {
                    Array.set(array, i, value(component, depth + 1));
                }
            }
        }
        return array;
    }

    private Object valueObject(Class<?> type, int depth) {
        Object o;
        try {
            o = type.getConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("the fuzzer cannot build " + type.getName(), e);
        }
        // Now and then an object is left as its constructor made it.
        if (r.nextInt(100) < 10) {
            return o;
        }
        for (Field f : valueFields(type)) {
            try {
                f.set(o, value(f.getType(), depth + 1));
            } catch (IllegalAccessException e) {
                throw new IllegalStateException(e);
            }
        }
        return o;
    }

    /** A holder whose set method throws, as a caller's own subclass may. */
    public static final class ThrowingIntRef extends Varnix.IntRef {
        @Override
        public void set(int value) {
            throw new IllegalStateException("set refused by the caller's holder");
        }
    }

    /** A short description of an argument, for the report of a failed call. */
    static String describe(Object value) {
        if (value == null) {
            return "null";
        }
        Class<?> c = value.getClass();
        if (value instanceof String s) {
            return "String(" + s.length() + " chars" + (s.length() <= 40 ? ": \"" + escape(s) + "\"" : "") + ")";
        }
        if (value instanceof StringBuffer s) {
            return "StringBuffer(" + s.length() + " chars)";
        }
        if (c.isArray()) {
            int n = Array.getLength(value);
            int nulls = 0;
            if (!c.getComponentType().isPrimitive()) {
                for (int i = 0; i < n; i++) {
                    nulls += Array.get(value, i) == null ? 1 : 0;
                }
            }
            return c.getComponentType().getSimpleName() + "[" + n + "]" + (nulls > 0 ? " (" + nulls + " null)" : "");
        }
        if (value instanceof Number || value instanceof Boolean) {
            return value.toString();
        }
        StringBuilder b = new StringBuilder(c.getSimpleName()).append('{');
        String sep = "";
        for (Field f : valueFields(c)) {
            try {
                Object v = f.get(value);
                b.append(sep).append(f.getName()).append('=');
                b.append(v == null || v instanceof Number || v instanceof Boolean ? String.valueOf(v)
                        : v.getClass().isArray() || v instanceof CharSequence ? describe(v) : v.getClass().getSimpleName());
                sep = ", ";
            } catch (IllegalAccessException e) {
                throw new IllegalStateException(e);
            }
        }
        return b.append('}').toString();
    }

    private static String escape(String s) {
        StringBuilder b = new StringBuilder();
        for (char ch : s.toCharArray()) {
            if (ch >= ' ' && ch < 0x7F && ch != '"' && ch != '\\') {
                b.append(ch);
            } else {
                b.append(String.format("\\u%04X", (int) ch));
            }
        }
        return b.toString();
    }
}
