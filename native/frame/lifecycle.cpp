// The library's entry points: nothing happens at load; unloading forgets every cache, so that a
// new class loader can load the library afresh.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "record.h"

extern "C" {

// Nothing is looked up or cached at load time; every cache fills on first use.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    return JNI_VERSION_1_2;
}

// Called when the class loader that loaded the library is collected: every class reference and
// ID cache is dropped (no Java code runs), and a later load starts with empty caches.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*)
{
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_2) != JNI_OK) env = nullptr;
    vx::resetCaches(static_cast<JNIEnv*>(env));
}

}  // extern "C"
