package com.tesk.vx.api;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.SimulatedWorld;
import com.tesk.vx.testsupport.StandIn;
import com.tesk.vx.testsupport.StandInTest;
import java.time.Duration;
import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.function.Consumer;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** The api layer against the stand-in's world, on the world's vocabulary, through the real natives. */
@StandInTest(mode = StandIn.Mode.WORLD)
class LayerTest {
    static final VxRuntime RUNTIME = VxRuntime.using(SimulatedWorld.vocabulary());
    static final long LEDGER = 600011;
    static final long CHARTS = 600022;
    static final AccessRequest REPORTS = AccessRequest.of(LEDGER, 12).withExclusive();

    @Test
    void closeReleasesOnceAndAgainIsHarmless() {
        Access access = RUNTIME.open(REPORTS);
        long handle = access.handle();
        assertTrue(access.isOpen());
        access.close();
        assertFalse(access.isOpen());
        assertEquals(0, access.handle());
        assertEquals(0, VarnixJNI.vxCheckBox(handle), "the runtime no longer knows the handle");

        try (Access next = RUNTIME.open(REPORTS)) {
            access.close();  // would be refused with the world's INVALID_HANDLE if it released again
            next.check();
        }
    }

    @Test
    void concurrentClosesReleaseExactlyOnce() throws Exception {
        Access access = RUNTIME.open(REPORTS);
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
        try (Access again = RUNTIME.open(REPORTS)) {
            assertTrue(again.isOpen());
        }
    }

    @Test
    void tryWithResourcesReleasesWhenTheBodyThrows() {
        assertThrows(IllegalStateException.class, () -> {
            try (Access access = RUNTIME.open(REPORTS)) {
                throw new IllegalStateException("the program fails");
            }
        });
        try (Access again = RUNTIME.open(REPORTS)) {
            assertTrue(again.isOpen());
        }
    }

