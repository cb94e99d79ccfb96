// The query shapes that many natives share: one record filled by VxGetInfo and written into the
// caller's object, and a list of records written into the elements of the caller's array. Both
// fill the record's class cache before the runtime is called, so a broken class never lets the
// runtime act and then loses its answer.
#pragma once

#include <jni.h>

#include <cstdint>

#include "frame/call.h"
#include "frame/errors.h"
#include "frame/record.h"
#include "frame/numbers.h"
#include "frame/platform.h"
#include "frame/runtime.h"
#include "frame/scoped.h"

namespace vx {

enum class WriteBack : uint8_t { Always, OnSuccess };

// A write after a failed call copies what the runtime left in the zeroed record.
template <class Rec>
jint queryRecord(JNIEnv* env, jlong handle, jlong ctrl, jobject obj, WriteBack when,
                 bool (*write)(JNIEnv*, const Rec*, jobject), Rec rec = Rec{})
{
    // The record may hold what the caller passed in (a credential, a box identity): wiped on
    // every path.
    struct Wiper {
        Rec& r;
        ~Wiper() { secureWipe(&r, sizeof r); }
    } wiper{rec};
    if (!cacheIds(env, *RecordOf<Rec>::type)) return 0;
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), &rec, sizeof rec);
    if (result || when == WriteBack::Always) write(env, &rec, obj);
    return resultToInt(result);
}

constexpr uint32_t minU32(uint32_t a, uint32_t b) { return a < b ? a : b; }

// The array's length as a count of elements, 0 for a null array.
inline uint32_t lengthOf(JNIEnv* env, jarray array)
{
    return array ? static_cast<uint32_t>(env->GetArrayLength(array)) : 0;
}

// Writes records 0 .. m - 1 into elements 0 .. m - 1, creating null elements. Stops at the
// first Java error, which then reaches the caller.
template <class Rec>
void fillElements(JNIEnv* env, jobjectArray array, const Rec* records, uint32_t m,
                  bool (*write)(JNIEnv*, const Rec*, jobject))
{
    for (uint32_t i = 0; i < m; ++i) {
        LocalRef<jobject> element(env, elementForWrite(env, array, static_cast<jsize>(i), *RecordOf<Rec>::type));
        if (!element || !write(env, &records[i], element.get())) return;
    }
}

// A list form of the information query: the capacity and the result are byte counts, the
// buffer holds as many records as the array has elements (a null or empty array asks with
// none). Returns the number of whole records the runtime reports, which may exceed the array's
// length; the buffer is wiped, it may hold entry data. A buffer that cannot be allocated is
// refused with 108 before the runtime is called.
template <class Rec>
jint queryList(JNIEnv* env, jlong handle, jlong ctrl, jobjectArray array, bool (*write)(JNIEnv*, const Rec*, jobject))
{
    constexpr uint32_t kSize = sizeof(Rec);
    if (array && !cacheIds(env, *RecordOf<Rec>::type)) return 0;
    // The byte capacity is a u32: an array beyond what it can describe is used up to that size.
    const uint32_t n = minU32(lengthOf(env, array), 0xFFFFFFFFu / kSize);
    HeapBuffer buffer(size_t{n} * kSize, Wipe::Yes);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), n ? buffer.data() : nullptr, n * kSize);
    if (result && n)
        fillElements(env, array, reinterpret_cast<const Rec*>(buffer.data()), minU32(result / kSize, n), write);
    return resultToInt(result / kSize);
}

}  // namespace vx
