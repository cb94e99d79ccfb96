// Software-licence control: the natives over VxActLicenseControl, one per kind of input and
// output, and the two licence-information queries. The caller's control value chooses the
// action; the bridge adds none of its own. Every record, area and array copy handed to the
// runtime is wiped before it is released.
#include <jni.h>

#include <array>
#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "frame/text.h"
#include "natives/query.h"
#include "records/act.h"

using namespace vx;

namespace {

constexpr uint32_t kTemplateKeySize = 16;
constexpr uint32_t kIdSize = 64;

using ValueInput = std::array<uint8_t, 4>;  // a value argument's low 32 bits
using TemplateKeyArea = std::array<uint8_t, kTemplateKeySize>;
using IdArea = std::array<char, kIdSize>;

uint32_t control(jlong handle, jlong ctrl, const void* in, uint32_t inLen, void* out, uint32_t outLen)
{
    return VxActLicenseControl(handleToRuntime(handle), lo32(ctrl), in, inLen, out, outLen);
}

// A request record read from Java as the input, the caller's result array as the output area,
// copied back after every call. The caller has tested the arguments it requires.
template <class Rec>
jint requestIntoArray(JNIEnv* env, jlong handle, jlong ctrl, jobject request, jbyteArray result)
{
    WipedRecord<Rec> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    if (!fromJava(env, request, rec.get())) return 0;
    ByteArrayBuffer out(env, result, ArrayUse::InPlace, EmptyArray::Address);
    if (!out.ok()) return refuse(kNoMemory);
    const uint32_t answer = control(handle, ctrl, rec.get(), sizeof(Rec), out.data(), out.length());
    out.copyOut();
    return resultToInt(answer);
}

// A result record that the runtime fills from the caller's input array (or from no input),
// written into the Java object on success. Its caches are filled before the runtime is called.
template <class Rec, bool (*cache)(JNIEnv*) = cacheIds<Rec>>
jint answerFromArray(JNIEnv* env, jlong handle, jlong ctrl, jbyteArray input, jobject obj)
{
    if (!cache(env)) return 0;
    ByteArrayBuffer in(env, input, ArrayUse::Input, EmptyArray::Address);
    if (!in.ok()) return refuse(kNoMemory);
    WipedRecord<Rec> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    const uint32_t answer = control(handle, ctrl, in.data(), in.length(), rec.get(), sizeof(Rec));
    if (answer) toJava(env, rec.get(), obj);
    return resultToInt(answer);
}

}  // namespace

extern "C" {

// The value's low 32 bits are the 4-byte input; there is no output area.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControl(JNIEnv*, jclass, jlong handle, jlong ctrl,
                                                                     jlong value)
{
    WipedRecord<ValueInput> in;
    storeU32(in->data(), lo32(value));
    return resultToInt(control(handle, ctrl, in->data(), sizeof(ValueInput), nullptr, 0));
}

// The text goes over as its modified UTF-8 bytes, without a terminator in the length; a null or
// empty text is refused with 105.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlActivate(JNIEnv* env, jclass, jlong handle,
                                                                             jlong ctrl, jstring text)
{
    NativeCall call(env);
    if (!text || env->GetStringLength(text) == 0) return refuse(kMissingArgument);
    const Utf8Copy utf(env, text);
    if (utf.outcome() != Outcome::Ok) return 0;
    return resultToInt(control(handle, ctrl, utf.text(), utf.length(), nullptr, 0));
}

// The signatures are the input and the result array the output area, which receives whatever
// the runtime wrote after every call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlActivation(JNIEnv* env, jclass, jlong handle,
                                                                               jlong ctrl, jobject signature,
                                                                               jbyteArray result)
{
    NativeCall call(env);
    if (!signature || !result) return refuse(kMissingArgument);
    return requestIntoArray<VXACTSIGNATURE>(env, handle, ctrl, signature, result);
}

// Creates a licence from the licence data; there is no output area.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreate(JNIEnv* env, jclass, jlong handle,
                                                                           jlong ctrl, jobject data)
{
    NativeCall call(env);
    if (!data) return refuse(kMissingArgument);
    WipedRecord<VXACTLICENSEDATA> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    if (!fromJava(env, data, rec.get())) return 0;
    return resultToInt(control(handle, ctrl, rec.get(), sizeof(VXACTLICENSEDATA), nullptr, 0));
}

// No input; the digests are written back on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateDigest(JNIEnv* env, jclass, jlong handle,
                                                                                 jlong ctrl, jobject digest)
{
    NativeCall call(env);
    if (!digest) return refuse(kMissingArgument);
    return answerFromArray<VXACTDIGEST, cacheIds_VXACTDIGEST>(env, handle, ctrl, nullptr, digest);
}

// The digests of the input's bytes, written back on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateDigests(JNIEnv* env, jclass, jlong handle,
                                                                                  jlong ctrl, jbyteArray input,
                                                                                  jobject digest)
{
    NativeCall call(env);
    if (!input || !digest) return refuse(kMissingArgument);
    return answerFromArray<VXACTDIGEST, cacheIds_VXACTDIGEST>(env, handle, ctrl, input, digest);
}

