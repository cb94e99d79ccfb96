package com.tesk.vx.spi;

import java.nio.file.Path;

/**
 * Supplies a runtime library in place of the one the platform would find. When
 * {@link com.tesk.vx.VarnixJNI} loads the bridge, it looks up implementations with
 * {@link java.util.ServiceLoader} through its own class loader and, before the bridge, lets the
 * one it finds load its libraries; the bridge then links against the runtime already loaded.
 *
 * <p>The test kit provides one, which loads the stand-in runtime. An application never
 * implements this interface, and a jar that provides it belongs on a test classpath only.
 */
public interface RuntimeProvider {
    /**
     * The resource folder of the provider's native files, resolved through the provider's class.
     * It holds the files in one folder per platform ({@code linux-x86_64}, {@code windows-x86_64})
     * and the list {@code natives.sha256}, one line {@code <SHA-256 in hex>  <platform>/<file>} per
     * file, as {@code sha256sum} writes it.
     *
     * @return an absolute resource path such as {@code /com/example/native}
     */
    String nativeFolder();

    /**
     * Loads the runtime, and any library of the provider's own, with {@link System#load}.
     * Called at most once per class loader of the binding, before the bridge loads.
     *
     * @param folder a private folder that holds this platform's files of {@link #nativeFolder()},
     *     extracted and checked against their recorded SHA-256
     */
    void load(Path folder);
}
