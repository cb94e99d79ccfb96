// Licence programming records: the sequence context VXCREATEITEM, the nine programming steps,
// the product item options (VXCPIO_*), VXVALIDATE_DELETEFI and VXRESERVEFI.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"
#include "records/shared.h"

#pragma pack(push, 1)

struct VXCREATEITEM {
    uint32_t firmCode;
    uint32_t firmItemType;
    VXBOXINFO boxInfoUser;
    uint32_t firmUpdateCounter;
    uint32_t productCode;
    uint32_t idOem;
    uint32_t firmwareBuild;
};

struct VXPROGRAM_ADD_FIRMITEM {
    uint16_t firmItemReference;
    uint16_t firmItemTypePlain;
    uint8_t publicLicensorKey[64];
    uint16_t firmItemTypeEncrypted;
    uint16_t firmAccessCounter;
    uint32_t firmUpdateCounter;
    uint32_t firmPreciseTime;
    uint32_t reserved;
    uint8_t firmKey[32];
    uint8_t sessionId[16];
    uint16_t textLength;  // UTF-16 units
    uint8_t text[512];    // wchar[256]
};

// The 16-byte head and the text area. After a sequence creation the runtime leaves the sequence
// at the start of the text area.
struct VXPROGRAM_UPDATE_FIRMITEM {
    uint16_t firmItemReference;
    uint16_t ctrl;
    uint16_t firmAccessCounter;
    uint32_t firmUpdateCounter;
    uint32_t firmPreciseTime;
    uint16_t textLength;  // UTF-16 units
    uint8_t text[65538];  // wchar[32769]
};

struct VXPROGRAM_DELETE_FIRMITEM {
    uint16_t firmItemReference;
    uint8_t trailingValidationBlock[16];
};

// The option area takes up to 65536 bytes from Java; its last byte is only ever the runtime's.
struct VXPROGRAM_ADD_PRODUCTITEM {
    uint16_t firmItemReference;
    uint16_t productItemSuccessorReference;
    uint8_t productItemOptionBuffer[65537];
};

struct VXPROGRAM_UPDATE_PRODUCTITEM {
    uint16_t firmItemReference;
    uint16_t productItemReference;
    uint16_t ctrl;
    uint8_t productItemOptionBuffer[65537];
};

struct VXPROGRAM_DELETE_PRODUCTITEM {
    uint16_t firmItemReference;
    uint16_t productItemReference;
    uint8_t trailingValidationBlock[16];
};

struct VXPROGRAM_BOXLOCK {
    uint32_t ctrl;
    uint32_t reserve;
    uint8_t userKey[32];
};

struct VXPROGRAM_BOXCONTROL {
    uint32_t ctrl;
    uint16_t indicatorFlags;
    uint16_t reserve;
};

struct VXPROGRAM_USERKEY {
    uint16_t reserved;
    uint16_t ctrl;
    uint16_t ctrlEncr;
    uint8_t reservedEncr[14];
    uint8_t userKey[32];
    uint8_t tvb[16];
};

struct VXCPIO_PROTDATA {
    uint16_t dataLength;
    uint8_t data[256];
    uint8_t reserve[6];
};

struct VXCPIO_EXTPROTDATA {
    uint16_t extType;
    uint16_t dataLength;
    uint32_t reserve;
    uint8_t data[256];
};

struct VXCPIO_HIDDENDATA {
    uint16_t extType;
    uint16_t cbTotal;
    uint16_t dataLength;
    uint8_t reserve[6];
    uint32_t hiddenDataAccessCode;
    uint8_t data[256];
};

struct VXCPIO_SECRETDATA {
    uint16_t extType;
    uint16_t total;
    uint16_t dataLength;
    uint16_t reserve;
    uint8_t data[256];
};

struct VXCPIO_USERDATA {
    uint16_t dataLength;
    uint8_t reserve[6];
    uint8_t data[256];
};

struct VXCPIO_TEXT {
    uint16_t textLength;  // UTF-16 units
    uint8_t reserve[6];
    uint8_t text[512];    // wchar[256]
};

