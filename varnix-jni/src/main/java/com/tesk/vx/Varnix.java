package com.tesk.vx;

/**
 * The value classes that the natives of {@link VarnixJNI} read and write by field name. Every
 * class has public fields and a public no-argument constructor.
 */
public final class Varnix {
    private Varnix() {}

    /** A holder through which a native hands back one {@code int}. */
    public static class IntRef {
        private int value;

        public IntRef() {}

        public IntRef(int value) {
            this.value = value;
        }

        public void set(int value) {
            this.value = value;
        }

        public int get() {
            return value;
        }
    }

    /** A point in time: calendar fields and the runtime's seconds counter, passed as they are. */
    public static class VXTIME {
        public short year;
        public short month;
        public short day;
        public short hours;
        public short minutes;
        public short seconds;
        public long secondsSince01_01_2000;

        public VXTIME() {}
    }

    /** The three clocks of a box. */
    public static class VXBOXTIME {
        public VXTIME vxCertifiedTime = new VXTIME();
        public VXTIME vxBoxTime = new VXTIME();
        public VXTIME vxSystemTime = new VXTIME();

        public VXBOXTIME() {}
    }

    /** The box clocks with their validation block. */
    public static class VXSIGNEDTIME {
        public VXBOXTIME vxBoxTime = new VXBOXTIME();
        public byte[] trailingValidationBlock = new byte[16];

        public VXSIGNEDTIME() {}
    }

    /** The identity of a box. */
    public static class VXBOXINFO {
        public int majorVersion;
        public int minorVersion;
        public short boxMask;
        public long serialNumber;
        public short boxKeyId;
        public short userKeyId;
        public byte[] boxPublicKey = new byte[64];
        public byte[] serialPublicKey = new byte[64];
        public long extendedSerial;

        public VXBOXINFO() {}
    }

    /** The credential of an access; the two texts are appended to on the way back. */
    public static class VXCREDENTIAL {
        public long pid;
        public long session;
        public long cleanupTime;
        public long maxLifeTime;
        public long creationTime;
        public long accessCtrl;
        public long expirationTime;
        public long userDefinedID;
        public StringBuffer userDefinedText = new StringBuffer();
        public StringBuffer username = new StringBuffer();
        public long otherBorrowFirmCode;
        public long otherBorrowProductCode;
        public long otherBorrowFeatureMap;
        public long otherBorrowSerial;
        public short otherBorrowMask;

        public VXCREDENTIAL() {}
    }

    /** A version stamp. */
    public static class VXVERSION {
        public short version;
        public short subVersion;
        public short build;
        public short count;
        public short year;
        public short month;
        public short day;
        public short reserve;

        public VXVERSION() {}
    }

    /**
     * One data block of an entry. When {@code data} is null the bridge stores a new array of
     * the block's length; an existing array is overwritten from index 0.
     */
    public static class VXENTRYDATA {
        public long ctrl;
        public long dependency;
        public long reserve;
        public byte[] data;

        public VXENTRYDATA() {}
    }

    /** The description of one enabling item. */
    public static class VXENABLING_CONTEXT {
        public long firmcode;
        public long productcode;
        public short option;
        public short index;
        public short type;
        public VXTIME disableTime = new VXTIME();
        public StringBuffer text = new StringBuffer();
        public short flags;
        public short itemType;
        public byte[] enableAccessCode;
        public StringBuffer enablePassword = new StringBuffer();
        public short enableLevel;
        public short disableLevel;

        public VXENABLING_CONTEXT() {}
    }

    // Access and borrowing

    /** What an access is asked for; read by {@code vxAccess}, never written. */
    public static class VXACCESS {
        public long ctrl;
        public long firmCode;
        public long productCode;
        public long featureCode;
        public long usedRuntimeVersion;
        public long idProcess;
        public short productItemReference;
        public byte[] ipv4address = new byte[4];
        public VXBOXINFO vxBoxInfo = new VXBOXINFO();

        public VXACCESS() {}
    }

    /** The extended access request; read by {@code vxAccess2}, never written. */
    public static class VXACCESS2 {
        public long ctrl;
        public long firmCode;
        public long productCode;
        public long featureCode;
        public long usedRuntimeVersion;
        /** Sign-extended to the runtime's 32 bits: -1 stands for 0xFFFFFFFF. */
        public short productItemReference;
        public short minBoxMajorVersion;
        public short minBoxMinorVersion;
        public short boxMask;
        public long serialNumber;
        public long extendedSerial;
        /** At most 127 bytes of its modified UTF-8 form are passed on. */
        public StringBuffer servername = new StringBuffer();
        /** Null when the access borrows nothing: its bytes go out as zeros. */
        public VXBORROWDATA borrowData;
        public VXCREDENTIAL credential = new VXCREDENTIAL();

