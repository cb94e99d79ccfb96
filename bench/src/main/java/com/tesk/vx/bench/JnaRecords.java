package com.tesk.vx.bench;

import com.sun.jna.Structure;
import com.sun.jna.Structure.FieldOrder;
import com.tesk.vx.Varnix;

/** JNA Structure classes of the benchmarked records, packed like the runtime's. Never shipped. */
public final class JnaRecords {
    private JnaRecords() {}

    @FieldOrder({"majorVersion", "minorVersion", "boxMask", "serialNumber", "boxKeyId", "userKeyId", "boxPublicKey",
        "serialPublicKey", "extendedSerial"})
    public static class BoxInfo extends Structure {
        public byte majorVersion;
        public byte minorVersion;
        public short boxMask;
        public int serialNumber;
        public short boxKeyId;
        public short userKeyId;
        public byte[] boxPublicKey = new byte[64];
        public byte[] serialPublicKey = new byte[64];
        public int extendedSerial;

        public BoxInfo() {
            super(ALIGN_NONE);
        }

        void from(Varnix.VXBOXINFO b) {
            majorVersion = (byte) b.majorVersion;
            minorVersion = (byte) b.minorVersion;
            boxMask = b.boxMask;
            serialNumber = (int) b.serialNumber;
            boxKeyId = b.boxKeyId;
            userKeyId = b.userKeyId;
            System.arraycopy(b.boxPublicKey, 0, boxPublicKey, 0, 64);
            System.arraycopy(b.serialPublicKey, 0, serialPublicKey, 0, 64);
            extendedSerial = (int) b.extendedSerial;
        }

        void to(Varnix.VXBOXINFO b) {
            b.majorVersion = majorVersion & 0xFF;
            b.minorVersion = minorVersion & 0xFF;
            b.boxMask = boxMask;
            b.serialNumber = serialNumber & 0xFFFFFFFFL;
            b.boxKeyId = boxKeyId;
            b.userKeyId = userKeyId;
            System.arraycopy(boxPublicKey, 0, b.boxPublicKey, 0, 64);
            System.arraycopy(serialPublicKey, 0, b.serialPublicKey, 0, 64);
            b.extendedSerial = extendedSerial & 0xFFFFFFFFL;
        }
    }

    @FieldOrder({"ctrl", "firmCode", "productCode", "featureCode", "usedRuntimeVersion", "idProcess",
        "productItemReference", "reserved", "ipv4address", "vxBoxInfo"})
    public static class Access extends Structure {
        public int ctrl;
        public int firmCode;
        public int productCode;
        public int featureCode;
        public int usedRuntimeVersion;
        public int idProcess;
        public short productItemReference;
        public byte[] reserved = new byte[2];
        public byte[] ipv4address = new byte[4];
        public BoxInfo vxBoxInfo = new BoxInfo();

        public Access() {
            super(ALIGN_NONE);
        }

        void from(Varnix.VXACCESS a) {
            ctrl = (int) a.ctrl;
            firmCode = (int) a.firmCode;
            productCode = (int) a.productCode;
            featureCode = (int) a.featureCode;
            usedRuntimeVersion = (int) a.usedRuntimeVersion;
            idProcess = (int) a.idProcess;
            productItemReference = a.productItemReference;
            System.arraycopy(a.ipv4address, 0, ipv4address, 0, 4);
            vxBoxInfo.from(a.vxBoxInfo);
        }
    }

    /** Box info as the answer of an information query. */
    public static class BoxInfoQuery extends BoxInfo {}
}
