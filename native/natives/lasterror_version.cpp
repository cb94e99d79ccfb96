// The natives that need no value record: the last-error code, the runtime's version and the
// explicit library load of older bindings.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/numbers.h"
#include "frame/runtime.h"

using namespace vx;

extern "C" {

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetLastErrorCode(JNIEnv*, jclass)
{
    return resultToInt(VxGetLastErrorCode());
}

JNIEXPORT void JNICALL Java_com_tesk_vx_VarnixJNI_vxSetLastErrorCode(JNIEnv*, jclass, jint code)
{
    VxSetLastErrorCode(intBits(code));
}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_VarnixJNI_vxGetVersion(JNIEnv*, jclass, jlong handle)
{
    return u32ToLong(VxGetVersion(handleToRuntime(handle)));
}

// Kept for callers of older bindings that loaded the runtime explicitly; there is nothing to do.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxLoadLib(JNIEnv*, jclass)
{
    return 0;
}

}  // extern "C"
