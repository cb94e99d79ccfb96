// The Varnix$IntRef holder through which natives hand a count back to the caller.
#pragma once

#include <jni.h>

#include <cstdint>

namespace vx {

// Calls set(int) on a Varnix$IntRef holder. False when a Java error is pending.
bool setIntRef(JNIEnv* env, jobject holder, int32_t value) noexcept;

// Looks up what setIntRef needs, for natives that must know before the runtime acts that they
// can hand its value back. False when a Java error is pending.
bool cacheIntRef(JNIEnv* env) noexcept;

}  // namespace vx
