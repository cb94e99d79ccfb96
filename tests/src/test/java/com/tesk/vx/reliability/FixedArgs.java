package com.tesk.vx.reliability;

import com.tesk.vx.Varnix;
import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.util.List;

/**
 * The same fresh arguments for a native every time they are built: every value object present
 * with every field set (nested objects too), arrays of three elements of which the middle one
 * is null, byte arrays of 24 and other primitive arrays of 2 elements, texts with a character beyond ASCII.
 */
final class FixedArgs {
    private FixedArgs() {}

    static Object[] forParameters(Class<?>[] types) {
        Object[] args = new Object[types.length];
        for (int i = 0; i < types.length; i++) {
            args[i] = value(types[i], i + 1, 0);
        }
        return args;
    }

    private static Object value(Class<?> type, int salt, int depth) {
        if (type == long.class) {
            return 0x1_0000_0000L + salt;
        }
        if (type == int.class) {
            return 100 + salt;
        }
        if (type == short.class) {
            return (short) (-salt);
        }
        if (type == byte.class) {
            return (byte) (0x80 + salt);
        }
        if (type == boolean.class) {
            return true;
        }
        if (type == String.class) {
            return "text é " + salt;
        }
        if (type == StringBuffer.class) {
            return new StringBuffer("sb" + salt + ":");
        }
        if (type == Varnix.IntRef.class) {
            return new Varnix.IntRef(salt);
        }
        if (type.isArray()) {
            Class<?> c = type.getComponentType();
            // Few codes and counts: the remote context's first buffer is 25,600 bytes per code.
            int n = c == byte.class ? 24 : c.isPrimitive() ? 2 : 3;
            Object array = Array.newInstance(c, n);
            for (int i = 0; i < n; i++) {
                if (c.isPrimitive() || i != 1) {
                    Array.set(array, i, c == byte.class ? (byte) (salt + i) : value(c, salt + i, depth + 1));
                }
            }
            return array;
        }
        if (depth > 4) {
            return null;
        }
        try {
            Object o = type.getConstructor().newInstance();
            List<Field> fields = RandomArgs.valueFields(type);
            for (int i = 0; i < fields.size(); i++) {
                Field f = fields.get(i);
                // A byte[] field keeps the array of its constructor, which has the record's width.
                if (f.getType() != byte[].class || f.get(o) == null) {
                    f.set(o, value(f.getType(), salt * 31 + i, depth + 1));
                }
            }
            return o;
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("cannot build " + type.getName(), e);
        }
    }
}
