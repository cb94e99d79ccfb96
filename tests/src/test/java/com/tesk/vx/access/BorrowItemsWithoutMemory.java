package com.tesk.vx.access;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;

/**
 * Run in a JVM with a small address space: the runtime reports an item list of almost 4 GiB, a
 * buffer that cannot be allocated there. Prints what the native returned and what it called.
 */
public final class BorrowItemsWithoutMemory {
    private BorrowItemsWithoutMemory() {}

    public static void main(String[] args) {
        StandIn.reset();
        StandIn.answer(Op.VX_GET_INFO).result(0xFFFF_FFC0L).queue();
        StandIn.answer(Op.VX_GET_INFO).result(64).queue();

        int result = VarnixJNI.vxGetInfoBorrowItems(1, 2, new Varnix.VXBORROWITEM[1]);

        String calls = StandIn.allCalls().toString();
        System.out.println("result=" + result + " calls=" + calls + " lastError=" + VarnixJNI.vxGetLastErrorCode());
    }
}
