// Access and borrow records: VXACCESS, VXACCESS2, VXBORROWDATA, VXBORROWCLIENT, VXBORROWITEM.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"
#include "records/shared.h"

#pragma pack(push, 1)

// Fixes the byte layout of the records that pass between Java objects and the runtime, and
// declares the converters for each. Packing removes compiler padding, so gaps are spelled out as
// reserved members, and the assertions below stop the build if a size or a checked offset moves. A
// native caches the ids, fills a zeroed record from Java or lets the runtime fill it, then writes
// it back where a writer exists. VXACCESS and VXACCESS2 are only read from Java, VXBORROWCLIENT
// and VXBORROWITEM only written to it, and VXBORROWDATA goes both ways.
struct VXACCESS {
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureCode;
    uint32_t usedRuntimeVersion;
    uint32_t idProcess;
    uint16_t productItemReference;
    // Fills offsets 26 and 27, so that ipv4address starts at 28.
    uint8_t reserved1[2];
    uint8_t ipv4address[4];
    VXBOXINFO boxInfo;
};

// Stands before VXACCESS2 because that struct holds it by value and needs the complete type. A
// change of its size would also move the credential there.
struct VXBORROWDATA {
    uint32_t status;
    uint16_t enableBlock;
    uint16_t cps;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureMap;
    // Comes before boxMask, not after it: the reserved bytes take offsets 20 and 21, the mask 22,
    // and boxSerial follows at 24.
    uint8_t reserved1[2];
    uint16_t boxMask;
    uint32_t boxSerial;
    uint8_t serialPublicKey[64];
    uint8_t serverID[8];
    char clientName[128];
    uint8_t trailingValidationBlock[16];
    uint32_t clientRequestTime;
    uint32_t maintenancePeriodStart;  // seconds form
    uint32_t maintenancePeriodEnd;    // seconds form
};

// The fixed part ends at offset 208; the 256 bytes of borrowData follow, then the credential at
// 464. The reserved blocks have no table row, so Java cannot set them.
struct VXACCESS2 {
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureCode;
    uint32_t usedRuntimeVersion;
    uint8_t reserved1[4];
    uint32_t productItemReference;  // the Java short sign-extended
    uint8_t reserved2[4];
    // The two version bytes and the 16-bit mask together fill offsets 32 to 35, which puts
    // serialNumber at 36 without a gap.
    uint8_t minBoxMajorVersion;
    uint8_t minBoxMinorVersion;
    uint16_t boxMask;
    uint32_t serialNumber;
    uint8_t reserved3[4];
    uint32_t extendedSerial;
    char servername[128];
    uint8_t reserved4[32];
    VXBORROWDATA borrowData;
    VXCREDENTIAL credential;
};

struct VXBORROWCLIENT {
    uint32_t status;
    uint16_t enableBlock;
    uint16_t cps;
    uint32_t firmCode;
    uint32_t productCode;
    uint8_t updateProgSeq[32];
    // The length of 22 lets serverBoxMask end on a multiple of four: 48 + 22 = 70, and the mask's
    // two bytes bring serverBoxSerial to 72.
    uint8_t serverID[22];
    uint16_t serverBoxMask;
    uint32_t serverBoxSerial;
    char serverName[140];
};

struct VXBORROWITEM {
    uint16_t cps;
    // Without these two bytes the packed layout would put firmCode at offset 2 instead of 4, and
    // shift all that follows.
    uint8_t reserved1[2];
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureMap;
    uint32_t licenseQuantity;
    uint32_t checkoutDuration;
    uint8_t serverID[36];
    // The two counts close the record: serverID ends at 24 + 36 = 60, and two 16-bit values make
    // 64.
    uint16_t usedLicenses;
    uint16_t freeLicenses;
};

#pragma pack(pop)

// Also pins VXBOXINFO, which is defined elsewhere: 176 - 32 leaves it exactly 144 bytes.
static_assert(sizeof(VXACCESS) == 176, "VXACCESS");
static_assert(offsetof(VXACCESS, idProcess) == 20 && offsetof(VXACCESS, productItemReference) == 24 &&
                  offsetof(VXACCESS, ipv4address) == 28 && offsetof(VXACCESS, boxInfo) == 32,
              "VXACCESS");
