// Entry validation, firm item reservation and certified time: vxValidateEntry with a signed
// time or a firm item deletion, vxReserveFirmItem and vxSetCertifiedTimeUpdate.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "records/program.h"
#include "records/shared.h"

using namespace vx;

namespace {

// A null box info is passed as zeros; nothing is written back.
template <class Second>
jint validateEntry(JNIEnv* env, jlong handle, jlong ctrl, jobject boxInfo, jobject second)
{
    WipedRecord<VXBOXINFO> box;
    WipedRecord<Second> rec;
    if (!fromJava(env, boxInfo, box.get()) || !fromJava(env, second, rec.get())) return 0;
    return resultToInt(VxValidateEntry(handleToRuntime(handle), lo32(ctrl), box.get(), rec.get(), sizeof(Second)));
}

}  // namespace

extern "C" {

// A null signed time is refused with its own code, 112.
JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxValidateEntry__JJLcom_tesk_vx_Varnix_00024VXBOXINFO_2Lcom_tesk_vx_Varnix_00024VXSIGNEDTIME_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject boxInfo, jobject signedTime)
{
    NativeCall call(env);
    if (!signedTime) return refuse(kMissingSignedTime);
    return validateEntry<VXSIGNEDTIME>(env, handle, ctrl, boxInfo, signedTime);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxValidateEntry__JJLcom_tesk_vx_Varnix_00024VXBOXINFO_2Lcom_tesk_vx_Varnix_00024VXVALIDATE_1DELETEFI_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject boxInfo, jobject deletion)
{
    NativeCall call(env);
    if (!deletion) return refuse(kMissingArgument);
    return validateEntry<VXVALIDATE_DELETEFI>(env, handle, ctrl, boxInfo, deletion);
}

// The object is not read; the reservation is written into it after every call, zeros where the
// runtime wrote nothing.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxReserveFirmItem(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                   jobject reservation)
{
    NativeCall call(env);
    if (!reservation) return refuse(kMissingArgument);
    if (!cacheIds<VXRESERVEFI>(env)) return 0;
    WipedRecord<VXRESERVEFI> rec;
    const uint32_t result = VxReserveFirmItem(handleToRuntime(handle), lo32(ctrl), rec.get());
    toJava(env, rec.get(), reservation);
    return resultToInt(result);
}

// The update goes as a zero-terminated copy; a null or empty array passes a null pointer.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxSetCertifiedTimeUpdate(JNIEnv* env, jclass, jlong handle,
                                                                          jbyteArray update)
{
    NativeCall call(env);
    ByteArrayBuffer text(env, update, ArrayUse::Terminated);
    if (!text.ok()) return refuse(kNoMemory);
    return resultToInt(VxSetCertifiedTimeUpdate(handleToRuntime(handle), chars(text)));
}

}  // extern "C"
