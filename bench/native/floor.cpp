// The floor of the benchmarks: an empty native, and runtime calls with no bridge frame around them.
#include <jni.h>

#include "frame/runtime.h"
#include "standin/standin.h"

extern "C" {

// Empty on purpose: timing this call gives the cost of crossing from Java into a native and back,
// with no work in between.
JNIEXPORT void JNICALL Java_com_tesk_vx_bench_BenchNatives_empty(JNIEnv*, jclass) {}

JNIEXPORT jlong JNICALL Java_com_tesk_vx_bench_BenchNatives_bareGetVersion(JNIEnv*, jclass, jlong handle)
{
    // The casts keep all 64 bits, so a negative jlong reaches the runtime as the same bit pattern.
    return static_cast<jlong>(VxGetVersion(static_cast<uint64_t>(handle)));
}

JNIEXPORT void JNICALL Java_com_tesk_vx_bench_BenchNatives_useFastMode(JNIEnv*, jclass)
{
    vxstandin_set_mode(kStandinFast);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_bench_BenchNatives_copy(JNIEnv* env, jclass, jbyteArray from, jbyteArray to)
{
    void* src = env->GetPrimitiveArrayCritical(from, nullptr);
    void* dst = env->GetPrimitiveArrayCritical(to, nullptr);
    if (src && dst) __builtin_memcpy(dst, src, static_cast<size_t>(env->GetArrayLength(to)));
    // Mode 0 commits the bytes if the VM handed out a copy; the source was only read, so JNI_ABORT
    // drops its copy.
    if (dst) env->ReleasePrimitiveArrayCritical(to, dst, 0);
    if (src) env->ReleasePrimitiveArrayCritical(from, src, JNI_ABORT);
}

}  // extern "C"
