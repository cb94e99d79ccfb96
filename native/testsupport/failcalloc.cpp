// Preloaded (LD_PRELOAD) into the child JVMs of the tests of records that cannot be allocated:
// calloc fails for the exact sizes that VX_FAIL_CALLOC_SIZES names (decimal, separated by
// commas) and is glibc's own otherwise. An address limit cannot make an allocation of a few
// kilobytes fail without starving the JVM itself; these sizes are the bridge's heap records.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_calloc(size_t count, size_t size);

namespace {

constexpr size_t kMaxSizes = 32;
size_t gSizes[kMaxSizes];
size_t gCount = 0;
std::atomic<int> gState{0};  // 0: not read yet, 1: being read, 2: ready

// Reads the list once, without allocating (calloc may be called before anything else).
void readSizes()
{
    int expected = 0;
    if (!gState.compare_exchange_strong(expected, 1)) {
        while (gState.load() != 2) {}
        return;
    }
    if (const char* p = std::getenv("VX_FAIL_CALLOC_SIZES")) {
        size_t value = 0;
        bool digits = false;
        for (;; ++p) {
            if (*p >= '0' && *p <= '9') {
                value = value * 10 + static_cast<size_t>(*p - '0');
                digits = true;
                continue;
            }
            if (digits && gCount < kMaxSizes) gSizes[gCount++] = value;
            value = 0;
            digits = false;
            if (!*p) break;
        }
    }
    gState.store(2);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* calloc(size_t count, size_t size)
{
    if (gState.load(std::memory_order_acquire) != 2) readSizes();
    for (size_t i = 0; i < gCount; ++i) {
        if (count != 0 && size == gSizes[i] / count && size * count == gSizes[i]) {
            errno = ENOMEM;
            return nullptr;
        }
    }
    return __libc_calloc(count, size);
}
