package com.tesk.vx.info;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;

/** vxGetLicenseInfo and the VXENTRYDATA[] and VXENABLING_CONTEXT[] list forms of vxGetInfo. */
class ListQueriesTest {
    static final int LICENSE = 536;
    static final int ENTRY = 528;
    static final int CONTEXT = 678;

    static final Layout LICENSEINFO = new Layout(LICENSE)
            .u32("ctrl", 0).u32("firmCode", 4).u32("idOem", 8).u32("fsbFirmCode", 12).u32("fsbProductCode", 16);
    static final Layout ENTRYDATA = new Layout(ENTRY).u32("ctrl", 0).u32("dependency", 4).u32("reserve", 8);
    static final Layout ENABLING_CONTEXT = SharedRecordsTest.ENABLING_CONTEXT;

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    private static void putText(byte[] record, int offset, String s) {
        byte[] b = s.getBytes(StandardCharsets.UTF_8);
        System.arraycopy(b, 0, record, offset, b.length);
    }

    /** Records in which record i holds i + 1 in the u32 at fieldOffset. */
    private static StandIn.Reply numbered(StandIn.Reply reply, int arg, int recordSize, int fieldOffset, int count) {
        for (int i = 0; i < count; i++) {
            reply.writeU32(arg, recordSize * i + fieldOffset, i + 1);
        }
        return reply;
    }

    // vxGetLicenseInfo

