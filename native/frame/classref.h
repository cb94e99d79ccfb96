// Process-wide references to Java classes and methods: filled on first use, held weakly so that
// the library never keeps alive the class loader that loaded it, and dropped when it is unloaded.
#pragma once

#include <jni.h>

#include <atomic>

namespace vx {

// One Java class by its slash name. The weak global reference is published once; each use makes
// a local reference of it.
struct ClassRef {
    explicit constexpr ClassRef(const char* slashName) noexcept : name(slashName) {}
    const char* name;
    std::atomic<jweak> weak{nullptr};
    ClassRef* next = nullptr;  // the list of published references, for unloading
};

// A new local reference to the class, looked up and published on first use (and again if the
// class was unloaded). Null: the lookup failed and its Java error is pending.
jclass classOf(JNIEnv* env, ClassRef& ref) noexcept;

// One instance method of a class, looked up once.
struct MethodRef {
    constexpr MethodRef(ClassRef& owner, const char* methodName, const char* signature) noexcept
        : cls(owner), name(methodName), sig(signature) {}
    ClassRef& cls;
    const char* name;
    const char* sig;
    std::atomic<jmethodID> id{nullptr};
    MethodRef* next = nullptr;
};

// Looks up and publishes the method's ID. Null: the class or the method is missing and its
// Java error is pending.
jmethodID lookUpMethod(JNIEnv* env, MethodRef& ref) noexcept;

// The method's ID, looked up once. Null: the class or the method is missing and its Java error
// is pending.
inline jmethodID methodOf(JNIEnv* env, MethodRef& ref) noexcept
{
    const jmethodID id = ref.id.load(std::memory_order_acquire);
    return id ? id : lookUpMethod(env, ref);
}

// True when no Java error is pending, or when the pending one says that a class, field or method
// does not exist; such an error is cleared. Any other error (an OutOfMemoryError) stays pending
// and the result is false.
bool clearIfMissing(JNIEnv* env) noexcept;

// Guards the plain stores that publish a cache. It is never held across a JNI call, so it cannot
// deadlock with class loading; a spin lock keeps it free of any threading library.
class PublishLock {
public:
    PublishLock() noexcept;
    ~PublishLock();
    PublishLock(const PublishLock&) = delete;
    PublishLock& operator=(const PublishLock&) = delete;
};

// Forgets every published class and method reference (the library is being unloaded).
void resetClassRefs(JNIEnv* env) noexcept;

}  // namespace vx
