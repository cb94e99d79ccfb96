// Weak class references and method IDs, published once under a spin lock and listed for unloading.
#include "classref.h"

#include <initializer_list>

#include "call.h"
#include "scoped.h"

namespace vx {

namespace {

std::atomic_flag gLock = ATOMIC_FLAG_INIT;
ClassRef* gClasses = nullptr;   // published class references, guarded by gLock
MethodRef* gMethods = nullptr;  // published method IDs, guarded by gLock

ClassRef gNoSuchFieldError{"java/lang/NoSuchFieldError"};
ClassRef gNoSuchMethodError{"java/lang/NoSuchMethodError"};
ClassRef gNoClassDefFoundError{"java/lang/NoClassDefFoundError"};

}  // namespace

PublishLock::PublishLock() noexcept
{
    while (gLock.test_and_set(std::memory_order_acquire)) {}
}

PublishLock::~PublishLock() { gLock.clear(std::memory_order_release); }

jclass classOf(JNIEnv* env, ClassRef& ref) noexcept
{
    const jweak known = ref.weak.load(std::memory_order_acquire);
    if (known) {
        auto local = static_cast<jclass>(env->NewLocalRef(known));
        if (local) return local;  // else the class was unloaded: look it up again
    }
    LocalRef<jclass> local(env, env->FindClass(ref.name));
    if (!local) return nullptr;
    const jweak weak = env->NewWeakGlobalRef(local.get());
    if (!weak) {
        if (!javaFailed(env)) throwOutOfMemory(env);
        return nullptr;
    }
    bool stored = false;
    {
        PublishLock lock;
        // A cleared reference that is replaced is not deleted: another thread may still be
        // making a local reference of it.
        if (ref.weak.load(std::memory_order_relaxed) == known) {
            if (!known) {
                ref.next = gClasses;
                gClasses = &ref;
            }
            ref.weak.store(weak, std::memory_order_release);
            stored = true;
        }
    }
    if (!stored) env->DeleteWeakGlobalRef(weak);
    return local.release();
}

jmethodID lookUpMethod(JNIEnv* env, MethodRef& ref) noexcept
{
    jmethodID id = ref.id.load(std::memory_order_acquire);
    if (id) return id;
    const LocalRef<jclass> cls(env, classOf(env, ref.cls));
    if (!cls) return nullptr;
    id = env->GetMethodID(cls.get(), ref.name, ref.sig);
    if (!id) return nullptr;
    PublishLock lock;
    if (!ref.id.load(std::memory_order_relaxed)) {
        ref.next = gMethods;
        gMethods = &ref;
        ref.id.store(id, std::memory_order_release);
    }
    return id;
}

bool clearIfMissing(JNIEnv* env) noexcept
{
    const LocalRef<jthrowable> pending(env, env->ExceptionOccurred());
    if (!pending) return true;
    env->ExceptionClear();
    bool missing = false;
    for (ClassRef* kind : {&gNoSuchFieldError, &gNoSuchMethodError, &gNoClassDefFoundError}) {
        const LocalRef<jclass> cls(env, classOf(env, *kind));
        if (!cls) {
            env->ExceptionClear();  // the original error is thrown again below
            break;
        }
        missing = env->IsInstanceOf(pending.get(), cls.get()) == JNI_TRUE;
        if (missing) break;
    }
    if (!missing) env->Throw(pending.get());
    return missing;
}

void resetClassRefs(JNIEnv* env) noexcept
{
    ClassRef* classes;
    MethodRef* methods;
    {
        PublishLock lock;
        classes = gClasses;
        methods = gMethods;
        gClasses = nullptr;
        gMethods = nullptr;
    }
    while (classes) {
        ClassRef* next = classes->next;
        const jweak weak = classes->weak.exchange(nullptr, std::memory_order_acq_rel);
        if (weak && env) env->DeleteWeakGlobalRef(weak);
        classes->next = nullptr;
        classes = next;
    }
    while (methods) {
        MethodRef* next = methods->next;
        methods->id.store(nullptr, std::memory_order_release);
        methods->next = nullptr;
        methods = next;
    }
}

}  // namespace vx
