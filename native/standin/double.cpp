// The scripted test double: records every call, answers from per-operation reply queues, and
// otherwise hands the call to the simulated world (world mode) or answers 0 (script mode; strict
// mode also notes the call, for the test kit to report).
#include "double.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "standin.h"

namespace standin {

namespace {

struct Write {
    int arg;
    uint32_t offset;
    std::vector<uint8_t> bytes;
};

struct Reply {
    uint32_t result;
    bool setsError;
    uint32_t error;
    std::vector<Write> writes;
    bool untilFits = false;
};

struct PointerCopy {
    bool isNull = true;
    std::vector<uint8_t> bytes;
};

struct Call {
    Op op;
    uint64_t args[kMaxArgs] = {};
    PointerCopy pointers[kMaxArgs];
};

// Read without the lock, so that fast mode answers without taking it.
std::atomic<int> gMode{kStandinWorld};

struct State {
    std::deque<Reply> replies[kOpCount];
    std::vector<Call> calls;
    std::vector<size_t> unscripted;  // indices into calls (strict mode)
    std::vector<void*> blocks;
};

State& state()
{
    static State s;
    return s;
}

// Calls may come from several threads at once; none of them blocks for long.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
struct Guard {
    Guard() { while (gLock.test_and_set(std::memory_order_acquire)) {} }
    ~Guard() { gLock.clear(std::memory_order_release); }
};

thread_local uint32_t tLastError = 0;

void record(State& s, Op op, const uint64_t* args)
{
    const OpSpec& shape = kOps[op];
    Call call;
    call.op = op;
    for (size_t i = 0; i < shape.argc; ++i) {
        call.args[i] = args[i];
        if (!isPointer(shape.args[i].kind) || !args[i]) continue;
        const auto* p = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(args[i]));
        call.pointers[i].isNull = false;
        call.pointers[i].bytes.assign(p, p + pointerSize(shape, i, args));
    }
    s.calls.push_back(std::move(call));
}

void record(Op op, const uint64_t* args)
{
    Guard guard;
    record(state(), op, args);
}

void applyWrite(State& s, Op op, const uint64_t* args, const Write& w)
{
    const OpSpec& shape = kOps[op];
    if (w.arg < 0 || static_cast<size_t>(w.arg) >= shape.argc || !isPointer(shape.args[w.arg].kind)) return;
    auto* p = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(args[w.arg]));
    if (!p) return;
    if (shape.args[w.arg].kind == Arg::OutPtr) {
        void* block = std::malloc(w.bytes.empty() ? 1 : w.bytes.size());
        if (!block) return;
        if (!w.bytes.empty()) std::memcpy(block, w.bytes.data(), w.bytes.size());
        s.blocks.push_back(block);
        std::memcpy(p, &block, sizeof block);
        return;
    }
    const size_t size = pointerSize(shape, static_cast<size_t>(w.arg), args);
    if (w.offset >= size) return;
    const size_t n = w.bytes.size() < size - w.offset ? w.bytes.size() : size - w.offset;
    if (n) std::memcpy(p + w.offset, w.bytes.data(), n);  // an empty write has no source address
}

// Whether a write lands whole inside the argument the caller passed.
bool fits(Op op, const uint64_t* args, const Write& w)
{
    const OpSpec& shape = kOps[op];
    if (w.arg < 0 || static_cast<size_t>(w.arg) >= shape.argc || !args[w.arg]) return false;
    if (shape.args[w.arg].kind == Arg::OutPtr) return true;
    const size_t size = pointerSize(shape, static_cast<size_t>(w.arg), args);
    return w.offset <= size && w.bytes.size() <= size - w.offset;
}

bool allFit(Op op, const uint64_t* args, const Reply& reply)
{
    for (const Write& w : reply.writes)
        if (!fits(op, args, w)) return false;
    return true;
}

// The script modes record every call; the others record nothing.
bool recording(int mode) { return mode == kStandinScript || mode == kStandinStrict; }

uint32_t convertString(const uint64_t* args)
{
    const auto* src = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(args[1]));
    auto* dst = reinterpret_cast<char*>(static_cast<uintptr_t>(args[2]));
    if (args[0] != 33 || !src || !dst) return 0;
    return convertWideToUtf8(src, dst, static_cast<uint32_t>(args[3])) ? 1 : 0;
}

