// Software-licence records: the requests the bridge reads (licence data, activation, request,
// signatures) and the results it writes (digests, keys, file and licence information).
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"

#pragma pack(push, 1)

// Five of the records below embed 2000 of these, 16000 bytes each time, so a change of size here
// moves every member that follows the lists.
struct VXACTPRODUCTDESCRIPTION {
    uint32_t productCode;
    uint32_t featureMask;
};

// Under pack(1) the compiler adds no padding, so each gap in the layout is spelled out as a
// reserved member. Removing one, or changing its size, shifts everything after it.
struct VXACTACTIVATION {
    uint32_t ctrl;
    char installationId[64];
    char productSerialNumber[128];
    uint8_t symKeyPhone[16];
    uint8_t clientSecKey[6];
    // clientSecKey ends at 218, and these two bytes bring boxMask to 220. reserved2 does the same
    // for serialNumber at 224.
    uint8_t reserved1[2];
    uint16_t boxMask;
    uint8_t reserved2[2];
    uint32_t serialNumber;
    uint32_t productIdMinor;
    uint32_t generation;
    uint16_t paPuCount;
    // The tail fills the record from 238 up to its full 272 bytes.
    uint8_t reserved3[34];
};

// The two lists have fixed room inside the record, and their counts say how much of it is used.
// The record is therefore 17256 bytes long even when both counts are 0.
struct VXACTLICENSEDATA {
    uint32_t ctrl;
    uint16_t boxMask;
    uint8_t orvelHeuristic;
    uint8_t orvelRedundancyLevel;
    uint32_t serialNumber;
    uint32_t firmCode;
    uint32_t bindingFlags;
    uint32_t numberOfRequiredBindingFlags;
    uint32_t licenseOptions;
    uint32_t generation;
    uint32_t replacesGeneration;
    uint8_t symKeyPhone[16];
    uint8_t licensorPubKey[64];
    uint8_t sigLicensorPubKey[64];
    char productName[64];
    uint32_t productIdMinor;
    // The room for this text differs between the records: 5 bytes here, 8 in VXACTFILEINFO and 6
    // in VXACTLICENSEINFO. Lengths must be taken from the member with sizeof and not carried over
    // from another record.
    char productIdMajor[5];
    // The text ends at 253, and these bytes bring preferredActivationMethod to 256.
    uint8_t reserved1[3];
    uint32_t preferredActivationMethod;
    char productNameExt[128];
    char vendorName[128];
    char vendorPhone[128];
    char vendorEMail[128];
    char vendorWebPortal[128];
    char vendorWebService[128];
    uint8_t reserved2[128];
    // Sixteen bits can state up to 65535 entries while the list holds 2000, so the count has to be
    // checked before it is used as a bound.
    uint16_t numberOfProductDescriptions;
    // The count ends at 1158, and these bytes put the list at 1160.
    uint8_t reserved3[2];
    VXACTPRODUCTDESCRIPTION productDescriptions[2000];
    uint8_t boxTemplateKey[16];
    // This and symKeyDynData are bare 16-byte keys. In the file information, members of the same
    // names are VXACTSYMKEY structs of 80 bytes.
    uint8_t symKeyBoxMemory[16];
    uint8_t symKeyDynData[16];
    uint32_t numberOfPermittedPlatforms;
    // Eleven entries of 4 bytes from 17212 end exactly at the record's size, 17256, so an index of
    // 11 would already lie outside it.
    uint32_t permittedPlatforms[11];
};

// The 4 reserved bytes place licensorData at 136, and its 4096 bytes then end the record at 4232.
struct VXACTREQUEST {
    char productSerialNumber[128];
    uint32_t productSubType;
    uint8_t reserved[4];
    uint8_t licensorData[4096];
};

// The header takes 16 bytes and the four 64-byte slots 256, which makes 272. signatureCount says
// how many slots are in use, counted from slot 0.
struct VXACTSIGNATURE {
    uint16_t paPuCount;
    uint16_t signatureCount;
    uint8_t reserved[12];
    uint8_t signature[4][64];
};

// The struct is used alone as a result and embedded twice in each file information record, so its
// 80 bytes also determine the offsets there.
struct VXACTSYMKEY {
    uint8_t symKey[16];
    uint8_t ephemeralPoint[64];
};

// The 16-byte header has the same layout as that of VXACTSIGNATURE, but the slots hold 32 bytes,
// so four of them end at 144.
struct VXACTDIGEST {
    uint16_t paPuCount;
    uint16_t digestCount;
    uint8_t reserved[12];
    uint8_t digest[4][32];
};