        public VXACCESS2() {}
    }

    /** A borrowed licence; the maintenance period is passed as seconds counters. */
    public static class VXBORROWDATA {
        public long status;
        public short enableBlock;
        public short cps;
        public long firmCode;
        public long productCode;
        public long featureMap;
        public short boxMask;
        public long boxSerial;
        public byte[] serialPublicKey = new byte[64];
        public byte[] serverID = new byte[8];
        public String clientName = "";
        public byte[] trailingValidationBlock = new byte[16];
        public long clientRequestTime;
        public VXTIME maintenancePeriodStart = new VXTIME();
        public VXTIME maintenancePeriodEnd = new VXTIME();

        public VXBORROWDATA() {}
    }

    /** The borrowing client as the server sees it; written by {@code vxGetInfoBorrowClient}. */
    public static class VXBORROWCLIENT {
        public long status;
        public short enableBlock;
        public short cps;
        public long firmCode;
        public long productCode;
        public byte[] updateProgSeq = new byte[32];
        public byte[] serverID = new byte[22];
        public short serverBoxMask;
        public long serverBoxSerial;
        public String serverName = "";

        public VXBORROWCLIENT() {}
    }

    /**
     * One borrowable item; written by {@code vxGetInfoBorrowItems}. The licence counts are
     * written only when the runtime reports used licences.
     */
    public static class VXBORROWITEM {
        public short cps;
        public long firmCode;
        public long productCode;
        public long featureMap;
        public long licenseQuantity;
        public long checkoutDuration;
        public byte[] serverID = new byte[36];
        public short usedLicenses;
        public short freeLicenses;

        public VXBORROWITEM() {}
    }

    // Box information records, written by the vxGetInfo overloads; never read.

    /** Firmware and production data of a box's chip. */
    public static class VXCHIPINFO {
        public long firmwareBuild;
        public long firmwareBuildTop;
        public long mdfaLba;
        public long reserved;
        public short chipType;
        public short siliconRevision;
        public short idFactory;
        public short productYear;
        public short lotNumber;
        public short idWafer;
        public short idChipOnWafer;
        public short downgradeCount;

        public VXCHIPINFO() {}
    }

    /** Firmware and flash of a box's USB chip; the two texts are appended to on the way back. */
    public static class VXUSBCHIPINFO {
        public long firmwareMajor;
        public long firmwareMinor;
        public long flashSize;
        public StringBuffer nodeDescription = new StringBuffer();
        public StringBuffer nodes = new StringBuffer();

        public VXUSBCHIPINFO() {}
    }

    /** Free memory blocks of a box, by block size. */
    public static class VXMEMINFO {
        public short free4ByteBlock;
        public short free8ByteBlock;
        public short free16ByteBlock;
        public short free32ByteBlock;
        public short free64ByteBlock;
        public short free128ByteBlock;
        public short free256ByteBlock;
        public short free512ByteBlock;

        public VXMEMINFO() {}
    }

    /** The system a box is attached to; the address is appended as dotted text. */
    public static class VXSYSTEM {
        public long idPlatform;
        public long systemKernelVersion;
        public StringBuffer ipAddress = new StringBuffer();
        public StringBuffer computerName = new StringBuffer();

        public VXSYSTEM() {}
    }

    /** Indicator and switch flags of a box. */
    public static class VXBOXCONTROL {
        public short indicatorFlags;
        public short switchFlags;
        public long reserve;

        public VXBOXCONTROL() {}
    }

    /** Security identities of a box. */
    public static class VXBOXSECURITY {
        public long idOem;
        public long fsbFirmCode;
        public long ctsbFirmCode;
        public long reserve;

        public VXBOXSECURITY() {}
    }

    /** The status word of a box: three flags and the whole word. */
    public static class VXBOXSTATUS {
        public boolean lowMemory;
        public boolean replug;
        public boolean hasFlash;
        public long value;

        public VXBOXSTATUS() {}
    }

    // Licence information records, written by vxGetLicenseInfo; never read.

