package com.tesk.vx.bench;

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

/** A native without records: the bridge's vxGetVersion against the floor and the other bindings. */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class FrameBench {
    @Setup
    public void fastRuntime() {
        BenchNatives.useFastMode();
    }

    @Benchmark
    public void floorEmptyNative() {
        BenchNatives.empty();
    }

    @Benchmark
    public long version_bareJni() {
        return BenchNatives.bareGetVersion(1);
    }

    @Benchmark
    public long version_bridge() {
        return VarnixJNI.vxGetVersion(1);
    }

    @Benchmark
    public long version_jna() {
        return Jna.TeskVx.INSTANCE.VxGetVersion(1) & 0xFFFFFFFFL;
    }
}
