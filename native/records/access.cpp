// Tables and converters of the access and borrow records. Each table lists the Java fields in
// their documented order, each by its struct member and rule.
#include "records/access.h"

#include "frame/bytes.h"
#include "frame/numbers.h"
#include "frame/rules.h"

namespace vx {

namespace {

// productItemReference is a u16 here and a sign-extended 32-bit value in VXACCESS2.
constexpr auto kAccessRows = rowTable<VXACCESS>(
    VX_ROW(VXACCESS, ctrl, U32Long),
    VX_ROW(VXACCESS, firmCode, U32Long),
    VX_ROW(VXACCESS, productCode, U32Long),
    VX_ROW(VXACCESS, featureCode, U32Long),
    VX_ROW(VXACCESS, usedRuntimeVersion, U32Long),
    VX_ROW(VXACCESS, idProcess, U32Long),
    VX_ROW(VXACCESS, productItemReference, U16Short),
    VX_ROW(VXACCESS, ipv4address, Bytes),
    VX_RECORD(VXACCESS, boxInfo).named("vxBoxInfo"));

// Reserved members have no row, so they keep the zeros the native put there. productItemReference
// uses a signed rule because its member is 32 bits wide: a Java short of -2 becomes 0xFFFFFFFE
// here but 0xFFFE in VXACCESS. borrowData and credential are nested records, converted in place
// inside the outer struct.
constexpr auto kAccess2Rows = rowTable<VXACCESS2>(
    VX_ROW(VXACCESS2, ctrl, U32Long),
    VX_ROW(VXACCESS2, firmCode, U32Long),
    VX_ROW(VXACCESS2, productCode, U32Long),
    VX_ROW(VXACCESS2, featureCode, U32Long),
    VX_ROW(VXACCESS2, usedRuntimeVersion, U32Long),
    VX_ROW(VXACCESS2, productItemReference, I32SignedShort),
    VX_ROW(VXACCESS2, minBoxMajorVersion, U8Short),
    VX_ROW(VXACCESS2, minBoxMinorVersion, U8Short),
    VX_ROW(VXACCESS2, boxMask, U16Short),
    VX_ROW(VXACCESS2, serialNumber, U32Long),
    VX_ROW(VXACCESS2, extendedSerial, U32Long).optional(),
    VX_ROW(VXACCESS2, servername, Text8Buffer),
    VX_RECORD(VXACCESS2, borrowData).optional(),
    VX_RECORD(VXACCESS2, credential));

// Serves both directions, so a changed row affects what is read from Java as well as what is
// written back. The two maintenance times use their own seconds rule instead of the plain U32Long
// of clientRequestTime.
constexpr auto kBorrowDataRows = rowTable<VXBORROWDATA>(
    VX_ROW(VXBORROWDATA, status, U32Long),
    VX_ROW(VXBORROWDATA, enableBlock, U16Short),
    VX_ROW(VXBORROWDATA, cps, U16Short),
    VX_ROW(VXBORROWDATA, firmCode, U32Long),
    VX_ROW(VXBORROWDATA, productCode, U32Long),
    VX_ROW(VXBORROWDATA, featureMap, U32Long),
    VX_ROW(VXBORROWDATA, boxMask, U16Short),
    VX_ROW(VXBORROWDATA, boxSerial, U32Long),
    VX_ROW(VXBORROWDATA, serialPublicKey, Bytes),
    VX_ROW(VXBORROWDATA, serverID, Bytes),
    VX_ROW(VXBORROWDATA, clientName, Text8String),
    VX_ROW(VXBORROWDATA, trailingValidationBlock, Bytes),
    VX_ROW(VXBORROWDATA, clientRequestTime, U32Long).optional(),
    VX_TIME_SECONDS(VXBORROWDATA, maintenancePeriodStart),
    VX_TIME_SECONDS(VXBORROWDATA, maintenancePeriodEnd));

// The rows cover the whole struct, which has no reserved bytes. serverID is 22 bytes here, against
// 8 in VXBORROWDATA and 36 in VXBORROWITEM, so the arrays are not interchangeable between the
// records.
constexpr auto kBorrowClientRows = rowTable<VXBORROWCLIENT>(
    VX_ROW(VXBORROWCLIENT, status, U32Long),
    VX_ROW(VXBORROWCLIENT, enableBlock, U16Short),
    VX_ROW(VXBORROWCLIENT, cps, U16Short),
    VX_ROW(VXBORROWCLIENT, firmCode, U32Long),
    VX_ROW(VXBORROWCLIENT, productCode, U32Long),
    VX_ROW(VXBORROWCLIENT, updateProgSeq, Bytes),
    VX_ROW(VXBORROWCLIENT, serverID, Bytes),
    VX_ROW(VXBORROWCLIENT, serverBoxMask, U16Short),
    VX_ROW(VXBORROWCLIENT, serverBoxSerial, U32Long),
    VX_ROW(VXBORROWCLIENT, serverName, Text8String));

// The licence counts are one optional group, written only when the item reports used licences.
constexpr auto kBorrowItemRows = rowTable<VXBORROWITEM>(
    VX_ROW(VXBORROWITEM, cps, U16Short),
    VX_ROW(VXBORROWITEM, firmCode, U32Long),
    VX_ROW(VXBORROWITEM, productCode, U32Long),
    VX_ROW(VXBORROWITEM, featureMap, U32Long),
    VX_ROW(VXBORROWITEM, licenseQuantity, U32Long),
    VX_ROW(VXBORROWITEM, checkoutDuration, U32Long),
    VX_ROW(VXBORROWITEM, serverID, Bytes),
    VX_CUSTOM(VXBORROWITEM, usedLicenses, "S").groupHead(),
    VX_CUSTOM(VXBORROWITEM, freeLicenses, "S").groupMember());
// Looked up by name at compile time, so rows can be added or moved above without touching
// writeLicenseCounts. Renaming a row means changing the string here too.
constexpr size_t kUsedLicensesRow = rowIndex(kBorrowItemRows, "usedLicenses");
constexpr size_t kFreeLicensesRow = rowIndex(kBorrowItemRows, "freeLicenses");

// usedLicenses and freeLicenses: both are written, as 16-bit patterns, only when the native
// usedLicenses is non-zero; a zero leaves the Java values as they were.
bool writeLicenseCounts(JNIEnv* env, const uint8_t* rec, jobject obj)
{
    // The struct is packed to an alignment of one byte, so the cast puts no alignment demand on
    // rec.
    const auto* item = reinterpret_cast<const VXBORROWITEM*>(rec);
    const jfieldID used = fieldId(gVXBORROWITEM, kUsedLicensesRow);
    // A null id means the Java class offers no such field to write. Neither case is an error,
    // hence true. With usedLicenses 0 and freeLicenses 5, the 5 is not written either.
    if (!used || !item->usedLicenses) return true;
    // Java has no unsigned short, so counts above 32767 arrive negative: 40000 becomes -25536, and
    // the Java side gets the count back by masking with 0xFFFF.
    env->SetShortField(obj, used, u16ToShort(item->usedLicenses));
    // This id is not tested on its own: it relies on the group, whose head was found above. Taking
    // freeLicenses out of the group would need a separate null test, since SetShortField must not
    // get a null id.
    env->SetShortField(obj, fieldId(gVXBORROWITEM, kFreeLicensesRow), u16ToShort(item->freeLicenses));
    // Setting a primitive field raises no Java exception, so there is no failure to report.
    return true;
}

}  // namespace

// Each descriptor binds a struct to its row table and is what the generic cacheIds, readRecord and
// writeRecord work on. They stand outside the unnamed namespace so that other source files can
// link to them, and are not const because cacheIds receives them to fill.
RecordType gVXACCESS = recordType<VXACCESS, kAccessRows>();
RecordType gVXACCESS2 = recordType<VXACCESS2, kAccess2Rows>();
RecordType gVXBORROWDATA = recordType<VXBORROWDATA, kBorrowDataRows>();
RecordType gVXBORROWCLIENT = recordType<VXBORROWCLIENT, kBorrowClientRows>();
// The two custom rows need code of their own, and writeLicenseCounts supplies it for writing. The
// argument before it is null, in line with this record having no fromJava function.
RecordType gVXBORROWITEM = recordType<VXBORROWITEM, kBorrowItemRows>(nullptr, writeLicenseCounts);

}  // namespace vx
