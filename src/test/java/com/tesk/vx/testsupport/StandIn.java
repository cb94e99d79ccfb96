package com.tesk.vx.testsupport;

import java.util.ArrayList;
import java.util.List;

/**
 * Drives the scripted double inside the stand-in runtime: queue answers per operation, then read
 * back every call the bridge made, with its scalars and the bytes behind its pointers on entry.
 */
public final class StandIn {
    static {
        TestLibraries.load();
    }

    private StandIn() {}

    /** Script mode with nothing queued and nothing recorded; this thread's last-error code is 0. */
    public static void reset() {
        nReset();
    }

    /** Hands the stand-in back to its simulated world, as the demo sees it. */
    public static void useWorld() {
        nSetMode(0);
    }

    /**
     * Hostile mode: every operation answers a seeded random result, random bytes in every
     * writable buffer (inside the size the bridge passed), random sizes, counts and last-error
     * codes, and answer blocks the bridge must give back. Nothing is recorded; {@link #reset()}
     * ends it.
     */
    public static void useHostile() {
        nSetMode(3);
    }

    /**
     * Starts one hostile call on this thread: seeds its generator, sets its last-error code and
     * zeroes the counters below. The same seed gives the same answers to the same calls.
     */
    public static void beginHostileCall(long seed, int lastError) {
        nHostileBegin(seed, lastError);
    }

    /** Runtime operations this thread called since its hostile call began (last-error calls not counted). */
    public static long hostileOps() {
        return nHostileOps();
    }

    /** Answer blocks given back on this thread since the call began that the runtime never handed out. */
    public static long hostileBadReleases() {
        return nHostileBadReleases();
    }

    /**
     * Uniform mode: every operation returns {@code result}, stores it in every u32 output, hands
     * out no answer block and fills every writable buffer with the same bytes, whichever thread
     * calls. Nothing is recorded; {@link #reset()} ends it.
     */
    public static void useUniform(long result) {
        nSetUniformResult((int) result);
        nSetMode(4);
    }

    /** Starts the next answer of an operation; nothing is queued until {@link Reply#queue()}. */
    public static Reply reply(String op) {
        return new Reply(opIndex(op));
    }

    /** Every call since the last reset, in order. */
    public static List<Call> calls() {
        int n = nCallCount();
        List<Call> calls = new ArrayList<>(n);
        for (int i = 0; i < n; i++) {
            calls.add(new Call(i));
        }
        return calls;
    }

    /** The calls to one operation, in order. */
    public static List<Call> callsTo(String op) {
        List<Call> calls = new ArrayList<>();
        for (Call c : calls()) {
            if (c.op().equals(op)) {
                calls.add(c);
            }
        }
        return calls;
    }

    /** The one call made since the reset, which must go to {@code op}. */
    public static Call onlyCall(String op) {
        List<Call> calls = calls();
        if (calls.size() != 1 || !calls.get(0).op().equals(op)) {
            throw new AssertionError("expected exactly one call to " + op + ", got " + calls);
        }
        return calls.get(0);
    }

    static int opIndex(String op) {
        int index = nOpIndex(op);
        if (index < 0) {
            throw new IllegalArgumentException("no such runtime operation: " + op);
        }
        return index;
    }

    /** One scripted answer: result, optional last-error code, writes into pointer arguments. */
    public static final class Reply {
        private final int op;
        private long result;
        private boolean setsError;
        private int error;
        private final List<int[]> places = new ArrayList<>();
        private final List<byte[]> data = new ArrayList<>();

        private Reply(int op) {
            this.op = op;
        }

        public Reply result(long value) {
            this.result = value;
            return this;
        }

        public Reply lastError(int code) {
            this.setsError = true;
            this.error = code;
            return this;
        }

        /** Writes bytes into pointer argument {@code arg} at {@code offset}, kept inside its size. */
        public Reply write(int arg, int offset, byte[] bytes) {
            places.add(new int[] {arg, offset});
            data.add(bytes.clone());
            return this;
        }

        public Reply writeU32(int arg, int offset, long value) {
            return write(arg, offset, Le.u32(value));
        }

        public Reply writeU16(int arg, int offset, int value) {
            return write(arg, offset, Le.u16(value));
        }

        public Reply writeU8(int arg, int offset, int value) {
            return write(arg, offset, new byte[] {(byte) value});
        }

        public void queue() {
            int n = places.size();
            int[] args = new int[n];
            int[] offsets = new int[n];
            for (int i = 0; i < n; i++) {
                args[i] = places.get(i)[0];
                offsets[i] = places.get(i)[1];
            }
            nPushReply(op, (int) result, setsError, error, args, offsets, data.toArray(new byte[0][]));
        }
    }

    /** One recorded call. */
    public static final class Call {
        private final int index;
        private final String op;

        private Call(int index) {
            this.index = index;
            this.op = nOpName(nCallOp(index));
        }

        public String op() {
            return op;
        }

        /** A scalar argument as passed (handles as 64 bits, u32 values zero-extended). */
        public long arg(int arg) {
            return nCallArg(index, arg);
        }

        public boolean isNull(int arg) {
            return nCallBytes(index, arg) == null;
        }

        /** The bytes behind a pointer argument on entry; null when the pointer was null. */
        public byte[] bytes(int arg) {
            return nCallBytes(index, arg);
        }

        public long u32(int arg, int offset) {
            return Le.u32(bytes(arg), offset);
        }

        public int u16(int arg, int offset) {
            return Le.u16(bytes(arg), offset);
        }

        public int u8(int arg, int offset) {
            return bytes(arg)[offset] & 0xFF;
        }

        @Override
        public String toString() {
            return op;
        }
    }

    private static native void nReset();

    private static native void nSetMode(int mode);

    private static native void nHostileBegin(long seed, int lastError);

    private static native long nHostileOps();

    private static native long nHostileBadReleases();

    private static native void nSetUniformResult(int result);

    private static native int nOpIndex(String name);

    private static native String nOpName(int op);

    private static native void nPushReply(int op, int result, boolean setsError, int error, int[] args,
            int[] offsets, byte[][] data);

    private static native int nCallCount();

    private static native int nCallOp(int call);

    private static native long nCallArg(int call, int arg);

    private static native byte[] nCallBytes(int call, int arg);
}
