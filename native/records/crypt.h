// Crypt and key records: the crypt descriptions VXBASECRYPT and VXBASECRYPT2, the crypt records
// VXCRYPT, VXCRYPT2, VXCRYPTSIM and VXCRYPTSIM2, and VXAUTHENTICATE, VXSECUREDATA and VXPIOCK.
// They hold keys, so every native keeps them in a WipedRecord.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/errors.h"
#include "frame/record.h"
#include "records/shared.h"

#pragma pack(push, 1)

struct VXBASECRYPT {
    uint32_t ctrl;
    uint32_t keyExtType;
    uint32_t encryptionCode;
    uint32_t encryptionCodeOptions;
    uint32_t featureCode;
    uint32_t crc;
};

struct VXBASECRYPT2 {
    uint32_t ctrl;
    uint32_t keyExtType;
    uint32_t encryptionCode;
    uint32_t encryptionCodeOptions;
    uint32_t featureCode;
    VXTIME releaseDate;
    uint32_t crc;
};

struct VXCRYPT {
    VXBASECRYPT vxBaseCrypt;
    uint8_t initKey[16];
};

struct VXCRYPT2 {
    VXBASECRYPT2 vxBaseCrypt;
    uint8_t reserved1[40];
    uint8_t directAesKey[16];
    uint8_t initKey[16];
    uint8_t reserved2[32];
};

struct VXCRYPTSIM {
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t productCode;
    VXBASECRYPT vxBaseCrypt;
    uint8_t initKey[16];
    uint32_t extFirmKeyLength;  // no Java field: the length of the extFirmKey array
    uint8_t extFirmKey[32];
};

struct VXCRYPTSIM2 {
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t productCode;
    VXBASECRYPT2 vxBaseCrypt;
    uint8_t reserved1[40];
    uint8_t initKey[16];
    uint32_t extFirmKeyLength;  // no Java field: the length of the extFirmKey array
    uint8_t extFirmKey[32];
    uint8_t reserved2[32];
};

struct VXAUTHENTICATE {
    uint32_t ctrl;
    uint32_t keyExtType;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t encryptionCodeOptions;
    uint32_t featureCode;
    VXBOXINFO vxBoxInfo;
    uint8_t digest[32];
};

struct VXSECUREDATA {
    VXBASECRYPT vxBaseCrypt;
    uint16_t pioType;
    uint16_t extType;
    uint8_t pioEncryptionKey[16];
    uint32_t reserve;
};

struct VXPIOCK {
    VXSECUREDATA vxSecureData;
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t productCode;
    uint32_t hiddenDataAccessCode;
    uint32_t extFirmKeyLength;  // no Java field: the length of the extFirmKey array
    uint8_t extFirmKey[32];
};

#pragma pack(pop)

static_assert(sizeof(VXBASECRYPT) == 24 && offsetof(VXBASECRYPT, featureCode) == 16 && offsetof(VXBASECRYPT, crc) == 20,
              "VXBASECRYPT");
static_assert(sizeof(VXBASECRYPT2) == 40 && offsetof(VXBASECRYPT2, releaseDate) == 20 &&
                  offsetof(VXBASECRYPT2, crc) == 36,
              "VXBASECRYPT2");
static_assert(sizeof(VXCRYPT) == 40 && offsetof(VXCRYPT, initKey) == 24, "VXCRYPT");
static_assert(sizeof(VXCRYPT2) == 144 && offsetof(VXCRYPT2, reserved1) == 40 && offsetof(VXCRYPT2, directAesKey) == 80 &&
                  offsetof(VXCRYPT2, initKey) == 96 && offsetof(VXCRYPT2, reserved2) == 112,
              "VXCRYPT2");
static_assert(sizeof(VXCRYPTSIM) == 88 && offsetof(VXCRYPTSIM, vxBaseCrypt) == 12 && offsetof(VXCRYPTSIM, initKey) == 36 &&
                  offsetof(VXCRYPTSIM, extFirmKeyLength) == 52 && offsetof(VXCRYPTSIM, extFirmKey) == 56,
              "VXCRYPTSIM");
