// The scripted double and the world behind the exported operations.
#pragma once

#include <cstdint>

#include "ops.h"

namespace standin {

// Every exported operation funnels here with its arguments widened to 64 bits.
uint32_t dispatch(Op op, const uint64_t* args);

// The per-thread last-error code that VxGetLastErrorCode and VxSetLastErrorCode keep.
uint32_t lastError();
void setLastError(uint32_t code);

// UTF-16 to UTF-8 into a bounded, zero-terminated destination; false when it does not fit.
bool convertWideToUtf8(const uint8_t* src, char* dst, uint32_t dstSize);

// The simulated world's answer to an operation.
uint32_t worldAnswer(Op op, const uint64_t* args);
// Closes every access of the world and restarts its clock.
void resetWorld();

// The benchmarks' answer: fixed results and fixed bytes in the output records, nothing recorded.
uint32_t fastAnswer(Op op, const uint64_t* args);
// Builds the fixed answers up front, so that no measured call pays for it.
void prepareFast();

// Hostile mode's answer: a random result, random bytes in every writable buffer (hostile.cpp).
uint32_t hostileAnswer(Op op, const uint64_t* args);
// Frees the answer blocks that hostile mode handed out on this thread.
void forgetHostileBlocks();

// Uniform mode's answer: the configured result and the same bytes for every call (uniform.cpp).
uint32_t uniformAnswer(Op op, const uint64_t* args);
void prepareUniform();

}  // namespace standin
