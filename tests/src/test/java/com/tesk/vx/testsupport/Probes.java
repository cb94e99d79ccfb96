package com.tesk.vx.testsupport;

/**
 * Java classes for the record engine's test table. The native record of 96 bytes:
 * u32 at 0, u16 at 4 (short), u16 at 6 (long), u8 at 8 (int), u8 at 9 (short), u8 at 10 (long),
 * u8 at 11 (byte), sign-extended short at 12, byte[8] at 16, char[8] StringBuffer at 24,
 * char[8] String at 32, wchar[8] StringBuffer at 40, seconds-form time at 56, embedded time
 * record (u16 + u32) at 60, optional u32 at 68, u32 with a fallback name at 72, a group of two
 * u32 at 76 and 80, byte[4] at 84 that a writer creates when null.
 */
public final class Probes {
    private Probes() {}

    /** The embedded time: u16 {@code tag} at 0, u32 {@code seconds} at 2. */
    public static class Time {
        public short tag = 7;
        public long seconds;
    }

    /** The fields every probe of the table has but the broken one (JNI finds inherited fields too). */
    public static class Common {
        public long u32;
        public short u16s;
        public long u16l;
        public int u8i;
        public short u8s;
        public long u8l;
        public byte u8b;
        public short signed;
        public byte[] bytes;
        public StringBuffer text8;
        public String string8;
        public StringBuffer text16;
        public Time seconds;
        public Time time;
    }

    /** Every field present. */
    public static class Full extends Common {
        public long optional;
        public long primary;
        public long groupHead;
        public long groupMember;
        public byte[] created;
    }

    /** An older class: no optional field, the fallback's second name, no group. */
    public static class Old extends Common {
        public long secondary;
        public long groupMember;
        public byte[] created;
    }

    /** Like Full; used only by the test whose threads race to fill its cache. */
    public static class Raced extends Full {}

    /** Lacks the required field {@code u16l}. */
    public static class Broken {
        public long u32;
        public short u16s;
    }

    /** Its initialiser fails, so looking up its field raises ExceptionInInitializerError. */
    public static class Flaky {
        static {
            fail();
        }

        public long optional;

        private static void fail() {
            throw new IllegalStateException("initialiser fails");
        }
    }

    /** A probe whose native table names a class that does not exist. */
    public static class Unknown {}
}
