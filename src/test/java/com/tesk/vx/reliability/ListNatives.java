package com.tesk.vx.reliability;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import java.util.List;
import java.util.function.Function;
import java.util.function.LongUnaryOperator;

/**
 * The list natives, one row each: the native (as {@link Fuzz#signature} names it), the element
 * class of its array, the runtime result that makes it fill n elements, and the call. In the
 * stand-in's uniform mode, where every operation returns that result and fills every buffer,
 * each row fills the whole array and returns n.
 */
final class ListNatives {
    private ListNatives() {}

    record Row(String signature, Class<?> element, LongUnaryOperator runtimeResult, Function<Object[], Object> call) {
        @Override
        public String toString() {
            return signature;
        }
    }

    private static <T> Row row(String signature, Class<T> element, LongUnaryOperator runtimeResult,
            Function<T[], Object> call) {
        @SuppressWarnings("unchecked")
        Function<Object[], Object> untyped = a -> call.apply((T[]) a);
        return new Row(signature, element, runtimeResult, untyped);
    }

    static final List<Row> ROWS = List.of(
            row("vxGetInfoBorrowItems(long, long, VXBORROWITEM[])", Varnix.VXBORROWITEM.class, n -> 64 * n,
                    a -> VarnixJNI.vxGetInfoBorrowItems(1, 2, a)),
            row("vxGetLicenseInfo(long, VXLICENSEINFO[])", Varnix.VXLICENSEINFO.class, n -> n,
                    a -> VarnixJNI.vxGetLicenseInfo(1, a)),
            row("vxGetInfo(long, long, VXENTRYDATA[])", Varnix.VXENTRYDATA.class, n -> 528 * n,
                    a -> VarnixJNI.vxGetInfo(1, 2, a)),
            row("vxGetInfo_ec(long, long, VXENABLING_CONTEXT[])", Varnix.VXENABLING_CONTEXT.class, n -> 678 * n,
                    a -> VarnixJNI.vxGetInfo_ec(1, 2, a)));
}
