// Tables and converters of the shared records. Each table lists the Java fields in their
// documented order: name, JNI signature, native offset, width, rule.
#include "records/shared.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/numbers.h"
#include "frame/scoped.h"

namespace vx {

namespace {

constexpr FieldRow kTimeRows[] = {
    {"year", "S", 0, 2, Rule::U16Short},
    {"month", "S", 2, 2, Rule::U16Short},
    {"day", "S", 4, 2, Rule::U16Short},
    {"hours", "S", 6, 2, Rule::U16Short},
    {"minutes", "S", 8, 2, Rule::U16Short},
    {"seconds", "S", 10, 2, Rule::U16Short},
    {"secondsSince01_01_2000", "J", 12, 4, Rule::U32Long},
};
static_assert(std::string_view(kTimeRows[kTimeSecondsRow].name) == "secondsSince01_01_2000", "seconds row");

constexpr FieldRow kBoxTimeRows[] = {
    recordRow("vxCertifiedTime", 0, sizeof(VXTIME), gVXTIME),
    recordRow("vxBoxTime", 16, sizeof(VXTIME), gVXTIME),
    recordRow("vxSystemTime", 32, sizeof(VXTIME), gVXTIME),
};

constexpr FieldRow kSignedTimeRows[] = {
    recordRow("vxBoxTime", 0, sizeof(VXBOXTIME), gVXBOXTIME),
    {"trailingValidationBlock", "[B", 48, 16, Rule::Bytes},
};

constexpr FieldRow kBoxInfoRows[] = {
    {"majorVersion", "I", 0, 1, Rule::U8Int},
    {"minorVersion", "I", 1, 1, Rule::U8Int},
    {"boxMask", "S", 2, 2, Rule::U16Short},
    {"serialNumber", "J", 4, 4, Rule::U32Long},
    {"boxKeyId", "S", 8, 2, Rule::U16Short},
    {"userKeyId", "S", 10, 2, Rule::U16Short},
    {"boxPublicKey", "[B", 12, 64, Rule::Bytes},
    {"serialPublicKey", "[B", 76, 64, Rule::Bytes},
    {"extendedSerial", "J", 140, 4, Rule::U32Long, Presence::Fallback, "reserve"},
};

// The seven extension fields form one group, present only when the class has accessCtrl.
constexpr FieldRow kCredentialRows[] = {
    {"pid", "J", 0, 4, Rule::U32Long},
    {"session", "J", 4, 4, Rule::U32Long},
    {"cleanupTime", "J", 8, 4, Rule::U32Long},
    {"maxLifeTime", "J", 12, 4, Rule::U32Long},
    {"creationTime", "J", 16, 4, Rule::U32Long},
    {"accessCtrl", "J", 20, 4, Rule::U32Long, Presence::GroupHead},
    {"expirationTime", "J", 24, 4, Rule::U32Long, Presence::GroupMember},
    {"userDefinedID", "J", 28, 4, Rule::U32Long},
    {"userDefinedText", kStringBufferSig, 32, 128, Rule::Text8Buffer},
    {"username", kStringBufferSig, 160, 32, Rule::Text8Buffer},
    {"otherBorrowFirmCode", "J", 192, 4, Rule::U32Long, Presence::GroupMember},
    {"otherBorrowProductCode", "J", 196, 4, Rule::U32Long, Presence::GroupMember},
    {"otherBorrowFeatureMap", "J", 200, 4, Rule::U32Long, Presence::GroupMember},
    {"otherBorrowSerial", "J", 204, 4, Rule::U32Long, Presence::GroupMember},
    {"otherBorrowMask", "S", 208, 2, Rule::U16Short, Presence::GroupMember},
};

constexpr FieldRow kVersionRows[] = {
    {"version", "S", 0, 2, Rule::U16Short},
    {"subVersion", "S", 2, 2, Rule::U16Short},
    {"build", "S", 4, 2, Rule::U16Short},
    {"count", "S", 6, 2, Rule::U16Short},
    {"year", "S", 8, 2, Rule::U16Short},
    {"month", "S", 10, 2, Rule::U16Short},
    {"day", "S", 12, 2, Rule::U16Short},
    {"reserve", "S", 14, 2, Rule::U16Short},
};

constexpr size_t kEntryDataRow = 3;
constexpr FieldRow kEntryDataRows[] = {
    {"ctrl", "J", 0, 4, Rule::U32Long},
    {"dependency", "J", 4, 4, Rule::U32Long},
    {"reserve", "J", 8, 4, Rule::U32Long},
    {"data", "[B", 16, 512, Rule::Custom},  // sized by the length at offset 12
};

constexpr size_t kAccessCodeRow = 9;
constexpr FieldRow kEnablingContextRows[] = {
    {"firmcode", "J", 0, 4, Rule::U32Long},
    {"productcode", "J", 4, 4, Rule::U32Long},
    {"option", "S", 8, 2, Rule::U16Short},
    {"index", "S", 10, 1, Rule::U8Short},
    {"type", "S", 11, 1, Rule::U8Short},
    timeSecondsRow("disableTime", 12),
    {"text", kStringBufferSig, 16, 512, Rule::Text16Buffer},
    {"flags", "S", 528, 2, Rule::U16Short},
    {"itemType", "S", 530, 1, Rule::U8Short},
    {"enableAccessCode", "[B", 532, 16, Rule::Custom},  // with its length byte at 531
    {"enablePassword", kStringBufferSig, 548, 128, Rule::Text16Buffer},
    {"enableLevel", "S", 676, 1, Rule::U8Short},
    {"disableLevel", "S", 677, 1, Rule::U8Short},
};

static_assert(rowsFit(kTimeRows, std::size(kTimeRows), sizeof(VXTIME)), "VXTIME rows");
static_assert(rowsFit(kBoxTimeRows, std::size(kBoxTimeRows), sizeof(VXBOXTIME)), "VXBOXTIME rows");
static_assert(rowsFit(kSignedTimeRows, std::size(kSignedTimeRows), sizeof(VXSIGNEDTIME)), "VXSIGNEDTIME rows");
static_assert(rowsFit(kBoxInfoRows, std::size(kBoxInfoRows), sizeof(VXBOXINFO)), "VXBOXINFO rows");
static_assert(rowsFit(kCredentialRows, std::size(kCredentialRows), sizeof(VXCREDENTIAL)), "VXCREDENTIAL rows");
static_assert(rowsFit(kVersionRows, std::size(kVersionRows), sizeof(VXVERSION)), "VXVERSION rows");
static_assert(rowsFit(kEntryDataRows, std::size(kEntryDataRows), sizeof(VXENTRYDATA)), "VXENTRYDATA rows");
static_assert(rowsFit(kEnablingContextRows, std::size(kEnablingContextRows), sizeof(VXENABLING_CONTEXT)),
              "VXENABLING_CONTEXT rows");
static_assert(kEnablingContextRows[kAccessCodeRow].offset == offsetof(VXENABLING_CONTEXT, enableAccessCode), "row");
static_assert(kEntryDataRows[kEntryDataRow].offset == offsetof(VXENTRYDATA, data), "row");

constexpr size_t min3(size_t a, size_t b, size_t c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// data: a null field receives a new array of the data length (doubled for 16-bit data, flag
// 0x400); an existing array is overwritten from index 0 and keeps its length. The field holds
// 512 bytes, so no array is made larger and no copy longer than that.
bool writeEntryData(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* e = reinterpret_cast<const VXENTRYDATA*>(rec);
    const jfieldID fid = fieldId(gVXENTRYDATA, kEntryDataRow);
    const uint64_t length = e->dataLength;
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(env->GetObjectField(obj, fid)));
    if (!data) {
        const uint64_t wanted = (e->ctrl & 0x400u) ? 2 * length : length;
        const size_t n = wanted < sizeof e->data ? static_cast<size_t>(wanted) : sizeof e->data;
        LocalRef<jbyteArray> created(env, newByteArray(env, e->data, n));
        if (!created) return false;
        env->SetObjectField(obj, fid, created.get());
        return true;
    }
    const size_t arrayLength = static_cast<size_t>(env->GetArrayLength(data.get()));
    const size_t n = min3(arrayLength, length < sizeof e->data ? static_cast<size_t>(length) : sizeof e->data,
                          sizeof e->data);
    return writeByteArray(env, e->data, n, data.get());
}

// enableAccessCode: the length byte is the array's length (low 8 bits); the bytes are copied
// only when that byte is non-zero.
bool readAccessCode(JNIEnv* env, jobject obj, uint8_t* rec)
{
    auto* c = reinterpret_cast<VXENABLING_CONTEXT*>(rec);
    LocalRef<jbyteArray> code(env,
                              static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(gVXENABLING_CONTEXT, kAccessCodeRow))));
    c->accessCodeLength = code ? lo8(env->GetArrayLength(code.get())) : 0;
    return !c->accessCodeLength || readByteArray(env, code.get(), c->enableAccessCode, sizeof c->enableAccessCode);
}

