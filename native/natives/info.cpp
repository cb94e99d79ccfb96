// Box information queries: the vxGetInfo overloads and vxCheckVersion.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"

using namespace vx;

extern "C" {

// The raw form: the runtime fills a buffer of the array's length, which is copied back whole
// whatever the result; a null or empty array (or a failed allocation) asks with no buffer.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3B(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                    jbyteArray info)
{
    NativeCall call(env);
    const jsize length = info ? env->GetArrayLength(info) : 0;
    HeapBuffer buffer(static_cast<size_t>(length), Wipe::Yes);
    const uint32_t n = buffer.ok() ? static_cast<uint32_t>(length) : 0;
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), n ? buffer.data() : nullptr, n);
    if (n) env->SetByteArrayRegion(info, 0, static_cast<jsize>(n), reinterpret_cast<const jbyte*>(buffer.data()));
    return resultToInt(result);
}

}  // extern "C"
