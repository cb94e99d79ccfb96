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
@Warmup(iterations = 3, time = 1)
@Measurement(iterations = 5, time = 1)
@Fork(value = 1, jvmArgsAppend = {"--enable-native-access=ALL-UNNAMED"})
public class FfmRecordBench {
    Varnix.VXACCESS access;
    MemorySegment accessSegment;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        access = Fixtures.access();
        accessSegment = Arena.ofAuto().allocate(176);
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
}
