package com.tesk.vx.build;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The import, export, symbol and section tables of the built libraries, read with the binutils:
 * nm and readelf for the Linux libraries, the MinGW-w64 objdump and nm (prefix in vx.win64Tools)
 * for the DLLs, and objdump and objcopy of either for sections.
 */
final class BinaryTables {
    static final String WIN64_TOOLS = System.getProperty("vx.win64Tools", "x86_64-w64-mingw32-");

    private static final Pattern DLL_NAME = Pattern.compile("^\\s*DLL Name: (\\S+)\\s*$");
    private static final Pattern EXPORT_RVA =
            Pattern.compile("^\\s*\\[\\s*\\d+\\]\\s+\\+base\\[\\s*(\\d+)\\]\\s+([0-9a-fA-F]+)\\s+Export RVA\\s*$");
    private static final Pattern EXPORT_NAME = Pattern.compile("^\\s*\\[\\s*\\d+\\]\\s+(\\S+)\\s*$");
    private static final Pattern IMAGE_BASE = Pattern.compile("^ImageBase\\s+([0-9a-fA-F]+)\\s*$");
    private static final Pattern NEEDED = Pattern.compile("^\\s*0x[0-9a-fA-F]+\\s+\\(NEEDED\\)\\s+.*\\[(.+)\\]\\s*$");
    private static final Pattern SECTION = Pattern.compile("^\\s*\\d+\\s+(\\S+)\\s+[0-9a-fA-F]+\\s.*$");

    private BinaryTables() {}

    /** What a DLL imports from one other DLL: entries by name and entries by ordinal. */
    record Imports(Set<String> names, Set<Integer> ordinals) {}

    /** A DLL's image base, its imports by DLL name (as written in the file) and its exports. */
    record PeImage(long imageBase, Map<String, Imports> imports, Map<Integer, Long> exportRvaByOrdinal,
            Set<String> exportNames) {

        /** The imports from a DLL, matched without regard to case as Windows does; empty when none. */
        Imports importsFrom(String dll) {
            for (Map.Entry<String, Imports> e : imports.entrySet()) {
                if (e.getKey().equalsIgnoreCase(dll)) {
                    return e.getValue();
                }
            }
            return new Imports(Set.of(), Set.of());
        }
    }

    static PeImage readPe(Path dll) {
        return parsePe(run(WIN64_TOOLS + "objdump", "-p", dll.toString()));
    }

    /**
     * objdump -p: an import by ordinal prints its 64-bit thunk, whose top bit is set and whose low
     * 16 bits are the ordinal, followed by "<none>"; an import by name prints address, hint, name.
     */
    static PeImage parsePe(List<String> lines) {
        long imageBase = -1;
        Map<String, Imports> imports = new LinkedHashMap<>();
        Map<Integer, Long> exportRvas = new TreeMap<>();
        Set<String> exportNames = new TreeSet<>();
        Imports current = null;
        boolean inNamePointers = false;
        for (String line : lines) {
            Matcher m;
            if ((m = IMAGE_BASE.matcher(line)).matches()) {
                imageBase = Long.parseUnsignedLong(m.group(1), 16);
            } else if ((m = DLL_NAME.matcher(line)).matches()) {
                current = new Imports(new TreeSet<>(), new TreeSet<>());
                imports.put(m.group(1), current);
            } else if (line.isBlank()) {
                current = null;
                inNamePointers = false;
            } else if (line.startsWith("[Ordinal/Name Pointer] Table")) {
                inNamePointers = true;
            } else if ((m = EXPORT_RVA.matcher(line)).matches()) {
                exportRvas.put(Integer.parseInt(m.group(1)), Long.parseLong(m.group(2), 16));
            } else if (inNamePointers && (m = EXPORT_NAME.matcher(line)).matches()) {
                exportNames.add(m.group(1));
            } else if (current != null && !line.trim().startsWith("vma:")) {
                String[] f = line.trim().split("\\s+");
                if (f.length == 3 && f[2].equals("<none>")) {
                    long thunk = Long.parseUnsignedLong(f[0], 16);
                    if (thunk >= 0) {
                        throw new IllegalStateException("import without name or ordinal flag: " + line);
                    }
                    current.ordinals().add((int) (thunk & 0xFFFF));
                } else if (f.length >= 3) {
                    current.names().add(f[2]);
                } else {
                    throw new IllegalStateException("unreadable import line: " + line);
                }
            }
        }
        if (imageBase < 0) {
            throw new IllegalStateException("objdump -p printed no ImageBase");
        }
        return new PeImage(imageBase, imports, exportRvas, exportNames);
    }

