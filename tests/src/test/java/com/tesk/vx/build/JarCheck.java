package com.tesk.vx.build;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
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
 * Fails the build unless each jar carries what it should: its bundle of native libraries for every
 * platform built, each matching the SHA-256 in the bundle's list, no native library outside that
 * list, its own classes, and nothing of the other jar.
 *
 * <p>Arguments: the binding's jar, the test kit's jar, and whether the Windows cross build ran.
 * The platforms built are this machine's and, with the cross build, Windows.
 */
public final class JarCheck {
    /** What one jar must and must not hold. */
    enum Kind {
        BINDING("com/tesk/vx/native/", List.of("libvarnixjni.so"), List.of("varnixjni.dll"),
                List.of("com/tesk/vx/VarnixJNI.class", "com/tesk/vx/NativeLoader.class",
                        "com/tesk/vx/spi/RuntimeProvider.class"),
                List.of("com/tesk/vx/testsupport/", "META-INF/services/com.tesk.vx.spi.RuntimeProvider")),
        TESTKIT("com/tesk/vx/testsupport/native/", List.of("libteskvx64.so", "libvarnixtestkit.so"),
                List.of("TESKVX64.dll", "varnixtestkit.dll"),
                List.of("com/tesk/vx/testsupport/StandIn.class", "com/tesk/vx/testsupport/Le.class",
                        "META-INF/services/com.tesk.vx.spi.RuntimeProvider"),
                List.of("com/tesk/vx/native/", "com/tesk/vx/VarnixJNI.class", "com/tesk/vx/spi/"));

        final String bundle;
        final List<String> linux;
        final List<String> windows;
        final List<String> required;
        final List<String> forbidden;

        Kind(String bundle, List<String> linux, List<String> windows, List<String> required, List<String> forbidden) {
            this.bundle = bundle;
            this.linux = linux;
            this.windows = windows;
            this.required = required;
            this.forbidden = forbidden;
        }
    }

    private JarCheck() {}

    public static void main(String[] args) throws IOException {
        boolean windowsHost = System.getProperty("os.name", "").startsWith("Windows");
        boolean linux = !windowsHost;
        boolean windows = windowsHost || Boolean.parseBoolean(args[2]);
        List<String> faults = new ArrayList<>();
        faults.addAll(check(Path.of(args[0]), Kind.BINDING, linux, windows));
        faults.addAll(check(Path.of(args[1]), Kind.TESTKIT, linux, windows));
        if (!faults.isEmpty()) {
            faults.forEach(System.err::println);
            System.exit(1);
        }
        String jars = "Jars checked: " + Path.of(args[0]).getFileName() + ", " + Path.of(args[1]).getFileName();
        if (linux && windows) {
            System.out.println(jars + " carry the Linux and the Windows libraries");
        } else {
            System.out.println(jars + " carry the " + (linux ? "Linux" : "Windows") + " libraries ONLY: the"
                    + " Windows cross build (profile win64, which needs MinGW-w64) did not run");
        }
    }

    /** The faults of one jar; empty when it holds what its kind requires. */
    static List<String> check(Path jar, Kind kind, boolean linux, boolean windows) throws IOException {
        List<String> faults = new ArrayList<>();
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            Map<String, String> listed = listed(zip, kind, faults);
            List<String> expected = new ArrayList<>();
            if (linux) {
                kind.linux.forEach(f -> expected.add("linux-x86_64/" + f));
            }
            if (windows) {
                kind.windows.forEach(f -> expected.add("windows-x86_64/" + f));
            }
            for (String file : expected) {
                if (!listed.containsKey(file)) {
                    faults.add(jar + ": " + kind.bundle + file + " is not in " + kind.bundle + "natives.sha256");
                }
            }
            for (Map.Entry<String, String> e : listed.entrySet()) {
                ZipEntry entry = zip.getEntry(kind.bundle + e.getKey());
                if (entry == null) {
                    faults.add(jar + ": " + kind.bundle + e.getKey() + " is listed but missing");
                } else if (!sha256(zip, entry).equals(e.getValue())) {
                    faults.add(jar + ": " + entry.getName() + " does not match its SHA-256 in natives.sha256");
                }
            }
            for (String name : kind.required) {
                if (zip.getEntry(name) == null) {
                    faults.add(jar + ": " + name + " is missing");
                }
            }
            for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
                String name = en.nextElement().getName();
                if (name.endsWith("/")) {
                    continue;
                }
                for (String prefix : kind.forbidden) {
                    if (name.startsWith(prefix)) {
                        faults.add(jar + ": " + name + " belongs in the other jar");
                    }
                }
                boolean nativeFile = name.endsWith(".so") || name.endsWith(".dll") || name.endsWith(".debug");
                if (nativeFile && !(name.startsWith(kind.bundle) && listed.containsKey(name.substring(kind.bundle.length())))) {
                    faults.add(jar + ": " + name + " is a native file outside " + kind.bundle + "natives.sha256");
                }
            }
        }
        return faults;
    }

    /** The bundle's checksum list: file under the bundle folder to SHA-256 in hex. */
    private static Map<String, String> listed(ZipFile zip, Kind kind, List<String> faults) throws IOException {
        Map<String, String> listed = new LinkedHashMap<>();
        ZipEntry list = zip.getEntry(kind.bundle + "natives.sha256");
        if (list == null) {
            faults.add(zip.getName() + ": " + kind.bundle + "natives.sha256 is missing");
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
