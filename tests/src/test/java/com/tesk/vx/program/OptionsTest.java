package com.tesk.vx.program;

import static com.tesk.vx.program.Steps.run;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Le;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.List;
import java.util.function.Supplier;
import java.util.function.ToIntFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** vxCreateProductItemOption and vxCreateProductItemOptionMP: the option record the runtime receives. */
class OptionsTest {
    @BeforeEach
    void reset() {
        StandIn.reset();
    }

    /**
     * An option record: its size, its numbers, its byte fields (name, offset, width), where its data
     * or text and their length lie (-1 where it has none), and the native that takes it.
     */
    record Option(String name, Layout numbers, List<Object[]> bytes, int lengthAt, int dataAt, boolean text,
            Supplier<Object> make, ToIntFunction<Object> create) {
        @Override
        public String toString() {
            return name;
        }
    }

    static final Option PROTDATA = new Option("VXCPIO_PROTDATA", new Layout(264),
            List.<Object[]>of(new Object[] {"reserve", 258, 6}), 0, 2, false, Varnix.VXCPIO_PROTDATA::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_PROTDATA) o));
    static final Option EXTPROTDATA = new Option("VXCPIO_EXTPROTDATA", new Layout(264).u16s("extType", 0).u32("reserve", 4),
            List.of(), 2, 8, false, Varnix.VXCPIO_EXTPROTDATA::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_EXTPROTDATA) o));
    static final Option HIDDENDATA = new Option("VXCPIO_HIDDENDATA",
            new Layout(272).u16s("extType", 0).u16s("cbTotal", 2).u32("hiddenDataAccessCode", 12),
            List.<Object[]>of(new Object[] {"reserve", 6, 6}), 4, 16, false, Varnix.VXCPIO_HIDDENDATA::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_HIDDENDATA) o));
    static final Option SECRETDATA = new Option("VXCPIO_SECRETDATA",
            new Layout(264).u16s("extType", 0).u16s("total", 2).u16s("reserve", 6),
            List.of(), 4, 8, false, Varnix.VXCPIO_SECRETDATA::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_SECRETDATA) o));
    static final Option USERDATA = new Option("VXCPIO_USERDATA", new Layout(264),
            List.<Object[]>of(new Object[] {"reserve", 2, 6}), 0, 8, false, Varnix.VXCPIO_USERDATA::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_USERDATA) o));
    static final Option TEXT = new Option("VXCPIO_TEXT", new Layout(520),
            List.<Object[]>of(new Object[] {"reserve", 2, 6}), 0, 8, true, Varnix.VXCPIO_TEXT::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_TEXT) o));
    static final Option PRODUCTCODE = new Option("VXCPIO_PRODUCTCODE",
            new Layout(16).u32("tvbCtrl", 0).u16s("firmItemReference", 4).u16s("productItemReference", 6)
                    .u32("productCode", 8),
            List.of(), -1, -1, false, Varnix.VXCPIO_PRODUCTCODE::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXCPIO_PRODUCTCODE) o));
    static final Option MAINTENANCEPERIOD = new Option("VXCPIO_MAINTENANCEPERIOD",
            time(time(new Layout(32), "startPeriod.", 0), "endPeriod.", 16),
            List.of(), -1, -1, false, Varnix.VXCPIO_MAINTENANCEPERIOD::new,
            o -> VarnixJNI.vxCreateProductItemOptionMP(1, 2, (Varnix.VXCPIO_MAINTENANCEPERIOD) o));
    static final Option TIME = new Option("VXTIME", time(new Layout(16), "", 0),
            List.of(), -1, -1, false, Varnix.VXTIME::new,
            o -> VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXTIME) o));

    static final List<Option> OPTIONS = List.of(PROTDATA, EXTPROTDATA, HIDDENDATA, SECRETDATA, USERDATA, TEXT,
            PRODUCTCODE, MAINTENANCEPERIOD, TIME);
    static final List<Option> WITH_DATA = List.of(PROTDATA, EXTPROTDATA, HIDDENDATA, SECRETDATA, USERDATA);

    static Layout time(Layout layout, String prefix, int at) {
        return layout.u16s(prefix + "year", at).u16s(prefix + "month", at + 2).u16s(prefix + "day", at + 4)
                .u16s(prefix + "hours", at + 6).u16s(prefix + "minutes", at + 8).u16s(prefix + "seconds", at + 10)
                .u32(prefix + "secondsSince01_01_2000", at + 12);
    }

    static Stream<Option> options() {
        return OPTIONS.stream();
    }

    static Stream<Option> dataOptions() {
        return WITH_DATA.stream();
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("options")
    void optionGoesWithItsSizeAndEveryField(Option option) {
        StandIn.answer(Op.VX_CREATE_PRODUCT_ITEM_OPTION).result(6).queue();
        Object o = option.make().get();
        option.numbers().fillJava(o);
        for (Object[] b : option.bytes()) {
            Fields.set(o, (String) b[0], run(0x20, (int) b[2] + 3));
        }

        assertEquals(6, option.create().applyAsInt(o));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION);
        assertEquals(1, c.arg(0));
        assertEquals(2, c.arg(1));
        assertEquals(option.numbers().size(), c.arg(3));
        byte[] r = c.bytes(2);
        option.numbers().assertRead(r);
        for (Object[] b : option.bytes()) {
            assertArrayEquals(run(0x20, (int) b[2]), Le.slice(r, (int) b[1], (int) b[2]), (String) b[0]);
        }
    }

    static Stream<Arguments> dataLengths() {
        return WITH_DATA.stream().flatMap(o -> Stream.of(-1, 0, 10, 256).map(n -> Arguments.of(o, n)));
    }

    @ParameterizedTest(name = "{0} data of {1}")
    @MethodSource("dataLengths")
    void dataGoesWithItsLengthAndZerosAfterIt(Option option, int length) {
        Object o = option.make().get();
        Fields.set(o, "data", length < 0 ? null : run(1, length));

        option.create().applyAsInt(o);

        byte[] r = StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION).bytes(2);
        int n = Math.max(length, 0);
        assertEquals(n, Le.u16(r, option.lengthAt()));
        assertArrayEquals(Arrays.copyOf(run(1, n), 256), Le.slice(r, option.dataAt(), 256));
    }

    @Test
    void protectedDataLengthIsTheArraysNeverCbData() {
        Varnix.VXCPIO_PROTDATA o = new Varnix.VXCPIO_PROTDATA();
        o.cbData = 99;
        o.data = new byte[20];

        VarnixJNI.vxCreateProductItemOption(1, 2, o);

        assertEquals(20, Le.u16(StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION).bytes(2), 0));
    }

    @Test
    void productCodeReserveIsAlwaysZero() {
        Varnix.VXCPIO_PRODUCTCODE o = new Varnix.VXCPIO_PRODUCTCODE();
        o.reserve = 7;

        VarnixJNI.vxCreateProductItemOption(1, 2, o);

        assertEquals(0, StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION).u32(2, 12));
    }

    @Test
    void hiddenDataReserveOfTwoBytesLeavesTheRestZero() {
        Varnix.VXCPIO_HIDDENDATA o = new Varnix.VXCPIO_HIDDENDATA();
        o.reserve = new byte[] {5, 6};

        VarnixJNI.vxCreateProductItemOption(1, 2, o);

        assertArrayEquals(new byte[] {5, 6, 0, 0, 0, 0}, Le.slice(StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION).bytes(2), 6, 6));
    }

    static Stream<Arguments> texts() {
        return Stream.of(Arguments.of("null", null, 0), Arguments.of("three units", "\u00E4bc", 3),
                Arguments.of("256 units", "w".repeat(256), 256));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("texts")
    void textGoesWithItsLengthInUnits(String name, String text, int units) {
        Varnix.VXCPIO_TEXT o = new Varnix.VXCPIO_TEXT();
        o.text = text;

        VarnixJNI.vxCreateProductItemOption(1, 2, o);

        byte[] r = StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION).bytes(2);
        assertEquals(units, Le.u16(r, 0));
        byte[] field = new byte[512];
        if (text != null) {
            System.arraycopy(Le.wide(text), 0, field, 0, Math.min(2 * units + 2, 512));
        }
        assertArrayEquals(field, Le.slice(r, 8, 512));
    }

    static Stream<Arguments> oversize() {
        Stream<Arguments> data = WITH_DATA.stream().flatMap(o -> Stream.of(257, 65536 + 10).map(n -> {
            Object obj = o.make().get();
            Fields.set(obj, "data", new byte[n]);
            return Arguments.of(o + " data of " + n, (Supplier<Integer>) () -> o.create().applyAsInt(obj));
        }));
        Stream<Arguments> text = Stream.of(257, 65536 + 10).map(n -> {
            Varnix.VXCPIO_TEXT obj = new Varnix.VXCPIO_TEXT();
            obj.text = "t".repeat(n);
            return Arguments.of("text of " + n, (Supplier<Integer>) () -> VarnixJNI.vxCreateProductItemOption(1, 2, obj));
        });
        Stream<Arguments> nulls = OPTIONS.stream().filter(o -> o != TIME)
                .map(o -> Arguments.of("null " + o, (Supplier<Integer>) () -> o.create().applyAsInt(null)));
        return Stream.concat(Stream.concat(data, text), nulls);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("oversize")
    void missingOrOversizeOptionIsRefusedWithoutACall(String name, Supplier<Integer> call) {
        assertEquals(0, call.get());

        assertEquals(List.of(Op.VX_SET_LAST_ERROR_CODE), StandIn.allCalls().stream().map(StandIn.Call::op).toList());
        assertEquals(105, VarnixJNI.vxGetLastErrorCode());
    }

    @Test
    void nullTimesGoAsZeros() {
        Varnix.VXCPIO_MAINTENANCEPERIOD mp = new Varnix.VXCPIO_MAINTENANCEPERIOD();
        mp.startPeriod.year = 2030;
        mp.endPeriod = null;

        VarnixJNI.vxCreateProductItemOptionMP(1, 2, mp);
        VarnixJNI.vxCreateProductItemOption(1, 2, (Varnix.VXTIME) null);

        List<StandIn.Call> calls = StandIn.callsTo(Op.VX_CREATE_PRODUCT_ITEM_OPTION);
        assertEquals(2030, Le.u16(calls.get(0).bytes(2), 0));
        assertArrayEquals(new byte[16], Le.slice(calls.get(0).bytes(2), 16, 16));
        assertArrayEquals(new byte[16], calls.get(1).bytes(2));
        assertEquals(16, calls.get(1).arg(3));
    }

    @Test
    void plainValueGoesAsItsLowThirtyTwoBits() {
        StandIn.answer(Op.VX_CREATE_PRODUCT_ITEM_OPTION).result(0xFFFF_FFFFL).queue();

        assertEquals(-1, VarnixJNI.vxCreateProductItemOption(7, 0x1_0000_0003L, 0x1_0000_0005L));

        StandIn.Call c = StandIn.onlyCall(Op.VX_CREATE_PRODUCT_ITEM_OPTION);
        assertEquals(3, c.arg(1));
        assertEquals(4, c.arg(3));
        assertArrayEquals(Le.u32(5), c.bytes(2));
    }
}
