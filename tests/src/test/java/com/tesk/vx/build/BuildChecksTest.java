package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Le;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import java.util.zip.CRC32;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.DisabledIfSystemProperty;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The library exports exactly the natives of VarnixJNI, ships stripped and without a C++ runtime
 * to install, and JNI warnings cannot pass unseen.
 */
class BuildChecksTest {
    private static final Pattern NATIVE = Pattern.compile("JNICALL\\s+(Java_\\w+)");

    /** Every native that javac -h declares for VarnixJNI, plus the two library entry points. */
    static Set<String> declaredExports() throws IOException {
        Path header = Path.of(System.getProperty("vx.jniHeaders"), "com_tesk_vx_VarnixJNI.h");
        Set<String> names = new TreeSet<>(Set.of("JNI_OnLoad", "JNI_OnUnload"));
        Matcher m = NATIVE.matcher(Files.readString(header));
        while (m.find()) {
            names.add(m.group(1));
        }
        return names;
    }

    static Path linuxBridge() {
        return Path.of(System.getProperty("vx.nativeDir"), "libvarnixjni.so");
    }

    @Test
    @EnabledOnOs(value = OS.LINUX, disabledReason = "reads the ELF symbols of libvarnixjni.so with nm;"
            + " WindowsDllTest checks the DLL's exports in the Linux run")
    void bridgeExportsExactlyTheDeclaredNatives() throws Exception {
        assertEquals(declaredExports(), new TreeSet<>(BinaryTables.elfDefined(linuxBridge())));
    }

    /** The shipped Linux libraries that load the stand-in or the runtime: the bridge and the test kit's. */
    static Stream<Arguments> shippedLibrariesAndCppRuntimes() {
        return Stream.of("libvarnixjni.so", "libvarnixtestkit.so")
                .flatMap(lib -> Stream.of("libstdc++", "libgcc_s").map(runtime -> Arguments.of(lib, runtime)));
    }

    @ParameterizedTest(name = "{0} without {1}")
    @MethodSource("shippedLibrariesAndCppRuntimes")
    @DisabledIfSystemProperty(named = "vx.sanitize", matches = "true",
            disabledReason = "the sanitizer build links the shared C++ runtime")
    @EnabledOnOs(value = OS.LINUX, disabledReason = "reads ELF tables with readelf and objdump, Linux tools")
    void linuxLibraryLoadsNoCppRuntime(String library, String runtime) {
        Set<String> loaded = loadedWith(Path.of(System.getProperty("vx.nativeDir"), library));
        assertTrue(loaded.contains("libteskvx64.so"), "DT_NEEDED of " + library + ", read as " + loaded);
        assertEquals(List.of(), loaded.stream().filter(n -> n.startsWith(runtime + ".so")).toList(),
                library + " loads " + loaded);
    }

    /** The DT_NEEDED entries of a library and, as the loader follows them, of the libraries beside it. */
    static Set<String> loadedWith(Path lib) {
        Set<String> loaded = new TreeSet<>();
        List<Path> pending = new ArrayList<>(List.of(lib));
        while (!pending.isEmpty()) {
            for (String needed : BinaryTables.elfNeeded(pending.remove(0))) {
                Path beside = lib.resolveSibling(needed);
                if (loaded.add(needed) && Files.isRegularFile(beside)) {
                    pending.add(beside);
                }
            }
        }
        return loaded;
    }

