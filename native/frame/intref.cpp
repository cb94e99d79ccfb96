// The Varnix$IntRef call.
#include "intref.h"

#include "call.h"
#include "classref.h"

namespace vx {

namespace {

ClassRef gIntRef{"com/tesk/vx/Varnix$IntRef"};
MethodRef gIntRefSet{gIntRef, "set", "(I)V"};

}  // namespace

bool setIntRef(JNIEnv* env, jobject holder, int32_t value) noexcept
{
    const jmethodID set = methodOf(env, gIntRefSet);
    if (!set) return false;
    upcall(env, [&] { env->CallVoidMethod(holder, set, static_cast<jint>(value)); });
    return true;
}

bool cacheIntRef(JNIEnv* env) noexcept { return methodOf(env, gIntRefSet) != nullptr; }

}  // namespace vx
