// The last-error codes the bridge sets when it refuses a call, the one way of refusing, and the
// outcome of a step that may refuse.
//
// House rule: where a native has no documented test for a null object argument that it
// cannot do without, it refuses with kMissingArgument before touching any Java object.
#pragma once

#include <jni.h>

#include <cstdint>

namespace vx {

enum ErrorCode : uint32_t {
    kMissingArgument = 105,    // a needed argument is null or empty
    kNoMemory = 108,           // a heap buffer could not be allocated
    kMissingSignedTime = 112,  // the VXSIGNEDTIME argument is null
    kRefused = 304,            // the overloads the bridge never serves
};

// The zero result of a refused native, as its jint or jlong: `return refuse(kNoMemory);`.
struct Refusal {
    constexpr operator jint() const noexcept { return 0; }
    constexpr operator jlong() const noexcept { return 0; }
};

// Leaves the code for vxGetLastErrorCode; the native returns the refusal as its result.
Refusal refuse(ErrorCode code) noexcept;

// What a step that checks or copies the caller's arguments before the runtime is called comes
// to. Whatever is not Ok, the native returns 0 at once and makes no further JNI call.
enum class Outcome : uint8_t {
    Ok,
    Refused,      // the step has left its last-error code; nothing is pending
    JavaPending,  // a Java error is pending
};

}  // namespace vx
