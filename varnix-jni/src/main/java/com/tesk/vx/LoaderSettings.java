package com.tesk.vx;

import java.nio.file.Path;
import java.util.function.Function;
import java.util.function.LongPredicate;

/**
 * Everything the loader reads from the process and the machine, read once, so that a test can
 * give each part of the loader the settings of another platform or user.
 *
 * @param osName {@code os.name}
 * @param osArch {@code os.arch}
 * @param libraryFile the system property {@value VarnixJNI#LIBRARY_PROPERTY}, null when not set
 * @param libraryPath {@code java.library.path}
 * @param tmpdir where extraction folders are made: {@value #TMPDIR_PROPERTY}, else {@code java.io.tmpdir}
 * @param javaHome {@code java.home}
 * @param userDir {@code user.dir}
 * @param runtime the system property {@value #RUNTIME_PROPERTY}, null when not set
 * @param environment the process's environment variables, null for a variable not set
 * @param root the file system's root, under which the C library's files are looked for
 * @param pid this process's id
 * @param alive whether a process id belongs to a running process
 */
record LoaderSettings(String osName, String osArch, String libraryFile, String libraryPath, String tmpdir,
        String javaHome, String userDir, String runtime, Function<String, String> environment, Path root, long pid,
        LongPredicate alive) {
    /** System property: the folder in which to make the extraction folder, in place of java.io.tmpdir. */
    static final String TMPDIR_PROPERTY = "com.tesk.vx.tmpdir";
    /** System property: {@value #SYSTEM_RUNTIME} ignores runtime providers, so the system's runtime is used. */
    static final String RUNTIME_PROPERTY = "com.tesk.vx.runtime";
    static final String SYSTEM_RUNTIME = "system";

    static LoaderSettings current() {
        String tmpdir = System.getProperty(TMPDIR_PROPERTY, "");
        return new LoaderSettings(System.getProperty("os.name", ""), System.getProperty("os.arch", ""),
                System.getProperty(VarnixJNI.LIBRARY_PROPERTY), System.getProperty("java.library.path", ""),
                tmpdir.isEmpty() ? System.getProperty("java.io.tmpdir") : tmpdir, System.getProperty("java.home", ""),
                System.getProperty("user.dir", ""), System.getProperty(RUNTIME_PROPERTY), System::getenv, Path.of("/"),
                ProcessHandle.current().pid(), pid -> ProcessHandle.of(pid).map(ProcessHandle::isAlive).orElse(false));
    }

    boolean windows() {
        return osName.startsWith("Windows");
    }

    boolean linux() {
        return osName.startsWith("Linux");
    }

    /** The folder of this platform's files in a bundle, or null when no bundle can have one. */
    String platform() {
        String os = linux() ? "linux" : windows() ? "windows" : null;
        boolean x64 = osArch.equals("amd64") || osArch.equals("x86_64");
        return os != null && x64 ? os + "-x86_64" : null;
    }

    /** The file name of a library as this platform's JVM looks for it. */
    String libraryFileName(String name) {
        if (windows()) {
            return name + ".dll";
        }
        return osName.startsWith("Mac") ? "lib" + name + ".dylib" : "lib" + name + ".so";
    }

    String runtimeFileName() {
        return windows() ? "TESKVX64.dll" : "libteskvx64.so";
    }

    String describe() {
        return "os.name=" + osName + ", os.arch=" + osArch;
    }

    /** Whether {@value #RUNTIME_PROPERTY} asks for the system's runtime; an unknown value is refused. */
    boolean systemRuntimeOnly() {
        if (runtime == null || runtime.isEmpty()) {
            return false;
        }
        if (runtime.equals(SYSTEM_RUNTIME)) {
            return true;
        }
        throw new UnsatisfiedLinkError("The system property " + RUNTIME_PROPERTY + " is " + runtime + "; its one"
                + " value is " + SYSTEM_RUNTIME + " (ignore runtime providers), or leave it unset");
    }
}
