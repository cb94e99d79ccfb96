package com.tesk.vx.check;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * What the bridge serves, as its build wrote it from the bridge's own tables: each exported
 * native with its method name and JNI signature, and each value class with the fields the
 * bridge reads or writes.
 */
final class BridgeTables {
    static final String RESOURCE = "bridge-tables.txt";

    /** How the bridge treats a field that a class lacks. */
    enum Presence {
        REQUIRED("NoSuchFieldError: the native that uses the class fails"),
        OPTIONAL("skipped: read as zero, never written"),
        FALLBACK("looked up under its other name"),
        GROUP_HEAD("skipped with the fields of its group"),
        GROUP_MEMBER("needed when the head of its group is there");

        final String withoutIt;

        Presence(String withoutIt) {
            this.withoutIt = withoutIt;
        }

        static Presence of(String name) {
            return valueOf(name.toUpperCase(java.util.Locale.ROOT).replace('-', '_'));
        }
    }

    record Native(String export, String method, String signature) {}

    record Field(String name, String signature, Presence presence, String otherName) {}

    record ValueClass(String name, String record, List<Field> fields) {}

    final List<Native> natives;
    final Map<String, ValueClass> classes;

    private BridgeTables(List<Native> natives, Map<String, ValueClass> classes) {
        this.natives = natives;
        this.classes = classes;
    }

    /** The tables of the bridge this jar carries. */
    static BridgeTables load() {
        try (InputStream in = BridgeTables.class.getResourceAsStream(RESOURCE)) {
            if (in == null) {
                throw new IllegalStateException("this jar carries no " + RESOURCE + " beside " + BridgeTables.class);
            }
            return parse(in);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static BridgeTables parse(InputStream in) throws IOException {
        List<Native> natives = new ArrayList<>();
        Map<String, ValueClass> classes = new LinkedHashMap<>();
        List<Field> fields = null;
        BufferedReader reader = new BufferedReader(new InputStreamReader(in, StandardCharsets.UTF_8));
        for (String line; (line = reader.readLine()) != null; ) {
            String[] w = line.split(" ");
            switch (w[0]) {
                case "native" -> natives.add(new Native(w[1], w[2], w[3]));
                case "class" -> {
                    fields = new ArrayList<>();
                    classes.put(w[1], new ValueClass(w[1], w[2], fields));
                }
                case "field" -> {
                    if (fields == null) {
                        throw new IOException("a field before any class: " + line);
                    }
                    fields.add(new Field(w[1], w[2], Presence.of(w[3]), w.length > 4 ? w[4] : null));
                }
                default -> throw new IOException("not a line of the tables: " + line);
            }
        }
        return new BridgeTables(List.copyOf(natives), classes);
    }
}
