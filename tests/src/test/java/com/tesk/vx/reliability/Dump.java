package com.tesk.vx.reliability;

import com.tesk.Varnix.util.network.VxNetworkException;
import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.util.HexFormat;
import java.util.IdentityHashMap;

/**
 * Everything a call left in Java as one line of text: numbers, texts, bytes, every field of
 * every value object and every element of every array, in declaration order, and an exception
 * by its class, message and code. Two outcomes are equal exactly when their dumps are.
 */
final class Dump {
    private static final String HEX = "0123456789ABCDEF";

    private final StringBuilder out = new StringBuilder();
    private final IdentityHashMap<Object, Integer> seen = new IdentityHashMap<>();

    private Dump() {}

    static String of(Object value) {
        Dump d = new Dump();
        d.value(value);
        return d.out.toString();
    }

    private void value(Object v) {
        if (v == null) {
            out.append("null");
        } else if (v instanceof Number || v instanceof Boolean) {
            out.append(v);
        } else if (v instanceof CharSequence s) {
            out.append(v instanceof StringBuffer ? "sb\"" : "\"");
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                if (c >= ' ' && c < 0x7F && c != '"') {
                    out.append(c);
                } else {
                    out.append("\\u").append(HEX.charAt(c >> 12)).append(HEX.charAt(c >> 8 & 15))
                            .append(HEX.charAt(c >> 4 & 15)).append(HEX.charAt(c & 15));
                }
            }
            out.append('"');
        } else if (v instanceof byte[] b) {
            out.append("bytes[").append(HexFormat.of().formatHex(b)).append(']');
        } else if (v instanceof Throwable t) {
            out.append("threw ").append(t.getClass().getName()).append(": ").append(t.getMessage());
            if (t instanceof VxNetworkException n) {
                out.append(" code ").append(n.getCode());
            }
        } else if (seen.containsKey(v)) {
            out.append('#').append(seen.get(v));
        } else {
            seen.put(v, seen.size());
            Class<?> c = v.getClass();
            if (c.isArray()) {
                out.append('[');
                for (int i = 0, n = Array.getLength(v); i < n; i++) {
                    out.append(i == 0 ? "" : ", ");
                    value(Array.get(v, i));
                }
                out.append(']');
            } else {
                out.append(c.getSimpleName()).append('{');
                String sep = "";
                for (Field f : RandomArgs.valueFields(c)) {
                    out.append(sep).append(f.getName()).append('=');
                    try {
                        value(f.get(v));
                    } catch (IllegalAccessException e) {
                        throw new IllegalStateException(e);
                    }
                    sep = ", ";
                }
                if (v instanceof com.tesk.vx.Varnix.IntRef r) {
                    out.append(sep).append("get()=").append(r.get());
                }
                out.append('}');
            }
        }
    }
}
