// Device and container control: raw box input/output, cloud container control and the
// universal call, whose failures reach Java as VxNetworkException.
#include <jni.h>

#include <cstdint>

#include "com_tesk_vx_VarnixJNI.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/classref.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "frame/text.h"

using namespace vx;

namespace {

constexpr uint32_t kFirstAnswerCapacity = 128;
constexpr int kMaxAnswerRetries = 5;

constexpr uint32_t kUniversalCall = 113;
constexpr uint32_t kReleaseAnswer = 2;
constexpr uint32_t kMaxJavaArray = 0x7FFFFFFFu;

ClassRef gNetworkException{"com/tesk/Varnix/util/network/VxNetworkException"};
MethodRef gNetworkExceptionInit{gNetworkException, "<init>", "(ILjava/lang/String;)V"};
constexpr char kNetworkMessage[] = "Exception triggered from JNI routine.";

// Throws VxNetworkException with the runtime's non-zero result. A Java error that is already
// pending, or that making the exception raises, is left to reach the caller instead.
void throwNetworkException(JNIEnv* env, uint32_t code)
{
    if (javaFailed(env)) return;
    const jmethodID init = methodOf(env, gNetworkExceptionInit);
    if (!init) return;
    LocalRef<jclass> cls(env, classOf(env, gNetworkException));
    if (!cls) return;
    LocalRef<jstring> message(env, env->NewStringUTF(kNetworkMessage));
    if (!message) return;
    LocalRef<jthrowable> exception(
        env, static_cast<jthrowable>(env->NewObject(cls.get(), init, resultToInt(code), message.get())));
    if (exception) env->Throw(exception.get());
}

// The runtime's answer block in a new array of its length (zeros when there is no block). Null
// with OutOfMemoryError pending when no Java array can be that long or none can be made.
jbyteArray answerArray(JNIEnv* env, const void* answer, uint32_t length)
{
    if (length > kMaxJavaArray) {
        throwOutOfMemory(env);
        return nullptr;
    }
    jbyteArray array = env->NewByteArray(static_cast<jsize>(length));
    if (array && length && answer)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(length), static_cast<const jbyte*>(answer));
    return array;
}

}  // namespace

extern "C" {

// The whole output buffer is copied into `output` whatever the result; a null array on either
// side passes no buffer and length 0.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxBoxIoControl(JNIEnv* env, jclass, jlong handle, jbyteArray input,
                                                                jbyteArray output)
{
    NativeCall call(env);
    ByteArrayBuffer in(env, input, ArrayUse::Input);
    ByteArrayBuffer out(env, output, ArrayUse::Output);
    if (!in.ok() || !out.ok()) return refuse(kNoMemory);
    const uint32_t result = VxBoxIoControl(handleToRuntime(handle), in.data(), in.length(), out.data(), out.length());
    out.copyOut();
    return resultToInt(result);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCloudContainerControl__JJ(JNIEnv*, jclass, jlong handle, jlong ctrl)
{
    return resultToInt(VxCloudContainerControl(handleToRuntime(handle), lo32(ctrl), nullptr, 0, nullptr, 0));
}

// The input goes over in its modified UTF-8 form (an empty text as none). A result R beyond the
// capacity asks for R bytes: the call is repeated with a zeroed buffer of that capacity, at most
// five times; an R beyond what the bridge allocates on the runtime's word is refused with 108,
// as a failed allocation is. The answer ends at index R (unless R is 1) or at the capacity, and
// is appended also after a failed call.
JNIEXPORT jint JNICALL Java_com_tesk_vx_VarnixJNI_vxCloudContainerControl__JJLjava_lang_String_2Ljava_lang_StringBuffer_2(
    JNIEnv* env, jclass, jlong handle, jlong ctrl, jstring input, jobject output)
{
    NativeCall call(env);
    if (!input || !output) return refuse(kMissingArgument);
    const Utf8Copy text(env, input);
    if (text.outcome() != Outcome::Ok) return 0;

    const uint64_t h = handleToRuntime(handle);
    const uint32_t c = lo32(ctrl);
    uint32_t capacity = kFirstAnswerCapacity;
    // One byte beyond the capacity keeps a zero after anything the runtime writes. Every call
    // gets a buffer that is zero from its first byte to its end, so that no byte of an earlier
    // answer reaches the caller; the one it replaces is wiped.
    HeapBuffer answer(size_t{capacity} + 1, Wipe::Yes);
    if (!answer.ok()) return refuse(kNoMemory);
    uint32_t result = VxCloudContainerControl(h, c, text.text(), text.length(), chars(answer), capacity);
    for (int retries = 0; result > capacity && retries < kMaxAnswerRetries; ++retries) {
        if (result > kMaxRuntimeSizedBuffer || !answer.renew(size_t{result} + 1)) return refuse(kNoMemory);
        capacity = result;
        result = VxCloudContainerControl(h, c, text.text(), text.length(), chars(answer), capacity);
    }
    if (result != 1 && result <= capacity) answer.data()[result] = 0;
    appendToStringBuffer(env, chars(answer), answer.size(), output);
    return resultToInt(result);
}

// A zero result of the call (function 113) means success: its answer comes back in a new array
// and the answer block is given back to the runtime (function 2). A non-zero result of either
// call is thrown as VxNetworkException; an answer that cannot become an array leaves
// OutOfMemoryError instead. The exception class is looked up before the runtime acts.
JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_VarnixJNI_vxUniversalCall(JNIEnv* env, jclass, jbyteArray request,
                                                                       jint answerLength)
{
    NativeCall call(env);
    if (!methodOf(env, gNetworkExceptionInit)) return nullptr;
    void* answer = nullptr;
    uint32_t length = intBits(answerLength);
    uint32_t first;
    jbyteArray result = nullptr;
    {
        ByteArrayBuffer copy(env, request, ArrayUse::Input);
        if (!copy.ok()) {
            refuse(kNoMemory);
            return nullptr;
        }
        first = VxUniversalCall(kUniversalCall, copy.data(), copy.length(), &answer, &length);
        if (first == 0) result = answerArray(env, answer, length);
    }
    if (first != 0) {
        throwNetworkException(env, first);
        return nullptr;
    }
    const uint32_t second = VxUniversalCall(kReleaseAnswer, answer, length, nullptr, nullptr);
    if (second != 0) throwNetworkException(env, second);
    return result;
}

}  // extern "C"
