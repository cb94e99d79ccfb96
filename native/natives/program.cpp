// Programming sequences and box programming: vxCreateSequence with a programming step, vxProgram
// with a step, with raw bytes or (vxProgram_ec) with an enabling context. The step records, the
// largest about 64 KiB on the heap, are wiped on every path with the output and input buffers.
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

// A step reader that reports the size argument of its step: the record's size for the fixed
// steps, the option length or the text length for the variable ones.
template <class Step>
using StepReader = bool (*)(JNIEnv*, jobject, Step*, uint32_t*);
// A step writer that is given the sequence length R.
template <class Step>
using StepWriter = bool (*)(JNIEnv*, const Step*, uint32_t, jobject);

// The fixed steps: the size is the record's, and only the record itself is written back.
template <class Step>
bool fixedStep(JNIEnv* env, jobject obj, Step* rec, uint32_t* size)
{
    *size = sizeof(Step);
    return fromJava(env, obj, rec);
}

template <class Step>
bool headOnly(JNIEnv* env, const Step* rec, uint32_t, jobject obj)
{
    return toJava(env, rec, obj);
}

// Both records are read (the readers fill every cache the writers need), the runtime fills them
// in place, and only a non-zero sequence length R writes them back, the step first. R is
// returned unchanged. A step record that cannot be allocated is refused with 108.
template <class Step>
jint createSequence(JNIEnv* env, jlong handle, jlong ctrl, jobject item, jobject step, StepReader<Step> read,
                    StepWriter<Step> write)
{
    if (!item || !step) return refuse(kMissingArgument);
    WipedRecord<VXCREATEITEM> createItem;
    WipedRecord<Step> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    uint32_t size = 0;
    if (!fromJava(env, item, createItem.get()) || !read(env, step, rec.get(), &size)) return 0;
    const uint32_t r = VxCreateSequence(handleToRuntime(handle), lo32(ctrl), createItem.get(), rec.get(), size);
    if (r && write(env, rec.get(), r, step)) toJava(env, createItem.get(), item);
    return resultToInt(r);
}

// Calls VxProgram with the step data and an output buffer as long as the array (none for a null
// or empty array), then copies the whole buffer into the array whatever the result. A buffer
// that cannot be allocated is refused with 108 before the runtime is called.
jint programInto(JNIEnv* env, jlong handle, jlong ctrl, const void* data, uint32_t size, jbyteArray out)
{
    ByteArrayBuffer answer(env, out, ArrayUse::Output);
    if (!answer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxProgram(handleToRuntime(handle), lo32(ctrl), data, size, answer.data(), answer.length());
    answer.copyOut();
    return resultToInt(result);
}

// The step is read into a zeroed record and never written back.
template <class Step>
jint programStep(JNIEnv* env, jlong handle, jlong ctrl, jobject step, jbyteArray out, StepReader<Step> read)
{
    if (!step) return refuse(kMissingArgument);
    WipedRecord<Step> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    uint32_t size = 0;
    if (!read(env, step, rec.get(), &size)) return 0;
    return programInto(env, handle, ctrl, rec.get(), size, out);
}

// Raw input goes with a zero byte after it when the control value, all 64 bits, sets no bit
// outside 0x6F.
constexpr bool terminatedForm(jlong ctrl) { return (static_cast<uint64_t>(ctrl) & ~uint64_t{0x6F}) == 0; }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1ADD_1FIRMITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_ADD_FIRMITEM>(
        env, handle, ctrl, item, step, fixedStep<VXPROGRAM_ADD_FIRMITEM>,
        headOnly<VXPROGRAM_ADD_FIRMITEM>);
}

// The size argument is the option length; a non-null option buffer receives the sequence.
JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1ADD_1PRODUCTITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_ADD_PRODUCTITEM>(env, handle, ctrl, item, step, fromJava_VXPROGRAM_ADD_PRODUCTITEM,
                                                     toJava_VXPROGRAM_ADD_PRODUCTITEM);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1BOXLOCK_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_BOXLOCK>(env, handle, ctrl, item, step,
                                             fixedStep<VXPROGRAM_BOXLOCK>,
                                             headOnly<VXPROGRAM_BOXLOCK>);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1DELETE_1FIRMITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_DELETE_FIRMITEM>(
        env, handle, ctrl, item, step, fixedStep<VXPROGRAM_DELETE_FIRMITEM>,
        headOnly<VXPROGRAM_DELETE_FIRMITEM>);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1DELETE_1PRODUCTITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_DELETE_PRODUCTITEM>(
        env, handle, ctrl, item, step, fixedStep<VXPROGRAM_DELETE_PRODUCTITEM>,
        headOnly<VXPROGRAM_DELETE_PRODUCTITEM>);
}