struct VXCPIO_PRODUCTCODE {
    uint32_t tvbCtrl;
    uint16_t firmItemReference;
    uint16_t productItemReference;
    uint32_t productCode;
    uint32_t reserve;  // always 0
};

struct VXCPIO_MAINTENANCEPERIOD {
    VXTIME startPeriod;
    VXTIME endPeriod;
};

struct VXVALIDATE_DELETEFI {
    uint32_t fiCtrl;
    uint32_t firmCode;
    uint32_t systemTime;
    uint32_t firmUpdateCounter;
    uint8_t trailingValidationBlock[16];
};

struct VXRESERVEFI {
    uint16_t firmItemRef;
    uint8_t sessionId[16];
    uint8_t reserve[6];
};

#pragma pack(pop)

static_assert(sizeof(VXCREATEITEM) == 168 && offsetof(VXCREATEITEM, boxInfoUser) == 8 &&
                  offsetof(VXCREATEITEM, firmUpdateCounter) == 152 && offsetof(VXCREATEITEM, firmwareBuild) == 164,
              "VXCREATEITEM");
static_assert(sizeof(VXPROGRAM_ADD_FIRMITEM) == 646 && offsetof(VXPROGRAM_ADD_FIRMITEM, publicLicensorKey) == 4 &&
                  offsetof(VXPROGRAM_ADD_FIRMITEM, firmItemTypeEncrypted) == 68 &&
                  offsetof(VXPROGRAM_ADD_FIRMITEM, firmUpdateCounter) == 72 &&
                  offsetof(VXPROGRAM_ADD_FIRMITEM, reserved) == 80 && offsetof(VXPROGRAM_ADD_FIRMITEM, firmKey) == 84 &&
                  offsetof(VXPROGRAM_ADD_FIRMITEM, sessionId) == 116 &&
                  offsetof(VXPROGRAM_ADD_FIRMITEM, textLength) == 132 && offsetof(VXPROGRAM_ADD_FIRMITEM, text) == 134,
              "VXPROGRAM_ADD_FIRMITEM");
static_assert(sizeof(VXPROGRAM_UPDATE_FIRMITEM) == 65554 &&
                  offsetof(VXPROGRAM_UPDATE_FIRMITEM, firmUpdateCounter) == 6 &&
                  offsetof(VXPROGRAM_UPDATE_FIRMITEM, firmPreciseTime) == 10 &&
                  offsetof(VXPROGRAM_UPDATE_FIRMITEM, textLength) == 14 && offsetof(VXPROGRAM_UPDATE_FIRMITEM, text) == 16,
              "VXPROGRAM_UPDATE_FIRMITEM");
static_assert(sizeof(VXPROGRAM_DELETE_FIRMITEM) == 18, "VXPROGRAM_DELETE_FIRMITEM");
static_assert(sizeof(VXPROGRAM_ADD_PRODUCTITEM) == 65541 &&
                  offsetof(VXPROGRAM_ADD_PRODUCTITEM, productItemOptionBuffer) == 4,
              "VXPROGRAM_ADD_PRODUCTITEM");
static_assert(sizeof(VXPROGRAM_UPDATE_PRODUCTITEM) == 65543 &&
                  offsetof(VXPROGRAM_UPDATE_PRODUCTITEM, productItemOptionBuffer) == 6,
              "VXPROGRAM_UPDATE_PRODUCTITEM");
static_assert(sizeof(VXPROGRAM_DELETE_PRODUCTITEM) == 20 &&
                  offsetof(VXPROGRAM_DELETE_PRODUCTITEM, trailingValidationBlock) == 4,
              "VXPROGRAM_DELETE_PRODUCTITEM");
static_assert(sizeof(VXPROGRAM_BOXLOCK) == 40 && offsetof(VXPROGRAM_BOXLOCK, userKey) == 8, "VXPROGRAM_BOXLOCK");
static_assert(sizeof(VXPROGRAM_BOXCONTROL) == 8 && offsetof(VXPROGRAM_BOXCONTROL, reserve) == 6, "VXPROGRAM_BOXCONTROL");
static_assert(sizeof(VXPROGRAM_USERKEY) == 68 && offsetof(VXPROGRAM_USERKEY, reservedEncr) == 6 &&
                  offsetof(VXPROGRAM_USERKEY, userKey) == 20 && offsetof(VXPROGRAM_USERKEY, tvb) == 52,
              "VXPROGRAM_USERKEY");
