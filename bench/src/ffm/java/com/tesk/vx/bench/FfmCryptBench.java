package com.tesk.vx.bench;

import static java.lang.foreign.ValueLayout.JAVA_BYTE;
import static java.lang.foreign.ValueLayout.JAVA_INT_UNALIGNED;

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
import org.openjdk.jmh.annotations.Param;
import org.openjdk.jmh.annotations.Scope;
import org.openjdk.jmh.annotations.Setup;
import org.openjdk.jmh.annotations.State;
import org.openjdk.jmh.annotations.Warmup;

/** vxCrypt's cases through FFM: record and data copied into pre-allocated segments and back. */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class FfmCryptBench {
    @Param({"64", "4096", "1048576"})
    public int size;

    byte[] data;
    Varnix.VXCRYPT crypt;
    MemorySegment record;
    MemorySegment segment;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        Arena arena = Arena.ofAuto();
        data = Fixtures.data(size);
        crypt = Fixtures.crypt();
        record = arena.allocate(40);
        segment = arena.allocate(size);
    }

    @Benchmark
    public int crypt_ffm() throws Throwable {
        MemorySegment r = record;
        Varnix.VXBASECRYPT b = crypt.vxBaseCrypt;
        r.set(JAVA_INT_UNALIGNED, 0, (int) b.ctrl);
        r.set(JAVA_INT_UNALIGNED, 4, (int) b.keyExtType);
        r.set(JAVA_INT_UNALIGNED, 8, (int) b.encryptionCode);
        r.set(JAVA_INT_UNALIGNED, 12, (int) b.encryptionCodeOptions);
        r.set(JAVA_INT_UNALIGNED, 16, (int) b.featureCode);
        r.set(JAVA_INT_UNALIGNED, 20, (int) b.crc);
        MemorySegment.copy(crypt.initKey, 0, r, JAVA_BYTE, 24, Math.min(16, crypt.initKey.length));
        MemorySegment.copy(data, 0, segment, JAVA_BYTE, 0, size);
        int result = (int) Ffm.CRYPT.invokeExact(1L, 2, r, segment, size);
        MemorySegment.copy(segment, JAVA_BYTE, 0, data, 0, size);
        b.ctrl = FfmRecordBench.u32(r, 0);
        b.keyExtType = FfmRecordBench.u32(r, 4);
        b.encryptionCode = FfmRecordBench.u32(r, 8);
        b.encryptionCodeOptions = FfmRecordBench.u32(r, 12);
        b.featureCode = FfmRecordBench.u32(r, 16);
        b.crc = FfmRecordBench.u32(r, 20);
        MemorySegment.copy(r, JAVA_BYTE, 24, crypt.initKey, 0, Math.min(16, crypt.initKey.length));
        return result;
    }
}