    /** The bridge of each build in this run (library, tool prefix): Linux and the Windows cross build. */
    static Stream<Arguments> shippedBridges() {
        Stream.Builder<Arguments> rows = Stream.builder();
        rows.add(Arguments.of(linuxBridge(), ""));
        String win64 = System.getProperty("vx.win64Dir", "");
        if (!win64.isEmpty()) {
            rows.add(Arguments.of(Path.of(win64, "varnixjni.dll"), BinaryTables.WIN64_TOOLS));
        }
        return rows.build();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("shippedBridges")
    @DisabledIfSystemProperty(named = "vx.sanitize", matches = "true",
            disabledReason = "the sanitizer build is not stripped")
    @EnabledOnOs(value = OS.LINUX, disabledReason = "reads section tables with objdump, a Linux tool here")
    void shippedBridgeHasNoDebugSectionsAndLinksTheFileThatHoldsThem(Path lib, String tools, @TempDir Path scratch)
            throws IOException {
        Set<String> sections = BinaryTables.sections(tools, lib);
        assertEquals(Set.of(), sections.stream()
                .filter(n -> n.startsWith(".debug") || n.startsWith(".zdebug"))
                .collect(Collectors.toCollection(TreeSet::new)), "debug sections left in " + lib);
        assertTrue(sections.contains(".gnu_debuglink"), lib + " has no .gnu_debuglink: " + sections);

        // The debug file's name, a zero, padding to a multiple of four, then the file's CRC-32.
        byte[] link = BinaryTables.sectionBytes(tools, lib, ".gnu_debuglink", scratch);
        int nameEnd = 0;
        while (nameEnd < link.length && link[nameEnd] != 0) {
            nameEnd++;
        }
        assertEquals(((nameEnd + 4) & ~3) + 4, link.length, "unreadable .gnu_debuglink of " + lib);
        Path debug = lib.resolveSibling(new String(link, 0, nameEnd, StandardCharsets.UTF_8));
        assertTrue(Files.isRegularFile(debug), lib + " links " + debug + ", which is not there");
        assertTrue(BinaryTables.sections(tools, debug).contains(".debug_info"), debug + " holds no .debug_info");
        CRC32 crc = new CRC32();
        crc.update(Files.readAllBytes(debug));
        assertEquals(crc.getValue(), Le.u32(link, link.length - 4), debug + " is not the file " + lib + " links");
    }

    @Test
    void warningScanCatchesAJniCallWithAnExceptionPending(@TempDir Path logs) throws Exception {
        ChildJvm.Result run = ChildJvm.run(logs, List.of(), "com.tesk.vx.testsupport.ProvokeJniWarning");

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("provoked"), run.output());
        List<String> hits = JniWarningScan.scan(logs);
        assertFalse(hits.isEmpty(), "the VM log of a JVM that misused JNI holds no warning: " + run.output());
        assertTrue(hits.get(0).contains("WARNING in native method"), hits.toString());
    }

    /**
     * The warning of a list native that keeps every element's local reference. Only JVMs whose
     * -Xcheck:jni counts local references print it; JDK 25's no longer does.
     */
    @Test
    void warningScanCatchesTooManyLocalReferences(@TempDir Path logs) throws Exception {
        assumeTrue(jvmCountsLocalReferences(), "this JDK's -Xcheck:jni does not count local references");
        ChildJvm.Result run = ChildJvm.run(logs, List.of(), "com.tesk.vx.testsupport.ProvokeJniWarning", "local-refs");

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("provoked 1000"), run.output());
        List<String> hits = JniWarningScan.scan(logs);
        assertFalse(hits.isEmpty(), "the VM log of a JVM that held 1000 local references holds no warning: " + run.output());
        assertTrue(hits.get(0).contains("WARNING: JNI local refs"), hits.toString());
    }

    /** Whether the HotSpot of this JDK holds the text of the local-references warning. */
    static boolean jvmCountsLocalReferences() throws IOException {
        Path home = Path.of(System.getProperty("java.home"));
        for (Path jvm : List.of(home.resolve("lib/server/libjvm.so"), home.resolve("bin/server/jvm.dll"))) {
            if (Files.isRegularFile(jvm)) {
                return new String(Files.readAllBytes(jvm), StandardCharsets.ISO_8859_1).contains("JNI local refs");
            }
        }
        return true;
    }

    private static final Map<String, String> WARNINGS = Map.of(
            "refs", "WARNING: JNI local refs: 33, exceeds capacity: 32",
            "pending", "WARNING in native method: JNI call made without checking exceptions when required to");

    @ParameterizedTest(name = "{0} warning, frame {1}: {2} counted")
    @CsvSource({
        "refs,    java.net.NetworkInterface.getAll(java.base@17.0.9/Native Method), 0",  // the JDK's own
        "refs,    com.tesk.vx.VarnixJNI.vxGetBoxes(Native Method),                    1",
        "pending, com.tesk.vx.VarnixJNI.vxGetInfo(Native Method),                     1",
        "refs,    java.net.NetworkInterface.getAll(NetworkInterface.java:42),         1",  // not the native
        "refs,    '',                                                                 1",  // the log's last line
    })
    void warningScanLeavesOutOnlyTheNamedJdkNatives(String kind, String frame, int hits, @TempDir Path logs)
            throws Exception {
        String below = frame.isEmpty() ? "" : "\n\tat " + frame + "\n\tat Caller.main(Caller.java:1)";
        String log = "<vm/>\n" + WARNINGS.get(kind) + below;
        Files.writeString(logs.resolve("vm-1.log"), log);

        assertEquals(hits, JniWarningScan.scan(logs).size(), log);
    }
}
