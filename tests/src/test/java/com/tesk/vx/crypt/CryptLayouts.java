package com.tesk.vx.crypt;

import com.tesk.vx.testsupport.Layout;
import com.tesk.vx.testsupport.Layout.Rule;
import com.tesk.vx.testsupport.Le;

/** The number fields of the crypt and key records at their offsets, and small byte fixtures. */
final class CryptLayouts {
    private CryptLayouts() {}

    static Layout baseCrypt(Layout l, String p, int at) {
        return l.u32(p + "ctrl", at).u32(p + "keyExtType", at + 4).u32(p + "encryptionCode", at + 8)
                .u32(p + "encryptionCodeOptions", at + 12).u32(p + "featureCode", at + 16).u32(p + "crc", at + 20);
    }

    static Layout baseCrypt2(Layout l, String p, int at) {
        String t = p + "releaseDate.";
        return l.u32(p + "ctrl", at).u32(p + "keyExtType", at + 4).u32(p + "encryptionCode", at + 8)
                .u32(p + "encryptionCodeOptions", at + 12).u32(p + "featureCode", at + 16)
                .u16s(t + "year", at + 20).u16s(t + "month", at + 22).u16s(t + "day", at + 24)
                .u16s(t + "hours", at + 26).u16s(t + "minutes", at + 28).u16s(t + "seconds", at + 30)
                .u32(t + "secondsSince01_01_2000", at + 32).u32(p + "crc", at + 36);
    }

    static Layout simulation(Layout l) {
        return l.u32("ctrl", 0).u32("firmCode", 4).u32("productCode", 8);
    }

    static final Layout CRYPT = baseCrypt(new Layout(40), "vxBaseCrypt.", 0);
    static final Layout CRYPT2 = baseCrypt2(new Layout(144), "vxBaseCrypt.", 0);
    static final Layout CRYPTSIM = baseCrypt(simulation(new Layout(88)), "vxBaseCrypt.", 12);
    static final Layout CRYPTSIM2 = baseCrypt2(simulation(new Layout(176)), "vxBaseCrypt.", 12);

    static final Layout AUTHENTICATE = new Layout(200)
            .u32("ctrl", 0).u32("keyExtType", 4).u32("firmCode", 8).u32("productCode", 12)
            .u32("encryptionCodeOptions", 16).u32("featureCode", 20)
            .field("vxBoxInfo.majorVersion", 24, Rule.U8_INT).field("vxBoxInfo.minorVersion", 25, Rule.U8_INT)
            .u16s("vxBoxInfo.boxMask", 26).u32("vxBoxInfo.serialNumber", 28).u16s("vxBoxInfo.boxKeyId", 32)
            .u16s("vxBoxInfo.userKeyId", 34).u32("vxBoxInfo.extendedSerial", 164);

    static Layout secureData(Layout l, String p) {
        return baseCrypt(l, p + "vxBaseCrypt.", 0).u16s(p + "pioType", 24).u16s(p + "extType", 26).u32(p + "reserve", 44);
    }

    static final Layout SECUREDATA = secureData(new Layout(48), "");
    static final Layout PIOCK = secureData(new Layout(100), "vxSecureData.")
            .u32("ctrl", 48).u32("firmCode", 52).u32("productCode", 56).u32("hiddenDataAccessCode", 60);

    /** n bytes counting up from {@code first}. */
    static byte[] run(int first, int n) {
        return Le.counting(first, n);
    }

    static byte[] filled(int n, int value) {
        return Le.filled(n, value);
    }

    /** A byte array of {@code length} counting up from {@code first}; null for a negative length. */
    static byte[] key(int length, int first) {
        return length < 0 ? null : run(first, length);
    }

    /** The field of {@code width} bytes a reader makes of {@code key}: its first bytes, then zeros. */
    static byte[] field(byte[] key, int width) {
        byte[] f = new byte[width];
        if (key != null) {
            System.arraycopy(key, 0, f, 0, Math.min(key.length, width));
        }
        return f;
    }
}
