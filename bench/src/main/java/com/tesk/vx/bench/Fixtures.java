package com.tesk.vx.bench;

import com.tesk.vx.Varnix;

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
