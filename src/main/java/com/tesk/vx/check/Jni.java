package com.tesk.vx.check;

import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/** JNI's names and signatures of methods and fields, as the JVM computes them when it binds a native. */
final class Jni {
    private Jni() {}

    static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) {
            s.append(descriptor(p));
        }
        return s.append(')').append(descriptor(m.getReturnType())).toString();
    }

    static String descriptor(Class<?> c) {
        if (c.isArray()) {
            return c.getName().replace('.', '/');
        }
        if (c.isPrimitive()) {
            return switch (c.getName()) {
                case "boolean" -> "Z";
                case "byte" -> "B";
                case "char" -> "C";
                case "short" -> "S";
                case "int" -> "I";
                case "long" -> "J";
                case "float" -> "F";
                case "double" -> "D";
                default -> "V";
            };
        }
        return "L" + c.getName().replace('.', '/') + ";";
    }

    static String arguments(String signature) {
        return signature.substring(1, signature.indexOf(')'));
    }

    static String shortName(String className, String method) {
        return "Java_" + mangle(className.replace('.', '/')) + "_" + mangle(method);
    }

    /** The JNI escapes of a class name, method name or argument signature. */
    static String mangle(String s) {
        StringBuilder out = new StringBuilder();
        for (char c : s.toCharArray()) {
            switch (c) {
                case '/' -> out.append('_');
                case '_' -> out.append("_1");
                case ';' -> out.append("_2");
                case '[' -> out.append("_3");
                default -> {
                    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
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
                return !Modifier.isStatic(f.getModifiers()) && descriptor(f.getType()).equals(signature);
            } catch (NoSuchFieldException | LinkageError e) {
                // look further up
            }
        }
        return false;
    }
}
