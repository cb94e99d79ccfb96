package com.tesk.vx.softlic;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;

import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.List;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The records the bridge reads: activation (also written back), licence data, request, signatures. */
class RequestRecordsTest {
    private static final String OP = "VxActLicenseControl";

    static final Layout ACTIVATION = new Layout(272)
            .u32("ctrl", 0).u16s("boxMask", 220).u32("serialNumber", 224).u32("productIdMinor", 228)
            .u32("generation", 232).u16s("paPuCount", 236);
    static final Layout LICENSE_DATA = new Layout(17256)
            .u32("ctrl", 0).u16s("boxMask", 4).field("orvelHeuristic", 6, Rule.U8_SHORT)
            .field("orvelRedundancyLevel", 7, Rule.U8_SHORT).u32("serialNumber", 8).u32("firmCode", 12)
            .u32("bindingFlags", 16).u32("numberOfRequiredBindingFlags", 20).u32("licenseOptions", 24)
            .u32("generation", 28).u32("replacesGeneration", 32).u32("productIdMinor", 244)
            .u32("preferredActivationMethod", 256);

    /** A text or byte field: Java field, offset, width. */
    record Field(String name, int offset, int width) {}

    static final List<Field> LICENSE_DATA_TEXTS = List.of(new Field("productName", 180, 64),
            new Field("productIdMajor", 248, 5), new Field("productNameExt", 260, 128), new Field("vendorName", 388, 128),
            new Field("vendorPhone", 516, 128), new Field("vendorEMail", 644, 128), new Field("vendorWebPortal", 772, 128),
            new Field("vendorWebService", 900, 128));
    static final List<Field> LICENSE_DATA_BYTES = List.of(new Field("symKeyPhone", 36, 16),
            new Field("licensorPubKey", 52, 64), new Field("sigLicensorPubKey", 116, 64),
            new Field("boxTemplateKey", 17160, 16), new Field("symKeyBoxMemory", 17176, 16),
            new Field("symKeyDynData", 17192, 16));

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    private static byte[] sentLicenseData(VarnixAct.VXACTLICENSEDATA data) {
        StandIn.reset();
        VarnixJNI.vxActLicenseControlCreate(1, 2, data);
        return StandIn.onlyCall(OP).bytes(2);
    }

    /** A text one letter per field, longer than every field. */
    private static String longText(int i) {
        return String.valueOf((char) ('a' + i)).repeat(140);
    }

    @Test
    void licenceDataCarriesEveryFieldAtItsOffsetAndLeavesReservedBytesZero() {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        LICENSE_DATA.fillJava(d);
        for (int i = 0; i < LICENSE_DATA_TEXTS.size(); i++) {
            Fields.set(d, LICENSE_DATA_TEXTS.get(i).name(), longText(i));
        }
        for (int i = 0; i < LICENSE_DATA_BYTES.size(); i++) {
            Fields.set(d, LICENSE_DATA_BYTES.get(i).name(), Bytes.counting(0x10 * i, 70));
        }
        d.pluginName = "plugin";

        byte[] r = sentLicenseData(d);

        LICENSE_DATA.assertRead(r);
        for (int i = 0; i < LICENSE_DATA_TEXTS.size(); i++) {
            Field f = LICENSE_DATA_TEXTS.get(i);
            assertArrayEquals(Bytes.field(longText(i).substring(0, f.width() - 1), f.width()),
                    Bytes.slice(r, f.offset(), f.width()), f.name() + " keeps width - 1 bytes and a zero");
        }
        for (int i = 0; i < LICENSE_DATA_BYTES.size(); i++) {
            Field f = LICENSE_DATA_BYTES.get(i);
            assertArrayEquals(Bytes.counting(0x10 * i, f.width()), Bytes.slice(r, f.offset(), f.width()), f.name());
        }
        assertArrayEquals(new byte[3], Bytes.slice(r, 253, 3), "reserved");
        assertArrayEquals(new byte[132], Bytes.slice(r, 1028, 132), "reserved (pluginName is not passed), count 0");
        assertArrayEquals(new byte[16000], Bytes.slice(r, 1160, 16000), "no descriptions");
        assertArrayEquals(new byte[48], Bytes.slice(r, 17208, 48), "no platforms");
    }

