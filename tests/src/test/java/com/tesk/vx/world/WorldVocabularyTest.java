package com.tesk.vx.world;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.api.EntryOption;
import com.tesk.vx.api.RuntimeVocabulary;
import com.tesk.vx.api.RuntimeVocabulary.Action;
import com.tesk.vx.api.RuntimeVocabulary.ErrorName;
import com.tesk.vx.testsupport.SimulatedWorld;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The test kit's vocabulary of the simulated world says what the world's own header says: the
 * same control values, option bits and last-error codes, with the names and descriptions of the
 * header's enumerators.
 */
class WorldVocabularyTest {
    private static final Path HEADER = Path.of(System.getProperty("vx.root", ".."), "native/standin/world.h");
    // An enumerator or constant: name, value, and the comment after it.
    private static final Pattern CONSTANT = Pattern.compile(
            "\\b(k\\w+)\\s*=\\s*(0x[0-9A-Fa-f]+|\\d+)\\s*[,;][ \\t]*(?://[ \\t]*(.*))?");
    private static final RuntimeVocabulary WORLD = SimulatedWorld.vocabulary();

    private static String header() throws IOException {
        return Files.readString(HEADER, StandardCharsets.UTF_8);
    }

    /** The constants of a part of the header, by name: their values and comments. */
    private static Map<String, String[]> constants(String text) {
        Map<String, String[]> found = new HashMap<>();
        Matcher m = CONSTANT.matcher(text);
        while (m.find()) {
            found.put(m.group(1), new String[] {m.group(2), m.group(3) == null ? "" : m.group(3).trim()});
        }
        return found;
    }

    private static long value(String literal) {
        return literal.startsWith("0x") ? Long.parseLong(literal.substring(2), 16) : Long.parseLong(literal);
    }

    // The actions without a constant take no control flags in the world: it refuses any other
    // value for its lists and shared accesses and ignores the value of a revalidation.
    @ParameterizedTest(name = "{0}")
    @CsvSource({"LIST_BOXES, ''", "LIST_ENTRIES, ''", "SHARED_ACCESS, ''", "REVALIDATE, ''",
        "EXCLUSIVE_ACCESS, kAccessExclusive", "BOX_INFO, kInfoBox", "BOX_TIME_INFO, kInfoBoxTime",
        "MEMORY_INFO, kInfoMemory", "ENCRYPT, kEncrypt", "DECRYPT, kDecrypt"})
    void controlValuesAreTheHeaders(Action action, String constant) throws IOException {
        long expected = 0;
        if (!constant.isEmpty()) {
            String[] c = constants(header()).get(constant);
            assertTrue(c != null, "world.h has no " + constant);
            expected = value(c[0]);
        }
        assertEquals(expected, WORLD.control(action));
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"FEATURE_MAP, kOptionFeatureMap", "LICENSE_QUANTITY, kOptionLicenseQuantity",
        "EXPIRATION_TIME, kOptionExpirationTime", "UNIT_COUNTER, kOptionUnitCounter"})
    void optionBitsAreTheHeaders(EntryOption option, String constant) throws IOException {
        String[] c = constants(header()).get(constant);
        assertTrue(c != null, "world.h has no " + constant);
        assertEquals(value(c[0]), WORLD.optionBits(option));
    }

    @Test
    void everyLastErrorCodeOfTheHeaderIsNamedWithItsComment() throws IOException {
        String header = header();
        int start = header.indexOf("enum Code ");
        assertTrue(start >= 0, "world.h has no enum Code");
        Map<Integer, ErrorName> expected = new TreeMap<>();
        constants(header.substring(start, header.indexOf("};", start))).forEach((name, c) -> expected.put(
                (int) value(c[0]), new ErrorName(upperSnake(name.substring(1)), c[1])));
        assertTrue(expected.size() >= 10, expected::toString);
        assertEquals(expected, WORLD.errors());
    }

    /** {@code EntryLocked} as {@code ENTRY_LOCKED}. */
    private static String upperSnake(String camel) {
        return camel.replaceAll("(?<=[a-z0-9])(?=[A-Z])", "_").toUpperCase(java.util.Locale.ROOT);
    }
}
