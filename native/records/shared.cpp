// Tables and converters of the shared records. Each table lists the Java fields in their
// documented order, each by its struct member and rule.
#include "records/shared.h"

#include <cstring>

#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/numbers.h"
#include "frame/rules.h"
#include "frame/scoped.h"

namespace vx {

namespace {

// Moves the shared time, box, credential, version, entry and enabling records between C structs
// and Java objects. Each table becomes a RecordType global; the converters at the end pass that
// global and the struct's bytes to readRecord or writeRecord, so changing a field mapping normally
// means changing a row, not a function. Byte arrays whose length lives in a separate struct member
// don't fit a plain row, so hook functions registered with the record type handle them. Those
// hooks take their field ids from the same globals that the cacheIds functions prepare.
constexpr auto kTimeRows = rowTable<VXTIME>(
    VX_ROW(VXTIME, year, U16Short),
    VX_ROW(VXTIME, month, U16Short),
    VX_ROW(VXTIME, day, U16Short),
    VX_ROW(VXTIME, hours, U16Short),
    VX_ROW(VXTIME, minutes, U16Short),
    VX_ROW(VXTIME, seconds, U16Short),
    VX_ROW(VXTIME, secondsSince01_01_2000, U32Long));
// Ties the row's position to the constant from the header: inserting or moving a row ahead of the
// seconds stops the build instead of letting that constant select another field.
static_assert(rowIndex(kTimeRows, "secondsSince01_01_2000") == kTimeSecondsRow, "seconds row");

// Here the Java field names differ from the struct members, so each row names its Java field
// explicitly; without that the lookup would use the member name.
constexpr auto kBoxTimeRows = rowTable<VXBOXTIME>(
    VX_RECORD(VXBOXTIME, certifiedTime).named("vxCertifiedTime"),
    VX_RECORD(VXBOXTIME, boxTime).named("vxBoxTime"),
    VX_RECORD(VXBOXTIME, systemTime).named("vxSystemTime"));

constexpr auto kSignedTimeRows = rowTable<VXSIGNEDTIME>(
    VX_RECORD(VXSIGNEDTIME, boxTime).named("vxBoxTime"),
    VX_ROW(VXSIGNEDTIME, trailingValidationBlock, Bytes));

// The last row carries a second Java name, reserve, as the alternative for a class that has no
// extendedSerial field.
constexpr auto kBoxInfoRows = rowTable<VXBOXINFO>(
    VX_ROW(VXBOXINFO, majorVersion, U8Int),
    VX_ROW(VXBOXINFO, minorVersion, U8Int),
    VX_ROW(VXBOXINFO, boxMask, U16Short),
    VX_ROW(VXBOXINFO, serialNumber, U32Long),
    VX_ROW(VXBOXINFO, boxKeyId, U16Short),
    VX_ROW(VXBOXINFO, userKeyId, U16Short),
    VX_ROW(VXBOXINFO, boxPublicKey, Bytes),
    VX_ROW(VXBOXINFO, serialPublicKey, Bytes),
    VX_ROW(VXBOXINFO, extendedSerial, U32Long).fallback("reserve"));

// The seven extension fields form one group, present only when the class has accessCtrl.
constexpr auto kCredentialRows = rowTable<VXCREDENTIAL>(
    VX_ROW(VXCREDENTIAL, pid, U32Long),
    VX_ROW(VXCREDENTIAL, session, U32Long),
    VX_ROW(VXCREDENTIAL, cleanupTime, U32Long),
    VX_ROW(VXCREDENTIAL, maxLifeTime, U32Long),
    VX_ROW(VXCREDENTIAL, creationTime, U32Long),
    VX_ROW(VXCREDENTIAL, accessCtrl, U32Long).groupHead(),
    VX_ROW(VXCREDENTIAL, expirationTime, U32Long).groupMember(),
    VX_ROW(VXCREDENTIAL, userDefinedID, U32Long),
    VX_ROW(VXCREDENTIAL, userDefinedText, Text8Buffer),
    VX_ROW(VXCREDENTIAL, username, Text8Buffer),
    VX_ROW(VXCREDENTIAL, otherBorrowFirmCode, U32Long).groupMember(),
    VX_ROW(VXCREDENTIAL, otherBorrowProductCode, U32Long).groupMember(),
    VX_ROW(VXCREDENTIAL, otherBorrowFeatureMap, U32Long).groupMember(),
    VX_ROW(VXCREDENTIAL, otherBorrowSerial, U32Long).groupMember(),
    VX_ROW(VXCREDENTIAL, otherBorrowMask, U16Short).groupMember());

constexpr auto kVersionRows = rowTable<VXVERSION>(
    VX_ROW(VXVERSION, version, U16Short),
    VX_ROW(VXVERSION, subVersion, U16Short),
    VX_ROW(VXVERSION, build, U16Short),
    VX_ROW(VXVERSION, count, U16Short),
    VX_ROW(VXVERSION, year, U16Short),
    VX_ROW(VXVERSION, month, U16Short),
    VX_ROW(VXVERSION, day, U16Short),
    VX_ROW(VXVERSION, reserve, U16Short));

// dataLength has no row of its own: Java sees it only through the size of an array that
// writeEntryData creates.
constexpr auto kEntryDataRows = rowTable<VXENTRYDATA>(
    VX_ROW(VXENTRYDATA, ctrl, U32Long),
    VX_ROW(VXENTRYDATA, dependency, U32Long),
    VX_ROW(VXENTRYDATA, reserve, U32Long),
    VX_CUSTOM(VXENTRYDATA, data, "[B"));  // sized by dataLength
// Looked up by name at compile time, so the hook still finds its field when rows are reordered.
constexpr size_t kEntryDataRow = rowIndex(kEntryDataRows, "data");

// accessCodeLength has no row either; readAccessCode derives it from the Java array.
constexpr auto kEnablingContextRows = rowTable<VXENABLING_CONTEXT>(
    VX_ROW(VXENABLING_CONTEXT, firmcode, U32Long),
    VX_ROW(VXENABLING_CONTEXT, productcode, U32Long),
    VX_ROW(VXENABLING_CONTEXT, option, U16Short),
    VX_ROW(VXENABLING_CONTEXT, index, U8Short),
    VX_ROW(VXENABLING_CONTEXT, type, U8Short),
    VX_TIME_SECONDS(VXENABLING_CONTEXT, disableTime),
    VX_ROW(VXENABLING_CONTEXT, text, Text16Buffer),
    VX_ROW(VXENABLING_CONTEXT, flags, U16Short),
    VX_ROW(VXENABLING_CONTEXT, itemType, U8Short),
    VX_CUSTOM(VXENABLING_CONTEXT, enableAccessCode, "[B"),  // with its length byte
    VX_ROW(VXENABLING_CONTEXT, enablePassword, Text16Buffer),
    VX_ROW(VXENABLING_CONTEXT, enableLevel, U8Short),
    VX_ROW(VXENABLING_CONTEXT, disableLevel, U8Short));
constexpr size_t kAccessCodeRow = rowIndex(kEnablingContextRows, "enableAccessCode");

// data: a null field receives a new array of the data length (doubled for 16-bit data, flag
// 0x400); an existing array is overwritten from index 0 and keeps its length. The field holds
// 512 bytes, so no array is made larger and no copy longer than that.
bool writeEntryData(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* e = reinterpret_cast<const VXENTRYDATA*>(rec);
    const jfieldID fid = fieldId(gVXENTRYDATA, kEntryDataRow);
    // Widened to 64 bits so that the comparisons with the field size below work on the full value.
    const uint64_t length = e->dataLength;
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(env->GetObjectField(obj, fid)));
    if (!data) {
        // 16-bit data (bit 0x400) gets an array of twice its length, of which the field fills at
        // most its 512 bytes; a length beyond the field counts as the field's.
        const size_t inField = length < sizeof e->data ? static_cast<size_t>(length) : sizeof e->data;
        // A length of 100 gives a 100-byte array, or 200 bytes when bit 0x400 is set. Without the
        // bit, a length of 600 is cut to 512. The cut comes before the doubling, so the
        // multiplication works on at most 512 and cannot overflow.
        const size_t n = (e->ctrl & 0x400u) ? 2 * inField : inField;
        LocalRef<jbyteArray> created(env, newByteArray(env, e->data, n, sizeof e->data));
        // Leaves before the store, so after a failed creation the Java field is still null.
        if (!created) return false;
        // The object now refers to the array itself, so it outlives the local reference that is
        // released on return.
        env->SetObjectField(obj, fid, created.get());
        return true;
    }
    // writeByteArray bounds the copy by the array's length as well.
    const size_t n = length < sizeof e->data ? static_cast<size_t>(length) : sizeof e->data;
    // The array object is kept, so other Java references to it see the new bytes. With a length of
    // 100 and an array of 40 elements, 40 bytes are copied.
    return writeByteArray(env, e->data, n, data.get());
}

// enableAccessCode: the length byte is the array's length (low 8 bits); the bytes are copied
// only when that byte is non-zero.
bool readAccessCode(JNIEnv* env, jobject obj, uint8_t* rec)
{
    auto* c = reinterpret_cast<VXENABLING_CONTEXT*>(rec);
    LocalRef<jbyteArray> code(env,
                              static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(gVXENABLING_CONTEXT, kAccessCodeRow))));
    // The null test has to come first, because GetArrayLength must not be given a null array. A
    // null field is recorded as length 0, and so is an array of 256 elements, whose low 8 bits are
    // zero.
    c->accessCodeLength = code ? lo8(env->GetArrayLength(code.get())) : 0;
    // A zero length counts as success and skips the copy, which also keeps a null array away from
    // readByteArray. The size passed is the capacity of the struct field, not the length byte.
    return !c->accessCodeLength || readByteArray(env, code.get(), c->enableAccessCode, sizeof c->enableAccessCode);
}

