// The optimisation-proof wipe, one form per compiler family.
#include "platform.h"

#include <cstring>

#if defined(_MSC_VER)
#include <windows.h>
#endif

namespace vx {

void secureWipe(void* p, size_t n) noexcept
{
    if (!p || !n) return;
#if defined(_MSC_VER)
    SecureZeroMemory(p, n);
#else
    std::memset(p, 0, n);
    // The asm claims to read the memory, so the stores above cannot be treated as dead.
    __asm__ __volatile__("" : : "r"(p) : "memory");
#endif
}

}  // namespace vx
