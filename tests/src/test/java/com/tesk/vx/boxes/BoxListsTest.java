package com.tesk.vx.boxes;

import static com.tesk.vx.boxes.EntryLayouts.BOXENTRY;
import static com.tesk.vx.boxes.EntryLayouts.BOXENTRY2;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;

/** vxGetBoxes, vxGetBoxContents and vxGetBoxContents2: sizing, element writes and the two entry writers. */
class BoxListsTest {
    /** Element classes of the caller's own, into whose arrays an object made by the bridge cannot be stored. */
    static final class OwnBoxInfo extends Varnix.VXBOXINFO {}

    static final class OwnEntry extends Varnix.VXBOXENTRY {}

    static final class OwnEntry2 extends Varnix.VXBOXENTRY2 {}

    /** One list native: its operation, record size, where its buffer goes, and a u32 field at offset 4. */
    enum BoxList {
        BOXES("VxGetBoxes", 144, 2, "serialNumber", true) {
            @Override
            Object[] array(int n) {
                return new Varnix.VXBOXINFO[n];
            }

            @Override
            Object[] ownArray(int n) {
                return new OwnBoxInfo[n];
            }

            @Override
            Object element() {
                return new OwnBoxInfo();
            }

            @Override
            int call(long handle, long ctrl, long code, Varnix.VXBOXINFO box, Object[] array) {
                return VarnixJNI.vxGetBoxes(handle, ctrl, (Varnix.VXBOXINFO[]) array);
            }
        },
        CONTENTS("VxGetBoxContents", 588, 4, "firmCode", false) {
            @Override
            Object[] array(int n) {
                return new Varnix.VXBOXENTRY[n];
            }

            @Override
            Object[] ownArray(int n) {
                return new OwnEntry[n];
            }

            @Override
            Object element() {
                return new OwnEntry();
            }

            @Override
            int call(long handle, long ctrl, long code, Varnix.VXBOXINFO box, Object[] array) {
                return VarnixJNI.vxGetBoxContents(handle, ctrl, code, box, (Varnix.VXBOXENTRY[]) array);
            }
        },
        CONTENTS2("VxGetBoxContents2", 1024, 4, "firmCode", true) {
            @Override
            Object[] array(int n) {
                return new Varnix.VXBOXENTRY2[n];
            }

            @Override
            Object[] ownArray(int n) {
                return new OwnEntry2[n];
            }

            @Override
            Object element() {
                return new OwnEntry2();
            }

            @Override
            int call(long handle, long ctrl, long code, Varnix.VXBOXINFO box, Object[] array) {
                return VarnixJNI.vxGetBoxContents2(handle, ctrl, code, box, (Varnix.VXBOXENTRY2[]) array);
            }
        };

        final String op;
        final int size;
        final int bufferArg;
        final String number;
        final boolean writesAfterFailure;

        BoxList(String op, int size, int bufferArg, String number, boolean writesAfterFailure) {
            this.op = op;
            this.size = size;
            this.bufferArg = bufferArg;
            this.number = number;
            this.writesAfterFailure = writesAfterFailure;
        }

        abstract Object[] array(int n);

        /** An array of the caller's own element class. */
        abstract Object[] ownArray(int n);

        /** An element of the caller's own class, which fits both arrays. */
        abstract Object element();

        abstract int call(long handle, long ctrl, long code, Varnix.VXBOXINFO box, Object[] array);

        int run(Object[] array) {
            return call(1, 2, 3, null, array);
        }

        int capacityArg() {
            return bufferArg + 1;
        }

        long number(Object element) {
            return (long) Fields.get(element, number);
        }

        StandIn.Reply reply(long result) {
            return StandIn.reply(op).result(result);
        }

        /** Records 0 .. count - 1 hold i + 1 in the u32 at offset 4; writes beyond the buffer are dropped. */
        StandIn.Reply numbered(long result, int count) {
            StandIn.Reply reply = reply(result);
            for (int i = 0; i < count; i++) {
                reply.writeU32(bufferArg, size * i + 4, i + 1);
            }
            return reply;
        }

