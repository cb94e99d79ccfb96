package com.tesk.vx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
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
import java.nio.file.Path;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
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
    NativeLoader.Bundle bundle;
    Map<Object, Object> registry;
    RecordingLinker linker;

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
    }

    /** A bundle folder with the files and their list; {@code wrongSums} lists files whose sum is off. */
    static NativeLoader.Bundle bundle(Path folder, Map<String, byte[]> files, Map<String, Boolean> wrongSums)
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
        Files.writeString(folder.resolve(NativeLoader.CHECKSUMS), list);
        return new NativeLoader.Bundle("/fixture", path -> {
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

    NativeLoader.Settings settings(String osName, String osArch, String libraryFile, String libraryPath) {
        return new NativeLoader.Settings(osName, osArch, libraryFile, libraryPath, tmp.toString());
    }

    NativeLoader.Settings linux() {
        return settings("Linux", "amd64", null, "");
    }

    void load(NativeLoader.Settings settings, RuntimeProvider... providers) {
        new NativeLoader(settings, linker, List.of(providers), bundle, registry).load();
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
        assertEquals(processFolder.toString(), registry.get(NativeLoader.EXTRACTED_PROPERTY));
        assertTrue(processFolder.getFileName().toString().matches("varnix-\\d{6,}"), processFolder.toString());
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
        assertEquals(again.getParent().getParent().toString(), registry.get(NativeLoader.EXTRACTED_PROPERTY));
        assertArrayEquals(LINUX_BRIDGE, Files.readAllBytes(again));
    }

    enum Tamper { CHANGED_BYTES, TRUNCATED, REPLACED_BY_A_LINK, FOLDER_OPENED_TO_OTHERS }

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
                Arguments.of(Tamper.FOLDER_OPENED_TO_OTHERS, "is open to other users (rwxrwxrwx)"));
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
        NativeLoader.Settings settings = new NativeLoader.Settings("Linux", "amd64", null, work.toString(), base.toString());

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class,
                () -> new NativeLoader(settings, linker, List.of(), bundle, registry).load());

        assertEquals(List.of(), linker.loads);
        String m = e.getMessage();
        assertTrue(m.contains("os.name=Linux, os.arch=amd64"), m);
        assertTrue(m.contains("the system property com.tesk.vx.library: not set"), m);
        assertTrue(m.contains("java.library.path [" + work + "]: no libvarnixjni.so"), m);
        assertTrue(m.contains("the resources /fixture: cannot make a private folder in " + base), m);
        assertTrue(m.contains(NativeLoader.TMPDIR_PROPERTY), m);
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

    @ParameterizedTest(name = "{0}: {1}")
    @MethodSource("loadFailures")
    void failedLoadSaysWhatItMeans(String osName, String message, List<String> told, String notTold) {
        linker.failure = message;

        UnsatisfiedLinkError e = assertThrows(UnsatisfiedLinkError.class, () -> load(settings(osName, "amd64", null, "")));

        String m = e.getMessage();
        assertTrue(m.contains("extracted from the jar: " + message), m);
        for (String part : told) {
            assertTrue(m.contains(part), part + " in " + m);
        }
        assertTrue(!m.contains(notTold), notTold + " in " + m);
        assertEquals(message, e.getCause().getMessage());
    }

    static Stream<Arguments> loadFailures() {
        return Stream.of(
                Arguments.of("Linux", "/x/libvarnixjni.so: libteskvx64.so: cannot open shared object file",
                        List.of("needs the runtime library libteskvx64.so", "LD_LIBRARY_PATH", "$ORIGIN",
                                "/etc/ld.so.cache", "/usr/lib", "test kit"), "another class loader"),
                Arguments.of("Windows 10", "C:\\x\\varnixjni.dll: Can't find dependent libraries",
                        List.of("needs the runtime library TESKVX64.dll", "folders of PATH",
                                "not in the bridge's own folder", "test kit"), "LD_LIBRARY_PATH"),
                Arguments.of("Linux", "/x/libvarnixjni.so: undefined symbol: VxGetVersion",
                        List.of(), "needs the runtime library"),
                Arguments.of("Linux", "Native Library /x/libvarnixjni.so already loaded in another classloader",
                        List.of("one class loader at a time"), "needs the runtime library"));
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
}
