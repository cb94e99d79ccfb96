// Product item options: vxCreateProductItemOption with one option record, a time or a plain
// 32-bit value, and vxCreateProductItemOptionMP with a maintenance period. The option goes to
// the runtime in a wiped stack record with its fixed size; nothing is written back.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "records/program.h"
#include "records/shared.h"

using namespace vx;

namespace {

// Whether a null option object is refused (105) or passed as a zeroed record.
enum class IfNull : uint8_t { Refuse, Zeros };

template <class Option>
jint createOption(JNIEnv* env, jlong handle, jlong ctrl, jobject option, IfNull ifNull = IfNull::Refuse)
{
    if (!option && ifNull == IfNull::Refuse) return refuse(kMissingArgument);
    WipedRecord<Option> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    if (!fromJava(env, option, rec.get())) return 0;
    return resultToInt(VxCreateProductItemOption(handleToRuntime(handle), lo32(ctrl), rec.get(), sizeof(Option)));
}

}  // namespace

extern "C" {

// The option is the low 32 bits of the value, as a 4-byte record.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJJ(JNIEnv*, jclass, jlong handle,
                                                                                  jlong ctrl, jlong value)
{
    // No Java object is read here, so this form has no null check and no read that can fail.
    WipedRecord<uint8_t[4]> rec;
    // The upper half of the value is dropped without an error: 0x100000005 is passed as 5, and -1
    // as 0xFFFFFFFF.
    storeU32(*rec.get(), lo32(value));
    // get() points to the whole array, so the dereferenced sizeof is 4; without the asterisk it
    // would be the size of a pointer.
    return resultToInt(VxCreateProductItemOption(handleToRuntime(handle), lo32(ctrl), rec.get(), sizeof *rec.get()));
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1EXTPROTDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_EXTPROTDATA>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1HIDDENDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_HIDDENDATA>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1PRODUCTCODE_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_PRODUCTCODE>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1PROTDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_PROTDATA>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1SECRETDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_SECRETDATA>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1TEXT_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_TEXT>(env, handle, ctrl, option);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXCPIO_1USERDATA_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_USERDATA>(env, handle, ctrl, option);
}

// A null time is passed as 16 zero bytes.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOption__JJLcom_tesk_vx_Varnix_00024VXTIME_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXTIME>(env, handle, ctrl, option, IfNull::Zeros);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCreateProductItemOptionMP(JNIEnv* env, jclass, jlong handle,
                                                                            jlong ctrl, jobject option)
{
    NativeCall call(env);
    return createOption<VXCPIO_MAINTENANCEPERIOD>(env, handle, ctrl, option);
}

}  // extern "C"
