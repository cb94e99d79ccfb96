// Tables and writers of the box entry and entry information records. Each table lists the Java
// fields in their documented order, each by its struct member and rule.
#include "records/entries.h"

#include "frame/bytes.h"
#include "frame/rules.h"

namespace vx {

namespace {

// A Java field that the cache looks up with the others and that no converter ever reads or
// writes. The record gives it no place, so its row stands on the record's first byte.
constexpr FieldRow lookedUpOnly(const char* javaName, const char* sig) noexcept
{
    return makeRow(javaName, 0, 1, Rule::Custom, sig);
}

// Both times are written only into objects the fields already hold. Classes of older bindings
// have no productItemRef.
constexpr auto kBoxEntryRows = rowTable<VXBOXENTRY>(
    VX_ROW(VXBOXENTRY, fiCtrl, U32Long),
    VX_ROW(VXBOXENTRY, firmCode, U32Long),
    VX_ROW(VXBOXENTRY, firmAccessCounter, U16Short),
    VX_ROW(VXBOXENTRY, reserve1, U16Short),
    VX_ROW(VXBOXENTRY, firmUpdateCounter, U32Long),
    VX_ROW(VXBOXENTRY, firmPreciseTime, U32Long),
    VX_ROW(VXBOXENTRY, firmItemText, Text16Buffer),
    VX_ROW(VXBOXENTRY, setPios, U32Long),
    VX_ROW(VXBOXENTRY, productCode, U32Long),
    VX_ROW(VXBOXENTRY, featureMap, U32Long),
    VX_ROW(VXBOXENTRY, unitCounter, U32Long),
    VX_RECORD(VXBOXENTRY, vxExpirationTime),
    VX_RECORD(VXBOXENTRY, vxActivationTime),
    VX_ROW(VXBOXENTRY, dependencyPC, U8Long),
    VX_ROW(VXBOXENTRY, dependencyFM, U8Long),
    VX_ROW(VXBOXENTRY, dependencyUC, U8Long),
    VX_ROW(VXBOXENTRY, dependencyET, U8Long),
    VX_ROW(VXBOXENTRY, dependencyAT, U8Long),
    lookedUpOnly("reserve2", "[B"),
    VX_ROW(VXBOXENTRY, productItemRef, U16Long).optional());

// Four times receive a new object when their field is null; activationTime is written only into
// an object the field already holds.
constexpr auto kBoxEntry2Rows = rowTable<VXBOXENTRY2>(
    VX_ROW(VXBOXENTRY2, fiCtrl, U32Long),
    VX_ROW(VXBOXENTRY2, firmCode, U32Long),
    VX_ROW(VXBOXENTRY2, firmAccessCounter, U16Short),
    VX_ROW(VXBOXENTRY2, firmUpdateCounter, U32Long),
    VX_ROW(VXBOXENTRY2, firmPreciseTime, U32Long),
    VX_ROW(VXBOXENTRY2, firmItemText, Text16Buffer),
    VX_ROW(VXBOXENTRY2, setNativePios, U32Long),
    VX_ROW(VXBOXENTRY2, setEffectivePios, U32Long),
    VX_ROW(VXBOXENTRY2, setPios, U32Long),
    VX_ROW(VXBOXENTRY2, productCode, U32Long),
    VX_ROW(VXBOXENTRY2, featureMap, U32Long),
    VX_RECORD(VXBOXENTRY2, maintenancePeriodStart).createWhenNull(),
    VX_RECORD(VXBOXENTRY2, maintenancePeriodEnd).createWhenNull(),
    VX_ROW(VXBOXENTRY2, unitCounter, U32Long),
    VX_RECORD(VXBOXENTRY2, expirationTime).createWhenNull(),
    VX_RECORD(VXBOXENTRY2, activationTime),
    VX_ROW(VXBOXENTRY2, usagePeriodLifeTime, U32Long),
    VX_RECORD(VXBOXENTRY2, usagePeriodStartTime).createWhenNull(),
    VX_ROW(VXBOXENTRY2, licenseQuantity, U32Long),
    VX_ROW(VXBOXENTRY2, dependencyPC, U8Byte),
    VX_ROW(VXBOXENTRY2, dependencyFM, U8Byte),
    VX_ROW(VXBOXENTRY2, dependencyMP, U8Byte),
    VX_ROW(VXBOXENTRY2, dependencyUC, U8Byte),
    VX_ROW(VXBOXENTRY2, dependencyET, U8Byte),
    VX_ROW(VXBOXENTRY2, dependencyAT, U8Byte),
    lookedUpOnly("dependencyUP", "B"),
    lookedUpOnly("dependencyLQ", "B"),
    VX_ROW(VXBOXENTRY2, productItemRef, U16Long));

constexpr auto kInternalEntryInfoRows = rowTable<VXINTERNALENTRYINFO>(
    VX_ROW(VXINTERNALENTRYINFO, firmItemReference, U16Short),
    VX_ROW(VXINTERNALENTRYINFO, productItemReference, U16Short),
    VX_ROW(VXINTERNALENTRYINFO, firmItemType, U32Long),
    VX_ROW(VXINTERNALENTRYINFO, firmUpdateCounter, U32Long),
    VX_ROW(VXINTERNALENTRYINFO, reserve, U32Long));

// Both texts replace what their fields held; an empty text gives an empty String.
constexpr auto kCloudLicenseInfoRows = rowTable<VXCLOUDLICENSEINFO>(
    VX_ROW(VXCLOUDLICENSEINFO, boxMask, U16Short),
    VX_ROW(VXCLOUDLICENSEINFO, serialNumber, U32Long),
    VX_ROW(VXCLOUDLICENSEINFO, extendedSerial, U32Long),
    VX_ROW(VXCLOUDLICENSEINFO, firmCode, U32Long),
    VX_ROW(VXCLOUDLICENSEINFO, status, U32Long),
    VX_ROW(VXCLOUDLICENSEINFO, url, Text8String),
    VX_ROW(VXCLOUDLICENSEINFO, vxActId, Text8String));

constexpr auto kEnableLookupEntryRows = rowTable<VXENABLING_ENABLELOOKUPENTRY>(
    VX_ROW(VXENABLING_ENABLELOOKUPENTRY, option, U16Short),
    VX_ROW(VXENABLING_ENABLELOOKUPENTRY, enableBlockIndex, U8Byte),
    VX_ROW(VXENABLING_ENABLELOOKUPENTRY, enableLevel, U8Byte),
    VX_ROW(VXENABLING_ENABLELOOKUPENTRY, disableLevel, U8Byte),
    lookedUpOnly("reserved", "[B"));

}  // namespace

RecordType gVXBOXENTRY = recordType<VXBOXENTRY, kBoxEntryRows>();
RecordType gVXBOXENTRY2 = recordType<VXBOXENTRY2, kBoxEntry2Rows>();
RecordType gVXINTERNALENTRYINFO = recordType<VXINTERNALENTRYINFO, kInternalEntryInfoRows>();
RecordType gVXCLOUDLICENSEINFO = recordType<VXCLOUDLICENSEINFO, kCloudLicenseInfoRows>();
RecordType gVXENABLING_ENABLELOOKUPENTRY = recordType<VXENABLING_ENABLELOOKUPENTRY, kEnableLookupEntryRows>();

}  // namespace vx
