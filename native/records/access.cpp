// Tables and converters of the access and borrow records. Each table lists the Java fields in
// their documented order: name, JNI signature, native offset, width, rule.
#include "records/access.h"

#include <iterator>

#include "frame/bytes.h"
#include "frame/numbers.h"

namespace vx {

namespace {

// productItemReference is a u16 here and a sign-extended 32-bit value in VXACCESS2.
constexpr FieldRow kAccessRows[] = {
    {"ctrl", "J", 0, 4, Rule::U32Long},
    {"firmCode", "J", 4, 4, Rule::U32Long},
    {"productCode", "J", 8, 4, Rule::U32Long},
    {"featureCode", "J", 12, 4, Rule::U32Long},
    {"usedRuntimeVersion", "J", 16, 4, Rule::U32Long},
    {"idProcess", "J", 20, 4, Rule::U32Long},
    {"productItemReference", "S", 24, 2, Rule::U16Short},
    {"ipv4address", "[B", 28, 4, Rule::Bytes},
    recordRow("vxBoxInfo", 32, sizeof(VXBOXINFO), gVXBOXINFO),
};

constexpr FieldRow kAccess2Rows[] = {
    {"ctrl", "J", 0, 4, Rule::U32Long},
    {"firmCode", "J", 4, 4, Rule::U32Long},
    {"productCode", "J", 8, 4, Rule::U32Long},
    {"featureCode", "J", 12, 4, Rule::U32Long},
    {"usedRuntimeVersion", "J", 16, 4, Rule::U32Long},
    {"productItemReference", "S", 24, 4, Rule::I32SignedShort},
    {"minBoxMajorVersion", "S", 32, 1, Rule::U8Short},
    {"minBoxMinorVersion", "S", 33, 1, Rule::U8Short},
    {"boxMask", "S", 34, 2, Rule::U16Short},
    {"serialNumber", "J", 36, 4, Rule::U32Long},
    {"extendedSerial", "J", 44, 4, Rule::U32Long, Presence::Optional},
    {"servername", kStringBufferSig, 48, 128, Rule::Text8Buffer},
    recordRow("borrowData", 208, sizeof(VXBORROWDATA), gVXBORROWDATA, OnNull::Skip,
              Presence::Optional),
    recordRow("credential", 464, sizeof(VXCREDENTIAL), gVXCREDENTIAL),
};

constexpr FieldRow kBorrowDataRows[] = {
    {"status", "J", 0, 4, Rule::U32Long},
    {"enableBlock", "S", 4, 2, Rule::U16Short},
    {"cps", "S", 6, 2, Rule::U16Short},
    {"firmCode", "J", 8, 4, Rule::U32Long},
    {"productCode", "J", 12, 4, Rule::U32Long},
    {"featureMap", "J", 16, 4, Rule::U32Long},
    {"boxMask", "S", 22, 2, Rule::U16Short},
    {"boxSerial", "J", 24, 4, Rule::U32Long},
    {"serialPublicKey", "[B", 28, 64, Rule::Bytes},
    {"serverID", "[B", 92, 8, Rule::Bytes},
    {"clientName", kStringSig, 100, 128, Rule::Text8String},
    {"trailingValidationBlock", "[B", 228, 16, Rule::Bytes},
    {"clientRequestTime", "J", 244, 4, Rule::U32Long, Presence::Optional},
    timeSecondsRow("maintenancePeriodStart", 248),
    timeSecondsRow("maintenancePeriodEnd", 252),
};

constexpr FieldRow kBorrowClientRows[] = {
    {"status", "J", 0, 4, Rule::U32Long},
    {"enableBlock", "S", 4, 2, Rule::U16Short},
    {"cps", "S", 6, 2, Rule::U16Short},
    {"firmCode", "J", 8, 4, Rule::U32Long},
    {"productCode", "J", 12, 4, Rule::U32Long},
    {"updateProgSeq", "[B", 16, 32, Rule::Bytes},
    {"serverID", "[B", 48, 22, Rule::Bytes},
    {"serverBoxMask", "S", 70, 2, Rule::U16Short},
    {"serverBoxSerial", "J", 72, 4, Rule::U32Long},
    {"serverName", kStringSig, 76, 140, Rule::Text8String},
};

// The licence counts are one optional group, written only when the item reports used licences.
constexpr size_t kUsedLicensesRow = 7;
constexpr size_t kFreeLicensesRow = 8;
constexpr FieldRow kBorrowItemRows[] = {
    {"cps", "S", 0, 2, Rule::U16Short},
    {"firmCode", "J", 4, 4, Rule::U32Long},
    {"productCode", "J", 8, 4, Rule::U32Long},
    {"featureMap", "J", 12, 4, Rule::U32Long},
    {"licenseQuantity", "J", 16, 4, Rule::U32Long},
    {"checkoutDuration", "J", 20, 4, Rule::U32Long},
    {"serverID", "[B", 24, 36, Rule::Bytes},
    {"usedLicenses", "S", 60, 2, Rule::Custom, Presence::GroupHead},
    {"freeLicenses", "S", 62, 2, Rule::Custom, Presence::GroupMember},
};

static_assert(rowsFit(kAccessRows, std::size(kAccessRows), sizeof(VXACCESS)), "VXACCESS rows");
static_assert(rowsFit(kAccess2Rows, std::size(kAccess2Rows), sizeof(VXACCESS2)), "VXACCESS2 rows");
static_assert(rowsFit(kBorrowDataRows, std::size(kBorrowDataRows), sizeof(VXBORROWDATA)), "VXBORROWDATA rows");
static_assert(rowsFit(kBorrowClientRows, std::size(kBorrowClientRows), sizeof(VXBORROWCLIENT)),
              "VXBORROWCLIENT rows");
static_assert(rowsFit(kBorrowItemRows, std::size(kBorrowItemRows), sizeof(VXBORROWITEM)), "VXBORROWITEM rows");
static_assert(kBorrowItemRows[kUsedLicensesRow].offset == offsetof(VXBORROWITEM, usedLicenses) &&
                  kBorrowItemRows[kFreeLicensesRow].offset == offsetof(VXBORROWITEM, freeLicenses),
              "licence count rows");

// usedLicenses and freeLicenses: both are written, as 16-bit patterns, only when the native
// usedLicenses is non-zero; a zero leaves the Java values as they were.
bool writeLicenseCounts(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    const auto* item = reinterpret_cast<const VXBORROWITEM*>(rec);
    const jfieldID used = fieldId(gVXBORROWITEM, kUsedLicensesRow);
    if (!used || !item->usedLicenses) return true;
    env->SetShortField(obj, used, u16ToShort(item->usedLicenses));
    env->SetShortField(obj, fieldId(gVXBORROWITEM, kFreeLicensesRow), u16ToShort(item->freeLicenses));
    return true;
}

}  // namespace

RecordType gVXACCESS{ClassCache{"com/tesk/vx/Varnix$VXACCESS"}, kAccessRows, std::size(kAccessRows),
                     sizeof(VXACCESS)};
RecordType gVXACCESS2{ClassCache{"com/tesk/vx/Varnix$VXACCESS2"}, kAccess2Rows, std::size(kAccess2Rows),
                      sizeof(VXACCESS2)};
RecordType gVXBORROWDATA{ClassCache{"com/tesk/vx/Varnix$VXBORROWDATA"}, kBorrowDataRows,
                         std::size(kBorrowDataRows), sizeof(VXBORROWDATA)};
RecordType gVXBORROWCLIENT{ClassCache{"com/tesk/vx/Varnix$VXBORROWCLIENT"}, kBorrowClientRows,
                           std::size(kBorrowClientRows), sizeof(VXBORROWCLIENT)};
RecordType gVXBORROWITEM{ClassCache{"com/tesk/vx/Varnix$VXBORROWITEM"}, kBorrowItemRows, std::size(kBorrowItemRows),
                         sizeof(VXBORROWITEM), nullptr, writeLicenseCounts};

bool cacheIds_VXACCESS(JNIEnv* env) { return cacheIds(env, gVXACCESS); }
bool fromJava_VXACCESS(JNIEnv* env, jobject obj, VXACCESS* rec) { return readRecord(env, gVXACCESS, obj, bytesOf(rec)); }

bool cacheIds_VXACCESS2(JNIEnv* env) { return cacheIds(env, gVXACCESS2); }
bool fromJava_VXACCESS2(JNIEnv* env, jobject obj, VXACCESS2* rec) { return readRecord(env, gVXACCESS2, obj, bytesOf(rec)); }

bool cacheIds_VXBORROWDATA(JNIEnv* env) { return cacheIds(env, gVXBORROWDATA); }
bool fromJava_VXBORROWDATA(JNIEnv* env, jobject obj, VXBORROWDATA* rec) { return readRecord(env, gVXBORROWDATA, obj, bytesOf(rec)); }
bool toJava_VXBORROWDATA(JNIEnv* env, const VXBORROWDATA* rec, jobject obj) { return writeRecord(env, gVXBORROWDATA, bytesOf(rec), obj); }

bool cacheIds_VXBORROWCLIENT(JNIEnv* env) { return cacheIds(env, gVXBORROWCLIENT); }
bool toJava_VXBORROWCLIENT(JNIEnv* env, const VXBORROWCLIENT* rec, jobject obj) { return writeRecord(env, gVXBORROWCLIENT, bytesOf(rec), obj); }

bool cacheIds_VXBORROWITEM(JNIEnv* env) { return cacheIds(env, gVXBORROWITEM); }
bool toJava_VXBORROWITEM(JNIEnv* env, const VXBORROWITEM* rec, jobject obj) { return writeRecord(env, gVXBORROWITEM, bytesOf(rec), obj); }

}  // namespace vx
