package com.tesk.vx.program;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.Arrays;

/**
 * Every public field of a value object as text, nested value objects included; arrays by
 * identity and content, so a replaced or changed array shows.
 */
final class Snapshot {
    private Snapshot() {}

    static String of(Object o) {
        StringBuilder out = new StringBuilder();
        append(out, o);
        return out.toString();
    }

    private static void append(StringBuilder out, Object o) {
        if (o == null) {
            out.append("null");
        } else if (o instanceof byte[] b) {
            out.append("byte[]@").append(System.identityHashCode(b)).append(Arrays.toString(b));
        } else if (o.getClass().getName().startsWith("com.tesk.vx.Varnix$")) {
            out.append('{');
            for (Field f : o.getClass().getFields()) {
                if (Modifier.isStatic(f.getModifiers())) {
                    continue;
                }
                out.append(f.getName()).append('=');
                try {
                    append(out, f.get(o));
                } catch (IllegalAccessException e) {
                    throw new AssertionError(e);
                }
                out.append(';');
            }
            out.append('}');
        } else if (o instanceof CharSequence s) {
            out.append(o.getClass().getSimpleName()).append('@').append(System.identityHashCode(o)).append('"')
                    .append(s).append('"');
        } else {
            out.append(o);
        }
    }
}
