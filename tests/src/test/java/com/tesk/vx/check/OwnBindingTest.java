package com.tesk.vx.check;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.VariantJvm;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.OS;
import org.junit.jupiter.api.io.TempDir;

/**
 * An application's own binding, compiled apart from ours and without our loader, loads the
 * bridge with System.loadLibrary from a folder that holds only the native libraries, and its
 * natives of every family reach the stand-in's simulated world.
 */
class OwnBindingTest {
    private static final String BINDING = """
            package com.tesk.vx;

            public final class VarnixJNI {
                static {
                    System.loadLibrary("varnixjni");
                }

                public static native int vxGetLastErrorCode();
                public static native long vxGetVersion(long handle);
                public static native int vxGetBoxes(long handle, long ctrl, Varnix.VXBOXINFO[] boxes);
                public static native long vxAccess(long ctrl, Varnix.VXACCESS access);
                public static native int vxGetInfo(long handle, long ctrl, Varnix.VXBOXINFO info);
                public static native int vxCrypt(long handle, long ctrl, Varnix.VXCRYPT crypt, byte[] data);
                public static native int vxRelease(long handle);
                public static native int vxGetLicenseInfo(long handle, Varnix.VXLICENSEINFO[] entries);
                public static native int vxGetServers(long control, StringBuffer servers);
                public static native int vxCreateProductItemOption(long handle, long ctrl, long value);
                public static native int vxGetRemoteContextBuffer(long handle, long ctrl, long[] list,
                        StringBuffer context);
                public static native int vxActLicenseControl(long handle, long ctrl, long value);
                // An instance native: the bridge never uses the class or object argument.
                public native int vxProgram(long handle, long ctrl, byte[] in, byte[] out);
            }
            """;

    private static final String APPLICATION = """
            import com.tesk.vx.Varnix;
            import com.tesk.vx.VarnixJNI;

            public class Application {
                public static void main(String[] args) throws Exception {
                    System.out.println("version " + Long.toHexString(VarnixJNI.vxGetVersion(0)));
                    Varnix.VXBOXINFO[] boxes = new Varnix.VXBOXINFO[4];
                    System.out.println("boxes " + VarnixJNI.vxGetBoxes(0, 0, boxes) + " first " + boxes[0].serialNumber);
                    Varnix.VXACCESS request = new Varnix.VXACCESS();
                    request.firmCode = 600011;
                    request.productCode = 11;
                    long handle = VarnixJNI.vxAccess(0, request);
                    System.out.println("access " + (handle != 0));
                    Varnix.VXBOXINFO box = new Varnix.VXBOXINFO();
                    System.out.println("info " + VarnixJNI.vxGetInfo(handle, 1, box) + " serial " + box.serialNumber);
                    byte[] data = "twelve bytes".getBytes("US-ASCII");
                    System.out.println("crypt " + VarnixJNI.vxCrypt(handle, 1, new Varnix.VXCRYPT(), data));
                    System.out.println("licences " + VarnixJNI.vxGetLicenseInfo(0, new Varnix.VXLICENSEINFO[8]));
                    // Families the world does not simulate: each answers, none fails to link.
                    System.out.println("servers " + VarnixJNI.vxGetServers(0, new StringBuffer()));
                    System.out.println("option " + VarnixJNI.vxCreateProductItemOption(handle, 0, 1));
                    System.out.println("remote " + VarnixJNI.vxGetRemoteContextBuffer(handle, 0, new long[1],
                            new StringBuffer()));
                    System.out.println("licence control " + VarnixJNI.vxActLicenseControl(handle, 0, 1));
                    System.out.println("program " + new VarnixJNI().vxProgram(handle, 0, null, null));
                    System.out.println("release " + VarnixJNI.vxRelease(handle));
                }
            }
            """;

    @Test
    void ownBindingCallsEveryFamilyThroughTheBridge(@TempDir Path work) throws Exception {
        Path classes = VariantJvm.compile(work, Map.of("com.tesk.vx.VarnixJNI", BINDING,
                "com.tesk.vx.Varnix", VariantJvm.varnixWith(List.of()), "Application", APPLICATION));
        // The libraries alone, as an application ships them: the bridge and the runtime side by side.
        Path libraries = Files.createDirectories(work.resolve("natives"));
        Path built = Path.of(System.getProperty("vx.nativeDir"));
        List<String> files = OS.WINDOWS.isCurrentOs() ? List.of("varnixjni.dll", "TESKVX64.dll")
                : List.of("libvarnixjni.so", "libteskvx64.so");
        for (String file : files) {
            Files.copy(built.resolve(file), libraries.resolve(file));
        }
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        String path = libraries + File.pathSeparator + System.getenv().getOrDefault("PATH", "");

        // The child's class path holds the compiled binding and application only.
        ChildJvm.Result run = ChildJvm.runAlone(logs, classes, List.of("-Djava.library.path=" + libraries),
                Map.of("PATH", path), "Application");

        assertEquals(0, run.exitCode(), run.output());
        List<String> lines = run.output().lines().toList();
        for (String expected : List.of("version 102002a", "boxes 2 first 3000042", "access true",
                "info 144 serial 3000042", "crypt 1", "licences 3", "release 1")) {
            assertTrue(lines.contains(expected), "missing \"" + expected + "\" in:\n" + run.output());
        }
        for (String called : List.of("servers ", "option ", "remote ", "licence control ", "program ")) {
            assertTrue(lines.stream().anyMatch(l -> l.startsWith(called)), "no \"" + called + "\" in:\n" + run.output());
        }
    }
}