static_assert(sizeof(VXCRYPTSIM2) == 176 && offsetof(VXCRYPTSIM2, vxBaseCrypt) == 12 &&
                  offsetof(VXCRYPTSIM2, reserved1) == 52 && offsetof(VXCRYPTSIM2, initKey) == 92 &&
                  offsetof(VXCRYPTSIM2, extFirmKeyLength) == 108 && offsetof(VXCRYPTSIM2, extFirmKey) == 112 &&
                  offsetof(VXCRYPTSIM2, reserved2) == 144,
              "VXCRYPTSIM2");
static_assert(sizeof(VXAUTHENTICATE) == 200 && offsetof(VXAUTHENTICATE, featureCode) == 20 &&
                  offsetof(VXAUTHENTICATE, vxBoxInfo) == 24 && offsetof(VXAUTHENTICATE, digest) == 168,
              "VXAUTHENTICATE");
static_assert(sizeof(VXSECUREDATA) == 48 && offsetof(VXSECUREDATA, pioType) == 24 && offsetof(VXSECUREDATA, extType) == 26 &&
                  offsetof(VXSECUREDATA, pioEncryptionKey) == 28 && offsetof(VXSECUREDATA, reserve) == 44,
              "VXSECUREDATA");
static_assert(sizeof(VXPIOCK) == 100 && offsetof(VXPIOCK, ctrl) == 48 && offsetof(VXPIOCK, hiddenDataAccessCode) == 60 &&
                  offsetof(VXPIOCK, extFirmKeyLength) == 64 && offsetof(VXPIOCK, extFirmKey) == 68,
              "VXPIOCK");

namespace vx {

VX_DECLARE_RECORD(VXBASECRYPT, "com/tesk/vx/Varnix$VXBASECRYPT");
VX_DECLARE_RECORD(VXBASECRYPT2, "com/tesk/vx/Varnix$VXBASECRYPT2");
VX_DECLARE_RECORD(VXCRYPT, "com/tesk/vx/Varnix$VXCRYPT");
VX_DECLARE_RECORD(VXCRYPT2, "com/tesk/vx/Varnix$VXCRYPT2");
VX_DECLARE_RECORD(VXCRYPTSIM, "com/tesk/vx/Varnix$VXCRYPTSIM");
VX_DECLARE_RECORD(VXCRYPTSIM2, "com/tesk/vx/Varnix$VXCRYPTSIM2");
VX_DECLARE_RECORD(VXAUTHENTICATE, "com/tesk/vx/Varnix$VXAUTHENTICATE");
VX_DECLARE_RECORD(VXSECUREDATA, "com/tesk/vx/Varnix$VXSECUREDATA");
VX_DECLARE_RECORD(VXPIOCK, "com/tesk/vx/Varnix$VXPIOCK");

// The checks of a record object before the native allocates or reads anything: each refuses
// a null object with 105 at once; otherwise it fills the class caches of the record (and of the
// records it embeds), refuses with 105 an extFirmKey, where the record has one, longer than its
// 32-byte field. A null vxBaseCrypt (vxSecureData or its vxBaseCrypt for VXPIOCK) is refused
// with 105 by the reader, which the natives run before they allocate any buffer.
// JavaPending: a class or field is missing and its error is pending.
Outcome check_VXCRYPT(JNIEnv* env, jobject obj);
Outcome check_VXCRYPT2(JNIEnv* env, jobject obj);
Outcome check_VXCRYPTSIM(JNIEnv* env, jobject obj);
Outcome check_VXCRYPTSIM2(JNIEnv* env, jobject obj);
Outcome check_VXSECUREDATA(JNIEnv* env, jobject obj);
Outcome check_VXPIOCK(JNIEnv* env, jobject obj);

// What the converters of these records add to their tables: a reader also returns false, with
// 105 left and nothing pending, when a crypt description it needs is null; VXCRYPT2's
// directAesKey is read, never written; the extended firm key length of VXCRYPTSIM, VXCRYPTSIM2
// and VXPIOCK is the extFirmKey array's length, 0 for a null array; a null vxBoxInfo of
// VXAUTHENTICATE leaves its 144 bytes zero.

}  // namespace vx