    @Test
    void productIdMajorKeepsFourLettersAndAZero() {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        d.productIdMajor = "ABCDEF";
        d.orvelHeuristic = 300;

        byte[] r = sentLicenseData(d);

        assertArrayEquals(Bytes.field("ABCD", 5), Bytes.slice(r, 248, 5));
        assertEquals(44, r[6] & 0xFF);
    }

    private static VarnixAct.VXACTPRODUCTDESCRIPTION description(long code, long mask) {
        VarnixAct.VXACTPRODUCTDESCRIPTION p = new VarnixAct.VXACTPRODUCTDESCRIPTION();
        p.productCode = code;
        p.featureMask = mask;
        return p;
    }

    @Test
    void countedDescriptionsAreReadInOrderAndUncountedOnesNeverLookedAt() {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        d.numberOfProductDescriptions = 2;
        d.productDescriptions = new VarnixAct.VXACTPRODUCTDESCRIPTION[] {description(0x1_0000_0001L, -1),
            description(0x8000_0000L, 2), null};

        byte[] r = sentLicenseData(d);

        assertEquals(2, Le.u16(r, 1156));
        assertEquals(1, Le.u32(r, 1160));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 1164));
        assertEquals(0x8000_0000L, Le.u32(r, 1168));
        assertEquals(2, Le.u32(r, 1172));
        assertArrayEquals(new byte[8], Bytes.slice(r, 1176, 8));
    }

    @Test
    void fullDescriptionListFillsTheRecordsRoom() {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        d.numberOfProductDescriptions = 2000;
        d.productDescriptions = new VarnixAct.VXACTPRODUCTDESCRIPTION[2000];
        for (int i = 0; i < 2000; i++) {
            d.productDescriptions[i] = description(i + 1, 0);
        }

        byte[] r = sentLicenseData(d);

        assertEquals(2000, Le.u16(r, 1156));
        assertEquals(2000, Le.u32(r, 1160 + 8 * 1999));
        assertArrayEquals(new byte[16], Bytes.slice(r, 17160, 16), "boxTemplateKey is untouched by the list");
    }

    static Stream<Arguments> platforms() {
        return Stream.of(
                Arguments.of(3L, new long[] {1, 2}, 3, new long[11]),
                Arguments.of(3L, new long[] {1, 2, 0x1_0000_0005L}, 3, copy(new long[] {1, 2, 5})),
                Arguments.of(3L, new long[] {1, 2, 3, 4}, 3, new long[11]),
                Arguments.of(3L, null, 3, new long[11]),
                Arguments.of(0L, new long[] {1}, 0, new long[11]),
                Arguments.of(0x1_0000_0002L, new long[] {-1, 7}, 2, copy(new long[] {0xFFFF_FFFFL, 7})),
                Arguments.of(11L, new long[] {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11,
                        new long[] {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }

    private static long[] copy(long[] head) {
        return Arrays.copyOf(head, 11);
    }

    @ParameterizedTest(name = "count {0}, list {1}")
    @MethodSource("platforms")
    void platformsAreCopiedOnlyFromAListOfExactlyTheCount(long count, long[] list, long stored, long[] entries) {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        d.numberOfPermittedPlatforms = count;
        d.permittedPlatforms = list;

        byte[] r = sentLicenseData(d);

        assertEquals(stored, Le.u32(r, 17208));
        for (int i = 0; i < 11; i++) {
            assertEquals(entries[i], Le.u32(r, 17212 + 4 * i), "entry " + i);
        }
    }

    /** Licence data whose counts do not fit: name, how the object is set up, and whether it is refused. */
    static Stream<Arguments> licenceDataCounts() {
        VarnixAct.VXACTPRODUCTDESCRIPTION p = description(1, 1);
        return Stream.of(
                counts("2001 descriptions", d -> described(d, 2001, 2001), true),
                counts("count -1 is 65535", d -> described(d, -1, 3), true),
                counts("2 descriptions, null list", d -> d.numberOfProductDescriptions = 2, true),
                counts("2 descriptions, list of 1", d -> described(d, 2, 1), true),
                counts("2 descriptions, second null", d -> {
                    d.numberOfProductDescriptions = 2;
                    d.productDescriptions = new VarnixAct.VXACTPRODUCTDESCRIPTION[] {p, null};
                }, true),
                counts("0 descriptions, null list", d -> d.productDescriptions = null, false),
                counts("12 platforms", d -> {
                    d.numberOfPermittedPlatforms = 12;
                    d.permittedPlatforms = new long[12];
                }, true),
                counts("platform count 2^32 - 1", d -> d.numberOfPermittedPlatforms = 0xFFFF_FFFFL, true),
                counts("platform count 2^32 + 11", d -> d.numberOfPermittedPlatforms = 0x1_0000_000BL, false));
    }

    private static Arguments counts(String name, Consumer<VarnixAct.VXACTLICENSEDATA> setUp, boolean refused) {
        return Arguments.of(name, setUp, refused);
    }

    private static void described(VarnixAct.VXACTLICENSEDATA d, int count, int elements) {
        d.numberOfProductDescriptions = (short) count;
        d.productDescriptions = new VarnixAct.VXACTPRODUCTDESCRIPTION[elements];
        Arrays.setAll(d.productDescriptions, i -> description(i, i));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("licenceDataCounts")
    void licenceDataWhoseCountsDoNotFitIsRefusedBeforeTheRuntime(String name,
            Consumer<VarnixAct.VXACTLICENSEDATA> setUp, boolean refused) {
        VarnixAct.VXACTLICENSEDATA d = new VarnixAct.VXACTLICENSEDATA();
        setUp.accept(d);
        byte[] result = Bytes.filled(4, 0x5A);
        StandIn.reply(OP).result(1).queue();
        StandIn.reply(OP).result(1).queue();

        int created = VarnixJNI.vxActLicenseControlCreate(1, 2, d);
        int info = VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2, d, result);

        assertEquals(refused ? 0 : 1, created);
        assertEquals(refused ? 0 : 1, info);
        assertEquals(refused ? 0 : 2, StandIn.callsTo(OP).size());
        if (refused) {
            assertEquals(105, VarnixJNI.vxGetLastErrorCode());
            assertArrayEquals(Bytes.filled(4, 0x5A), result, "a refused call leaves the result array alone");
        }
    }

    @Test
    void requestCarriesItsFieldsAtTheirOffsets() {
        VarnixAct.VXACTREQUEST q = new VarnixAct.VXACTREQUEST();
        q.productSerialNumber = "s".repeat(200);
        q.productSubType = 0x1_8000_0002L;
        q.licensorData = Bytes.counting(3, 5000);

        VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(1, 2, q, null);

        byte[] r = StandIn.onlyCall(OP).bytes(2);
        assertArrayEquals(Bytes.field("s".repeat(127), 128), Bytes.slice(r, 0, 128));
        assertEquals(0x8000_0002L, Le.u32(r, 128));
        assertArrayEquals(new byte[4], Bytes.slice(r, 132, 4), "reserved");
        assertArrayEquals(Bytes.counting(3, 4096), Bytes.slice(r, 136, 4096));
    }

    @Test
    void activationCarriesItsFieldsAtTheirOffsets() {
        VarnixAct.VXACTACTIVATION a = new VarnixAct.VXACTACTIVATION();
        ACTIVATION.fillJava(a);
        a.installationId = "i".repeat(70);
        a.productSerialNumber = "é".repeat(70);
        a.symKeyPhone = Bytes.counting(0x20, 20);
        a.clientSecKey = Bytes.counting(0x40, 8);

        VarnixJNI.vxActLicenseControlCreateId(1, 2, a, new StringBuffer());

        byte[] r = StandIn.onlyCall(OP).bytes(2);
        ACTIVATION.assertRead(r);
        assertArrayEquals(Bytes.field("i".repeat(63), 64), Bytes.slice(r, 4, 64));
        byte[] serial = Arrays.copyOf("é".repeat(63).getBytes(java.nio.charset.StandardCharsets.UTF_8), 128);
        assertArrayEquals(serial, Bytes.slice(r, 68, 128), "63 two-byte characters and a zero");
        assertArrayEquals(Bytes.counting(0x20, 16), Bytes.slice(r, 196, 16));
        assertArrayEquals(Bytes.counting(0x40, 6), Bytes.slice(r, 212, 6));
        assertArrayEquals(new byte[2], Bytes.slice(r, 218, 2), "reserved");
        assertArrayEquals(new byte[2], Bytes.slice(r, 222, 2), "reserved");
        assertArrayEquals(new byte[34], Bytes.slice(r, 238, 34), "reserved");
    }

    @ParameterizedTest
    @EnumSource(Pattern.class)
    void activationWriterStoresTheRuntimesNumbers(Pattern p) {
        VarnixAct.VXACTACTIVATION a = new VarnixAct.VXACTACTIVATION();
        StandIn.reply(OP).result(1).write(4, 0, ACTIVATION.record(p)).queue();

        VarnixJNI.vxActLicenseControlInstId(1, 2, a);

        ACTIVATION.assertWritten(ACTIVATION.record(p), a);
    }

    @Test
    void activationWriterEndsTextsAtTheirFieldsAndFillsArraysInPlace() {
        VarnixAct.VXACTACTIVATION a = new VarnixAct.VXACTACTIVATION();
        byte[] secKey = Bytes.filled(8, 0x5A);
        a.clientSecKey = secKey;
        a.symKeyPhone = null;
        byte[] answer = new byte[272];
        Bytes.put(answer, 4, Bytes.filled(64 + 128, 'x'));
        Bytes.put(answer, 196, Bytes.filled(16 + 6, 0x11));
        StandIn.reply(OP).result(1).write(4, 0, answer).queue();

        VarnixJNI.vxActLicenseControlInstId(1, 2, a);

        assertEquals("x".repeat(64), a.installationId);
        assertEquals("x".repeat(128), a.productSerialNumber);
        assertSame(secKey, a.clientSecKey);
        assertArrayEquals(new byte[] {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x5A, 0x5A}, a.clientSecKey);
        assertNull(a.symKeyPhone);
    }

    private static VarnixAct.VXACTSIGNATURE signatures(int count, byte[]... list) {
        VarnixAct.VXACTSIGNATURE s = new VarnixAct.VXACTSIGNATURE();
        s.signatureCount = (short) count;
        s.signature = list;
        return s;
    }

    @Test
    void countedSignaturesFillTheirSlots() {
        VarnixAct.VXACTSIGNATURE s = signatures(2, Bytes.counting(1, 70), Bytes.counting(0x80, 64), Bytes.filled(64, 9),
                Bytes.filled(64, 9));
        s.paPuCount = (short) 0x8001;

        VarnixJNI.vxActLicenseControlActivation(1, 2, s, new byte[1]);

        byte[] r = StandIn.onlyCall(OP).bytes(2);
        assertEquals(0x8001, Le.u16(r, 0));
        assertEquals(2, Le.u16(r, 2));
        assertArrayEquals(new byte[12], Bytes.slice(r, 4, 12), "reserved");
        assertArrayEquals(Bytes.counting(1, 64), Bytes.slice(r, 16, 64));
        assertArrayEquals(Bytes.counting(0x80, 64), Bytes.slice(r, 80, 64));
        assertArrayEquals(new byte[128], Bytes.slice(r, 144, 128), "slots 2 and 3 stay zero");
    }

    static Stream<Arguments> signatureCounts() {
        byte[] ok = new byte[64];
        return Stream.of(
                Arguments.of("5 signatures", signatures(5, ok, ok, ok, ok, ok), true),
                Arguments.of("count -1 is 65535", signatures(-1, ok, ok, ok, ok), true),
                Arguments.of("2 signatures, null list", signatures(2, (byte[][]) null), true),
                Arguments.of("2 signatures, list of 1", signatures(2, ok), true),
                Arguments.of("2 signatures, second null", signatures(2, ok, null), true),
                Arguments.of("2 signatures, second of 63 bytes", signatures(2, ok, new byte[63]), true),
                Arguments.of("2 signatures, third null", signatures(2, ok, ok, null), false),
                Arguments.of("4 signatures", signatures(4, ok, ok, ok, ok), false),
                Arguments.of("0 signatures, null list", signatures(0, (byte[][]) null), false));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("signatureCounts")
    void signaturesWhoseCountDoesNotFitAreRefusedBeforeTheRuntime(String name, VarnixAct.VXACTSIGNATURE s,
            boolean refused) {
        byte[] result = Bytes.filled(4, 0x5A);
        StandIn.reply(OP).result(1).queue();

        int got = VarnixJNI.vxActLicenseControlActivation(1, 2, s, result);

        assertEquals(refused ? 0 : 1, got);
        assertEquals(refused ? 0 : 1, StandIn.callsTo(OP).size());
        if (refused) {
            assertEquals(105, VarnixJNI.vxGetLastErrorCode());
            assertArrayEquals(Bytes.filled(4, 0x5A), result);
        }
    }
}
