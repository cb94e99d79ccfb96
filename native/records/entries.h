// Records of box entries and entry information: the two box entry forms, the internal entry
// references, the cloud licence description and the enabling lookup entry, with their writers.
// None of them is ever read from Java; the runtime always receives them zeroed.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"
#include "records/shared.h"

#pragma pack(push, 1)

// Packing is 1, so the members lie back to back and a moved or resized member shifts what Java
// receives from the rows behind it. The sum is 20 bytes of head, 512 of text, four u32 values up
// to 548, two VXTIMEs of 16 bytes up to 580, five dependency bytes, one skipped byte and
// productItemRef at 586.
struct VXBOXENTRY {
    uint32_t fiCtrl;
    uint32_t firmCode;
    uint16_t firmAccessCounter;
    uint16_t reserve1;
    uint32_t firmUpdateCounter;
    uint32_t firmPreciseTime;
    // Declared as bytes, the field stays 512 long on every platform, while wchar_t takes 2 bytes
    // on Windows and usually 4 on Linux.
    uint8_t firmItemText[512];  // wchar[256]
    uint32_t setPios;
    uint32_t productCode;
    uint32_t featureMap;
    uint32_t unitCounter;
    VXTIME vxExpirationTime;
    VXTIME vxActivationTime;
    uint8_t dependencyPC;
    uint8_t dependencyFM;
    uint8_t dependencyUC;
    uint8_t dependencyET;
    uint8_t dependencyAT;
    // The number in the name is the byte's offset. The byte has no row in the table, but without
    // it productItemRef would slip from 586 to 585.
    uint8_t notTransferred585;
    uint16_t productItemRef;
};

// The head matches VXBOXENTRY up to the end of the text at 532, then the layouts part: setPios
// lies at 532 there and at 640 here. A record of one form must not go to the other form's writer.
struct VXBOXENTRY2 {
    uint32_t fiCtrl;
    uint32_t firmCode;
    uint16_t firmAccessCounter;
    uint8_t notTransferred10[2];
    uint32_t firmUpdateCounter;
    uint32_t firmPreciseTime;
    uint8_t firmItemText[512];  // wchar[256]
    uint8_t notTransferred532[100];
    uint32_t setNativePios;
    uint32_t setEffectivePios;
    uint32_t setPios;
    uint32_t productCode;
    uint32_t featureMap;
    VXTIME maintenancePeriodStart;
    VXTIME maintenancePeriodEnd;
    uint32_t unitCounter;
    VXTIME expirationTime;
    VXTIME activationTime;
    uint32_t usagePeriodLifeTime;
    VXTIME usagePeriodStartTime;
    uint32_t licenseQuantity;
    // The gap runs from 744 to 796, where dependencyPC starts. A member carved out of it must
    // shorten the array by the same number of bytes.
    uint8_t notTransferred744[52];
    uint8_t dependencyPC;
    uint8_t dependencyFM;
    uint8_t dependencyMP;
    uint8_t dependencyUC;
    uint8_t dependencyET;
    // The Java class also has dependencyUP and dependencyLQ; they have no member here, so the
    // writer leaves those two Java fields as they are.
    uint8_t dependencyAT;
    uint8_t notTransferred802[18];
    uint16_t productItemRef;
    uint8_t notTransferred822[202];
};

// Both references go to a Java short, which is signed: 40000 arrives as -25536, and Java code has
// to mask it with 0xFFFF to get the number back.
struct VXINTERNALENTRYINFO {
    uint16_t firmItemReference;
    uint16_t productItemReference;
    uint32_t firmItemType;
    uint32_t firmUpdateCounter;
    uint32_t reserve;
};

struct VXCLOUDLICENSEINFO {
    uint16_t boxMask;
    uint8_t notTransferred2[2];
    uint32_t serialNumber;
    uint32_t extendedSerial;
    uint32_t firmCode;
    uint32_t status;
    // The url takes 1024 bytes from offset 20, which puts vxActId at 1044 and the end of the
    // record at 1112.
    char url[1024];
    char vxActId[68];
};

struct VXENABLING_ENABLELOOKUPENTRY {
    uint16_t option;
    uint8_t enableBlockIndex;
    uint8_t enableLevel;
    uint8_t disableLevel;
    // These bytes fill the record up to 8. The Java field reserved is looked up but gets nothing
    // from them.
    uint8_t notTransferred5[3];
};

#pragma pack(pop)

