package com.tesk.vx.frame;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixJNI;
import com.tesk.vx.testsupport.Op;
import com.tesk.vx.testsupport.StandIn;
import java.nio.charset.StandardCharsets;

/** One round of {@link Redeploy}, loaded through that round's own class loader. */
public final class RedeployRound {
    private RedeployRound() {}

    public static String run(int round) {
        StandIn.reset();
        StandIn.answer(Op.VX_GET_INFO).result(1).writeU32(2, 4, 1000 + round).queue();
        Varnix.VXBOXINFO info = new Varnix.VXBOXINFO();
        VarnixJNI.vxGetInfo(1, 2, info);

        StandIn.answer(Op.VX_ACCESS).result(7).queue();
        Varnix.VXACCESS access = new Varnix.VXACCESS();
        access.vxBoxInfo.serialNumber = 2000 + round;
        long handle = VarnixJNI.vxAccess(0, access);

        StandIn.answer(Op.VX_GET_LICENSE_INFO).result(1)
                .write(1, 24, ("round " + round).getBytes(StandardCharsets.US_ASCII)).queue();
        Varnix.VXLICENSEINFO[] licences = new Varnix.VXLICENSEINFO[1];
        VarnixJNI.vxGetLicenseInfo(1, licences);

        return "round " + round + ": serial=" + info.serialNumber + " handle=" + handle + " accessSerial="
                + StandIn.callsTo(Op.VX_ACCESS).get(0).u32(1, 36) + " licence=" + licences[0].description + " ownLoader="
                + (licences[0].getClass().getClassLoader() == RedeployRound.class.getClassLoader());
    }
}