static_assert(sizeof(VXCPIO_PROTDATA) == 264 && offsetof(VXCPIO_PROTDATA, reserve) == 258, "VXCPIO_PROTDATA");
static_assert(sizeof(VXCPIO_EXTPROTDATA) == 264 && offsetof(VXCPIO_EXTPROTDATA, reserve) == 4 &&
                  offsetof(VXCPIO_EXTPROTDATA, data) == 8,
              "VXCPIO_EXTPROTDATA");
static_assert(sizeof(VXCPIO_HIDDENDATA) == 272 && offsetof(VXCPIO_HIDDENDATA, dataLength) == 4 &&
                  offsetof(VXCPIO_HIDDENDATA, reserve) == 6 && offsetof(VXCPIO_HIDDENDATA, hiddenDataAccessCode) == 12 &&
                  offsetof(VXCPIO_HIDDENDATA, data) == 16,
              "VXCPIO_HIDDENDATA");
static_assert(sizeof(VXCPIO_SECRETDATA) == 264 && offsetof(VXCPIO_SECRETDATA, dataLength) == 4 &&
                  offsetof(VXCPIO_SECRETDATA, data) == 8,
              "VXCPIO_SECRETDATA");
static_assert(sizeof(VXCPIO_USERDATA) == 264 && offsetof(VXCPIO_USERDATA, data) == 8, "VXCPIO_USERDATA");
static_assert(sizeof(VXCPIO_TEXT) == 520 && offsetof(VXCPIO_TEXT, text) == 8, "VXCPIO_TEXT");
static_assert(sizeof(VXCPIO_PRODUCTCODE) == 16 && offsetof(VXCPIO_PRODUCTCODE, productCode) == 8 &&
                  offsetof(VXCPIO_PRODUCTCODE, reserve) == 12,
              "VXCPIO_PRODUCTCODE");
static_assert(sizeof(VXCPIO_MAINTENANCEPERIOD) == 32 && offsetof(VXCPIO_MAINTENANCEPERIOD, endPeriod) == 16,
              "VXCPIO_MAINTENANCEPERIOD");
static_assert(sizeof(VXVALIDATE_DELETEFI) == 32 && offsetof(VXVALIDATE_DELETEFI, trailingValidationBlock) == 16,
              "VXVALIDATE_DELETEFI");
static_assert(sizeof(VXRESERVEFI) == 24 && offsetof(VXRESERVEFI, sessionId) == 2 && offsetof(VXRESERVEFI, reserve) == 18,
              "VXRESERVEFI");

