package com.tesk.vx.testsupport;

import java.util.AbstractList;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Scripts the stand-in runtime that the test kit loads in place of the real one: queue the
 * answers of runtime operations, let the code under test call the natives of
 * {@link com.tesk.vx.VarnixJNI} (or the layer over them), then read back every call the bridge
 * made, with its scalar arguments and the bytes behind its pointer arguments as they were on entry.
 *
 * <pre>{@code
 * StandIn.reset(StandIn.Mode.STRICT);
 * StandIn.answer(Op.VX_GET_INFO).result(1).record(2, boxInfo).queue();   // a Varnix.VXBOXINFO
 * StandIn.refuse(Op.VX_ACCESS, 42);
 * ... the code under test ...
 * Varnix.VXACCESS asked = StandIn.onlyCall(Op.VX_ACCESS).record(1, Varnix.VXACCESS.class);
 * }</pre>
 *
 * <p>Answers and recorded arguments can be value objects of {@code com.tesk.vx.Varnix} and
 * {@code com.tesk.vx.VarnixAct}: the test kit turns them into the runtime's bytes, and back, with
 * the bridge's own record tables. Arguments are numbered from 0 in the runtime operation's order
 * ({@link Op#parameters()}). An operation with nothing queued returns 0 and writes nothing, except
 * {@code VxConvertString}, which converts as the runtime does; in {@link Mode#STRICT} such a call
 * is also noted, and {@link #assertAllScripted()} (which {@link StandInTest} runs after each test)
 * fails with it. The stand-in is one per process: tests that script it must not run in parallel
 * ({@link StandInTest} holds the resource lock {@value #RESOURCE}). Its last-error code is per
 * thread, as the runtime's is.
 */
public final class StandIn {
    /** The name of the resource lock that {@link StandInTest} holds for each test. */
    public static final String RESOURCE = "com.tesk.vx.standin";

    // The stand-in's modes, as its control interface numbers them.
    private static final int WORLD = 0;
    private static final int STRICT = 5;

    private static final Map<Class<?>, Integer> RECORDS = new ConcurrentHashMap<>();

    static {
        StandInRuntime.require();
        checkOperationTable();
    }

    private StandIn() {}

    /** How the stand-in answers an operation that the test has not scripted. */
    public enum Mode {
        /**
         * Answers 0 and notes the call: the test fails with the operation and the calls so far.
         * {@code VxGetLastErrorCode} and {@code VxSetLastErrorCode} keep the thread's code and
         * are never unscripted; {@code VxConvertString} converts as the runtime does.
         */
        STRICT,
        /** Answers 0 and writes nothing, as {@link StandIn#reset()} sets it. */
        LENIENT,
        /** The simulated world answers every operation; answers are not queued and calls not recorded. */
        WORLD
    }

    /**
     * Enters lenient script mode with nothing queued and nothing recorded, and sets this thread's
     * last-error code to 0; the simulated world closes its accesses and restarts its clock.
     * Call it before each test, or use {@link StandInTest}.
     */
    public static void reset() {
        nReset();
    }

    /**
     * Resets the stand-in as {@link #reset()} does and enters a mode.
     *
     * @param mode how unscripted operations are answered
     */
    public static void reset(Mode mode) {
        Objects.requireNonNull(mode, "mode");
        nReset();
        if (mode == Mode.STRICT) {
            nSetMode(STRICT);
        } else if (mode == Mode.WORLD) {
            nSetMode(WORLD);
        }
    }

    /** Hands the stand-in back to its simulated world of boxes, which answers without a script. */
    public static void useWorld() {
        nSetMode(WORLD);
    }

    /**
     * Starts the next answer of an operation; nothing is queued until {@link Reply#queue()}.
     * Answers of one operation are given in the order they were queued.
     *
     * @param op the runtime operation
     * @return the answer to fill in
     */
    public static Reply answer(Op op) {
        return new Reply(Objects.requireNonNull(op, "op"));
    }

    /**
     * Starts the next answer of an operation named by a string, as {@link #answer(Op)} does.
     *
     * @param op the runtime's name of the operation ({@code "VxGetInfo"}) or the layer's ({@code "vxGetInfo"})
     * @return the answer to fill in
     * @throws IllegalArgumentException when the runtime has no such operation
     */
    public static Reply reply(String op) {
        return answer(Op.forName(op));
    }

    /**
     * Queues a refusal: the operation's next call returns 0 and leaves a last-error code.
     *
     * @param op the runtime operation
     * @param code the last-error code
     */
    public static void refuse(Op op, int code) {
        answer(op).result(0).lastError(code).queue();
    }

    /**
     * Every call since the last reset, in order, without the last-error bookkeeping
     * ({@code VxGetLastErrorCode}, {@code VxSetLastErrorCode}) that the bridge and the layer do
     * around the calls; {@link #allCalls()} has those too.
     *
     * @return the calls, oldest first
     */
    public static List<Call> calls() {
        List<Call> calls = new ArrayList<>();
        for (Call c : allCalls()) {
            if (!isBookkeeping(c.op())) {
                calls.add(c);
            }
        }
        return calls;
    }

    /**
     * Every call since the last reset, in order, the last-error bookkeeping included.
     *
     * @return the calls, oldest first
     */
    public static List<Call> allCalls() {
        int n = nCallCount();
        List<Call> calls = new ArrayList<>(n);
        for (int i = 0; i < n; i++) {
            calls.add(new Call(i));
        }
        return calls;
    }

    /**
     * The calls to one operation since the last reset, in order. Asked for a call it does not
     * have, the list's {@code get} says which calls were made.
     *
     * @param op the runtime operation
     * @return the calls to {@code op}, oldest first
     */
    public static List<Call> callsTo(Op op) {
        Objects.requireNonNull(op, "op");
        List<Call> all = allCalls();
        List<Call> calls = new ArrayList<>();
        for (Call c : all) {
            if (c.op() == op) {
                calls.add(c);
            }
        }
        return new CallsTo(op, calls, all);
    }

    /**
     * The calls to one operation named by a string, as {@link #callsTo(Op)} gives them.
     *
     * @param op the runtime's or the layer's name of the operation
     * @return the calls to {@code op}, oldest first
     * @throws IllegalArgumentException when the runtime has no such operation
     */
    public static List<Call> callsTo(String op) {
        return callsTo(Op.forName(op));
    }

    /**
     * The one call made since the last reset, which must go to {@code op}; the last-error
     * bookkeeping is not counted unless {@code op} is one of its operations.
     *
     * @param op the runtime operation
     * @return that call
     * @throws AssertionError when there were other calls, or none; the message lists them
     */
    public static Call onlyCall(Op op) {
        Objects.requireNonNull(op, "op");
        List<Call> calls = isBookkeeping(op) ? allCalls() : calls();
        if (calls.size() != 1 || calls.get(0).op() != op) {
            throw new AssertionError("expected exactly one call to " + op + ", got " + calls);
        }
        return calls.get(0);
    }

    /**
     * The one call made since the last reset, to an operation named by a string, as
     * {@link #onlyCall(Op)} gives it.
     *
     * @param op the runtime's or the layer's name of the operation
     * @return that call
     * @throws AssertionError when there were other calls, or none
     * @throws IllegalArgumentException when the runtime has no such operation
     */
    public static Call onlyCall(String op) {
        return onlyCall(Op.forName(op));
    }

    /**
     * The calls that found nothing scripted in {@link Mode#STRICT}, in order.
     *
     * @return the calls, oldest first; empty in the other modes
     */
    public static List<Call> unscriptedCalls() {
        int n = nUnscriptedCount();
        List<Call> calls = new ArrayList<>(n);
        for (int i = 0; i < n; i++) {
            calls.add(new Call(nUnscriptedCall(i)));
        }
        return calls;
    }

    /**
     * Fails when a call found nothing scripted in {@link Mode#STRICT}, naming the first such
     * operation and the calls made up to it. {@link StandInTest} runs it after each test.
     *
     * @throws AssertionError when an operation was called with nothing scripted
     */
    public static void assertAllScripted() {
        List<Call> unscripted = unscriptedCalls();
        if (unscripted.isEmpty()) {
            return;
        }
        Call first = unscripted.get(0);
        List<Call> upTo = new ArrayList<>();
        for (Call c : calls()) {
            if (c.index <= first.index) {
                upTo.add(c);
            }
        }
        String more = unscripted.size() == 1 ? "" : "; unscripted too: " + unscripted.subList(1, unscripted.size());
        throw new AssertionError(first.op() + " was called with nothing scripted (strict mode); the calls up to it: "
                + upTo + more);
    }

    private static boolean isBookkeeping(Op op) {
        return op == Op.VX_GET_LAST_ERROR_CODE || op == Op.VX_SET_LAST_ERROR_CODE;
    }

    /** The test kit's Op and the stand-in's table are written from one list; a mixed build fails here. */
    private static void checkOperationTable() {
        for (Op op : Op.values()) {
            if (!op.runtimeName().equals(nOpName(op.ordinal()))) {
                throw new IllegalStateException("the test kit's classes and its stand-in runtime were built from"
                        + " different operation lists: " + op + " is " + nOpName(op.ordinal()) + " in the stand-in");
            }
        }
        if (nOpName(Op.values().length) != null) {
            throw new IllegalStateException("the stand-in runtime has operations that the test kit's classes lack");
        }
    }

    /** The index of the bridge's record of a value class, looked up once per class. */
    private static int recordOf(Class<?> type) {
        Integer index = RECORDS.computeIfAbsent(type, t -> nRecordIndex(t.getName().replace('.', '/')));
        if (index < 0) {
            throw new IllegalArgumentException(type.getName() + " is not a value class of the bridge's records");
        }
        return index;
    }

    /** The calls to one operation, whose {@code get} names the calls made when asked past its end. */
    private static final class CallsTo extends AbstractList<Call> {
        private final Op op;
        private final List<Call> calls;
        private final List<Call> all;

        CallsTo(Op op, List<Call> calls, List<Call> all) {
            this.op = op;
            this.calls = calls;
            this.all = all;
        }

        @Override
        public Call get(int index) {
            if (index < 0 || index >= calls.size()) {
                throw new IndexOutOfBoundsException("no call " + index + " to " + op + ": it was called "
                        + calls.size() + " times; the calls: " + all);
            }
            return calls.get(index);
        }

        @Override
        public int size() {
            return calls.size();
        }
    }

    /**
     * One scripted answer of an operation: its result, optionally a last-error code, and bytes
     * written into its pointer arguments, as bytes or as value objects. Made by
     * {@link StandIn#answer(Op)}.
     */
    public static final class Reply {
        private final Op op;
        private long result;
        private boolean resultSet;
        private boolean setsError;
        private int error;
        private boolean untilFits;
        private final List<int[]> places = new ArrayList<>();
        private final List<byte[]> data = new ArrayList<>();

        private Reply(Op op) {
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
            this.resultSet = true;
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
            pointer(arg);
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

        /**
         * Writes a value object into a pointer argument as the runtime's record, encoded by the
         * bridge's record table of its class, as {@link #write} does at offset 0.
         *
         * @param arg the argument's index
         * @param value an object of a value class of {@code Varnix} or {@code VarnixAct}, read now
         * @return this answer
         * @throws IllegalArgumentException when the class has no record, or the bridge refuses the object
         */
        public Reply record(int arg, Object value) {
            Objects.requireNonNull(value, "value");
            return write(arg, 0, nEncode(recordOf(value.getClass()), value));
        }

        /**
         * Writes a list of value objects into a pointer argument, one record after the other, and
         * makes the answer a list answer: unless {@link #result(long)} says otherwise, the result is
         * the number of records, and the answer serves every call whose buffer cannot hold them all
         * (as a first call that asks how many there are) until one that holds them all uses it up.
         * So one answer serves a list query asked first without an array and then with one.
         *
         * @param arg the argument's index
         * @param values objects of one value class, read now; none for an empty list
         * @return this answer
         * @throws IllegalArgumentException when a value is null, the values are of different
         *     classes, the class has no record, or the bridge refuses an object
         */
        public Reply records(int arg, Object... values) {
            Objects.requireNonNull(values, "values");
            pointer(arg);
            List<byte[]> encoded = new ArrayList<>(values.length);
            int total = 0;
            for (int i = 0; i < values.length; i++) {
                if (values[i] == null) {
                    throw new IllegalArgumentException("values[" + i + "] is null");
                }
                if (values[i].getClass() != values[0].getClass()) {
                    throw new IllegalArgumentException("values[" + i + "] is a " + values[i].getClass().getName()
                            + ", values[0] a " + values[0].getClass().getName());
                }
                byte[] rec = nEncode(recordOf(values[i].getClass()), values[i]);
                encoded.add(rec);
                total += rec.length;
            }
            byte[] all = new byte[total];
            int at = 0;
            for (byte[] rec : encoded) {
                System.arraycopy(rec, 0, all, at, rec.length);
                at += rec.length;
            }
            if (!resultSet) {
                result = values.length;
            }
            untilFits = true;
            return write(arg, 0, all);
        }

        private void pointer(int arg) {
            if (!op.isPointer(arg)) {
                throw new IllegalArgumentException(op + " has no pointer argument " + arg + "; its parameters: "
                        + op.parameters());
            }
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
            nPushReply(op.ordinal(), (int) result, setsError, error, args, offsets, data.toArray(new byte[0][]),
                    untilFits);
        }
    }

    /** One recorded call of a runtime operation, as the bridge made it. */
    public static final class Call {
        private final int index;
        private final Op op;

        private Call(int index) {
            this.index = index;
            this.op = Op.values()[nCallOp(index)];
        }

        /**
         * The operation called.
         *
         * @return the operation
         */
        public Op op() {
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

        /**
         * The record behind a pointer argument on entry, as a new value object, decoded by the
         * bridge's record table of its class as the bridge writes a runtime answer.
         *
         * @param <T> the value class
         * @param arg the argument's index
         * @param type a value class of {@code Varnix} or {@code VarnixAct}
         * @return the object; null when the pointer was null
         * @throws IllegalArgumentException when the argument is not a pointer, the class has no
         *     record, or the bytes are shorter than its record
         */
        public <T> T record(int arg, Class<T> type) {
            int rec = recordOf(type);
            byte[] bytes = bytes(arg);
            return bytes == null ? null : type.cast(nDecode(rec, bytes, 0));
        }

        /**
         * The records behind a pointer argument on entry, as new value objects, one per record
         * the bytes hold.
         *
         * @param <T> the value class
         * @param arg the argument's index
         * @param type a value class of {@code Varnix} or {@code VarnixAct}
         * @return the objects, in order; empty when the pointer was null or the buffer empty
         * @throws IllegalArgumentException when the argument is not a pointer, the class has no
         *     record, or the bytes are not a whole number of its records
         */
        public <T> List<T> records(int arg, Class<T> type) {
            int rec = recordOf(type);
            int size = nRecordSize(rec);
            byte[] bytes = bytes(arg);
            if (bytes == null) {
                return List.of();
            }
            if (bytes.length % size != 0) {
                throw new IllegalArgumentException(op + " argument " + arg + " holds " + bytes.length
                        + " bytes, not a whole number of " + size + "-byte records");
            }
            List<T> out = new ArrayList<>(bytes.length / size);
            for (int at = 0; at < bytes.length; at += size) {
                out.add(type.cast(nDecode(rec, bytes, at)));
            }
            return Collections.unmodifiableList(out);
        }

        /** The operation's runtime name, so that lists of calls print as the runtime names them. */
        @Override
        public String toString() {
            return op.toString();
        }
    }

    private static native void nReset();

    private static native void nSetMode(int mode);

    private static native String nOpName(int op);

    private static native void nPushReply(int op, int result, boolean setsError, int error, int[] args,
            int[] offsets, byte[][] data, boolean untilFits);

    private static native int nCallCount();

    private static native int nCallOp(int call);

    private static native long nCallArg(int call, int arg);

    private static native byte[] nCallBytes(int call, int arg);

    private static native int nUnscriptedCount();

    private static native int nUnscriptedCall(int i);

    private static native int nRecordIndex(String slashName);

    private static native int nRecordSize(int record);

    private static native byte[] nEncode(int record, Object value);

    private static native Object nDecode(int record, byte[] bytes, int offset);
}
