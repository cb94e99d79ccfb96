// Licence information and entry data lists: vxGetLicenseInfo, the VXENTRYDATA[] form of
// vxGetInfo and vxGetInfo_ec. Each sizes its buffer from the caller's array, fills at most as
// many elements as the array has, and constructs only the elements that are null.
#include <jni.h>

#include <algorithm>
#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/record.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/licence.h"
#include "records/shared.h"

using namespace vx;

extern "C" {

// The capacity is the array's length in records; the result, the number of licences, may be
// larger and is returned as it is.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetLicenseInfo(JNIEnv* env, jclass, jlong handle,
                                                                  jobjectArray entries)
{
    NativeCall call(env);
    if (entries && !cacheIds<VXLICENSEINFO>(env)) return 0;
    const uint32_t n = lengthOf(env, entries);
    // An empty array still passes a valid address with a capacity of 0.
    HeapBuffer buffer(size_t{n} * sizeof(VXLICENSEINFO), Wipe::No);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetLicenseInfo(handleToRuntime(handle), entries ? buffer.data() : nullptr, n);
    if (entries) {
        fillElements(env, entries, reinterpret_cast<const VXLICENSEINFO*>(buffer.data()), std::min(result, n));
    }
    return resultToInt(result);
}

// The entry data blocks of a list query, one record per element.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3Lcom_tesk_vx_Varnix_00024VXENTRYDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobjectArray entries)
{
    NativeCall call(env);
    return queryList<VXENTRYDATA>(env, handle, ctrl, entries);
}

// The enabling contexts of a list query; their texts are appended to the elements' buffers.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1ec(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                               jobjectArray entries)
{
    NativeCall call(env);
    return queryList<VXENABLING_CONTEXT>(env, handle, ctrl, entries);
}

}  // extern "C"
