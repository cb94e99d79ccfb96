package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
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
 * The module-definition file that the build writes, against its source and the stand-in: the
 * same operations as the Linux library exports, under the ordinals of the operation list, every
 * one without a name.
 */
class RuntimeDefTest {
    private static final Path LIST = Path.of(System.getProperty("vx.root", ".."), "native", "frame", "operations.h");
    private static final String LIST_START = "#define VX_OPERATIONS(OP) \\";
    private static final Pattern LIST_LINE = Pattern.compile("^\\s*OP\\((Vx\\w+), (\\d+), .*\\)( \\\\)?$");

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
    void givesEachOperationTheOrdinalOfTheOperationList() throws IOException {
        List<String> lines = Files.readAllLines(LIST, StandardCharsets.UTF_8);
        int start = lines.indexOf(LIST_START);
        assertTrue(start >= 0, "no line " + LIST_START + " in " + LIST);
        Map<String, Integer> list = new LinkedHashMap<>();
        for (int i = start + 1; i < lines.size(); ++i) {
            String line = lines.get(i);
            Matcher m = LIST_LINE.matcher(line);
            boolean continued = line.endsWith("\\");
            if (m.matches()) {
                list.put(m.group(1), Integer.parseInt(m.group(2)));
            } else {
                assertFalse(continued, LIST + " line " + (i + 1) + " is not an operation line: " + line);
            }
            if (!continued) {
                break;
            }
        }
        assertEquals(list, RuntimeDef.read().ordinals());
    }
}