// On success the runtime's text in the 64-byte id area is appended to the buffer.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateId(JNIEnv* env, jclass, jlong handle,
                                                                             jlong ctrl, jobject activation,
                                                                             jobject id)
{
    NativeCall call(env);
    if (!activation || !id) return refuse(kMissingArgument);
    WipedRecord<VXACTACTIVATION> rec;
    if (!fromJava(env, activation, rec.get())) return 0;
    WipedRecord<IdArea> area;
    const uint32_t answer = control(handle, ctrl, rec.get(), sizeof(VXACTACTIVATION), area->data(), kIdSize);
    if (answer) appendToStringBuffer(env, area->data(), kIdSize, id);
    return resultToInt(answer);
}

// The licence data are the input and the result array the output area, which receives
// whatever the runtime wrote after every call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateLicenseInfo(JNIEnv* env, jclass,
                                                                                      jlong handle, jlong ctrl,
                                                                                      jobject data, jbyteArray result)
{
    NativeCall call(env);
    if (!data || !result) return refuse(kMissingArgument);
    return requestIntoArray<VXACTLICENSEDATA>(env, handle, ctrl, data, result);
}

// As vxActLicenseControlCreateLicenseInfo with a request; a null result array gives the runtime
// no output area.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateLicenseRequestFile(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jobject request, jbyteArray result)
{
    NativeCall call(env);
    if (!request) return refuse(kMissingArgument);
    return requestIntoArray<VXACTREQUEST>(env, handle, ctrl, request, result);
}

// The key made from the input, written into the existing key object on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlCreateSymKey(JNIEnv* env, jclass, jlong handle,
                                                                                 jlong ctrl, jbyteArray input,
                                                                                 jobject key)
{
    NativeCall call(env);
    if (!input || !key) return refuse(kMissingArgument);
    return answerFromArray<VXACTSYMKEY>(env, handle, ctrl, input, key);
}

// The information in a licence file, written back on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlGetFileInfo(JNIEnv* env, jclass, jlong handle,
                                                                                jlong ctrl, jbyteArray file,
                                                                                jobject info)
{
    NativeCall call(env);
    if (!file || !info) return refuse(kMissingArgument);
    return answerFromArray<VXACTFILEINFO>(env, handle, ctrl, file, info);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlGetFileInfo2(JNIEnv* env, jclass, jlong handle,
                                                                                 jlong ctrl, jbyteArray file,
                                                                                 jobject info)
{
    NativeCall call(env);
    if (!file || !info) return refuse(kMissingArgument);
    return answerFromArray<VXACTFILEINFO2>(env, handle, ctrl, file, info);
}

// On success the result is the number of key bytes: 1 to 16 as it says, any other value 16;
// at most that many, and at most the array's length, are copied into the key array.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlGetTemplateKey(JNIEnv* env, jclass, jlong handle,
                                                                                   jlong ctrl, jlong value,
                                                                                   jbyteArray key)
{
    NativeCall call(env);
    if (!key) return refuse(kMissingArgument);
    WipedRecord<ValueInput> in;
    storeU32(in->data(), lo32(value));
    WipedRecord<TemplateKeyArea> area;
    const uint32_t answer = control(handle, ctrl, in->data(), sizeof(ValueInput), area->data(), kTemplateKeySize);
    if (answer) writeByteArray(env, area->data(), answer <= kTemplateKeySize ? answer : kTemplateKeySize, key);
    return resultToInt(answer);
}

// The activation record is input and output at once and is written back after every call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlInstId(JNIEnv* env, jclass, jlong handle,
                                                                           jlong ctrl, jobject activation)
{
    NativeCall call(env);
    if (!activation) return refuse(kMissingArgument);
    WipedRecord<VXACTACTIVATION> rec;
    if (!fromJava(env, activation, rec.get())) return 0;
    const uint32_t answer =
        control(handle, ctrl, rec.get(), sizeof(VXACTACTIVATION), rec.get(), sizeof(VXACTACTIVATION));
    toJava(env, rec.get(), activation);
    return resultToInt(answer);
}

// Registers the input's bytes; there is no output area.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxActLicenseControlRegister(JNIEnv* env, jclass, jlong handle,
                                                                             jlong ctrl, jbyteArray input)
{
    NativeCall call(env);
    if (!input) return refuse(kMissingArgument);
    ByteArrayBuffer in(env, input, ArrayUse::Input, EmptyArray::Address);
    if (!in.ok()) return refuse(kNoMemory);
    return resultToInt(control(handle, ctrl, in.data(), in.length(), nullptr, 0));
}

// Written back after every call: a failed query leaves the zeroed record's values.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoVxActLicenseInfo(JNIEnv* env, jclass, jlong handle,
                                                                           jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXACTLICENSEINFO>(env, handle, ctrl, info, WriteBack::Always);
}

// Written back only on success.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxGetInfoVxActLicenseInfo2(JNIEnv* env, jclass, jlong handle,
                                                                            jlong ctrl, jobject info)
{
    NativeCall call(env);
    if (!info) return refuse(kMissingArgument);
    return queryRecord<VXACTLICENSEINFO2>(env, handle, ctrl, info, WriteBack::OnSuccess);
}

}  // extern "C"
