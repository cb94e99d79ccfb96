// Deferred exceptions and the OutOfMemoryError of a failed native allocation.
#include "call.h"

#include "scoped.h"

namespace vx {

namespace {

constexpr char kIllegalArgument[] = "java/lang/IllegalArgumentException";
constexpr char kIllegalArgumentMessage[] = "Exception thrown from native C code.";

}  // namespace

// How deep this thread is in guarded native calls, and whether the outermost one owes the
// caller an IllegalArgumentException.
struct CallState {
    int depth = 0;
    bool deferredIllegalArgument = false;
};

namespace {
thread_local CallState tCalls;
}  // namespace

NativeCall::NativeCall(JNIEnv* env) noexcept : env_(env), state_(&tCalls)
{
    if (state_->depth++ == 0) state_->deferredIllegalArgument = false;
}

NativeCall::~NativeCall()
{
    if (--state_->depth > 0 || !state_->deferredIllegalArgument) return;
    state_->deferredIllegalArgument = false;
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
    tCalls.deferredIllegalArgument = true;
}

void throwOutOfMemory(JNIEnv* env) noexcept
{
    const LocalRef<jclass> cls(env, env->FindClass("java/lang/OutOfMemoryError"));
    if (!cls) return;
    env->ThrowNew(cls.get(), "native buffer");
}

}  // namespace vx