    @Test
    void licenceNullArrayAsksWithNoBufferAndReturnsTheResult() {
        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(7).queue();

        assertEquals(7, VarnixJNI.vxGetLicenseInfo(-3, null));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_LICENSE_INFO);
        assertEquals(-3, c.arg(0));
        assertTrue(c.isNull(1));
        assertEquals(0, c.arg(2));
    }

    @Test
    void licenceEmptyArrayPassesAnAddressWithCapacityZero() {
        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(3).queue();

        assertEquals(3, VarnixJNI.vxGetLicenseInfo(1, new Varnix.VXLICENSEINFO[0]));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_LICENSE_INFO);
        assertFalse(c.isNull(1));
        assertEquals(0, c.arg(2));
    }

    @ParameterizedTest(name = "{0} elements, result {1}")
    @CsvSource({
        "2, 5, 2",
        "6, 5, 5",
        "3, 0, 0",
        "3, 2147483648, 3",   // bit 31 set: a large count, not a negative one
        "3, 4294967295, 3",
    })
    void licenceFillsAtMostTheArrayAndReturnsTheRuntimeCount(int length, long result, int written) {
        numbered(StandIn.answer(Op.VX_GET_LICENSE_INFO).result(result), 1, LICENSE, 4, length).queue();
        Varnix.VXLICENSEINFO[] entries = new Varnix.VXLICENSEINFO[length];

        assertEquals((int) result, VarnixJNI.vxGetLicenseInfo(1, entries));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_LICENSE_INFO);
        assertEquals(length, c.arg(2));
        assertArrayEquals(new byte[LICENSE * length], c.bytes(1), "zeroed records of the array's capacity");
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertEquals(i + 1, entries[i].firmCode, "element " + i);
            } else {
                assertNull(entries[i], "element " + i);
            }
        }
    }

    @Test
    void licenceReusesElementsAndAppendsToTheirTexts() {
        byte[] records = new byte[2 * LICENSE];
        putText(records, 24, "desc0");
        putText(records, 280, "item0");
        putText(records, LICENSE + 24, "desc1");
        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(2).write(1, 0, records).queue();
        Varnix.VXLICENSEINFO first = new Varnix.VXLICENSEINFO();
        first.description.append("old ");
        first.firmItemText = null;
        Varnix.VXLICENSEINFO[] entries = {first, null};

        VarnixJNI.vxGetLicenseInfo(1, entries);

        assertSame(first, entries[0]);
        assertEquals("old desc0", first.description.toString());
        assertNull(first.firmItemText);
        assertNotNull(entries[1]);
        assertEquals("desc1", entries[1].description.toString());
        assertEquals("", entries[1].firmItemText.toString());
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void licenceWriterStoresEveryNumberByItsRule(Pattern pattern) {
        byte[] record = LICENSEINFO.record(pattern);
        Arrays.fill(record, 20, 24, (byte) 'x');  // not transferred
        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(1).write(1, 0, record).queue();
        Varnix.VXLICENSEINFO[] entries = new Varnix.VXLICENSEINFO[1];

        VarnixJNI.vxGetLicenseInfo(1, entries);

        LICENSEINFO.assertWritten(record, entries[0]);
        assertEquals("", entries[0].description.toString());
    }

    @Test
    void licenceTextsThatFillTheirFieldsAreBoundedByThem() {
        byte[] record = new byte[LICENSE];
        putText(record, 24, "d".repeat(256));
        putText(record, 280, "f".repeat(256));
        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(1).write(1, 0, record).queue();
        Varnix.VXLICENSEINFO[] entries = new Varnix.VXLICENSEINFO[1];

        VarnixJNI.vxGetLicenseInfo(1, entries);

        assertEquals("d".repeat(256), entries[0].description.toString());
        assertEquals("f".repeat(256), entries[0].firmItemText.toString());
    }

    /** An element class that a Varnix.VXLICENSEINFO made by the bridge cannot be stored into. */
    static final class OwnLicenseInfo extends Varnix.VXLICENSEINFO {}

    @Test
    void arrayThatRefusesANewElementStopsTheFillWithItsException() {
        numbered(StandIn.answer(Op.VX_GET_LICENSE_INFO).result(3), 1, LICENSE, 4, 3).queue();
        OwnLicenseInfo first = new OwnLicenseInfo();
        Varnix.VXLICENSEINFO[] entries = new OwnLicenseInfo[] {first, null, new OwnLicenseInfo()};

        assertThrows(ArrayStoreException.class, () -> VarnixJNI.vxGetLicenseInfo(1, entries));

        assertEquals(1, first.firmCode);
        assertNull(entries[1]);
        assertEquals(0, entries[2].firmCode, "nothing is written after the failure");
    }

    // vxGetInfo with VXENTRYDATA[]

    @ParameterizedTest(name = "{0} elements, result {1}")
    @CsvSource({
        "2, 1584, 3, 2",
        "4, 1584, 3, 3",
        "2, 527, 0, 0",
        "2, 0, 0, 0",
        "2, 4294967295, 8134407, 2",
        "1, 2147483648, 4067203, 1",
    })
    void entryDataReturnsWholeRecordsAndFillsAtMostTheArray(int length, long result, int returned, int written) {
        numbered(StandIn.answer(Op.VX_GET_INFO).result(result), 2, ENTRY, 0, length).queue();
        Varnix.VXENTRYDATA[] entries = new Varnix.VXENTRYDATA[length];

        assertEquals(returned, VarnixJNI.vxGetInfo(5, 0x1_0000_0009L, entries));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(9, c.arg(1));
        assertEquals(ENTRY * length, c.arg(3));
        assertArrayEquals(new byte[ENTRY * length], c.bytes(2));
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertEquals(i + 1, entries[i].ctrl, "element " + i);
            } else {
                assertNull(entries[i], "element " + i);
            }
        }
    }

    enum NoElements {
        NULL(null), EMPTY(new Varnix.VXENTRYDATA[0]);

        final Varnix.VXENTRYDATA[] value;

        NoElements(Varnix.VXENTRYDATA[] value) {
            this.value = value;
        }
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(NoElements.class)
    void entryDataWithoutElementsAsksWithNoBuffer(NoElements array) {
        StandIn.answer(Op.VX_GET_INFO).result(1056).queue();

        assertEquals(2, VarnixJNI.vxGetInfo(1, 2, array.value));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertTrue(c.isNull(2));
        assertEquals(0, c.arg(3));
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void entryDataWriterStoresEveryNumberByItsRule(Pattern pattern) {
        byte[] record = ENTRYDATA.record(pattern);
        StandIn.answer(Op.VX_GET_INFO).result(ENTRY).write(2, 0, record).queue();
        Varnix.VXENTRYDATA[] entries = {new Varnix.VXENTRYDATA()};

        VarnixJNI.vxGetInfo(1, 2, entries);

        ENTRYDATA.assertWritten(record, entries[0]);
    }

    @ParameterizedTest(name = "ctrl {0}, length {1}, array {2}")
    @CsvSource({
        // ctrl, data length, Java array length (-1: null), array length after, bytes copied
        "0, 5, -1, 5, 5",
        "1024, 5, -1, 10, 10",              // 16-bit data: twice the length
        "0, 0, -1, 0, 0",
        "1024, 300, -1, 600, 512",          // twice the length, no more copied than the 512-byte field
        "0, 4294967295, -1, 512, 512",      // a length beyond the field counts as the field's
        "1024, 4294967295, -1, 1024, 512",
        "0, 5, 100, 100, 5",
        "1024, 5, 100, 100, 5",             // an existing array is not doubled into
        "0, 5, 3, 3, 3",                    // shorter than the data: filled, kept
        "0, 4294967295, 600, 600, 512",
        "0, 512, 512, 512, 512",
    })
    void entryDataCopiesByItsLengthIntoANewOrTheExistingArray(long ctrl, long length, int arrayLength, int after,
            int copied) {
        byte[] record = new byte[ENTRY];
        System.arraycopy(Le.u32(ctrl), 0, record, 0, 4);
        System.arraycopy(Le.u32(length), 0, record, 12, 4);
        for (int i = 0; i < 512; i++) {
            record[16 + i] = (byte) (i + 1);
        }
        StandIn.answer(Op.VX_GET_INFO).result(ENTRY).write(2, 0, record).queue();
        Varnix.VXENTRYDATA entry = new Varnix.VXENTRYDATA();
        byte[] existing = arrayLength < 0 ? null : filled(arrayLength, 0x55);
        entry.data = existing;

        assertEquals(1, VarnixJNI.vxGetInfo(1, 2, new Varnix.VXENTRYDATA[] {entry}));

        assertNotNull(entry.data);
        if (existing != null) {
            assertSame(existing, entry.data);
        }
        byte[] expected = existing != null ? filled(after, 0x55) : new byte[after];
        System.arraycopy(record, 16, expected, 0, copied);
        assertArrayEquals(expected, entry.data);
    }

    // vxGetInfo_ec

    @ParameterizedTest(name = "{0} elements, result {1}")
    @CsvSource({
        "2, 1361, 2, 2",
        "3, 678, 1, 1",
        "2, 677, 0, 0",
        "2, 4294967295, 6334760, 2",
    })
    void contextsReturnWholeRecordsAndFillAtMostTheArray(int length, long result, int returned, int written) {
        numbered(StandIn.answer(Op.VX_GET_INFO).result(result), 2, CONTEXT, 0, length).queue();
        Varnix.VXENABLING_CONTEXT[] entries = new Varnix.VXENABLING_CONTEXT[length];

        assertEquals(returned, VarnixJNI.vxGetInfo_ec(1, 0xFFFF_FFFF_0000_0003L, entries));

        StandIn.Call c = StandIn.callsTo(Op.VX_GET_INFO).get(0);
        assertEquals(3, c.arg(1));
        assertEquals(CONTEXT * length, c.arg(3));
        assertArrayEquals(new byte[CONTEXT * length], c.bytes(2));
        for (int i = 0; i < length; i++) {
            if (i < written) {
                assertEquals(i + 1, entries[i].firmcode, "element " + i);
            } else {
                assertNull(entries[i], "element " + i);
            }
        }
    }

    @Test
    void contextsOfAFailedCallLeaveEveryElementAsItWas() {
        numbered(StandIn.answer(Op.VX_GET_INFO).result(0), 2, CONTEXT, 0, 2).queue();
        Varnix.VXENABLING_CONTEXT first = new Varnix.VXENABLING_CONTEXT();
        first.firmcode = 77;
        Varnix.VXENABLING_CONTEXT[] entries = {first, null};

        assertEquals(0, VarnixJNI.vxGetInfo_ec(1, 2, entries));

        assertSame(first, entries[0]);
        assertEquals(77, first.firmcode);
        assertNull(entries[1]);
    }

    @Test
    void contextsWithoutElementsAskWithNoBuffer() {
        StandIn.answer(Op.VX_GET_INFO).result(2 * CONTEXT).queue();
        StandIn.answer(Op.VX_GET_INFO).result(CONTEXT).queue();

        assertEquals(2, VarnixJNI.vxGetInfo_ec(1, 2, null));
        assertEquals(1, VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[0]));

        for (StandIn.Call c : StandIn.callsTo(Op.VX_GET_INFO)) {
            assertTrue(c.isNull(2));
            assertEquals(0, c.arg(3));
        }
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void contextWriterStoresEveryNumberByItsRule(Pattern pattern) {
        byte[] record = ENABLING_CONTEXT.record(pattern);
        StandIn.answer(Op.VX_GET_INFO).result(CONTEXT).write(2, 0, record).queue();
        Varnix.VXENABLING_CONTEXT[] entries = new Varnix.VXENABLING_CONTEXT[1];

        VarnixJNI.vxGetInfo_ec(1, 2, entries);

        ENABLING_CONTEXT.assertWritten(record, entries[0]);
    }

    @Test
    void contextTimeIsCreatedWhenNullAndOnlyItsSecondsAreSet() {
        byte[] records = new byte[2 * CONTEXT];
        System.arraycopy(Le.u32(0xFFFF_FFFFL), 0, records, 12, 4);
        System.arraycopy(Le.u32(0x8000_0000L), 0, records, CONTEXT + 12, 4);
        StandIn.answer(Op.VX_GET_INFO).result(2 * CONTEXT).write(2, 0, records).queue();
        Varnix.VXENABLING_CONTEXT created = new Varnix.VXENABLING_CONTEXT();
        created.disableTime = null;
        Varnix.VXENABLING_CONTEXT kept = new Varnix.VXENABLING_CONTEXT();
        kept.disableTime.year = 1999;
        Varnix.VXTIME time = kept.disableTime;

        VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[] {created, kept});

        assertNotNull(created.disableTime);
        assertEquals(4294967295L, created.disableTime.secondsSince01_01_2000);
        assertEquals(0, created.disableTime.year);
        assertSame(time, kept.disableTime);
        assertEquals(1999, kept.disableTime.year);
        assertEquals(0x8000_0000L, kept.disableTime.secondsSince01_01_2000);
    }

    @Test
    void contextTextsAreConvertedAndAppended() {
        byte[] record = new byte[CONTEXT];
        byte[] full = Le.wide("é".repeat(256));  // fills its 256 units: no terminator in the field
        System.arraycopy(full, 0, record, 16, 512);
        record[528] = 'X';
        record[529] = 'X';
        byte[] pw = Le.wide("pässword");
        System.arraycopy(pw, 0, record, 548, pw.length);
        StandIn.answer(Op.VX_GET_INFO).result(CONTEXT).write(2, 0, record).queue();
        Varnix.VXENABLING_CONTEXT entry = new Varnix.VXENABLING_CONTEXT();
        entry.enablePassword.append("pw: ");

        VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[] {entry});

        assertEquals("é".repeat(256), entry.text.toString());
        assertEquals("pw: pässword", entry.enablePassword.toString());
    }

    @Test
    void contextNullTextBufferIsSkipped() {
        byte[] record = new byte[CONTEXT];
        byte[] pw = Le.wide("pw");
        System.arraycopy(Le.wide("text"), 0, record, 16, 10);
        System.arraycopy(pw, 0, record, 548, pw.length);
        StandIn.answer(Op.VX_GET_INFO).result(CONTEXT).write(2, 0, record).queue();
        Varnix.VXENABLING_CONTEXT entry = new Varnix.VXENABLING_CONTEXT();
        entry.text = null;

        VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[] {entry});

        assertNull(entry.text);
        assertEquals("pw", entry.enablePassword.toString());
    }

    @ParameterizedTest(name = "array of {0}")
    @CsvSource({"-1, 0", "10, 10", "16, 16", "20, 16"})
    void contextAccessCodeOverwritesAtMostSixteenElements(int length, int copied) {
        byte[] record = new byte[CONTEXT];
        record[531] = 3;  // the length byte is not written to Java
        for (int i = 0; i < 16; i++) {
            record[532 + i] = (byte) (0xA0 + i);
        }
        StandIn.answer(Op.VX_GET_INFO).result(CONTEXT).write(2, 0, record).queue();
        Varnix.VXENABLING_CONTEXT entry = new Varnix.VXENABLING_CONTEXT();
        byte[] code = length < 0 ? null : filled(length, 0x55);
        entry.enableAccessCode = code;

        VarnixJNI.vxGetInfo_ec(1, 2, new Varnix.VXENABLING_CONTEXT[] {entry});

        assertSame(code, entry.enableAccessCode);
        if (code != null) {
            byte[] expected = filled(length, 0x55);
            System.arraycopy(record, 532, expected, 0, copied);
            assertArrayEquals(expected, code);
        }
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"licences", "entrydata", "contexts"})
    void listBufferThatCannotBeAllocatedIsRefusedWith108(String list, @TempDir Path work) throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 2048, ListsWithoutMemory.class.getName());

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains(list + " result=0 calls=[VxSetLastErrorCode] lastError=108"), run.output());
    }
}
