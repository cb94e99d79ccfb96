package com.tesk.vx.frame;

import java.lang.ref.WeakReference;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;

/**
 * Run in a JVM of its own: loads the binding (and the test kit and test support that script the
 * stand-in) from the class folders of its arguments through one class loader, uses natives of several record families, drops the loader and lets
 * it be collected, then does the same through a second loader. Prints one line per round. This
 * class itself never touches the binding, so only the round's loader ever loads the bridge.
 */
public final class Redeploy {
    private Redeploy() {}

    public static void main(String[] args) throws Exception {
        URL[] classes = new URL[args.length];
        for (int i = 0; i < args.length; i++) {
            classes[i] = Path.of(args[i]).toUri().toURL();
        }
        WeakReference<ClassLoader> first = round(1, classes);
        long deadline = System.nanoTime() + 30_000_000_000L;
        while (first.get() != null && System.nanoTime() < deadline) {
            System.gc();
            Thread.sleep(20);
        }
        System.out.println("first loader collected=" + (first.get() == null));
        // The library is unloaded (and JNI_OnUnload runs) some time after its loader is
        // collected; until then a second loader cannot load it.
        while (true) {
            try {
                round(2, classes);
                return;
            } catch (UnsatisfiedLinkError e) {
                if (System.nanoTime() > deadline) {
                    throw e;
                }
                System.gc();
                Thread.sleep(20);
            }
        }
    }

    private static WeakReference<ClassLoader> round(int round, URL[] classes) throws Exception {
        try (URLClassLoader loader = new URLClassLoader(classes, ClassLoader.getPlatformClassLoader())) {
            Class<?> body = Class.forName(RedeployRound.class.getName(), true, loader);
            try {
                System.out.println(body.getMethod("run", int.class).invoke(null, round));
            } catch (java.lang.reflect.InvocationTargetException e) {
                if (e.getCause() instanceof UnsatisfiedLinkError link) {
                    throw link;
                }
                throw e;
            }
            return new WeakReference<>(loader);
        }
    }
}
