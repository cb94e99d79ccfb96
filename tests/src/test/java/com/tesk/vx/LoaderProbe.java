package com.tesk.vx;

import com.tesk.vx.testsupport.StandIn;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.HashMap;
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
            case "no-runtime" -> noRuntime();
            case "bridge-only" -> bridgeOnly();
            default -> throw new IllegalArgumentException(args[0]);
        }
    }

    /** The first use of the binding loads everything; the stand-in answers. */
    private static void version() {
        StandIn.reset();
        StandIn.reply("VxGetVersion").result(0x0207_0001L).queue();
        System.out.println("version=" + Long.toHexString(VarnixJNI.vxGetVersion(0)));
        System.out.println("extracted=" + System.getProperty(NativeLoader.EXTRACTED_PROPERTY));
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
                    Path.of(System.getProperty(NativeLoader.TMPDIR_PROPERTY)))) {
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
            try {
                System.out.println("second=" + lastErrorThrough(second));
            } catch (InvocationTargetException e) {
                System.out.println("second failed: " + e.getCause());
            } catch (UnsatisfiedLinkError e) {
                System.out.println("second failed: " + e);
            }
            System.out.println("first again=" + lastErrorThrough(first));
        }
    }

    private static Object lastErrorThrough(ClassLoader loader) throws Exception {
        Class<?> jni = Class.forName(VarnixJNI.class.getName(), true, loader);
        jni.getMethod("vxSetLastErrorCode", int.class).invoke(null, 77);
        return jni.getMethod("vxGetLastErrorCode").invoke(null);
    }

    /** The jar's bridge without a runtime provider: the runtime is nowhere to be found. */
    private static void noRuntime() {
        NativeLoader.Settings current = NativeLoader.Settings.current();
        NativeLoader.Settings settings = new NativeLoader.Settings(current.osName(), current.osArch(), null, "",
                current.tmpdir());
        try {
            new NativeLoader(settings, NativeLoader.SYSTEM, List.of(),
                    NativeLoader.Bundle.of(NativeLoader.class, NativeLoader.BUNDLE), new HashMap<>()).load();
            System.out.println("loaded");
        } catch (UnsatisfiedLinkError e) {
            System.out.println("failed: " + e.getMessage());
        }
    }

    /**
     * Loads the bridge as an application without the test kit does (no runtime provider), then
     * calls two runtime operations through it; or prints why it did not load.
     */
    private static void bridgeOnly() {
        try {
            new NativeLoader(NativeLoader.Settings.current(), NativeLoader.SYSTEM, List.of(),
                    NativeLoader.Bundle.of(NativeLoader.class, NativeLoader.BUNDLE), new HashMap<>()).load();
        } catch (UnsatisfiedLinkError e) {
            System.out.println("not loaded: " + e.getMessage());
            return;
        }
        VarnixJNI.vxSetLastErrorCode(4711);
        System.out.println("loaded, last error " + VarnixJNI.vxGetLastErrorCode());
    }
}
