// Network and server information: the cluster and user list forms of vxGetInfo and vxGetServers.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/platform.h"
#include "frame/runtime.h"
#include "frame/text.h"
#include "natives/query.h"
#include "records/netinfo.h"

using namespace vx;

namespace {

constexpr uint32_t kServersSize = 2048;
constexpr uint32_t kServersFailed = 0xFFFFFFFFu;  // -1 in Java

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3Lcom_tesk_vx_Varnix_00024VXNETINFOCLUSTER_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobjectArray entries)
{
    NativeCall call(env);
    return queryList<VXNETINFOCLUSTER>(env, handle, ctrl, entries);
}

// The client addresses are appended to the elements' buffers.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3Lcom_tesk_vx_Varnix_00024VXNETINFOUSER_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobjectArray entries)
{
    NativeCall call(env);
    return queryList<VXNETINFOUSER>(env, handle, ctrl, entries);
}

// The client addresses are appended; each credential is written into the element's object.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3Lcom_tesk_vx_Varnix_00024VXNETINFOUSER_1EXT_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobjectArray entries)
{
    NativeCall call(env);
    return queryList<VXNETINFOUSER_EXT>(env, handle, ctrl, entries);
}

// The runtime fills a zeroed 2048-byte text, appended only when the call succeeds; the result is
// the value the runtime stores beside it, or -1 when the call fails.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetServers(JNIEnv* env, jclass, jlong control, jobject servers)
{
    NativeCall call(env);
    if (!servers) return refuse(kMissingArgument);
    char text[kServersSize] = {};
    uint32_t value = 0;
    if (VxGetServers(lo32(control), text, kServersSize, &value)) {
        appendToStringBuffer(env, text, kServersSize, servers);
    } else {
        value = kServersFailed;
    }
    secureWipe(text, sizeof text);
    return resultToInt(value);
}

}  // extern "C"
