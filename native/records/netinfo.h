// The network information records that the list forms of vxGetInfo fill: licence clusters,
// users, and users with their address and credential. They are only written to Java.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"
#include "records/shared.h"

#pragma pack(push, 1)

// All members are u32 except the two u16 values at 4 and 6, which together fill one such slot: 14
// slots of 4 bytes make the 56 bytes checked below.
struct VXNETINFOCLUSTER {
    uint32_t serial;
    uint16_t mask;
    uint16_t productItemReference;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureMap;
    uint32_t userLimitLicenses;
    uint32_t noUserLimitLicenses;
    uint32_t exclusiveLicenses;
    uint32_t stationShareLicenses;
    uint32_t usedLicenses;
    uint32_t freeLicenses;
    uint32_t totalLicenses;
    uint32_t licenseQuantity;
    uint32_t reserved;
};

// Up to featureMap the layout is that of VXNETINFOCLUSTER; from offset 20 on it differs, with id
// standing where the cluster keeps userLimitLicenses.
struct VXNETINFOUSER {
    uint32_t serial;
    uint16_t mask;
    uint16_t productItemReference;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureMap;
    uint32_t id;
    uint32_t accessMode;
    uint32_t ulCreationTime;
    char clientIP[32];
};

// This is no longer form of VXNETINFOUSER: mask and serial have changed places and
// productItemReference has grown to 32 bits, so firmCode lies at 12 instead of 8. The two records
// cannot be read through each other's type.
struct VXNETINFOUSER_EXT {
    uint16_t mask;
    uint8_t notTransferred1[2];
    uint32_t serial;
    uint32_t productItemReference;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t featureMap;
    uint32_t id;
    uint32_t accessMode;
    uint32_t lastAccessTime;
    // These 12 bytes, from 36 to 48, separate lastAccessTime from the address and have no row in
    // the table.
    uint8_t notTransferred2[12];
    char clientAddress[64];
    // The credential begins at 112 and ends the record at 352, so VXCREDENTIAL must stay 240 bytes
    // long; a change to it in shared.h trips the size check below.
    VXCREDENTIAL credential;
};

#pragma pack(pop)

static_assert(sizeof(VXNETINFOCLUSTER) == 56, "VXNETINFOCLUSTER");
static_assert(offsetof(VXNETINFOCLUSTER, productItemReference) == 6 && offsetof(VXNETINFOCLUSTER, firmCode) == 8 &&
                  offsetof(VXNETINFOCLUSTER, userLimitLicenses) == 20 &&
                  offsetof(VXNETINFOCLUSTER, licenseQuantity) == 48 && offsetof(VXNETINFOCLUSTER, reserved) == 52,
              "VXNETINFOCLUSTER");
static_assert(sizeof(VXNETINFOUSER) == 64, "VXNETINFOUSER");
static_assert(offsetof(VXNETINFOUSER, productItemReference) == 6 && offsetof(VXNETINFOUSER, id) == 20 &&
                  offsetof(VXNETINFOUSER, ulCreationTime) == 28 && offsetof(VXNETINFOUSER, clientIP) == 32,
              "VXNETINFOUSER");
static_assert(sizeof(VXNETINFOUSER_EXT) == 352, "VXNETINFOUSER_EXT");
// Serial at 4 proves that the two skipped bytes after mask are in place; without them each later
// member would move down by 2.
static_assert(offsetof(VXNETINFOUSER_EXT, serial) == 4 && offsetof(VXNETINFOUSER_EXT, productItemReference) == 8 &&
                  offsetof(VXNETINFOUSER_EXT, accessMode) == 28 && offsetof(VXNETINFOUSER_EXT, lastAccessTime) == 32 &&
                  offsetof(VXNETINFOUSER_EXT, clientAddress) == 48 && offsetof(VXNETINFOUSER_EXT, credential) == 112,
              "VXNETINFOUSER_EXT");

namespace vx {

VX_DECLARE_RECORD(VXNETINFOCLUSTER, "com/tesk/vx/Varnix$VXNETINFOCLUSTER");
VX_DECLARE_RECORD(VXNETINFOUSER, "com/tesk/vx/Varnix$VXNETINFOUSER");
VX_DECLARE_RECORD(VXNETINFOUSER_EXT, "com/tesk/vx/Varnix$VXNETINFOUSER_EXT");

}  // namespace vx
