package com.tesk.vx.program;

import static com.tesk.vx.program.Steps.filled;
import static com.tesk.vx.program.Steps.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeFalse;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.program.Steps.ByteField;
import com.tesk.vx.program.Steps.Step;
import com.tesk.vx.testsupport.ChildJvm;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.function.IntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** vxProgram with a step, with raw bytes, and vxProgram_ec: what the runtime receives and what the caller's arrays get. */
class ProgramTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    static Stream<Step> programSteps() {
        return Steps.PROGRAM_STEPS.stream();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("programSteps")
    void stepGoesWithItsSizeAndIsNeverWrittenBack(Step step) {
        StandIn.answer(Op.VX_PROGRAM).result(5).write(2, 0, filled(step.size(), 0xEE)).queue();
        Object o = Steps.filledStep(step);
        String before = Snapshot.of(o);

        assertEquals(5, step.program().program(o, null));

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertEquals(1, c.arg(0));
        assertEquals(2, c.arg(1));
        assertEquals(step.size(), c.arg(3));
        byte[] r = c.bytes(2);
        step.numbers().assertRead(r);
        for (ByteField f : step.bytes()) {
            assertArrayEquals(run(f.offset() + 1, f.width()), Le.slice(r, f.offset(), f.width()), f.name());
        }
        assertEquals(before, Snapshot.of(o));
    }

    @ParameterizedTest(name = "array of {0}")
    @CsvSource({"-1", "0", "10", "16", "20"})
    void byteFieldTakesAtMostItsWidthFromIndexZero(int length) {
        Varnix.VXPROGRAM_DELETE_FIRMITEM step = new Varnix.VXPROGRAM_DELETE_FIRMITEM();
        step.trailingValidationBlock = length < 0 ? null : run(1, length);

        VarnixJNI.vxProgram(1, 2, step, null);

        byte[] expected = Arrays.copyOf(length < 0 ? new byte[0] : run(1, length), 16);
        assertArrayEquals(expected, Le.slice(StandIn.onlyCall(Op.VX_PROGRAM).bytes(2), 2, 16));
    }

