package com.tesk.vx.bench;

import com.tesk.vx.Varnix;
import com.tesk.vx.VarnixAct;

/** The Java value objects every binding converts: the same fields set for each. */
final class Fixtures {
    private Fixtures() {}

    static Varnix.VXACCESS access() {
        Varnix.VXACCESS a = new Varnix.VXACCESS();
        a.ctrl = 0x1_0000_0021L;
        a.firmCode = 6000010;
        a.productCode = 13;
        a.featureCode = 0xFFFFFFFFL;
        a.usedRuntimeVersion = 0x0700;
        a.idProcess = 4242;
        a.productItemReference = -2;
        a.ipv4address = new byte[] {127, 0, 0, 1};
        a.vxBoxInfo.majorVersion = 3;
        a.vxBoxInfo.minorVersion = 255;
        a.vxBoxInfo.boxMask = (short) 0x8000;
        a.vxBoxInfo.serialNumber = 0xFFFFFFF0L;
        return a;
    }

    static Varnix.VXLICENSEINFO[] licenses(int n) {
        Varnix.VXLICENSEINFO[] list = new Varnix.VXLICENSEINFO[n];
        for (int i = 0; i < n; i++) {
            list[i] = new Varnix.VXLICENSEINFO();
        }
        return list;
    }

    /** Entry-data elements with their data arrays, as a caller's reused list holds them. */
    static Varnix.VXENTRYDATA[] entries(int n) {
        Varnix.VXENTRYDATA[] list = new Varnix.VXENTRYDATA[n];
        for (int i = 0; i < n; i++) {
            list[i] = new Varnix.VXENTRYDATA();
            list[i].data = new byte[512];
        }
        return list;
    }

    /** Empties the texts that the writers append to, so that every call does the same work. */
    static void clear(Varnix.VXCREDENTIAL c) {
        c.userDefinedText.setLength(0);
        c.username.setLength(0);
    }

    static void clear(Varnix.VXLICENSEINFO[] list) {
        for (Varnix.VXLICENSEINFO l : list) {
            l.description.setLength(0);
            l.firmItemText.setLength(0);
        }
    }

    static Varnix.VXBOXINFO[] boxes(int n) {
        Varnix.VXBOXINFO[] list = new Varnix.VXBOXINFO[n];
        for (int i = 0; i < n; i++) {
            list[i] = new Varnix.VXBOXINFO();
        }
        return list;
    }

    /** A sequence's item with every number and the user's box set. */
    static Varnix.VXCREATEITEM createItem() {
        Varnix.VXCREATEITEM c = new Varnix.VXCREATEITEM();
        c.firmCode = 6000010;
        c.firmItemType = 0x8000_0001L;
        c.vxBoxInfoUser = access().vxBoxInfo;
        c.firmUpdateCounter = 7;
        c.productCode = 13;
        c.idOem = 0xFFFF_FFFFL;
        c.firmwareBuild = 1234;
        return c;
    }

    static Varnix.VXPROGRAM_DELETE_PRODUCTITEM deleteProductItem() {
        Varnix.VXPROGRAM_DELETE_PRODUCTITEM d = new Varnix.VXPROGRAM_DELETE_PRODUCTITEM();
        d.firmItemReference = 3;
        d.productItemReference = (short) 0x8001;
        for (int i = 0; i < 16; i++) {
            d.trailingValidationBlock[i] = (byte) (0x80 + i);
        }
        return d;
    }

    /** A licence information object whose description array holds objects from the start. */
    static VarnixAct.VXACTLICENSEINFO softwareLicense() {
        VarnixAct.VXACTLICENSEINFO info = new VarnixAct.VXACTLICENSEINFO();
        for (int i = 0; i < info.productDescriptions.length; i++) {
            info.productDescriptions[i] = new VarnixAct.VXACTPRODUCTDESCRIPTION();
        }
        return info;
    }

    /** A crypt record with a key and every number set. */
    static Varnix.VXCRYPT crypt() {
        Varnix.VXCRYPT c = new Varnix.VXCRYPT();
        c.vxBaseCrypt.ctrl = 0x1_0000_0002L;
        c.vxBaseCrypt.keyExtType = 1;
        c.vxBaseCrypt.encryptionCode = 0x1234_5678L;
        c.vxBaseCrypt.encryptionCodeOptions = 0xFFFF_FFFFL;
        c.vxBaseCrypt.featureCode = 3;
        c.vxBaseCrypt.crc = 0x8000_0000L;
        for (int i = 0; i < 16; i++) {
            c.initKey[i] = (byte) (0x40 + i);
        }
        return c;
    }

    /** n bytes of data to encrypt. */
    static byte[] data(int n) {
        byte[] d = new byte[n];
        for (int i = 0; i < n; i++) {
            d[i] = (byte) (i * 31);
        }
        return d;
    }
}
