package com.tesk.vx;

/** The value classes of software-licence control. */
public final class VarnixAct {
    private VarnixAct() {}

    // Software-licence control

    /** One product of a licence: its code and feature mask. */
    public static class VXACTPRODUCTDESCRIPTION {
        public long productCode;
        public long featureMask;

        public VXACTPRODUCTDESCRIPTION() {}
    }

    /** An activation, sent to the runtime and, for the installation id, written back. */
    public static class VXACTACTIVATION {
        public long ctrl;
        public String installationId = "";
        public String productSerialNumber = "";
        public byte[] symKeyPhone = new byte[16];
        public byte[] clientSecKey = new byte[6];
        public short boxMask;
        public long serialNumber;
        public long productIdMinor;
        public long generation;
        public short paPuCount;

        public VXACTACTIVATION() {}
    }

    /**
     * The licence to create. {@code numberOfProductDescriptions} (0 to 2000) counts the first
     * elements of {@code productDescriptions}, which must all be present; {@code
     * permittedPlatforms} (0 to 11) is passed only when the array has exactly that many elements.
     * {@code pluginName} is not passed.
     */
    public static class VXACTLICENSEDATA {
        public long ctrl;
        public short boxMask;
        public short orvelHeuristic;
        public short orvelRedundancyLevel;
        public long serialNumber;
        public long firmCode;
        public long bindingFlags;
        public long numberOfRequiredBindingFlags;
        public long licenseOptions;
        public long generation;
        public long replacesGeneration;
        public byte[] symKeyPhone = new byte[16];
        public byte[] licensorPubKey = new byte[64];
        public byte[] sigLicensorPubKey = new byte[64];
        public String productName = "";
        public long productIdMinor;
        public String productIdMajor = "";
        public long preferredActivationMethod;
        public String productNameExt = "";
        public String vendorName = "";
        public String vendorPhone = "";
        public String vendorEMail = "";
        public String vendorWebPortal = "";
        public String vendorWebService = "";
        public short numberOfProductDescriptions;
        public VXACTPRODUCTDESCRIPTION[] productDescriptions;
        public byte[] boxTemplateKey = new byte[16];
        public byte[] symKeyBoxMemory = new byte[16];
        public byte[] symKeyDynData = new byte[16];
        public long numberOfPermittedPlatforms;
        public long[] permittedPlatforms;
        public String pluginName = "";

        public VXACTLICENSEDATA() {}
    }

    /** A licence request. */
    public static class VXACTREQUEST {
        public String productSerialNumber = "";
        public long productSubType;
        public byte[] licensorData = new byte[4096];

        public VXACTREQUEST() {}
    }

    /** Up to four 64-byte signatures; {@code signatureCount} counts the first elements of {@code signature}. */
    public static class VXACTSIGNATURE {
        public short paPuCount;
        public short signatureCount;
        public byte[][] signature = new byte[4][64];

        public VXACTSIGNATURE() {}
    }

    /** A symmetric key with its ephemeral point. */
    public static class VXACTSYMKEY {
        public byte[] symKey = new byte[16];
        public byte[] ephemeralPoint = new byte[64];

        public VXACTSYMKEY() {}
    }

    /** Up to four 32-byte digests; {@code digest} is null when there are none. */
    public static class VXACTDIGEST {
        public short paPuCount;
        public short digestCount;
        public byte[][] digest;

        public VXACTDIGEST() {}
    }

    /** The information held in a licence file. */
    public static class VXACTFILEINFO {
        public long fileType;
        public long firmCode;
        public String productName = "";
        public short boxMask;
        public long serialNumber;
        public long productIdMinor;
        public String productIdMajor = "";
        public long generation;
        public String productSerialNumber = "";
        public byte[] licensorInfo = new byte[4096];
        public long status;
        public String pluginName = "";
        public long licenseOptions;
        public long platform;
        public short numberOfProductDescriptions;
        public VXACTPRODUCTDESCRIPTION[] productDescriptions = new VXACTPRODUCTDESCRIPTION[2000];
        public VXACTSYMKEY symKeyBoxMemory = new VXACTSYMKEY();
        public VXACTSYMKEY symKeyDynData = new VXACTSYMKEY();

        public VXACTFILEINFO() {}
    }

    /** The information held in a licence file, second form; {@code asbNameHash} is the first 20 bytes of the licensor information. */
    public static class VXACTFILEINFO2 {
        public long fileType;
        public long firmCode;
        public String productName = "";
        public short boxMask;
        public long serialNumber;
        public long telephoneId;
        public String vxActId = "";
        public long generation;
        public String productSerialNumber = "";
        public byte[] licensorInfo = new byte[4096];
        public long status;
        public String pluginName = "";
        public long licenseOptions;
        public long platform;
        public short numberOfProductDescriptions;
        public VXACTPRODUCTDESCRIPTION[] productDescriptions = new VXACTPRODUCTDESCRIPTION[2000];
        public VXACTSYMKEY symKeyBoxMemory = new VXACTSYMKEY();
        public VXACTSYMKEY symKeyDynData = new VXACTSYMKEY();
        public byte[] asbNameHash = new byte[20];

        public VXACTFILEINFO2() {}
    }

    /** The information about a software licence. */
    public static class VXACTLICENSEINFO {
        public short boxMask;
        public long serialNumber;
        public long firmCode;
        public long status;
        public long licenseOptions;
        public long preferredActivationMethod;
        public String productName = "";
        public String productNameExt = "";
        public String vendorName = "";
        public String vendorPhone = "";
        public String vendorEMail = "";
        public String vendorWebPortal = "";
        public String vendorWebService = "";
        public String pluginName = "";
        public long productIdMinor;
        public String productIdMajor = "";
        public short numberOfProductDescriptions;
        public VXACTPRODUCTDESCRIPTION[] productDescriptions = new VXACTPRODUCTDESCRIPTION[2000];
        public String productSerialNumber = "";

        public VXACTLICENSEINFO() {}
    }

    /** The information about a software licence, second form. */
    public static class VXACTLICENSEINFO2 {
        public short boxMask;
        public long serialNumber;
        public long firmCode;
        public long status;
        public long licenseOptions;
        public String productName = "";
        public String pluginName = "";
        public byte[] asbNameHash = new byte[20];
        public long telephoneId;
        public String vxActId = "";
        public short numberOfProductDescriptions;
        public VXACTPRODUCTDESCRIPTION[] productDescriptions = new VXACTPRODUCTDESCRIPTION[2000];
        public String productSerialNumber = "";
        public long extendedSerial;

        public VXACTLICENSEINFO2() {}
    }
}
