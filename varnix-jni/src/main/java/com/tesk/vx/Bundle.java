package com.tesk.vx;

import java.io.InputStream;
import java.util.function.Function;

/**
 * A resource folder of native files, {@code <platform>/<file>}, with their list of SHA-256
 * sums, {@value Checksums#LIST}.
 *
 * @param folder the folder's absolute resource path, for messages
 * @param opener opens a resource by its absolute path; null when there is none
 */
record Bundle(String folder, Function<String, InputStream> opener) {
    /** The bridge's own bundle. */
    static final String BRIDGE = "/com/tesk/vx/native";

    static Bundle of(Class<?> anchor, String folder) {
        return new Bundle(folder, path -> anchor.getResourceAsStream(path));
    }

    InputStream open(String entry) {
        return opener.apply(folder + "/" + entry);
    }
}
