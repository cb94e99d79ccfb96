package com.tesk.vx.boxes;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.testsupport.ChildJvm;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** Buffers that cannot be allocated: the box lists refuse with 108; vxGetInfo_iei returns the count it knows. */
class BuffersWithoutMemoryTest {
    @Test
    void unallocatableBuffersAreRefusedWith108(@TempDir Path work) throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));

        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 1024, BoxesWithoutMemory.class.getName());

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        for (String list : List.of("boxes", "contents", "contents2")) {
            assertTrue(lines.contains(list + " result=0 calls=[VxSetLastErrorCode] lastError=108 untouched=true"),
                    run.output());
        }
        assertTrue(lines.contains("iei result=268435455 calls=[VxGetInfo, VxSetLastErrorCode] lastError=108 untouched=true"),
                run.output());
    }
}
