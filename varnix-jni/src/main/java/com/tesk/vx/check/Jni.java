package com.tesk.vx.check;

import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/** JNI's names and signatures of methods and fields, as the JVM computes them when it binds a native. */
public final class Jni {
    private Jni() {}

    /**
     * The JNI signature of a method, as the JVM matches it against a native's long name.
     *
     * @param m the method
     * @return its descriptor, for example {@code (J[B)I}
     */
    public static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) {
            s.append(p.descriptorString());
        }
        return s.append(')').append(m.getReturnType().descriptorString()).toString();
    }

    /**
     * The argument part of a signature.
     *
     * @param signature a method's signature
     * @return what stands between its parentheses
     */
    public static String arguments(String signature) {
        return signature.substring(1, signature.indexOf(')'));
    }

    /**
     * The short name of a native method's export.
     *
     * @param className the declaring class, dotted
     * @param method the method's name
     * @return {@code Java_<class>_<method>}, escaped; the long name adds {@code __} and the escaped arguments
     */
    public static String shortName(String className, String method) {
        return "Java_" + mangle(className.replace('.', '/')) + "_" + mangle(method);
    }

    /**
     * The JNI escapes of a class name, method name or argument signature: '/' separates, '_',
     * ';' and '[' escape, anything else not alphanumeric becomes {@code _0xxxx}.
     *
     * @param s the name or signature
     * @return it escaped
     */
    public static String mangle(String s) {
        StringBuilder out = new StringBuilder();
        for (char c : s.toCharArray()) {
            switch (c) {
                case '/' -> out.append('_');
                case '_' -> out.append("_1");
                case ';' -> out.append("_2");
                case '[' -> out.append("_3");
                default -> {
                    if (c < 128 && Character.isLetterOrDigit(c)) {
                        out.append(c);
                    } else {
                        out.append(String.format("_0%04x", (int) c));
                    }
                }
            }
        }
        return out.toString();
    }

    /** The dotted names of the classes a signature names, arrays' element classes included. */
    static List<String> classesIn(String signature) {
        List<String> names = new ArrayList<>();
        for (int i = signature.indexOf('L'); i >= 0; i = signature.indexOf('L', i + 1)) {
            int end = signature.indexOf(';', i);
            names.add(signature.substring(i + 1, end).replace('/', '.'));
            i = end;
        }
        return names;
    }

    /** Whether GetFieldID finds an instance field of that name and signature in the class or a superclass. */
    static boolean hasField(Class<?> cls, String name, String signature) {
        for (Class<?> c = cls; c != null; c = c.getSuperclass()) {
            try {
                Field f = c.getDeclaredField(name);
                return !Modifier.isStatic(f.getModifiers()) && f.getType().descriptorString().equals(signature);
            } catch (NoSuchFieldException | LinkageError e) {
                // look further up
            }
        }
        return false;
    }
}
