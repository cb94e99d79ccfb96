// Hostile mode: every operation answers with a seeded random result and random bytes in every
// writable buffer it is given, always inside the size the caller passed, so that the bridge meets
// the answers of a runtime that keeps its contract only as far as memory goes. Nothing is
// recorded and nothing is locked: the generator, the counters and the answer blocks are per thread.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "double.h"
#include "standin.h"

namespace standin {

namespace {

// splitmix64: small, fast, and every seed gives a full-period stream.
struct Rng {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(next() % n) : 0; }
    bool percent(uint32_t p) { return below(100) < p; }
    uint8_t byte() { return static_cast<uint8_t>(next()); }
};

thread_local Rng tRng{0};
thread_local uint64_t tOps = 0;
thread_local uint64_t tBadReleases = 0;
thread_local std::vector<void*> tBlocks;  // answer blocks handed out and not given back

// A buffer larger than head + tail is filled at both ends only, so that a list of gigabytes costs
// no more than one of a few hundred kilobytes; its middle keeps what the caller put there.
constexpr size_t kFillHead = 256 * 1024;
constexpr size_t kFillTail = 16 * 1024;
constexpr uint32_t kMaxBlock = 64 * 1024;
// VxUniversalCall with this function code gives an answer block back (its data argument).
constexpr uint64_t kReleaseAnswer = 2;

constexpr uint32_t kEdges[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000001u, 0x7FFFFFFEu};

template <size_t N>
uint32_t pick(Rng& r, const uint32_t (&values)[N])
{
    return values[r.below(N)];
}

// A number as a runtime might answer it: mostly 0, 1, the record sizes of the call and their
// multiples one either side, the caller's own sizes and counts, and the 32-bit edges.
uint32_t hostileU32(Rng& r, const OpSpec& op, const uint64_t* args)
{
    uint32_t units[2 * kMaxArgs];
    uint32_t given[kMaxArgs];
    size_t nUnits = 0, nGiven = 0;
    for (size_t i = 0; i < op.argc; ++i) {
        const ArgSpec& a = op.args[i];
        if (a.kind == Arg::Fixed || (a.kind == Arg::Buf && a.unit > 1)) units[nUnits++] = a.unit;
        if (a.kind == Arg::Buf) units[nUnits++] = static_cast<uint32_t>(pointerSize(op, i, args));
        if (a.kind == Arg::U32) given[nGiven++] = static_cast<uint32_t>(args[i]);
    }
    const uint32_t roll = r.below(100);
    if (roll < 20) return 0;
    if (roll < 35) return 1;
    if (roll < 40) return 2 + r.below(15);
    if (roll < 65) {
        const uint32_t unit = nUnits ? units[r.below(static_cast<uint32_t>(nUnits))] : 64;
        static constexpr uint32_t kMultiples[] = {0, 1, 1, 2, 3, 4, 16, 1000, 65536};
        const uint32_t k = r.percent(80) ? pick(r, kMultiples) : r.below(1u << 20);
        return unit * k + r.below(3) - 1;  // unsigned wrap-around is the point
    }
    if (roll < 75 && nGiven) return given[r.below(static_cast<uint32_t>(nGiven))] + r.below(3) - 1;
    if (roll < 90) return pick(r, kEdges);
    return static_cast<uint32_t>(r.next());
}

// 8-bit text: ASCII with valid multi-byte characters and every kind of broken sequence, rarely a
// terminator, so that a field is often full without one. Cut off at the end of the region.
void fillUtf8(Rng& r, uint8_t* p, size_t n)
{
    static const uint8_t kTokens[][4] = {
        {0xC3, 0xA9},             // é
        {0xE2, 0x82, 0xAC},       // €
        {0xF0, 0x9F, 0x98, 0x80}, // a character beyond the 16-bit range
        {0x80},                   // a lone continuation byte
        {0xC0, 0x80},             // an overlong zero
        {0xED, 0xA0, 0x80},       // an encoded surrogate
        {0xE2, 0x82},             // a truncated sequence
        {0xF8, 0x88, 0x80, 0x80}, // never valid
        {0xFF},
    };
    static const uint8_t kTokenLength[] = {2, 3, 4, 1, 2, 3, 2, 4, 1};
    size_t i = 0;
    while (i < n) {
        const uint32_t roll = r.below(100);
        if (roll < 2) {
            p[i++] = 0;
        } else if (roll < 70) {
            p[i++] = static_cast<uint8_t>('a' + r.below(26));
        } else {
            const uint32_t t = r.below(sizeof kTokenLength);
            for (size_t k = 0; k < kTokenLength[t] && i < n; ++k) p[i++] = kTokens[t][k];
        }
    }
}

// 16-bit text: ASCII units, pairs, lone high and low surrogates, non-characters, rarely a zero.
void fillUtf16(Rng& r, uint8_t* p, size_t n)
{
    size_t i = 0;
    auto unit = [&](uint16_t u) {
        if (i < n) p[i++] = static_cast<uint8_t>(u);
        if (i < n) p[i++] = static_cast<uint8_t>(u >> 8);
    };
    while (i < n) {
        const uint32_t roll = r.below(100);
        const uint16_t high = static_cast<uint16_t>(0xD800 + r.below(0x400));
        const uint16_t low = static_cast<uint16_t>(0xDC00 + r.below(0x400));
        if (roll < 2) {
            unit(0);
        } else if (roll < 60) {
            unit(static_cast<uint16_t>('A' + r.below(26)));
        } else if (roll < 70) {  // a valid pair
            unit(high);
            unit(low);
        } else if (roll < 80) {
            unit(high);
        } else if (roll < 90) {
            unit(low);
        } else {
            unit(r.percent(50) ? 0xFFFF : static_cast<uint16_t>(r.next()));
        }
    }
}

void fillRegion(Rng& r, int kind, const OpSpec& op, const uint64_t* args, uint8_t* p, size_t n)
{
    switch (kind) {
    case 0: std::memset(p, 0, n); return;
    case 1: std::memset(p, 0xFF, n); return;
    case 2:
        for (size_t i = 0; i < n; ++i) p[i] = r.byte();
        return;
    case 3:  // no zero byte anywhere: no 8-bit text ends inside its field
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(1 + r.below(255));
        return;
    case 4: fillUtf8(r, p, n); return;
    case 5: fillUtf16(r, p, n); return;
    default:  // sizes and counts at every 4-byte step, as records hold them
        for (size_t i = 0; i < n; i += 4) {
            const uint32_t v = hostileU32(r, op, args);
            const size_t k = n - i < 4 ? n - i : 4;
            for (size_t b = 0; b < k; ++b) p[i + b] = static_cast<uint8_t>(v >> (8 * b));
        }
        return;
    }
}

// Random bytes over the size the call gives the buffer (both ends of a very large one); now and
// then the buffer is left as the caller passed it.
void fill(Rng& r, const OpSpec& op, const uint64_t* args, uint8_t* p, size_t size)
{
    if (!p || !size || r.percent(10)) return;
    const int kind = static_cast<int>(r.below(7));
    const size_t head = size < kFillHead ? size : kFillHead;
    fillRegion(r, kind, op, args, p, head);
    if (size > head) {
        const size_t tail = size - head < kFillTail ? size - head : kFillTail;
        fillRegion(r, kind, op, args, p + size - tail, tail);
    }
}

void storeU32(void* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

uint32_t blockSize(Rng& r)
{
    const uint32_t roll = r.below(100);
    if (roll < 15) return 0;
    if (roll < 25) return 1;
    if (roll < 70) return 2 + r.below(63);
    if (roll < 95) return r.below(4097);
    return r.below(kMaxBlock + 1);
}

// An out-pointer receives a block of the stand-in's own (or null), and the u32 output that follows
// it, its length, the block's true size: the bridge may read exactly that much.
void answerBlock(Rng& r, const OpSpec& op, const uint64_t* args, size_t i)
{
    auto* slot = reinterpret_cast<void**>(static_cast<uintptr_t>(args[i]));
    if (!slot) return;
    const bool lengthFollows = i + 1 < op.argc && op.args[i + 1].kind == Arg::OutU32 && args[i + 1];
    void* block = nullptr;
    uint32_t length = hostileU32(r, op, args);
    if (r.percent(85)) {
        length = blockSize(r);
        block = std::malloc(length ? length : 1);
        if (block) {
            fill(r, op, args, static_cast<uint8_t*>(block), length);
            tBlocks.push_back(block);
        } else {
            length = 0;
        }
    }
    std::memcpy(slot, &block, sizeof block);
    if (lengthFollows) storeU32(reinterpret_cast<void*>(static_cast<uintptr_t>(args[i + 1])), length);
}

// The answer block given back: freed when it is one of this thread's, counted when it is not.
void releaseBlock(uint64_t address)
{
    void* block = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
    if (!block) return;
    for (auto it = tBlocks.begin(); it != tBlocks.end(); ++it) {
        if (*it != block) continue;
        std::free(block);
        tBlocks.erase(it);
        return;
    }
    ++tBadReleases;
}

void freeBlocks()
{
    for (void* b : tBlocks) std::free(b);
    tBlocks.clear();
}

uint32_t hostileError(Rng& r)
{
    static constexpr uint32_t kCodes[] = {0, 1, 105, 108, 112, 304, 0xFFFFFFFFu, 0x80000000u};
    return r.percent(70) ? pick(r, kCodes) : static_cast<uint32_t>(r.next());
}

}  // namespace

uint32_t hostileAnswer(Op op, const uint64_t* args)
{
    Rng& r = tRng;
    const OpSpec& shape = kOps[op];
    ++tOps;
    const uint32_t result = hostileU32(r, shape, args);
    if (r.percent(40)) setLastError(hostileError(r));
    if (op == kVxUniversalCall && args[0] == kReleaseAnswer) {
        releaseBlock(args[1]);
        return result;
    }
    for (size_t i = 0; i < shape.argc; ++i) {
        const ArgSpec& a = shape.args[i];
        if (!a.out || !args[i]) continue;
        const bool blockLength = a.kind == Arg::OutU32 && i > 0 && shape.args[i - 1].kind == Arg::OutPtr;
        if (blockLength) continue;  // written with its block
        auto* p = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(args[i]));
        if (a.kind == Arg::OutPtr) answerBlock(r, shape, args, i);
        else if (a.kind == Arg::OutU32) { if (r.percent(85)) storeU32(p, hostileU32(r, shape, args)); }
        else fill(r, shape, args, p, pointerSize(shape, i, args));
    }
    return result;
}

void forgetHostileBlocks() { freeBlocks(); }

}  // namespace standin

using namespace standin;

STANDIN_API void vxstandin_hostile_begin(uint64_t seed, uint32_t lastError)
{
    tRng.state = seed;
    tOps = 0;
    tBadReleases = 0;
    freeBlocks();
    setLastError(lastError);
}

STANDIN_API uint64_t vxstandin_hostile_ops(void) { return tOps; }

STANDIN_API uint64_t vxstandin_hostile_bad_releases(void) { return tBadReleases; }
