// Tables, checks and converters of the crypt and key records. Each table lists the Java fields in
// their documented order, each by its struct member and rule.
#include "records/crypt.h"

#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/rules.h"
#include "frame/scoped.h"

namespace vx {

namespace {

constexpr uint32_t kExtFirmKeySize = 32;
constexpr size_t kNoKeyRow = kMaxCachedFields;

constexpr auto kBaseCryptRows = rowTable<VXBASECRYPT>(
    VX_ROW(VXBASECRYPT, ctrl, U32Long),
    VX_ROW(VXBASECRYPT, keyExtType, U32Long),
    VX_ROW(VXBASECRYPT, encryptionCode, U32Long),
    VX_ROW(VXBASECRYPT, encryptionCodeOptions, U32Long),
    VX_ROW(VXBASECRYPT, featureCode, U32Long),
    VX_ROW(VXBASECRYPT, crc, U32Long));

// A null releaseDate reads as 16 zero bytes and stays null when written.
constexpr auto kBaseCrypt2Rows = rowTable<VXBASECRYPT2>(
    VX_ROW(VXBASECRYPT2, ctrl, U32Long),
    VX_ROW(VXBASECRYPT2, keyExtType, U32Long),
    VX_ROW(VXBASECRYPT2, encryptionCode, U32Long),
    VX_ROW(VXBASECRYPT2, encryptionCodeOptions, U32Long),
    VX_ROW(VXBASECRYPT2, featureCode, U32Long),
    VX_RECORD(VXBASECRYPT2, releaseDate),
    VX_ROW(VXBASECRYPT2, crc, U32Long));

// Every crypt description is one the native cannot do without: a null one refuses the call.
constexpr auto kCryptRows = rowTable<VXCRYPT>(
    VX_RECORD(VXCRYPT, vxBaseCrypt).refusedWhenNull(),
    VX_ROW(VXCRYPT, initKey, Bytes));

constexpr auto kCrypt2Rows = rowTable<VXCRYPT2>(
    VX_RECORD(VXCRYPT2, vxBaseCrypt).refusedWhenNull(),
    VX_CUSTOM(VXCRYPT2, directAesKey, "[B"),  // read only
    VX_ROW(VXCRYPT2, initKey, Bytes));
constexpr size_t kDirectAesKeyRow = rowIndex(kCrypt2Rows, "directAesKey");

constexpr auto kCryptSimRows = rowTable<VXCRYPTSIM>(
    VX_ROW(VXCRYPTSIM, ctrl, U32Long),
    VX_ROW(VXCRYPTSIM, firmCode, U32Long),
    VX_ROW(VXCRYPTSIM, productCode, U32Long),
    VX_RECORD(VXCRYPTSIM, vxBaseCrypt).refusedWhenNull(),
    VX_ROW(VXCRYPTSIM, initKey, Bytes),
    VX_CUSTOM(VXCRYPTSIM, extFirmKey, "[B"));  // with its length
constexpr size_t kCryptSimKeyRow = rowIndex(kCryptSimRows, "extFirmKey");

constexpr auto kCryptSim2Rows = rowTable<VXCRYPTSIM2>(
    VX_ROW(VXCRYPTSIM2, ctrl, U32Long),
    VX_ROW(VXCRYPTSIM2, firmCode, U32Long),
    VX_ROW(VXCRYPTSIM2, productCode, U32Long),
    VX_RECORD(VXCRYPTSIM2, vxBaseCrypt).refusedWhenNull(),
    VX_ROW(VXCRYPTSIM2, initKey, Bytes),
    VX_CUSTOM(VXCRYPTSIM2, extFirmKey, "[B"));  // with its length
constexpr size_t kCryptSim2KeyRow = rowIndex(kCryptSim2Rows, "extFirmKey");

constexpr auto kAuthenticateRows = rowTable<VXAUTHENTICATE>(
    VX_ROW(VXAUTHENTICATE, ctrl, U32Long),
    VX_ROW(VXAUTHENTICATE, keyExtType, U32Long),
    VX_ROW(VXAUTHENTICATE, firmCode, U32Long),
    VX_ROW(VXAUTHENTICATE, productCode, U32Long),
    VX_ROW(VXAUTHENTICATE, encryptionCodeOptions, U32Long),
    VX_ROW(VXAUTHENTICATE, featureCode, U32Long),
    VX_RECORD(VXAUTHENTICATE, vxBoxInfo),
    VX_ROW(VXAUTHENTICATE, digest, Bytes));

// Looked up in the documented order, which is not the order of the native fields.
constexpr auto kSecureDataRows = rowTable<VXSECUREDATA>(
    VX_RECORD(VXSECUREDATA, vxBaseCrypt).refusedWhenNull(),
    VX_ROW(VXSECUREDATA, pioEncryptionKey, Bytes),
    VX_ROW(VXSECUREDATA, extType, U16Short),
    VX_ROW(VXSECUREDATA, pioType, U16Short),
    VX_ROW(VXSECUREDATA, reserve, U32Long));

constexpr auto kPioCkRows = rowTable<VXPIOCK>(
    VX_RECORD(VXPIOCK, vxSecureData).refusedWhenNull(),
    VX_ROW(VXPIOCK, ctrl, U32Long),
    VX_ROW(VXPIOCK, firmCode, U32Long),
    VX_ROW(VXPIOCK, productCode, U32Long),
    VX_ROW(VXPIOCK, hiddenDataAccessCode, U32Long),
    VX_CUSTOM(VXPIOCK, extFirmKey, "[B"));  // with its length
constexpr size_t kPioCkKeyRow = rowIndex(kPioCkRows, "extFirmKey");

jbyteArray arrayField(JNIEnv* env, jobject obj, const RecordType& type, size_t row)
{
    return static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(type, row)));
}

