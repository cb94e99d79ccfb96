// Tables and converters of the remote update records, each row by its struct member and rule.
// The reserved bytes of VXFAS belong to the runtime and are never transferred.
#include "records/remote.h"

#include "frame/bytes.h"
#include "frame/rules.h"

namespace vx {

namespace {

constexpr auto kSerialRows = rowTable<VXSERIAL>(
    VX_ROW(VXSERIAL, serial, U32Long),
    VX_ROW(VXSERIAL, mask, U16Short),
    VX_ROW(VXSERIAL, reserved, U16Short));

constexpr auto kFasRows = rowTable<VXFAS>(
    VX_ROW(VXFAS, select, U32Long),
    VX_ROW(VXFAS, itemType, U32Long),
    VX_ROW(VXFAS, serial, U32Long),
    VX_ROW(VXFAS, mask, U16Long),
    VX_ROW(VXFAS, firmCode, U32Long),
    VX_ROW(VXFAS, result, U32Long));

}  // namespace

RecordType gVXSERIAL = recordType<VXSERIAL, kSerialRows>();
RecordType gVXFAS = recordType<VXFAS, kFasRows>();

}  // namespace vx
