// Tables and writers of the network information records, each row by its struct member and
// rule, in the order the fields are written. productItemReference is 16 bits wide (a short in
// clusters, a long in users) except in the extended user record, which also keeps mask first.
#include "records/netinfo.h"

#include "frame/bytes.h"
#include "frame/rules.h"

namespace vx {

namespace {

constexpr auto kClusterRows = rowTable<VXNETINFOCLUSTER>(
    VX_ROW(VXNETINFOCLUSTER, serial, U32Long),
    VX_ROW(VXNETINFOCLUSTER, mask, U16Short),
    VX_ROW(VXNETINFOCLUSTER, productItemReference, U16Short),
    VX_ROW(VXNETINFOCLUSTER, firmCode, U32Long),
    VX_ROW(VXNETINFOCLUSTER, productCode, U32Long),
    VX_ROW(VXNETINFOCLUSTER, featureMap, U32Long),
    VX_ROW(VXNETINFOCLUSTER, userLimitLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, noUserLimitLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, exclusiveLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, stationShareLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, usedLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, freeLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, totalLicenses, U32Long),
    VX_ROW(VXNETINFOCLUSTER, licenseQuantity, U32Long),
    VX_ROW(VXNETINFOCLUSTER, reserved, U32Long));

// Older classes call the creation time `reserved`.
constexpr auto kUserRows = rowTable<VXNETINFOUSER>(
    VX_ROW(VXNETINFOUSER, serial, U32Long),
    VX_ROW(VXNETINFOUSER, mask, U16Short),
    VX_ROW(VXNETINFOUSER, productItemReference, U16Long),
    VX_ROW(VXNETINFOUSER, firmCode, U32Long),
    VX_ROW(VXNETINFOUSER, productCode, U32Long),
    VX_ROW(VXNETINFOUSER, featureMap, U32Long),
    VX_ROW(VXNETINFOUSER, id, U32Long),
    VX_ROW(VXNETINFOUSER, accessMode, U32Long),
    VX_ROW(VXNETINFOUSER, ulCreationTime, U32Long).fallback("reserved"),
    VX_ROW(VXNETINFOUSER, clientIP, Text8Buffer));

// Older classes have no lastAccessTime; the value is then dropped. A null credential is skipped.
constexpr auto kUserExtRows = rowTable<VXNETINFOUSER_EXT>(
    VX_ROW(VXNETINFOUSER_EXT, serial, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, mask, U16Short),
    VX_ROW(VXNETINFOUSER_EXT, productItemReference, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, firmCode, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, productCode, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, featureMap, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, id, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, accessMode, U32Long),
    VX_ROW(VXNETINFOUSER_EXT, lastAccessTime, U32Long).optional(),
    VX_ROW(VXNETINFOUSER_EXT, clientAddress, Text8Buffer),
    VX_RECORD(VXNETINFOUSER_EXT, credential));

}  // namespace

RecordType gVXNETINFOCLUSTER = recordType<VXNETINFOCLUSTER, kClusterRows>();
RecordType gVXNETINFOUSER = recordType<VXNETINFOUSER, kUserRows>();
RecordType gVXNETINFOUSER_EXT = recordType<VXNETINFOUSER_EXT, kUserExtRows>();

}  // namespace vx
