package com.tesk.vx;

import java.io.IOException;
import java.lang.System.Logger.Level;
import java.nio.file.DirectoryStream;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.UserPrincipal;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Removes the extraction folders that processes left behind: on Windows a loaded DLL cannot be
 * deleted when its JVM exits, and a killed JVM deletes nothing. A folder is removed only when it
 * lies directly in the temporary folder, is named {@code varnix-<pid>-<random>} for a process
 * that no longer runs, and is a real folder of this user's that no one else can open; links
 * inside it are removed, never followed.
 */
final class StaleFolders {
    private static final Pattern NAME = Pattern.compile(Pattern.quote(Extraction.PREFIX) + "(\\d{1,18})-\\d+");

    private final LoaderSettings settings;
    private final System.Logger log;

    StaleFolders(LoaderSettings settings, System.Logger log) {
        this.settings = settings;
        this.log = log;
    }

    /** Removes the stale folders in {@code base} other than {@code own}; what cannot be removed stays. */
    void remove(Path base, Path own, UserPrincipal self) {
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(base, Extraction.PREFIX + "*")) {
            for (Path folder : entries) {
                if (!folder.equals(own) && stale(folder, self)) {
                    delete(folder);
                }
            }
        } catch (IOException e) {
            log.log(Level.DEBUG, "Cannot look for stale extraction folders in {0}: {1}", base, e);
        }
    }

    private boolean stale(Path folder, UserPrincipal self) {
        Matcher m = NAME.matcher(folder.getFileName().toString());
        if (!m.matches()) {
            return false;
        }
        long pid = Long.parseLong(m.group(1));
        if (pid == settings.pid() || settings.alive().test(pid)) {
            return false;
        }
        try {
            Extraction.requirePrivate(folder, self);
            return true;
        } catch (IOException e) {
            log.log(Level.DEBUG, "Leaving {0}, left by process {1}: {2}", folder, Long.toString(pid), e.getMessage());
            return false;
        }
    }

    private void delete(Path folder) {
        try {
            // Without FOLLOW_LINKS a link is visited as a file and deleted as itself.
            Files.walkFileTree(folder, new SimpleFileVisitor<>() {
                @Override
                public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) throws IOException {
                    deleteIfThere(file);
                    return FileVisitResult.CONTINUE;
                }

                @Override
                public FileVisitResult postVisitDirectory(Path dir, IOException e) throws IOException {
                    if (e != null) {
                        throw e;
                    }
                    deleteIfThere(dir);
                    return FileVisitResult.CONTINUE;
                }
            });
            log.log(Level.DEBUG, "Removed the stale extraction folder {0}", folder);
        } catch (IOException e) {
            log.log(Level.DEBUG, "Cannot remove the stale extraction folder {0}: {1}", folder, e);
        }
    }

    /** Another process may be removing the same folder at the same time. */
    private static void deleteIfThere(Path file) throws IOException {
        try {
            Files.delete(file);
        } catch (NoSuchFileException e) {
            // gone already
        }
    }
}
