package com.tesk.vx.softlic;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;

import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The records the runtime fills: file and licence information, digests, keys. */
class ResultRecordsTest {
    private static final String OP = "VxActLicenseControl";

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /** A text field: Java field, offset, width. */
    record Text(String name, int offset, int width) {}

    @FunctionalInterface
    interface Writer {
        void write(byte[] record, Object obj);
    }

    /** A record with a description list: its numbers, texts, list offsets and how it reaches Java. */
    record Info(String name, Layout numbers, List<Text> texts, int countOffset, int listOffset, Supplier<Object> fresh,
            Writer writer) {
        @Override
        public String toString() {
            return name;
        }

        Object written(byte[] record) {
            Object o = fresh.get();
            writer.write(record, o);
            return o;
        }

        byte[] record() {
            return new byte[numbers.size()];
        }
    }

    private static Writer fromControl(java.util.function.BiConsumer<byte[], Object> call) {
        return (record, o) -> {
            StandIn.reply(OP).result(1).write(4, 0, record).queue();
            call.accept(new byte[1], o);
        };
    }

    private static Writer fromQuery(java.util.function.Consumer<Object> call) {
        return (record, o) -> {
            StandIn.answer(Op.VX_GET_INFO).result(1).write(2, 0, record).queue();
            call.accept(o);
        };
    }

