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
import org.openjdk.jmh.annotations.Param;
import org.openjdk.jmh.annotations.Scope;
import org.openjdk.jmh.annotations.Setup;
import org.openjdk.jmh.annotations.State;
import org.openjdk.jmh.annotations.Warmup;

/**
 * The licence list and the entry-data list at 1, 100 and 10,000 elements, through the bridge and
 * through their shape floors. Per element, the time stays flat unless a step grows with the list
 * (a quadratic loop, a local reference table that fills up).
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class ListBench {
    static final long ENTRY_DATA = 0x16;

    @Param({"1", "100", "10000"})
    public int size;

    Varnix.VXLICENSEINFO[] licenses;
    Varnix.VXENTRYDATA[] entries;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        licenses = Fixtures.licenses(size);
        entries = Fixtures.entries(size);
    }

    @Benchmark
    public int licenses_bridge() {
        Fixtures.clear(licenses);
        return VarnixJNI.vxGetLicenseInfo(1, licenses);
    }

    @Benchmark
    public int licenses_shape() {
        Fixtures.clear(licenses);
        return ShapeNatives.licenseInfo(1, licenses);
    }

    @Benchmark
    public int entryData_bridge() {
        return VarnixJNI.vxGetInfo(1, ENTRY_DATA, entries);
    }

    @Benchmark
    public int entryData_shape() {
        return ShapeNatives.entryData(1, ENTRY_DATA, entries);
    }
}
