package com.tesk.vx.demo;

import com.tesk.vx.api.Access;
import com.tesk.vx.api.AccessRequest;
import com.tesk.vx.api.Box;
import com.tesk.vx.api.CryptKey;
import com.tesk.vx.api.Entry;
import com.tesk.vx.api.EntryOption;
import com.tesk.vx.api.License;
import com.tesk.vx.api.VxException;
import com.tesk.vx.api.VxRuntime;
import com.tesk.vx.testsupport.SimulatedWorld;
import java.nio.charset.StandardCharsets;
import java.time.Instant;
import java.util.HexFormat;

/**
 * A licensed program's day through the layer of com.tesk.vx.api, against the stand-in's simulated
 * world: the program speaks the world's numbers, as a program for a real runtime would speak the
 * numbers of that runtime's documentation. It reads the world's version value as the world encodes
 * it and holds the entries' expiration times against the world's certified clock.
 */
public final class Demo {
    private static final long LEDGER = 600011;  // the firm item of the program's vendor
    private static final long REPORTS = 12;     // the product item the program licenses
    private static final long DESKTOP = 11;     // a desktop seat, taken to read the world's clock
    private static final String ENTRY_ROW = "    %-8s %-8s %-9s %-11s %-28s %s%n";
    private static final String FIRM_ROW = "    %-8s %s%n";

    private Demo() {}

    public static void main(String[] args) {
        VxRuntime runtime = VxRuntime.using(SimulatedWorld.vocabulary());
        long version = runtime.version();
        System.out.printf("Runtime version %s (0x%08X)%n", worldVersion(version), version);
        Instant now;
        try (Access clock = runtime.open(LEDGER, DESKTOP)) {
            now = clock.boxTime().certifiedTime();
        }
        System.out.printf("Certified time %s%n", now);

        for (Box box : runtime.boxes()) {
            System.out.printf("%nBox %s, version %s%n", box.label(), box.version());
            System.out.printf(ENTRY_ROW, "firm", "product", "licences", "features", "expires", "units");
            for (Entry e : runtime.entries(box)) {
                printEntry(e, now);
            }
        }

        System.out.printf("%nThe reports program starts%n");
        AccessRequest reports = AccessRequest.of(LEDGER, REPORTS).withFeatures(0x1).withExclusive();
        try (Access access = runtime.open(reports)) {
            Box box = access.box();
            line("access", "%s, product item %d on box %s", access, REPORTS, box.label());
            line("box time", access.boxTime().certifiedTime());
            line("free memory", "%d bytes", access.memory().freeBytes());
            for (License licence : access.licenses()) {
                line("licence", "%d %s: %s", licence.firmCode(), licence.firmItemText(), licence.description());
            }

            byte[] report = "Quarterly figures".getBytes(StandardCharsets.UTF_8);
            CryptKey key = new CryptKey(2026, 0x1);
            byte[] sealed = access.encrypt(key, report);
            line("encrypted", HexFormat.ofDelimiter(" ").formatHex(sealed));
            line("decrypted", new String(access.decrypt(key, sealed), StandardCharsets.UTF_8));

            try (Access second = runtime.open(reports)) {
                line("second access", "%s", second);
            } catch (VxException e) {
                line("second access", "refused: %s (%d), %s", e.name().orElse("unnamed"), e.code(),
                        e.description().orElse("no description"));
            }
        }
        try (Access later = runtime.open(reports)) {
            line("after release", "%s opens again", later);
        }
        System.out.printf("All accesses released%n");
    }

    /** The world's version value: major in the high byte, then minor, then a 16-bit build. */
    static String worldVersion(long value) {
        return String.format("%d.%d.%d", (value >>> 24) & 0xFF, (value >>> 16) & 0xFF, value & 0xFFFF);
    }

    private static void printEntry(Entry e, Instant now) {
        if (e.isFirmItem()) {
            System.out.printf(FIRM_ROW, e.firmCode(), e.firmItemText());
            return;
        }
        String licences = e.options().contains(EntryOption.LICENSE_QUANTITY) ? Long.toString(e.licenseQuantity()) : "-";
        String features = e.options().contains(EntryOption.FEATURE_MAP) ? String.format("0x%08X", e.featureMap()) : "-";
        String expires = e.expiration().map(t -> t.isBefore(now) ? t + " expired" : t.toString()).orElse("-");
        String units = e.options().contains(EntryOption.UNIT_COUNTER) ? Long.toString(e.unitCounter()) : "-";
        System.out.printf(ENTRY_ROW, "", e.productCode(), licences, features, expires, units);
    }

    private static void line(String label, Object value) {
        System.out.printf("  %-14s %s%n", label, value);
    }

    private static void line(String label, String format, Object... values) {
        line(label, String.format(format, values));
    }
}
