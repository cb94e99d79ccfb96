// Deferred exceptions and the OutOfMemoryError of a failed native allocation.
#include "call.h"

#include <atomic>

#include "scoped.h"

namespace vx {

namespace {

constexpr char kIllegalArgument[] = "java/lang/IllegalArgumentException";
constexpr char kIllegalArgumentMessage[] = "Exception thrown from native C code.";

}  // namespace

// Whether this thread owes the caller of its outermost native an IllegalArgumentException, and
// how many calls of Java methods it is inside (a native called from one leaves the exception to
// the native that made the call).
struct CallState {
    int upcalls = 0;
    bool deferredIllegalArgument = false;
};

namespace {
thread_local CallState tCalls;
}  // namespace

std::atomic<int> NativeCall::gDeferredThreads{0};

void NativeCall::finish() noexcept
{
    CallState& state = tCalls;
    if (!state.deferredIllegalArgument || state.upcalls > 0) return;
    state.deferredIllegalArgument = false;
    gDeferredThreads.fetch_sub(1, std::memory_order_relaxed);
    if (javaFailed(env_)) return;  // never throw over an exception already pending
    const LocalRef<jclass> cls(env_, env_->FindClass(kIllegalArgument));
    if (!cls) return;  // the lookup's own error goes to the caller instead
    env_->ThrowNew(cls.get(), kIllegalArgumentMessage);
}

void rethrowAsIllegalArgument(JNIEnv* env) noexcept
{
    if (!javaFailed(env)) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    CallState& state = tCalls;
    if (state.deferredIllegalArgument) return;
    state.deferredIllegalArgument = true;
    NativeCall::gDeferredThreads.fetch_add(1, std::memory_order_relaxed);
}

void enterUpcall() noexcept { ++tCalls.upcalls; }

void leaveUpcall(JNIEnv* env) noexcept
{
    --tCalls.upcalls;
    rethrowAsIllegalArgument(env);
}

void throwOutOfMemory(JNIEnv* env) noexcept
{
    const LocalRef<jclass> cls(env, env->FindClass("java/lang/OutOfMemoryError"));
    if (!cls) return;
    env->ThrowNew(cls.get(), "native buffer");
}

}  // namespace vx
