// JNI face of the stand-in's hostile and uniform modes for the test-only class StandInModes.
#include <jni.h>

#include <cstdint>
#include <cstring>

#include "com_tesk_vx_testsupport_StandInModes.h"
#include "frame/runtime.h"
#include "standin/standin.h"

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandInModes_nSetMode(JNIEnv*, jclass, jint mode)
{
    vxstandin_set_mode(mode);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandInModes_nHostileBegin(JNIEnv*, jclass, jlong seed,
                                                                              jint lastError)
{
    vxstandin_hostile_begin(static_cast<uint64_t>(seed), static_cast<uint32_t>(lastError));
}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_testsupport_StandInModes_nHostileOps(JNIEnv*, jclass)
{
    return static_cast<jlong>(vxstandin_hostile_ops());
}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_testsupport_StandInModes_nHostileBadReleases(JNIEnv*, jclass)
{
    return static_cast<jlong>(vxstandin_hostile_bad_releases());
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_StandInModes_nSetUniformResult(JNIEnv*, jclass, jint result)
{
    vxstandin_set_uniform_result(static_cast<uint32_t>(result));
}

// The runtime's answer block as the bridge receives it (VxUniversalCall, function 113):
// {result, block address, length}.
JNIEXPORT jlongArray JNICALL Java_com_tesk_vx_testsupport_StandInModes_nAskForAnswer(JNIEnv* env, jclass)
{
    void* block = nullptr;
    uint32_t length = 0;
    const uint32_t result = VxUniversalCall(113, nullptr, 0, &block, &length);
    const jlong answer[3] = {static_cast<jlong>(result), static_cast<jlong>(reinterpret_cast<uintptr_t>(block)),
                             static_cast<jlong>(length)};
    jlongArray array = env->NewLongArray(3);
    if (array) env->SetLongArrayRegion(array, 0, 3, answer);
    return array;
}

// Gives a block back as the bridge does (VxUniversalCall, function 2); the stand-in only compares
// the address with the blocks it handed out.
JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandInModes_nGiveBack(JNIEnv*, jclass, jlong address, jint length)
{
    void* block = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
    return static_cast<jint>(VxUniversalCall(2, block, static_cast<uint32_t>(length), nullptr, nullptr));
}
