// Uniform mode: one configured result for every operation and the same bytes in every writable
// buffer, whatever thread calls and in whatever order, so that many threads racing through the
// bridge must each see exactly what one thread sees alone. No lock, nothing recorded.
#include <atomic>
#include <cstring>

#include "double.h"
#include "standin.h"

namespace standin {

namespace {

std::atomic<uint32_t> gResult{1};
constexpr size_t kPatternSize = 1 << 20;

// Letters, digits and a two-byte character, with a zero every 23 bytes: texts are short, valid
// and end inside their fields, and numbers read from any offset are large and varied.
const uint8_t* pattern()
{
    static const uint8_t* bytes = [] {
        static uint8_t p[kPatternSize];
        for (size_t i = 0; i < kPatternSize; ++i) {
            const size_t k = i % 23;
            p[i] = k == 22 ? 0 : k == 7 ? 0xC3 : k == 8 ? 0xA9 : static_cast<uint8_t>("Ab3xQz9"[(i / 23 + k) % 7]);
        }
        return p;
    }();
    return bytes;
}

}  // namespace

uint32_t uniformAnswer(Op op, const uint64_t* args)
{
    const OpSpec& shape = kOps[op];
    const uint32_t result = gResult.load(std::memory_order_relaxed);
    for (size_t i = 0; i < shape.argc; ++i) {
        const ArgSpec& a = shape.args[i];
        if (!a.out || !args[i]) continue;
        void* p = reinterpret_cast<void*>(static_cast<uintptr_t>(args[i]));
        if (a.kind == Arg::OutPtr) {
            std::memset(p, 0, sizeof(void*));
        } else if (a.kind == Arg::OutU32) {
            std::memcpy(p, &result, sizeof result);
        } else {
            // The pattern repeats over the whole buffer, so that every record of a long list is filled.
            auto* out = static_cast<uint8_t*>(p);
            for (size_t done = 0, size = pointerSize(shape, i, args); done < size; done += kPatternSize)
                std::memcpy(out + done, pattern(), size - done < kPatternSize ? size - done : kPatternSize);
        }
    }
    return result;
}

void prepareUniform() { pattern(); }

}  // namespace standin

STANDIN_API void vxstandin_set_uniform_result(uint32_t result)
{
    standin::gResult.store(result, std::memory_order_relaxed);
}
