package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledOnOs;
import org.junit.jupiter.api.condition.OS;

/**
 * The module-definition file against the stand-in: the same operations as the Linux library
 * exports, under the ordinals of the stand-in's operation table, every one without a name.
 */
class RuntimeDefTest {
    private static final Pattern TABLE_ROW = Pattern.compile("\\{\"(Vx\\w+)\", (\\d+), ");

    @Test
    void namesTheRuntimeDllAndExportsEveryOperationWithoutAName() {
        RuntimeDef def = RuntimeDef.read();
        assertEquals("TESKVX64.dll", def.library());
        assertTrue(def.allNoName(), "an operation listed with a name in " + RuntimeDef.PATH);
        assertEquals(def.ordinals().size(), new HashSet<>(def.ordinals().values()).size(), "an ordinal used twice");
    }

    @Test
    @EnabledOnOs(value = OS.LINUX, disabledReason = "reads the ELF symbols of libteskvx64.so with nm")
    void listsTheOperationsTheLinuxStandInExports() {
        Path standIn = Path.of(System.getProperty("vx.nativeDir"), "libteskvx64.so");
        Set<String> operations = BinaryTables.elfDefined(standIn).stream()
                .filter(n -> !n.startsWith("vxstandin_"))
                .collect(Collectors.toCollection(TreeSet::new));
        assertEquals(operations, new TreeSet<>(RuntimeDef.read().ordinals().keySet()));
    }

    @Test
    void givesEachOperationTheOrdinalOfTheStandInTable() throws IOException {
        Path ops = Path.of(System.getProperty("basedir", "."), "native", "standin", "ops.cpp");
        Map<String, Integer> table = new LinkedHashMap<>();
        Matcher m = TABLE_ROW.matcher(Files.readString(ops, StandardCharsets.UTF_8));
        while (m.find()) {
            table.put(m.group(1), Integer.parseInt(m.group(2)));
        }
        assertEquals(table, RuntimeDef.read().ordinals());
    }
}
