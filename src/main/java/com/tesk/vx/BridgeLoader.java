package com.tesk.vx;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

/**
 * Loads the bridge library for {@link VarnixJNI}.
 *
 * <p>On Windows the system looks for the DLLs that a DLL imports beside the executable, in the
 * system folders and on {@code PATH}, but not beside the DLL itself. So that an application can
 * ship the runtime client library next to the bridge, as it can on Linux, the loader loads a
 * {@value #RUNTIME_DLL} found beside the bridge first; the bridge's import then resolves to it.
 * When the bridge cannot be loaded and that library is neither beside it nor on {@code PATH}, the
 * error says so.
 */
final class BridgeLoader {
    static final String RUNTIME_DLL = "TESKVX64.dll";
    static final String BRIDGE = "varnixjni";

    private BridgeLoader() {}

    static void load() {
        String path = System.getProperty(VarnixJNI.LIBRARY_PROPERTY);
        boolean named = path != null && !path.isEmpty();
        Path bridge = null;
        if (System.getProperty("os.name", "").startsWith("Windows")) {
            bridge = named ? pathOf(path) : onLibraryPath(System.mapLibraryName(BRIDGE));
        }
        if (bridge == null) {
            // Elsewhere the platform's loader finds the runtime (on Linux through the bridge's run
            // path); a bridge that is not found gets the JVM's own error.
            if (named) {
                System.load(path);
            } else {
                System.loadLibrary(BRIDGE);
            }
            return;
        }
        Path beside = bridge.resolveSibling(RUNTIME_DLL);
        boolean runtimeBeside = Files.isRegularFile(beside);
        if (runtimeBeside) {
            System.load(beside.toAbsolutePath().toString());
        }
        try {
            System.load(named ? path : bridge.toString());
        } catch (UnsatisfiedLinkError e) {
            if (runtimeBeside || onPath(RUNTIME_DLL)) {
                throw e;
            }
            UnsatisfiedLinkError missing = new UnsatisfiedLinkError(e.getMessage() + " (the bridge needs the runtime"
                    + " client library " + RUNTIME_DLL + ", which is neither beside it in "
                    + bridge.toAbsolutePath().getParent() + " nor in a folder on PATH)");
            missing.initCause(e);
            throw missing;
        }
    }

    private static Path pathOf(String path) {
        try {
            return Path.of(path);
        } catch (InvalidPathException e) {
            return null;
        }
    }

    /** The first folder of java.library.path that holds the file, as an absolute path; null when none does. */
    private static Path onLibraryPath(String file) {
        return firstHolding(System.getProperty("java.library.path", ""), file);
    }

    private static boolean onPath(String file) {
        String path = System.getenv("PATH");
        return path != null && firstHolding(path, file) != null;
    }

    private static Path firstHolding(String folders, String file) {
        for (String folder : folders.split(File.pathSeparator)) {
            folder = folder.replace("\"", "").trim();  // Windows allows quoted PATH entries
            if (folder.isEmpty()) {
                continue;
            }
            Path dir = pathOf(folder);
            if (dir != null && Files.isRegularFile(dir.resolve(file))) {
                return dir.resolve(file).toAbsolutePath();
            }
        }
        return null;
    }
}