namespace vx {

VX_DECLARE_RECORD(VXCREATEITEM, "com/tesk/vx/Varnix$VXCREATEITEM");
VX_DECLARE_RECORD(VXPROGRAM_ADD_FIRMITEM, "com/tesk/vx/Varnix$VXPROGRAM_ADD_FIRMITEM");
VX_DECLARE_RECORD(VXPROGRAM_UPDATE_FIRMITEM, "com/tesk/vx/Varnix$VXPROGRAM_UPDATE_FIRMITEM");
VX_DECLARE_RECORD(VXPROGRAM_DELETE_FIRMITEM, "com/tesk/vx/Varnix$VXPROGRAM_DELETE_FIRMITEM");
VX_DECLARE_RECORD(VXPROGRAM_ADD_PRODUCTITEM, "com/tesk/vx/Varnix$VXPROGRAM_ADD_PRODUCTITEM");
VX_DECLARE_RECORD(VXPROGRAM_UPDATE_PRODUCTITEM, "com/tesk/vx/Varnix$VXPROGRAM_UPDATE_PRODUCTITEM");
VX_DECLARE_RECORD(VXPROGRAM_DELETE_PRODUCTITEM, "com/tesk/vx/Varnix$VXPROGRAM_DELETE_PRODUCTITEM");
VX_DECLARE_RECORD(VXPROGRAM_BOXLOCK, "com/tesk/vx/Varnix$VXPROGRAM_BOXLOCK");
VX_DECLARE_RECORD(VXPROGRAM_BOXCONTROL, "com/tesk/vx/Varnix$VXPROGRAM_BOXCONTROL");
VX_DECLARE_RECORD(VXPROGRAM_USERKEY, "com/tesk/vx/Varnix$VXPROGRAM_USERKEY");
VX_DECLARE_RECORD(VXCPIO_PROTDATA, "com/tesk/vx/Varnix$VXCPIO_PROTDATA");
VX_DECLARE_RECORD(VXCPIO_EXTPROTDATA, "com/tesk/vx/Varnix$VXCPIO_EXTPROTDATA");
VX_DECLARE_RECORD(VXCPIO_HIDDENDATA, "com/tesk/vx/Varnix$VXCPIO_HIDDENDATA");
VX_DECLARE_RECORD(VXCPIO_SECRETDATA, "com/tesk/vx/Varnix$VXCPIO_SECRETDATA");
VX_DECLARE_RECORD(VXCPIO_USERDATA, "com/tesk/vx/Varnix$VXCPIO_USERDATA");
VX_DECLARE_RECORD(VXCPIO_TEXT, "com/tesk/vx/Varnix$VXCPIO_TEXT");
VX_DECLARE_RECORD(VXCPIO_PRODUCTCODE, "com/tesk/vx/Varnix$VXCPIO_PRODUCTCODE");
VX_DECLARE_RECORD(VXCPIO_MAINTENANCEPERIOD, "com/tesk/vx/Varnix$VXCPIO_MAINTENANCEPERIOD");
VX_DECLARE_RECORD(VXVALIDATE_DELETEFI, "com/tesk/vx/Varnix$VXVALIDATE_DELETEFI");
VX_DECLARE_RECORD(VXRESERVEFI, "com/tesk/vx/Varnix$VXRESERVEFI");

// The readers of variable input also return false when the input is longer than its field: the
// call has been refused with last-error 105 (the full Java length is compared, never the 16 bits
// a record stores, so no copy ever passes its field). Readers never change the Java object.
// VXPROGRAM_ADD_FIRMITEM's text takes at most 256 UTF-16 units and is not written back.

// The text takes at most 32769 UTF-16 units; its length is reported through `units`. Only the
// head is written back: the text area's sequence bytes do not reach the caller.
bool fromJava_VXPROGRAM_UPDATE_FIRMITEM(JNIEnv* env, jobject obj, VXPROGRAM_UPDATE_FIRMITEM* rec, uint32_t* units);

// The option buffer takes at most 65536 bytes; its length (0 for null) is reported through
// `length`. The writer replaces a non-null option buffer by a new array of min(R, 65537) bytes
// of the option area, R being the sequence length; a null one stays null.
bool fromJava_VXPROGRAM_ADD_PRODUCTITEM(JNIEnv* env, jobject obj, VXPROGRAM_ADD_PRODUCTITEM* rec, uint32_t* length);
bool toJava_VXPROGRAM_ADD_PRODUCTITEM(JNIEnv* env, const VXPROGRAM_ADD_PRODUCTITEM* rec, uint32_t sequenceLength,
                                      jobject obj);
bool fromJava_VXPROGRAM_UPDATE_PRODUCTITEM(JNIEnv* env, jobject obj, VXPROGRAM_UPDATE_PRODUCTITEM* rec,
                                           uint32_t* length);
bool toJava_VXPROGRAM_UPDATE_PRODUCTITEM(JNIEnv* env, const VXPROGRAM_UPDATE_PRODUCTITEM* rec,
                                         uint32_t sequenceLength, jobject obj);

// The user key is read, never written back. The option records are read only: `data` takes at
// most 256 bytes and the text at most 256 UTF-16 units, the record's length field holds the
// array's or text's length, and a null time gives 16 zero bytes.

}  // namespace vx
