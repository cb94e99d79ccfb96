package com.tesk.vx.reliability;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import java.util.List;
import java.util.function.Function;
import java.util.function.LongUnaryOperator;

/**
 * The list natives, one row each: the native (as {@link Fuzz#signature} names it), the element
 * class of its array, the runtime result that makes it fill n elements, and the call. In the
 * stand-in's uniform mode, where every operation returns that result (and stores it in every
 * count it hands back) and fills every buffer, each row fills the whole array and returns n.
 */
final class ListNatives {
    private ListNatives() {}

    /**
     * One list native. {@code createsElements}: null elements receive new objects (otherwise
     * they stay null and only existing elements are filled).
     */
    record Row(String signature, Class<?> element, LongUnaryOperator runtimeResult, boolean createsElements,
            Function<Object[], Object> call) {
        @Override
        public String toString() {
            return signature;
        }
    }

    private static <T> Row row(String signature, Class<T> element, LongUnaryOperator runtimeResult,
            Function<T[], Object> call) {
        return row(signature, element, runtimeResult, true, call);
    }

    private static <T> Row row(String signature, Class<T> element, LongUnaryOperator runtimeResult,
            boolean createsElements, Function<T[], Object> call) {
        @SuppressWarnings("unchecked")
        Function<Object[], Object> untyped = a -> call.apply((T[]) a);
        return new Row(signature, element, runtimeResult, createsElements, untyped);
    }

    private static final byte[] FILE = {'u', 'p', 'd'};

    static final List<Row> ROWS = List.of(
            row("vxGetInfoBorrowItems(long, long, VXBORROWITEM[])", Varnix.VXBORROWITEM.class, n -> 64 * n,
                    a -> VarnixJNI.vxGetInfoBorrowItems(1, 2, a)),
            row("vxGetBoxes(long, long, VXBOXINFO[])", Varnix.VXBOXINFO.class, n -> n,
                    a -> VarnixJNI.vxGetBoxes(1, 2, a)),
            row("vxGetBoxContents(long, long, long, VXBOXINFO, VXBOXENTRY[])", Varnix.VXBOXENTRY.class, n -> n,
                    a -> VarnixJNI.vxGetBoxContents(1, 2, 3, new Varnix.VXBOXINFO(), a)),
            row("vxGetBoxContents2(long, long, long, VXBOXINFO, VXBOXENTRY2[])", Varnix.VXBOXENTRY2.class, n -> n,
                    a -> VarnixJNI.vxGetBoxContents2(1, 2, 3, new Varnix.VXBOXINFO(), a)),
            row("vxGetInfo_iei(long, long, VXINTERNALENTRYINFO[])", Varnix.VXINTERNALENTRYINFO.class, n -> 16 * n,
                    a -> VarnixJNI.vxGetInfo_iei(1, 2, a)),
            row("vxGetInfo(long, long, VXNETINFOCLUSTER[])", Varnix.VXNETINFOCLUSTER.class, n -> 56 * n,
                    a -> VarnixJNI.vxGetInfo(1, 2, a)),
            row("vxGetInfo(long, long, VXNETINFOUSER[])", Varnix.VXNETINFOUSER.class, n -> 64 * n,
                    a -> VarnixJNI.vxGetInfo(1, 2, a)),
            row("vxGetInfo(long, long, VXNETINFOUSER_EXT[])", Varnix.VXNETINFOUSER_EXT.class, n -> 352 * n,
                    a -> VarnixJNI.vxGetInfo(1, 2, a)),
            row("vxGetLicenseInfo(long, VXLICENSEINFO[])", Varnix.VXLICENSEINFO.class, n -> n,
                    a -> VarnixJNI.vxGetLicenseInfo(1, a)),
            row("vxGetInfo(long, long, VXENTRYDATA[])", Varnix.VXENTRYDATA.class, n -> 528 * n,
                    a -> VarnixJNI.vxGetInfo(1, 2, a)),
            row("vxGetInfo_ec(long, long, VXENABLING_CONTEXT[])", Varnix.VXENABLING_CONTEXT.class, n -> 678 * n,
                    a -> VarnixJNI.vxGetInfo_ec(1, 2, a)),
            row("vxListRemoteUpdate(byte[], VXSERIAL[])", Varnix.VXSERIAL.class, n -> n, false,
                    a -> VarnixJNI.vxListRemoteUpdate(FILE, a)),
            // the same array as the input the runtime reads and the output it fills
            row("vxExecuteRemoteUpdate(long, long, byte[], VXFAS[], VXFAS[], IntRef)", Varnix.VXFAS.class, n -> n,
                    a -> VarnixJNI.vxExecuteRemoteUpdate(1, 2, FILE, a, a, new Varnix.IntRef())));
}