static_assert(sizeof(VXBORROWDATA) == 256, "VXBORROWDATA");
static_assert(offsetof(VXBORROWDATA, enableBlock) == 4 && offsetof(VXBORROWDATA, cps) == 6 &&
                  offsetof(VXBORROWDATA, firmCode) == 8 && offsetof(VXBORROWDATA, featureMap) == 16 &&
                  offsetof(VXBORROWDATA, boxMask) == 22 && offsetof(VXBORROWDATA, boxSerial) == 24 &&
                  offsetof(VXBORROWDATA, serialPublicKey) == 28 && offsetof(VXBORROWDATA, serverID) == 92 &&
                  offsetof(VXBORROWDATA, clientName) == 100 &&
                  offsetof(VXBORROWDATA, trailingValidationBlock) == 228 &&
                  offsetof(VXBORROWDATA, clientRequestTime) == 244 &&
                  offsetof(VXBORROWDATA, maintenancePeriodStart) == 248 &&
                  offsetof(VXBORROWDATA, maintenancePeriodEnd) == 252,
              "VXBORROWDATA");
// In the same way this leaves VXCREDENTIAL 704 - 464 = 240 bytes, so a change to that shared
// struct stops the build here.
static_assert(sizeof(VXACCESS2) == 704, "VXACCESS2");
static_assert(offsetof(VXACCESS2, usedRuntimeVersion) == 16 && offsetof(VXACCESS2, productItemReference) == 24 &&
                  offsetof(VXACCESS2, minBoxMajorVersion) == 32 && offsetof(VXACCESS2, minBoxMinorVersion) == 33 &&
                  offsetof(VXACCESS2, boxMask) == 34 && offsetof(VXACCESS2, serialNumber) == 36 &&
                  offsetof(VXACCESS2, extendedSerial) == 44 && offsetof(VXACCESS2, servername) == 48 &&
                  offsetof(VXACCESS2, reserved4) == 176 && offsetof(VXACCESS2, borrowData) == 208 &&
                  offsetof(VXACCESS2, credential) == 464,
              "VXACCESS2");
static_assert(sizeof(VXBORROWCLIENT) == 216, "VXBORROWCLIENT");
static_assert(offsetof(VXBORROWCLIENT, cps) == 6 && offsetof(VXBORROWCLIENT, productCode) == 12 &&
                  offsetof(VXBORROWCLIENT, updateProgSeq) == 16 && offsetof(VXBORROWCLIENT, serverID) == 48 &&
                  offsetof(VXBORROWCLIENT, serverBoxMask) == 70 && offsetof(VXBORROWCLIENT, serverBoxSerial) == 72 &&
                  offsetof(VXBORROWCLIENT, serverName) == 76,
              "VXBORROWCLIENT");
// The size also sets the stride in record lists: the runtime's byte count is divided by it, so 192
// bytes mean three items.
static_assert(sizeof(VXBORROWITEM) == 64, "VXBORROWITEM");
static_assert(offsetof(VXBORROWITEM, firmCode) == 4 && offsetof(VXBORROWITEM, licenseQuantity) == 16 &&
                  offsetof(VXBORROWITEM, checkoutDuration) == 20 && offsetof(VXBORROWITEM, serverID) == 24 &&
                  offsetof(VXBORROWITEM, usedLicenses) == 60 && offsetof(VXBORROWITEM, freeLicenses) == 62,
              "VXBORROWITEM");

namespace vx {

// Class names are in JNI form, with slashes between packages and $ before a nested class. The
// compiler cannot check the string, so renaming the Java class means changing it here as well.
VX_DECLARE_RECORD(VXACCESS, "com/tesk/vx/Varnix$VXACCESS");
VX_DECLARE_RECORD(VXACCESS2, "com/tesk/vx/Varnix$VXACCESS2");
VX_DECLARE_RECORD(VXBORROWDATA, "com/tesk/vx/Varnix$VXBORROWDATA");
VX_DECLARE_RECORD(VXBORROWCLIENT, "com/tesk/vx/Varnix$VXBORROWCLIENT");
VX_DECLARE_RECORD(VXBORROWITEM, "com/tesk/vx/Varnix$VXBORROWITEM");

}  // namespace vx
