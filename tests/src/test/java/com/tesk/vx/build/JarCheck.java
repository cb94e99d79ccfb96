package com.tesk.vx.build;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * Fails the build unless each artifact's jars carry what they should: the jar its bundle of native
 * libraries for every platform built, each matching the SHA-256 in the bundle's list, no native
 * library outside that list, its own classes, and nothing of the other artifact; beside it, its
 * {@code -sources} jar with its own sources and its {@code -javadoc} jar with its own pages, both
 * without native files or classes and without anything of the other artifact; and its
 * natives-only {@code -natives} jar and zip, the bundle alone.
 *
 * <p>Arguments: the binding's jar, the test kit's jar, and whether the Windows cross build ran.
 * The platforms built are this machine's and, with the cross build, Windows.
 */
public final class JarCheck {
    /** What one artifact's jars must and must not hold. */
    enum Kind {
        BINDING("com/tesk/vx/native/", List.of("libvarnixjni.so"), List.of("varnixjni.dll"),
                List.of("com/tesk/vx/VarnixJNI.class", "com/tesk/vx/NativeLoader.class",
                        "com/tesk/vx/spi/RuntimeProvider.class"),
                List.of("com/tesk/vx/VarnixJNI.java", "com/tesk/vx/api/VxRuntime.java"),
                List.of("index.html", "com/tesk/vx/api/VxRuntime.html", "com/tesk/vx/spi/RuntimeProvider.html"),
                List.of("com/tesk/vx/testsupport/", "META-INF/services/com.tesk.vx.spi.RuntimeProvider")),
        TESTKIT("com/tesk/vx/testsupport/native/", List.of("libteskvx64.so", "libvarnixtestkit.so"),
                List.of("TESKVX64.dll", "varnixtestkit.dll"),
                List.of("com/tesk/vx/testsupport/StandIn.class", "com/tesk/vx/testsupport/Le.class",
                        "META-INF/services/com.tesk.vx.spi.RuntimeProvider"),
                List.of("com/tesk/vx/testsupport/StandIn.java", "com/tesk/vx/testsupport/SimulatedWorld.java"),
                List.of("index.html", "com/tesk/vx/testsupport/StandIn.html"),
                List.of("com/tesk/vx/native/", "com/tesk/vx/VarnixJNI.", "com/tesk/vx/spi/", "com/tesk/vx/api/"));

        final String bundle;
        final List<String> linux;
        final List<String> windows;
        final List<String> required;
        final List<String> sources;
        final List<String> pages;
        final List<String> forbidden;

        Kind(String bundle, List<String> linux, List<String> windows, List<String> required, List<String> sources,
                List<String> pages, List<String> forbidden) {
            this.bundle = bundle;
            this.linux = linux;
            this.windows = windows;
            this.required = required;
            this.sources = sources;
            this.pages = pages;
            this.forbidden = forbidden;
        }
    }

    private JarCheck() {}

    public static void main(String[] args) throws IOException {
        boolean windowsHost = System.getProperty("os.name", "").startsWith("Windows");
        boolean linux = !windowsHost;
        boolean windows = windowsHost || Boolean.parseBoolean(args[2]);
        List<String> faults = new ArrayList<>();
        for (Kind kind : Kind.values()) {
            Path jar = Path.of(args[kind.ordinal()]);
            faults.addAll(check(jar, kind, linux, windows));
            faults.addAll(checkCompanion(companion(jar, "sources"), kind.sources, kind.forbidden));
            faults.addAll(checkCompanion(companion(jar, "javadoc"), kind.pages, kind.forbidden));
            Path nativesJar = companion(jar, "natives");
            faults.addAll(checkNatives(nativesJar, kind, linux, windows));
            String zipName = nativesJar.getFileName().toString().replaceAll("\\.jar$", ".zip");
            faults.addAll(checkNatives(nativesJar.resolveSibling(zipName), kind, linux, windows));
        }
        if (!faults.isEmpty()) {
            faults.forEach(System.err::println);
            System.exit(1);
        }
        String jars = "Jars checked: " + Path.of(args[0]).getFileName() + ", " + Path.of(args[1]).getFileName()
                + " and their -sources, -javadoc and -natives jars and -natives zips.";
        if (linux && windows) {
            System.out.println(jars + " The jars carry the Linux and the Windows libraries");
        } else {
            System.out.println(jars + " The jars carry the " + (linux ? "Linux" : "Windows") + " libraries ONLY: the"
                    + " Windows cross build (profile win64, which needs MinGW-w64) did not run");
        }
    }

