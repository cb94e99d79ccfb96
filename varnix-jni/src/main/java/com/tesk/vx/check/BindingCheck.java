package com.tesk.vx.check;

import com.tesk.vx.check.BridgeTables.Presence;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Set;

/**
 * Whether this jar's bridge serves a caller's own binding classes ({@code com.tesk.vx.VarnixJNI}
 * and the value classes its natives take), loaded from a jar or class folder in a class loader of
 * their own, never initialised. The facts of the bridge come from the tables its build wrote.
 *
 * <pre>{@code
 * BindingCheck.Report report = BindingCheck.check(Path.of("their-binding.jar"));
 * if (!report.served()) System.out.println(report);
 * }</pre>
 */
public final class BindingCheck {
    static final String BINDING = "com.tesk.vx.VarnixJNI";

    /** The outcome of one declared native. */
    public enum NativeStatus {
        /** The bridge exports it with the declared signature. */
        SERVED,
        /** The bridge exports no native of that name. */
        NOT_EXPORTED,
        /** The bridge exports the name for another signature: the JVM would bind it wrongly. */
        OTHER_SIGNATURE
    }

    /** The outcome of one field that the bridge reads or writes in a class the binding uses. */
    public enum FieldStatus {
        /** The field is there with its signature. */
        PRESENT,
        /** It is missing, and the bridge does without it. */
        MISSING_OPTIONAL,
        /** It is missing, and a native that uses the class fails. */
        MISSING_REQUIRED
    }

    /**
     * One declared native.
     *
     * @param method the method name
     * @param signature its JNI signature
     * @param status whether the bridge serves it
     * @param detail what the bridge exports instead, or an empty text
     */
    public record NativeRow(String method, String signature, NativeStatus status, String detail) {}

    /**
     * One field of a value class.
     *
     * @param className the class
     * @param field the field's name
     * @param signature the JNI signature the bridge needs
     * @param required whether the bridge cannot do without it
     * @param status present or missing
     * @param withoutIt what the bridge does without it
     */
    public record FieldRow(String className, String field, String signature, boolean required, FieldStatus status,
            String withoutIt) {}

    /**
     * The whole check.
     *
     * @param natives every native the binding declares
     * @param missingNatives natives the bridge exports that the binding does not declare
     * @param fields every field of every value class the binding's natives use
     */
    public record Report(List<NativeRow> natives, List<String> missingNatives, List<FieldRow> fields) {
        /**
         * Whether the bridge serves the binding: every declared native, no required field missing.
         *
         * @return true when it does
         */
        public boolean served() {
            return natives.stream().allMatch(n -> n.status() == NativeStatus.SERVED)
                    && fields.stream().noneMatch(f -> f.status() == FieldStatus.MISSING_REQUIRED);
        }

        @Override
        public String toString() {
            StringBuilder out = new StringBuilder();
            out.append(String.format("%-14s %-40s %s%n", "native", "method", "signature"));
            for (NativeRow n : natives) {
                out.append(String.format("%-14s %-40s %s%s%n", n.status(), n.method(), n.signature(),
                        n.detail().isEmpty() ? "" : "  (" + n.detail() + ")"));
            }
            for (String m : missingNatives) {
                out.append(String.format("%-14s %s%n", "NOT_DECLARED", m));
            }
            out.append(String.format("%n%-17s %-9s %-50s %s%n", "field", "", "class.field signature", "without it"));
            for (FieldRow f : fields) {
                out.append(String.format("%-17s %-9s %-50s %s%n", f.status(), f.required() ? "required" : "optional",
                        simple(f.className()) + "." + f.field() + " " + f.signature(),
                        f.status() == FieldStatus.PRESENT ? "" : f.withoutIt()));
            }
            out.append(served() ? "served\n" : "NOT served\n");
            return out.toString();
        }

        private static String simple(String className) {
            return className.substring(className.lastIndexOf('.') + 1);
        }
    }

    private BindingCheck() {}

