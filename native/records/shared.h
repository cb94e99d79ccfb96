// Records that several families share: times, box identity, credential, version, entry data
// and enabling context, with their readers and writers.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"

#pragma pack(push, 1)

struct VXTIME {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hours;
    uint16_t minutes;
    uint16_t seconds;
    uint32_t secondsSince01_01_2000;
};

struct VXBOXTIME {
    VXTIME certifiedTime;
    VXTIME boxTime;
    VXTIME systemTime;
};

struct VXSIGNEDTIME {
    VXBOXTIME boxTime;
    uint8_t trailingValidationBlock[16];
};

struct VXBOXINFO {
    uint8_t majorVersion;
    uint8_t minorVersion;
    uint16_t boxMask;
    uint32_t serialNumber;
    uint16_t boxKeyId;
    uint16_t userKeyId;
    uint8_t boxPublicKey[64];
    uint8_t serialPublicKey[64];
    uint32_t extendedSerial;
};

struct VXCREDENTIAL {
    uint32_t pid;
    uint32_t session;
    uint32_t cleanupTime;
    uint32_t maxLifeTime;
    uint32_t creationTime;
    uint32_t accessCtrl;
    uint32_t expirationTime;
    uint32_t userDefinedID;
    char userDefinedText[128];
    char username[32];
    uint32_t otherBorrowFirmCode;
    uint32_t otherBorrowProductCode;
    uint32_t otherBorrowFeatureMap;
    uint32_t otherBorrowSerial;
    uint16_t otherBorrowMask;
    uint8_t reserved[30];
};

struct VXVERSION {
    uint16_t version;
    uint16_t subVersion;
    uint16_t build;
    uint16_t count;
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t reserve;
};

struct VXENTRYDATA {
    uint32_t ctrl;
    uint32_t dependency;
    uint32_t reserve;
    uint32_t dataLength;
    uint8_t data[512];
};

struct VXENABLING_CONTEXT {
    uint32_t firmcode;
    uint32_t productcode;
    uint16_t option;
    uint8_t index;
    uint8_t type;
    uint32_t disableTime;
    uint8_t text[512];  // wchar[256]
    uint16_t flags;
    uint8_t itemType;
    uint8_t accessCodeLength;
    uint8_t enableAccessCode[16];
    uint8_t enablePassword[128];  // wchar[64]
    uint8_t enableLevel;
    uint8_t disableLevel;
};

#pragma pack(pop)

static_assert(sizeof(VXTIME) == 16, "VXTIME");
static_assert(offsetof(VXTIME, seconds) == 10 && offsetof(VXTIME, secondsSince01_01_2000) == 12, "VXTIME");
static_assert(sizeof(VXBOXTIME) == 48, "VXBOXTIME");
static_assert(offsetof(VXBOXTIME, boxTime) == 16 && offsetof(VXBOXTIME, systemTime) == 32, "VXBOXTIME");
static_assert(sizeof(VXSIGNEDTIME) == 64 && offsetof(VXSIGNEDTIME, trailingValidationBlock) == 48, "VXSIGNEDTIME");
static_assert(sizeof(VXBOXINFO) == 144, "VXBOXINFO");
static_assert(offsetof(VXBOXINFO, boxMask) == 2 && offsetof(VXBOXINFO, serialNumber) == 4 &&
                  offsetof(VXBOXINFO, boxKeyId) == 8 && offsetof(VXBOXINFO, userKeyId) == 10 &&
                  offsetof(VXBOXINFO, boxPublicKey) == 12 && offsetof(VXBOXINFO, serialPublicKey) == 76 &&
                  offsetof(VXBOXINFO, extendedSerial) == 140,
              "VXBOXINFO");
