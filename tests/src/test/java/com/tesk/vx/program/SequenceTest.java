package com.tesk.vx.program;

import static com.tesk.vx.program.Steps.filled;
import static com.tesk.vx.program.Steps.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.program.Steps.ByteField;
import com.tesk.vx.program.Steps.Step;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Pattern;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.List;
import java.util.function.IntSupplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/** vxCreateSequence: the records the runtime receives, their sizes, and what a sequence writes back. */
class SequenceTest {
    static final Layout UPDATE_FIRMITEM_HEAD = new Layout(16).u16s("firmItemReference", 0).u16s("ctrl", 2)
            .u16s("firmAccessCounter", 4).u32("firmUpdateCounter", 6).u32("firmPreciseTime", 10);

    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    static Stream<Step> sequenceSteps() {
        return Steps.SEQUENCE_STEPS.stream();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("sequenceSteps")
    void contextAndStepReachTheRuntimeWithTheirSizes(Step step) {
        Varnix.VXCREATEITEM item = Steps.filledItem();
        Object o = Steps.filledStep(step);

        assertEquals(0, step.sequence().create(item, o));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CREATE_SEQUENCE);
        assertEquals(1, c.arg(0));
        assertEquals(2, c.arg(1));
        byte[] context = c.bytes(2);
        Steps.CREATE_ITEM.assertRead(context);
        for (ByteField f : Steps.CREATE_ITEM_BYTES) {
            assertArrayEquals(run(f.offset() + 1, f.width()), Le.slice(context, f.offset(), f.width()), f.name());
        }
        assertEquals(step.size(), c.arg(4));
        byte[] r = c.bytes(3);
        step.numbers().assertRead(r);
        for (ByteField f : step.bytes()) {
            assertArrayEquals(run(f.offset() + 1, f.width()), Le.slice(r, f.offset(), f.width()), f.name());
        }
    }

    static Stream<Arguments> stepsAndPatterns() {
        return Steps.SEQUENCE_STEPS.stream().flatMap(s -> Arrays.stream(Pattern.values()).map(p -> Arguments.of(s, p)));
    }