    @Test
    void wideNumbersKeepTheirLowBits() {
        Varnix.VXPROGRAM_ADD_FIRMITEM step = new Varnix.VXPROGRAM_ADD_FIRMITEM();
        step.firmItemTypePlain = 65537;
        step.firmUpdateCounter = 0x1_FFFF_FFFFL;
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(1).writeU16(3, 2, 0xFFFF).writeU16(3, 68, 0xFFFF)
                .writeU32(3, 72, 0xFFFF_FFFFL).writeU16(3, 70, 0xFFFF).queue();

        VarnixJNI.vxProgram(1, 2, step, null);
        VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), step);

        byte[] r = StandIn.callsTo(Op.VX_PROGRAM).get(0).bytes(2);
        assertEquals(1, Le.u16(r, 2));
        assertEquals(0xFFFF_FFFFL, Le.u32(r, 72));
        assertEquals(65535, step.firmItemTypePlain);
        assertEquals(65535, step.firmItemTypeEncrypted);
        assertEquals(4294967295L, step.firmUpdateCounter);
        assertEquals(-1, step.firmAccessCounter);
    }

    @ParameterizedTest(name = "output of {0}")
    @CsvSource({"-1", "0"})
    void nullOrEmptyOutputAsksForNoAnswer(int length) {
        byte[] out = length < 0 ? null : new byte[0];

        VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_BOXCONTROL(), out);

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertTrue(c.isNull(4));
        assertEquals(0, c.arg(5));
    }

    @ParameterizedTest(name = "result {0}")
    @CsvSource({"0", "1"})
    void outputReceivesTheWholeBufferWhateverTheResult(int result) {
        StandIn.answer(Op.VX_PROGRAM).result(result).write(4, 4, run(0x30, 6)).queue();
        byte[] out = filled(32, 0x55);

        assertEquals(result, VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_USERKEY(), out));

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertEquals(32, c.arg(5));
        assertArrayEquals(new byte[32], c.bytes(4), "the runtime gets a zeroed buffer");
        byte[] expected = new byte[32];
        System.arraycopy(run(0x30, 6), 0, expected, 4, 6);
        assertArrayEquals(expected, out);
    }

    static Stream<Arguments> variableSteps() {
        return Stream.of(
                Arguments.of("add product item of 100 bytes", 100, (IntFunction<Integer>) n ->
                        Steps.ADD_PRODUCTITEM.program().program(Steps.ADD_PRODUCTITEM.withOptions(run(1, n)), null)),
                Arguments.of("update product item of 0 bytes", 0, (IntFunction<Integer>) n ->
                        Steps.UPDATE_PRODUCTITEM.program().program(Steps.UPDATE_PRODUCTITEM.withOptions(null), null)),
                Arguments.of("update product item of 65536 bytes", 65536, (IntFunction<Integer>) n ->
                        Steps.UPDATE_PRODUCTITEM.program().program(Steps.UPDATE_PRODUCTITEM.withOptions(run(1, n)), null)),
                Arguments.of("update firm item of 33 units", 33, (IntFunction<Integer>) n -> {
                    Varnix.VXPROGRAM_UPDATE_FIRMITEM s = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
                    s.text = "x".repeat(n);
                    return VarnixJNI.vxProgram(1, 2, s, null);
                }));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("variableSteps")
    void variableStepSizeIsItsOptionOrTextLength(String name, int size, IntFunction<Integer> call) {
        call.apply(size);

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertEquals(size, c.arg(3));
        assertEquals(size, c.bytes(2).length, "the record's address is passed, with that size");
    }

    static Stream<Arguments> refusedSteps() {
        return Stream.of(
                Arguments.of("null add firm item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_ADD_FIRMITEM) null, new byte[n])),
                Arguments.of("null add product item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_ADD_PRODUCTITEM) null, new byte[n])),
                Arguments.of("null box control", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_BOXCONTROL) null, new byte[n])),
                Arguments.of("null box lock", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_BOXLOCK) null, new byte[n])),
                Arguments.of("null delete firm item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_DELETE_FIRMITEM) null, new byte[n])),
                Arguments.of("null delete product item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_DELETE_PRODUCTITEM) null, new byte[n])),
                Arguments.of("null update firm item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_UPDATE_FIRMITEM) null, new byte[n])),
                Arguments.of("null update product item", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_UPDATE_PRODUCTITEM) null, new byte[n])),
                Arguments.of("null user key", (IntFunction<Integer>) n -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_USERKEY) null, new byte[n])),
                Arguments.of("null enabling context", (IntFunction<Integer>) n -> VarnixJNI.vxProgram_ec(1, 2, null)),
                Arguments.of("add firm item text of 257 units", (IntFunction<Integer>) n -> {
                    Varnix.VXPROGRAM_ADD_FIRMITEM s = new Varnix.VXPROGRAM_ADD_FIRMITEM();
                    s.text = "t".repeat(257);
                    return VarnixJNI.vxProgram(1, 2, s, new byte[n]);
                }),
                Arguments.of("update firm item text of 65537 units", (IntFunction<Integer>) n -> {
                    Varnix.VXPROGRAM_UPDATE_FIRMITEM s = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
                    s.text = "t".repeat(65537);
                    return VarnixJNI.vxProgram(1, 2, s, new byte[n]);
                }),
                Arguments.of("add product item options of 65537 bytes", (IntFunction<Integer>) n ->
                        Steps.ADD_PRODUCTITEM.program().program(Steps.ADD_PRODUCTITEM.withOptions(new byte[65537]), new byte[n])),
                Arguments.of("update product item options of 65536 + 65537 bytes", (IntFunction<Integer>) n ->
                        Steps.UPDATE_PRODUCTITEM.program().program(Steps.UPDATE_PRODUCTITEM.withOptions(new byte[131073]), new byte[n])));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedSteps")
    void missingOrOversizeStepIsRefusedWithoutACall(String name, IntFunction<Integer> call) {
        assertEquals(0, call.apply(8));

        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void refusedStepLeavesTheOutputArrayAsItWas() {
        Varnix.VXPROGRAM_ADD_FIRMITEM s = new Varnix.VXPROGRAM_ADD_FIRMITEM();
        s.text = "t".repeat(300);
        byte[] out = filled(8, 0x55);

        assertEquals(0, VarnixJNI.vxProgram(1, 2, s, out));

        assertArrayEquals(filled(8, 0x55), out);
    }

    // Raw bytes: the control value chooses the terminated or the plain form.

    @ParameterizedTest(name = "ctrl {0}, input of {1}")
    @CsvSource({
        "0x0, 5, true", "0x0F, 5, true", "0x20, 5, true", "0x6F, 5, true", "0x40, 0, true", "0x01, -1, true",
        "0x10, 5, false", "0x70, 5, false", "0x80, 5, false", "0x100000000, 5, false", "0x10, 0, false",
        "0x80, -1, false", "0xFFFFFFFFFFFFFFFF, 3, false"})
    void rawInputGoesTerminatedOnlyWhenTheControlValueStaysInsideTheMask(String ctrlText, int length, boolean terminated) {
        long ctrl = Long.parseUnsignedLong(ctrlText.substring(2), 16);
        byte[] in = length < 0 ? null : run(0x61, length);

        VarnixJNI.vxProgram(1, ctrl, in, null);

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertEquals(ctrl & 0xFFFF_FFFFL, c.arg(1));
        int n = Math.max(length, 0);
        if (terminated) {
            assertEquals(n + 1, c.arg(3));
            assertArrayEquals(Arrays.copyOf(run(0x61, n), n + 1), c.bytes(2));
        } else if (n == 0) {
            assertEquals(0, c.arg(3));
            assertTrue(c.isNull(2));
        } else {
            assertEquals(n, c.arg(3));
            assertArrayEquals(run(0x61, n), c.bytes(2));
        }
    }

    @Test
    void rawInputIsNeverChangedAndTheOutputGetsTheAnswer() {
        StandIn.answer(Op.VX_PROGRAM).result(0).write(2, 0, filled(4, 0xEE)).write(4, 0, run(0x10, 3)).queue();
        byte[] in = run(1, 4);
        byte[] out = filled(5, 0x55);

        assertEquals(0, VarnixJNI.vxProgram(1, 0x10, in, out));

        assertArrayEquals(run(1, 4), in);
        assertArrayEquals(new byte[] {0x10, 0x11, 0x12, 0, 0}, out);
        assertEquals(5, StandIn.onlyCall(Op.VX_PROGRAM).arg(5));
    }

    @Test
    void oneArrayServesAsInputAndOutput() {
        StandIn.answer(Op.VX_PROGRAM).result(1).write(4, 0, run(0x70, 2)).queue();
        byte[] both = run(1, 4);

        VarnixJNI.vxProgram(1, 0x80, both, both);

        assertArrayEquals(run(1, 4), StandIn.onlyCall(Op.VX_PROGRAM).bytes(2));
        assertArrayEquals(new byte[] {0x70, 0x71, 0, 0}, both);
    }

    // Enabling context.

    @Test
    void enablingContextGoesWholeWithoutAnOutputAndIsNeverWrittenBack() {
        StandIn.answer(Op.VX_PROGRAM).result(3).write(2, 0, filled(678, 0xFF)).queue();
        Varnix.VXENABLING_CONTEXT ec = new Varnix.VXENABLING_CONTEXT();
        ec.firmcode = 0x1_0000_0007L;
        ec.enableAccessCode = run(1, 4);
        ec.enablePassword = new StringBuffer("pw");
        String before = Snapshot.of(ec);

        assertEquals(3, VarnixJNI.vxProgram_ec(9, 0x1_0000_0002L, ec));

        StandIn.Call c = StandIn.onlyCall(Op.VX_PROGRAM);
        assertEquals(9, c.arg(0));
        assertEquals(2, c.arg(1));
        assertEquals(678, c.arg(3));
        byte[] r = c.bytes(2);
        assertEquals(7, Le.u32(r, 0));
        assertEquals(4, r[531]);
        assertArrayEquals(Arrays.copyOf(run(1, 4), 16), Le.slice(r, 532, 16));
        assertArrayEquals(Arrays.copyOf(Le.wide("pw"), 128), Le.slice(r, 548, 128));
        assertTrue(c.isNull(4));
        assertEquals(0, c.arg(5));
        assertEquals(before, Snapshot.of(ec));
    }

    // A native copy of a large array that cannot be allocated: refused, never passed on as null.

    @Test
    void unallocatableBufferIsRefusedWith108BeforeTheRuntime(@TempDir Path work) throws Exception {
        assumeFalse(ChildJvm.sanitizerPreloaded(), "no address limit fits an instrumented JVM");
        Path logs = Path.of(System.getProperty("vx.jvmLogs", work.toString()));
        // Room for the JVM and its 1200 MiB heap, not for a second copy of the array.
        ChildJvm.Result run = ChildJvm.runWithAddressLimit(logs, 2400, List.of("-Xmx1200m", "-Xmn8m"),
                ProgramWithoutMemory.class.getName());

        assertEquals(0, run.exitCode(), run.output());
        for (String name : List.of("stepOutput", "rawPlainInput", "rawTerminatedInput", "rawOutput", "update")) {
            assertTrue(run.output().contains(name + " result=0 calls=[VxSetLastErrorCode] lastError=108 kept=true"),
                    name + ":\n" + run.output());
        }
    }
}
