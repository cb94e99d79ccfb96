// The stand-in runtime's control interface: the scripted test double and the mode switch.
// Tests reach it through the test-support library; the demo uses the simulated world.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define STANDIN_API extern "C" __declspec(dllexport)
#else
#define STANDIN_API extern "C" __attribute__((visibility("default")))
#endif

enum StandinMode : int {
    kStandinWorld = 0,   // the simulated box world (the default when the library loads)
    kStandinScript = 1,  // the scripted double: answers only what a test scripted
    kStandinFast = 2,    // benchmarks: fixed answers, no recording and no lock
    kStandinHostile = 3, // fuzzing: seeded random answers and output bytes, nothing recorded
    kStandinUniform = 4, // concurrency tests: one result and the same bytes for every call, no lock
    kStandinStrict = 5,  // the scripted double that also notes every call it had no answer for
};

STANDIN_API void vxstandin_set_mode(int mode);
// Enters script mode and forgets every script, recorded call and runtime-allocated block; the
// world's accesses are closed and its clock restarts.
STANDIN_API void vxstandin_reset(void);
// The name of the operation at an index of the stand-in's table (the operation list's order), or null.
STANDIN_API const char* vxstandin_op_name(int op);

// Queues the next answer of operation `op`: its result, optionally a last-error code, and
// writes of bytes into pointer arguments (argument index, offset, bytes), kept inside the
// size the caller passed. For an out-pointer argument the bytes become a block the stand-in
// allocates, whose address is stored there.
// With untilFits, the answer stays queued for every call whose pointer arguments cannot hold all
// of its writes (a call that first asks how many records there are) and is used up by the first
// call that holds them all.
STANDIN_API void vxstandin_push_reply(int op, uint32_t result, int setsError, uint32_t error,
                                      int writes, const int* args, const uint32_t* offsets,
                                      const uint8_t* const* data, const uint32_t* lengths, int untilFits);

// Strict mode: the calls, by their index in the recorded calls, that found nothing scripted.
// VxGetLastErrorCode and VxSetLastErrorCode are never among them, nor VxConvertString, which
// converts as the runtime does.
STANDIN_API size_t vxstandin_unscripted_count(void);
STANDIN_API size_t vxstandin_unscripted_call(size_t i);

STANDIN_API size_t vxstandin_call_count(void);
STANDIN_API int vxstandin_call_op(size_t call);
// The argument as passed: a scalar, or the address of a pointer argument.
STANDIN_API uint64_t vxstandin_call_arg(size_t call, int arg);
// For a pointer argument: 1 and a copy of the bytes it pointed to on entry, 0 when it was
// null, -1 when the argument is not a pointer. The copy lives until the next reset.
STANDIN_API int vxstandin_call_bytes(size_t call, int arg, const uint8_t** bytes, size_t* length);

// Hostile mode. Seeds the calling thread's generator, sets its last-error code, frees the answer
// blocks it handed out on this thread and not given back, and zeroes the thread's counters.
STANDIN_API void vxstandin_hostile_begin(uint64_t seed, uint32_t lastError);
// Operations this thread called since it began (VxGetLastErrorCode and VxSetLastErrorCode are
// not counted).
STANDIN_API uint64_t vxstandin_hostile_ops(void);
// Answer blocks given back on this thread since it began that the stand-in never handed out.
STANDIN_API uint64_t vxstandin_hostile_bad_releases(void);

// Uniform mode: every operation returns `result`, stores it in every u32 output, gives no answer
// block and fills every writable buffer with the same bytes, a function of the offset only.
STANDIN_API void vxstandin_set_uniform_result(uint32_t result);
