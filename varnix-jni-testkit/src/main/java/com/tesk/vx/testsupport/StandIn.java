package com.tesk.vx.testsupport;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * Scripts the stand-in runtime that the test kit loads in place of the real one: queue the
 * answers of runtime operations, let the code under test call the natives of
 * {@link com.tesk.vx.VarnixJNI}, then read back every call the bridge made, with its scalar
 * arguments and the bytes behind its pointer arguments as they were on entry.
 *
 * <pre>{@code
 * StandIn.reset();
 * StandIn.reply("VxGetVersion").result(0x0207_0001L).queue();
 * long version = VarnixJNI.vxGetVersion(0);            // 0x0207_0001
 * long handle = StandIn.onlyCall("VxGetVersion").arg(0); // 0
 * }</pre>
 *
 * <p>Operations are named as the runtime names them ({@code VxAccess}, {@code VxGetInfo}, ...);
 * arguments are numbered from 0 in the runtime operation's order. An operation with nothing queued
 * returns 0 and writes nothing, except {@code VxConvertString}, which converts as the runtime does.
 * The stand-in is one per process: tests that script it must not run in parallel. Its last-error
 * code is per thread, as the runtime's is.
 */
public final class StandIn {
    static {
        StandInRuntime.require();
    }

    private StandIn() {}

    /**
     * Enters script mode with nothing queued and nothing recorded, and sets this thread's
     * last-error code to 0; the simulated world closes its accesses and restarts its clock.
     * Call it before each test.
     */
    public static void reset() {
        nReset();
    }

    /** Hands the stand-in back to its simulated world of boxes, which answers without a script. */
    public static void useWorld() {
        nSetMode(0);
    }

    /**
     * Starts the next answer of an operation; nothing is queued until {@link Reply#queue()}.
     * Answers of one operation are given in the order they were queued.
     *
     * @param op the runtime operation, for example {@code "VxGetInfo"}
     * @return the answer to fill in
     * @throws IllegalArgumentException when the runtime has no such operation
     */
    public static Reply reply(String op) {
        return new Reply(opIndex(Objects.requireNonNull(op, "op")));
    }

    /**
     * Every call since the last reset, in order.
     *
     * @return the calls, oldest first
     */
    public static List<Call> calls() {
        int n = nCallCount();
        List<Call> calls = new ArrayList<>(n);
        for (int i = 0; i < n; i++) {
            calls.add(new Call(i));
        }
        return calls;
    }

    /**
     * The calls to one operation since the last reset, in order.
     *
     * @param op the runtime operation
     * @return the calls to {@code op}, oldest first
     */
    public static List<Call> callsTo(String op) {
        List<Call> calls = new ArrayList<>();
        for (Call c : calls()) {
            if (c.op().equals(op)) {
                calls.add(c);
            }
        }
        return calls;
    }

    /**
     * The one call made since the last reset, which must go to {@code op}.
     *
     * @param op the runtime operation
     * @return that call
     * @throws AssertionError when there were other calls, or none
     */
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

    /**
     * One scripted answer of an operation: its result, optionally a last-error code, and bytes
     * written into its pointer arguments. Made by {@link StandIn#reply(String)}.
     */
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

        /**
         * The operation's result.
         *
         * @param value the 32-bit result; only its low 32 bits are kept
         * @return this answer
         */
        public Reply result(long value) {
            this.result = value;
            return this;
        }

        /**
         * Sets the calling thread's last-error code when the answer is given.
         *
         * @param code the error code
         * @return this answer
         */
        public Reply lastError(int code) {
            this.setsError = true;
            this.error = code;
            return this;
        }

        /**
         * Writes bytes into a pointer argument when the answer is given. The write is kept inside
         * the size the caller passed; for an argument through which the runtime hands back a block
         * it allocates, the bytes become that block.
         *
         * @param arg the argument's index, from 0
         * @param offset where the bytes go, from the start of the argument
         * @param bytes the bytes, copied now
         * @return this answer
         */
        public Reply write(int arg, int offset, byte[] bytes) {
            places.add(new int[] {arg, offset});
            data.add(bytes.clone());
            return this;
        }

        /**
         * Writes a little-endian 32-bit value into a pointer argument, as {@link #write} does.
         *
         * @param arg the argument's index
         * @param offset where the value goes
         * @param value the value; its low 32 bits are written
         * @return this answer
         */
        public Reply writeU32(int arg, int offset, long value) {
            return write(arg, offset, Le.u32(value));
        }

        /**
         * Writes a little-endian 16-bit value into a pointer argument, as {@link #write} does.
         *
         * @param arg the argument's index
         * @param offset where the value goes
         * @param value the value; its low 16 bits are written
         * @return this answer
         */
        public Reply writeU16(int arg, int offset, int value) {
            return write(arg, offset, Le.u16(value));
        }

        /**
         * Writes one byte into a pointer argument, as {@link #write} does.
         *
         * @param arg the argument's index
         * @param offset where the byte goes
         * @param value the value; its low 8 bits are written
         * @return this answer
         */
        public Reply writeU8(int arg, int offset, int value) {
            return write(arg, offset, new byte[] {(byte) value});
        }

        /** Queues the answer: the operation's next call that has no earlier answer gets it. */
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

    /** One recorded call of a runtime operation, as the bridge made it. */
    public static final class Call {
        private final int index;
        private final String op;

        private Call(int index) {
            this.index = index;
            this.op = nOpName(nCallOp(index));
        }

        /**
         * The operation called.
         *
         * @return its name, for example {@code "VxGetInfo"}
         */
        public String op() {
            return op;
        }

        /**
         * A scalar argument as passed: handles with all 64 bits, 32-bit values zero-extended,
         * pointers as their address.
         *
         * @param arg the argument's index, from 0
         * @return the value
         */
        public long arg(int arg) {
            return nCallArg(index, arg);
        }

        /**
         * Whether a pointer argument was null.
         *
         * @param arg the argument's index
         * @return true for a null pointer
         * @throws IllegalArgumentException when the argument is not a pointer
         */
        public boolean isNull(int arg) {
            return nCallBytes(index, arg) == null;
        }

        /**
         * The bytes behind a pointer argument on entry, over the size the operation was given.
         *
         * @param arg the argument's index
         * @return a copy of the bytes; null when the pointer was null
         * @throws IllegalArgumentException when the argument is not a pointer
         */
        public byte[] bytes(int arg) {
            return nCallBytes(index, arg);
        }

        /**
         * A little-endian 32-bit field of a pointer argument's bytes.
         *
         * @param arg the argument's index
         * @param offset the field's offset
         * @return the field, zero-extended
         */
        public long u32(int arg, int offset) {
            return Le.u32(bytes(arg), offset);
        }

        /**
         * A little-endian 16-bit field of a pointer argument's bytes.
         *
         * @param arg the argument's index
         * @param offset the field's offset
         * @return the field, zero-extended
         */
        public int u16(int arg, int offset) {
            return Le.u16(bytes(arg), offset);
        }

        /**
         * One byte of a pointer argument's bytes.
         *
         * @param arg the argument's index
         * @param offset the byte's offset
         * @return the byte, zero-extended
         */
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

    private static native int nOpIndex(String name);

    private static native String nOpName(int op);

    private static native void nPushReply(int op, int result, boolean setsError, int error, int[] args,
            int[] offsets, byte[][] data);

    private static native int nCallCount();

    private static native int nCallOp(int call);

    private static native long nCallArg(int call, int arg);

    private static native byte[] nCallBytes(int call, int arg);
}
