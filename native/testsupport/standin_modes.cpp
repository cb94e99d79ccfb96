// JNI face of the stand-in's hostile and uniform modes for the test-only class StandInModes.
#include <jni.h>

#include "com_tesk_vx_testsupport_StandInModes.h"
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
