package com.tesk.vx;

import com.tesk.vx.spi.RuntimeProvider;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.AclEntry;
import java.nio.file.attribute.AclEntryFlag;
import java.nio.file.attribute.AclEntryPermission;
import java.nio.file.attribute.AclEntryType;
import java.nio.file.attribute.AclFileAttributeView;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFileAttributes;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.ServiceConfigurationError;
import java.util.ServiceLoader;
import java.util.function.Function;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Loads the bridge library for {@link VarnixJNI}, trying in turn: the file that the system property
 * {@value VarnixJNI#LIBRARY_PROPERTY} names; {@code varnixjni} from {@code java.library.path} when a
 * folder there holds it; the copy inside the jar for this platform, extracted once per process into
 * a private folder and checked against the SHA-256 recorded when the jar was built. A
 * {@link RuntimeProvider} on the classpath (the test kit) loads its runtime before the bridge.
 */
final class NativeLoader {
    static final String LIBRARY = "varnixjni";
    /** The resource folder of the bridge libraries, laid out as {@link RuntimeProvider#nativeFolder()} says. */
    static final String BUNDLE = "/com/tesk/vx/native";
    static final String CHECKSUMS = "natives.sha256";
    /** System property: the folder in which to make the extraction folder, in place of java.io.tmpdir. */
    static final String TMPDIR_PROPERTY = "com.tesk.vx.tmpdir";
    /**
     * System property in which the loader records the process's extraction folder, so that every
     * class loader of the binding extracts into, and loads from, the same files.
     */
    static final String EXTRACTED_PROPERTY = "com.tesk.vx.extracted";

    private static final Set<PosixFilePermission> OWNER_ONLY_FOLDER = PosixFilePermissions.fromString("rwx------");
    private static final Set<PosixFilePermission> OWNER_ONLY_FILE = PosixFilePermissions.fromString("rw-------");
    private static final Pattern CHECKSUM_LINE = Pattern.compile("([0-9a-f]{64}) [ *]([^/\\s]+)/([^/\\s]+)");

    /** Loads a library; the system's own, or a recording one in tests. */
    interface Linker {
        void load(String file);

        void loadLibrary(String name);
    }

    /** System.load and System.loadLibrary, called from this class so that the binding's class loader owns the library. */
    static final Linker SYSTEM = new Linker() {
        @Override
        public void load(String file) {
            System.load(file);
        }

        @Override
        public void loadLibrary(String name) {
            System.loadLibrary(name);
        }
    };

    /** What the loader reads from the process. */
    record Settings(String osName, String osArch, String libraryFile, String libraryPath, String tmpdir) {
        static Settings current() {
            String tmpdir = System.getProperty(TMPDIR_PROPERTY, "");
            return new Settings(System.getProperty("os.name", ""), System.getProperty("os.arch", ""),
                    System.getProperty(VarnixJNI.LIBRARY_PROPERTY), System.getProperty("java.library.path", ""),
                    tmpdir.isEmpty() ? System.getProperty("java.io.tmpdir") : tmpdir);
        }

        boolean windows() {
            return osName.startsWith("Windows");
        }

        /** The folder of this platform's files in a bundle, or null when no bundle can have one. */
        String platform() {
            String os = osName.startsWith("Linux") ? "linux" : windows() ? "windows" : null;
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
    }

    /** A resource folder of native files: {@code <platform>/<file>} and the checksum list. */
    record Bundle(String folder, Function<String, InputStream> opener) {
        static Bundle of(Class<?> anchor, String folder) {
            return new Bundle(folder, path -> anchor.getResourceAsStream(path));
        }

        InputStream open(String entry) {
            return opener.apply(folder + "/" + entry);
        }
    }

    private static boolean loaded;

    private final Settings settings;
    private final Linker linker;
    private final List<RuntimeProvider> providers;
    private final Bundle bridge;
    private final Map<Object, Object> registry;

    NativeLoader(Settings settings, Linker linker, List<RuntimeProvider> providers, Bundle bridge,
            Map<Object, Object> registry) {
        this.settings = settings;
        this.linker = linker;
        this.providers = providers;
        this.bridge = bridge;
        this.registry = registry;
    }

    /** Loads the bridge for VarnixJNI's class loader, once. */
    static synchronized void loadBridge() {
        if (loaded) {
            return;
        }
        new NativeLoader(Settings.current(), SYSTEM, providers(), Bundle.of(NativeLoader.class, BUNDLE),
                System.getProperties()).load();
        loaded = true;
    }

    private static List<RuntimeProvider> providers() {
        List<RuntimeProvider> found = new ArrayList<>();
        try {
            ServiceLoader.load(RuntimeProvider.class, NativeLoader.class.getClassLoader()).forEach(found::add);
        } catch (ServiceConfigurationError e) {
            UnsatisfiedLinkError error =
                    new UnsatisfiedLinkError("A runtime provider cannot be instantiated: " + e.getMessage());
            error.initCause(e);
            throw error;
        }
        return found;
    }

    /** Lets the runtime provider, if there is one, load its runtime, then loads the bridge. */
    void load() {
        if (providers.size() > 1) {
            List<String> names = providers.stream().map(p -> p.getClass().getName()).toList();
            throw new UnsatisfiedLinkError("More than one runtime provider on the classpath, " + names
                    + "; keep one test kit");
        }
        if (providers.size() == 1) {
            loadProvider(providers.get(0));
        }
        loadOwnBridge();
    }

    private void loadProvider(RuntimeProvider provider) {
        String name = provider.getClass().getName();
        Bundle bundle = Bundle.of(provider.getClass(), provider.nativeFolder());
        String platform = settings.platform();
        Map<String, Path> files;
        try {
            files = platform == null ? Map.of() : extract(bundle, platform);
        } catch (IOException e) {
            throw new UnsatisfiedLinkError("The runtime provider " + name + " cannot extract its libraries from "
                    + bundle.folder() + ": " + e.getMessage());
        }
        if (files.isEmpty()) {
            throw new UnsatisfiedLinkError("The runtime provider " + name + " has no libraries for "
                    + settings.describe() + " in " + bundle.folder());
        }
        Path folder = files.values().iterator().next().getParent();
        link(() -> provider.load(folder), "The runtime provider " + name + " cannot load its libraries from " + folder,
                folder);
    }

    private void loadOwnBridge() {
        List<String> tried = new ArrayList<>();
        String file = settings.libraryFile();
        if (file != null && !file.isEmpty()) {
            loadRuntimeBeside(parentOf(file));
            link(() -> linker.load(file), "Cannot load the bridge " + file + " named by the system property "
                    + VarnixJNI.LIBRARY_PROPERTY, parentOf(file));
            return;
        }
        tried.add("the system property " + VarnixJNI.LIBRARY_PROPERTY + ": not set");

        String fileName = settings.libraryFileName(LIBRARY);
        List<String> folders = libraryPathFolders();
        for (String folder : folders) {
            Path path = pathOrNull(folder);
            Path candidate = path == null ? null : path.resolve(fileName);
            if (candidate != null && Files.isRegularFile(candidate)) {
                loadRuntimeBeside(candidate.toAbsolutePath().getParent());
                link(() -> linker.loadLibrary(LIBRARY), "Cannot load the bridge " + candidate
                        + " from java.library.path", candidate.getParent());
                return;
            }
        }
        tried.add("java.library.path " + folders + ": no " + fileName);

        String platform = settings.platform();
        Path extracted;
        try {
            extracted = platform == null ? null : extract(bridge, platform).get(fileName);
        } catch (IOException e) {
            tried.add("the resources " + bridge.folder() + ": " + e.getMessage());
            throw notLoaded(tried);
        }
        if (extracted == null) {
            tried.add("the resources " + bridge.folder() + " " + bundledPlatforms(bridge) + ": no " + fileName
                    + " for this platform");
            throw notLoaded(tried);
        }
        link(() -> linker.load(extracted.toString()), "Cannot load the bridge " + extracted
                + ", extracted from the jar", extracted.getParent());
    }

    /**
     * On Windows the system looks for the DLLs a DLL imports beside the executable, in the system
     * folders and on PATH, but never beside the DLL itself; so that an application can ship the
     * runtime next to the bridge, as it can on Linux, a runtime found in the bridge's folder is
     * loaded first and the bridge's import resolves to it. Not when a runtime provider already
     * loaded one.
     */
    private void loadRuntimeBeside(Path folder) {
        if (!settings.windows() || !providers.isEmpty() || folder == null) {
            return;
        }
        Path runtime = folder.resolve(settings.runtimeFileName());
        if (Files.isRegularFile(runtime)) {
            link(() -> linker.load(runtime.toString()), "Cannot load the runtime " + runtime + " beside the bridge",
                    folder);
        }
    }

    private static Path parentOf(String file) {
        Path path = pathOrNull(file);
        return path == null ? null : path.toAbsolutePath().getParent();
    }

    /** A name as a path; null when it is no path on this system. */
    private static Path pathOrNull(String name) {
        try {
            return Path.of(name);
        } catch (java.nio.file.InvalidPathException e) {
            return null;
        }
    }

    private UnsatisfiedLinkError notLoaded(List<String> tried) {
        return new UnsatisfiedLinkError("Cannot load the Varnix bridge (" + LIBRARY + ") on " + settings.describe()
                + ". Tried:\n  " + String.join("\n  ", tried));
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

    /** Runs a load; its UnsatisfiedLinkError comes back with what was loaded and why it failed. */
    private void link(Runnable load, String what, Path folder) {
        try {
            load.run();
        } catch (UnsatisfiedLinkError e) {
            UnsatisfiedLinkError error = new UnsatisfiedLinkError(what + ": " + e.getMessage() + explain(e.getMessage(), folder));
            error.initCause(e);
            throw error;
        }
    }

    /** What the platform's message means for the bridge: another class loader, or a runtime not found. */
    String explain(String message, Path folder) {
        String m = message == null ? "" : message;
        if (m.contains("already loaded in another classloader")) {
            return ". A JVM binds a native library to one class loader at a time: load com.tesk.vx through one"
                    + " class loader that all its users share, or let the first class loader be collected first.";
        }
        String runtime = settings.runtimeFileName();
        if (settings.windows() && (m.contains("Can't find dependent libraries")
                || m.toUpperCase(Locale.ROOT).contains(runtime.toUpperCase(Locale.ROOT)))) {
            return ". The bridge needs the runtime library " + runtime + ", which is not in the bridge's own folder"
                    + (folder == null ? "" : " " + folder) + " (loaded first when it is there) and which Windows"
                    + " looks for in the folder of the Java executable (" + Path.of(System.getProperty("java.home"), "bin")
                    + "), the system folder, the Windows folder, the current folder (" + System.getProperty("user.dir")
                    + ") and the folders of PATH. " + RUNTIME_ADVICE;
        }
        if (!settings.windows() && m.contains(runtime)) {
            String ldPath = System.getenv("LD_LIBRARY_PATH");
            return ". The bridge needs the runtime library " + runtime + ", which the dynamic loader looks for in"
                    + " the folders of LD_LIBRARY_PATH (" + (ldPath == null || ldPath.isEmpty() ? "not set" : ldPath)
                    + "), in the bridge's own folder " + folder + " (its run path $ORIGIN), in the folders of"
                    + " /etc/ld.so.cache (ldconfig -p lists them) and in /lib and /usr/lib. " + RUNTIME_ADVICE;
        }
        return "";
    }

    private static final String RUNTIME_ADVICE = "Install the runtime there; for tests, add the test kit"
            + " (com.tesk.vx:varnix-jni-testkit, test scope), which loads the stand-in runtime.";

    /**
     * The files of one platform in a bundle, each extracted into the bundle's folder inside the
     * process's extraction folder (unless already there) and checked against its recorded SHA-256.
     * Empty when the bundle has nothing for the platform.
     */
    Map<String, Path> extract(Bundle bundle, String platform) throws IOException {
        byte[] list = readChecksums(bundle);
        Map<String, byte[]> sums = new LinkedHashMap<>();
        for (Map.Entry<String, byte[]> e : parseChecksums(bundle, list).entrySet()) {
            if (e.getKey().startsWith(platform + "/")) {
                sums.put(e.getKey().substring(platform.length() + 1), e.getValue());
            }
        }
        Map<String, Path> files = new LinkedHashMap<>();
        if (sums.isEmpty()) {
            return files;
        }
        // One folder per bundle content, so that two versions of a bundle in one process never meet.
        Path folder = processFolder().resolve(HexFormat.of().formatHex(sha256(list), 0, 8));
        try {
            createPrivateFolder(folder);
            folder.toFile().deleteOnExit();
        } catch (java.nio.file.FileAlreadyExistsException e) {
            requirePrivate(folder);
        }
        for (Map.Entry<String, byte[]> e : sums.entrySet()) {
            files.put(e.getKey(), extractFile(bundle, platform + "/" + e.getKey(), e.getValue(), folder));
        }
        return files;
    }

    private static byte[] readChecksums(Bundle bundle) throws IOException {
        try (InputStream in = bundle.open(CHECKSUMS)) {
            if (in == null) {
                throw new IOException("no " + CHECKSUMS + " in " + bundle.folder());
            }
            return in.readAllBytes();
        }
    }

    private static Map<String, byte[]> parseChecksums(Bundle bundle, byte[] list) throws IOException {
        Map<String, byte[]> sums = new LinkedHashMap<>();
        for (String line : new String(list, StandardCharsets.UTF_8).split("\r?\n")) {
            if (line.isBlank()) {
                continue;
            }
            Matcher m = CHECKSUM_LINE.matcher(line);
            if (!m.matches()) {
                throw new IOException("malformed line in " + bundle.folder() + "/" + CHECKSUMS + ": " + line);
            }
            sums.put(m.group(2) + "/" + m.group(3), HexFormat.of().parseHex(m.group(1)));
        }
        return sums;
    }

    /** The platforms a bundle has files for, for messages: "(linux-x86_64, windows-x86_64)". */
    private static String bundledPlatforms(Bundle bundle) {
        Set<String> platforms = new LinkedHashSet<>();
        try {
            for (String entry : parseChecksums(bundle, readChecksums(bundle)).keySet()) {
                platforms.add(entry.substring(0, entry.indexOf('/')));
            }
        } catch (IOException e) {
            return "(" + e.getMessage() + ")";
        }
        return "(bundled: " + (platforms.isEmpty() ? "none" : String.join(", ", platforms)) + ")";
    }

    /**
     * The extraction folder of this process: made on first use, then shared through the registry.
     * A recorded folder that has gone (a cleaner of temporary files) is made anew.
     */
    private Path processFolder() throws IOException {
        while (true) {
            Object known = registry.get(EXTRACTED_PROPERTY);
            if (known != null && Files.exists(Path.of(known.toString()), LinkOption.NOFOLLOW_LINKS)) {
                Path folder = Path.of(known.toString());
                requirePrivate(folder);
                return folder;
            }
            Path base = Path.of(settings.tmpdir()).toAbsolutePath();
            Path created;
            try {
                created = Files.createTempDirectory(base, "varnix-", ownerOnly(base, OWNER_ONLY_FOLDER));
            } catch (IOException | UnsupportedOperationException e) {
                throw new IOException("cannot make a private folder in " + base + " (" + TMPDIR_PROPERTY
                        + " or java.io.tmpdir): " + e, e);
            }
            restrictAcl(created);
            boolean recorded = known == null ? registry.putIfAbsent(EXTRACTED_PROPERTY, created.toString()) == null
                    : registry.replace(EXTRACTED_PROPERTY, known, created.toString());
            if (recorded) {
                created.toFile().deleteOnExit();
                return created;
            }
            // Another class loader recorded a folder first: use that one.
            Files.deleteIfExists(created);
        }
    }

    private static void createPrivateFolder(Path folder) throws IOException {
        Files.createDirectory(folder, ownerOnly(folder.getParent(), OWNER_ONLY_FOLDER));
        restrictAcl(folder);
    }

    private static boolean posix(Path path) {
        return path.getFileSystem().supportedFileAttributeViews().contains("posix");
    }

    private static FileAttribute<?>[] ownerOnly(Path parent, Set<PosixFilePermission> permissions) {
        return posix(parent) ? new FileAttribute<?>[] {PosixFilePermissions.asFileAttribute(permissions)}
                : new FileAttribute<?>[0];
    }

    /** Where there are no POSIX permissions (Windows), an access list that names the owner alone. */
    private static void restrictAcl(Path folder) throws IOException {
        if (posix(folder)) {
            return;
        }
        AclFileAttributeView view = Files.getFileAttributeView(folder, AclFileAttributeView.class);
        if (view == null) {
            return;
        }
        view.setAcl(List.of(AclEntry.newBuilder()
                .setType(AclEntryType.ALLOW)
                .setPrincipal(view.getOwner())
                .setPermissions(EnumSet.allOf(AclEntryPermission.class))
                .setFlags(AclEntryFlag.FILE_INHERIT, AclEntryFlag.DIRECTORY_INHERIT)
                .build()));
    }

    /** A folder recorded earlier is used only while it is still a real folder closed to everyone else. */
    private static void requirePrivate(Path folder) throws IOException {
        BasicFileAttributes attributes = Files.readAttributes(folder, BasicFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        if (!attributes.isDirectory()) {
            throw new IOException(folder + " is not a folder");
        }
        if (posix(folder)) {
            Set<PosixFilePermission> permissions =
                    Files.readAttributes(folder, PosixFileAttributes.class, LinkOption.NOFOLLOW_LINKS).permissions();
            if (!OWNER_ONLY_FOLDER.containsAll(permissions)) {
                throw new IOException("the extraction folder " + folder + " is open to other users ("
                        + PosixFilePermissions.toString(permissions) + "); refusing to load from it");
            }
        }
    }

    /**
     * Writes a bundle file completely under a temporary name and moves it into place, unless it is
     * there already; either way the file on disk must match its recorded SHA-256.
     */
    private static Path extractFile(Bundle bundle, String entry, byte[] expected, Path folder) throws IOException {
        Path target = folder.resolve(entry.substring(entry.indexOf('/') + 1));
        if (!Files.exists(target, LinkOption.NOFOLLOW_LINKS)) {
            Path part = Files.createTempFile(folder, "." + target.getFileName() + "-", ".part",
                    ownerOnly(folder, OWNER_ONLY_FILE));
            try {
                byte[] written;
                try (InputStream in = bundle.open(entry);
                        OutputStream out = Files.newOutputStream(part, StandardOpenOption.WRITE)) {
                    if (in == null) {
                        throw new IOException("no " + bundle.folder() + "/" + entry);
                    }
                    written = copy(in, out);
                }
                if (!MessageDigest.isEqual(expected, written)) {
                    throw new IOException(bundle.folder() + "/" + entry + " does not match its recorded SHA-256");
                }
                try {
                    Files.move(part, target, StandardCopyOption.ATOMIC_MOVE);
                    target.toFile().deleteOnExit();
                } catch (IOException e) {
                    // Another class loader put the same file there meanwhile; it is checked below.
                    if (!Files.exists(target, LinkOption.NOFOLLOW_LINKS)) {
                        throw e;
                    }
                }
            } finally {
                Files.deleteIfExists(part);
            }
        }
        if (!Files.isRegularFile(target, LinkOption.NOFOLLOW_LINKS)) {
            throw new IOException(target + " is not a regular file; refusing to load it");
        }
        byte[] onDisk;
        try (InputStream in = Files.newInputStream(target, LinkOption.NOFOLLOW_LINKS)) {
            onDisk = copy(in, OutputStream.nullOutputStream());
        }
        if (!MessageDigest.isEqual(expected, onDisk)) {
            throw new IOException(target + " does not match the SHA-256 recorded for " + entry
                    + ": it was changed after extraction; refusing to load it");
        }
        return target;
    }

    /** Copies a stream and returns the SHA-256 of what it copied. */
    private static byte[] copy(InputStream in, OutputStream out) throws IOException {
        MessageDigest digest = sha256Digest();
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0;) {
            digest.update(buffer, 0, n);
            out.write(buffer, 0, n);
        }
        return digest.digest();
    }

    private static byte[] sha256(byte[] bytes) {
        return sha256Digest().digest(bytes);
    }

    private static MessageDigest sha256Digest() {
        try {
            return MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every Java platform has SHA-256", e);
        }
    }
}