// extFirmKey: up to 32 bytes, and the array's length (0 for null) in its length field. The
// natives refuse a longer key before reading; one that another thread put in since is counted
// as the 32 bytes the field holds, so the runtime is never told to read past the field.
bool readExtFirmKey(JNIEnv* env, jobject obj, const RecordType& type, size_t row, uint8_t* lengthField,
                    uint8_t* keyField)
{
    LocalRef<jbyteArray> key(env, arrayField(env, obj, type, row));
    const uint32_t length = key ? static_cast<uint32_t>(env->GetArrayLength(key.get())) : 0;
    storeU32(lengthField, length < kExtFirmKeySize ? length : kExtFirmKeySize);
    return readByteArray(env, key.get(), keyField, kExtFirmKeySize);
}

bool readCryptSimKey(JNIEnv* env, jobject obj, uint8_t* rec)
{
    return readExtFirmKey(env, obj, gVXCRYPTSIM, kCryptSimKeyRow, rec + offsetof(VXCRYPTSIM, extFirmKeyLength),
                          rec + offsetof(VXCRYPTSIM, extFirmKey));
}

bool readCryptSim2Key(JNIEnv* env, jobject obj, uint8_t* rec)
{
    return readExtFirmKey(env, obj, gVXCRYPTSIM2, kCryptSim2KeyRow, rec + offsetof(VXCRYPTSIM2, extFirmKeyLength),
                          rec + offsetof(VXCRYPTSIM2, extFirmKey));
}

bool readPioCkKey(JNIEnv* env, jobject obj, uint8_t* rec)
{
    return readExtFirmKey(env, obj, gVXPIOCK, kPioCkKeyRow, rec + offsetof(VXPIOCK, extFirmKeyLength),
                          rec + offsetof(VXPIOCK, extFirmKey));
}

bool readDirectAesKey(JNIEnv* env, jobject obj, uint8_t* rec)
{
    LocalRef<jbyteArray> key(env, arrayField(env, obj, gVXCRYPT2, kDirectAesKeyRow));
    return readByteArray(env, key.get(), rec + offsetof(VXCRYPT2, directAesKey), sizeof(VXCRYPT2::directAesKey));
}

bool keyFits(JNIEnv* env, jobject obj, const RecordType& type, size_t row)
{
    LocalRef<jbyteArray> key(env, arrayField(env, obj, type, row));
    return !key || static_cast<uint32_t>(env->GetArrayLength(key.get())) <= kExtFirmKeySize;
}

// A check that refuses the call: 105 is left for the caller.
Outcome refusedArgument() noexcept
{
    refuse(kMissingArgument);
    return Outcome::Refused;
}

// Fills the caches, then checks the key where the record has one. A null object is refused
// before anything is looked up; a null crypt description is refused by the reader, whose row
// says so, and the natives read their record before they allocate anything, so that a refusal
// that depends on the arguments alone is always 105.
Outcome checkCrypt(JNIEnv* env, RecordType& type, jobject obj, size_t keyRow = kNoKeyRow)
{
    if (!obj) return refusedArgument();
    if (!cacheIds(env, type)) return Outcome::JavaPending;
    return keyRow == kNoKeyRow || keyFits(env, obj, type, keyRow) ? Outcome::Ok : refusedArgument();
}

}  // namespace

RecordType gVXBASECRYPT = recordType<VXBASECRYPT, kBaseCryptRows>();
RecordType gVXBASECRYPT2 = recordType<VXBASECRYPT2, kBaseCrypt2Rows>();
RecordType gVXCRYPT = recordType<VXCRYPT, kCryptRows>();
RecordType gVXCRYPT2 = recordType<VXCRYPT2, kCrypt2Rows>(readDirectAesKey);
RecordType gVXCRYPTSIM = recordType<VXCRYPTSIM, kCryptSimRows>(readCryptSimKey);
RecordType gVXCRYPTSIM2 = recordType<VXCRYPTSIM2, kCryptSim2Rows>(readCryptSim2Key);
RecordType gVXAUTHENTICATE = recordType<VXAUTHENTICATE, kAuthenticateRows>();
RecordType gVXSECUREDATA = recordType<VXSECUREDATA, kSecureDataRows>();
RecordType gVXPIOCK = recordType<VXPIOCK, kPioCkRows>(readPioCkKey);

Outcome check_VXCRYPT(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXCRYPT, obj); }
Outcome check_VXCRYPT2(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXCRYPT2, obj); }
Outcome check_VXCRYPTSIM(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXCRYPTSIM, obj, kCryptSimKeyRow); }
Outcome check_VXCRYPTSIM2(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXCRYPTSIM2, obj, kCryptSim2KeyRow); }
Outcome check_VXSECUREDATA(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXSECUREDATA, obj); }
Outcome check_VXPIOCK(JNIEnv* env, jobject obj) { return checkCrypt(env, gVXPIOCK, obj, kPioCkKeyRow); }

}  // namespace vx
