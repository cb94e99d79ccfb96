package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.build.BinaryTables.Imports;
import com.tesk.vx.build.BinaryTables.PeImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledIfSystemProperty;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The tables of the Windows x64 build (target/native-win64, made by the win64 profile) against
 * the Linux build of the same sources and the runtime's module-definition file. Skipped when the
 * cross build did not run (vx.win64Dir unset), and on Windows, which runs the suite against these DLLs.
 */
@EnabledOnOs(value = OS.LINUX, disabledReason = "reads the tables with the MinGW-w64 binutils of the Linux cross build")
@EnabledIfSystemProperty(named = "vx.win64Dir", matches = ".+", disabledReason = "no Windows cross build in this run")
class WindowsDllTest {
    static final String RUNTIME_DLL = "TESKVX64.dll";
    // The system's own DLLs: the kernel and the C runtime (msvcrt, or the UCRT and its api sets).
    static final Pattern SYSTEM_DLL =
            Pattern.compile("(?i)kernel32\\.dll|msvcrt\\.dll|ucrtbase\\.dll|api-ms-win-crt-[a-z0-9-]+\\.dll");

    static Path win64;
    static Path linux;
    static RuntimeDef def;

    @BeforeAll
    static void locate() {
        win64 = Path.of(System.getProperty("vx.win64Dir"));
        linux = Path.of(System.getProperty("vx.nativeDir"));
        def = RuntimeDef.read();
    }

    static PeImage pe(String dll) {
        Path file = win64.resolve(dll);
        assertTrue(Files.isRegularFile(file), file + " was not built");
        return BinaryTables.readPe(file);
    }

    /** The runtime operations the Linux bridge takes from the stand-in, by name. */
    static Set<String> operationsTheBridgeCalls() {
        Set<String> needed = BinaryTables.elfUndefined(linux.resolve("libvarnixjni.so"));
        needed.retainAll(BinaryTables.elfDefined(linux.resolve("libteskvx64.so")));
        return needed;
    }

    @Test
    void bridgeImportsFromTheRuntimeByOrdinalOnly() {
        Imports runtime = pe("varnixjni.dll").importsFrom(RUNTIME_DLL);
        assertEquals(Set.of(), runtime.names(), "imported from " + RUNTIME_DLL + " by name");
        assertFalse(runtime.ordinals().isEmpty(), "nothing imported from " + RUNTIME_DLL);
    }

    @Test
    void bridgeImportsTheOrdinalsOfExactlyTheOperationsItCalls() {
        Set<String> called = operationsTheBridgeCalls();
        Set<String> unlisted = new TreeSet<>(called);
        unlisted.removeAll(def.ordinals().keySet());
        assertEquals(Set.of(), unlisted, "the bridge calls these, which have no ordinal in " + RuntimeDef.PATH);
        Map<Integer, String> expected = new TreeMap<>();
        called.forEach(op -> expected.put(def.ordinals().get(op), op));

        Set<Integer> imported = pe("varnixjni.dll").importsFrom(RUNTIME_DLL).ordinals();
        assertSameSet(expected.keySet(), imported, "ordinals imported from " + RUNTIME_DLL + " for " + expected);
    }

    @ParameterizedTest(name = "{0}")
    @ValueSource(strings = {"varnixjni.dll", RUNTIME_DLL, "varnixtestkit.dll", "varnixtestsupport.dll"})
    void importsNothingBeyondTheRuntimeAndWindowsSystemDlls(String dll) {
        Set<String> imported = pe(dll).imports().keySet();
        assertTrue(imported.stream().anyMatch(n -> n.equalsIgnoreCase("KERNEL32.dll")), dll + " imports " + imported);
        Set<String> foreign = imported.stream()
                .filter(n -> !SYSTEM_DLL.matcher(n).matches())
                .filter(n -> dll.equals(RUNTIME_DLL) || !n.equalsIgnoreCase(RUNTIME_DLL))
                .collect(Collectors.toCollection(TreeSet::new));
        assertEquals(Set.of(), foreign, dll + " needs DLLs that Windows does not have");
    }

    @Test
    void bridgeExportsWhatTheLinuxLibraryExports() {
        PeImage bridge = pe("varnixjni.dll");
        assertSameSet(BinaryTables.elfDefined(linux.resolve("libvarnixjni.so")), bridge.exportNames(),
                "exports of libvarnixjni.so (expected) and varnixjni.dll");
        assertEquals(bridge.exportNames().size(), bridge.exportRvaByOrdinal().size(), "exports without a name");
    }

    @Test
    void bridgeExportsTheEntryPointsAndOneNamePerHeaderNative() {
        Set<String> unmatched = new TreeSet<>(pe("varnixjni.dll").exportNames());
        Set<String> missing = new TreeSet<>();
        for (String entryPoint : JniHeaderNatives.ENTRY_POINTS) {
            if (!unmatched.remove(entryPoint)) {
                missing.add(entryPoint);
            }
        }
        for (JniHeaderNatives.Native n : JniHeaderNatives.read()) {
            List<String> forms = unmatched.stream().filter(n::matches).toList();
            if (forms.size() != 1) {
                missing.add(n.declared());
            }
            forms.forEach(unmatched::remove);
        }
        assertEquals(Set.of(), missing, "header natives and entry points without exactly one export");
        assertEquals(Set.of(), unmatched, "exports that no header native or entry point accounts for");
    }

    static Stream<Arguments> operations() {
        return RuntimeDef.read().ordinals().entrySet().stream().map(e -> Arguments.of(e.getKey(), e.getValue()));
    }

    @ParameterizedTest(name = "{0} @{1}")
    @MethodSource("operations")
    void standInExportsTheOperationAtItsOrdinal(String operation, int ordinal) {
        PeImage standIn = standIn();
        Long rva = standIn.exportRvaByOrdinal().get(ordinal);
        assertTrue(rva != null, "no export at ordinal " + ordinal);
        Long address = standInSymbols().get(operation);
        assertTrue(address != null, operation + " is not in the stand-in DLL's symbol table");
        assertEquals(Long.toHexString(address), Long.toHexString(standIn.imageBase() + rva),
                "ordinal " + ordinal + " reaches another function than " + operation);
    }

    @Test
    void standInExportsOperationsWithoutNamesAndItsControlsByName() {
        Set<String> controls = BinaryTables.elfDefined(linux.resolve("libteskvx64.so")).stream()
                .filter(n -> n.startsWith("vxstandin_"))
                .collect(Collectors.toCollection(TreeSet::new));
        assertFalse(controls.isEmpty());
        assertSameSet(controls, standIn().exportNames(), "named exports of " + RUNTIME_DLL);
        assertEquals(def.ordinals().size() + controls.size(), standIn().exportRvaByOrdinal().size());
    }

    static <T extends Comparable<T>> void assertSameSet(Set<T> expected, Set<T> actual, String what) {
        Set<T> missing = new TreeSet<>(expected);
        missing.removeAll(actual);
        Set<T> extra = new TreeSet<>(actual);
        extra.removeAll(expected);
        assertTrue(missing.isEmpty() && extra.isEmpty(), what + ": missing " + missing + ", extra " + extra);
    }

    private static PeImage standInTables;
    private static Map<String, Long> standInSymbolTable;

    static synchronized PeImage standIn() {
        if (standInTables == null) {
            standInTables = pe(RUNTIME_DLL);
        }
        return standInTables;
    }

    static synchronized Map<String, Long> standInSymbols() {
        if (standInSymbolTable == null) {
            standInSymbolTable = BinaryTables.peSymbols(win64.resolve(RUNTIME_DLL));
        }
        return standInSymbolTable;
    }
}