// The size check catches a lost or added byte anywhere in the record; the offset checks below
// catch members that trade places while the size stays the same.
static_assert(sizeof(VXBOXENTRY) == 588, "VXBOXENTRY");
static_assert(offsetof(VXBOXENTRY, firmAccessCounter) == 8 && offsetof(VXBOXENTRY, reserve1) == 10 &&
                  offsetof(VXBOXENTRY, firmUpdateCounter) == 12 && offsetof(VXBOXENTRY, firmPreciseTime) == 16 &&
                  offsetof(VXBOXENTRY, firmItemText) == 20 && offsetof(VXBOXENTRY, setPios) == 532 &&
                  offsetof(VXBOXENTRY, unitCounter) == 544 && offsetof(VXBOXENTRY, vxExpirationTime) == 548 &&
                  offsetof(VXBOXENTRY, vxActivationTime) == 564 && offsetof(VXBOXENTRY, dependencyPC) == 580 &&
                  offsetof(VXBOXENTRY, dependencyAT) == 584 && offsetof(VXBOXENTRY, productItemRef) == 586,
              "VXBOXENTRY");
static_assert(sizeof(VXBOXENTRY2) == 1024, "VXBOXENTRY2");
static_assert(offsetof(VXBOXENTRY2, firmUpdateCounter) == 12 && offsetof(VXBOXENTRY2, firmItemText) == 20 &&
                  offsetof(VXBOXENTRY2, setNativePios) == 632 && offsetof(VXBOXENTRY2, featureMap) == 648 &&
                  offsetof(VXBOXENTRY2, maintenancePeriodStart) == 652 &&
                  offsetof(VXBOXENTRY2, maintenancePeriodEnd) == 668 && offsetof(VXBOXENTRY2, unitCounter) == 684 &&
                  offsetof(VXBOXENTRY2, expirationTime) == 688 && offsetof(VXBOXENTRY2, activationTime) == 704 &&
                  offsetof(VXBOXENTRY2, usagePeriodLifeTime) == 720 &&
                  offsetof(VXBOXENTRY2, usagePeriodStartTime) == 724 && offsetof(VXBOXENTRY2, licenseQuantity) == 740 &&
                  offsetof(VXBOXENTRY2, dependencyPC) == 796 && offsetof(VXBOXENTRY2, dependencyAT) == 801 &&
                  offsetof(VXBOXENTRY2, productItemRef) == 820,
              "VXBOXENTRY2");
static_assert(sizeof(VXINTERNALENTRYINFO) == 16 && offsetof(VXINTERNALENTRYINFO, firmItemType) == 4 &&
                  offsetof(VXINTERNALENTRYINFO, reserve) == 12,
              "VXINTERNALENTRYINFO");
static_assert(sizeof(VXCLOUDLICENSEINFO) == 1112 && offsetof(VXCLOUDLICENSEINFO, serialNumber) == 4 &&
                  offsetof(VXCLOUDLICENSEINFO, status) == 16 && offsetof(VXCLOUDLICENSEINFO, url) == 20 &&
                  offsetof(VXCLOUDLICENSEINFO, vxActId) == 1044,
              "VXCLOUDLICENSEINFO");
static_assert(sizeof(VXENABLING_ENABLELOOKUPENTRY) == 8 && offsetof(VXENABLING_ENABLELOOKUPENTRY, enableBlockIndex) == 2 &&
                  offsetof(VXENABLING_ENABLELOOKUPENTRY, disableLevel) == 4,
              "VXENABLING_ENABLELOOKUPENTRY");

namespace vx {

// The dollar sign is how JNI names a nested class, here one inside Varnix. A renamed Java class
// needs the same change in its string, as the compiler cannot check it.
VX_DECLARE_RECORD(VXBOXENTRY, "com/tesk/vx/Varnix$VXBOXENTRY");
VX_DECLARE_RECORD(VXBOXENTRY2, "com/tesk/vx/Varnix$VXBOXENTRY2");
VX_DECLARE_RECORD(VXINTERNALENTRYINFO, "com/tesk/vx/Varnix$VXINTERNALENTRYINFO");
VX_DECLARE_RECORD(VXCLOUDLICENSEINFO, "com/tesk/vx/Varnix$VXCLOUDLICENSEINFO");
VX_DECLARE_RECORD(VXENABLING_ENABLELOOKUPENTRY, "com/tesk/vx/Varnix$VXENABLING_ENABLELOOKUPENTRY");

}  // namespace vx
