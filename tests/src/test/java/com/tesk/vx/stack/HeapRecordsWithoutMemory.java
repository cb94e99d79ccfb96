package com.tesk.vx.stack;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.StandIn;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.function.ToIntFunction;

/**
 * Run in a JVM whose calloc fails for the sizes of the records that the bridge keeps on the heap:
 * each native with such a record gets marked arguments. Prints, per native, what it returned,
 * what it called, the last-error code and whether its byte array kept its marks.
 */
public final class HeapRecordsWithoutMemory {
    /** The sizes of the heap records: the programming steps with an area, and the software-licence records. */
    static final String SIZES = "65541,65543,65554,17256,4232,20528,20804,17136,16532";

    private HeapRecordsWithoutMemory() {}

    public static void main(String[] args) {
        Map<String, ToIntFunction<byte[]>> natives = new LinkedHashMap<>();
        natives.put("vxProgram/ADD_PRODUCTITEM",
                a -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_ADD_PRODUCTITEM(), a));
        natives.put("vxProgram/UPDATE_PRODUCTITEM",
                a -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_UPDATE_PRODUCTITEM(), a));
        natives.put("vxProgram/UPDATE_FIRMITEM",
                a -> VarnixJNI.vxProgram(1, 2, new Varnix.VXPROGRAM_UPDATE_FIRMITEM(), a));
        natives.put("vxCreateSequence/ADD_PRODUCTITEM", a -> VarnixJNI.vxCreateSequence(1, 2,
                new Varnix.VXCREATEITEM(), new Varnix.VXPROGRAM_ADD_PRODUCTITEM()));
        natives.put("vxCreateSequence/UPDATE_PRODUCTITEM", a -> VarnixJNI.vxCreateSequence(1, 2,
                new Varnix.VXCREATEITEM(), new Varnix.VXPROGRAM_UPDATE_PRODUCTITEM()));
        natives.put("vxCreateSequence/UPDATE_FIRMITEM", a -> VarnixJNI.vxCreateSequence(1, 2,
                new Varnix.VXCREATEITEM(), new Varnix.VXPROGRAM_UPDATE_FIRMITEM()));
        natives.put("vxActLicenseControlCreate",
                a -> VarnixJNI.vxActLicenseControlCreate(1, 2, new VarnixAct.VXACTLICENSEDATA()));
        natives.put("vxActLicenseControlCreateLicenseInfo",
                a -> VarnixJNI.vxActLicenseControlCreateLicenseInfo(1, 2, new VarnixAct.VXACTLICENSEDATA(), a));
        natives.put("vxActLicenseControlCreateLicenseRequestFile",
                a -> VarnixJNI.vxActLicenseControlCreateLicenseRequestFile(1, 2, new VarnixAct.VXACTREQUEST(), a));
        natives.put("vxActLicenseControlGetFileInfo",
                a -> VarnixJNI.vxActLicenseControlGetFileInfo(1, 2, a, new VarnixAct.VXACTFILEINFO()));
        natives.put("vxActLicenseControlGetFileInfo2",
                a -> VarnixJNI.vxActLicenseControlGetFileInfo2(1, 2, a, new VarnixAct.VXACTFILEINFO2()));
        natives.put("vxGetInfoVxActLicenseInfo",
                a -> VarnixJNI.vxGetInfoVxActLicenseInfo(1, 2, new VarnixAct.VXACTLICENSEINFO()));
        natives.put("vxGetInfoVxActLicenseInfo2",
                a -> VarnixJNI.vxGetInfoVxActLicenseInfo2(1, 2, new VarnixAct.VXACTLICENSEINFO2()));

        StandIn.reset();
        for (Map.Entry<String, ToIntFunction<byte[]>> n : natives.entrySet()) {
            byte[] array = new byte[16];
            Arrays.fill(array, (byte) 0x5C);
            int result = n.getValue().applyAsInt(array);
            byte[] marked = new byte[16];
            Arrays.fill(marked, (byte) 0x5C);
            System.out.println(n.getKey() + " result=" + result + " calls=" + StandIn.allCalls() + " lastError="
                    + VarnixJNI.vxGetLastErrorCode() + " kept=" + Arrays.equals(marked, array));
            StandIn.reset();
        }
    }
}