    /** A DLL's defined symbols and their addresses (image base included). */
    static Map<String, Long> peSymbols(Path dll) {
        Map<String, Long> symbols = new TreeMap<>();
        for (String line : run(WIN64_TOOLS + "nm", "-P", "--defined-only", dll.toString())) {
            String[] f = line.trim().split("\\s+");
            if (f.length >= 3) {
                symbols.put(f[0], Long.parseUnsignedLong(f[2], 16));
            }
        }
        return symbols;
    }

    /** The dynamic symbols a Linux library defines, without version suffixes. */
    static Set<String> elfDefined(Path so) {
        return elfDynamic(so, "--defined-only");
    }

    /** The dynamic symbols a Linux library needs from others, without version suffixes. */
    static Set<String> elfUndefined(Path so) {
        return elfDynamic(so, "--undefined-only");
    }

    private static Set<String> elfDynamic(Path so, String which) {
        Set<String> names = new TreeSet<>();
        for (String line : run("nm", "-D", "-P", which, so.toString())) {
            String[] f = line.trim().split("\\s+");
            if (f.length >= 2 && !f[1].equalsIgnoreCase("w")) {
                names.add(f[0].replaceFirst("@.*$", ""));
            }
        }
        return names;
    }

    /** The libraries a Linux library names in its dynamic section (DT_NEEDED), in order. */
    static List<String> elfNeeded(Path so) {
        List<String> needed = new ArrayList<>();
        for (String line : run("readelf", "-d", "-W", so.toString())) {
            Matcher m = NEEDED.matcher(line);
            if (m.matches()) {
                needed.add(m.group(1));
            }
        }
        return needed;
    }

    /** The section names of a library, ELF or PE, read with the objdump of a tool prefix. */
    static Set<String> sections(String tools, Path lib) {
        Set<String> names = new TreeSet<>();
        for (String line : run(tools + "objdump", "-h", "-w", lib.toString())) {
            Matcher m = SECTION.matcher(line);
            if (m.matches()) {
                names.add(m.group(1));
            }
        }
        if (names.isEmpty()) {
            throw new IllegalStateException("objdump -h listed no section of " + lib);
        }
        return names;
    }

    /** The contents of one section, copied out into a scratch folder with the objcopy of a tool prefix. */
    static byte[] sectionBytes(String tools, Path lib, String section, Path scratch) throws IOException {
        Path out = scratch.resolve(section + ".bin");
        run(tools + "objcopy", "--dump-section", section + "=" + out, lib.toString(), scratch.resolve("copy").toString());
        return Files.readAllBytes(out);
    }

    static List<String> run(String... command) {
        ProcessBuilder pb = new ProcessBuilder(command).redirectErrorStream(true);
        try {
            Process p = pb.start();
            byte[] out;
            try (InputStream in = p.getInputStream()) {
                out = in.readAllBytes();
            }
            if (!p.waitFor(60, TimeUnit.SECONDS)) {
                p.destroyForcibly();
                throw new IllegalStateException("timed out: " + String.join(" ", command));
            }
            String text = new String(out, StandardCharsets.UTF_8);
            if (p.exitValue() != 0) {
                throw new IllegalStateException(String.join(" ", command) + " exited " + p.exitValue() + ":\n" + text);
            }
            return new ArrayList<>(text.lines().toList());
        } catch (IOException e) {
            throw new IllegalStateException("cannot run " + command[0], e);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted: " + command[0], e);
        }
    }
}
