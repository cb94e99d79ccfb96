package com.tesk.vx.reliability;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;

/**
 * Everything a native could change in its arguments: every field of every reachable value
 * object, every element of every array (object elements by identity), the text of every
 * StringBuffer. Two snapshots of the same arguments are equal when nothing was touched.
 */
final class Snapshot {
    /** Larger graphs are not captured (a refused call is checked on the smaller ones). */
    private static final int MAX_NODES = 5_000;

    private final List<Object> facts = new ArrayList<>();
    private final IdentityHashMap<Object, Integer> seen = new IdentityHashMap<>();
    private boolean complete = true;

    private Snapshot() {}

    static Snapshot of(Object[] args) {
        Snapshot s = new Snapshot();
        for (Object a : args) {
            s.visit(a);
        }
        return s;
    }

    /** False when the arguments were too large to capture. */
    boolean complete() {
        return complete;
    }

    private void visit(Object o) {
        if (o == null || o instanceof String || o instanceof Number || o instanceof Boolean) {
            facts.add(o);
            return;
        }
        Integer id = seen.get(o);
        if (id != null) {
            facts.add(id);
            return;
        }
        if (seen.size() >= MAX_NODES) {
            complete = false;
            return;
        }
        seen.put(o, seen.size());
        facts.add(new Identity(o));
        Class<?> c = o.getClass();
        if (o instanceof StringBuffer sb) {
            facts.add(sb.toString());
        } else if (c.isArray()) {
            int n = Array.getLength(o);
            facts.add(n);
            for (int i = 0; i < n; i++) {
                visit(Array.get(o, i));
            }
        } else {
            for (Field f : RandomArgs.valueFields(c)) {
                try {
                    visit(f.get(o));
                } catch (IllegalAccessException e) {
                    throw new IllegalStateException(e);
                }
            }
        }
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof Snapshot s && facts.equals(s.facts);
    }

    @Override
    public int hashCode() {
        return facts.hashCode();
    }

    /** An object compared by identity. */
    private record Identity(Object ref) {
        @Override
        public boolean equals(Object other) {
            return other instanceof Identity i && i.ref == ref;
        }

        @Override
        public int hashCode() {
            return System.identityHashCode(ref);
        }

        @Override
        public String toString() {
            return ref.getClass().getName() + "@" + Integer.toHexString(System.identityHashCode(ref));
        }
    }
}
