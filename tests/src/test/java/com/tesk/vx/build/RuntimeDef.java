package com.tesk.vx.build;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The module-definition file of the runtime client library, as the build writes it from the
 * operation list beside the built libraries: its DLL name and every operation's ordinal.
 */
record RuntimeDef(String library, Map<String, Integer> ordinals, boolean allNoName) {
    static final Path PATH = Path.of(System.getProperty("vx.nativeDir")).resolveSibling("teskvx64.def");

    private static final Pattern LIBRARY = Pattern.compile("^LIBRARY\\s+(\\S+)$");
    private static final Pattern ENTRY = Pattern.compile("^(\\w+)\\s+@(\\d+)(\\s+NONAME)?$");

    static RuntimeDef read() {
        String library = null;
        Map<String, Integer> ordinals = new LinkedHashMap<>();
        boolean allNoName = true;
        try {
            for (String raw : Files.readAllLines(PATH, StandardCharsets.US_ASCII)) {
                String line = raw.replaceFirst(";.*$", "").trim();
                Matcher m;
                if (line.isEmpty() || line.equals("EXPORTS")) {
                    continue;
                } else if ((m = LIBRARY.matcher(line)).matches()) {
                    library = m.group(1);
                } else if ((m = ENTRY.matcher(line)).matches()) {
                    if (ordinals.put(m.group(1), Integer.parseInt(m.group(2))) != null) {
                        throw new IllegalStateException("listed twice in " + PATH + ": " + m.group(1));
                    }
                    allNoName &= m.group(3) != null;
                } else {
                    throw new IllegalStateException("unreadable line in " + PATH + ": " + raw);
                }
            }
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        return new RuntimeDef(library, Collections.unmodifiableMap(ordinals), allNoName);
    }
}
