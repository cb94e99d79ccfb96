package com.tesk.vx.remote;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;

/**
 * Run in a JVM with a small address space: each native gets arguments whose native buffers need
 * gigabytes. Prints, per native, what it returned, what it called and the last-error code.
 */
public final class RemoteWithoutMemory {
    private RemoteWithoutMemory() {}

    public static void main(String[] args) {
        StandIn.reset();
        StringBuffer context = new StringBuffer("kept");
        // 25600 bytes per code: 2.5 GB for the first buffer
        report("contextBuffer", VarnixJNI.vxGetRemoteContextBuffer(1, 2, new long[100_000], context), context);
        // 352 bytes per record
        report("users", VarnixJNI.vxGetInfo(1, 2, new Varnix.VXNETINFOUSER_EXT[8_000_000]), null);
        // 144 bytes per record on each side: more than the whole address space for both
        Varnix.VXFAS[] items = new Varnix.VXFAS[7_500_000];
        report("execute", VarnixJNI.vxExecuteRemoteUpdate(1, 2, null, items, items, new Varnix.IntRef()), null);
        // the runtime asks for 4 GiB of answer
        StandIn.answer(Op.VX_CLOUD_CONTAINER_CONTROL).result(0xFFFF_FFFFL).queue();
        StringBuffer output = new StringBuffer("kept");
        report("container", VarnixJNI.vxCloudContainerControl(1, 2, "in", output), output);
    }

    private static void report(String name, int result, StringBuffer text) {
        String calls = StandIn.allCalls().toString();
        System.out.println(name + " result=" + result + " calls=" + calls + " lastError=" + VarnixJNI.vxGetLastErrorCode()
                + (text == null ? "" : " text=" + text));
        StandIn.reset();
    }
}