    /** One licence description; the two texts are appended to on the way back. */
    public static class VXLICENSEINFO {
        public long ctrl;
        public long firmCode;
        public long idOem;
        public long fsbFirmCode;
        public long fsbProductCode;
        public StringBuffer description = new StringBuffer();
        public StringBuffer firmItemText = new StringBuffer();

        public VXLICENSEINFO() {}
    }

    // End of the box and licence information records.

    /**
     * The context in which a programming sequence is created: firm code, firm item type, the
     * user's box and counters. Written back after a successful sequence creation; a null
     * {@code vxBoxInfoUser} is passed as zeros and stays null.
     */
    public static class VXCREATEITEM {
        public long firmCode;
        public long firmItemType;
        public VXBOXINFO vxBoxInfoUser = new VXBOXINFO();
        public long firmUpdateCounter;
        public long productCode;
        public long idOem;
        public long firmwareBuild;

        public VXCREATEITEM() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEADD {
        public VXENABLING_WRITEADD() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEATTACHDETACH {
        public VXENABLING_WRITEATTACHDETACH() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEDELETE {
        public VXENABLING_WRITEDELETE() {}
    }

    /** Enabling write step that the bridge refuses. */
    public static class VXENABLING_WRITEUPDATE {
        public VXENABLING_WRITEUPDATE() {}
    }

    /** Enabling block item list that the bridge refuses to query. */
    public static class VXENABLING_ENABLEBLOCKITEM_LIST {
        public VXENABLING_ENABLEBLOCKITEM_LIST() {}
    }

    /** Box password programming step that the bridge refuses. */
    public static class VXPROGRAM_BOXPASSWORD {
        public VXPROGRAM_BOXPASSWORD() {}
    }

    // Licence programming: programming steps, product item options, validation and reservation.

    /**
     * Adds a firm item. At most 256 UTF-16 units of {@code text} fit; a longer text is refused
     * with last-error 105. The text is never written back.
     */
    public static class VXPROGRAM_ADD_FIRMITEM {
        public short firmItemReference;
        public long firmItemTypePlain;
        public byte[] publicLicensorKey = new byte[64];
        public long firmItemTypeEncrypted;
        public short firmAccessCounter;
        public long firmUpdateCounter;
        public long firmPreciseTime;
        public long reserved;
        public byte[] firmKey = new byte[32];
        public byte[] sessionId = new byte[16];
        public String text = "";

        public VXPROGRAM_ADD_FIRMITEM() {}
    }

    /**
     * Updates a firm item. At most 32769 UTF-16 units of {@code text} fit; a longer text is
     * refused with last-error 105. Only the numbers are written back; {@code text} keeps its value.
     */
    public static class VXPROGRAM_UPDATE_FIRMITEM {
        public short firmItemReference;
        public short ctrl;
        public short firmAccessCounter;
        public long firmUpdateCounter;
        public long firmPreciseTime;
        public String text = "";

        public VXPROGRAM_UPDATE_FIRMITEM() {}
    }

    /** Deletes a firm item. */
    public static class VXPROGRAM_DELETE_FIRMITEM {
        public short firmItemReference;
        public byte[] trailingValidationBlock = new byte[16];

        public VXPROGRAM_DELETE_FIRMITEM() {}
    }

    /**
     * Adds a product item with the options in {@code productItemOptionBuffer} (at most 65536
     * bytes; a longer buffer is refused with last-error 105). After a successful sequence
     * creation a non-null buffer is replaced by a new array holding the sequence; a null one
     * stays null.
     */
    public static class VXPROGRAM_ADD_PRODUCTITEM {
        public short firmItemReference;
        public short productItemSuccessorReference;
        public byte[] productItemOptionBuffer = new byte[0];

        public VXPROGRAM_ADD_PRODUCTITEM() {}
    }

    /** Updates a product item; {@code productItemOptionBuffer} as in {@link VXPROGRAM_ADD_PRODUCTITEM}. */
    public static class VXPROGRAM_UPDATE_PRODUCTITEM {
        public short firmItemReference;
        public short productItemReference;
        public short ctrl;
        public byte[] productItemOptionBuffer = new byte[0];

        public VXPROGRAM_UPDATE_PRODUCTITEM() {}
    }

    /** Deletes a product item. */
    public static class VXPROGRAM_DELETE_PRODUCTITEM {
        public short firmItemReference;
        public short productItemReference;
        public byte[] trailingValidationBlock = new byte[16];

        public VXPROGRAM_DELETE_PRODUCTITEM() {}
    }

    /** Locks a box; the user key is never written back. */
    public static class VXPROGRAM_BOXLOCK {
        public long ctrl;
        public long reserve;
        public byte[] userKey = new byte[32];

        public VXPROGRAM_BOXLOCK() {}
    }

    /** Sets a box control word; read only. */
    public static class VXPROGRAM_BOXCONTROL {
        public long ctrl;
        public short indicatorFlags;
        public short reserve;

        public VXPROGRAM_BOXCONTROL() {}
    }

    /** Programs the user key; read only. */
    public static class VXPROGRAM_USERKEY {
        public short reserved;
        public short ctrl;
        public short ctrlEncr;
        public byte[] reservedEncr = new byte[14];
        public byte[] userKey = new byte[32];
        public byte[] tvb = new byte[16];

        public VXPROGRAM_USERKEY() {}
    }

    /**
     * Protected data option: at most 256 bytes of {@code data} (a longer array is refused with
     * last-error 105). The runtime receives the array's length; {@code cbData} is not used.
     */
    public static class VXCPIO_PROTDATA {
        public byte[] data = new byte[0];
        public byte[] reserve = new byte[6];
        public short cbData;

        public VXCPIO_PROTDATA() {}
    }

    /** Extended protected data option; {@code data} as in {@link VXCPIO_PROTDATA}. */
    public static class VXCPIO_EXTPROTDATA {
        public short extType;
        public long reserve;
        public byte[] data = new byte[0];

        public VXCPIO_EXTPROTDATA() {}
    }

    /** Hidden data option; {@code data} as in {@link VXCPIO_PROTDATA}. */
    public static class VXCPIO_HIDDENDATA {
        public short extType;
        public short cbTotal;
        public byte[] reserve = new byte[6];
        public long hiddenDataAccessCode;
        public byte[] data = new byte[0];

        public VXCPIO_HIDDENDATA() {}
    }

    /** Secret data option; {@code data} as in {@link VXCPIO_PROTDATA}. */
    public static class VXCPIO_SECRETDATA {
        public short extType;
        public short total;
        public short reserve;
        public byte[] data = new byte[0];

        public VXCPIO_SECRETDATA() {}
    }

    /** User data option; {@code data} as in {@link VXCPIO_PROTDATA}. */
    public static class VXCPIO_USERDATA {
        public byte[] reserve = new byte[6];
        public byte[] data = new byte[0];

        public VXCPIO_USERDATA() {}
    }

    /** Text option: at most 256 UTF-16 units (a longer text is refused with last-error 105). */
    public static class VXCPIO_TEXT {
        public byte[] reserve = new byte[6];
        public String text = "";

        public VXCPIO_TEXT() {}
    }

    /** Product code option; {@code reserve} is not passed, the runtime receives 0. */
    public static class VXCPIO_PRODUCTCODE {
        public long tvbCtrl;
        public short firmItemReference;
        public short productItemReference;
        public long productCode;
        public long reserve;

        public VXCPIO_PRODUCTCODE() {}
    }

    /** Maintenance period option; a null time is passed as zeros. */
    public static class VXCPIO_MAINTENANCEPERIOD {
        public VXTIME startPeriod = new VXTIME();
        public VXTIME endPeriod = new VXTIME();

        public VXCPIO_MAINTENANCEPERIOD() {}
    }

    /** The validation of a firm item deletion; read only. */
    public static class VXVALIDATE_DELETEFI {
        public long fiCtrl;
        public long firmCode;
        public long systemTime;
        public long firmUpdateCounter;
        public byte[] trailingValidationBlock = new byte[16];

        public VXVALIDATE_DELETEFI() {}
    }

    /** A firm item reservation, written by {@code vxReserveFirmItem} after every call; never read. */
    public static class VXRESERVEFI {
        public short firmItemRef;
        public byte[] sessionId = new byte[16];
        public byte[] reserve = new byte[6];

        public VXRESERVEFI() {}
    }

    // Remote update, network and server information

    /** A serial that a remote update file addresses. */
    public static class VXSERIAL {
        public long serial;
        public short mask;
        public short reserved;

        public VXSERIAL() {}
    }

    /** One item of an executed remote update: its selection going in, its result coming out. */
    public static class VXFAS {
        public long select;
        public long itemType;
        public long serial;
        public long mask;
        public long firmCode;
        public long result;

        public VXFAS() {}
    }

    /** The licences of one network licence cluster: how many exist, of which kind, and how many are used. */
    public static class VXNETINFOCLUSTER {
        public long serial;
        public short mask;
        public short productItemReference;
        public long firmCode;
        public long productCode;
        public long featureMap;
        public long userLimitLicenses;
        public long noUserLimitLicenses;
        public long exclusiveLicenses;
        public long stationShareLicenses;
        public long usedLicenses;
        public long freeLicenses;
        public long totalLicenses;
        public long licenseQuantity;
        public long reserved;

        public VXNETINFOCLUSTER() {}
    }

    /** A network client holding a licence; its address is appended to {@code clientIP}. */
    public static class VXNETINFOUSER {
        public long serial;
        public short mask;
        public long productItemReference;
        public long firmCode;
        public long productCode;
        public long featureMap;
        public long id;
        public long accessMode;
        public long ulCreationTime;
        public StringBuffer clientIP = new StringBuffer();

        public VXNETINFOUSER() {}
    }

    /**
     * A network client holding a licence, with its address (appended to {@code clientAddress})
     * and the credential of its access (written into {@code credential} unless that is null).
     */
    public static class VXNETINFOUSER_EXT {
        public short mask;
        public long serial;
        public long productItemReference;
        public long firmCode;
        public long productCode;
        public long featureMap;
        public long id;
        public long accessMode;
        public long lastAccessTime;
        public StringBuffer clientAddress = new StringBuffer();
        public VXCREDENTIAL credential = new VXCREDENTIAL();

        public VXNETINFOUSER_EXT() {}
    }

    // Box entry and entry information records, written by the box contents and entry
    // information queries; never read.

    /** One entry of a box. The text is appended to; the two times are written in place. */
    public static class VXBOXENTRY {
        public long fiCtrl;
        public long firmCode;
        public short firmAccessCounter;
        public short reserve1;
        public long firmUpdateCounter;
        public long firmPreciseTime;
        public StringBuffer firmItemText = new StringBuffer();
        public long setPios;
        public long productCode;
        public long featureMap;
        public long unitCounter;
        public VXTIME vxExpirationTime = new VXTIME();
        public VXTIME vxActivationTime = new VXTIME();
        public long dependencyPC;
        public long dependencyFM;
        public long dependencyUC;
        public long dependencyET;
        public long dependencyAT;
        /** Never written. */
        public byte[] reserve2;
        public long productItemRef;

        public VXBOXENTRY() {}
    }

    /** One entry of a box, larger form. The text is appended to; the times are written in place. */
    public static class VXBOXENTRY2 {
        public long fiCtrl;
        public long firmCode;
        public short firmAccessCounter;
        public long firmUpdateCounter;
        public long firmPreciseTime;
        public StringBuffer firmItemText = new StringBuffer();
        public long setNativePios;
        public long setEffectivePios;
        public long setPios;
        public long productCode;
        public long featureMap;
        public VXTIME maintenancePeriodStart = new VXTIME();
        public VXTIME maintenancePeriodEnd = new VXTIME();
        public long unitCounter;
        public VXTIME expirationTime = new VXTIME();
        public VXTIME activationTime = new VXTIME();
        public long usagePeriodLifeTime;
        public VXTIME usagePeriodStartTime = new VXTIME();
        public long licenseQuantity;
        public byte dependencyPC;
        public byte dependencyFM;
        public byte dependencyMP;
        public byte dependencyUC;
        public byte dependencyET;
        public byte dependencyAT;
        /** Never written. */
        public byte dependencyUP;
        /** Never written. */
        public byte dependencyLQ;
        public long productItemRef;

        public VXBOXENTRY2() {}
    }

    /** The internal references and type of an entry. */
    public static class VXINTERNALENTRYINFO {
        public short firmItemReference;
        public short productItemReference;
        public long firmItemType;
        public long firmUpdateCounter;
        public long reserve;

        public VXINTERNALENTRYINFO() {}
    }

    /** The description of a cloud licence; both texts are replaced on the way back. */
    public static class VXCLOUDLICENSEINFO {
        public short boxMask;
        public long serialNumber;
        public long extendedSerial;
        public long firmCode;
        public long status;
        public String url = "";
        public String vxActId = "";

        public VXCLOUDLICENSEINFO() {}
    }

    /** One lookup entry of the enabling scheme. */
    public static class VXENABLING_ENABLELOOKUPENTRY {
        public short option;
        public byte enableBlockIndex;
        public byte enableLevel;
        public byte disableLevel;
        /** Never written. */
        public byte[] reserved;

        public VXENABLING_ENABLELOOKUPENTRY() {}
    }

    // Cryptography: crypt descriptions and records, and the records of keys and secure data.
    // Numbers are unsigned 32-bit values in a long unless noted; byte arrays are copied up to
    // their field's width, so longer arrays keep their extra elements.

    /** How a crypt operation uses an entry's key. */
    public static class VXBASECRYPT {
        public long ctrl;
        public long keyExtType;
        public long encryptionCode;
        public long encryptionCodeOptions;
        public long featureCode;
        public long crc;

        public VXBASECRYPT() {}
    }

    /** How a crypt operation uses an entry's key, with a release date. */
    public static class VXBASECRYPT2 {
        public long ctrl;
        public long keyExtType;
        public long encryptionCode;
        public long encryptionCodeOptions;
        public long featureCode;
        /** Null passes zeros and stays null. */
        public VXTIME releaseDate = new VXTIME();
        public long crc;

        public VXBASECRYPT2() {}
    }

    /** A crypt operation of {@code vxCrypt}; the record is written back after every call. */
    public static class VXCRYPT {
        public VXBASECRYPT vxBaseCrypt = new VXBASECRYPT();
        /** 16 bytes. */
        public byte[] initKey = new byte[16];

        public VXCRYPT() {}
    }

    /** A crypt operation of {@code vxCrypt2}; written back on success, never {@code directAesKey}. */
    public static class VXCRYPT2 {
        public VXBASECRYPT2 vxBaseCrypt = new VXBASECRYPT2();
        /** 16 bytes, passed to the runtime only. */
        public byte[] directAesKey = new byte[16];
        /** 16 bytes. */
        public byte[] initKey = new byte[16];

        public VXCRYPT2() {}
    }

    /** A simulated crypt operation of {@code vxCryptSim}; never written back. */
    public static class VXCRYPTSIM {
        public long ctrl;
        public long firmCode;
        public long productCode;
        public VXBASECRYPT vxBaseCrypt = new VXBASECRYPT();
        /** 16 bytes. */
        public byte[] initKey = new byte[16];
        /** At most 32 bytes; its length is the key length. Null for none. */
        public byte[] extFirmKey;

        public VXCRYPTSIM() {}
    }

    /** A simulated crypt operation of {@code vxCryptSim2}; never written back. */
    public static class VXCRYPTSIM2 {
        public long ctrl;
        public long firmCode;
        public long productCode;
        public VXBASECRYPT2 vxBaseCrypt = new VXBASECRYPT2();
        /** 16 bytes. */
        public byte[] initKey = new byte[16];
        /** At most 32 bytes; its length is the key length. Null for none. */
        public byte[] extFirmKey;

        public VXCRYPTSIM2() {}
    }

    /** The entry and box whose key signs, or whose public key is wanted, and a digest. */
    public static class VXAUTHENTICATE {
        public long ctrl;
        public long keyExtType;
        public long firmCode;
        public long productCode;
        public long encryptionCodeOptions;
        public long featureCode;
        /** Null passes zeros. */
        public VXBOXINFO vxBoxInfo = new VXBOXINFO();
        /** 32 bytes. */
        public byte[] digest = new byte[32];

        public VXAUTHENTICATE() {}
    }

    /** A crypt description with a product item option key and type. */
    public static class VXSECUREDATA {
        public VXBASECRYPT vxBaseCrypt = new VXBASECRYPT();
        /** 16 bytes. */
        public byte[] pioEncryptionKey = new byte[16];
        /** Unsigned 16-bit, as a 16-bit pattern. */
        public short extType;
        /** Unsigned 16-bit, as a 16-bit pattern. */
        public short pioType;
        public long reserve;

        public VXSECUREDATA() {}
    }

    /** Secure data with the codes of a product item option, for its core key. */
    public static class VXPIOCK {
        public VXSECUREDATA vxSecureData = new VXSECUREDATA();
        public long ctrl;
        public long firmCode;
        public long productCode;
        public long hiddenDataAccessCode;
        /** At most 32 bytes; its length is the key length. Null for none. */
        public byte[] extFirmKey;

        public VXPIOCK() {}
    }
}
