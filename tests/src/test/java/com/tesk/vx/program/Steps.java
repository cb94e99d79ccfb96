package com.tesk.vx.program;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Fields;
import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Le;
import java.util.List;
import java.util.function.Supplier;

/** The fixed-size programming steps: their layouts, byte fields and the natives that take them. */
final class Steps {
    private Steps() {}

    /** A byte[] field: where it lies, how wide it is, and whether a sequence writes it back. */
    record ByteField(String name, int offset, int width, boolean writtenBack) {}

    @FunctionalInterface
    interface Sequence {
        int create(Varnix.VXCREATEITEM item, Object step);
    }

    @FunctionalInterface
    interface Program {
        int program(Object step, byte[] out);
    }

    /** A step record; {@code sequence} is null for the steps that only vxProgram takes. */
    record Step(String name, Layout numbers, List<ByteField> bytes, Supplier<Object> make, Sequence sequence,
            Program program) {
        int size() {
            return numbers.size();
        }

        @Override
        public String toString() {
            return name;
        }
    }

    static Layout boxInfo(Layout layout, String prefix, int at) {
        return layout.field(prefix + "majorVersion", at, Rule.U8_INT).field(prefix + "minorVersion", at + 1, Rule.U8_INT)
                .u16s(prefix + "boxMask", at + 2).u32(prefix + "serialNumber", at + 4).u16s(prefix + "boxKeyId", at + 8)
                .u16s(prefix + "userKeyId", at + 10).u32(prefix + "extendedSerial", at + 140);
    }

    static final Layout CREATE_ITEM = boxInfo(new Layout(168).u32("firmCode", 0).u32("firmItemType", 4), "vxBoxInfoUser.", 8)
            .u32("firmUpdateCounter", 152).u32("productCode", 156).u32("idOem", 160).u32("firmwareBuild", 164);
    static final List<ByteField> CREATE_ITEM_BYTES = List.of(new ByteField("vxBoxInfoUser.boxPublicKey", 20, 64, true),
            new ByteField("vxBoxInfoUser.serialPublicKey", 84, 64, true));