// The descriptions start at 4368 and end at 20368, where the two 80-byte keys follow and close the
// record at 20528.
struct VXACTFILEINFO {
    uint32_t fileType;
    uint32_t firmCode;
    char productName[64];
    uint16_t boxMask;
    uint8_t reserved1[2];
    uint32_t serialNumber;
    uint32_t productIdMinor;
    char productIdMajor[8];
    uint32_t generation;
    char productSerialNumber[128];
    uint8_t licensorInfo[4096];
    uint32_t status;
    // Here pluginName has 32 bytes, as in the two records whose names end in 2; in
    // VXACTLICENSEINFO it has 128.
    char pluginName[32];
    uint32_t licenseOptions;
    uint32_t platform;
    uint16_t numberOfProductDescriptions;
    uint8_t reserved2[2];
    VXACTPRODUCTDESCRIPTION productDescriptions[2000];
    VXACTSYMKEY symKeyBoxMemory;
    VXACTSYMKEY symKeyDynData;
};

// The layout matches VXACTFILEINFO up to the description count, with telephoneId and vxActId in
// the places of productIdMinor and productIdMajor. After the count the two differ, so neither
// record can be read through the other's struct.
struct VXACTFILEINFO2 {
    uint32_t fileType;
    uint32_t firmCode;
    char productName[64];
    uint16_t boxMask;
    uint8_t reserved1[2];
    uint32_t serialNumber;
    uint32_t telephoneId;
    char vxActId[8];
    uint32_t generation;
    char productSerialNumber[128];
    // The union is anonymous, so both members are used as if they belonged to the struct directly.
    // It takes the 4096 bytes of its larger member, and writing one member changes the other.
    union {
        uint8_t licensorInfo[4096];
        uint8_t asbNameHash[20];  // no place of its own: the first bytes of the licensor information
    };
    uint32_t status;
    char pluginName[32];
    uint32_t licenseOptions;
    uint32_t platform;
    uint16_t numberOfProductDescriptions;
    // The count ends at 4366, and 22 bytes bring the list to 4388, which is 20 bytes later than in
    // VXACTFILEINFO.
    uint8_t reserved2[22];
    VXACTPRODUCTDESCRIPTION productDescriptions[2000];
    VXACTSYMKEY symKeyBoxMemory;
    VXACTSYMKEY symKeyDynData;
    // The keys end at 20548, and this tail completes the 20804 bytes.
    uint8_t reserved3[256];
};

// The description list lies between the texts and productSerialNumber, so that last member starts
// only at 17008, however few descriptions there are.
struct VXACTLICENSEINFO {
    uint16_t boxMask;
    uint8_t reserved1[2];
    uint32_t serialNumber;
    uint32_t firmCode;
    uint32_t status;
    uint32_t licenseOptions;
    // licenseOptions ends at 20, and these 8 bytes put preferredActivationMethod at 28.
    uint8_t reserved2[8];
    uint32_t preferredActivationMethod;
    char productName[64];
    char productNameExt[128];
    char vendorName[128];
    char vendorPhone[128];
    char vendorEMail[128];
    char vendorWebPortal[128];
    char vendorWebService[128];
    char pluginName[128];
    uint32_t productIdMinor;
    uint8_t reserved3[4];
    // Six bytes from 1000 are followed directly by the 2-byte count at 1006, so the list starts at
    // 1008 without any filler.
    char productIdMajor[6];
    uint16_t numberOfProductDescriptions;
    VXACTPRODUCTDESCRIPTION productDescriptions[2000];
    char productSerialNumber[128];
};

// Although it carries much of the same data as VXACTLICENSEINFO, only the members up to
// licenseOptions share its offsets: productName is at 20 here and at 32 there.
struct VXACTLICENSEINFO2 {
    uint16_t boxMask;
    uint8_t reserved1[2];
    uint32_t serialNumber;
    uint32_t firmCode;
    uint32_t status;
    uint32_t licenseOptions;
    char productName[64];
    char pluginName[32];
    uint8_t asbNameHash[20];
    uint32_t telephoneId;
    // Six bytes here against 8 in VXACTFILEINFO2. Together with the count they fill 140 to 147,
    // and the list starts at 148.
    char vxActId[6];
    uint16_t numberOfProductDescriptions;
    VXACTPRODUCTDESCRIPTION productDescriptions[2000];
    char productSerialNumber[128];
    uint8_t reserved2[64];
    // The member lies between two reserved areas: 64 bytes before it put it at 16340, and 188
    // after it complete the 16532 bytes.
    uint32_t extendedSerial;
    uint8_t reserved3[188];
};

