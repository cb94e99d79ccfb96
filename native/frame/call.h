// The frame of every native: deferred IllegalArgumentException and pending-exception checks.
#pragma once

#include <jni.h>

#include <atomic>
#include <type_traits>

namespace vx {

// Guards one native call. Java exceptions thrown by Java methods the bridge calls are printed
// and cleared on the spot (rethrowAsIllegalArgument) so the native can finish its work; the
// replacement IllegalArgumentException is thrown here, as the native returns, unless another
// exception is already on its way to the caller. The guard touches no thread state unless some
// thread owes its caller such an exception: the common return is one load of a shared counter.
class NativeCall {
public:
    explicit NativeCall(JNIEnv* env) noexcept : env_(env) {}
    ~NativeCall()
    {
        if (gDeferredThreads.load(std::memory_order_relaxed) != 0) finish();
    }
    NativeCall(const NativeCall&) = delete;
    NativeCall& operator=(const NativeCall&) = delete;

    // How many threads owe such an exception: while none does, no guard reads its thread's state.
    static std::atomic<int> gDeferredThreads;

private:
    void finish() noexcept;  // throws this thread's deferred exception, if it owes one
    JNIEnv* env_;
};

// Called right after every call of a Java method: an exception it threw is printed, cleared and
// remembered, to come back as java.lang.IllegalArgumentException when the native returns.
void rethrowAsIllegalArgument(JNIEnv* env) noexcept;

// Bracket a call of a Java method (upcall does both): a native that the Java code calls in
// turn leaves a deferred exception to the native that made the call, which throws it when it
// returns; leaving replaces an exception the method threw, as rethrowAsIllegalArgument does.
void enterUpcall() noexcept;
void leaveUpcall(JNIEnv* env) noexcept;

// Calls a Java method through call(), bracketed as above; returns what call() returns.
template <class Call>
auto upcall(JNIEnv* env, Call call) noexcept -> decltype(call())
{
    enterUpcall();
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        leaveUpcall(env);
    } else {
        auto result = call();
        leaveUpcall(env);
        return result;
    }
}

// True when a Java exception is pending: the native makes no further JNI call and returns.
inline bool javaFailed(JNIEnv* env) noexcept { return env->ExceptionCheck() == JNI_TRUE; }

// Raises OutOfMemoryError for a native allocation that failed.
void throwOutOfMemory(JNIEnv* env) noexcept;

}  // namespace vx
