// Test-only natives that each commit one memory or arithmetic error for the sanitizers to report.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <new>

#include "com_tesk_vx_sanitizer_PlantedErrors.h"

// The size comes from Java so that the compiler cannot see the read is out of bounds.
JNIEXPORT jint JNICALL Java_com_tesk_vx_sanitizer_PlantedErrors_readPastHeapBuffer(JNIEnv*, jclass, jint size)
{
    if (size <= 0) return -1;
    const std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
    if (!buffer) return -1;
    const volatile uint8_t* bytes = buffer.get();
    return bytes[size];
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_sanitizer_PlantedErrors_overflowSignedInt(JNIEnv*, jclass, jint a, jint b)
{
    return a + b;
}
