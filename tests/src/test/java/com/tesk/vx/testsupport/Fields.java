package com.tesk.vx.testsupport;

/** Public fields of value objects by name; a dotted path reaches into nested objects. */
public final class Fields {
    private Fields() {}

    public static Object get(Object obj, String path) {
        Object o = obj;
        for (String name : path.split("\\.")) {
            o = field(o, name, path);
        }
        return o;
    }

    public static void set(Object obj, String path, Object value) {
        int dot = path.lastIndexOf('.');
        Object owner = dot < 0 ? obj : get(obj, path.substring(0, dot));
        try {
            owner.getClass().getField(path.substring(dot + 1)).set(owner, value);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError("cannot set " + path, e);
        }
    }

    private static Object field(Object o, String name, String path) {
        try {
            return o.getClass().getField(name).get(o);
        } catch (ReflectiveOperationException | NullPointerException e) {
            throw new AssertionError("cannot read " + path, e);
        }
    }
}
