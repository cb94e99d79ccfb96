package com.tesk.vx.info;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.function.Supplier;
import java.util.function.ToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The vxGetInfo overloads of the box information records, the byte[] form and vxCheckVersion. */
class BoxInfoQueriesTest {
    static final Layout CHIPINFO = new Layout(32)
            .u32("firmwareBuild", 0).u32("firmwareBuildTop", 4).u32("mdfaLba", 8).u32("reserved", 12)
            .u16s("chipType", 16).u16s("siliconRevision", 18).u16s("idFactory", 20).u16s("productYear", 22)
            .u16s("lotNumber", 24).u16s("idWafer", 26).u16s("idChipOnWafer", 28).u16s("downgradeCount", 30);
    static final Layout USBCHIPINFO = new Layout(520)
            .field("firmwareMajor", 0, Rule.U16_LONG).field("firmwareMinor", 2, Rule.U16_LONG).u32("flashSize", 4);
    static final Layout MEMINFO = new Layout(16)
            .u16s("free4ByteBlock", 0).u16s("free8ByteBlock", 2).u16s("free16ByteBlock", 4).u16s("free32ByteBlock", 6)
            .u16s("free64ByteBlock", 8).u16s("free128ByteBlock", 10).u16s("free256ByteBlock", 12)
            .u16s("free512ByteBlock", 14);
    static final Layout SYSTEM = new Layout(280).u32("idPlatform", 0).u32("systemKernelVersion", 4);
    static final Layout BOXCONTROL = new Layout(8).u16s("indicatorFlags", 0).u16s("switchFlags", 2).u32("reserve", 4);
    static final Layout BOXSECURITY = new Layout(16)
            .u32("idOem", 0).u32("fsbFirmCode", 4).u32("ctsbFirmCode", 8).u32("reserve", 12);

    /** One overload: a fresh value object, the call with a given handle and control, its layout. */
    record Query(String name, Supplier<Object> object, Call call, Layout layout) {
        @Override
        public String toString() {
            return name;
        }

        int run(long handle, long ctrl, Object o) {
            return call.run(handle, ctrl, o);
        }
    }

    @FunctionalInterface
    interface Call {
        int run(long handle, long ctrl, Object o);
    }

