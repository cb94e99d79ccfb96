// The operations of the runtime client library, declared from the operation list. Handles are
// 64 bits wide; control values, codes, sizes, lengths and counts are unsigned 32-bit; records and
// buffers pass by address; every result is unsigned 32-bit. The Windows build imports them by
// ordinal.
#pragma once

#include <cstdint>

#include "operations.h"

extern "C" {

#define VX_DECLARE_OPERATION(op, ordinal, params) \
    uint32_t op(VX_EACH_PARAMETER(VX_PARAMETER_DECLARATION, params));
VX_OPERATIONS(VX_DECLARE_OPERATION)
#undef VX_DECLARE_OPERATION

}  // extern "C"
