package com.tesk.vx.build;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The library exports exactly the natives of VarnixJNI, and JNI warnings cannot pass unseen. */
class BuildChecksTest {
    private static final Pattern NATIVE = Pattern.compile("JNICALL\\s+(Java_\\w+)");

    /** Every native that javac -h declares for VarnixJNI, plus the two library entry points. */
    static Set<String> declaredExports() throws IOException {
        Path header = Path.of(System.getProperty("vx.jniHeaders"), "com_tesk_vx_VarnixJNI.h");
        Set<String> names = new TreeSet<>(Set.of("JNI_OnLoad", "JNI_OnUnload"));
        Matcher m = NATIVE.matcher(Files.readString(header));
        while (m.find()) {
            names.add(m.group(1));
        }
        return names;
    }

    @Test
    void bridgeExportsExactlyTheDeclaredNatives() throws Exception {
        Path lib = Path.of(System.getProperty("vx.nativeDir"), "libvarnixjni.so");
        assertEquals(declaredExports(), new TreeSet<>(BinaryTables.elfDefined(lib)));
    }

    @Test
    void warningScanCatchesAJniCallWithAnExceptionPending(@TempDir Path logs) throws Exception {
        ChildJvm.Result run = ChildJvm.run(logs, List.of(), "com.tesk.vx.testsupport.ProvokeJniWarning");

        assertEquals(0, run.exitCode(), run.output());
        assertTrue(run.output().contains("provoked"), run.output());
        List<String> hits = JniWarningScan.scan(logs);
        assertFalse(hits.isEmpty(), "the VM log of a JVM that misused JNI holds no warning: " + run.output());
        assertTrue(hits.get(0).contains("WARNING in native method"), hits.toString());
    }
}
