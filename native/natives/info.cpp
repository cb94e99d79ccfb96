// Box information queries: the vxGetInfo overloads for one record each, the raw byte[] form and
// vxCheckVersion. Each overload only picks the record; the caller's control chooses the report.
#include <jni.h>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "natives/query.h"
#include "records/boxinfo.h"
#include "records/shared.h"

using namespace vx;

extern "C" {

// The runtime receives the object's current identity and may refine it; the record is written
// back after every call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXINFO>(env, handle, ctrl, info, WriteBack::Always, ReadFirst::Yes);
}

// Written back after every call; a nested time whose field is null stays null.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXTIME_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXTIME>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXVERSION_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXVERSION>(env, handle, ctrl, info, WriteBack::Always);
}

// The credential's texts are appended after every call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXCREDENTIAL_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXCREDENTIAL>(env, handle, ctrl, info, WriteBack::Always);
}

// A null object is refused with its own code, 112; a failed call leaves the object untouched.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXSIGNEDTIME_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingSignedTime);
    return queryRecord<VXSIGNEDTIME>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXCHIPINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXCHIPINFO>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXUSBCHIPINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXUSBCHIPINFO>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXMEMINFO_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXMEMINFO>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXSYSTEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXSYSTEM>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXCONTROL_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXCONTROL>(env, handle, ctrl, info, WriteBack::Always);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXSECURITY_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXBOXSECURITY>(env, handle, ctrl, info, WriteBack::Always);
}

// A null object returns 0 without a call and without an error code; a failed call leaves the
// object untouched.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJLcom_tesk_vx_Varnix_00024VXBOXSTATUS_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return 0;
    return queryRecord<VXBOXSTATUS>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

// The raw form: the runtime fills a buffer of the array's length, which is copied back whole
// whatever the result; a null or empty array asks with no buffer, and a buffer that cannot be
// allocated is refused with 108.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfo__JJ_3B(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                    jbyteArray info)
{
    NativeCall call(env);
    ByteArrayBuffer buffer(env, info, ArrayUse::Output);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), buffer.data(), buffer.length());
    buffer.copyOut();
    return resultToInt(result);
}

// The runtime's own version stamp, written back after every call (zeros when it wrote nothing).
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCheckVersion(JNIEnv* env, jclass, jlong handle, jobject version)
{
    NativeCall call(env);
    if (!version) return refuse(kMissingArgument);
    if (!cacheIds<VXVERSION>(env)) return 0;
    VXVERSION rec{};
    const uint32_t result = VxCheckVersion(handleToRuntime(handle), &rec);
    toJava(env, &rec, version);
    return resultToInt(result);
}

}  // extern "C"
