// The frame of every native: deferred IllegalArgumentException and pending-exception checks.
#pragma once

#include <jni.h>

namespace vx {

struct CallState;

// Guards one native call. Java exceptions thrown by Java methods the bridge calls are printed
// and cleared on the spot (rethrowAsIllegalArgument) so the native can finish its work; the
// replacement IllegalArgumentException is thrown here, as the native returns, unless another
// exception is already on its way to the caller.
class NativeCall {
public:
    explicit NativeCall(JNIEnv* env) noexcept;
    ~NativeCall();
    NativeCall(const NativeCall&) = delete;
    NativeCall& operator=(const NativeCall&) = delete;

private:
    JNIEnv* env_;
    CallState* state_;  // this thread's, looked up once per call
};

// Called right after every call of a Java method: an exception it threw is printed, cleared and
// remembered, to come back as java.lang.IllegalArgumentException when the native returns.
void rethrowAsIllegalArgument(JNIEnv* env) noexcept;

// True when a Java exception is pending: the native makes no further JNI call and returns.
inline bool javaFailed(JNIEnv* env) noexcept { return env->ExceptionCheck() == JNI_TRUE; }

// Raises OutOfMemoryError for a native allocation that failed.
void throwOutOfMemory(JNIEnv* env) noexcept;

}  // namespace vx
