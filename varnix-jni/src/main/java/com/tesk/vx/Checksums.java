package com.tesk.vx;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * A bundle's list of SHA-256 sums, one line {@code <hex>  <platform>/<file>} per file as
 * {@code sha256sum} writes it, and the digests that check files against it.
 *
 * @param bytes the list as it is stored, whose digest names the bundle's extraction folder
 * @param sums each {@code <platform>/<file>} with its recorded SHA-256, in the list's order
 */
record Checksums(byte[] bytes, Map<String, byte[]> sums) {
    static final String LIST = "natives.sha256";

    private static final Pattern LINE = Pattern.compile("([0-9a-f]{64}) [ *]([^/\\s]+)/([^/\\s]+)");

    /** Reads and parses a bundle's list; a missing list or a malformed line is an IOException. */
    static Checksums read(Bundle bundle) throws IOException {
        byte[] bytes;
        try (InputStream in = bundle.open(LIST)) {
            if (in == null) {
                throw new IOException("no " + LIST + " in " + bundle.folder());
            }
            bytes = in.readAllBytes();
        }
        Map<String, byte[]> sums = new LinkedHashMap<>();
        for (String line : new String(bytes, StandardCharsets.UTF_8).split("\r?\n")) {
            if (line.isBlank()) {
                continue;
            }
            Matcher m = LINE.matcher(line);
            if (!m.matches()) {
                throw new IOException("malformed line in " + bundle.folder() + "/" + LIST + ": " + line);
            }
            sums.put(m.group(2) + "/" + m.group(3), HexFormat.of().parseHex(m.group(1)));
        }
        return new Checksums(bytes, sums);
    }

    /** The files of one platform, by file name, with their sums; empty when the list has none. */
    Map<String, byte[]> of(String platform) {
        Map<String, byte[]> files = new LinkedHashMap<>();
        sums.forEach((entry, sum) -> {
            if (entry.startsWith(platform + "/")) {
                files.put(entry.substring(platform.length() + 1), sum);
            }
        });
        return files;
    }

    /** The platforms the list has files for, in its order. */
    Set<String> platforms() {
        Set<String> platforms = new LinkedHashSet<>();
        for (String entry : sums.keySet()) {
            platforms.add(entry.substring(0, entry.indexOf('/')));
        }
        return platforms;
    }

    /** The first 8 bytes of the list's own digest in hex: one folder name per bundle content. */
    String name() {
        return HexFormat.of().formatHex(digest().digest(bytes), 0, 8);
    }

    /** Copies a stream and returns the SHA-256 of what it copied. */
    static byte[] copy(InputStream in, OutputStream out) throws IOException {
        MessageDigest digest = digest();
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0;) {
            digest.update(buffer, 0, n);
            out.write(buffer, 0, n);
        }
        return digest.digest();
    }

    private static MessageDigest digest() {
        try {
            return MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every Java platform has SHA-256", e);
        }
    }
}
