package com.tesk.vx.bench;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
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

/**
 * Record natives: each case converts the same Java value objects to the runtime's record (and
 * back where the native writes back), through the bridge and through JNA Structures.
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = 3, time = 1)
@Measurement(iterations = 5, time = 1)
@Fork(value = 1, jvmArgsAppend = {"--enable-native-access=ALL-UNNAMED"})
public class RecordBench {
    Varnix.VXACCESS access;
    JnaRecords.Access jnaAccess;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        access = Fixtures.access();
        jnaAccess = new JnaRecords.Access();
    }

    @Benchmark
    public long access_bridge() {
        return VarnixJNI.vxAccess(0x21, access);
    }

    @Benchmark
    public long access_jnaReused() {
        jnaAccess.from(access);
        return Jna.TeskVx.INSTANCE.VxAccess(0x21, jnaAccess) & 0xFFFFFFFFL;
    }

    @Benchmark
    public long access_jnaNew() {
        JnaRecords.Access s = new JnaRecords.Access();
        s.from(access);
        return Jna.TeskVx.INSTANCE.VxAccess(0x21, s) & 0xFFFFFFFFL;
    }
}