bool writeAccessCode(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* c = reinterpret_cast<const VXENABLING_CONTEXT*>(rec);
    LocalRef<jbyteArray> code(env,
                              static_cast<jbyteArray>(env->GetObjectField(obj, fieldId(gVXENABLING_CONTEXT, kAccessCodeRow))));
    return writeByteArray(env, c->enableAccessCode, sizeof c->enableAccessCode, code.get());
}

}  // namespace

RecordType gVXTIME{ClassCache{"com/tesk/vx/Varnix$VXTIME"}, kTimeRows, std::size(kTimeRows), sizeof(VXTIME)};
RecordType gVXBOXTIME{ClassCache{"com/tesk/vx/Varnix$VXBOXTIME"}, kBoxTimeRows, std::size(kBoxTimeRows),
                      sizeof(VXBOXTIME)};
RecordType gVXSIGNEDTIME{ClassCache{"com/tesk/vx/Varnix$VXSIGNEDTIME"}, kSignedTimeRows,
                         std::size(kSignedTimeRows), sizeof(VXSIGNEDTIME)};
RecordType gVXBOXINFO{ClassCache{"com/tesk/vx/Varnix$VXBOXINFO"}, kBoxInfoRows, std::size(kBoxInfoRows),
                      sizeof(VXBOXINFO)};