static_assert(sizeof(VXCREDENTIAL) == 240, "VXCREDENTIAL");
static_assert(offsetof(VXCREDENTIAL, accessCtrl) == 20 && offsetof(VXCREDENTIAL, userDefinedID) == 28 &&
                  offsetof(VXCREDENTIAL, userDefinedText) == 32 && offsetof(VXCREDENTIAL, username) == 160 &&
                  offsetof(VXCREDENTIAL, otherBorrowFirmCode) == 192 &&
                  offsetof(VXCREDENTIAL, otherBorrowMask) == 208 && offsetof(VXCREDENTIAL, reserved) == 210,
              "VXCREDENTIAL");
static_assert(sizeof(VXVERSION) == 16 && offsetof(VXVERSION, reserve) == 14, "VXVERSION");
static_assert(sizeof(VXENTRYDATA) == 528 && offsetof(VXENTRYDATA, dataLength) == 12 &&
                  offsetof(VXENTRYDATA, data) == 16,
              "VXENTRYDATA");
static_assert(sizeof(VXENABLING_CONTEXT) == 678, "VXENABLING_CONTEXT");
static_assert(offsetof(VXENABLING_CONTEXT, index) == 10 && offsetof(VXENABLING_CONTEXT, disableTime) == 12 &&
                  offsetof(VXENABLING_CONTEXT, text) == 16 && offsetof(VXENABLING_CONTEXT, flags) == 528 &&
                  offsetof(VXENABLING_CONTEXT, itemType) == 530 &&
                  offsetof(VXENABLING_CONTEXT, accessCodeLength) == 531 &&
                  offsetof(VXENABLING_CONTEXT, enableAccessCode) == 532 &&
                  offsetof(VXENABLING_CONTEXT, enablePassword) == 548 &&
                  offsetof(VXENABLING_CONTEXT, enableLevel) == 676 && offsetof(VXENABLING_CONTEXT, disableLevel) == 677,
              "VXENABLING_CONTEXT");

namespace vx {

// The record types of the shared records, for embedding rows in other records' tables.
VX_DECLARE_RECORD(VXTIME, "com/tesk/vx/Varnix$VXTIME");
VX_DECLARE_RECORD(VXBOXTIME, "com/tesk/vx/Varnix$VXBOXTIME");
VX_DECLARE_RECORD(VXSIGNEDTIME, "com/tesk/vx/Varnix$VXSIGNEDTIME");
VX_DECLARE_RECORD(VXBOXINFO, "com/tesk/vx/Varnix$VXBOXINFO");
VX_DECLARE_RECORD(VXCREDENTIAL, "com/tesk/vx/Varnix$VXCREDENTIAL");
VX_DECLARE_RECORD(VXVERSION, "com/tesk/vx/Varnix$VXVERSION");
VX_DECLARE_RECORD(VXENTRYDATA, "com/tesk/vx/Varnix$VXENTRYDATA");
VX_DECLARE_RECORD(VXENABLING_CONTEXT, "com/tesk/vx/Varnix$VXENABLING_CONTEXT");

// The row of VXTIME that the seconds form reads and writes (secondsSince01_01_2000).
constexpr uint8_t kTimeSecondsRow = 6;

// A row for a u32 time in the seconds form: u32 <-> secondsSince01_01_2000 of the VXTIME object
// in the Java field, which a writer creates when it is null.
constexpr FieldRow timeSecondsRow(const char* name, size_t offset, size_t width) noexcept
{
    if (width != ruleWidth(Rule::TimeSeconds)) rowError("a seconds-form time is a u32");
    return FieldRow{name, RecordOf<VXTIME>::signature.text, static_cast<uint32_t>(offset), static_cast<uint32_t>(width),
                    Rule::TimeSeconds, Presence::Required, nullptr, &gVXTIME, OnNull::Create, kTimeSecondsRow};
}
#define VX_TIME_SECONDS(Rec, member) ::vx::timeSecondsRow(#member, offsetof(Rec, member), sizeof(Rec::member))

// The credential's reader zeroes the whole record itself before it reads the object.
bool fromJava_VXCREDENTIAL(JNIEnv* env, jobject obj, VXCREDENTIAL* rec);

}  // namespace vx
