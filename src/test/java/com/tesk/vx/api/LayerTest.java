package com.tesk.vx.api;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import java.time.Duration;
import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.function.Consumer;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The api layer against the stand-in's world, through the real natives. */
class LayerTest {
    static final long LEDGER = 600011;
    static final long CHARTS = 600022;
    static final AccessRequest REPORTS = AccessRequest.of(LEDGER, 12).withExclusive();

    @BeforeEach
    void enterWorld() {
        StandIn.reset();
        StandIn.useWorld();
    }

    @AfterEach
    void leaveWorld() {
        StandIn.reset();
    }

    @Test
    void closeReleasesOnceAndAgainIsHarmless() {
        Access access = Access.open(REPORTS);
        long handle = access.handle();
        assertTrue(access.isOpen());
        access.close();
        assertFalse(access.isOpen());
        assertEquals(0, access.handle());
        assertEquals(0, VarnixJNI.vxCheckBox(handle), "the runtime no longer knows the handle");

        try (Access next = Access.open(REPORTS)) {
            access.close();  // would be refused with INVALID_HANDLE if it released again
            next.check();
        }
    }

    @Test
    void concurrentClosesReleaseExactlyOnce() throws Exception {
        Access access = Access.open(REPORTS);
        ExecutorService pool = Executors.newFixedThreadPool(8);
        try {
            CountDownLatch start = new CountDownLatch(1);
            List<Future<?>> closes = new ArrayList<>();
            for (int i = 0; i < 8; i++) {
                closes.add(pool.submit(() -> {
                    start.await();
                    access.close();
                    return null;
                }));
            }
            start.countDown();
            for (Future<?> f : closes) {
                f.get();  // a second release would throw VxException here
            }
        } finally {
            pool.shutdown();
        }
        try (Access again = Access.open(REPORTS)) {
            assertTrue(again.isOpen());
        }
    }

    @Test
    void tryWithResourcesReleasesWhenTheBodyThrows() {
        assertThrows(IllegalStateException.class, () -> {
            try (Access access = Access.open(REPORTS)) {
                throw new IllegalStateException("the program fails");
            }
        });
        try (Access again = Access.open(REPORTS)) {
            assertTrue(again.isOpen());
        }
    }