    static final Query CHIP = new Query("VXCHIPINFO", Varnix.VXCHIPINFO::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXCHIPINFO) o), CHIPINFO);
    static final Query USBCHIP = new Query("VXUSBCHIPINFO", Varnix.VXUSBCHIPINFO::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXUSBCHIPINFO) o), USBCHIPINFO);
    static final Query MEM = new Query("VXMEMINFO", Varnix.VXMEMINFO::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXMEMINFO) o), MEMINFO);
    static final Query SYS = new Query("VXSYSTEM", Varnix.VXSYSTEM::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXSYSTEM) o), SYSTEM);
    static final Query CONTROL = new Query("VXBOXCONTROL", Varnix.VXBOXCONTROL::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXCONTROL) o), BOXCONTROL);
    static final Query SECURITY = new Query("VXBOXSECURITY", Varnix.VXBOXSECURITY::new,
            (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXSECURITY) o), BOXSECURITY);

    /** Every single-record overload with its record size and the code a null object leaves (-1: none). */
    static Stream<Arguments> overloads() {
        return Stream.of(
                overload("VXBOXINFO", 144, 105, Varnix.VXBOXINFO::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXINFO) o)),
                overload("VXBOXTIME", 48, 105, Varnix.VXBOXTIME::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXTIME) o)),
                overload("VXVERSION", 16, 105, Varnix.VXVERSION::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXVERSION) o)),
                overload("VXCREDENTIAL", 240, 105, Varnix.VXCREDENTIAL::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXCREDENTIAL) o)),
                overload("VXSIGNEDTIME", 64, 112, Varnix.VXSIGNEDTIME::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXSIGNEDTIME) o)),
                overload("VXCHIPINFO", 32, 105, CHIP.object(), CHIP.call()),
                overload("VXUSBCHIPINFO", 520, 105, USBCHIP.object(), USBCHIP.call()),
                overload("VXMEMINFO", 16, 105, MEM.object(), MEM.call()),
                overload("VXSYSTEM", 280, 105, SYS.object(), SYS.call()),
                overload("VXBOXCONTROL", 8, 105, CONTROL.object(), CONTROL.call()),
                overload("VXBOXSECURITY", 16, 105, SECURITY.object(), SECURITY.call()),
                overload("VXBOXSTATUS", 4, -1, Varnix.VXBOXSTATUS::new, (h, c, o) -> VarnixJNI.vxGetInfo(h, c, (Varnix.VXBOXSTATUS) o)));
    }

    private static Arguments overload(String name, int size, int nullCode, Supplier<Object> object, Call call) {
        return Arguments.of(name, size, nullCode, object, call);
    }

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static void answer(long result, byte[] record) {
        StandIn.answer(Op.VX_GET_INFO).result(result).write(2, 0, record).queue();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void overloadPassesHandleLowControlBitsAndRecordSizeAndReturnsTheResult(String name, int size, int nullCode,
            Supplier<Object> object, Call call) {
        StandIn.answer(Op.VX_GET_INFO).result(0x8000_0001L).queue();

        assertEquals(0x8000_0001, call.run(-2L, 0x1_2345_6789L, object.get()));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertEquals(-2L, c.arg(0));
        assertEquals(0x2345_6789L, c.arg(1));
        assertEquals(size, c.arg(3));
        assertEquals(size, c.bytes(2).length);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void nullObjectIsRefusedWithoutACall(String name, int size, int nullCode, Supplier<Object> object, Call call) {
        VarnixJNI.vxSetLastErrorCode(7);

        assertEquals(0, call.run(1, 2, null));

        assertTrue(StandIn.callsTo(Op.VX_GET_INFO).isEmpty());
        assertEquals(nullCode < 0 ? 7 : nullCode, VarnixJNI.vxGetLastErrorCode());
    }

    static Stream<Query> numberQueries() {
        return Stream.of(CHIP, USBCHIP, MEM, SYS, CONTROL, SECURITY);
    }

    static Stream<Arguments> numberWriters() {
        return numberQueries().flatMap(q -> Arrays.stream(Pattern.values()).map(p -> Arguments.of(q, p)));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("numberWriters")
    void writerStoresEveryNumberByItsRule(Query q, Pattern pattern) {
        byte[] record = q.layout().record(pattern);
        answer(1, record);
        Object o = q.object().get();

        assertEquals(1, q.run(1, 2, o));

        q.layout().assertWritten(record, o);
        assertArrayEquals(new byte[q.layout().size()], StandIn.onlyCall(Op.VX_GET_INFO).bytes(2), "record zeroed before the call");
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("numberQueries")
    void failedCallWritesTheZeroedRecordBack(Query q) {
        Object o = q.object().get();
        q.layout().fillJava(o);

        assertEquals(0, q.run(1, 2, o));

        q.layout().assertWritten(new byte[q.layout().size()], o);
    }

    private static void putText(byte[] record, int offset, String s) {
        byte[] b = s.getBytes(StandardCharsets.US_ASCII);
        System.arraycopy(b, 0, record, offset, b.length);
    }

    @Test
    void usbChipTextsAreAppendedAndBoundedByTheirFields() {
        byte[] record = new byte[520];
        byte[] full = new byte[256];
        Arrays.fill(full, (byte) 'n');
        System.arraycopy(full, 0, record, 8, 256);  // fills its field: no terminator before offset 264
        putText(record, 264, "hub 1");
        answer(1, record);
        Varnix.VXUSBCHIPINFO o = new Varnix.VXUSBCHIPINFO();
        o.nodes.append("nodes: ");

        VarnixJNI.vxGetInfo(1, 2, o);

        assertEquals("n".repeat(256), o.nodeDescription.toString());
        assertEquals("nodes: hub 1", o.nodes.toString());
    }

    @Test
    void nullStringBufferFieldsAreSkipped() {
        byte[] record = new byte[520];
        putText(record, 8, "desc");
        record[4] = 9;
        answer(1, record);
        Varnix.VXUSBCHIPINFO o = new Varnix.VXUSBCHIPINFO();
        o.nodeDescription = null;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertNull(o.nodeDescription);
        assertEquals(9, o.flashSize);
    }

    @ParameterizedTest(name = "{0}.{1}.{2}.{3}")
    @CsvSource({
        "192, 168, 1, 20, 192.168.1.20",
        "256, 0, 0, 1, 256.0.0.1",        // no clipping to 255
        "65535, 32768, 255, 0, 65535.32768.255.0",
        "0, 0, 0, 0, 0.0.0.0",
    })
    void systemAddressIsAppendedAsDecimalsInStorageOrder(int a, int b, int c, int d, String expected) {
        byte[] record = new byte[280];
        int[] parts = {a, b, c, d};
        for (int i = 0; i < 4; i++) {
            record[8 + 2 * i] = (byte) parts[i];
            record[9 + 2 * i] = (byte) (parts[i] >>> 8);
        }
        Arrays.fill(record, 16, 24, (byte) '7');  // not transferred
        putText(record, 24, "host");
        answer(1, record);
        Varnix.VXSYSTEM o = new Varnix.VXSYSTEM();
        o.ipAddress.append("ip ");
        o.computerName.append("name ");

        VarnixJNI.vxGetInfo(1, 2, o);

        assertEquals("ip " + expected, o.ipAddress.toString());
        assertEquals("name host", o.computerName.toString());
    }

    @Test
    void systemTextsSharingOneBufferArriveAddressFirst() {
        byte[] record = new byte[280];
        record[8] = 1;
        record[10] = 2;
        record[12] = 3;
        record[14] = 4;
        putText(record, 24, "HOST");
        answer(1, record);
        Varnix.VXSYSTEM o = new Varnix.VXSYSTEM();
        o.computerName = o.ipAddress;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertEquals("1.2.3.4HOST", o.ipAddress.toString());
    }

    @Test
    void systemWithNullAddressBufferWritesTheRest() {
        byte[] record = new byte[280];
        record[0] = 3;
        putText(record, 24, "host");
        answer(1, record);
        Varnix.VXSYSTEM o = new Varnix.VXSYSTEM();
        o.ipAddress = null;

        VarnixJNI.vxGetInfo(1, 2, o);

        assertNull(o.ipAddress);
        assertEquals(3, o.idPlatform);
        assertEquals("host", o.computerName.toString());
    }

    @ParameterizedTest(name = "word {0}")
    @CsvSource({
        "5, true, false, true",
        "2, false, true, false",
        "4294967288, false, false, false",   // 0xFFFFFFF8
        "4294967295, true, true, true",
        "2147483648, false, false, false",   // bit 31 only
    })
    void boxStatusWordGivesThreeFlagsAndTheWholeValue(long word, boolean lowMemory, boolean replug, boolean hasFlash) {
        StandIn.answer(Op.VX_GET_INFO).result(1).writeU32(2, 0, word).queue();
        Varnix.VXBOXSTATUS o = new Varnix.VXBOXSTATUS();
        o.lowMemory = !lowMemory;
        o.replug = !replug;
        o.hasFlash = !hasFlash;

        assertEquals(1, VarnixJNI.vxGetInfo(1, 2, o));

        assertEquals(lowMemory, o.lowMemory);
        assertEquals(replug, o.replug);
        assertEquals(hasFlash, o.hasFlash);
        assertEquals(word, o.value);
    }

    @Test
    void failedCallLeavesStatusAndSignedTimeUntouched() {
        StandIn.answer(Op.VX_GET_INFO).result(0).writeU32(2, 0, 7).queue();
        StandIn.answer(Op.VX_GET_INFO).result(0).write(2, 0, filled(64, 0x11)).queue();
        Varnix.VXBOXSTATUS status = new Varnix.VXBOXSTATUS();
        status.replug = true;
        status.value = 99;
        Varnix.VXSIGNEDTIME signed = new Varnix.VXSIGNEDTIME();
        signed.vxBoxTime.vxBoxTime.year = 2001;
        signed.trailingValidationBlock[15] = 5;

        assertEquals(0, VarnixJNI.vxGetInfo(1, 2, status));
        assertEquals(0, VarnixJNI.vxGetInfo(1, 2, signed));

        assertTrue(status.replug);
        assertFalse(status.lowMemory);
        assertEquals(99, status.value);
        assertEquals(2001, signed.vxBoxTime.vxBoxTime.year);
        assertEquals(0, signed.vxBoxTime.vxCertifiedTime.year);
        assertEquals(5, signed.trailingValidationBlock[15]);
    }

    private static byte[] filled(int n, int value) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    @Test
    void rawFormCopiesTheWholeBufferBackWhateverTheResult() {
        StandIn.answer(Op.VX_GET_INFO).result(0).write(2, 7, new byte[] {1, 2, 3, 4, 5}).queue();
        byte[] info = filled(10, 0x55);

        assertEquals(0, VarnixJNI.vxGetInfo(3, 0x1_0000_0004L, info));

        assertArrayEquals(new byte[] {0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, info);
        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertArrayEquals(new byte[10], c.bytes(2), "the array is output only");
        assertEquals(10, c.arg(3));
        assertEquals(4, c.arg(1));
    }

    @Test
    void rawFormWithFailedUntouchedCallZeroesTheArray() {
        byte[] info = filled(10, 0x55);

        assertEquals(0, VarnixJNI.vxGetInfo(1, 2, info));

        assertArrayEquals(new byte[10], info);
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(RawArray.class)
    void rawFormWithoutElementsAsksWithNoBuffer(RawArray array) {
        StandIn.answer(Op.VX_GET_INFO).result(44).queue();

        assertEquals(44, VarnixJNI.vxGetInfo(1, 2, array.value));

        StandIn.Call c = StandIn.onlyCall(Op.VX_GET_INFO);
        assertTrue(c.isNull(2));
        assertEquals(0, c.arg(3));
    }

    enum RawArray {
        NULL(null), EMPTY(new byte[0]);

        final byte[] value;

        RawArray(byte[] value) {
            this.value = value;
        }
    }

    static final Layout VERSION = SharedRecordsTest.VERSION;

    @ParameterizedTest(name = "{0}")
    @EnumSource(Pattern.class)
    void checkVersionWritesTheStampAndPassesTheHandle(Pattern pattern) {
        byte[] record = VERSION.record(pattern);
        StandIn.answer(Op.VX_CHECK_VERSION).result(0xFFFF_FFFFL).write(1, 0, record).queue();
        Varnix.VXVERSION v = new Varnix.VXVERSION();

        assertEquals(-1, VarnixJNI.vxCheckVersion(0x7FFF_FFFF_0000_0001L, v));

        VERSION.assertWritten(record, v);
        StandIn.Call c = StandIn.onlyCall(Op.VX_CHECK_VERSION);
        assertEquals(0x7FFF_FFFF_0000_0001L, c.arg(0));
        assertArrayEquals(new byte[16], c.bytes(1));
    }

    @Test
    void checkVersionRejectedStillWritesZeros() {
        Varnix.VXVERSION v = new Varnix.VXVERSION();
        VERSION.fillJava(v);

        assertEquals(0, VarnixJNI.vxCheckVersion(1, v));

        VERSION.assertWritten(new byte[16], v);
    }

    @Test
    void checkVersionWithNullObjectIsRefused() {
        assertEquals(0, VarnixJNI.vxCheckVersion(1, null));

        assertTrue(StandIn.callsTo(Op.VX_CHECK_VERSION).isEmpty());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }
}
