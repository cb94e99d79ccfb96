// The stand-in's table of runtime operations, expanded from the operation list: each argument's
// kind, so that a call can be recorded (scalars, and the bytes behind every pointer) and scripted
// writes kept in bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../frame/operations.h"

namespace standin {

enum class Arg : uint8_t {
    Handle,  // 64-bit handle
    U32,     // control value, code, size, length or count
    Buf,     // buffer of (argument sizeArg) x unit bytes
    Fixed,   // record of `unit` bytes without a size argument
    Text8,   // zero-terminated 8-bit text
    Text16,  // zero-terminated 16-bit text
    OutU32,  // address of a u32 (in/out)
    OutPtr,  // address of a pointer that receives a block the runtime allocates
};

// Every kind but the two scalars passes an address.
constexpr bool isPointer(Arg kind) { return kind != Arg::Handle && kind != Arg::U32; }

struct ArgSpec {
    Arg kind;
    uint8_t sizeArg = 0;
    uint32_t unit = 1;
    bool out = false;  // a pointer to writable memory (its C type is not const): the runtime may write there
};

constexpr size_t kMaxArgs = 9;

struct OpSpec {
    const char* name;
    uint16_t ordinal;
    uint8_t argc;
    ArgSpec args[kMaxArgs];
};

enum Op : int {
#define STANDIN_OP_ENUM(op, ordinal, params) k##op,
    VX_OPERATIONS(STANDIN_OP_ENUM)
#undef STANDIN_OP_ENUM
    kOpCount
};

extern const OpSpec kOps[kOpCount];

// Bytes behind pointer argument i of a call with the given arguments (0 for scalars).
size_t pointerSize(const OpSpec& op, size_t i, const uint64_t* args);

}  // namespace standin