    @ParameterizedTest(name = "{0} {1}")
    @MethodSource("stepsAndPatterns")
    void successWritesBackTheStepAndTheContext(Step step, Pattern pattern) {
        byte[] stepRecord = step.numbers().record(pattern);
        for (ByteField f : step.bytes()) {
            System.arraycopy(run(0xA0 + f.offset(), f.width()), 0, stepRecord, f.offset(), f.width());
        }
        byte[] context = Steps.CREATE_ITEM.record(pattern);
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(77).write(2, 0, context).write(3, 0, stepRecord).queue();
        Varnix.VXCREATEITEM item = Steps.filledItem();
        Object o = Steps.filledStep(step);

        assertEquals(77, step.sequence().create(item, o));

        Steps.CREATE_ITEM.assertWritten(context, item);
        step.numbers().assertWritten(stepRecord, o);
        for (ByteField f : step.bytes()) {
            byte[] expected = f.writtenBack() ? Le.slice(stepRecord, f.offset(), f.width()) : run(f.offset() + 1, f.width());
            byte[] array = (byte[]) Fields.get(o, f.name());
            assertArrayEquals(expected, Arrays.copyOf(array, f.width()), f.name());
            assertArrayEquals(run(f.offset() + 1 + f.width(), 4), Le.slice(array, f.width(), 4),
                    f.name() + " keeps the elements beyond its field");
        }
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("sequenceSteps")
    void zeroResultLeavesBothObjectsAsTheCallerPassedThem(Step step) {
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(0).lastError(33).write(2, 0, filled(168, 0xFF))
                .write(3, 0, filled(step.size(), 0xFF)).queue();
        Varnix.VXCREATEITEM item = Steps.filledItem();
        Object o = Steps.filledStep(step);
        String before = Snapshot.of(item) + Snapshot.of(o);

        assertEquals(0, step.sequence().create(item, o));

        assertEquals(before, Snapshot.of(item) + Snapshot.of(o));
        assertEquals(33, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void nullBoxInfoUserGoesAsZerosAndStaysNull() {
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(1).write(2, 0, filled(168, 0xFF)).queue();
        Varnix.VXCREATEITEM item = Steps.filledItem();
        item.vxBoxInfoUser = null;

        assertEquals(1, VarnixJNI.vxCreateSequence(1, 2, item, new Varnix.VXPROGRAM_DELETE_FIRMITEM()));

        assertArrayEquals(new byte[144], Le.slice(StandIn.onlyCall(Op.VX_CREATE_SEQUENCE).bytes(2), 8, 144));
        assertNull(item.vxBoxInfoUser);
        assertEquals(0xFFFF_FFFFL, item.firmwareBuild, "the rest is written back");
    }

    // Add firm item: the text, its length and the limit of 256 units.

    static Stream<Arguments> addFirmItemTexts() {
        String full = "\u20AC".repeat(255) + "z";
        return Stream.of(Arguments.of("null", null, 0), Arguments.of("empty", "", 0), Arguments.of("three units", "a\u00E9c", 3),
                Arguments.of("256 units", full, 256), Arguments.of("a surrogate pair", "\uD83D\uDE00", 2));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("addFirmItemTexts")
    void addFirmItemTextGoesWithItsLengthAndIsNeverWrittenBack(String name, String text, int units) {
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(9).write(3, 134, filled(512, 0x41)).queue();
        Varnix.VXPROGRAM_ADD_FIRMITEM step = new Varnix.VXPROGRAM_ADD_FIRMITEM();
        step.text = text;

        assertEquals(9, VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), step));

        byte[] r = StandIn.onlyCall(Op.VX_CREATE_SEQUENCE).bytes(3);
        assertEquals(units, Le.u16(r, 132));
        byte[] field = new byte[512];
        if (text != null) {
            byte[] wide = Le.wide(text);
            System.arraycopy(wide, 0, field, 0, Math.min(wide.length, 512));
        }
        assertArrayEquals(field, Le.slice(r, 134, 512), "a full field has no terminator, a short one zeros after it");
        assertSame(text, step.text);
    }

    static Stream<Arguments> oversizeSteps() {
        // 65536 + n units or bytes: a stored 16-bit length would read as the small n.
        return Stream.of(
                Arguments.of("add firm item text of 257 units", (IntSupplier) () -> {
                    Varnix.VXPROGRAM_ADD_FIRMITEM s = new Varnix.VXPROGRAM_ADD_FIRMITEM();
                    s.text = "t".repeat(257);
                    return VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), s);
                }),
                Arguments.of("add firm item text of 65539 units", (IntSupplier) () -> {
                    Varnix.VXPROGRAM_ADD_FIRMITEM s = new Varnix.VXPROGRAM_ADD_FIRMITEM();
                    s.text = "t".repeat(65539);
                    return VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), s);
                }),
                Arguments.of("update firm item text of 32770 units", (IntSupplier) () -> {
                    Varnix.VXPROGRAM_UPDATE_FIRMITEM s = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
                    s.text = "t".repeat(32770);
                    return VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), s);
                }),
                Arguments.of("update firm item text of 65541 units", (IntSupplier) () -> {
                    Varnix.VXPROGRAM_UPDATE_FIRMITEM s = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
                    s.text = "t".repeat(65541);
                    return VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), s);
                }),
                Arguments.of("add product item options of 65537 bytes", (IntSupplier) () ->
                        Steps.ADD_PRODUCTITEM.sequence().create(new Varnix.VXCREATEITEM(),
                                Steps.ADD_PRODUCTITEM.withOptions(new byte[65537]))),
                Arguments.of("update product item options of 131077 bytes", (IntSupplier) () ->
                        Steps.UPDATE_PRODUCTITEM.sequence().create(new Varnix.VXCREATEITEM(),
                                Steps.UPDATE_PRODUCTITEM.withOptions(new byte[131077]))));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("oversizeSteps")
    void inputLongerThanItsFieldIsRefusedWithoutACall(String name, IntSupplier call) {
        assertEquals(0, call.getAsInt());

        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }

    // Update firm item: the size is the text length in units, only the head comes back.

    @ParameterizedTest(name = "{0} units")
    @ValueSource(ints = {-1, 0, 1, 40, 32769})
    void updateFirmItemSizeIsTheTextLengthInUnits(int units) {
        Varnix.VXPROGRAM_UPDATE_FIRMITEM step = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
        UPDATE_FIRMITEM_HEAD.fillJava(step);
        step.text = units < 0 ? null : "\u0102".repeat(units);

        VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), step);

        StandIn.Call c = StandIn.onlyCall(Op.VX_CREATE_SEQUENCE);
        int size = Math.max(units, 0);
        assertEquals(size, c.arg(4));
        byte[] r = c.bytes(3);
        assertEquals(size, r.length, "the record's address is passed, with that size");
        if (size >= 16) {
            UPDATE_FIRMITEM_HEAD.assertRead(Arrays.copyOf(r, 16));
            assertEquals(units, Le.u16(r, 14));
            byte[] text = Le.slice(r, 16, size - 16);
            for (int i = 0; i + 1 < text.length; i += 2) {
                assertEquals(0x0102, Le.u16(text, i), "unit at byte " + i);
            }
        }
    }

    @Test
    void updateFirmItemWritesBackOnlyTheHead() {
        byte[] head = UPDATE_FIRMITEM_HEAD.record(Pattern.DISTINCT);
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(30).write(3, 0, head).write(3, 16, filled(30, 0x61)).queue();
        Varnix.VXPROGRAM_UPDATE_FIRMITEM step = new Varnix.VXPROGRAM_UPDATE_FIRMITEM();
        String text = "u".repeat(50);
        step.text = text;

        assertEquals(30, VarnixJNI.vxCreateSequence(1, 2, new Varnix.VXCREATEITEM(), step));

        UPDATE_FIRMITEM_HEAD.assertWritten(head, step);
        assertSame(text, step.text, "the sequence in the text area does not reach the caller");
    }

    // Product item steps: the option area and the sequence that replaces the option buffer.

    static Stream<Arguments> optionLengths() {
        return Steps.OPTION_STEPS.stream().flatMap(s -> Stream.of(-1, 0, 1, 100, 65536).map(n -> Arguments.of(s, n)));
    }

    @ParameterizedTest(name = "{0} options of {1}")
    @MethodSource("optionLengths")
    void productItemSizeIsTheOptionLengthWithoutTheHead(Steps.OptionStep step, int length) {
        byte[] options = length < 0 ? null : run(7, length);
        Object o = step.withOptions(options);

        step.sequence().create(new Varnix.VXCREATEITEM(), o);

        StandIn.Call c = StandIn.onlyCall(Op.VX_CREATE_SEQUENCE);
        int size = Math.max(length, 0);
        assertEquals(size, c.arg(4));
        byte[] r = c.bytes(3);
        assertEquals(size, r.length, "the record's address is passed, with that size");
        int headSize = step.head().size();
        if (size >= headSize) {
            step.head().assertRead(Arrays.copyOf(r, headSize));
            assertArrayEquals(run(7, size - headSize), Le.slice(r, headSize, size - headSize));
        }
    }

    static Stream<Arguments> sequenceLengths() {
        return Steps.OPTION_STEPS.stream().flatMap(s -> Stream.of(
                Arguments.of(s, 100, 1L), Arguments.of(s, 100, 120L), Arguments.of(s, 0, 50L),
                Arguments.of(s, 65536, 65536L), Arguments.of(s, 65536, 65537L), Arguments.of(s, 65536, 65538L),
                Arguments.of(s, 65536, 0xFFFF_FFFFL)));
    }

    @ParameterizedTest(name = "{0} options of {1}, R = {2}")
    @MethodSource("sequenceLengths")
    void sequenceReplacesTheOptionBufferWithAtMostTheWholeArea(Steps.OptionStep step, int length, long r) {
        byte[] head = step.head().record(Pattern.TOP_BIT);
        StandIn.Reply reply = StandIn.answer(Op.VX_CREATE_SEQUENCE).result(r).write(2, 0, filled(168, 0xFF));
        if (length >= head.length + 8) {
            reply.write(3, 0, head).write(3, head.length, run(0x40, 8));
        }
        reply.queue();
        byte[] options = run(3, length);
        byte[] kept = options.clone();
        Varnix.VXCREATEITEM item = new Varnix.VXCREATEITEM();
        Object o = step.withOptions(options);

        assertEquals((int) r, step.sequence().create(item, o), "R comes back unchanged");

        byte[] area = new byte[65537];
        System.arraycopy(options, 0, area, 0, length);
        if (length >= head.length + 8) {
            System.arraycopy(run(0x40, 8), 0, area, 0, 8);
            step.head().assertWritten(head, o);
        }
        byte[] sequence = Steps.OptionStep.options(o);
        assertNotSame(options, sequence);
        assertArrayEquals(Arrays.copyOf(area, (int) Math.min(r, 65537)), sequence);
        assertArrayEquals(kept, options, "the old array is unchanged");
        assertEquals(0xFFFF_FFFFL, item.firmCode, "the context is written back too");
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("optionStepList")
    void nullOptionBufferStaysNullAfterASequence(Steps.OptionStep step) {
        byte[] head = step.head().record(Pattern.ONES);
        StandIn.answer(Op.VX_CREATE_SEQUENCE).result(40).write(3, 0, head).queue();
        Object o = step.withOptions(null);

        assertEquals(40, step.sequence().create(new Varnix.VXCREATEITEM(), o));

        assertNull(Steps.OptionStep.options(o));
    }

    static Stream<Steps.OptionStep> optionStepList() {
        return Steps.OPTION_STEPS.stream();
    }

    // Refusals of missing objects.

    static Stream<Arguments> sequenceCalls() {
        return Stream.of(
                Arguments.of("add firm item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_ADD_FIRMITEM) s), new Varnix.VXPROGRAM_ADD_FIRMITEM()),
                Arguments.of("update firm item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_UPDATE_FIRMITEM) s), new Varnix.VXPROGRAM_UPDATE_FIRMITEM()),
                Arguments.of("delete firm item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_DELETE_FIRMITEM) s), new Varnix.VXPROGRAM_DELETE_FIRMITEM()),
                Arguments.of("add product item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_ADD_PRODUCTITEM) s), new Varnix.VXPROGRAM_ADD_PRODUCTITEM()),
                Arguments.of("update product item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_UPDATE_PRODUCTITEM) s), new Varnix.VXPROGRAM_UPDATE_PRODUCTITEM()),
                Arguments.of("delete product item", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_DELETE_PRODUCTITEM) s), new Varnix.VXPROGRAM_DELETE_PRODUCTITEM()),
                Arguments.of("box lock", (Steps.Sequence) (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_BOXLOCK) s), new Varnix.VXPROGRAM_BOXLOCK()));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("sequenceCalls")
    void nullContextOrStepIsRefusedWithoutACall(String name, Steps.Sequence call, Object step) {
        Varnix.VXCREATEITEM item = Steps.filledItem();
        String before = Snapshot.of(item) + Snapshot.of(step);

        assertEquals(0, call.create(null, step));
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
        VarnixJNI.vxSetLastErrorCode(0);
        assertEquals(0, call.create(item, null));
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());

        assertEquals(before, Snapshot.of(item) + Snapshot.of(step));
        assertTrue(StandIn.callsTo(Op.VX_CREATE_SEQUENCE).isEmpty());
    }
}
