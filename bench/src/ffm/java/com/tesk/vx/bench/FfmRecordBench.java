package com.tesk.vx.bench;

import static java.lang.foreign.ValueLayout.JAVA_BYTE;
import static java.lang.foreign.ValueLayout.JAVA_INT_UNALIGNED;
import static java.lang.foreign.ValueLayout.JAVA_SHORT_UNALIGNED;

import com.tesk.vx.Varnix;
import java.lang.foreign.Arena;
import java.lang.foreign.MemorySegment;
import java.util.concurrent.TimeUnit;
import org.openjdk.jmh.annotations.Benchmark;
import org.openjdk.jmh.annotations.BenchmarkMode;
import org.openjdk.jmh.annotations.Fork;
import org.openjdk.jmh.annotations.Measurement;
import org.openjdk.jmh.annotations.Mode;
import org.openjdk.jmh.annotations.OutputTimeUnit;
import org.openjdk.jmh.annotations.Scope;
import org.openjdk.jmh.annotations.Setup;
import org.openjdk.jmh.annotations.State;
import org.openjdk.jmh.annotations.Warmup;

/** The record cases through FFM with pre-allocated segments, in the same run as the others. */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class FfmRecordBench {
    Varnix.VXACCESS access;
    MemorySegment accessSegment;
    Varnix.VXBOXINFO boxInfo;
    MemorySegment boxInfoSegment;
    Varnix.VXCREDENTIAL credential;
    MemorySegment credentialSegment;
    Varnix.VXLICENSEINFO[] licenses;
    MemorySegment licenseSegment;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        Arena arena = Arena.ofAuto();
        access = Fixtures.access();
        accessSegment = arena.allocate(176);
        boxInfo = Fixtures.access().vxBoxInfo;
        boxInfoSegment = arena.allocate(144);
        credential = new Varnix.VXCREDENTIAL();
        credentialSegment = arena.allocate(240);
        licenses = Fixtures.licenses(RecordBench.LICENSES);
        licenseSegment = arena.allocate(536L * RecordBench.LICENSES);
    }

    static void getBoxInfo(MemorySegment s, long at, Varnix.VXBOXINFO b) {
        b.majorVersion = s.get(JAVA_BYTE, at) & 0xFF;
        b.minorVersion = s.get(JAVA_BYTE, at + 1) & 0xFF;
        b.boxMask = s.get(JAVA_SHORT_UNALIGNED, at + 2);
        b.serialNumber = s.get(JAVA_INT_UNALIGNED, at + 4) & 0xFFFFFFFFL;
        b.boxKeyId = s.get(JAVA_SHORT_UNALIGNED, at + 8);
        b.userKeyId = s.get(JAVA_SHORT_UNALIGNED, at + 10);
        MemorySegment.copy(s, JAVA_BYTE, at + 12, b.boxPublicKey, 0, Math.min(64, b.boxPublicKey.length));
        MemorySegment.copy(s, JAVA_BYTE, at + 76, b.serialPublicKey, 0, Math.min(64, b.serialPublicKey.length));
        b.extendedSerial = s.get(JAVA_INT_UNALIGNED, at + 140) & 0xFFFFFFFFL;
    }

    static long u32(MemorySegment s, long at) {
        return s.get(JAVA_INT_UNALIGNED, at) & 0xFFFFFFFFL;
    }

    static void putBoxInfo(MemorySegment s, long at, Varnix.VXBOXINFO b) {
        s.set(JAVA_BYTE, at, (byte) b.majorVersion);
        s.set(JAVA_BYTE, at + 1, (byte) b.minorVersion);
        s.set(JAVA_SHORT_UNALIGNED, at + 2, b.boxMask);
        s.set(JAVA_INT_UNALIGNED, at + 4, (int) b.serialNumber);
        s.set(JAVA_SHORT_UNALIGNED, at + 8, b.boxKeyId);
        s.set(JAVA_SHORT_UNALIGNED, at + 10, b.userKeyId);
        MemorySegment.copy(b.boxPublicKey, 0, s, JAVA_BYTE, at + 12, Math.min(64, b.boxPublicKey.length));
        MemorySegment.copy(b.serialPublicKey, 0, s, JAVA_BYTE, at + 76, Math.min(64, b.serialPublicKey.length));
        s.set(JAVA_INT_UNALIGNED, at + 140, (int) b.extendedSerial);
    }

    @Benchmark
    public long access_ffm() throws Throwable {
        MemorySegment s = accessSegment;
        Varnix.VXACCESS a = access;
        s.set(JAVA_INT_UNALIGNED, 0, (int) a.ctrl);
        s.set(JAVA_INT_UNALIGNED, 4, (int) a.firmCode);
        s.set(JAVA_INT_UNALIGNED, 8, (int) a.productCode);
        s.set(JAVA_INT_UNALIGNED, 12, (int) a.featureCode);
        s.set(JAVA_INT_UNALIGNED, 16, (int) a.usedRuntimeVersion);
        s.set(JAVA_INT_UNALIGNED, 20, (int) a.idProcess);
        s.set(JAVA_SHORT_UNALIGNED, 24, a.productItemReference);
        MemorySegment.copy(a.ipv4address, 0, s, JAVA_BYTE, 28, Math.min(4, a.ipv4address.length));
        putBoxInfo(s, 32, a.vxBoxInfo);
        return ((int) Ffm.ACCESS.invokeExact(0x21, s)) & 0xFFFFFFFFL;
    }

    @Benchmark
    public int boxInfo_ffm() throws Throwable {
        MemorySegment s = boxInfoSegment;
        putBoxInfo(s, 0, boxInfo);
        int result = (int) Ffm.GET_INFO.invokeExact(1L, 2, s, 144);
        getBoxInfo(s, 0, boxInfo);
        return result;
    }

    @Benchmark
    public int credential_ffm() throws Throwable {
        Fixtures.clear(credential);
        MemorySegment s = credentialSegment;
        s.fill((byte) 0);
        int result = (int) Ffm.GET_INFO.invokeExact(1L, 3, s, 240);
        Varnix.VXCREDENTIAL c = credential;
        c.pid = u32(s, 0);
        c.session = u32(s, 4);
        c.cleanupTime = u32(s, 8);
        c.maxLifeTime = u32(s, 12);
        c.creationTime = u32(s, 16);
        c.accessCtrl = u32(s, 20);
        c.expirationTime = u32(s, 24);
        c.userDefinedID = u32(s, 28);
        c.userDefinedText.append(s.asSlice(32, 128).getString(0));
        c.username.append(s.asSlice(160, 32).getString(0));
        c.otherBorrowFirmCode = u32(s, 192);
        c.otherBorrowProductCode = u32(s, 196);
        c.otherBorrowFeatureMap = u32(s, 200);
        c.otherBorrowSerial = u32(s, 204);
        c.otherBorrowMask = s.get(JAVA_SHORT_UNALIGNED, 208);
        return result;
    }

    @Benchmark
    public int licenseInfo100_ffm() throws Throwable {
        Fixtures.clear(licenses);
        MemorySegment s = licenseSegment;
        int result = (int) Ffm.GET_LICENSE_INFO.invokeExact(1L, s, RecordBench.LICENSES);
        int m = Math.min(result, RecordBench.LICENSES);
        for (int i = 0; i < m; i++) {
            long at = 536L * i;
            Varnix.VXLICENSEINFO l = licenses[i];
            l.ctrl = u32(s, at);
            l.firmCode = u32(s, at + 4);
            l.idOem = u32(s, at + 8);
            l.fsbFirmCode = u32(s, at + 12);
            l.fsbProductCode = u32(s, at + 16);
            l.description.append(s.asSlice(at + 24, 256).getString(0));
            l.firmItemText.append(s.asSlice(at + 280, 256).getString(0));
        }
        return result;
    }
}
