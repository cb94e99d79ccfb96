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
 * The first use of a record class in a fresh JVM. The bridge is loaded and the native linked
 * beforehand (a call with a null record is refused before any class is looked up), so the
 * measured call pays for filling the VXBOXINFO cache and for the call itself. A single shot
 * also carries JMH's own first-invocation cost, so the same shot with the cache filled during
 * setup is measured too: the difference is the cost of the first use.
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.SingleShotTime)
@OutputTimeUnit(TimeUnit.MICROSECONDS)
@Warmup(iterations = 0)
@Measurement(iterations = 1)
@Fork(value = 20, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class FirstCallBench {
    Varnix.VXBOXINFO info;

    @State(Scope.Thread)
    public static class Filled {
        @Setup
        public void fill() {
            BenchNatives.useFastMode();
            VarnixJNI.vxGetInfo(1, 2, new Varnix.VXBOXINFO());
        }
    }

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        VarnixJNI.vxGetInfo(1, 2, (Varnix.VXBOXINFO) null);
        info = new Varnix.VXBOXINFO();
    }

    @Benchmark
    public int firstCall_bridge() {
        return VarnixJNI.vxGetInfo(1, 2, info);
    }

    @Benchmark
    public int firstCall_cacheFilled(Filled filled) {
        return VarnixJNI.vxGetInfo(1, 2, info);
    }
}