        StandIn.Call onlyCall() {
            return StandIn.callsTo(op).get(0);
        }
    }

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(BoxList.class)
    void passesHandleLowBitsAndCapacityAndReturnsTheResultUnchanged(BoxList list) {
        list.reply(0xFFFF_FFFFL).queue();

        assertEquals(-1, list.call(-2, 0x1_2345_6789L, 0xFFFF_FFFF_8000_0001L, null, list.array(3)));

        StandIn.Call c = list.onlyCall();
        assertEquals(-2, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
        if (list != BoxList.BOXES) {
            assertEquals(0x8000_0001L, c.arg(2), "code");
        }
        assertEquals(3, c.arg(list.capacityArg()));
        assertArrayEquals(new byte[3 * list.size], c.bytes(list.bufferArg), "zeroed records of the array's capacity");
    }

    @ParameterizedTest(name = "{0} {1} array")
    @CsvSource({
        "BOXES, null, false",
        "BOXES, empty, true",       // a valid address with capacity 0
        "CONTENTS, null, false",
        "CONTENTS, empty, false",
        "CONTENTS2, null, false",
        "CONTENTS2, empty, false",
    })
    void arrayWithoutElementsAsksWithCapacityZero(BoxList list, String array, boolean buffer) {
        list.reply(7).queue();

        assertEquals(7, list.run(array.equals("null") ? null : list.array(0)));

        StandIn.Call c = list.onlyCall();
        assertEquals(buffer, !c.isNull(list.bufferArg));
        assertEquals(0, c.arg(list.capacityArg()));
    }

    /**
     * The elements at odd indexes exist beforehand (their number field holds 99); those at even
     * indexes are null. The runtime fills `filled` records, within the capacity.
     */
    @ParameterizedTest(name = "{0} result {1}, {2} elements, {3} records")
    @CsvSource({
        "BOXES, 1, 3, 1, true",        // three null elements, one box
        "BOXES, 0, 3, 2, true",        // a failed call still writes what the buffer holds
        "BOXES, 2, 2, 3, true",        // more records than room: the capacity is the array's length
        "CONTENTS, 5, 4, 2, true",     // the result is not a count
        "CONTENTS, 0, 3, 2, false",
        "CONTENTS, 3, 2, 3, true",
        "CONTENTS2, 1, 4, 2, true",
        "CONTENTS2, 0, 3, 1, true",
        "CONTENTS2, 3, 2, 3, true",
    })
    void everyElementReceivesItsRecordOrNoneDoes(BoxList list, long result, int length, int filled, boolean written) {
        list.numbered(result, filled).queue();
        Object[] array = list.array(length);
        for (int i = 1; i < length; i += 2) {
            array[i] = list.element();
            Fields.set(array[i], list.number, 99L);
        }
        Object[] before = array.clone();

        assertEquals((int) result, list.run(array));

        assertEquals(length, list.onlyCall().arg(list.capacityArg()));
        for (int i = 0; i < length; i++) {
            if (!written) {
                assertSame(before[i], array[i], "element " + i);
                if (array[i] != null) {
                    assertEquals(99L, list.number(array[i]), "element " + i);
                }
                continue;
            }
            assertNotNull(array[i], "element " + i);
            if (before[i] != null) {
                assertSame(before[i], array[i], "element " + i + " keeps its identity");
            }
            assertEquals(i < filled ? i + 1 : 0, list.number(array[i]), "element " + i);
        }
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(BoxList.class)
    void arrayThatRefusesANewElementStopsTheFillWithItsException(BoxList list) {
        list.numbered(1, 3).queue();
        Object[] array = list.ownArray(3);
        array[0] = list.element();
        array[2] = list.element();
        Fields.set(array[2], list.number, 99L);

        assertThrows(ArrayStoreException.class, () -> list.run(array));

        assertEquals(1, list.number(array[0]));
        assertNull(array[1]);
        assertEquals(99L, list.number(array[2]), "nothing is written after the failure");
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void entryWriterStoresEveryFieldByItsRule(Pattern pattern) {
        byte[] record = BOXENTRY.record(pattern);
        record[585] = (byte) 0xFF;  // not transferred
        byte[] records = new byte[2 * EntryLayouts.ENTRY_SIZE];
        System.arraycopy(record, 0, records, 0, record.length);
        System.arraycopy(record, 0, records, record.length, record.length);
        StandIn.answer(Op.VX_GET_BOX_CONTENTS).result(1).write(4, 0, records).queue();
        Varnix.VXBOXENTRY existing = new Varnix.VXBOXENTRY();
        byte[] reserve2 = {1, 2};
        existing.reserve2 = reserve2;
        Varnix.VXTIME expiration = existing.vxExpirationTime;
        Varnix.VXBOXENTRY[] entries = {existing, null};

        VarnixJNI.vxGetBoxContents(1, 2, 3, null, entries);

        BOXENTRY.assertWritten(record, existing);
        BOXENTRY.assertWritten(record, entries[1]);
        assertSame(expiration, existing.vxExpirationTime, "a time is written in place");
        assertSame(reserve2, existing.reserve2);
        assertArrayEquals(new byte[] {1, 2}, reserve2, "reserve2 is never written");
        assertNull(entries[1].reserve2);
        assertEquals("", existing.firmItemText.toString());
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void entry2WriterStoresEveryFieldByItsRule(Pattern pattern) {
        byte[] record = BOXENTRY2.record(pattern);
        for (int[] gap : new int[][] {{10, 2}, {532, 100}, {744, 52}, {802, 18}, {822, 202}}) {
            Arrays.fill(record, gap[0], gap[0] + gap[1], (byte) 0xFF);  // not transferred
        }
        StandIn.answer(Op.VX_GET_BOX_CONTENTS2).result(1).write(4, 0, record).queue();
        Varnix.VXBOXENTRY2 entry = new Varnix.VXBOXENTRY2();
        entry.dependencyUP = 3;
        entry.dependencyLQ = 4;

        VarnixJNI.vxGetBoxContents2(1, 2, 3, null, new Varnix.VXBOXENTRY2[] {entry});

        BOXENTRY2.assertWritten(record, entry);
        assertEquals(3, entry.dependencyUP, "never written");
        assertEquals(4, entry.dependencyLQ, "never written");
        assertEquals("", entry.firmItemText.toString());
    }

    @ParameterizedTest(name = "{0}.{1}")
    @CsvSource({
        "CONTENTS, vxExpirationTime, 548, false",
        "CONTENTS, vxActivationTime, 564, false",
        "CONTENTS2, maintenancePeriodStart, 652, true",
        "CONTENTS2, maintenancePeriodEnd, 668, true",
        "CONTENTS2, expirationTime, 688, true",
        "CONTENTS2, activationTime, 704, false",
        "CONTENTS2, usagePeriodStartTime, 724, true",
    })
    void nullTimeIsCreatedOrLeftNullAsItsFieldSays(BoxList list, String field, int offset, boolean created) {
        byte[] time = new byte[16];
        System.arraycopy(Le.u16(2024), 0, time, 0, 2);
        System.arraycopy(Le.u16(0xFFFF), 0, time, 10, 2);
        System.arraycopy(Le.u32(0xFFFF_FFFFL), 0, time, 12, 4);
        list.reply(1).write(4, offset, time).writeU32(4, 4, 7).queue();
        Object entry = list.element();
        Fields.set(entry, field, null);
        Object[] array = list.array(1);
        array[0] = entry;

        list.run(array);

        assertEquals(7L, list.number(entry), "the other fields are written");
        Varnix.VXTIME t = (Varnix.VXTIME) Fields.get(entry, field);
        if (!created) {
            assertNull(t);
            return;
        }
        assertNotNull(t);
        assertEquals(2024, t.year);
        assertEquals(-1, t.seconds);
        assertEquals(4294967295L, t.secondsSince01_01_2000);
    }

    private static final String FULL = "é".repeat(255) + "z";

    /** The element's buffer holds "old " (or is null); the entry's text follows what it held. */
    @ParameterizedTest(name = "{0} {1}")
    @CsvSource({
        "CONTENTS, short",
        "CONTENTS, full",
        "CONTENTS, empty",
        "CONTENTS, nullBuffer",
        "CONTENTS2, short",
        "CONTENTS2, full",
        "CONTENTS2, empty",
        "CONTENTS2, nullBuffer",
    })
    void firmItemTextIsAppendedAndBoundedByItsField(BoxList list, String kind) {
        String text = switch (kind) {
            case "short" -> "Lizenz Ä1";
            case "full" -> FULL;  // 256 units: no terminator inside the field
            default -> "";
        };
        byte[] units = Arrays.copyOf(Le.wide(text), 2 * 256 + 4);
        Arrays.fill(units, 2 * 256, units.length, (byte) 'A');  // the bytes after the field
        list.reply(1).write(4, 20, units).writeU32(4, 4, 7).queue();
        Object entry = list.element();
        StringBuffer buffer = kind.equals("nullBuffer") ? null : new StringBuffer("old ");
        Fields.set(entry, "firmItemText", buffer);
        Object[] array = list.array(1);
        array[0] = entry;

        list.run(array);

        assertSame(buffer, Fields.get(entry, "firmItemText"));
        if (buffer != null) {
            assertEquals("old " + text, buffer.toString());
        }
        assertEquals(7L, list.number(entry));
    }

    @ParameterizedTest(name = "{0} box given: {1}")
    @CsvSource({"CONTENTS, true", "CONTENTS, false", "CONTENTS2, true", "CONTENTS2, false"})
    void boxIsReadIntoItsRecordAndNeverWrittenBack(BoxList list, boolean given) {
        list.reply(1).writeU32(3, 4, 0xDEAD).queue();
        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
        box.majorVersion = 300;
        box.boxMask = (short) 0x8001;
        box.serialNumber = 0x1_8000_0001L;
        box.boxPublicKey = new byte[70];
        Arrays.fill(box.boxPublicKey, (byte) 0x11);
        box.extendedSerial = 0xFFFF_FFFFL;

        list.call(1, 2, 3, given ? box : null, list.array(1));

        StandIn.Call c = list.onlyCall();
        if (!given) {
            assertTrue(c.isNull(3));
            return;
        }
        byte[] sent = c.bytes(3);
        assertEquals(EntryLayouts.BOXINFO_SIZE, sent.length);
        assertEquals(44, sent[0]);
        assertEquals(0x8001, Le.u16(sent, 2));
        assertEquals(0x8000_0001L, Le.u32(sent, 4));
        byte[] key = new byte[64];
        Arrays.fill(key, (byte) 0x11);
        assertArrayEquals(key, Le.slice(sent, 12, 64));
        assertEquals(0xFFFF_FFFFL, Le.u32(sent, 140));
        assertEquals(0x1_8000_0001L, box.serialNumber, "the box is never written back");
        assertEquals(300, box.majorVersion);
    }

    @Test
    void boxesWriteTheWholeIdentityIntoEachElement() {
        byte[] record = new byte[EntryLayouts.BOXINFO_SIZE];
        record[0] = (byte) 0xFF;
        for (int i = 0; i < 64; i++) {
            record[12 + i] = (byte) i;
        }
        System.arraycopy(Le.u32(0xFFFF_FFFEL), 0, record, 140, 4);
        StandIn.answer(Op.VX_GET_BOXES).result(1).write(2, 0, record).queue();
        Varnix.VXBOXINFO first = new Varnix.VXBOXINFO();
        first.boxPublicKey = new byte[66];
        first.boxPublicKey[65] = 9;
        Varnix.VXBOXINFO[] boxes = {first, null};

        VarnixJNI.vxGetBoxes(1, 2, boxes);

        assertEquals(255, first.majorVersion);
        assertEquals(0xFFFF_FFFEL, first.extendedSerial);
        assertArrayEquals(Le.slice(record, 12, 64), Arrays.copyOf(first.boxPublicKey, 64));
        assertEquals(9, first.boxPublicKey[65], "elements beyond the field keep their values");
        assertArrayEquals(new byte[64], boxes[1].boxPublicKey);
        assertEquals(0, boxes[1].extendedSerial);
    }
}
