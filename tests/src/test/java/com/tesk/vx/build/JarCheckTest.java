package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Consumer;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The jar check passes an artifact's jars as the build makes them and names each fault of a spoilt
 * jar, -sources jar or -javadoc jar.
 */
class JarCheckTest {
    static final String BUNDLE = "com/tesk/vx/native/";

    @TempDir
    Path work;

    /** The entries of a sound binding jar for Linux and Windows; the list is written from them. */
    static Map<String, byte[]> soundBinding() {
        Map<String, byte[]> entries = new LinkedHashMap<>();
        for (String c : List.of("VarnixJNI", "NativeLoader", "spi/RuntimeProvider")) {
            entries.put("com/tesk/vx/" + c + ".class", new byte[] {(byte) 0xCA, (byte) 0xFE});
        }
        entries.put(BUNDLE + "linux-x86_64/libvarnixjni.so", bytes("linux bridge"));
        entries.put(BUNDLE + "windows-x86_64/varnixjni.dll", bytes("windows bridge"));
        return entries;
    }

    static byte[] bytes(String s) {
        return s.getBytes(StandardCharsets.US_ASCII);
    }

    /** Writes the jar: the entries, and natives.sha256 of the bundle files that {@code listed} keeps. */
    Path jar(Map<String, byte[]> entries, Map<String, byte[]> listed) throws Exception {
        StringBuilder list = new StringBuilder();
        for (Map.Entry<String, byte[]> e : listed.entrySet()) {
            list.append(HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(e.getValue())))
                    .append("  ").append(e.getKey().substring(BUNDLE.length())).append('\n');
        }
        Path jar = work.resolve("binding.jar");
        try (OutputStream file = Files.newOutputStream(jar); ZipOutputStream zip = new ZipOutputStream(file)) {
            for (Map.Entry<String, byte[]> e : entries.entrySet()) {
                zip.putNextEntry(new ZipEntry(e.getKey()));
                zip.write(e.getValue());
            }
            zip.putNextEntry(new ZipEntry(BUNDLE + "natives.sha256"));
            zip.write(bytes(list.toString()));
        }
        return jar;
    }

    static Map<String, byte[]> bundleFiles(Map<String, byte[]> entries) {
        Map<String, byte[]> files = new LinkedHashMap<>(entries);
        files.keySet().removeIf(name -> !name.startsWith(BUNDLE));
        return files;
    }

    /** The natives jar holds the bundle alone: the binding's classes in it are a fault, the bundle is not. */
    @Test
    void nativesJarHoldsTheBundleAlone() throws Exception {
        Map<String, byte[]> bundle = bundleFiles(soundBinding());
        Path natives = Files.move(jar(bundle, bundle), work.resolve("binding-natives.jar"));
        assertEquals(List.of(), JarCheck.checkNatives(natives, JarCheck.Kind.BINDING, true, true));

        Path spoilt = jar(soundBinding(), bundle);
        List<String> faults = JarCheck.checkNatives(spoilt, JarCheck.Kind.BINDING, true, true);
        assertEquals(3, faults.size(), faults.toString());
        assertTrue(faults.stream().allMatch(f -> f.endsWith(".class is not a file of the bundle")), faults.toString());
    }

    /** The natives zip: the bundle's folders and list at its root, as the build writes it. */
    @Test
    void nativesZipHasTheBundleAtItsRoot() throws Exception {
        Map<String, byte[]> bundle = bundleFiles(soundBinding());
        Path zip = work.resolve("binding-natives.zip");
        try (OutputStream file = Files.newOutputStream(zip); ZipOutputStream out = new ZipOutputStream(file)) {
            StringBuilder list = new StringBuilder();
            for (Map.Entry<String, byte[]> e : bundle.entrySet()) {
                String name = e.getKey().substring(BUNDLE.length());
                out.putNextEntry(new ZipEntry(name));
                out.write(e.getValue());
                list.append(HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(e.getValue())))
                        .append("  ").append(name).append('\n');
            }
            out.putNextEntry(new ZipEntry("natives.sha256"));
            out.write(bytes(list.toString()));
        }

        assertEquals(List.of(), JarCheck.checkNatives(zip, JarCheck.Kind.BINDING, true, true));
        assertEquals(List.of(work.resolve("none.zip") + " is missing"),
                JarCheck.checkNatives(work.resolve("none.zip"), JarCheck.Kind.BINDING, true, true));
    }

    @Test
    void soundJarPasses() throws Exception {
        Map<String, byte[]> entries = soundBinding();
        assertEquals(List.of(), JarCheck.check(jar(entries, bundleFiles(entries)), JarCheck.Kind.BINDING, true, true));
    }

    /** A spoilt jar: what is done to its entries and to its list, and the fault the check reports. */
    record Spoil(String name, Consumer<Map<String, byte[]>> entries, Consumer<Map<String, byte[]>> list,
            String fault) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Arguments> spoilt() {
        String linux = BUNDLE + "linux-x86_64/libvarnixjni.so";
        String windows = BUNDLE + "windows-x86_64/varnixjni.dll";
        return Stream.of(
                new Spoil("bridge changed after its sum was recorded", e -> e.put(linux, bytes("linux bridgf")), l -> {},
                        linux + " does not match its SHA-256"),
                new Spoil("listed bridge missing", e -> e.remove(windows), l -> {}, windows + " is listed but missing"),
                new Spoil("no Windows bridge", e -> e.remove(windows), l -> l.remove(windows),
                        windows + " is not in " + BUNDLE + "natives.sha256"),
                new Spoil("stand-in in the binding", e -> e.put(BUNDLE + "linux-x86_64/libteskvx64.so", bytes("stand-in")),
                        l -> {}, "libteskvx64.so is a native file outside"),
                new Spoil("debug file beside the bridge", e -> e.put(linux + ".debug", bytes("dwarf")), l -> {},
                        "libvarnixjni.so.debug is a native file outside"),
                new Spoil("test kit class in the binding",
                        e -> e.put("com/tesk/vx/testsupport/StandIn.class", new byte[1]), l -> {},
                        "com/tesk/vx/testsupport/StandIn.class belongs in the other artifact"),
                new Spoil("binding class missing", e -> e.remove("com/tesk/vx/VarnixJNI.class"), l -> {},
                        "com/tesk/vx/VarnixJNI.class is missing"))
                .map(Arguments::of);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("spoilt")
    void spoiltJarIsReported(Spoil spoil) throws Exception {
        Map<String, byte[]> entries = soundBinding();
        Map<String, byte[]> listed = bundleFiles(entries);
        spoil.entries().accept(entries);
        spoil.list().accept(listed);

        List<String> faults = JarCheck.check(jar(entries, listed), JarCheck.Kind.BINDING, true, true);

        assertEquals(1, faults.size(), faults.toString());
        assertTrue(faults.get(0).contains(spoil.fault()), faults.toString());
    }

    @Test
    void linuxOnlyJarPassesWhenWindowsWasNotBuilt() throws Exception {
        Map<String, byte[]> entries = soundBinding();
        entries.remove(BUNDLE + "windows-x86_64/varnixjni.dll");
        assertEquals(List.of(), JarCheck.check(jar(entries, bundleFiles(entries)), JarCheck.Kind.BINDING, true, false));
    }

    /** Writes a jar of the named entries. */
    Path plainJar(String name, List<String> entries) throws IOException {
        Path jar = work.resolve(name);
        try (OutputStream file = Files.newOutputStream(jar); ZipOutputStream zip = new ZipOutputStream(file)) {
            for (String entry : entries) {
                zip.putNextEntry(new ZipEntry(entry));
                zip.write(bytes(entry));
            }
        }
        return jar;
    }

    @Test
    void companionsAreNamedAfterTheJar() {
        Path jar = Path.of("target", "varnix-jni-testkit-0.1.0-SNAPSHOT.jar");
        assertEquals(Path.of("target", "varnix-jni-testkit-0.1.0-SNAPSHOT-sources.jar"), JarCheck.companion(jar, "sources"));
        assertEquals(Path.of("target", "varnix-jni-testkit-0.1.0-SNAPSHOT-javadoc.jar"), JarCheck.companion(jar, "javadoc"));
    }

    static Stream<Arguments> companions() {
        JarCheck.Kind binding = JarCheck.Kind.BINDING;
        JarCheck.Kind testkit = JarCheck.Kind.TESTKIT;
        return Stream.of(
                Arguments.of("sound binding sources", binding, binding.sources, binding.sources, null),
                Arguments.of("sound test kit pages", testkit, testkit.pages, testkit.pages, null),
                Arguments.of("binding source missing", binding, binding.sources, List.of(binding.sources.get(0)),
                        binding.sources.get(1) + " is missing"),
                Arguments.of("test kit source in the binding's sources", binding, binding.sources,
                        concat(binding.sources, "com/tesk/vx/testsupport/StandIn.java"),
                        "com/tesk/vx/testsupport/StandIn.java belongs in the other artifact"),
                Arguments.of("layer page in the test kit's javadoc", testkit, testkit.pages,
                        concat(testkit.pages, "com/tesk/vx/api/VxRuntime.html"),
                        "com/tesk/vx/api/VxRuntime.html belongs in the other artifact"),
                Arguments.of("class in the sources", testkit, testkit.sources,
                        concat(testkit.sources, "com/tesk/vx/testsupport/StandIn.class"), "StandIn.class is a binary file"),
                Arguments.of("library in the javadoc", binding, binding.pages, concat(binding.pages, "libvarnixjni.so"),
                        "libvarnixjni.so is a binary file"));
    }

    static List<String> concat(List<String> names, String extra) {
        return Stream.concat(names.stream(), Stream.of(extra)).toList();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("companions")
    void companionJarIsChecked(String name, JarCheck.Kind kind, List<String> required, List<String> entries, String fault)
            throws Exception {
        List<String> faults = JarCheck.checkCompanion(plainJar("companion.jar", entries), required, kind.forbidden);

        if (fault == null) {
            assertEquals(List.of(), faults);
        } else {
            assertEquals(1, faults.size(), faults.toString());
            assertTrue(faults.get(0).contains(fault), faults.toString());
        }
    }

    @Test
    void absentCompanionIsReported() throws Exception {
        List<String> faults = JarCheck.checkCompanion(work.resolve("a-1.0-javadoc.jar"), List.of("index.html"), List.of());
        assertEquals(1, faults.size(), faults.toString());
        assertTrue(faults.get(0).endsWith("a-1.0-javadoc.jar is missing"), faults.toString());
    }
}
