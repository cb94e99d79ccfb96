package com.tesk.vx.bench;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;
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
 * back where the native writes back), through the bridge, through its shape floor (the same JNI
 * calls and nothing else) and through a reused JNA Structure.
 */
@State(Scope.Thread)
@BenchmarkMode(Mode.AverageTime)
@OutputTimeUnit(TimeUnit.NANOSECONDS)
@Warmup(iterations = Runs.WARMUPS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Measurement(iterations = Runs.MEASUREMENTS, time = Runs.MILLIS, timeUnit = TimeUnit.MILLISECONDS)
@Fork(value = Runs.FORKS, jvmArgsAppend = Runs.NATIVE_ACCESS)
public class RecordBench {
    static final int LICENSES = 100;
    static final int BOXES = 10;
    static final long SOFTWARE_LICENSE_INFO = 0x21;

    Varnix.VXACCESS access;
    JnaRecords.Access jnaAccess;
    Varnix.VXBOXINFO boxInfo;
    JnaRecords.BoxInfo jnaBoxInfo;
    Varnix.VXCREDENTIAL credential;
    JnaRecords.Credential jnaCredential;
    Varnix.VXLICENSEINFO[] licenses;
    JnaRecords.LicenseInfo[] jnaLicenses;
    Varnix.VXBOXINFO[] boxes;
    JnaRecords.BoxInfo[] jnaBoxes;
    Varnix.VXCREATEITEM item;
    Varnix.VXPROGRAM_DELETE_PRODUCTITEM step;
    JnaRecords.CreateItem jnaItem;
    JnaRecords.DeleteProductItem jnaStep;
    VarnixAct.VXACTLICENSEINFO softwareLicense;

    @Setup
    public void prepare() {
        BenchNatives.useFastMode();
        access = Fixtures.access();
        jnaAccess = new JnaRecords.Access();
        boxInfo = Fixtures.access().vxBoxInfo;
        jnaBoxInfo = new JnaRecords.BoxInfo();
        credential = new Varnix.VXCREDENTIAL();
        jnaCredential = new JnaRecords.Credential();
        licenses = Fixtures.licenses(LICENSES);
        jnaLicenses = (JnaRecords.LicenseInfo[]) new JnaRecords.LicenseInfo().toArray(LICENSES);
        boxes = Fixtures.boxes(BOXES);
        jnaBoxes = (JnaRecords.BoxInfo[]) new JnaRecords.BoxInfo().toArray(BOXES);
        item = Fixtures.createItem();
        step = Fixtures.deleteProductItem();
        jnaItem = new JnaRecords.CreateItem();
        jnaStep = new JnaRecords.DeleteProductItem();
        softwareLicense = Fixtures.softwareLicense();
    }

    @Benchmark
    public long access_bridge() {
        return VarnixJNI.vxAccess(0x21, access);
    }

    @Benchmark
    public long access_shape() {
        return ShapeNatives.access(0x21, access);
    }

    @Benchmark
    public long access_jnaReused() {
        jnaAccess.from(access);
        return Jna.TeskVx.INSTANCE.VxAccess(0x21, jnaAccess) & 0xFFFFFFFFL;
    }


    @Benchmark
    public int boxInfo_bridge() {
        return VarnixJNI.vxGetInfo(1, 2, boxInfo);
    }

    @Benchmark
    public int boxInfo_shape() {
        return ShapeNatives.boxInfo(1, 2, boxInfo);
    }

    @Benchmark
    public int boxInfo_jnaReused() {
        jnaBoxInfo.from(boxInfo);
        int result = Jna.TeskVx.INSTANCE.VxGetInfo(1, 2, jnaBoxInfo, 144);
        jnaBoxInfo.to(boxInfo);
        return result;
    }


    @Benchmark
    public int credential_bridge() {
        Fixtures.clear(credential);
        return VarnixJNI.vxGetInfo(1, 3, credential);
    }

    @Benchmark
    public int credential_shape() {
        Fixtures.clear(credential);
        return ShapeNatives.credential(1, 3, credential);
    }

    @Benchmark
    public int credential_jnaReused() {
        Fixtures.clear(credential);
        int result = Jna.TeskVx.INSTANCE.VxGetInfo(1, 3, jnaCredential, 240);
        jnaCredential.to(credential);
        return result;
    }


    @Benchmark
    public int licenseInfo100_bridge() {
        Fixtures.clear(licenses);
        return VarnixJNI.vxGetLicenseInfo(1, licenses);
    }

    @Benchmark
    public int licenseInfo100_shape() {
        Fixtures.clear(licenses);
        return ShapeNatives.licenseInfo(1, licenses);
    }

    @Benchmark
    public int licenseInfo100_jnaReused() {
        Fixtures.clear(licenses);
        return readLicenses(jnaLicenses);
    }


    @Benchmark
    public int boxList_bridge() {
        return VarnixJNI.vxGetBoxes(1, 0, boxes);
    }

    @Benchmark
    public int boxList_shape() {
        return ShapeNatives.boxList(1, 0, boxes);
    }

    @Benchmark
    public int boxList_jnaReused() {
        int result = Jna.TeskVx.INSTANCE.VxGetBoxes(1, 0, jnaBoxes[0].getPointer(), BOXES);
        for (int i = 0; i < BOXES; i++) {
            jnaBoxes[i].read();
            jnaBoxes[i].to(boxes[i]);
        }
        return result;
    }

    @Benchmark
    public int program_bridge() {
        return VarnixJNI.vxCreateSequence(1, 0, item, step);
    }

    @Benchmark
    public int program_shape() {
        return ShapeNatives.program(1, 0, item, step);
    }

    @Benchmark
    public int program_jnaReused() {
        jnaItem.from(item);
        jnaStep.from(step);
        int result = Jna.TeskVx.INSTANCE.VxCreateSequence(1, 0, jnaItem, jnaStep, 20);
        if (result != 0) {
            jnaStep.to(step);
            jnaItem.to(item);
        }
        return result;
    }

    @Benchmark
    public int softwareLicense_bridge() {
        return VarnixJNI.vxGetInfoVxActLicenseInfo(1, SOFTWARE_LICENSE_INFO, softwareLicense);
    }

    @Benchmark
    public int softwareLicense_shape() {
        return ShapeNatives.softwareLicense(1, SOFTWARE_LICENSE_INFO, softwareLicense);
    }

    private int readLicenses(JnaRecords.LicenseInfo[] structs) {
        int result = Jna.TeskVx.INSTANCE.VxGetLicenseInfo(1, structs[0].getPointer(), LICENSES);
        int m = Math.min(result, LICENSES);
        for (int i = 0; i < m; i++) {
            structs[i].read();
            structs[i].to(licenses[i]);
        }
        return result;
    }
}
