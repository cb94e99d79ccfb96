// How much memory the bridge takes for one call: on its stack, and on the heap at the runtime's word.
#pragma once

#include <cstddef>

namespace vx {

// Records up to this size live in the native's own frame; larger ones on the heap. Together
// with the build's stack check (no frame of the bridge above 8 KiB) this keeps every native
// inside the 32 KiB of stack that the Windows x64 JVM promises native code.
constexpr size_t kStackRecordLimit = 4096;

// The largest heap buffer a native allocates because the runtime asked for it (a size or count
// that the runtime answered, as opposed to one the caller's arrays give). A larger answer is
// treated as a buffer that cannot be allocated, refused with 108: no list or text that the
// runtime hands out comes near it, and a corrupt answer of up to 4 GiB would otherwise cost a
// multi-gigabyte allocation on every call.
constexpr size_t kMaxRuntimeSizedBuffer = size_t{256} << 20;

}  // namespace vx
