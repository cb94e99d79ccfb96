package com.tesk.vx.testsupport;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;

/**
 * The number fields of a native record as the documentation lists them: Java field (a dotted
 * path reaches into nested objects), offset and rule. It builds records with boundary values,
 * checks what a writer stored in the Java fields, fills Java objects for a reader and checks
 * the bytes that reader produced.
 */
public final class Layout {
    /** How a native field maps to its Java field. */
    public enum Rule {
        U32_LONG(4), U16_SHORT(2), U16_LONG(2), U8_INT(1), U8_SHORT(1), U8_LONG(1), U8_BYTE(1);

        final int width;

        Rule(int width) {
            this.width = width;
        }
    }

    /** Values a record is filled with: every bit set, only each field's top bit, a distinct value per byte. */
    public enum Pattern { ONES, TOP_BIT, DISTINCT }

    private record Row(String path, int offset, Rule rule) {}

    private final int size;
    private final List<Row> rows = new ArrayList<>();

    public Layout(int size) {
        this.size = size;
    }

    public int size() {
        return size;
    }

    public Layout field(String path, int offset, Rule rule) {
        rows.add(new Row(path, offset, rule));
        return this;
    }

    public Layout u32(String path, int offset) {
        return field(path, offset, Rule.U32_LONG);
    }

    public Layout u16s(String path, int offset) {
        return field(path, offset, Rule.U16_SHORT);
    }

    /** The seven fields of a full 16-byte VXTIME at {@code offset}, in the object at {@code path}. */
    public Layout time(String path, int offset) {
        String p = path + ".";
        return u16s(p + "year", offset).u16s(p + "month", offset + 2).u16s(p + "day", offset + 4)
                .u16s(p + "hours", offset + 6).u16s(p + "minutes", offset + 8).u16s(p + "seconds", offset + 10)
                .u32(p + "secondsSince01_01_2000", offset + 12);
    }

    /** A record in which each listed field holds the pattern's value; every other byte is 0. */
    public byte[] record(Pattern p) {
        byte[] r = new byte[size];
        fill(r, p);
        return r;
    }

    /** Overwrites the listed fields of r with the pattern's values. */
    public void fill(byte[] r, Pattern p) {
        for (Row row : rows) {
            for (int i = 0; i < row.rule.width; i++) {
                r[row.offset + i] = switch (p) {
                    case ONES -> (byte) 0xFF;
                    case TOP_BIT -> (byte) (i == row.rule.width - 1 ? 0x80 : 0);
                    case DISTINCT -> (byte) (row.offset + i + 1);
                };
            }
        }
    }

    private static long nativeValue(byte[] r, Row row) {
        long v = 0;
        for (int i = row.rule.width - 1; i >= 0; i--) {
            v = v << 8 | (r[row.offset + i] & 0xFF);
        }
        return v;
    }

    /** Asserts that every Java field holds its native field as the writer rule makes it. */
    public void assertWritten(byte[] r, Object obj) {
        for (Row row : rows) {
            long v = nativeValue(r, row);
            Object expected = switch (row.rule) {
                case U32_LONG, U16_LONG, U8_LONG -> v;
                case U16_SHORT, U8_SHORT -> (short) v;
                case U8_INT -> (int) v;
                case U8_BYTE -> (byte) v;
            };
            assertEquals(expected, Fields.get(obj, row.path), row.path + " at offset " + row.offset);
        }
    }

    /** The value fillJava stores: distinct low bits, with bits beyond the native width set. */
    private static long javaValue(Row row) {
        long low = row.offset + 1;
        return switch (row.rule) {
            case U32_LONG -> 0xABCD_0000_0000L | 0x8000_0000L | low;
            case U16_LONG -> 0x5_0000L | 0x8000L | low;
            case U16_SHORT -> (short) (0x8000 | low);
            case U8_INT -> 0x300 | 0x80 | low;
            case U8_SHORT -> (short) (0x100 | 0x80 | low);
            case U8_LONG -> 0x7_0000_0100L | 0x80 | low;
            case U8_BYTE -> (byte) (0x80 | low);
        };
    }

    /** Sets every listed Java field to a value wider than its native field. */
    public void fillJava(Object obj) {
        for (Row row : rows) {
            long v = javaValue(row);
            Object value = switch (row.rule) {
                case U32_LONG, U16_LONG, U8_LONG -> v;
                case U16_SHORT, U8_SHORT -> (short) v;
                case U8_INT -> (int) v;
                case U8_BYTE -> (byte) v;
            };
            Fields.set(obj, row.path, value);
        }
    }

    /** Asserts that a reader of a fillJava object stored each field's low bits at its offset. */
    public void assertRead(byte[] r) {
        assertEquals(size, r.length, "record size");
        for (Row row : rows) {
            long mask = (1L << (8 * row.rule.width)) - 1;
            assertEquals(javaValue(row) & mask, nativeValue(r, row), row.path + " at offset " + row.offset);
        }
    }

    /** Asserts that every listed Java field of {@code actual} holds the value it has in {@code expected}. */
    public void assertSameFields(Object expected, Object actual) {
        for (Row row : rows) {
            assertEquals(Fields.get(expected, row.path), Fields.get(actual, row.path), row.path);
        }
    }
}
