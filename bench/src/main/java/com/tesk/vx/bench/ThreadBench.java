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
import org.openjdk.jmh.annotations.Threads;
import org.openjdk.jmh.annotations.Warmup;

/**
 * The access and box information cases on 1, 4 and all cores at once, each thread with objects of
 * its own: the per-call time stays flat unless the bridge or the stand-in writes a shared cache
 * line (or takes a lock) on the way. The shape floors show what the JVM's own JNI calls do on
 * all cores.
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class ThreadBench {
    Varnix.VXACCESS access;
    Varnix.VXBOXINFO boxInfo;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        access = Fixtures.access();
        boxInfo = Fixtures.access().vxBoxInfo;
    }

    @Benchmark
    @Threads(1)
    public long access_threads1() {
        return VarnixJNI.vxAccess(0x21, access);
    }

    @Benchmark
    @Threads(4)
    public long access_threads4() {
        return VarnixJNI.vxAccess(0x21, access);
    }

    @Benchmark
    @Threads(Threads.MAX)
    public long access_threadsN() {
        return VarnixJNI.vxAccess(0x21, access);
    }

    @Benchmark
    @Threads(Threads.MAX)
    public long access_threadsN_shape() {
        return ShapeNatives.access(0x21, access);
    }

    @Benchmark
    @Threads(1)
    public int boxInfo_threads1() {
        return VarnixJNI.vxGetInfo(1, 2, boxInfo);
    }

    @Benchmark
    @Threads(4)
    public int boxInfo_threads4() {
        return VarnixJNI.vxGetInfo(1, 2, boxInfo);
    }

    @Benchmark
    @Threads(Threads.MAX)
    public int boxInfo_threadsN() {
        return VarnixJNI.vxGetInfo(1, 2, boxInfo);
    }

    @Benchmark
    @Threads(Threads.MAX)
    public int boxInfo_threadsN_shape() {
        return ShapeNatives.boxInfo(1, 2, boxInfo);
    }
}
