package com.tesk.vx.testkit;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.Op;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

class OpTest {
    private static final Pattern LINE = Pattern.compile("^ *OP\\((\\w+), (\\d+),(.*)\\) \\\\$");
    private static final Pattern PARAMETER = Pattern.compile("\\(([^(),]+), (\\w+), (\\w+)(\\([0-9, ]*\\))?\\)");

    /** Each operation line as "name ordinal (param, *pointer, ...)". */
    @Test
    void theEnumHoldsEveryLineOfTheOperationList() throws Exception {
        List<String> lines = new ArrayList<>();
        for (String line : Files.readAllLines(Path.of(System.getProperty("vx.root", ".."), "native/frame/operations.h"))) {
            Matcher m = LINE.matcher(line);
            if (m.matches()) {
                List<String> params = new ArrayList<>();
                Matcher p = PARAMETER.matcher(m.group(3));
                while (p.find()) {
                    boolean scalar = p.group(3).equals("Handle") || p.group(3).equals("U32");
                    params.add((scalar ? "" : "*") + p.group(2));
                }
                lines.add(m.group(1) + " " + m.group(2) + " " + params);
            }
        }
        List<String> ops = new ArrayList<>();
        for (Op op : Op.values()) {
            List<String> params = new ArrayList<>();
            for (int i = 0; i < op.parameters().size(); i++) {
                params.add((op.isPointer(i) ? "*" : "") + op.parameters().get(i));
            }
            ops.add(op.runtimeName() + " " + op.exportOrdinal() + " " + params);
        }
        assertTrue(lines.size() > 40, "read " + lines);
        assertEquals(lines, ops);
    }

    @ParameterizedTest
    @CsvSource({
        "VxAccess, VX_ACCESS",
        "vxAccess, VX_ACCESS",
        "VxGetBoxContents2, VX_GET_BOX_CONTENTS2",
        "vxGetBoxContents2, VX_GET_BOX_CONTENTS2",
        "VxBoxIoControl, VX_BOX_IO_CONTROL",
        "vxSetLastErrorCode, VX_SET_LAST_ERROR_CODE",
    })
    void namesOfTheRuntimeAndOfTheLayerFindTheOperation(String name, Op op) {
        assertEquals(op, Op.forName(name));
        assertEquals(op.runtimeName(), op.toString());
    }

    @ParameterizedTest
    @ValueSource(strings = {"VxNothing", "access", "VXACCESS", "", "Vx"})
    void otherNamesAreRefused(String name) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, () -> Op.forName(name));
        assertEquals("no such runtime operation: " + name, e.getMessage());
    }

    @Test
    void onlyAddressArgumentsArePointers() {
        assertEquals(List.of("handle", "ctrl", "info", "infoSize"), Op.VX_GET_INFO.parameters());
        assertFalse(Op.VX_GET_INFO.isPointer(0));
        assertTrue(Op.VX_GET_INFO.isPointer(2));
        assertFalse(Op.VX_GET_INFO.isPointer(4));
        assertFalse(Op.VX_GET_INFO.isPointer(-1));
        assertEquals(List.of(), Op.VX_GET_LAST_ERROR_CODE.parameters());
    }
}