RecordType gVXCREDENTIAL{ClassCache{"com/tesk/vx/Varnix$VXCREDENTIAL"}, kCredentialRows,
                         std::size(kCredentialRows), sizeof(VXCREDENTIAL)};
RecordType gVXVERSION{ClassCache{"com/tesk/vx/Varnix$VXVERSION"}, kVersionRows, std::size(kVersionRows),
                      sizeof(VXVERSION)};
RecordType gVXENTRYDATA{ClassCache{"com/tesk/vx/Varnix$VXENTRYDATA"}, kEntryDataRows, std::size(kEntryDataRows),
                        sizeof(VXENTRYDATA), nullptr, writeEntryData};
RecordType gVXENABLING_CONTEXT{ClassCache{"com/tesk/vx/Varnix$VXENABLING_CONTEXT"}, kEnablingContextRows,
                               std::size(kEnablingContextRows), sizeof(VXENABLING_CONTEXT), readAccessCode,
                               writeAccessCode};

bool cacheIds_VXTIME(JNIEnv* env) { return cacheIds(env, gVXTIME); }
bool fromJava_VXTIME(JNIEnv* env, jobject obj, VXTIME* rec) { return readRecord(env, gVXTIME, obj, bytesOf(rec)); }
bool toJava_VXTIME(JNIEnv* env, const VXTIME* rec, jobject obj) { return writeRecord(env, gVXTIME, bytesOf(rec), obj); }

bool cacheIds_VXBOXTIME(JNIEnv* env) { return cacheIds(env, gVXBOXTIME); }
bool fromJava_VXBOXTIME(JNIEnv* env, jobject obj, VXBOXTIME* rec) { return readRecord(env, gVXBOXTIME, obj, bytesOf(rec)); }
bool toJava_VXBOXTIME(JNIEnv* env, const VXBOXTIME* rec, jobject obj) { return writeRecord(env, gVXBOXTIME, bytesOf(rec), obj); }

bool cacheIds_VXSIGNEDTIME(JNIEnv* env) { return cacheIds(env, gVXSIGNEDTIME); }
bool fromJava_VXSIGNEDTIME(JNIEnv* env, jobject obj, VXSIGNEDTIME* rec) { return readRecord(env, gVXSIGNEDTIME, obj, bytesOf(rec)); }
bool toJava_VXSIGNEDTIME(JNIEnv* env, const VXSIGNEDTIME* rec, jobject obj) { return writeRecord(env, gVXSIGNEDTIME, bytesOf(rec), obj); }

bool cacheIds_VXBOXINFO(JNIEnv* env) { return cacheIds(env, gVXBOXINFO); }
bool fromJava_VXBOXINFO(JNIEnv* env, jobject obj, VXBOXINFO* rec) { return readRecord(env, gVXBOXINFO, obj, bytesOf(rec)); }
bool toJava_VXBOXINFO(JNIEnv* env, const VXBOXINFO* rec, jobject obj) { return writeRecord(env, gVXBOXINFO, bytesOf(rec), obj); }

bool cacheIds_VXCREDENTIAL(JNIEnv* env) { return cacheIds(env, gVXCREDENTIAL); }
bool fromJava_VXCREDENTIAL(JNIEnv* env, jobject obj, VXCREDENTIAL* rec)
{
    std::memset(rec, 0, sizeof *rec);
    return readRecord(env, gVXCREDENTIAL, obj, bytesOf(rec));
}
bool toJava_VXCREDENTIAL(JNIEnv* env, const VXCREDENTIAL* rec, jobject obj) { return writeRecord(env, gVXCREDENTIAL, bytesOf(rec), obj); }

bool toJava_VXVERSION(JNIEnv* env, const VXVERSION* rec, jobject obj) { return writeRecord(env, gVXVERSION, bytesOf(rec), obj); }

bool cacheIds_VXENTRYDATA(JNIEnv* env) { return cacheIds(env, gVXENTRYDATA); }
bool toJava_VXENTRYDATA(JNIEnv* env, const VXENTRYDATA* rec, jobject obj) { return writeRecord(env, gVXENTRYDATA, bytesOf(rec), obj); }

bool cacheIds_VXENABLING_CONTEXT(JNIEnv* env) { return cacheIds(env, gVXENABLING_CONTEXT); }
bool fromJava_VXENABLING_CONTEXT(JNIEnv* env, jobject obj, VXENABLING_CONTEXT* rec) { return readRecord(env, gVXENABLING_CONTEXT, obj, bytesOf(rec)); }
bool toJava_VXENABLING_CONTEXT(JNIEnv* env, const VXENABLING_CONTEXT* rec, jobject obj) { return writeRecord(env, gVXENABLING_CONTEXT, bytesOf(rec), obj); }

}  // namespace vx