    /** The faults of one jar; empty when it holds what its kind requires. */
    static List<String> check(Path jar, Kind kind, boolean linux, boolean windows) throws IOException {
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            List<String> faults = bundleFaults(jar, zip, kind.bundle, kind, linux, windows);
            faults.addAll(requiredAndForbidden(jar, zip, kind.required, kind.forbidden));
            return faults;
        }
    }

    /**
     * The faults of a natives-only archive: the natives jar (the bundle under its folder) or the
     * natives zip (the bundle's folders and list at its root), with nothing else but a manifest.
     */
    static List<String> checkNatives(Path archive, Kind kind, boolean linux, boolean windows) throws IOException {
        if (!Files.isRegularFile(archive)) {
            return List.of(archive + " is missing");
        }
        String prefix = archive.getFileName().toString().endsWith(".zip") ? "" : kind.bundle;
        try (ZipFile zip = new ZipFile(archive.toFile())) {
            List<String> faults = bundleFaults(archive, zip, prefix, kind, linux, windows);
            for (String name : files(zip)) {
                if (!name.startsWith(prefix) && !name.startsWith("META-INF/") || name.endsWith(".class")) {
                    faults.add(archive + ": " + name + " is not a file of the bundle");
                }
            }
            return faults;
        }
    }

    // The bundle under prefix: every library built for the platforms listed in natives.sha256,
    // each matching its SHA-256, and no native file outside the list.
    private static List<String> bundleFaults(Path file, ZipFile zip, String prefix, Kind kind, boolean linux,
            boolean windows) throws IOException {
        List<String> faults = new ArrayList<>();
        Map<String, String> listed = listed(zip, prefix, faults);
        List<String> expected = new ArrayList<>();
        if (linux) {
            kind.linux.forEach(f -> expected.add("linux-x86_64/" + f));
        }
        if (windows) {
            kind.windows.forEach(f -> expected.add("windows-x86_64/" + f));
        }
        for (String name : expected) {
            if (!listed.containsKey(name)) {
                faults.add(file + ": " + prefix + name + " is not in " + prefix + "natives.sha256");
            }
        }
        for (Map.Entry<String, String> e : listed.entrySet()) {
            ZipEntry entry = zip.getEntry(prefix + e.getKey());
            if (entry == null) {
                faults.add(file + ": " + prefix + e.getKey() + " is listed but missing");
            } else if (!sha256(zip, entry).equals(e.getValue())) {
                faults.add(file + ": " + entry.getName() + " does not match its SHA-256 in natives.sha256");
            }
        }
        for (String name : files(zip)) {
            if (nativeFile(name) && !(name.startsWith(prefix) && listed.containsKey(name.substring(prefix.length())))) {
                faults.add(file + ": " + name + " is a native file outside " + prefix + "natives.sha256");
            }
        }
        return faults;
    }

    /** The jar of the same name with a classifier: {@code a-1.0.jar} to {@code a-1.0-<classifier>.jar}. */
    static Path companion(Path jar, String classifier) {
        String name = jar.getFileName().toString();
        return jar.resolveSibling(name.substring(0, name.length() - ".jar".length()) + "-" + classifier + ".jar");
    }

    /** The faults of a -sources or -javadoc jar: absent, short of the required entries, or holding what it must not. */
    static List<String> checkCompanion(Path jar, List<String> required, List<String> forbidden) throws IOException {
        if (!Files.isRegularFile(jar)) {
            return List.of(jar + " is missing");
        }
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            List<String> faults = requiredAndForbidden(jar, zip, required, forbidden);
            for (String name : files(zip)) {
                if (nativeFile(name) || name.endsWith(".class")) {
                    faults.add(jar + ": " + name + " is a binary file");
                }
            }
            return faults;
        }
    }

    private static List<String> requiredAndForbidden(Path jar, ZipFile zip, List<String> required, List<String> forbidden) {
        List<String> faults = new ArrayList<>();
        for (String name : required) {
            if (zip.getEntry(name) == null) {
                faults.add(jar + ": " + name + " is missing");
            }
        }
        for (String name : files(zip)) {
            for (String prefix : forbidden) {
                if (name.startsWith(prefix)) {
                    faults.add(jar + ": " + name + " belongs in the other artifact");
                }
            }
        }
        return faults;
    }

    private static List<String> files(ZipFile zip) {
        List<String> names = new ArrayList<>();
        for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
            String name = en.nextElement().getName();
            if (!name.endsWith("/")) {
                names.add(name);
            }
        }
        return names;
    }

    private static boolean nativeFile(String name) {
        return name.endsWith(".so") || name.endsWith(".dll") || name.endsWith(".debug");
    }

    /** The bundle's checksum list: file under the bundle folder to SHA-256 in hex. */
    private static Map<String, String> listed(ZipFile zip, String prefix, List<String> faults) throws IOException {
        Map<String, String> listed = new LinkedHashMap<>();
        ZipEntry list = zip.getEntry(prefix + "natives.sha256");
        if (list == null) {
            faults.add(zip.getName() + ": " + prefix + "natives.sha256 is missing");
            return listed;
        }
        try (InputStream in = zip.getInputStream(list)) {
            for (String line : new String(in.readAllBytes(), StandardCharsets.UTF_8).split("\n")) {
                String[] parts = line.split("  ", 2);
                if (parts.length == 2) {
                    listed.put(parts[1], parts[0]);
                } else if (!line.isBlank()) {
                    faults.add(zip.getName() + ": malformed line in natives.sha256: " + line);
                }
            }
        }
        return listed;
    }

    private static String sha256(ZipFile zip, ZipEntry entry) throws IOException {
        try (InputStream in = zip.getInputStream(entry)) {
            return HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(in.readAllBytes()));
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }
}
