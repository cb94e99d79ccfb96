package com.tesk.vx;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Iterator;
import java.util.List;
import java.util.Locale;

/**
 * The errors of a bridge that did not load, saying what the platform's message means: where the
 * system looks for the runtime library that the bridge needs, another class loader holding the
 * bridge, or a C library the Linux build cannot run on. A folder that the loader made for the
 * bridge is never offered as a place to put the runtime.
 */
final class LoadFailure {
    static final String RUNTIME_ADVICE = "Install the runtime there; for tests, add the test kit"
            + " (com.tesk.vx:varnix-jni-testkit, test scope), which loads the stand-in runtime.";

    private final LoaderSettings settings;

    LoadFailure(LoaderSettings settings) {
        this.settings = settings;
    }

    /** The bridge was found nowhere: every place tried, in order. */
    UnsatisfiedLinkError notFound(List<String> tried) {
        return new UnsatisfiedLinkError("Cannot load the Varnix bridge (" + NativeLoader.LIBRARY + ") on "
                + settings.describe() + ". Tried:\n  " + String.join("\n  ", tried));
    }

    /**
     * A load that failed, with what it meant.
     *
     * @param what what was loaded, and from where
     * @param e the platform's error, kept as the cause
     * @param chosen the folder the user chose for the bridge (named by a property or on the library
     *     path), where the runtime may be put beside it; null for a folder the loader made
     */
    UnsatisfiedLinkError linkFailed(String what, UnsatisfiedLinkError e, Path chosen) {
        UnsatisfiedLinkError error = new UnsatisfiedLinkError(what + ": " + e.getMessage() + explain(e.getMessage(), chosen));
        error.initCause(e);
        return error;
    }

    /** What the platform's message means for the bridge; empty when there is nothing to add. */
    String explain(String message, Path chosen) {
        String m = message == null ? "" : message;
        if (m.contains("already loaded in another classloader")) {
            return ". A JVM binds a native library to one class loader at a time: load com.tesk.vx through one"
                    + " class loader that all its users share, or let the first class loader be collected first.";
        }
        Path musl = settings.linux() ? muslLoader() : null;
        if (musl != null) {
            return ". This system's C library is musl (" + musl + "): the Linux build of the bridge needs glibc.";
        }
        String runtime = settings.runtimeFileName();
        if (settings.windows() && (m.contains("Can't find dependent libraries")
                || m.toUpperCase(Locale.ROOT).contains(runtime.toUpperCase(Locale.ROOT)))) {
            return ". The bridge needs the runtime library " + runtime + ", which "
                    + (chosen == null ? "" : "is not in the bridge's own folder " + chosen
                            + " (loaded first when it is there) and which ")
                    + "Windows looks for in the folder of the Java executable ("
                    + Path.of(settings.javaHome(), "bin") + "), the system folder, the Windows folder, the current"
                    + " folder (" + settings.userDir() + ") and the folders of PATH. " + RUNTIME_ADVICE;
        }
        if (!settings.windows() && m.contains(runtime)) {
            String ldPath = settings.environment().apply("LD_LIBRARY_PATH");
            return ". The bridge needs the runtime library " + runtime + ", which the dynamic loader looks for in"
                    + " the folders of LD_LIBRARY_PATH (" + (ldPath == null || ldPath.isEmpty() ? "not set" : ldPath)
                    + ")" + (chosen == null ? "" : ", in the bridge's own folder " + chosen + " (its run path $ORIGIN)")
                    + ", in the folders of the ld.so cache (/etc/ld.so.cache; ldconfig -p lists them) and in /lib and"
                    + " /usr/lib. " + RUNTIME_ADVICE;
        }
        return "";
    }

    /** The dynamic loader of musl libc ({@code /lib/ld-musl-<arch>.so.1}), null when there is none. */
    Path muslLoader() {
        Path lib = settings.root().resolve("lib");
        if (!Files.isDirectory(lib)) {
            return null;
        }
        try (DirectoryStream<Path> found = Files.newDirectoryStream(lib, "ld-musl-*.so.1")) {
            Iterator<Path> first = found.iterator();
            return first.hasNext() ? first.next() : null;
        } catch (IOException e) {
            return null;
        }
    }
}
