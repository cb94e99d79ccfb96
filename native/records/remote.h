// The records of remote updates: the serials an update file addresses, and the per-item
// selection and result records of an update that is executed.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "frame/record.h"

#pragma pack(push, 1)

struct VXSERIAL {
    uint32_t serial;
    uint16_t mask;
    uint16_t reserved;
};

struct VXFAS {
    uint32_t select;
    uint32_t itemType;
    uint32_t serial;
    uint16_t mask;
    uint8_t reserved1[2];
    uint32_t firmCode;
    uint8_t reserved2[80];
    uint32_t result;
    uint8_t reserved3[40];
};

#pragma pack(pop)

static_assert(sizeof(VXSERIAL) == 8 && offsetof(VXSERIAL, mask) == 4 && offsetof(VXSERIAL, reserved) == 6,
              "VXSERIAL");
static_assert(sizeof(VXFAS) == 144, "VXFAS");
static_assert(offsetof(VXFAS, serial) == 8 && offsetof(VXFAS, mask) == 12 && offsetof(VXFAS, firmCode) == 16 &&
                  offsetof(VXFAS, result) == 100,
              "VXFAS");

namespace vx {

VX_DECLARE_RECORD(VXSERIAL, "com/tesk/vx/Varnix$VXSERIAL");
VX_DECLARE_RECORD(VXFAS, "com/tesk/vx/Varnix$VXFAS");

}  // namespace vx