void appendUtf8(uint32_t cp, char* out, size_t& n)
{
    if (cp < 0x80) { out[n++] = static_cast<char>(cp); return; }
    if (cp < 0x800) {
        out[n++] = static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        out[n++] = static_cast<char>(0xE0 | (cp >> 12));
        out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        out[n++] = static_cast<char>(0xF0 | (cp >> 18));
        out[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

uint32_t lastError() { return tLastError; }
void setLastError(uint32_t code) { tLastError = code; }

bool convertWideToUtf8(const uint8_t* src, char* dst, uint32_t dstSize)
{
    if (!dstSize) return false;
    size_t n = 0;
    for (size_t i = 0;; ++i) {
        uint32_t u = static_cast<uint32_t>(src[2 * i] | (src[2 * i + 1] << 8));
        if (!u) break;
        if (u >= 0xD800 && u <= 0xDBFF) {
            const uint32_t v = static_cast<uint32_t>(src[2 * i + 2] | (src[2 * i + 3] << 8));
            if (v >= 0xDC00 && v <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                ++i;
            } else {
                u = 0xFFFD;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        if (n + 4 >= dstSize) return false;  // room for the longest sequence and the zero
        appendUtf8(u, dst, n);
    }
    dst[n] = 0;
    return true;
}

uint32_t dispatch(Op op, const uint64_t* args)
{
    if (op == kVxGetLastErrorCode) {
        if (recording(gMode.load(std::memory_order_relaxed))) record(op, args);
        return tLastError;
    }
    if (op == kVxSetLastErrorCode) {
        if (recording(gMode.load(std::memory_order_relaxed))) record(op, args);
        tLastError = static_cast<uint32_t>(args[0]);
        return 0;
    }
    const int mode = gMode.load(std::memory_order_relaxed);
    if (mode == kStandinFast) return op == kVxConvertString ? convertString(args) : fastAnswer(op, args);
    if (mode == kStandinHostile) return hostileAnswer(op, args);
    if (mode == kStandinUniform) return op == kVxConvertString ? convertString(args) : uniformAnswer(op, args);

    Guard guard;
    State& s = state();
    const bool scripted = recording(mode);
    if (scripted) record(s, op, args);
    if (scripted && !s.replies[op].empty()) {
        Reply& front = s.replies[op].front();
        const bool used = !front.untilFits || allFit(op, args, front);
        for (const Write& w : front.writes) applyWrite(s, op, args, w);
        if (front.setsError) tLastError = front.error;
        const uint32_t result = front.result;
        if (used) s.replies[op].pop_front();
        return result;
    }
    if (op == kVxConvertString) return convertString(args);
    if (mode == kStandinStrict) s.unscripted.push_back(s.calls.size() - 1);
    return scripted ? 0 : worldAnswer(op, args);
}

}  // namespace standin

using namespace standin;

STANDIN_API void vxstandin_set_mode(int mode)
{
    if (mode == kStandinFast) prepareFast();
    if (mode == kStandinUniform) prepareUniform();
    gMode.store(mode, std::memory_order_relaxed);
}

STANDIN_API void vxstandin_reset(void)
{
    Guard guard;
    State& s = state();
    gMode.store(kStandinScript, std::memory_order_relaxed);
    for (auto& q : s.replies) q.clear();
    s.calls.clear();
    s.unscripted.clear();
    for (void* b : s.blocks) std::free(b);
    s.blocks.clear();
    forgetHostileBlocks();
    resetWorld();
    tLastError = 0;
}

STANDIN_API const char* vxstandin_op_name(int op)
{
    return op >= 0 && op < kOpCount ? kOps[op].name : nullptr;
}

STANDIN_API void vxstandin_push_reply(int op, uint32_t result, int setsError, uint32_t error,
                                      int writes, const int* args, const uint32_t* offsets,
                                      const uint8_t* const* data, const uint32_t* lengths, int untilFits)
{
    if (op < 0 || op >= kOpCount) return;
    Reply reply{result, setsError != 0, error, {}, untilFits != 0};
    for (int i = 0; i < writes; ++i)
        reply.writes.push_back({args[i], offsets[i], std::vector<uint8_t>(data[i], data[i] + lengths[i])});
    Guard guard;
    state().replies[op].push_back(std::move(reply));
}

STANDIN_API size_t vxstandin_unscripted_count(void)
{
    Guard guard;
    return state().unscripted.size();
}

STANDIN_API size_t vxstandin_unscripted_call(size_t i)
{
    Guard guard;
    const State& s = state();
    return i < s.unscripted.size() ? s.unscripted[i] : SIZE_MAX;
}

STANDIN_API size_t vxstandin_call_count(void)
{
    Guard guard;
    return state().calls.size();
}

STANDIN_API int vxstandin_call_op(size_t call)
{
    Guard guard;
    const State& s = state();
    return call < s.calls.size() ? s.calls[call].op : -1;
}

STANDIN_API uint64_t vxstandin_call_arg(size_t call, int arg)
{
    Guard guard;
    const State& s = state();
    if (call >= s.calls.size() || arg < 0 || static_cast<size_t>(arg) >= kMaxArgs) return 0;
    return s.calls[call].args[arg];
}

STANDIN_API int vxstandin_call_bytes(size_t call, int arg, const uint8_t** bytes, size_t* length)
{
    Guard guard;
    const State& s = state();
    if (call >= s.calls.size() || arg < 0 || static_cast<size_t>(arg) >= kOps[s.calls[call].op].argc) return -1;
    if (!isPointer(kOps[s.calls[call].op].args[arg].kind)) return -1;
    const PointerCopy& p = s.calls[call].pointers[arg];
    if (p.isNull) return 0;
    *bytes = p.bytes.data();
    *length = p.bytes.size();
    return 1;
}