// Offers the whole struct field, not just accessCodeLength bytes, and never stores a new array in
// the object, so an existing Java array keeps its size and the length byte is not reported.
bool writeAccessCode(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* c = reinterpret_cast<const VXENABLING_CONTEXT*>(rec);
    LocalRef<jbyteArray> code(env,
                              static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(gVXENABLING_CONTEXT, kAccessCodeRow))));
    return writeByteArray(env, c->enableAccessCode, sizeof c->enableAccessCode, code.get());
}

}  // namespace

RecordType gVXTIME = recordType<VXTIME, kTimeRows>();
RecordType gVXBOXTIME = recordType<VXBOXTIME, kBoxTimeRows>();
RecordType gVXSIGNEDTIME = recordType<VXSIGNEDTIME, kSignedTimeRows>();
RecordType gVXBOXINFO = recordType<VXBOXINFO, kBoxInfoRows>();
RecordType gVXCREDENTIAL = recordType<VXCREDENTIAL, kCredentialRows>();
RecordType gVXVERSION = recordType<VXVERSION, kVersionRows>();
// No read hook, matching the lack of a fromJava converter for this record; a reader added later
// would need one for the data row.
RecordType gVXENTRYDATA = recordType<VXENTRYDATA, kEntryDataRows>(nullptr, writeEntryData);
// Needs both hooks, since this record travels in both directions and the custom row has no generic
// rule.
RecordType gVXENABLING_CONTEXT = recordType<VXENABLING_CONTEXT, kEnablingContextRows>(readAccessCode, writeAccessCode);

bool fromJava_VXCREDENTIAL(JNIEnv* env, jobject obj, VXCREDENTIAL* rec)
{
    std::memset(rec, 0, sizeof *rec);
    return readRecord(env, gVXCREDENTIAL, obj, bytesOf(rec));
}

}  // namespace vx
