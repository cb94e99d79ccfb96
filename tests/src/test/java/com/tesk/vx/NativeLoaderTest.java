package com.tesk.vx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import com.tesk.vx.spi.RuntimeProvider;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.nio.file.attribute.UserPrincipal;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.HashMap;
import java.text.MessageFormat;
import java.util.HashSet;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.ResourceBundle;
import java.util.Set;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The loader's decisions, with a linker that records what it was asked to load instead of
 * loading it, a small bundle of fake libraries and a registry of its own in place of the system
 * properties. What really loading needs is in {@link BridgeLoadingTest}.
 */
class NativeLoaderTest {
    static final byte[] LINUX_BRIDGE = "linux bridge".getBytes(StandardCharsets.US_ASCII);
    static final byte[] WINDOWS_BRIDGE = "windows bridge".getBytes(StandardCharsets.US_ASCII);

    @TempDir
    Path work;
    Path tmp;
    Bundle bundle;
    Map<Object, Object> registry;
    RecordingLinker linker;
    RecordingLogger logger;
    Set<Long> running;

    static final long PID = 4242;

    /** Records each load; throws an UnsatisfiedLinkError with {@code failure} when that is set. */
    static final class RecordingLinker implements NativeLoader.Linker {
        final List<String> loads = new ArrayList<>();
        String failure;

        @Override
        public void load(String file) {
            record("load " + file);
        }

        @Override
        public void loadLibrary(String name) {
            record("loadLibrary " + name);
        }

        private void record(String what) {
            loads.add(what);
            if (failure != null) {
                throw new UnsatisfiedLinkError(failure);
            }
        }
    }

    @BeforeEach
    void setUp() throws IOException {
        tmp = Files.createDirectories(work.resolve("tmp"));
        Map<String, byte[]> files = new LinkedHashMap<>();
        files.put("linux-x86_64/libvarnixjni.so", LINUX_BRIDGE);
        files.put("windows-x86_64/varnixjni.dll", WINDOWS_BRIDGE);
        bundle = bundle(work.resolve("bundle"), files, Map.of());
        registry = new HashMap<>();
        linker = new RecordingLinker();
        logger = new RecordingLogger();
        running = new HashSet<>(List.of(PID));
    }

    /** Keeps what is logged as "LEVEL message". */
    static final class RecordingLogger implements System.Logger {
        final List<String> lines = new ArrayList<>();

        @Override
        public String getName() {
            return NativeLoader.LOGGER;
        }

        @Override
        public boolean isLoggable(Level level) {
            return true;
        }

        @Override
        public void log(Level level, ResourceBundle bundle, String message, Throwable thrown) {
            lines.add(level + " " + message);
        }

        @Override
        public void log(Level level, ResourceBundle bundle, String format, Object... params) {
            lines.add(level + " " + (params == null || params.length == 0 ? format : MessageFormat.format(format, params)));
        }

        List<String> at(Level level) {
            return lines.stream().filter(l -> l.startsWith(level + " ")).map(l -> l.substring(level.name().length() + 1))
                    .toList();
        }
    }

