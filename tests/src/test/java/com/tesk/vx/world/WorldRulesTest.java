package com.tesk.vx.world;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.time.Instant;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.LongToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The simulated world's rules, through the raw natives: what it opens, counts, lists and encrypts. */
@StandInTest(mode = StandIn.Mode.WORLD)
class WorldRulesTest {
    static final long EXCLUSIVE = 0x1;
    static final long INFO_BOX = 1;
    static final long INFO_BOX_TIME = 2;
    static final long INFO_MEMORY = 3;
    static final long ENCRYPT = 1;
    static final long DECRYPT = 2;

    static final long LEDGER = 600011;  // box A: products 11 (5 seats), 12 (1 seat, until 2026), 13 (expired)
    static final long CHARTS = 600022;  // box A: product 21 (2 seats)
    static final long BOX_A = 3000042;
    static final long BOX_B = 1234567;  // LEDGER product 11, 1 seat
    static final long CLOCK_START = since2000("2026-06-01T08:00:00Z");

    static long since2000(String instant) {
        return Instant.parse(instant).getEpochSecond() - Instant.parse("2000-01-01T00:00:00Z").getEpochSecond();
    }

    private long access(long ctrl, long firm, long product, long features, long serial) {
        Varnix.VXACCESS a = new Varnix.VXACCESS();
        a.firmCode = firm;
        a.productCode = product;
        a.featureCode = features;
        a.vxBoxInfo.serialNumber = serial;
        VarnixJNI.vxSetLastErrorCode(0);
        return VarnixJNI.vxAccess(ctrl, a);
    }

    private long access(long ctrl, long firm, long product) {
        return access(ctrl, firm, product, 0, 0);
    }

    private static long serialOf(long handle) {
        Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
        assertEquals(144, VarnixJNI.vxGetInfo(handle, INFO_BOX, box));
        return box.serialNumber;
    }