#pragma pack(pop)

// These checks fix the layout at compile time, so a changed member type, a missing filler or a
// lost pack setting stops the build instead of shifting bytes at run time. The messages name only
// the record, so the member has to be found from the condition.
static_assert(sizeof(VXACTPRODUCTDESCRIPTION) == 8 && offsetof(VXACTPRODUCTDESCRIPTION, featureMask) == 4,
              "VXACTPRODUCTDESCRIPTION");
static_assert(sizeof(VXACTACTIVATION) == 272, "VXACTACTIVATION");
// Size alone would not notice two changes that cancel out, such as one filler growing by 2 while
// another shrinks by 2. Checking the offsets catches that.
static_assert(offsetof(VXACTACTIVATION, installationId) == 4 && offsetof(VXACTACTIVATION, productSerialNumber) == 68 &&
                  offsetof(VXACTACTIVATION, symKeyPhone) == 196 && offsetof(VXACTACTIVATION, clientSecKey) == 212 &&
                  offsetof(VXACTACTIVATION, boxMask) == 220 && offsetof(VXACTACTIVATION, serialNumber) == 224 &&
                  offsetof(VXACTACTIVATION, productIdMinor) == 228 && offsetof(VXACTACTIVATION, generation) == 232 &&
                  offsetof(VXACTACTIVATION, paPuCount) == 236 && offsetof(VXACTACTIVATION, reserved3) == 238,
              "VXACTACTIVATION");
static_assert(sizeof(VXACTLICENSEDATA) == 17256, "VXACTLICENSEDATA");
static_assert(offsetof(VXACTLICENSEDATA, boxMask) == 4 && offsetof(VXACTLICENSEDATA, orvelHeuristic) == 6 &&
                  offsetof(VXACTLICENSEDATA, orvelRedundancyLevel) == 7 && offsetof(VXACTLICENSEDATA, serialNumber) == 8 &&
                  offsetof(VXACTLICENSEDATA, firmCode) == 12 && offsetof(VXACTLICENSEDATA, bindingFlags) == 16 &&
                  offsetof(VXACTLICENSEDATA, numberOfRequiredBindingFlags) == 20 &&
                  offsetof(VXACTLICENSEDATA, licenseOptions) == 24 && offsetof(VXACTLICENSEDATA, generation) == 28 &&
                  offsetof(VXACTLICENSEDATA, replacesGeneration) == 32 && offsetof(VXACTLICENSEDATA, symKeyPhone) == 36 &&
                  offsetof(VXACTLICENSEDATA, licensorPubKey) == 52 && offsetof(VXACTLICENSEDATA, sigLicensorPubKey) == 116 &&
                  offsetof(VXACTLICENSEDATA, productName) == 180 && offsetof(VXACTLICENSEDATA, productIdMinor) == 244 &&
                  offsetof(VXACTLICENSEDATA, productIdMajor) == 248 &&
                  offsetof(VXACTLICENSEDATA, preferredActivationMethod) == 256 &&
                  offsetof(VXACTLICENSEDATA, productNameExt) == 260 && offsetof(VXACTLICENSEDATA, vendorName) == 388 &&
                  offsetof(VXACTLICENSEDATA, vendorPhone) == 516 && offsetof(VXACTLICENSEDATA, vendorEMail) == 644 &&
                  offsetof(VXACTLICENSEDATA, vendorWebPortal) == 772 && offsetof(VXACTLICENSEDATA, vendorWebService) == 900 &&
                  offsetof(VXACTLICENSEDATA, reserved2) == 1028 &&
                  offsetof(VXACTLICENSEDATA, numberOfProductDescriptions) == 1156 &&
                  offsetof(VXACTLICENSEDATA, productDescriptions) == 1160 &&
                  offsetof(VXACTLICENSEDATA, boxTemplateKey) == 17160 && offsetof(VXACTLICENSEDATA, symKeyBoxMemory) == 17176 &&
                  offsetof(VXACTLICENSEDATA, symKeyDynData) == 17192 &&
                  offsetof(VXACTLICENSEDATA, numberOfPermittedPlatforms) == 17208 &&
                  offsetof(VXACTLICENSEDATA, permittedPlatforms) == 17212,
              "VXACTLICENSEDATA");
