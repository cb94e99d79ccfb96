// The last-error codes the bridge sets when it refuses a call, and the one way of refusing.
//
// House rule: where a native has no documented test for a null object argument that it
// cannot do without, it refuses with kMissingArgument before touching any Java object.
#pragma once

#include <cstdint>

namespace vx {

enum ErrorCode : uint32_t {
    kMissingArgument = 105,    // a needed argument is null or empty
    kNoMemory = 108,           // a heap buffer could not be allocated
    kMissingSignedTime = 112,  // the VXSIGNEDTIME argument is null
    kRefused = 304,            // the overloads the bridge never serves
};

// Leaves the code for vxGetLastErrorCode and yields the native's zero result.
uint32_t refuse(ErrorCode code) noexcept;

}  // namespace vx
