// Portability: symbol visibility, compiler barriers and the wipe that survives optimisation.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define VX_INTERNAL
#else
#define VX_INTERNAL __attribute__((visibility("hidden")))
#endif

namespace vx {

// Overwrites n bytes with zeros in a way the compiler may not drop, even right before free.
void secureWipe(void* p, size_t n) noexcept;

}  // namespace vx