    static Stream<Arguments> refusedRequests() {
        return Stream.of(
                Arguments.of(AccessRequest.of(LEDGER, 99), "ENTRY_NOT_FOUND", 41),
                Arguments.of(AccessRequest.of(LEDGER, 11).withBox(new Box(1, 8, 1, 7777777)), "BOX_NOT_FOUND", 40),
                Arguments.of(AccessRequest.of(LEDGER, 12).withFeatures(0x4), "FEATURE_NOT_LICENSED", 44),
                Arguments.of(AccessRequest.of(LEDGER, 13), "ENTRY_EXPIRED", 45),
                Arguments.of(REPORTS, "ENTRY_LOCKED", 43),
                Arguments.of(AccessRequest.of(LEDGER, 12), "ENTRY_LOCKED", 43));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("refusedRequests")
    void refusedAccessThrowsTheWorldsCodeAndName(AccessRequest request, String name, int code) {
        try (Access held = RUNTIME.open(REPORTS)) {
            VxException e = assertThrows(VxException.class, () -> RUNTIME.open(request));
            String description = SimulatedWorld.vocabulary().errors().get(code).description();
            assertEquals(code, e.code());
            assertEquals(Optional.of(name), e.name());
            assertEquals(Optional.of(description), e.description());
            assertEquals(Optional.empty(), e.bridgeError());
            assertEquals("vxAccess", e.operation());
            assertEquals("vxAccess failed: " + name + " (" + code + "), " + description, e.getMessage());
        }
    }

    @Test
    void theLastLicenceRefusesWithNoMoreLicenses() {
        try (Access a = RUNTIME.open(CHARTS, 21); Access b = RUNTIME.open(CHARTS, 21)) {
            VxException e = assertThrows(VxException.class, () -> RUNTIME.open(CHARTS, 21));
            assertEquals(Optional.of("NO_MORE_LICENSES"), e.name());
        }
        RUNTIME.open(CHARTS, 21).close();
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
        VxException e = VxException.fromLastError("raw", SimulatedWorld.vocabulary());
        assertEquals(Optional.of(error), e.bridgeError());
        assertEquals(error.code(), e.code());
        assertEquals("raw failed: " + error.name() + " (" + error.code() + "), " + error.description(), e.getMessage());
    }

    @Test
    void listsMatchTheRawNatives() {
        Varnix.VXBOXINFO[] raw = new Varnix.VXBOXINFO[VarnixJNI.vxGetBoxes(0, 0, null)];
        VarnixJNI.vxGetBoxes(0, 0, raw);
        List<Box> boxes = RUNTIME.boxes();
        assertEquals(raw.length, boxes.size());
        for (int i = 0; i < raw.length; i++) {
            assertEquals(new Box(raw[i].majorVersion, raw[i].minorVersion, raw[i].boxMask, raw[i].serialNumber),
                    boxes.get(i));

            Varnix.VXBOXENTRY2[] entries = new Varnix.VXBOXENTRY2[VarnixJNI.vxGetBoxContents2(0, 0, 0, raw[i], null)];
            VarnixJNI.vxGetBoxContents2(0, 0, 0, raw[i], entries);
            List<Entry> listed = RUNTIME.entries(boxes.get(i));
            assertEquals(entries.length, listed.size());
            for (int j = 0; j < entries.length; j++) {
                Entry e = listed.get(j);
                assertEquals(entries[j].firmCode, e.firmCode());
                assertEquals(entries[j].productCode, e.productCode());
                assertEquals(entries[j].firmItemText.toString(), e.firmItemText());
                assertEquals(SimulatedWorld.vocabulary().optionsIn(entries[j].setPios), e.options());
                assertEquals(entries[j].featureMap, e.featureMap());
                assertEquals(entries[j].licenseQuantity, e.licenseQuantity());
                assertEquals(entries[j].unitCounter, e.unitCounter());
            }
        }

        Varnix.VXLICENSEINFO[] licences = new Varnix.VXLICENSEINFO[VarnixJNI.vxGetLicenseInfo(0, null)];
        VarnixJNI.vxGetLicenseInfo(0, licences);
        List<License> listed = RUNTIME.licenses();
        assertEquals(licences.length, listed.size());
        for (int i = 0; i < licences.length; i++) {
            assertEquals(new License(licences[i].firmCode, licences[i].idOem, licences[i].description.toString(),
                    licences[i].firmItemText.toString()), listed.get(i));
        }
    }

    @Test
    void listsAndTheirRecordsAreImmutable() {
        List<Entry> entries = RUNTIME.entries(RUNTIME.boxes().get(0));
        assertThrows(UnsupportedOperationException.class, () -> entries.remove(0));
        assertThrows(UnsupportedOperationException.class, () -> entries.get(1).options().clear());
        assertThrows(UnsupportedOperationException.class, () -> RUNTIME.licenses().clear());
        assertThrows(UnsupportedOperationException.class, () -> RUNTIME.boxes().clear());
    }

    @Test
    void entriesCarryTheirOptions() {
        Box first = RUNTIME.boxes().get(0);
        List<Entry> ledger = RUNTIME.entries(first, LEDGER);
        assertEquals(List.of(0L, 11L, 12L, 13L), ledger.stream().map(Entry::productCode).toList());
        assertTrue(ledger.get(0).isFirmItem());
        Entry reports = ledger.get(2);
        assertEquals(Set.of(EntryOption.FEATURE_MAP, EntryOption.LICENSE_QUANTITY, EntryOption.EXPIRATION_TIME),
                reports.options());
        assertEquals(Instant.parse("2026-12-31T23:59:59Z"), reports.expiration().orElseThrow());
        assertTrue(ledger.get(1).expiration().isEmpty());
        assertEquals(List.of(), RUNTIME.entries(first, 999999));
        VxException e = assertThrows(VxException.class, () -> RUNTIME.entries(new Box(1, 8, 1, 7777777)));
        assertEquals(Optional.of("BOX_NOT_FOUND"), e.name());
    }

    @Test
    void informationQueriesAnswerForTheAccesssBox() {
        Box second = RUNTIME.boxes().get(1);
        try (Access access = RUNTIME.open(AccessRequest.of(LEDGER, 11).withBox(second))) {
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
        try (Access access = RUNTIME.open(LEDGER, 12)) {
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
        try (Access access = RUNTIME.open(LEDGER, 12)) {
            byte[] data = {1, 2, 3};
            VxException e = assertThrows(VxException.class, () -> access.encryptInPlace(new CryptKey(1, 0x4), data));
            assertEquals(Optional.of("FEATURE_NOT_LICENSED"), e.name());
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
        Access access = RUNTIME.open(LEDGER, 12);
        call.accept(access);
        access.close();
        assertThrows(IllegalStateException.class, () -> call.accept(access));
    }
}
