// Table and writer of the licence description record, each row by its struct member and rule.
// Bytes 20 to 23 are not transferred.
#include "records/licence.h"

#include "frame/bytes.h"
#include "frame/rules.h"

namespace vx {

namespace {

constexpr auto kLicenseInfoRows = rowTable<VXLICENSEINFO>(
    VX_ROW(VXLICENSEINFO, ctrl, U32Long),
    VX_ROW(VXLICENSEINFO, firmCode, U32Long),
    VX_ROW(VXLICENSEINFO, idOem, U32Long),
    VX_ROW(VXLICENSEINFO, fsbFirmCode, U32Long),
    VX_ROW(VXLICENSEINFO, fsbProductCode, U32Long),
    VX_ROW(VXLICENSEINFO, description, Text8Buffer),
    VX_ROW(VXLICENSEINFO, firmItemText, Text8Buffer));

}  // namespace

RecordType gVXLICENSEINFO = recordType<VXLICENSEINFO, kLicenseInfoRows>();

}  // namespace vx
