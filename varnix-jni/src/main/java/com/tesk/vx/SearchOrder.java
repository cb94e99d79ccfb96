package com.tesk.vx;

import java.io.File;
import java.lang.System.Logger.Level;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/**
 * Where the bridge is looked for, in order: the file that {@value VarnixJNI#LIBRARY_PROPERTY}
 * names, then {@code java.library.path}, then the jar (the last, done by {@link Extraction}).
 * Each place is logged at DEBUG and kept for the message of a bridge found nowhere.
 */
final class SearchOrder {
    /**
     * The bridge outside the jar.
     *
     * @param file the bridge's file, as the property gives it or as found
     * @param folder the folder that holds it, null when {@code file} is no path here
     * @param named whether the property named it (loaded by its path) rather than the library path
     *     holding it (loaded by its name, as the JVM searches that path)
     */
    record Found(String file, Path folder, boolean named) {
        String how() {
            return named ? "named by " + VarnixJNI.LIBRARY_PROPERTY : "found on java.library.path";
        }
    }

    private final LoaderSettings settings;
    private final System.Logger log;
    private final List<String> tried = new ArrayList<>();

    SearchOrder(LoaderSettings settings, System.Logger log) {
        this.settings = settings;
        this.log = log;
    }

    /** The bridge named by the property, else in the first folder of the library path that holds it; null when neither has it. */
    Found outsideTheJar(String fileName) {
        String file = settings.libraryFile();
        if (file != null && !file.isEmpty()) {
            Path path = pathOrNull(file);
            log.log(Level.DEBUG, "Looking for the bridge: {0}, named by the system property {1}", file,
                    VarnixJNI.LIBRARY_PROPERTY);
            return new Found(file, path == null ? null : path.toAbsolutePath().getParent(), true);
        }
        tried("the system property " + VarnixJNI.LIBRARY_PROPERTY + ": not set");
        List<String> folders = libraryPathFolders();
        for (String folder : folders) {
            Path path = pathOrNull(folder);
            Path candidate = path == null ? null : path.resolve(fileName);
            boolean there = candidate != null && Files.isRegularFile(candidate);
            log.log(Level.DEBUG, "Looking for the bridge: {0} in {1} (java.library.path): {2}", fileName, folder,
                    there ? "found" : "not there");
            if (there) {
                return new Found(candidate.toString(), candidate.toAbsolutePath().getParent(), false);
            }
        }
        tried.add("java.library.path " + folders + ": no " + fileName);
        return null;
    }

    /** Records a place where the bridge was not found. */
    void tried(String place) {
        log.log(Level.DEBUG, "Looking for the bridge: {0}", place);
        tried.add(place);
    }

    List<String> tried() {
        return List.copyOf(tried);
    }

    private List<String> libraryPathFolders() {
        List<String> folders = new ArrayList<>();
        for (String folder : settings.libraryPath().split(Pattern.quote(File.pathSeparator))) {
            if (!folder.isEmpty()) {
                folders.add(folder);
            }
        }
        return folders;
    }

    /** A name as a path; null when it is no path on this system. */
    static Path pathOrNull(String name) {
        try {
            return Path.of(name);
        } catch (InvalidPathException e) {
            return null;
        }
    }
}
