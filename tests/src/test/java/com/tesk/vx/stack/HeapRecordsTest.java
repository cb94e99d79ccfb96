package com.tesk.vx.stack;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.testsupport.ChildJvm;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.condition.DisabledOnOs;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * A record too large for a native's frame lives on the heap; one that cannot be allocated is
 * refused with 108 before the runtime is called, and the caller's arrays keep what they held.
 */
@DisabledOnOs(value = OS.WINDOWS, disabledReason = "fails allocations through LD_PRELOAD, which Windows lacks")
class HeapRecordsTest {
    /** One JVM whose calloc fails for the heap records' sizes serves every row. */
    private static final ChildJvm.Once WITHOUT_MEMORY = new ChildJvm.Once(() -> {
        Path library = Path.of(System.getProperty("vx.nativeDir"), "libvxfailcalloc.so");
        assertTrue(Files.isRegularFile(library), library + " is built with the test libraries");
        return ChildJvm.runWith(ChildJvm.logs(), List.of(), Map.of("LD_PRELOAD", library.toString(),
                "VX_FAIL_CALLOC_SIZES", HeapRecordsWithoutMemory.SIZES), HeapRecordsWithoutMemory.class.getName());
    });

    @ParameterizedTest(name = "{0}")
    @CsvSource({"vxProgram/ADD_PRODUCTITEM", "vxProgram/UPDATE_PRODUCTITEM", "vxProgram/UPDATE_FIRMITEM",
        "vxCreateSequence/ADD_PRODUCTITEM", "vxCreateSequence/UPDATE_PRODUCTITEM", "vxCreateSequence/UPDATE_FIRMITEM",
        "vxActLicenseControlCreate", "vxActLicenseControlCreateLicenseInfo",
        "vxActLicenseControlCreateLicenseRequestFile", "vxActLicenseControlGetFileInfo",
        "vxActLicenseControlGetFileInfo2", "vxGetInfoVxActLicenseInfo", "vxGetInfoVxActLicenseInfo2"})
    void recordThatCannotBeAllocatedIsRefusedWith108(String name) throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "the sanitizer's runtime owns the allocator");
        ChildJvm.Result result = WITHOUT_MEMORY.result();

        assertEquals(0, result.exitCode(), result.output());
        assertTrue(result.output().contains(name + " result=0 calls=[VxSetLastErrorCode] lastError=108 kept=true"),
                result.output());
    }
}
