package com.tesk.vx;

import com.tesk.vx.api.RuntimeVocabulary;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * Main class of the child JVMs of {@link BridgeLoadingTest}: each scenario loads the bridge in a
 * fresh process and prints what the test asserts on.
 */
public final class LoaderProbe {
    private LoaderProbe() {}

    public static void main(String[] args) throws Exception {
        switch (args[0]) {
            case "version" -> version();
            case "threads" -> threads(Integer.parseInt(args[1]));
            case "loaders" -> loaders(Path.of(args[1]), Path.of(args[2]));
            case "unavailable" -> unavailable();
            case "bridge-only" -> bridgeOnly();
            default -> throw new IllegalArgumentException(args[0]);
        }
    }

    /** The first use of the binding loads everything; the stand-in answers. */
    private static void version() {
        StandIn.reset();
        StandIn.answer(Op.VX_GET_VERSION).result(0x0207_0001L).queue();
        System.out.println("version=" + Long.toHexString(VarnixJNI.vxGetVersion(0)));
        System.out.println("extracted=" + System.getProperty(Extraction.EXTRACTED_PROPERTY));
    }

    /**
     * Several threads make the binding's first call at once; each sees its own last-error code,
     * and the process has one extraction folder.
     */
    private static void threads(int n) throws Exception {
        CyclicBarrier start = new CyclicBarrier(n);
        ExecutorService pool = Executors.newFixedThreadPool(n);
        try {
            List<Future<Boolean>> results = new java.util.ArrayList<>();
            for (int i = 0; i < n; i++) {
                int code = 1000 + i;
                results.add(pool.submit(() -> {
                    start.await();
                    VarnixJNI.vxSetLastErrorCode(code);
                    return VarnixJNI.vxGetLastErrorCode() == code;
                }));
            }
            int ok = 0;
            for (Future<Boolean> r : results) {
                ok += r.get() ? 1 : 0;
            }
            System.out.println("threads ok=" + ok);
            try (java.util.stream.Stream<Path> folders = java.nio.file.Files.list(
                    Path.of(System.getProperty(LoaderSettings.TMPDIR_PROPERTY)))) {
                System.out.println("extraction folders=" + folders.count());
            }
        } finally {
            pool.shutdown();
        }
    }

    /**
     * The binding (with the test kit's runtime) through two class loaders at once: the second gets
     * an error, the first goes on.
     */
    private static void loaders(Path binding, Path testkit) throws Exception {
        URL[] path = {binding.toUri().toURL(), testkit.toUri().toURL()};
        try (URLClassLoader first = new URLClassLoader(path, ClassLoader.getPlatformClassLoader());
                URLClassLoader second = new URLClassLoader(path, ClassLoader.getPlatformClassLoader())) {
            System.out.println("first=" + lastErrorThrough(first));
            System.out.println("second=" + lastErrorThrough(second));
            System.out.println("first again=" + lastErrorThrough(first));
        }
    }

    /** The last-error code set through the binding of a class loader, or why that binding is unavailable. */
    private static Object lastErrorThrough(ClassLoader loader) throws Exception {
        Class<?> jni = Class.forName(VarnixJNI.class.getName(), true, loader);
        Object cause = jni.getMethod("unavailabilityCause").invoke(null);
        if (cause != null) {
            return "unavailable: " + cause;
        }
        jni.getMethod("vxSetLastErrorCode", int.class).invoke(null, 77);
        return jni.getMethod("vxGetLastErrorCode").invoke(null);
    }

    /**
     * Whether the binding is available and, when not, what each later use says: the layer, asked
     * twice, and a raw native.
     */
    private static void unavailable() {
        System.out.println("available=" + VxRuntime.isAvailable());
        System.out.println("cause: " + VxRuntime.unavailabilityCause());
        for (int use = 1; use <= 2; use++) {
            try {
                VxRuntime.using(RuntimeVocabulary.builder().build());
                System.out.println("use " + use + ": layer made");
            } catch (UnsatisfiedLinkError e) {
                boolean same = e.getMessage().equals(VxRuntime.unavailabilityCause().getMessage())
                        && e.getCause() == VxRuntime.unavailabilityCause();
                System.out.println("use " + use + ": " + e.getClass().getName() + (same ? ", the same explanation" : ""));
            }
        }
        try {
            VarnixJNI.vxGetLastErrorCode();
            System.out.println("raw: called");
        } catch (LinkageError e) {
            System.out.println("raw: " + e.getClass().getName());
        }
    }

    /**
     * Loads the bridge as the process's settings say (an application without the test kit sets
     * com.tesk.vx.runtime=system), then calls two runtime operations through it; or prints why it
     * did not load.
     */
    private static void bridgeOnly() {
        UnsatisfiedLinkError cause = VxRuntime.unavailabilityCause();
        if (cause != null) {
            System.out.println("not loaded: " + cause.getMessage());
            return;
        }
        VarnixJNI.vxSetLastErrorCode(4711);
        System.out.println("loaded, last error " + VarnixJNI.vxGetLastErrorCode());
    }
}
