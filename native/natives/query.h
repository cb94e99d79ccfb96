// The single-record information query that many natives share: a zeroed record filled by
// VxGetInfo, then written into the caller's object after every call or only on success.
#pragma once

#include <jni.h>

#include <cstdint>

#include "frame/call.h"
#include "frame/idcache.h"
#include "frame/numbers.h"
#include "frame/runtime.h"
#include "frame/scoped.h"

namespace vx {

enum class WriteBack : uint8_t { Always, OnSuccess };

// A write after a failed call copies what the runtime left in the zeroed record.
template <class Rec>
jint queryRecord(JNIEnv* env, jlong handle, jlong ctrl, jobject obj, WriteBack when,
                 bool (*write)(JNIEnv*, const Rec*, jobject), Rec rec = Rec{})
{
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), &rec, sizeof rec);
    if (result || when == WriteBack::Always) write(env, &rec, obj);
    return resultToInt(result);
}

constexpr uint32_t minU32(uint32_t a, uint32_t b) { return a < b ? a : b; }

// The array's length as a count of records, 0 for a null array.
inline uint32_t lengthOf(JNIEnv* env, jobjectArray array)
{
    return array ? static_cast<uint32_t>(env->GetArrayLength(array)) : 0;
}

// Writes records 0 .. m - 1 into elements 0 .. m - 1, creating null elements. Stops at the
// first Java error, which then reaches the caller.
template <class Rec>
void fillElements(JNIEnv* env, jobjectArray array, RecordType& type, const Rec* records, uint32_t m,
                  bool (*write)(JNIEnv*, const Rec*, jobject))
{
    for (uint32_t i = 0; i < m; ++i) {
        LocalRef<jobject> element(env, elementForWrite(env, array, static_cast<jsize>(i), type));
        if (!element || !write(env, &records[i], element.get())) return;
    }
}

// A list form of the information query: the capacity and the result are byte counts, the
// buffer holds as many records as the array has elements (a null or empty array, or a buffer
// that cannot be allocated, asks with none). Returns the number of whole records the runtime
// reports, which may exceed the array's length; the buffer is wiped, it may hold entry data.
template <class Rec>
jint queryList(JNIEnv* env, jlong handle, jlong ctrl, jobjectArray array, RecordType& type,
               bool (*write)(JNIEnv*, const Rec*, jobject))
{
    constexpr uint32_t kSize = sizeof(Rec);
    // The byte capacity is a u32: an array beyond what it can describe is used up to that size.
    uint32_t n = minU32(lengthOf(env, array), 0xFFFFFFFFu / kSize);
    HeapBuffer buffer(size_t{n} * kSize, Wipe::Yes);
    if (!buffer.ok()) n = 0;
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), n ? buffer.data() : nullptr, n * kSize);
    if (result && n && cacheIds(env, type))
        fillElements(env, array, type, reinterpret_cast<const Rec*>(buffer.data()), minU32(result / kSize, n), write);
    return resultToInt(result / kSize);
}

}  // namespace vx
