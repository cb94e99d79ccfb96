// Fixed answers for benchmarks: every binding under measurement meets the same runtime cost.
#include <cstring>

#include "double.h"

namespace standin {

namespace {

constexpr uint32_t kFastVersion = 0x0102002Au;
constexpr uint32_t kFastHandle = 0x80000001u;  // bit 31 set: the bridge must zero-extend it
constexpr size_t kPatternSize = 1 << 20;
constexpr uint32_t kLicenseRecordSize = 536;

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

void fill(uint64_t address, size_t size)
{
    if (!address) return;
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), pattern(),
                size < kPatternSize ? size : kPatternSize);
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
    case kVxCheckVersion: fill(args[1], 16); return 1;
    case kVxGetInfo: {
        const uint32_t size = static_cast<uint32_t>(args[3]);
        fill(args[2], size);
        return size ? size : 1;
    }
    case kVxGetLicenseInfo: {
        const uint32_t capacity = static_cast<uint32_t>(args[2]);
        fill(args[1], static_cast<size_t>(capacity) * kLicenseRecordSize);
        return capacity;
    }
    default: return 1;
    }
}

}  // namespace standin
