package com.tesk.vx;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.lang.System.Logger.Level;
import java.nio.file.FileAlreadyExistsException;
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
import java.nio.file.attribute.UserPrincipal;
import java.security.MessageDigest;
import java.util.EnumSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Extracts bundle files into the process's private extraction folder: one folder per process,
 * {@code varnix-<pid>-<random>} in the configured temporary folder, open to its owner alone, with
 * one folder per bundle content inside it. Each file is checked against its recorded SHA-256
 * every time before it is handed out, and a folder made earlier is used only while it is still
 * a real folder of this user's that no one else can open. Making a new process folder first
 * removes the folders of processes that are gone.
 */
final class Extraction {
    /**
     * System property in which the loader records the process's extraction folder, so that every
     * class loader of the binding extracts into, and loads from, the same files.
     */
    static final String EXTRACTED_PROPERTY = "com.tesk.vx.extracted";
    static final String PREFIX = "varnix-";

    private static final Set<PosixFilePermission> OWNER_ONLY_FOLDER = PosixFilePermissions.fromString("rwx------");
    private static final Set<PosixFilePermission> OWNER_ONLY_FILE = PosixFilePermissions.fromString("rw-------");

    private final LoaderSettings settings;
    private final Map<Object, Object> registry;
    private final System.Logger log;
    /** The user this process makes files as; learnt from the first file it makes. */
    private UserPrincipal self;

    Extraction(LoaderSettings settings, Map<Object, Object> registry, System.Logger log) {
        this.settings = settings;
        this.registry = registry;
        this.log = log;
    }

    /**
     * The files of one platform in a bundle, by name, each extracted (unless already there) and
     * checked against its recorded SHA-256. Empty when the bundle has nothing for the platform.
     */
    Map<String, Path> extract(Bundle bundle, String platform) throws IOException {
        Checksums list = Checksums.read(bundle);
        Map<String, byte[]> sums = list.of(platform);
        Map<String, Path> files = new LinkedHashMap<>();
        if (sums.isEmpty()) {
            return files;
        }
        // One folder per bundle content, so that two versions of a bundle in one process never meet.
        Path folder = processFolder().resolve(list.name());
        try {
            createPrivateFolder(folder);
            folder.toFile().deleteOnExit();
        } catch (FileAlreadyExistsException e) {
            requirePrivate(folder, self(folder.getParent()));
        }
        for (Map.Entry<String, byte[]> e : sums.entrySet()) {
            files.put(e.getKey(), extractFile(bundle, platform + "/" + e.getKey(), e.getValue(), folder));
        }
        return files;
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
                requirePrivate(folder, self(folder.getParent()));
                return folder;
            }
            Path base = Path.of(settings.tmpdir()).toAbsolutePath();
            Path created;
            try {
                created = Files.createTempDirectory(base, PREFIX + settings.pid() + "-",
                        ownerOnly(base, OWNER_ONLY_FOLDER));
            } catch (IOException | UnsupportedOperationException e) {
                throw new IOException("cannot make a private folder in " + base + " ("
                        + LoaderSettings.TMPDIR_PROPERTY + " or java.io.tmpdir): " + e, e);
            }
            restrictAcl(created);
            boolean recorded = known == null ? registry.putIfAbsent(EXTRACTED_PROPERTY, created.toString()) == null
                    : registry.replace(EXTRACTED_PROPERTY, known, created.toString());
            if (recorded) {
                created.toFile().deleteOnExit();
                self = Files.getOwner(created, LinkOption.NOFOLLOW_LINKS);
                new StaleFolders(settings, log).remove(base, created, self);
                return created;
            }
            // Another class loader recorded a folder first: use that one.
            Files.deleteIfExists(created);
        }
    }

    /** The owner of the files this process makes, read from a file made for the purpose in {@code base}. */
    private UserPrincipal self(Path base) throws IOException {
        if (self == null) {
            Path probe = Files.createTempFile(base, "." + PREFIX + "owner-", "");
            try {
                self = Files.getOwner(probe, LinkOption.NOFOLLOW_LINKS);
            } finally {
                Files.deleteIfExists(probe);
            }
        }
        return self;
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

    /**
     * A folder made earlier is used, or removed as stale, only while it is a real folder (not a
     * link) owned by {@code self} and, where there are POSIX permissions, closed to everyone else.
     */
    static void requirePrivate(Path folder, UserPrincipal self) throws IOException {
        BasicFileAttributes attributes = Files.readAttributes(folder, BasicFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        if (!attributes.isDirectory()) {
            throw new IOException(folder + " is not a folder");
        }
        UserPrincipal owner = Files.getOwner(folder, LinkOption.NOFOLLOW_LINKS);
        if (!owner.equals(self)) {
            throw new IOException("the extraction folder " + folder + " belongs to " + owner.getName() + ", not to "
                    + self.getName() + "; refusing to load from it");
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
    private Path extractFile(Bundle bundle, String entry, byte[] expected, Path folder) throws IOException {
        Path target = folder.resolve(entry.substring(entry.indexOf('/') + 1));
        if (!Files.exists(target, LinkOption.NOFOLLOW_LINKS)) {
            log.log(Level.DEBUG, "Extracting {0}/{1} to {2}", bundle.folder(), entry, target);
            Path part = Files.createTempFile(folder, "." + target.getFileName() + "-", ".part",
                    ownerOnly(folder, OWNER_ONLY_FILE));
            try {
                byte[] written;
                try (InputStream in = bundle.open(entry);
                        OutputStream out = Files.newOutputStream(part, StandardOpenOption.WRITE)) {
                    if (in == null) {
                        throw new IOException("no " + bundle.folder() + "/" + entry);
                    }
                    written = Checksums.copy(in, out);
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
            onDisk = Checksums.copy(in, OutputStream.nullOutputStream());
        }
        if (!MessageDigest.isEqual(expected, onDisk)) {
            throw new IOException(target + " does not match the SHA-256 recorded for " + entry
                    + ": it was changed after extraction; refusing to load it");
        }
        return target;
    }
}