    /** A bundle folder with the files and their list; {@code wrongSums} lists files whose sum is off. */
    static Bundle bundle(Path folder, Map<String, byte[]> files, Map<String, Boolean> wrongSums)
            throws IOException {
        StringBuilder list = new StringBuilder();
        for (Map.Entry<String, byte[]> e : files.entrySet()) {
            Path file = folder.resolve(e.getKey());
            Files.createDirectories(file.getParent());
            Files.write(file, e.getValue());
            byte[] sum = sha256(e.getValue());
            if (wrongSums.containsKey(e.getKey())) {
                sum[0] ^= 1;
            }
            list.append(HexFormat.of().formatHex(sum)).append("  ").append(e.getKey()).append('\n');
        }
        Files.createDirectories(folder);
        Files.writeString(folder.resolve(Checksums.LIST), list);
        return new Bundle("/fixture", path -> {
            Path file = folder.resolve(path.substring("/fixture/".length()));
            try {
                return Files.exists(file) ? Files.newInputStream(file) : null;
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        });
    }

    static byte[] sha256(byte[] bytes) {
        try {
            return MessageDigest.getInstance("SHA-256").digest(bytes);
        } catch (java.security.NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }

    LoaderSettings settings(String osName, String osArch, String libraryFile, String libraryPath) {
        return settings(osName, osArch, libraryFile, libraryPath, tmp.toString(), null);
    }

    /** Settings of another machine: its Java in /jdk, run from /app, this test's folder as its root. */
    LoaderSettings settings(String osName, String osArch, String libraryFile, String libraryPath, String tmpdir,
            String runtime) {
        return new LoaderSettings(osName, osArch, libraryFile, libraryPath, tmpdir, "/jdk", "/app", runtime,
                Map.of("LD_LIBRARY_PATH", "/opt/ld")::get, work.resolve("root"), PID, running::contains);
    }

    LoaderSettings linux() {
        return settings("Linux", "amd64", null, "");
    }

    void load(LoaderSettings settings, RuntimeProvider... providers) {
        new NativeLoader(settings, linker, List.of(providers), bundle, registry, logger).load();
    }

    /** The one file the linker was asked to load from the extraction folder. */
    Path loadedFile() {
        assertEquals(1, linker.loads.size(), linker.loads.toString());
        assertTrue(linker.loads.get(0).startsWith("load "), linker.loads.toString());
        return Path.of(linker.loads.get(0).substring("load ".length()));
    }

    static boolean posix() {
        return Path.of(".").getFileSystem().supportedFileAttributeViews().contains("posix");
    }

    static String permissions(Path p) throws IOException {
        return PosixFilePermissions.toString(Files.getPosixFilePermissions(p));
    }

    @ParameterizedTest(name = "property {0}, on java.library.path {1}: {2}")
    @CsvSource({
        "true,  true,  load the property's file",
        "true,  false, load the property's file",
        "false, true,  loadLibrary varnixjni",
        "false, false, load the extracted file"})
    void propertyWinsThenLibraryPathThenTheJar(boolean property, boolean onLibraryPath, String expected)
            throws IOException {
        Path libraryDir = Files.createDirectories(work.resolve("lib"));
        if (onLibraryPath) {
            Files.write(libraryDir.resolve("libvarnixjni.so"), LINUX_BRIDGE);
        }
        String named = work.resolve("named/libvarnixjni.so").toString();

        load(settings("Linux", "amd64", property ? named : null, work.resolve("nothing") + java.io.File.pathSeparator
                + libraryDir));

        switch (expected) {
            case "load the property's file" -> assertEquals(List.of("load " + named), linker.loads);
            case "loadLibrary varnixjni" -> assertEquals(List.of("loadLibrary varnixjni"), linker.loads);
            default -> assertArrayEquals(LINUX_BRIDGE, Files.readAllBytes(loadedFile()));
        }
        if (!expected.equals("load the extracted file")) {
            assertEquals(List.of(), List.of(tmp.toFile().list()), "extracted although it was not needed");
        }
    }

    @ParameterizedTest(name = "{0} {1}: {2}")
    @CsvSource({
        "Linux,      amd64,  libvarnixjni.so, linux",
        "Linux,      x86_64, libvarnixjni.so, linux",
        "Windows 10, amd64,  varnixjni.dll,   windows",
        "Windows 11, amd64,  varnixjni.dll,   windows"})
    void extractsThePlatformsOwnBridge(String osName, String osArch, String file, String which) throws IOException {
        load(settings(osName, osArch, null, ""));

        Path loaded = loadedFile();
        assertEquals(file, loaded.getFileName().toString());
        assertArrayEquals(which.equals("linux") ? LINUX_BRIDGE : WINDOWS_BRIDGE, Files.readAllBytes(loaded));
    }

    @Test
    void freshExtractionIsPrivateUnguessableAndComplete() throws IOException {
        load(linux());
        Path file = loadedFile();
        Path processFolder = file.getParent().getParent();

        assertEquals(tmp, processFolder.getParent());
        assertEquals(processFolder.toString(), registry.get(Extraction.EXTRACTED_PROPERTY));
        assertTrue(processFolder.getFileName().toString().matches("varnix-" + PID + "-\\d{6,}"), processFolder.toString());
        try (Stream<Path> left = Files.list(file.getParent())) {
            assertEquals(List.of(file), left.toList(), "only the complete file stays");
        }
        if (posix()) {
            assertEquals("rwx------", permissions(processFolder));
            assertEquals("rwx------", permissions(file.getParent()));
            assertEquals("rw-------", permissions(file));
        }

        // A second process (a registry of its own) gets another folder.
        RecordingLinker first = linker;
        registry = new HashMap<>();
        linker = new RecordingLinker();
        load(linux());
        assertNotEquals(first.loads, linker.loads);
    }

    @Test
    void alreadyExtractedFileIsReusedAfterItsCheck() throws IOException {
        load(linux());
        Path file = loadedFile();
        FileTime marked = FileTime.fromMillis(0);
        Files.setLastModifiedTime(file, marked);

        linker = new RecordingLinker();
        load(linux());

        assertEquals(file, loadedFile());
        assertEquals(marked, Files.getLastModifiedTime(file), "the file was written again");
        try (Stream<Path> folders = Files.list(tmp)) {
            assertEquals(1, folders.count(), "a second extraction folder");
        }
    }

    @Test
    void recordedFolderThatHasGoneIsMadeAnew() throws IOException {
        load(linux());
        Path gone = loadedFile().getParent().getParent();
        try (Stream<Path> files = Files.walk(gone)) {
            files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }

        linker = new RecordingLinker();
        load(linux());

        Path again = loadedFile();
        assertNotEquals(gone, again.getParent().getParent());
        assertEquals(again.getParent().getParent().toString(), registry.get(Extraction.EXTRACTED_PROPERTY));
        assertArrayEquals(LINUX_BRIDGE, Files.readAllBytes(again));
    }

    enum Tamper { CHANGED_BYTES, TRUNCATED, REPLACED_BY_A_LINK, FOLDER_OPENED_TO_OTHERS, FOLDER_GIVEN_TO_ANOTHER_USER }

    @ParameterizedTest
    @MethodSource("tampers")
    void tamperedExtractionIsRefusedBeforeAnyLoad(Tamper tamper, String reason) throws IOException {
        load(linux());
        Path file = loadedFile();
        switch (tamper) {
            case CHANGED_BYTES -> Files.write(file, "linux bridgf".getBytes(StandardCharsets.US_ASCII));
            case TRUNCATED -> Files.write(file, new byte[0]);
            case REPLACED_BY_A_LINK -> {
                Path copy = Files.copy(file, work.resolve("copy.so"));
                Files.delete(file);
                Files.createSymbolicLink(file, copy);
            }
            case FOLDER_OPENED_TO_OTHERS -> Files.setPosixFilePermissions(file.getParent().getParent(),
                    PosixFilePermissions.fromString("rwxrwxrwx"));
            case FOLDER_GIVEN_TO_ANOTHER_USER -> Files.setOwner(file.getParent(), anotherUser());
        }

        linker = new RecordingLinker();
        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> load(linux()));

        assertEquals(List.of(), linker.loads, "loaded although refused");
        assertTrue(e.getMessage().contains(reason), e.getMessage());
    }

    static Stream<Arguments> tampers() {
        assumeTrue(posix(), "permissions and links of POSIX file systems");
        return Stream.of(
                Arguments.of(Tamper.CHANGED_BYTES, "changed after extraction; refusing to load it"),
                Arguments.of(Tamper.TRUNCATED, "changed after extraction; refusing to load it"),
                Arguments.of(Tamper.REPLACED_BY_A_LINK, "is not a regular file; refusing to load it"),
                Arguments.of(Tamper.FOLDER_OPENED_TO_OTHERS, "is open to other users (rwxrwxrwx)"),
                Arguments.of(Tamper.FOLDER_GIVEN_TO_ANOTHER_USER, "belongs to nobody, not to"));
    }

    /** The user nobody, to give files to: only root can, so a test that needs it runs as root. */
    static UserPrincipal anotherUser() throws IOException {
        assumeTrue("root".equals(System.getProperty("user.name")), "only root gives files to another user");
        return Path.of(".").getFileSystem().getUserPrincipalLookupService().lookupPrincipalByName("nobody");
    }

    @Test
    void resourceThatDoesNotMatchItsListIsNeverWrittenInPlace() throws IOException {
        bundle = bundle(work.resolve("corrupt"), Map.of("linux-x86_64/libvarnixjni.so", LINUX_BRIDGE),
                Map.of("linux-x86_64/libvarnixjni.so", true));

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> load(linux()));

        assertEquals(List.of(), linker.loads);
        assertTrue(e.getMessage().contains("/fixture/linux-x86_64/libvarnixjni.so does not match its recorded SHA-256"),
                e.getMessage());
        try (Stream<Path> files = Files.walk(tmp)) {
            assertEquals(List.of(), files.filter(Files::isRegularFile).toList(), "a file was left behind");
        }
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"a regular file", "a missing folder"})
    void folderThatCannotBeWrittenFailsNamingEveryPlaceTried(String what) throws IOException {
        Path base = work.resolve("base");
        if (what.equals("a regular file")) {
            Files.writeString(base, "not a folder");
        }
        LoaderSettings settings = settings("Linux", "amd64", null, work.toString(), base.toString(), null);

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class,
                () -> new NativeLoader(settings, linker, List.of(), bundle, registry, logger).load());

        assertEquals(List.of(), linker.loads);
        String m = e.getMessage();
        assertTrue(m.contains("os.name=Linux, os.arch=amd64"), m);
        assertTrue(m.contains("the system property com.tesk.vx.library: not set"), m);
        assertTrue(m.contains("java.library.path [" + work + "]: no libvarnixjni.so"), m);
        assertTrue(m.contains("the resources /fixture: cannot make a private folder in " + base), m);
        assertTrue(m.contains(LoaderSettings.TMPDIR_PROPERTY), m);
    }

    @ParameterizedTest(name = "{0} {1}")
    @CsvSource({
        "Mac OS X,   aarch64, libvarnixjni.dylib",
        "Linux,      aarch64, libvarnixjni.so",
        "Windows 10, x86,     varnixjni.dll",
        "FreeBSD,    amd64,   libvarnixjni.so"})
    void unsupportedPlatformNamesItselfAndEveryPlaceTried(String osName, String osArch, String file) {
        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class,
                () -> load(settings(osName, osArch, null, work.toString())));

        assertEquals(List.of(), linker.loads);
        String m = e.getMessage();
        assertTrue(m.contains("os.name=" + osName + ", os.arch=" + osArch), m);
        assertTrue(m.contains("the system property com.tesk.vx.library: not set"), m);
        assertTrue(m.contains("java.library.path [" + work + "]: no " + file), m);
        assertTrue(m.contains("the resources /fixture (bundled: linux-x86_64, windows-x86_64): no " + file
                + " for this platform"), m);
    }

    @ParameterizedTest(name = "{0}, bridge {1}: {2}")
    @MethodSource("loadFailures")
    void failedLoadSaysWhatItMeans(String osName, String where, String message, List<String> told, List<String> notTold)
            throws IOException {
        Path lib = Files.createDirectories(work.resolve("lib"));
        if (where.equals("on java.library.path")) {
            Files.write(lib.resolve(osName.equals("Linux") ? "libvarnixjni.so" : "varnixjni.dll"), LINUX_BRIDGE);
        }
        linker.failure = message;

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class,
                () -> load(settings(osName, "amd64", null, lib.toString())));

        String m = e.getMessage();
        assertTrue(m.contains(": " + message), m);
        String explanation = m.substring(m.indexOf(message) + message.length());
        for (String part : told) {
            assertTrue(explanation.contains(part.replace("<lib>", lib.toString())), part + " in " + m);
        }
        for (String part : notTold) {
            assertFalse(explanation.contains(part.replace("<tmp>", tmp.toString())), part + " in " + m);
        }
        assertEquals(message, e.getCause().getMessage());
    }

    static Stream<Arguments> loadFailures() {
        String linuxRuntime = "/x/libvarnixjni.so: libteskvx64.so: cannot open shared object file";
        String windowsRuntime = "C:\\x\\varnixjni.dll: Can't find dependent libraries";
        return Stream.of(
                Arguments.of("Linux", "from the jar", linuxRuntime,
                        List.of("needs the runtime library libteskvx64.so", "LD_LIBRARY_PATH (/opt/ld)",
                                "/etc/ld.so.cache", "/lib and /usr/lib", "test kit"),
                        List.of("<tmp>", "$ORIGIN", "own folder", "another class loader")),
                Arguments.of("Linux", "on java.library.path", linuxRuntime,
                        List.of("needs the runtime library libteskvx64.so", "LD_LIBRARY_PATH (/opt/ld)",
                                "the bridge's own folder <lib> (its run path $ORIGIN)", "/etc/ld.so.cache"),
                        List.of()),
                Arguments.of("Windows 10", "from the jar", windowsRuntime,
                        List.of("needs the runtime library TESKVX64.dll", "the folder of the Java executable ("
                                + Path.of("/jdk", "bin") + ")", "the system folder", "the current folder (/app)",
                                "folders of PATH", "test kit"),
                        List.of("<tmp>", "own folder", "LD_LIBRARY_PATH")),
                Arguments.of("Windows 10", "on java.library.path", windowsRuntime,
                        List.of("is not in the bridge's own folder <lib> (loaded first when it is there)",
                                "folders of PATH"),
                        List.of()),
                Arguments.of("Linux", "from the jar", "/x/libvarnixjni.so: undefined symbol: VxGetVersion",
                        List.of(), List.of("needs the runtime library", "musl")),
                Arguments.of("Linux", "from the jar", "Native Library /x/libvarnixjni.so already loaded in another"
                        + " classloader", List.of("one class loader at a time"), List.of("needs the runtime library")));
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"ld-musl-x86_64.so.1, true", "ld-linux-x86-64.so.2, false"})
    void muslSystemIsToldThatTheLinuxBuildNeedsGlibc(String loaderFile, boolean musl) throws IOException {
        Files.createDirectories(work.resolve("root/lib"));
        Files.writeString(work.resolve("root/lib").resolve(loaderFile), "");
        linker.failure = "Error loading shared library libc.so.6: No such file or directory (needed by /x/libvarnixjni.so)";

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> load(linux()));

        String told = "This system's C library is musl (" + work.resolve("root/lib/ld-musl-x86_64.so.1")
                + "): the Linux build of the bridge needs glibc.";
        assertEquals(musl, e.getMessage().contains(told), e.getMessage());
    }

    /** A provider over the test kit's own bundle (from the classes folder) that records its call. */
    static final class RecordingProvider implements RuntimeProvider {
        final RecordingLinker bridgeLinker;
        final String folder;
        Path loadedFrom;
        List<String> bridgeLoadsBefore;

        RecordingProvider(RecordingLinker bridgeLinker, String folder) {
            this.bridgeLinker = bridgeLinker;
            this.folder = folder;
        }

        @Override
        public String nativeFolder() {
            return folder;
        }

        @Override
        public void load(Path extracted) {
            loadedFrom = extracted;
            bridgeLoadsBefore = List.copyOf(bridgeLinker.loads);
        }
    }

    @Test
    void providerLoadsItsCheckedRuntimeBeforeTheBridge() throws IOException {
        RecordingProvider provider = new RecordingProvider(linker, "/com/tesk/vx/testsupport/native");

        load(linux(), provider);

        assertEquals(List.of(), provider.bridgeLoadsBefore, "the bridge loaded before the provider");
        for (String name : List.of("libteskvx64.so", "libvarnixtestkit.so")) {
            try (InputStream staged = NativeLoaderTest.class.getResourceAsStream(provider.folder + "/linux-x86_64/" + name)) {
                assertArrayEquals(staged.readAllBytes(), Files.readAllBytes(provider.loadedFrom.resolve(name)), name);
            }
        }
        assertEquals(provider.loadedFrom.getParent(), loadedFile().getParent().getParent(),
                "the provider's files and the bridge share the process's folder");
    }

    @Test
    void providerProblemsFailBeforeAnythingLoads() {
        RecordingProvider missing = new RecordingProvider(linker, "/no/such/folder");
        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> load(linux(), missing));
        assertTrue(e.getMessage().contains("cannot extract its libraries from /no/such/folder: no natives.sha256"),
                e.getMessage());

        RecordingProvider a = new RecordingProvider(linker, "/com/tesk/vx/testsupport/native");
        RecordingProvider b = new RecordingProvider(linker, "/com/tesk/vx/testsupport/native");
        e = assertThrows(UnsatisfiedLinkError.class, () -> load(linux(), a, b));
        assertTrue(e.getMessage().startsWith("More than one runtime provider"), e.getMessage());

        assertEquals(List.of(), linker.loads);
        assertEquals(null, a.loadedFrom);
    }

    @ParameterizedTest(name = "provider {0}, com.tesk.vx.runtime={1}")
    @CsvSource(nullValues = "unset", value = {
        "false, unset",
        "true,  unset",
        "true,  system",
        "false, system"})
    void logsEachPlaceTriedAndWhatWasLoaded(boolean withProvider, String runtime) throws IOException {
        Path empty = Files.createDirectories(work.resolve("empty"));
        RecordingProvider provider = new RecordingProvider(linker, "/com/tesk/vx/testsupport/native");

        new NativeLoader(settings("Linux", "amd64", null, empty.toString(), tmp.toString(), runtime), linker,
                withProvider ? List.of(provider) : List.of(), bundle, registry, logger).load();

        boolean provided = withProvider && runtime == null;
        assertEquals(provided, provider.loadedFrom != null);
        Path bridge = loadedFile();
        assertEquals(List.of("Looking for the bridge: the system property com.tesk.vx.library: not set",
                "Looking for the bridge: libvarnixjni.so in " + empty + " (java.library.path): not there",
                "Looking for the bridge: " + bridge + ", extracted from the jar"),
                logger.at(System.Logger.Level.DEBUG).stream().filter(l -> l.startsWith("Looking")).toList());
        String runtimeLine = provided ? "supplied by the runtime provider " + RecordingProvider.class.getName() + " from "
                + provider.loadedFrom : "libteskvx64.so, as the system's library search finds it";
        List<String> info = new ArrayList<>();
        if (withProvider && !provided) {
            info.add("Ignoring the runtime providers [" + RecordingProvider.class.getName() + "]: com.tesk.vx.runtime=system");
        }
        info.add("Loaded the Varnix bridge " + bridge + " (extracted from the jar); the runtime " + runtimeLine);
        assertEquals(info, logger.at(System.Logger.Level.INFO));
    }

    @Test
    void unknownRuntimeChoiceIsRefusedBeforeAnythingLoads() {
        RecordingProvider provider = new RecordingProvider(linker, "/com/tesk/vx/testsupport/native");

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> new NativeLoader(
                settings("Linux", "amd64", null, "", tmp.toString(), "sytem"), linker, List.of(provider), bundle,
                registry, logger).load());

        assertEquals("The system property com.tesk.vx.runtime is sytem; its one value is system (ignore runtime"
                + " providers), or leave it unset", e.getMessage());
        assertEquals(List.of(), linker.loads);
        assertEquals(null, provider.loadedFrom);
    }

    /** What may lie in the temporary folder beside this process's extraction folder. */
    enum Left {
        FOLDER_OF_A_GONE_PROCESS(false),
        FOLDER_OF_A_RUNNING_PROCESS(true),
        FOLDER_WITH_THIS_PROCESS_ID(true),
        LINK_TO_A_FOLDER(true),
        FOLDER_OPEN_TO_OTHERS(true),
        FOLDER_OF_ANOTHER_USER(true),
        FILE(true),
        FOLDER_WITHOUT_A_PROCESS_ID(true);

        final boolean stays;

        Left(boolean stays) {
            this.stays = stays;
        }
    }

    @ParameterizedTest
    @EnumSource(Left.class)
    void newExtractionRemovesOnlyOurFoldersOfGoneProcesses(Left left) throws IOException {
        assumeTrue(posix(), "owners and permissions of POSIX file systems");
        long gone = 9_000_001;
        running.add(9_000_002L);
        Path outside = Files.createDirectories(work.resolve("outside"));
        Path kept = Files.writeString(outside.resolve("keep.txt"), "mine");
        Path entry = tmp.resolve(switch (left) {
            case FOLDER_OF_A_RUNNING_PROCESS -> "varnix-9000002-11";
            case FOLDER_WITH_THIS_PROCESS_ID -> "varnix-" + PID + "-11";
            case FOLDER_WITHOUT_A_PROCESS_ID -> "varnix-11";
            default -> "varnix-" + gone + "-11";
        });
        if (left == Left.LINK_TO_A_FOLDER) {
            Files.createSymbolicLink(entry, outside);
        } else if (left == Left.FILE) {
            Files.writeString(entry, "a file");
        } else {
            Files.createDirectories(entry.resolve("0123456789abcdef"), PosixFilePermissions.asFileAttribute(
                    PosixFilePermissions.fromString(left == Left.FOLDER_OPEN_TO_OTHERS ? "rwxrwxrwx" : "rwx------")));
            Files.setPosixFilePermissions(entry, PosixFilePermissions.fromString(
                    left == Left.FOLDER_OPEN_TO_OTHERS ? "rwxrwxrwx" : "rwx------"));
            Files.write(entry.resolve("0123456789abcdef/libvarnixjni.so"), LINUX_BRIDGE);
            // A link inside a folder that goes is removed as a link: what it points to stays.
            Files.createSymbolicLink(entry.resolve("0123456789abcdef/outside"), outside);
            if (left == Left.FOLDER_OF_ANOTHER_USER) {
                Files.setOwner(entry, anotherUser());
            }
        }

        load(linux());

        assertEquals(left.stays, Files.exists(entry, LinkOption.NOFOLLOW_LINKS), left.toString());
        assertEquals("mine", Files.readString(kept));
        assertArrayEquals(LINUX_BRIDGE, Files.readAllBytes(loadedFile()));
    }
}
