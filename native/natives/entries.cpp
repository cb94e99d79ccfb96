// Entry information queries: the vxGetInfo forms of one box entry, the internal references of an
// entry (singly and as a list), a cloud licence and an enabling lookup entry. Each form only
// picks the record; the caller's control chooses the entry and the report.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/entries.h"

using namespace vx;

extern "C" {

// Written back after every call: a failed call leaves zeros (or what the runtime left). Times
// whose fields are null stay null.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXENTRY_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXENTRY>(env, handle, ctrl, info, WriteBack::Always);
}

// Written back only after a non-zero result; null times other than activationTime are created.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1vxbe2(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXENTRY2>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXINTERNALENTRYINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXINTERNALENTRYINFO>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

// The two texts replace the String fields after a non-zero result.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1vxci(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                  jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXCLOUDLICENSEINFO>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXENABLING_1ENABLELOOKUPENTRY_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXENABLING_ENABLELOOKUPENTRY>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

// The sized list of internal references: the buffer holds the k whole records of the first
// size, the result is lowered to the array's length, and a failed allocation or second call
// returns k and writes nothing; elements beyond the records keep their values. An empty array
// does not fill the class cache.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo_1iei(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                 jobjectArray entries)
{
    NativeCall call(env);
    static constexpr SizedListPolicy kPolicy{false, true, true, true};
    return querySizedList<VXINTERNALENTRYINFO>(env, handle, ctrl, entries, kPolicy);
}

}  // extern "C"
