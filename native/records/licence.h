// The licence description record that vxGetLicenseInfo lists, with its writer.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"

#pragma pack(push, 1)

struct VXLICENSEINFO {
    uint32_t ctrl;
    uint32_t firmCode;
    uint32_t idOem;
    uint32_t fsbFirmCode;
    uint32_t fsbProductCode;
    uint8_t notTransferred[4];
    char description[256];
    char firmItemText[256];
};

#pragma pack(pop)

static_assert(sizeof(VXLICENSEINFO) == 536, "VXLICENSEINFO");
static_assert(offsetof(VXLICENSEINFO, fsbProductCode) == 16 && offsetof(VXLICENSEINFO, description) == 24 &&
                  offsetof(VXLICENSEINFO, firmItemText) == 280,
              "VXLICENSEINFO");

namespace vx {

VX_DECLARE_RECORD(VXLICENSEINFO, "com/tesk/vx/Varnix$VXLICENSEINFO");

// The writer appends the texts.

}  // namespace vx