static_assert(sizeof(VXACTREQUEST) == 4232 && offsetof(VXACTREQUEST, productSubType) == 128 &&
                  offsetof(VXACTREQUEST, licensorData) == 136,
              "VXACTREQUEST");
static_assert(sizeof(VXACTSIGNATURE) == 272 && offsetof(VXACTSIGNATURE, signatureCount) == 2 &&
                  offsetof(VXACTSIGNATURE, signature) == 16,
              "VXACTSIGNATURE");
static_assert(sizeof(VXACTSYMKEY) == 80 && offsetof(VXACTSYMKEY, ephemeralPoint) == 16, "VXACTSYMKEY");
static_assert(sizeof(VXACTDIGEST) == 144 && offsetof(VXACTDIGEST, digestCount) == 2 && offsetof(VXACTDIGEST, digest) == 16,
              "VXACTDIGEST");
// The size follows from the last key: 20448 + 80 = 20528.
static_assert(sizeof(VXACTFILEINFO) == 20528, "VXACTFILEINFO");
static_assert(offsetof(VXACTFILEINFO, productName) == 8 && offsetof(VXACTFILEINFO, boxMask) == 72 &&
                  offsetof(VXACTFILEINFO, serialNumber) == 76 && offsetof(VXACTFILEINFO, productIdMinor) == 80 &&
                  offsetof(VXACTFILEINFO, productIdMajor) == 84 && offsetof(VXACTFILEINFO, generation) == 92 &&
                  offsetof(VXACTFILEINFO, productSerialNumber) == 96 && offsetof(VXACTFILEINFO, licensorInfo) == 224 &&
                  offsetof(VXACTFILEINFO, status) == 4320 && offsetof(VXACTFILEINFO, pluginName) == 4324 &&
                  offsetof(VXACTFILEINFO, licenseOptions) == 4356 && offsetof(VXACTFILEINFO, platform) == 4360 &&
                  offsetof(VXACTFILEINFO, numberOfProductDescriptions) == 4364 &&
                  offsetof(VXACTFILEINFO, productDescriptions) == 4368 &&
                  offsetof(VXACTFILEINFO, symKeyBoxMemory) == 20368 && offsetof(VXACTFILEINFO, symKeyDynData) == 20448,
              "VXACTFILEINFO");
static_assert(sizeof(VXACTFILEINFO2) == 20804, "VXACTFILEINFO2");
// The offsets are checked from telephoneId on; the members before it are declared just as in
// VXACTFILEINFO, whose offsets are checked above. Two members at 224 confirm that the union
// overlays them.
static_assert(offsetof(VXACTFILEINFO2, telephoneId) == 80 && offsetof(VXACTFILEINFO2, vxActId) == 84 &&
                  offsetof(VXACTFILEINFO2, generation) == 92 && offsetof(VXACTFILEINFO2, productSerialNumber) == 96 &&
                  offsetof(VXACTFILEINFO2, licensorInfo) == 224 && offsetof(VXACTFILEINFO2, asbNameHash) == 224 &&
                  offsetof(VXACTFILEINFO2, status) == 4320 && offsetof(VXACTFILEINFO2, pluginName) == 4324 &&
                  offsetof(VXACTFILEINFO2, licenseOptions) == 4356 && offsetof(VXACTFILEINFO2, platform) == 4360 &&
                  offsetof(VXACTFILEINFO2, numberOfProductDescriptions) == 4364 &&
                  offsetof(VXACTFILEINFO2, productDescriptions) == 4388 &&
                  offsetof(VXACTFILEINFO2, symKeyBoxMemory) == 20388 && offsetof(VXACTFILEINFO2, symKeyDynData) == 20468 &&
                  offsetof(VXACTFILEINFO2, reserved3) == 20548,
              "VXACTFILEINFO2");