    /**
     * Checks the binding in a jar or class folder against this jar's bridge.
     *
     * @param binding the jar or folder that holds the caller's {@code com.tesk.vx.VarnixJNI}
     * @return the report
     * @throws IOException if the path cannot be read
     * @throws ClassNotFoundException if it holds no {@code com.tesk.vx.VarnixJNI}
     */
    public static Report check(Path binding) throws IOException, ClassNotFoundException {
        Objects.requireNonNull(binding, "binding");
        if (!Files.exists(binding)) {
            throw new IOException("no such jar or folder: " + binding);
        }
        URL[] urls = {binding.toUri().toURL()};
        try (URLClassLoader loader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader())) {
            return check(Class.forName(BINDING, false, loader), BridgeTables.load());
        }
    }

    static Report check(Class<?> binding, BridgeTables tables) {
        Map<String, BridgeTables.Native> byExport = new HashMap<>();
        Set<String> notDeclared = new LinkedHashSet<>();
        for (BridgeTables.Native n : tables.natives) {
            byExport.put(n.export(), n);
            notDeclared.add(n.method() + n.signature());
        }
        List<NativeRow> natives = new ArrayList<>();
        Deque<String> used = new ArrayDeque<>();
        for (Method m : binding.getDeclaredMethods()) {
            if (!Modifier.isNative(m.getModifiers())) {
                continue;
            }
            String signature = Jni.signature(m);
            String shortName = Jni.shortName(binding.getName(), m.getName());
            BridgeTables.Native exported = byExport.get(shortName);
            BridgeTables.Native longForm = byExport.get(shortName + "__" + Jni.mangle(Jni.arguments(signature)));
            NativeStatus status;
            String detail = "";
            // javac -h writes a nested class's name with '/' where the JVM's descriptor has '$'.
            String asWritten = signature.replace('$', '/');
            if (exported != null && !exported.signature().equals(asWritten)) {
                status = NativeStatus.OTHER_SIGNATURE;
                detail = "the bridge's " + shortName + " takes " + exported.signature();
            } else if (exported != null || longForm != null) {
                status = NativeStatus.SERVED;
            } else {
                status = NativeStatus.NOT_EXPORTED;
            }
            if (status == NativeStatus.SERVED) {
                notDeclared.remove(m.getName() + asWritten);
                used.addAll(Jni.classesIn(signature));
            }
            natives.add(new NativeRow(m.getName(), signature, status, detail));
        }
        natives.sort((a, b) -> (a.method() + a.signature()).compareTo(b.method() + b.signature()));
        return new Report(natives, List.copyOf(notDeclared), fields(binding.getClassLoader(), tables, used));
    }

    // The fields of every value class the served natives take, and of the classes those embed.
    private static List<FieldRow> fields(ClassLoader loader, BridgeTables tables, Deque<String> used) {
        List<FieldRow> rows = new ArrayList<>();
        Set<String> seen = new LinkedHashSet<>();
        while (!used.isEmpty()) {
            String name = used.pop();
            BridgeTables.ValueClass table = tables.classes.get(name);
            if (table == null || !seen.add(name)) {
                continue;
            }
            Class<?> cls = load(name, loader);
            boolean groupPresent = false;
            for (BridgeTables.Field f : table.fields()) {
                boolean present = cls != null && Jni.hasField(cls, f.name(), f.signature());
                boolean required = f.presence() == Presence.REQUIRED || f.presence() == Presence.FALLBACK
                        || (f.presence() == Presence.GROUP_MEMBER && groupPresent);
                if (f.presence() == Presence.GROUP_HEAD) {
                    groupPresent = present;
                }
                String withoutIt = f.presence().withoutIt;
                if (!present && f.presence() == Presence.FALLBACK) {
                    present = cls != null && Jni.hasField(cls, f.otherName(), f.signature());
                    withoutIt = "needs " + f.otherName() + " in its place";
                }
                if (present) {
                    used.addAll(Jni.classesIn(f.signature()));
                }
                FieldStatus status = present ? FieldStatus.PRESENT
                        : required ? FieldStatus.MISSING_REQUIRED : FieldStatus.MISSING_OPTIONAL;
                rows.add(new FieldRow(name, f.name(), f.signature(), required, status,
                        cls == null ? "the class is missing" : withoutIt));
            }
        }
        return rows;
    }

    private static Class<?> load(String name, ClassLoader loader) {
        try {
            return Class.forName(name, false, loader);
        } catch (ClassNotFoundException | LinkageError e) {
            return null;
        }
    }
}
