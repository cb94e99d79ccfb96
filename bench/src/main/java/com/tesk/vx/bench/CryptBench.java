package com.tesk.vx.bench;

import com.sun.jna.Memory;
import com.sun.jna.Pointer;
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
 * vxCrypt on data of three sizes: through the bridge, through its shape floor, through JNA with
 * the record and the data copied into native memory and back, and two plain array copies of the
 * same size (the floor of any binding that copies the data in and out). The fast stand-in leaves
 * the data alone.
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class CryptBench {
    @Param({"64", "4096", "1048576"})
    public int size;

    byte[] data;
    byte[] copy;
    Varnix.VXCRYPT crypt;
    Memory jnaRecord;
    Memory jnaData;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        data = Fixtures.data(size);
        copy = new byte[size];
        crypt = Fixtures.crypt();
        jnaRecord = new Memory(40);
        jnaData = new Memory(size);
    }

    @Benchmark
    public int crypt_bridge() {
        return VarnixJNI.vxCrypt(1, 2, crypt, data);
    }

    @Benchmark
    public int crypt_shape() {
        return ShapeNatives.crypt(1, 2, crypt, data);
    }

    @Benchmark
    public int crypt_jna() {
        putCrypt(jnaRecord, crypt);
        jnaData.write(0, data, 0, size);
        int result = Jna.TeskVx.INSTANCE.VxCrypt(1, 2, jnaRecord, jnaData, size);
        jnaData.read(0, data, 0, size);
        getCrypt(jnaRecord, crypt);
        return result;
    }

    @Benchmark
    public byte[] crypt_twoCopies() {
        System.arraycopy(data, 0, copy, 0, size);
        System.arraycopy(copy, 0, data, 0, size);
        return data;
    }

    static void putCrypt(Pointer p, Varnix.VXCRYPT c) {
        Varnix.VXBASECRYPT b = c.vxBaseCrypt;
        p.setInt(0, (int) b.ctrl);
        p.setInt(4, (int) b.keyExtType);
        p.setInt(8, (int) b.encryptionCode);
        p.setInt(12, (int) b.encryptionCodeOptions);
        p.setInt(16, (int) b.featureCode);
        p.setInt(20, (int) b.crc);
        p.write(24, c.initKey, 0, Math.min(16, c.initKey.length));
    }

    static void getCrypt(Pointer p, Varnix.VXCRYPT c) {
        Varnix.VXBASECRYPT b = c.vxBaseCrypt;
        b.ctrl = p.getInt(0) & 0xFFFFFFFFL;
        b.keyExtType = p.getInt(4) & 0xFFFFFFFFL;
        b.encryptionCode = p.getInt(8) & 0xFFFFFFFFL;
        b.encryptionCodeOptions = p.getInt(12) & 0xFFFFFFFFL;
        b.featureCode = p.getInt(16) & 0xFFFFFFFFL;
        b.crc = p.getInt(20) & 0xFFFFFFFFL;
        p.read(24, c.initKey, 0, Math.min(16, c.initKey.length));
    }
}