    static final Step ADD_FIRMITEM = new Step("VXPROGRAM_ADD_FIRMITEM",
            new Layout(646).u16s("firmItemReference", 0).field("firmItemTypePlain", 2, Rule.U16_LONG)
                    .field("firmItemTypeEncrypted", 68, Rule.U16_LONG).u16s("firmAccessCounter", 70)
                    .u32("firmUpdateCounter", 72).u32("firmPreciseTime", 76).u32("reserved", 80),
            List.of(new ByteField("publicLicensorKey", 4, 64, true), new ByteField("firmKey", 84, 32, true),
                    new ByteField("sessionId", 116, 16, true)),
            Varnix.VXPROGRAM_ADD_FIRMITEM::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_ADD_FIRMITEM) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_ADD_FIRMITEM) s, out));

    static final Step BOXLOCK = new Step("VXPROGRAM_BOXLOCK",
            new Layout(40).u32("ctrl", 0).u32("reserve", 4),
            List.of(new ByteField("userKey", 8, 32, false)),
            Varnix.VXPROGRAM_BOXLOCK::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_BOXLOCK) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_BOXLOCK) s, out));

    static final Step DELETE_FIRMITEM = new Step("VXPROGRAM_DELETE_FIRMITEM",
            new Layout(18).u16s("firmItemReference", 0),
            List.of(new ByteField("trailingValidationBlock", 2, 16, true)),
            Varnix.VXPROGRAM_DELETE_FIRMITEM::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_DELETE_FIRMITEM) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_DELETE_FIRMITEM) s, out));

    static final Step DELETE_PRODUCTITEM = new Step("VXPROGRAM_DELETE_PRODUCTITEM",
            new Layout(20).u16s("firmItemReference", 0).u16s("productItemReference", 2),
            List.of(new ByteField("trailingValidationBlock", 4, 16, true)),
            Varnix.VXPROGRAM_DELETE_PRODUCTITEM::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_DELETE_PRODUCTITEM) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_DELETE_PRODUCTITEM) s, out));

    static final Step BOXCONTROL = new Step("VXPROGRAM_BOXCONTROL",
            new Layout(8).u32("ctrl", 0).u16s("indicatorFlags", 4).u16s("reserve", 6),
            List.of(),
            Varnix.VXPROGRAM_BOXCONTROL::new,
            null,
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_BOXCONTROL) s, out));

    static final Step USERKEY = new Step("VXPROGRAM_USERKEY",
            new Layout(68).u16s("reserved", 0).u16s("ctrl", 2).u16s("ctrlEncr", 4),
            List.of(new ByteField("reservedEncr", 6, 14, false), new ByteField("userKey", 20, 32, false),
                    new ByteField("tvb", 52, 16, false)),
            Varnix.VXPROGRAM_USERKEY::new,
            null,
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_USERKEY) s, out));

    /** A product item step: its head, then the option area that productItemOptionBuffer fills. */
    record OptionStep(String name, Layout head, Supplier<Object> make, Sequence sequence, Program program) {
        Object withOptions(byte[] options) {
            Object o = make.get();
            head.fillJava(o);
            Fields.set(o, "productItemOptionBuffer", options);
            return o;
        }

        static byte[] options(Object step) {
            return (byte[]) Fields.get(step, "productItemOptionBuffer");
        }

        @Override
        public String toString() {
            return name;
        }
    }

    static final OptionStep ADD_PRODUCTITEM = new OptionStep("VXPROGRAM_ADD_PRODUCTITEM",
            new Layout(4).u16s("firmItemReference", 0).u16s("productItemSuccessorReference", 2),
            Varnix.VXPROGRAM_ADD_PRODUCTITEM::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_ADD_PRODUCTITEM) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_ADD_PRODUCTITEM) s, out));

    static final OptionStep UPDATE_PRODUCTITEM = new OptionStep("VXPROGRAM_UPDATE_PRODUCTITEM",
            new Layout(6).u16s("firmItemReference", 0).u16s("productItemReference", 2).u16s("ctrl", 4),
            Varnix.VXPROGRAM_UPDATE_PRODUCTITEM::new,
            (i, s) -> VarnixJNI.vxCreateSequence(1, 2, i, (Varnix.VXPROGRAM_UPDATE_PRODUCTITEM) s),
            (s, out) -> VarnixJNI.vxProgram(1, 2, (Varnix.VXPROGRAM_UPDATE_PRODUCTITEM) s, out));

    static final List<OptionStep> OPTION_STEPS = List.of(ADD_PRODUCTITEM, UPDATE_PRODUCTITEM);

    static final List<Step> SEQUENCE_STEPS = List.of(ADD_FIRMITEM, BOXLOCK, DELETE_FIRMITEM, DELETE_PRODUCTITEM);
    static final List<Step> PROGRAM_STEPS = List.of(ADD_FIRMITEM, BOXLOCK, DELETE_FIRMITEM, DELETE_PRODUCTITEM,
            BOXCONTROL, USERKEY);

    /** n bytes counting up from {@code first}. */
    static byte[] run(int first, int n) {
        return Le.counting(first, n);
    }

    static byte[] filled(int n, int value) {
        return Le.filled(n, value);
    }

    /** A step object whose numbers are wider than their fields and whose byte arrays are 4 longer. */
    static Object filledStep(Step step) {
        Object o = step.make().get();
        step.numbers().fillJava(o);
        for (ByteField f : step.bytes()) {
            Fields.set(o, f.name(), run(f.offset() + 1, f.width() + 4));
        }
        return o;
    }

    /** A sequence context with every number and byte field set. */
    static Varnix.VXCREATEITEM filledItem() {
        Varnix.VXCREATEITEM item = new Varnix.VXCREATEITEM();
        CREATE_ITEM.fillJava(item);
        for (ByteField f : CREATE_ITEM_BYTES) {
            Fields.set(item, f.name(), run(f.offset() + 1, f.width() + 4));
        }
        return item;
    }
}
