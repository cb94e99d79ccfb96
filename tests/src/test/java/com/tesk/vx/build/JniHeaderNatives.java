package com.tesk.vx.build;

import com.tesk.vx.check.Jni;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The natives that javac -h declares for com.tesk.vx.VarnixJNI. javac writes the short name of a
 * method that is not overloaded; the JVM binds either that name or the long name with the
 * argument signature, so both forms are accepted as the export of such a native.
 */
final class JniHeaderNatives {
    static final String CLASS = "com.tesk.vx.VarnixJNI";
    static final Set<String> ENTRY_POINTS = Set.of("JNI_OnLoad", "JNI_OnUnload");

    private static final Pattern DECLARATION = Pattern.compile("^JNIEXPORT \\S+ JNICALL (Java_\\w+)\\s*$");

    /** One native: the name javac wrote and the long name the JVM also looks for. */
    record Native(String declared, String longForm) {
        boolean matches(String export) {
            return export.equals(declared) || export.equals(longForm);
        }
    }

    private JniHeaderNatives() {}

    static List<Native> read() {
        Map<String, List<String>> longForms = longFormsByShortName();
        List<Native> natives = new ArrayList<>();
        for (String declared : declaredNames()) {
            if (declared.contains("__")) {
                natives.add(new Native(declared, declared));
                continue;
            }
            List<String> forms = longForms.getOrDefault(declared, List.of());
            if (forms.size() != 1) {
                throw new IllegalStateException(declared + " matches " + forms.size() + " natives of " + CLASS);
            }
            natives.add(new Native(declared, forms.get(0)));
        }
        return natives;
    }

    private static List<String> declaredNames() {
        Path header = Path.of(System.getProperty("vx.jniHeaders"), CLASS.replace('.', '_') + ".h");
        List<String> names = new ArrayList<>();
        try {
            for (String line : Files.readAllLines(header, StandardCharsets.UTF_8)) {
                Matcher m = DECLARATION.matcher(line);
                if (m.matches()) {
                    names.add(m.group(1));
                }
            }
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        return names;
    }

    /** Every native method's long name, keyed by its short name, from the class itself. */
    private static Map<String, List<String>> longFormsByShortName() {
        Class<?> cls;
        try {
            cls = Class.forName(CLASS, false, JniHeaderNatives.class.getClassLoader());
        } catch (ClassNotFoundException e) {
            throw new IllegalStateException(e);
        }
        Map<String, List<String>> forms = new HashMap<>();
        for (Method method : cls.getDeclaredMethods()) {
            if (!Modifier.isNative(method.getModifiers())) {
                continue;
            }
            String shortName = Jni.shortName(CLASS, method.getName());
            forms.computeIfAbsent(shortName, k -> new ArrayList<>())
                    .add(shortName + "__" + Jni.mangle(Jni.arguments(Jni.signature(method))));
        }
        return forms;
    }
}
