package com.tesk.vx.bench;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;

/** Where the stand-in runtime library is: the first java.library.path entry that holds it. */
final class BenchPaths {
    private BenchPaths() {}

    static String standin() {
        String name = System.mapLibraryName("teskvx64");
        for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            Path p = Path.of(dir, name);
            if (Files.exists(p)) {
                return p.toString();
            }
        }
        throw new IllegalStateException(name + " is not on java.library.path");
    }
}
