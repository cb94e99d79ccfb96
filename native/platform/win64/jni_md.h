/* The machine-dependent part of jni.h for 64-bit Windows (MinGW-w64 and MSVC).
 * jint is int and jlong is long long: the 32 and 64 bits the JVM passes, and the same types as
 * int32_t and int64_t on both compilers, so code that mixes them builds alike here and on Linux.
 * x64 has one calling convention; JNICALL keeps __stdcall, which the compilers accept and ignore. */
#ifndef VX_WIN64_JNI_MD_H
#define VX_WIN64_JNI_MD_H

#if !defined(_WIN64)
#error "this jni_md.h is for 64-bit Windows only"
#endif

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef int jint;
typedef long long jlong;
typedef signed char jbyte;

#ifdef __cplusplus
static_assert(sizeof(jint) == 4 && sizeof(jlong) == 8 && sizeof(void*) == 8, "Win64 JNI widths");
#endif

#endif