    static final Info FILEINFO = new Info("VXACTFILEINFO",
            new Layout(20528).u32("fileType", 0).u32("firmCode", 4).u16s("boxMask", 72).u32("serialNumber", 76)
                    .u32("productIdMinor", 80).u32("generation", 92).u32("status", 4320).u32("licenseOptions", 4356)
                    .u32("platform", 4360),
            List.of(new Text("productName", 8, 64), new Text("productIdMajor", 84, 8),
                    new Text("productSerialNumber", 96, 128), new Text("pluginName", 4324, 32)),
            4364, 4368, VarnixAct.VXACTFILEINFO::new,
            fromControl((f, o) -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, f, (VarnixAct.VXACTFILEINFO) o)));
    static final Info FILEINFO2 = new Info("VXACTFILEINFO2",
            new Layout(20804).u32("fileType", 0).u32("firmCode", 4).u16s("boxMask", 72).u32("serialNumber", 76)
                    .u32("telephoneId", 80).u32("generation", 92).u32("status", 4320).u32("licenseOptions", 4356)
                    .u32("platform", 4360),
            List.of(new Text("productName", 8, 64), new Text("vxActId", 84, 8), new Text("productSerialNumber", 96, 128),
                    new Text("pluginName", 4324, 32)),
            4364, 4388, VarnixAct.VXACTFILEINFO2::new,
            fromControl((f, o) -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, f, (VarnixAct.VXACTFILEINFO2) o)));
    static final Info LICENSEINFO = new Info("VXACTLICENSEINFO",
            new Layout(17136).u16s("boxMask", 0).u32("serialNumber", 4).u32("firmCode", 8).u32("status", 12)
                    .u32("licenseOptions", 16).u32("preferredActivationMethod", 28).u32("productIdMinor", 992),
            List.of(new Text("productName", 32, 64), new Text("productNameExt", 96, 128), new Text("vendorName", 224, 128),
                    new Text("vendorPhone", 352, 128), new Text("vendorEMail", 480, 128),
                    new Text("vendorWebPortal", 608, 128), new Text("vendorWebService", 736, 128),
                    new Text("pluginName", 864, 128), new Text("productIdMajor", 1000, 6),
                    new Text("productSerialNumber", 17008, 128)),
            1006, 1008, VarnixAct.VXACTLICENSEINFO::new,
            fromQuery(o -> VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, (VarnixAct.VXACTLICENSEINFO) o)));
    static final Info LICENSEINFO2 = new Info("VXACTLICENSEINFO2",
            new Layout(16532).u16s("boxMask", 0).u32("serialNumber", 4).u32("firmCode", 8).u32("status", 12)
                    .u32("licenseOptions", 16).u32("telephoneId", 136).u32("extendedSerial", 16340),
            List.of(new Text("productName", 20, 64), new Text("pluginName", 84, 32), new Text("vxActId", 140, 6),
                    new Text("productSerialNumber", 16148, 128)),
            146, 148, VarnixAct.VXACTLICENSEINFO2::new,
            fromQuery(o -> VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, (VarnixAct.VXACTLICENSEINFO2) o)));

    static Stream<Info> infos() {
        return Stream.of(FILEINFO, FILEINFO2, LICENSEINFO, LICENSEINFO2);
    }

    static Stream<Arguments> infosAndPatterns() {
        return infos().flatMap(i -> Arrays.stream(Pattern.values()).map(p -> Arguments.of(i, p)));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("infosAndPatterns")
    void numbersAreWrittenByTheirRules(Info info, Pattern p) {
        byte[] r = info.numbers().record(p);

        info.numbers().assertWritten(r, info.written(r));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("infos")
    void textsEndAtTheirFieldsEndAndAnEmptyTextIsANewEmptyString(Info info) {
        byte[] r = info.record();
        info.numbers().fill(r, Pattern.ONES);
        List<Text> texts = info.texts();
        for (int i = 0; i < texts.size(); i += 2) {
            Bytes.put(r, texts.get(i).offset(), Bytes.filled(texts.get(i).width(), 'a' + i));
        }
        Object o = info.fresh().get();
        for (Text t : texts) {
            Fields.set(o, t.name(), "old");
        }

        info.writer().write(r, o);

        for (int i = 0; i < texts.size(); i++) {
            Text t = texts.get(i);
            String expected = i % 2 == 0 ? String.valueOf((char) ('a' + i)).repeat(t.width()) : "";
            assertEquals(expected, Fields.get(o, t.name()), t.name());
        }
    }

    /** A description list case: the reported count, the Java list, the count and entries Java ends with. */
    static Stream<Arguments> descriptionCases() {
        return infos().flatMap(i -> Stream.of(
                Arguments.of(i, "3 into 2000 nulls", 3, 2000, false, 3, 3),
                Arguments.of(i, "2001 lowered to 2000", 2001, 2000, false, 2000, 2000),
                Arguments.of(i, "65535 lowered to 2000", 65535, 2000, false, 2000, 2000),
                Arguments.of(i, "3 into 2 existing", 3, 2, true, 3, 2),
                Arguments.of(i, "3 into a null list", 3, -1, false, 3, 0),
                Arguments.of(i, "0 touches nothing", 0, 1, true, 0, 0)));
    }

    private static VarnixAct.VXACTPRODUCTDESCRIPTION[] list(int length, boolean filled) {
        if (length < 0) {
            return null;
        }
        VarnixAct.VXACTPRODUCTDESCRIPTION[] l = new VarnixAct.VXACTPRODUCTDESCRIPTION[length];
        if (filled) {
            Arrays.setAll(l, i -> new VarnixAct.VXACTPRODUCTDESCRIPTION());
        }
        return l;
    }

    @ParameterizedTest(name = "{0}: {1}")
    @MethodSource("descriptionCases")
    void descriptionsFillTheListUpToTheLoweredCountAndTheListsLength(Info info, String name, int reported, int length,
            boolean filled, int count, int written) {
        byte[] r = info.record();
        Bytes.put(r, info.countOffset(), Le.u16(reported));
        for (int i = 0; i < 2000; i++) {
            Bytes.put(r, info.listOffset() + 8 * i, Le.u32(0x8000_0000L + i));
            Bytes.put(r, info.listOffset() + 8 * i + 4, Le.u32(i + 1));
        }
        Object o = info.fresh().get();
        VarnixAct.VXACTPRODUCTDESCRIPTION[] l = list(length, filled);
        VarnixAct.VXACTPRODUCTDESCRIPTION[] before = l == null ? null : l.clone();
        Fields.set(o, "productDescriptions", l);

        info.writer().write(r, o);

        assertEquals((short) count, Fields.get(o, "numberOfProductDescriptions"));
        assertSame(l, Fields.get(o, "productDescriptions"));
        for (int i = 0; l != null && i < l.length; i++) {
            if (i >= written) {
                assertSame(before[i], l[i], "element " + i + " untouched");
                continue;
            }
            assertNotNull(l[i]);
            if (filled) {
                assertSame(before[i], l[i], "an existing element is written in place");
            }
            assertEquals(0x8000_0000L + i, l[i].productCode);
            assertEquals(i + 1, l[i].featureMask);
        }
    }

    private static VarnixAct.VXACTSYMKEY key(byte[] symKey, byte[] point) {
        VarnixAct.VXACTSYMKEY k = new VarnixAct.VXACTSYMKEY();
        k.symKey = symKey;
        k.ephemeralPoint = point;
        return k;
    }

    /** The file information records with the offset of their first key. */
    static Stream<Arguments> fileInfos() {
        return Stream.of(Arguments.of(FILEINFO, 20368), Arguments.of(FILEINFO2, 20388));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("fileInfos")
    void licensorInfoFillsTheArrayOrANewOneOfTheFullWidth(Info info, int keyOffset) {
        byte[] r = info.record();
        Bytes.put(r, 224, Bytes.counting(5, 4096));
        Object shortArray = info.fresh().get();
        byte[] ten = Bytes.filled(10, 0x5A);
        Fields.set(shortArray, "licensorInfo", ten);
        Object none = info.fresh().get();
        Fields.set(none, "licensorInfo", null);

        info.writer().write(r, shortArray);
        info.writer().write(r, none);

        assertSame(ten, Fields.get(shortArray, "licensorInfo"));
        assertArrayEquals(Bytes.counting(5, 10), ten);
        assertArrayEquals(Bytes.counting(5, 4096), (byte[]) Fields.get(none, "licensorInfo"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("fileInfos")
    void keysAreWrittenInPlaceAndANullKeyGetsANewOneHoldingTheBytes(Info info, int keyOffset) {
        byte[] r = info.record();
        Bytes.put(r, keyOffset, Bytes.counting(0x10, 80));
        Bytes.put(r, keyOffset + 80, Bytes.counting(0x90, 80));
        Object o = info.fresh().get();
        byte[] point = Bytes.filled(65, 0x5A);
        VarnixAct.VXACTSYMKEY existing = key(null, point);
        Fields.set(o, "symKeyBoxMemory", existing);
        Fields.set(o, "symKeyDynData", null);

        info.writer().write(r, o);

        assertSame(existing, Fields.get(o, "symKeyBoxMemory"));
        assertNull(existing.symKey, "an existing key's null array stays null");
        assertSame(point, existing.ephemeralPoint);
        assertArrayEquals(Bytes.counting(0x20, 64), Arrays.copyOf(point, 64));
        assertEquals(0x5A, point[64]);
        VarnixAct.VXACTSYMKEY created = (VarnixAct.VXACTSYMKEY) Fields.get(o, "symKeyDynData");
        assertArrayEquals(Bytes.counting(0x90, 16), created.symKey);
        assertArrayEquals(Bytes.counting(0xA0, 64), created.ephemeralPoint);
    }

    @ParameterizedTest(name = "{0}, asbNameHash of {1}")
    @CsvSource({"VXACTFILEINFO2, -1", "VXACTFILEINFO2, 5", "VXACTFILEINFO2, 30", "VXACTLICENSEINFO2, -1",
        "VXACTLICENSEINFO2, 5", "VXACTLICENSEINFO2, 30"})
    void asbNameHashGetsTwentyBytesIntoItsArrayOrANewOne(String record, int length) {
        boolean file = record.equals("VXACTFILEINFO2");
        Info info = file ? FILEINFO2 : LICENSEINFO2;
        byte[] r = info.record();
        Bytes.put(r, file ? 224 : 116, Bytes.counting(0x61, 24));
        Object o = info.fresh().get();
        if (file) {
            Fields.set(o, "licensorInfo", new byte[4]);  // the hash comes from the record, not from this array
        }
        byte[] hash = length < 0 ? null : Bytes.filled(length, 0x5A);
        Fields.set(o, "asbNameHash", hash);

        info.writer().write(r, o);

        byte[] got = (byte[]) Fields.get(o, "asbNameHash");
        if (hash == null) {
            assertArrayEquals(Bytes.counting(0x61, 20), got);
            return;
        }
        assertSame(hash, got);
        byte[] expected = Bytes.filled(length, 0x5A);
        System.arraycopy(Bytes.counting(0x61, 20), 0, expected, 0, Math.min(length, 20));
        assertArrayEquals(expected, got);
    }

    @Test
    void symKeyWritesOnlyTheArraysItFinds() {
        VarnixAct.VXACTSYMKEY k = key(null, Bytes.filled(65, 0x5A));
        StandIn.reply(OP).result(1).write(4, 0, Bytes.counting(1, 80)).queue();

        VarnixJNI.vxActLicenseControlCreateSymKey(1, 2, new byte[1], k);

        assertNull(k.symKey);
        byte[] expected = Arrays.copyOf(Bytes.counting(17, 64), 65);
        expected[64] = 0x5A;
        assertArrayEquals(expected, k.ephemeralPoint);
    }

    private static byte[] digestRecord(int paPuCount, int count) {
        byte[] r = new byte[144];
        Bytes.put(r, 0, Le.u16(paPuCount));
        Bytes.put(r, 2, Le.u16(count));
        for (int i = 0; i < 4; i++) {
            Bytes.put(r, 16 + 32 * i, Bytes.filled(32, 0x10 + i));
        }
        return r;
    }

    private static VarnixAct.VXACTDIGEST writtenDigest(int count, byte[][] digests) {
        VarnixAct.VXACTDIGEST d = new VarnixAct.VXACTDIGEST();
        d.digest = digests;
        StandIn.reply(OP).result(1).write(4, 0, digestRecord(0x8001, count)).queue();
        VarnixJNI.vxActLicenseControlCreateDigest(1, 2, d);
        return d;
    }

    @Test
    void noDigestsLeaveANullArrayEvenWhereOneWas() {
        VarnixAct.VXACTDIGEST d = writtenDigest(0, new byte[4][32]);

        assertEquals(-32767, d.paPuCount);
        assertEquals(0, d.digestCount);
        assertNull(d.digest);
    }

    @ParameterizedTest(name = "count {0}")
    @CsvSource({"2, 2", "4, 4", "5, 4", "65535, 4"})
    void nullDigestArrayGetsOneOfTheLoweredCount(int reported, int count) {
        VarnixAct.VXACTDIGEST d = writtenDigest(reported, null);

        assertEquals(count, d.digestCount);
        assertEquals(count, d.digest.length);
        for (int i = 0; i < count; i++) {
            assertArrayEquals(Bytes.filled(32, 0x10 + i), d.digest[i]);
        }
    }

    @Test
    void existingDigestArrayIsFilledInPlaceUpToTheCountAndItsLength() {
        byte[] first = Bytes.filled(40, 0x5A);
        byte[] third = Bytes.filled(32, 0x5A);
        byte[][] digests = {first, null, third, null};

        VarnixAct.VXACTDIGEST d = writtenDigest(2, digests);

        assertSame(digests, d.digest);
        assertSame(first, digests[0]);
        byte[] expected = Bytes.filled(40, 0x5A);
        System.arraycopy(Bytes.filled(32, 0x10), 0, expected, 0, 32);
        assertArrayEquals(expected, first);
        assertArrayEquals(Bytes.filled(32, 0x11), digests[1], "a null element becomes a new array");
        assertArrayEquals(Bytes.filled(32, 0x5A), third, "beyond the count: untouched");
        assertNull(digests[3]);

        byte[][] shorter = {null};
        VarnixAct.VXACTDIGEST s = writtenDigest(3, shorter);
        assertEquals(3, s.digestCount, "the array's length never lowers the count");
        assertArrayEquals(Bytes.filled(32, 0x10), shorter[0]);
    }
}
