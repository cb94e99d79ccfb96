package com.tesk.vx.boxes;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;

/**
 * Run in a JVM with a small address space: each box list gets an array whose records need more
 * native buffer than the space holds, and vxGetInfo_iei a list size of four gigabytes. Prints,
 * per native, what it returned, what it called, the last-error code and whether the array was
 * left as it was.
 */
public final class BoxesWithoutMemory {
    static final int ELEMENTS = 8_000_000;  // 144 to 1024 bytes a record: over a gigabyte each

    private BoxesWithoutMemory() {}

    public static void main(String[] args) {
        StandIn.reset();
        Varnix.VXBOXINFO[] boxes = new Varnix.VXBOXINFO[ELEMENTS];
        report("boxes", VarnixJNI.vxGetBoxes(1, 2, boxes), boxes[0] == null);
        boxes = null;
        Varnix.VXBOXENTRY[] entries = new Varnix.VXBOXENTRY[ELEMENTS];
        report("contents", VarnixJNI.vxGetBoxContents(1, 2, 3, new Varnix.VXBOXINFO(), entries), entries[0] == null);
        entries = null;
        Varnix.VXBOXENTRY2[] entries2 = new Varnix.VXBOXENTRY2[ELEMENTS];
        report("contents2", VarnixJNI.vxGetBoxContents2(1, 2, 3, null, entries2), entries2[0] == null);
        entries2 = null;
        StandIn.answer(Op.VX_GET_INFO).result(0xFFFF_FFF0L).queue();
        Varnix.VXINTERNALENTRYINFO[] internal = new Varnix.VXINTERNALENTRYINFO[2];
        report("iei", VarnixJNI.vxGetInfo_iei(1, 2, internal), internal[0] == null);
    }

    private static void report(String name, int result, boolean untouched) {
        System.out.println(name + " result=" + result + " calls=" + StandIn.allCalls() + " lastError="
                + VarnixJNI.vxGetLastErrorCode() + " untouched=" + untouched);
        StandIn.reset();
    }
}
