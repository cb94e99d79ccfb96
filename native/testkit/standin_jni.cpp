// JNI face of the stand-in's scripted double for the test kit's Java class StandIn.
#include <jni.h>

#include <vector>

#include "com_tesk_vx_testsupport_StandIn.h"
#include "frame/scoped.h"
#include "standin/standin.h"

using vx::LocalRef;

// Forwards static Java natives to the vxstandin_ functions and converts the JNI types on the way.
// A test turns operation names into indexes, queues replies for those indexes, and later reads the
// recorded calls back by call and argument position. What lasts between calls lives behind the
// vxstandin_ functions, as nothing is kept here. Values that are unsigned on the C side cross as
// jint with their bits kept, so -1 from Java arrives as 0xFFFFFFFF.
JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandIn_nReset(JNIEnv*, jclass)
{
    vxstandin_reset();
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandIn_nSetMode(JNIEnv*, jclass, jint mode)
{
    vxstandin_set_mode(mode);
}

JNIEXPORT jstring JNICALL Java_com_tesk_vx_testsupport_StandIn_nOpName(JNIEnv* env, jclass, jint op)
{
    const char* name = vxstandin_op_name(op);
    return name ? env->NewStringUTF(name) : nullptr;
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandIn_nPushReply(JNIEnv* env, jclass, jint op, jint result,
    jboolean setsError, jint error, jintArray args, jintArray offsets, jobjectArray data, jboolean untilFits)
{
    const jsize n = env->GetArrayLength(args);
    std::vector<jint> a(static_cast<size_t>(n)), o(static_cast<size_t>(n));
    env->GetIntArrayRegion(args, 0, n, a.data());
    env->GetIntArrayRegion(offsets, 0, n, o.data());
    std::vector<std::vector<uint8_t>> bytes(static_cast<size_t>(n));
    std::vector<const uint8_t*> pointers;
    std::vector<uint32_t> lengths, offs;
    for (jsize i = 0; i < n; ++i) {
        LocalRef<jbyteArray> element(env, static_cast<jbyteArray>(env->GetObjectArrayElement(data, i)));
        const jsize len = env->GetArrayLength(element.get());
        auto& b = bytes[static_cast<size_t>(i)];
        b.resize(static_cast<size_t>(len));
        env->GetByteArrayRegion(element.get(), 0, len, reinterpret_cast<jbyte*>(b.data()));
        pointers.push_back(b.data());
        lengths.push_back(static_cast<uint32_t>(len));
        offs.push_back(static_cast<uint32_t>(o[static_cast<size_t>(i)]));
    }
    vxstandin_push_reply(op, static_cast<uint32_t>(result), setsError, static_cast<uint32_t>(error), n, a.data(),
                         offs.data(), pointers.data(), lengths.data(), untilFits);
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nCallCount(JNIEnv*, jclass)
{
    return static_cast<jint>(vxstandin_call_count());
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nUnscriptedCount(JNIEnv*, jclass)
{
    return static_cast<jint>(vxstandin_unscripted_count());
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nUnscriptedCall(JNIEnv*, jclass, jint i)
{
    return static_cast<jint>(vxstandin_unscripted_call(static_cast<size_t>(i)));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nCallOp(JNIEnv*, jclass, jint call)
{
    return vxstandin_call_op(static_cast<size_t>(call));
}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_testsupport_StandIn_nCallArg(JNIEnv*, jclass, jint call, jint arg)
{
    return static_cast<jlong>(vxstandin_call_arg(static_cast<size_t>(call), arg));
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_StandIn_nCallBytes(JNIEnv* env, jclass, jint call, jint arg)
{
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    const int state = vxstandin_call_bytes(static_cast<size_t>(call), arg, &bytes, &length);
    // Three outcomes: a negative state throws, 0 gives a Java null, and a positive state gives an
    // array, which may be empty. A test can thus tell a null from zero bytes.
    if (state < 0) {
        jclass iae = env->FindClass("java/lang/IllegalArgumentException");
        if (iae) env->ThrowNew(iae, "argument is not a pointer");
        return nullptr;
    }
    if (state == 0) return nullptr;
    jbyteArray array = env->NewByteArray(static_cast<jsize>(length));
    if (array && length)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(length), reinterpret_cast<const jbyte*>(bytes));
    return array;
}