static_assert(sizeof(VXACTLICENSEINFO) == 17136, "VXACTLICENSEINFO");
static_assert(offsetof(VXACTLICENSEINFO, serialNumber) == 4 && offsetof(VXACTLICENSEINFO, licenseOptions) == 16 &&
                  offsetof(VXACTLICENSEINFO, preferredActivationMethod) == 28 &&
                  offsetof(VXACTLICENSEINFO, productName) == 32 && offsetof(VXACTLICENSEINFO, productNameExt) == 96 &&
                  offsetof(VXACTLICENSEINFO, vendorName) == 224 && offsetof(VXACTLICENSEINFO, vendorPhone) == 352 &&
                  offsetof(VXACTLICENSEINFO, vendorEMail) == 480 && offsetof(VXACTLICENSEINFO, vendorWebPortal) == 608 &&
                  offsetof(VXACTLICENSEINFO, vendorWebService) == 736 && offsetof(VXACTLICENSEINFO, pluginName) == 864 &&
                  offsetof(VXACTLICENSEINFO, productIdMinor) == 992 && offsetof(VXACTLICENSEINFO, productIdMajor) == 1000 &&
                  offsetof(VXACTLICENSEINFO, numberOfProductDescriptions) == 1006 &&
                  offsetof(VXACTLICENSEINFO, productDescriptions) == 1008 &&
                  offsetof(VXACTLICENSEINFO, productSerialNumber) == 17008,
              "VXACTLICENSEINFO");
static_assert(sizeof(VXACTLICENSEINFO2) == 16532, "VXACTLICENSEINFO2");
// The two offsets around the list differ by its size, 148 + 16000 = 16148, so this also holds the
// number of entries at 2000.
static_assert(offsetof(VXACTLICENSEINFO2, productName) == 20 && offsetof(VXACTLICENSEINFO2, pluginName) == 84 &&
                  offsetof(VXACTLICENSEINFO2, asbNameHash) == 116 && offsetof(VXACTLICENSEINFO2, telephoneId) == 136 &&
                  offsetof(VXACTLICENSEINFO2, vxActId) == 140 &&
                  offsetof(VXACTLICENSEINFO2, numberOfProductDescriptions) == 146 &&
                  offsetof(VXACTLICENSEINFO2, productDescriptions) == 148 &&
                  offsetof(VXACTLICENSEINFO2, productSerialNumber) == 16148 &&
                  offsetof(VXACTLICENSEINFO2, extendedSerial) == 16340,
              "VXACTLICENSEINFO2");

namespace vx {

// The structs stand in the global namespace and their declarations for the engine in vx. The
// string is the JNI name of the Java class, with "$" before the nested name; renaming the Java
// class means changing it here and, for this record, in the array signature in act.cpp too.
VX_DECLARE_RECORD(VXACTPRODUCTDESCRIPTION, "com/tesk/vx/VarnixAct$VXACTPRODUCTDESCRIPTION");
VX_DECLARE_RECORD(VXACTACTIVATION, "com/tesk/vx/VarnixAct$VXACTACTIVATION");
VX_DECLARE_RECORD(VXACTLICENSEDATA, "com/tesk/vx/VarnixAct$VXACTLICENSEDATA");
VX_DECLARE_RECORD(VXACTREQUEST, "com/tesk/vx/VarnixAct$VXACTREQUEST");
VX_DECLARE_RECORD(VXACTSIGNATURE, "com/tesk/vx/VarnixAct$VXACTSIGNATURE");
VX_DECLARE_RECORD(VXACTSYMKEY, "com/tesk/vx/VarnixAct$VXACTSYMKEY");
VX_DECLARE_RECORD(VXACTDIGEST, "com/tesk/vx/VarnixAct$VXACTDIGEST");
VX_DECLARE_RECORD(VXACTFILEINFO, "com/tesk/vx/VarnixAct$VXACTFILEINFO");
VX_DECLARE_RECORD(VXACTFILEINFO2, "com/tesk/vx/VarnixAct$VXACTFILEINFO2");
VX_DECLARE_RECORD(VXACTLICENSEINFO, "com/tesk/vx/VarnixAct$VXACTLICENSEINFO");
VX_DECLARE_RECORD(VXACTLICENSEINFO2, "com/tesk/vx/VarnixAct$VXACTLICENSEINFO2");

// The most entries the records hold.
constexpr uint16_t kMaxProductDescriptions = 2000;
// Each limit repeats an array dimension of the structs above and has the type of the count it is
// compared with. Nothing ties the two together at compile time, so a change of one needs a change
// of the other.
constexpr uint32_t kMaxPermittedPlatforms = 11;
constexpr uint16_t kMaxSignatures = 4;
// Counts that come from Java are refused above their limit, while counts that go to Java, such as
// this one, are lowered to it.
constexpr uint16_t kMaxDigests = 4;

// fromJava of these records also returns false, with last-error 105 and nothing pending, when
// the object's counts do not fit its arrays or the record's room.

// The digest's caches and the byte[] class, whose arrays its writer may create.
bool cacheIds_VXACTDIGEST(JNIEnv* env);

}  // namespace vx