// The size argument is the text length in UTF-16 units. Only the head is written back: the
// sequence that the runtime leaves in the text area does not reach the caller.
JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1UPDATE_1FIRMITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_UPDATE_FIRMITEM>(env, handle, ctrl, item, step, fromJava_VXPROGRAM_UPDATE_FIRMITEM,
                                                     headOnly<VXPROGRAM_UPDATE_FIRMITEM>);
}

// The size argument is the option length; a non-null option buffer receives the sequence.
JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxCreateSequence__JJLcom_tesk_vx_Varnix_00024VXCREATEITEM_2Lcom_tesk_vx_Varnix_00024VXPROGRAM_1UPDATE_1PRODUCTITEM_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject item, jobject step)
{
    NativeCall call(env);
    return createSequence<VXPROGRAM_UPDATE_PRODUCTITEM>(env, handle, ctrl, item, step,
                                                        fromJava_VXPROGRAM_UPDATE_PRODUCTITEM,
                                                        toJava_VXPROGRAM_UPDATE_PRODUCTITEM);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1ADD_1FIRMITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_ADD_FIRMITEM>(env, handle, ctrl, step, out,
                                               fixedStep<VXPROGRAM_ADD_FIRMITEM>);
}

// The size argument is the option length.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1ADD_1PRODUCTITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_ADD_PRODUCTITEM>(env, handle, ctrl, step, out, fromJava_VXPROGRAM_ADD_PRODUCTITEM);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1BOXCONTROL_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_BOXCONTROL>(env, handle, ctrl, step, out,
                                             fixedStep<VXPROGRAM_BOXCONTROL>);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1BOXLOCK_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_BOXLOCK>(env, handle, ctrl, step, out,
                                          fixedStep<VXPROGRAM_BOXLOCK>);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1DELETE_1FIRMITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_DELETE_FIRMITEM>(env, handle, ctrl, step, out,
                                                  fixedStep<VXPROGRAM_DELETE_FIRMITEM>);
}

JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1DELETE_1PRODUCTITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_DELETE_PRODUCTITEM>(
        env, handle, ctrl, step, out, fixedStep<VXPROGRAM_DELETE_PRODUCTITEM>);
}

// The size argument is the text length in UTF-16 units.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1UPDATE_1FIRMITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_UPDATE_FIRMITEM>(env, handle, ctrl, step, out, fromJava_VXPROGRAM_UPDATE_FIRMITEM);
}

// The size argument is the option length.
JNIEXPORT jint JNICALL
Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1UPDATE_1PRODUCTITEM_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_UPDATE_PRODUCTITEM>(env, handle, ctrl, step, out, fromJava_VXPROGRAM_UPDATE_PRODUCTITEM);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJLcom_tesk_vx_Varnix_00024VXPROGRAM_1USERKEY_2_3B(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject step, jbyteArray out)
{
    NativeCall call(env);
    return programStep<VXPROGRAM_USERKEY>(env, handle, ctrl, step, out,
                                          fixedStep<VXPROGRAM_USERKEY>);
}

// Terminated form: the input and a zero byte (a null or empty input as that byte alone); plain
// form: the input as it is (a null or empty input as none). The input array is never changed.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram__JJ_3B_3B(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                                      jbyteArray in, jbyteArray out)
{
    NativeCall call(env);
    const bool terminated = terminatedForm(ctrl);
    ByteArrayBuffer input(env, in, terminated ? ArrayUse::Terminated : ArrayUse::Input,
                          terminated ? EmptyArray::Address : EmptyArray::NoAddress);
    if (!input.ok()) return refuse(kNoMemory);
    return programInto(env, handle, ctrl, input.data(), input.length(), out);
}

// The enabling context goes with its full size and no output buffer; nothing is written back.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxProgram_1ec(JNIEnv* env, jclass, jlong handle, jlong ctrl,
                                                               jobject context)
{
    NativeCall call(env);
    if (!context) return refuse(kMissingArgument);
    WipedRecord<VXENABLING_CONTEXT> rec;
    if (!fromJava(env, context, rec.get())) return 0;
    return resultToInt(VxProgram(handleToRuntime(handle), lo32(ctrl), rec.get(), sizeof(VXENABLING_CONTEXT), nullptr, 0));
}

}  // extern "C"