    private static void assertRefused(int expectedCode, long result) {
        assertEquals(0, result);
        assertEquals(expectedCode, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void licenceQuantityLimitsOpenAccessesAndReleaseFreesOne() {
        long first = access(0, CHARTS, 21);
        long second = access(0, CHARTS, 21);
        assertTrue(first != 0 && second != 0 && first != second);
        assertRefused(42, access(0, CHARTS, 21));

        assertEquals(1, VarnixJNI.vxRelease(first));
        long third = access(0, CHARTS, 21);
        assertTrue(third != 0 && !Set.of(first, second).contains(third), "handles are not reused");
        assertRefused(42, access(0, CHARTS, 21));
    }

    @ParameterizedTest(name = "first ctrl {0}, second ctrl {1}: error {2}")
    @CsvSource({"1, 1, 43", "1, 0, 43", "0, 1, 43", "0, 0, 0"})
    void anExclusiveAccessHasTheEntryToItself(long firstCtrl, long secondCtrl, int error) {
        assertNotEquals(0, access(firstCtrl, CHARTS, 21));
        long second = access(secondCtrl, CHARTS, 21);
        if (error == 0) {
            assertNotEquals(0, second);
        } else {
            assertRefused(error, second);
        }
    }

    @Test
    void anAccessTakesTheNextBoxWhenTheFirstHasNoLicenceLeft() {
        for (int i = 0; i < 5; i++) {
            assertEquals(BOX_A, serialOf(access(0, LEDGER, 11)));
        }
        assertEquals(BOX_B, serialOf(access(0, LEDGER, 11)));
        assertRefused(42, access(0, LEDGER, 11));
        assertRefused(42, access(0, LEDGER, 11, 0, BOX_B));
    }

    @Test
    void firmItemAccessesAreNeitherCountedNorLocked() {
        for (int i = 0; i < 20; i++) {
            assertNotEquals(0, access(EXCLUSIVE, CHARTS, 0));
        }
        assertNotEquals(0, access(EXCLUSIVE, CHARTS, 21));
    }

    @ParameterizedTest(name = "ctrl {0}, firm {1}, product {2}, features {3}, serial {4}: error {5}")
    @CsvSource({
        "0, 600011, 99, 0, 0, 41",          // no such product item
        "0, 999999, 0, 0, 0, 41",           // no such firm item
        "0, 0, 0, 0, 0, 41",                // firm code 0 names nothing
        "0, 600011, 11, 0, 7777777, 40",    // no such box
        "0, 600022, 21, 0, 1234567, 41",    // the box exists but does not hold the item
        "0, 600011, 12, 4, 0, 44",          // feature 2 is not in the map 0x3
        "0, 600011, 13, 0, 0, 45",          // the trial ran out before the clock starts
        "2, 600011, 11, 0, 0, 21",          // an access control bit the world does not know
    })
    void refusedAccessesLeaveTheirCode(long ctrl, long firm, long product, long features, long serial, int error) {
        assertRefused(error, access(ctrl, firm, product, features, serial));
    }

    static Stream<Arguments> handleOperations() {
        LongToIntFunction check = VarnixJNI::vxCheckBox;
        LongToIntFunction revalidate = h -> VarnixJNI.vxRevalidateBox(h, 0);
        LongToIntFunction release = VarnixJNI::vxRelease;
        LongToIntFunction info = h -> VarnixJNI.vxGetInfo(h, INFO_BOX, new Varnix.VXBOXINFO());
        LongToIntFunction crypt = h -> VarnixJNI.vxCrypt2(h, ENCRYPT, new Varnix.VXCRYPT2(), new byte[4]);
        return Stream.of(Arguments.of("check", check), Arguments.of("revalidate", revalidate),
                Arguments.of("release", release), Arguments.of("info", info), Arguments.of("crypt", crypt));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("handleOperations")
    void handleOperationsSucceedOnlyOnAnOpenAccess(String name, LongToIntFunction operation) {
        long open = access(0, LEDGER, 12);
        long released = access(0, CHARTS, 21);
        assertEquals(1, VarnixJNI.vxRelease(released));

        assertNotEquals(0, operation.applyAsInt(open));
        for (long handle : new long[] {released, 0, 0xFFFF_FFFFL, 0x1_0000_0000L + open}) {
            VarnixJNI.vxSetLastErrorCode(0);
            assertRefused(20, operation.applyAsInt(handle));
        }
    }

    @Test
    void refusalsLeaveTheCodeOnlyOnTheFailingThread() throws Exception {
        access(EXCLUSIVE, CHARTS, 21);
        AtomicInteger seen = new AtomicInteger(-1);
        Thread other = new Thread(() -> {
            access(0, CHARTS, 21);
            seen.set(VarnixJNI.vxGetLastErrorCode());
        });
        VarnixJNI.vxSetLastErrorCode(0);
        other.start();
        other.join();
        assertEquals(43, seen.get());
        assertEquals(0, VarnixJNI.vxGetLastErrorCode());
    }

    static Stream<Arguments> cryptForms() {
        return Stream.of(Arguments.of("vxCrypt", 1), Arguments.of("vxCrypt", 17), Arguments.of("vxCrypt2", 1),
                Arguments.of("vxCrypt2", 17), Arguments.of("vxCrypt2", 4096));
    }

    /** A crypt through either form with a zero crypt description but for the encryption code and init key. */
    private static byte[] crypt(String form, long handle, long direction, long code, byte[] initKey, byte[] data) {
        byte[] out = data.clone();
        int result;
        if (form.equals("vxCrypt")) {
            Varnix.VXCRYPT c = new Varnix.VXCRYPT();
            c.vxBaseCrypt.encryptionCode = code;
            c.initKey = initKey.clone();
            result = VarnixJNI.vxCrypt(handle, direction, c, out);
        } else {
            Varnix.VXCRYPT2 c = new Varnix.VXCRYPT2();
            c.vxBaseCrypt.encryptionCode = code;
            c.initKey = initKey.clone();
            result = VarnixJNI.vxCrypt2(handle, direction, c, out);
        }
        assertEquals(1, result);
        return out;
    }

    private static byte[] plain(int length) {
        byte[] p = new byte[length];
        for (int i = 0; i < length; i++) {
            p[i] = (byte) (i * 7 + 1);
        }
        return p;
    }

    @ParameterizedTest(name = "{0}, {1} bytes")
    @MethodSource("cryptForms")
    void encryptThenDecryptGivesTheInputBack(String form, int length) {
        long h = access(0, LEDGER, 12);
        byte[] p = plain(length);
        byte[] sealed = crypt(form, h, ENCRYPT, 5, new byte[16], p);
        if (length > 1) {
            assertFalse(Arrays.equals(p, sealed));
        }
        assertArrayEquals(p, crypt(form, h, DECRYPT, 5, new byte[16], sealed));
    }

    @Test
    void anotherEntryOrAnotherKeyGivesAnotherOutput() {
        long reports = access(0, LEDGER, 12);
        long desktop = access(0, LEDGER, 11);
        long charts = access(0, CHARTS, 21);
        byte[] p = plain(32);
        byte[] zero = new byte[16];
        byte[] initKey = plain(16);
        List<byte[]> outputs = List.of(crypt("vxCrypt2", reports, ENCRYPT, 5, zero, p),
                crypt("vxCrypt2", desktop, ENCRYPT, 5, zero, p), crypt("vxCrypt2", charts, ENCRYPT, 5, zero, p),
                crypt("vxCrypt2", reports, ENCRYPT, 6, zero, p), crypt("vxCrypt2", reports, ENCRYPT, 5, initKey, p),
                crypt("vxCrypt2", reports, DECRYPT, 5, zero, p));
        for (int i = 0; i < outputs.size(); i++) {
            for (int j = i + 1; j < outputs.size(); j++) {
                assertFalse(Arrays.equals(outputs.get(i), outputs.get(j)), "outputs " + i + " and " + j);
            }
        }
        byte[] wrongKey = crypt("vxCrypt2", reports, DECRYPT, 6, zero, outputs.get(0));
        assertFalse(Arrays.equals(p, wrongKey));
    }

    @ParameterizedTest(name = "ctrl {0}, feature {1}: error {2}")
    @CsvSource({"1, 4, 44", "0, 0, 21", "3, 0, 21"})
    void refusedCryptsLeaveTheDataAsItWas(long ctrl, long feature, int error) {
        long h = access(0, LEDGER, 12);
        Varnix.VXCRYPT2 c = new Varnix.VXCRYPT2();
        c.vxBaseCrypt.featureCode = feature;
        byte[] data = plain(8);
        VarnixJNI.vxSetLastErrorCode(0);
        assertRefused(error, VarnixJNI.vxCrypt2(h, ctrl, c, data));
        assertArrayEquals(plain(8), data);
    }

    @Test
    void boxListAnswersTheNumberOfBoxesAndFillsWhatFits() {
        assertEquals(2, VarnixJNI.vxGetBoxes(0, 0, null));
        Varnix.VXBOXINFO[] one = new Varnix.VXBOXINFO[1];
        assertEquals(2, VarnixJNI.vxGetBoxes(0, 0, one));
        assertEquals(BOX_A, one[0].serialNumber);
        assertEquals(3, one[0].boxMask);
        assertEquals(2, one[0].majorVersion);
        assertEquals(10, one[0].minorVersion);

        Varnix.VXBOXINFO[] three = new Varnix.VXBOXINFO[3];
        assertEquals(2, VarnixJNI.vxGetBoxes(access(0, LEDGER, 0), 0, three));
        assertEquals(BOX_B, three[1].serialNumber);
        assertEquals(0, three[2].serialNumber);

        assertRefused(21, VarnixJNI.vxGetBoxes(0, 1, null));
        assertRefused(20, VarnixJNI.vxGetBoxes(99, 0, null));
    }

    private static Varnix.VXBOXINFO box(long serial) {
        Varnix.VXBOXINFO b = new Varnix.VXBOXINFO();
        b.serialNumber = serial;
        return b;
    }

    @Test
    void boxContentsListEachFirmItemFollowedByItsProductItems() {
        Varnix.VXBOXENTRY2[] entries = new Varnix.VXBOXENTRY2[6];
        assertEquals(6, VarnixJNI.vxGetBoxContents2(0, 0, 0, box(BOX_A), entries));
        long[][] expected = {{LEDGER, 0}, {LEDGER, 11}, {LEDGER, 12}, {LEDGER, 13}, {CHARTS, 0}, {CHARTS, 21}};
        for (int i = 0; i < 6; i++) {
            assertEquals(expected[i][0], entries[i].firmCode, "entry " + i);
            assertEquals(expected[i][1], entries[i].productCode, "entry " + i);
        }
        assertEquals("Harbour Ledger", entries[2].firmItemText.toString());
        assertEquals(0x1 | 0x2 | 0x4, entries[2].setPios, "feature map, licence quantity, expiration time");
        assertEquals(1, entries[2].licenseQuantity);
        assertEquals(0x3, entries[2].featureMap);
        assertEquals(2026, entries[2].expirationTime.year);
        assertEquals(12, entries[2].expirationTime.month);
        assertEquals(31, entries[2].expirationTime.day);
        assertEquals(23, entries[2].expirationTime.hours);
        assertEquals(since2000("2026-12-31T23:59:59Z"), entries[2].expirationTime.secondsSince01_01_2000);
        assertEquals(0x1 | 0x2 | 0x8, entries[5].setPios, "feature map, licence quantity, unit counter");
        assertEquals(500, entries[5].unitCounter);
        assertEquals(0, entries[0].setPios);

        Varnix.VXBOXENTRY[] small = new Varnix.VXBOXENTRY[6];
        assertEquals(6, VarnixJNI.vxGetBoxContents(0, 0, 0, box(BOX_A), small));
        for (int i = 0; i < 6; i++) {
            assertEquals(entries[i].productCode, small[i].productCode, "entry " + i);
            assertEquals(entries[i].setPios, small[i].setPios, "entry " + i);
            assertEquals(entries[i].firmItemText.toString(), small[i].firmItemText.toString(), "entry " + i);
        }
    }

    @ParameterizedTest(name = "code {0}, serial {1}: {2}")
    @CsvSource({"0, 3000042, 6", "600022, 3000042, 2", "999999, 3000042, 0", "0, 1234567, 2"})
    void boxContentsCountTheEntriesOfTheNamedBoxAndFirmItem(long code, long serial, int count) {
        VarnixJNI.vxSetLastErrorCode(0);
        assertEquals(count, VarnixJNI.vxGetBoxContents2(0, 0, code, box(serial), null));
        assertEquals(0, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void boxContentsOfAnUnknownOrMissingBoxAreRefused() {
        assertRefused(40, VarnixJNI.vxGetBoxContents2(0, 0, 0, box(7777777), null));
        assertRefused(22, VarnixJNI.vxGetBoxContents2(0, 0, 0, null, null));
        assertRefused(21, VarnixJNI.vxGetBoxContents(0, 4, 0, box(BOX_A), null));
    }

    @Test
    void informationQueriesAnswerForTheAccesssBox() {
        long onA = access(0, LEDGER, 12);
        long onB = access(0, LEDGER, 11, 0, BOX_B);

        Varnix.VXMEMINFO memory = new Varnix.VXMEMINFO();
        assertEquals(16, VarnixJNI.vxGetInfo(onB, INFO_MEMORY, memory));
        // 4096 bytes less 64 for the firm item and 32 for its product item: 4000 = 7 x 512 + 256 + 128 + 32
        assertEquals(7, memory.free512ByteBlock);
        assertEquals(1, memory.free256ByteBlock);
        assertEquals(1, memory.free128ByteBlock);
        assertEquals(0, memory.free64ByteBlock);
        assertEquals(1, memory.free32ByteBlock);
        assertEquals(0, memory.free4ByteBlock);

        Varnix.VXBOXTIME time = new Varnix.VXBOXTIME();
        assertEquals(48, VarnixJNI.vxGetInfo(onA, INFO_BOX_TIME, time));
        long certified = time.vxCertifiedTime.secondsSince01_01_2000;
        assertTrue(certified >= CLOCK_START && certified < CLOCK_START + 600, "certified " + certified);
        assertEquals(2026, time.vxCertifiedTime.year);
        assertEquals(6, time.vxCertifiedTime.month);
        assertEquals(1, time.vxCertifiedTime.day);
        assertEquals(certified - 2, time.vxBoxTime.secondsSince01_01_2000, "box A's clock runs 2 s behind");

        assertRefused(22, VarnixJNI.vxGetInfo(onA, INFO_BOX, new byte[10]));
        assertRefused(22, VarnixJNI.vxGetInfo(onA, INFO_MEMORY, (byte[]) null));
        assertRefused(21, VarnixJNI.vxGetInfo(onA, 9, new Varnix.VXBOXINFO()));
    }

    @Test
    void operationsTheWorldDoesNotSimulateAreRefused() {
        assertRefused(23, VarnixJNI.vxCheckEvents(1));
        assertRefused(23, VarnixJNI.vxCheckVersion(access(0, LEDGER, 12), new Varnix.VXVERSION()));
    }

    @Test
    void licenceInformationCoversEveryBoxOrTheAccesssBox() {
        assertEquals(3, VarnixJNI.vxGetLicenseInfo(0, null));
        Varnix.VXLICENSEINFO[] one = {new Varnix.VXLICENSEINFO()};
        assertEquals(1, VarnixJNI.vxGetLicenseInfo(access(0, LEDGER, 11, 0, BOX_B), one));
        assertEquals(LEDGER, one[0].firmCode);
        assertEquals(7001, one[0].idOem);
        assertEquals("Ledger suite: spare desktop seat", one[0].description.toString());
        assertEquals("Harbour Ledger", one[0].firmItemText.toString());
        assertRefused(20, VarnixJNI.vxGetLicenseInfo(99, null));
    }
}
