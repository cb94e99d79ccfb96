// Fixed answers for benchmarks: every binding under measurement meets the same runtime cost.
#include <cstring>

#include "double.h"

namespace standin {

namespace {

constexpr uint32_t kFastVersion = 0x0102002Au;
constexpr uint32_t kFastHandle = 0x80000001u;  // bit 31 set: the bridge must zero-extend it
constexpr size_t kPatternSize = 1 << 20;

// ASCII letters with a zero every 16 bytes, so that text fields hold short valid texts.
const uint8_t* pattern()
{
    static uint8_t* bytes = [] {
        static uint8_t p[kPatternSize];
        for (size_t i = 0; i < kPatternSize; ++i) p[i] = (i % 16 == 15) ? 0 : static_cast<uint8_t>('A' + i % 26);
        return p;
    }();
    return bytes;
}

// Fills pointer argument i with the pattern, repeated over the size the operation table gives
// it, so that every record of a long list holds the same kind of values.
void fill(Op op, size_t i, const uint64_t* args)
{
    if (!args[i]) return;
    auto* p = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(args[i]));
    for (size_t size = pointerSize(kOps[op], i, args); size;) {
        const size_t n = size < kPatternSize ? size : kPatternSize;
        std::memcpy(p, pattern(), n);
        p += n;
        size -= n;
    }
}

}  // namespace

void prepareFast()
{
    pattern();
}

uint32_t fastAnswer(Op op, const uint64_t* args)
{
    switch (op) {
    case kVxGetVersion: return kFastVersion;
    case kVxAccess:
    case kVxAccess2: return kFastHandle;
    case kVxCheckVersion: fill(op, 1, args); return 1;
    case kVxGetInfo: {
        fill(op, 2, args);
        const uint32_t size = static_cast<uint32_t>(args[3]);
        return size ? size : 1;
    }
    case kVxGetLicenseInfo: fill(op, 1, args); return static_cast<uint32_t>(args[2]);
    case kVxGetBoxes: fill(op, 2, args); return static_cast<uint32_t>(args[3]);
    default: return 1;
    }
}

}  // namespace standin