    static Stream<Arguments> refusedRequests() {
        return Stream.of(
                Arguments.of(AccessRequest.of(LEDGER, 99), VxError.ENTRY_NOT_FOUND, 41),
                Arguments.of(AccessRequest.of(LEDGER, 11).withBox(new Box(1, 8, 1, 7777777)), VxError.BOX_NOT_FOUND, 40),
                Arguments.of(AccessRequest.of(LEDGER, 12).withFeatures(0x4), VxError.FEATURE_NOT_LICENSED, 44),
                Arguments.of(AccessRequest.of(LEDGER, 13), VxError.ENTRY_EXPIRED, 45),
                Arguments.of(REPORTS, VxError.ENTRY_LOCKED, 43),
                Arguments.of(AccessRequest.of(LEDGER, 12), VxError.ENTRY_LOCKED, 43));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("refusedRequests")
    void refusedAccessThrowsTheRuntimesCodeAndName(AccessRequest request, VxError error, int code) {
        try (Access held = Access.open(REPORTS)) {
            VxException e = assertThrows(VxException.class, () -> Access.open(request));
            assertEquals(code, e.code());
            assertEquals(error, e.error());
            assertEquals("vxAccess", e.operation());
            assertEquals("vxAccess failed: " + error + " (" + code + "), " + error.description(), e.getMessage());
        }
    }

    @Test
    void theLastLicenceRefusesWithNoMoreLicenses() {
        try (Access a = Access.open(CHARTS, 21); Access b = Access.open(CHARTS, 21)) {
            VxException e = assertThrows(VxException.class, () -> Access.open(CHARTS, 21));
            assertEquals(VxError.NO_MORE_LICENSES, e.error());
        }
        Access.open(CHARTS, 21).close();
    }

    @ParameterizedTest(name = "{0}: {1}")
    @CsvSource({"0, NONE", "20, INVALID_HANDLE", "42, NO_MORE_LICENSES", "105, MISSING_ARGUMENT", "108, NO_MEMORY",
        "112, MISSING_SIGNED_TIME", "304, REFUSED_OVERLOAD", "-1, UNKNOWN", "7777, UNKNOWN"})
    void everyCodeHasAName(int code, VxError error) {
        assertEquals(error, VxError.of(code));
        assertEquals(error, new VxException("op", code).error());
        assertEquals(code, new VxException("op", code).code());
    }

    static Stream<Arguments> bridgeRefusals() {
        Supplier<Long> nullAccess = () -> VarnixJNI.vxAccess(0, null);
        Supplier<Long> nullSignedTime = () -> (long) VarnixJNI.vxGetInfo(0, 0, (Varnix.VXSIGNEDTIME) null);
        Supplier<Long> refusedOverload = () -> (long) VarnixJNI.vxCreateLicenseFile(0, 0, "x");
        return Stream.of(Arguments.of(nullAccess, VxError.MISSING_ARGUMENT),
                Arguments.of(nullSignedTime, VxError.MISSING_SIGNED_TIME),
                Arguments.of(refusedOverload, VxError.REFUSED_OVERLOAD));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("bridgeRefusals")
    void theBridgesOwnRefusalsAreNamedFromTheLastError(Supplier<Long> call, VxError error) {
        assertEquals(0L, call.get());
        VxException e = VxException.fromLastError("raw");
        assertEquals(error, e.error());
        assertEquals(error.code(), e.code());
        assertTrue(e.getMessage().contains(error.name() + " (" + error.code() + ")"), e.getMessage());
    }

    @Test
    void listsMatchTheRawNatives() {
        Varnix.VXBOXINFO[] raw = new Varnix.VXBOXINFO[VarnixJNI.vxGetBoxes(0, 0, null)];
        VarnixJNI.vxGetBoxes(0, 0, raw);
        List<Box> boxes = VxRuntime.boxes();
        assertEquals(raw.length, boxes.size());
        for (int i = 0; i < raw.length; i++) {
            assertEquals(new Box(raw[i].majorVersion, raw[i].minorVersion, raw[i].boxMask, raw[i].serialNumber),
                    boxes.get(i));

            Varnix.VXBOXENTRY2[] entries = new Varnix.VXBOXENTRY2[VarnixJNI.vxGetBoxContents2(0, 0, 0, raw[i], null)];
            VarnixJNI.vxGetBoxContents2(0, 0, 0, raw[i], entries);
            List<Entry> listed = VxRuntime.entries(boxes.get(i));
            assertEquals(entries.length, listed.size());
            for (int j = 0; j < entries.length; j++) {
                Entry e = listed.get(j);
                assertEquals(entries[j].firmCode, e.firmCode());
                assertEquals(entries[j].productCode, e.productCode());
                assertEquals(entries[j].firmItemText.toString(), e.firmItemText());
                assertEquals(EntryOption.fromBits(entries[j].setPios), e.options());
                assertEquals(entries[j].featureMap, e.featureMap());
                assertEquals(entries[j].licenseQuantity, e.licenseQuantity());
                assertEquals(entries[j].unitCounter, e.unitCounter());
            }
        }

        Varnix.VXLICENSEINFO[] licences = new Varnix.VXLICENSEINFO[VarnixJNI.vxGetLicenseInfo(0, null)];
        VarnixJNI.vxGetLicenseInfo(0, licences);
        List<License> listed = VxRuntime.licenses();
        assertEquals(licences.length, listed.size());
        for (int i = 0; i < licences.length; i++) {
            assertEquals(new License(licences[i].firmCode, licences[i].idOem, licences[i].description.toString(),
                    licences[i].firmItemText.toString()), listed.get(i));
        }
    }

    @Test
    void listsAndTheirRecordsAreImmutable() {
        List<Entry> entries = VxRuntime.entries(VxRuntime.boxes().get(0));
        assertThrows(UnsupportedOperationException.class, () -> entries.remove(0));
        assertThrows(UnsupportedOperationException.class, () -> entries.get(1).options().clear());
        assertThrows(UnsupportedOperationException.class, () -> VxRuntime.licenses().clear());
        assertThrows(UnsupportedOperationException.class, () -> VxRuntime.boxes().clear());
    }

    @Test
    void entriesCarryTheirOptions() {
        Box first = VxRuntime.boxes().get(0);
        List<Entry> ledger = VxRuntime.entries(first, LEDGER);
        assertEquals(List.of(0L, 11L, 12L, 13L), ledger.stream().map(Entry::productCode).toList());
        assertTrue(ledger.get(0).isFirmItem());
        Entry reports = ledger.get(2);
        assertEquals(Set.of(EntryOption.FEATURE_MAP, EntryOption.LICENSE_QUANTITY, EntryOption.EXPIRATION_TIME),
                reports.options());
        assertEquals(Instant.parse("2026-12-31T23:59:59Z"), reports.expiration().orElseThrow());
        assertTrue(ledger.get(1).expiration().isEmpty());
        assertEquals(List.of(), VxRuntime.entries(first, 999999));
        VxException e = assertThrows(VxException.class, () -> VxRuntime.entries(new Box(1, 8, 1, 7777777)));
        assertEquals(VxError.BOX_NOT_FOUND, e.error());
    }

    @Test
    void informationQueriesAnswerForTheAccesssBox() {
        Box second = VxRuntime.boxes().get(1);
        try (Access access = Access.open(AccessRequest.of(LEDGER, 11).withBox(second))) {
            access.check();
            access.revalidate();
            assertEquals(second, access.box());
            assertEquals(4000, access.memory().freeBytes());
            BoxTime time = access.boxTime();
            assertEquals(Duration.ofSeconds(5), Duration.between(time.certifiedTime(), time.boxTime()));
            assertTrue(!time.certifiedTime().isBefore(Instant.parse("2026-06-01T08:00:00Z")));
            assertEquals(List.of(LEDGER), access.licenses().stream().map(License::firmCode).toList());
        }
    }

    @Test
    void cryptRoundTripsByCopyAndInPlace() {
        try (Access access = Access.open(LEDGER, 12)) {
            CryptKey key = new CryptKey(2026, 0x1);
            byte[] plain = "Quarterly figures".getBytes(java.nio.charset.StandardCharsets.UTF_8);
            byte[] original = plain.clone();

            byte[] sealed = access.encrypt(key, plain);
            assertArrayEquals(original, plain, "encrypt leaves its input alone");
            assertFalse(java.util.Arrays.equals(plain, sealed));
            assertArrayEquals(plain, access.decrypt(key, sealed));

            byte[] data = plain.clone();
            access.encryptInPlace(key, data);
            assertArrayEquals(sealed, data);
            access.decryptInPlace(key, data);
            assertArrayEquals(plain, data);

            assertArrayEquals(new byte[0], access.encrypt(key, new byte[0]));
            assertNotEquals(java.util.Arrays.toString(sealed),
                    java.util.Arrays.toString(access.encrypt(CryptKey.of(2027), plain)));
        }
    }

    @Test
    void aRefusedCryptThrowsAndLeavesTheDataAlone() {
        try (Access access = Access.open(LEDGER, 12)) {
            byte[] data = {1, 2, 3};
            VxException e = assertThrows(VxException.class, () -> access.encryptInPlace(new CryptKey(1, 0x4), data));
            assertEquals(VxError.FEATURE_NOT_LICENSED, e.error());
            assertEquals("vxCrypt2", e.operation());
            assertArrayEquals(new byte[] {1, 2, 3}, data);
        }
    }

    static Stream<Arguments> accessCalls() {
        Consumer<Access> check = Access::check;
        Consumer<Access> revalidate = Access::revalidate;
        Consumer<Access> box = Access::box;
        Consumer<Access> time = Access::boxTime;
        Consumer<Access> memory = Access::memory;
        Consumer<Access> licenses = Access::licenses;
        Consumer<Access> encrypt = a -> a.encrypt(CryptKey.of(1), new byte[1]);
        Consumer<Access> decrypt = a -> a.decryptInPlace(CryptKey.of(1), new byte[1]);
        return Stream.of(Arguments.of("check", check), Arguments.of("revalidate", revalidate),
                Arguments.of("box", box), Arguments.of("boxTime", time), Arguments.of("memory", memory),
                Arguments.of("licenses", licenses), Arguments.of("encrypt", encrypt),
                Arguments.of("decryptInPlace", decrypt));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("accessCalls")
    void aClosedAccessRefusesEveryCall(String name, Consumer<Access> call) {
        Access access = Access.open(LEDGER, 12);
        call.accept(access);
        access.close();
        assertThrows(IllegalStateException.class, () -> call.accept(access));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("outOfRange")
    void valuesOutsideTheRuntimesFieldsAreRefused(String name, Runnable make) {
        assertThrows(IllegalArgumentException.class, make::run);
    }

    static Stream<Arguments> outOfRange() {
        Runnable firm = () -> AccessRequest.of(-1, 1);
        Runnable product = () -> AccessRequest.of(1, 0x1_0000_0000L);
        Runnable mask = () -> AccessRequest.of(1, 1).withBox(new Box(1, 1, 0x10000, 1));
        Runnable key = () -> new CryptKey(0x1_0000_0000L, 0);
        Runnable feature = () -> new CryptKey(0, -1);
        return Stream.of(Arguments.of("firm code -1", firm), Arguments.of("product code 2^32", product),
                Arguments.of("box mask 65536", mask), Arguments.of("encryption code 2^32", key),
                Arguments.of("feature code -1", feature));
    }
}
