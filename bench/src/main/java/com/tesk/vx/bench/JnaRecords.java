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

        public BoxInfo(com.sun.jna.Pointer p) {
            super(p, ALIGN_NONE);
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

    @FieldOrder({"pid", "session", "cleanupTime", "maxLifeTime", "creationTime", "accessCtrl", "expirationTime",
        "userDefinedID", "userDefinedText", "username", "otherBorrowFirmCode", "otherBorrowProductCode",
        "otherBorrowFeatureMap", "otherBorrowSerial", "otherBorrowMask", "reserved"})
    public static class Credential extends Structure {
        public int pid;
        public int session;
        public int cleanupTime;
        public int maxLifeTime;
        public int creationTime;
        public int accessCtrl;
        public int expirationTime;
        public int userDefinedID;
        public byte[] userDefinedText = new byte[128];
        public byte[] username = new byte[32];
        public int otherBorrowFirmCode;
        public int otherBorrowProductCode;
        public int otherBorrowFeatureMap;
        public int otherBorrowSerial;
        public short otherBorrowMask;
        public byte[] reserved = new byte[30];

        public Credential() {
            super(ALIGN_NONE);
        }

        void to(Varnix.VXCREDENTIAL c) {
            c.pid = pid & 0xFFFFFFFFL;
            c.session = session & 0xFFFFFFFFL;
            c.cleanupTime = cleanupTime & 0xFFFFFFFFL;
            c.maxLifeTime = maxLifeTime & 0xFFFFFFFFL;
            c.creationTime = creationTime & 0xFFFFFFFFL;
            c.accessCtrl = accessCtrl & 0xFFFFFFFFL;
            c.expirationTime = expirationTime & 0xFFFFFFFFL;
            c.userDefinedID = userDefinedID & 0xFFFFFFFFL;
            c.userDefinedText.append(text(userDefinedText));
            c.username.append(text(username));
            c.otherBorrowFirmCode = otherBorrowFirmCode & 0xFFFFFFFFL;
            c.otherBorrowProductCode = otherBorrowProductCode & 0xFFFFFFFFL;
            c.otherBorrowFeatureMap = otherBorrowFeatureMap & 0xFFFFFFFFL;
            c.otherBorrowSerial = otherBorrowSerial & 0xFFFFFFFFL;
            c.otherBorrowMask = otherBorrowMask;
        }
    }

    @FieldOrder({"ctrl", "firmCode", "idOem", "fsbFirmCode", "fsbProductCode", "reserved", "description",
        "firmItemText"})
    public static class LicenseInfo extends Structure {
        public int ctrl;
        public int firmCode;
        public int idOem;
        public int fsbFirmCode;
        public int fsbProductCode;
        public byte[] reserved = new byte[4];
        public byte[] description = new byte[256];
        public byte[] firmItemText = new byte[256];

        public LicenseInfo() {
            super(ALIGN_NONE);
        }

        public LicenseInfo(com.sun.jna.Pointer p) {
            super(p, ALIGN_NONE);
        }

        void to(Varnix.VXLICENSEINFO l) {
            l.ctrl = ctrl & 0xFFFFFFFFL;
            l.firmCode = firmCode & 0xFFFFFFFFL;
            l.idOem = idOem & 0xFFFFFFFFL;
            l.fsbFirmCode = fsbFirmCode & 0xFFFFFFFFL;
            l.fsbProductCode = fsbProductCode & 0xFFFFFFFFL;
            l.description.append(text(description));
            l.firmItemText.append(text(firmItemText));
        }
    }

    @FieldOrder({"firmCode", "firmItemType", "boxInfoUser", "firmUpdateCounter", "productCode", "idOem",
        "firmwareBuild"})
    public static class CreateItem extends Structure {
        public int firmCode;
        public int firmItemType;
        public BoxInfo boxInfoUser = new BoxInfo();
        public int firmUpdateCounter;
        public int productCode;
        public int idOem;
        public int firmwareBuild;

        public CreateItem() {
            super(ALIGN_NONE);
        }

        void from(Varnix.VXCREATEITEM c) {
            firmCode = (int) c.firmCode;
            firmItemType = (int) c.firmItemType;
            boxInfoUser.from(c.vxBoxInfoUser);
            firmUpdateCounter = (int) c.firmUpdateCounter;
            productCode = (int) c.productCode;
            idOem = (int) c.idOem;
            firmwareBuild = (int) c.firmwareBuild;
        }

        void to(Varnix.VXCREATEITEM c) {
            c.firmCode = firmCode & 0xFFFFFFFFL;
            c.firmItemType = firmItemType & 0xFFFFFFFFL;
            boxInfoUser.to(c.vxBoxInfoUser);
            c.firmUpdateCounter = firmUpdateCounter & 0xFFFFFFFFL;
            c.productCode = productCode & 0xFFFFFFFFL;
            c.idOem = idOem & 0xFFFFFFFFL;
            c.firmwareBuild = firmwareBuild & 0xFFFFFFFFL;
        }
    }

    @FieldOrder({"firmItemReference", "productItemReference", "trailingValidationBlock"})
    public static class DeleteProductItem extends Structure {
        public short firmItemReference;
        public short productItemReference;
        public byte[] trailingValidationBlock = new byte[16];

        public DeleteProductItem() {
            super(ALIGN_NONE);
        }

        void from(Varnix.VXPROGRAM_DELETE_PRODUCTITEM d) {
            firmItemReference = d.firmItemReference;
            productItemReference = d.productItemReference;
            System.arraycopy(d.trailingValidationBlock, 0, trailingValidationBlock, 0, 16);
        }

        void to(Varnix.VXPROGRAM_DELETE_PRODUCTITEM d) {
            d.firmItemReference = firmItemReference;
            d.productItemReference = productItemReference;
            System.arraycopy(trailingValidationBlock, 0, d.trailingValidationBlock, 0, 16);
        }
    }

    /** The zero-terminated UTF-8 text of a native char field. */
    static String text(byte[] field) {
        int n = 0;
        while (n < field.length && field[n] != 0) {
            n++;
        }
        return new String(field, 0, n, java.nio.charset.StandardCharsets.UTF_8);
    }
}
