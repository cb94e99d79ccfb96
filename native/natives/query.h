// The query shapes that many natives share: one record filled by VxGetInfo and written into the
// caller's object, a list of records written into the elements of the caller's array, and the
// two-call list whose size the runtime answers first. Each fills the record's class cache before
// the runtime is called, so a broken class never lets the runtime act and then loses its answer.
#pragma once

#include <jni.h>

#include <algorithm>
#include <cstdint>

#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/errors.h"
#include "frame/limits.h"
#include "frame/numbers.h"
#include "frame/record.h"
#include "frame/runtime.h"
#include "frame/scoped.h"

namespace vx {

enum class WriteBack : uint8_t { Always, OnSuccess };

// Whether the runtime receives the object's current values (read into the record first) or a
// zeroed record.
enum class ReadFirst : uint8_t { No, Yes };

// A write after a failed call copies what the runtime left in the record. The record may hold
// what the caller passed in (a credential, a box identity) and is wiped on every path; one that
// cannot be allocated is refused with 108 before the runtime is called.
template <class Rec>
jint queryRecord(JNIEnv* env, jlong handle, jlong ctrl, jobject obj, WriteBack when, ReadFirst read = ReadFirst::No)
{
    if (!cacheIds<Rec>(env)) return 0;
    WipedRecord<Rec> rec;
    if (!rec.ok()) return refuse(kNoMemory);
    if (read == ReadFirst::Yes && !fromJava(env, obj, rec.get())) return 0;
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), rec.get(), sizeof(Rec));
    if (result || when == WriteBack::Always) toJava(env, rec.get(), obj);
    return resultToInt(result);
}

// A list form of the information query: the capacity and the result are byte counts, the
// buffer holds as many records as the array has elements (a null or empty array asks with
// none). Returns the number of whole records the runtime reports, which may exceed the array's
// length; the buffer is wiped, it may hold entry data. A buffer that cannot be allocated is
// refused with 108 before the runtime is called.
template <class Rec>
jint queryList(JNIEnv* env, jlong handle, jlong ctrl, jobjectArray array)
{
    constexpr uint32_t kSize = sizeof(Rec);
    if (array && !cacheIds<Rec>(env)) return 0;
    // The byte capacity is a u32: an array beyond what it can describe is used up to that size.
    const uint32_t n = std::min(lengthOf(env, array), 0xFFFFFFFFu / kSize);
    HeapBuffer buffer(size_t{n} * kSize, Wipe::Yes);
    if (!buffer.ok()) return refuse(kNoMemory);
    const uint32_t result = VxGetInfo(handleToRuntime(handle), lo32(ctrl), n ? buffer.data() : nullptr, n * kSize);
    if (result && n)
        fillElements(env, array, reinterpret_cast<const Rec*>(buffer.data()), std::min(result / kSize, n));
    return resultToInt(result / kSize);
}

// Where the sized lists differ.
struct SizedListPolicy {
    bool cacheForEmptyArray;  // an empty array fills the class cache too (a null one never does)
    bool wholeRecords;        // the buffer holds the whole records of the size, not the size itself
    bool countOnFailure;      // no buffer or a failed second call returns the first count, not 0
    bool lowerToArray;        // the result is lowered to the array's length
};

// Asks for the list's byte size S, then for the list in a buffer of S bytes (or of its whole
// records), and returns the number of whole records of the second answer; a null array returns
// S / record size without the second call. Records are taken only from inside the buffer,
// whatever byte count the second call reports, and at most as many as the array has elements;
// null elements receive new objects. A size beyond what the bridge allocates on the runtime's
// word is refused with 108, like a failed allocation. All counts are unsigned 32-bit byte
// counts divided by the record size, so they never look negative.
template <class Rec>
jint querySizedList(JNIEnv* env, jlong handle, jlong ctrl, jobjectArray array, const SizedListPolicy& policy)
{
    constexpr uint32_t kSize = sizeof(Rec);
    const uint32_t length = lengthOf(env, array);
    if ((policy.cacheForEmptyArray ? array != nullptr : length != 0) && !cacheIds<Rec>(env)) return 0;
    const uint64_t h = handleToRuntime(handle);
    const uint32_t c = lo32(ctrl);
    const uint32_t size = VxGetInfo(h, c, nullptr, 0);
    if (!size) return 0;
    // A size below one record gives a count of 0 but still asks again, as any non-zero one does.
    const uint32_t k = size / kSize;
    if (!array) return resultToInt(k);
    const jint failed = policy.countOnFailure ? resultToInt(k) : 0;
    const uint32_t capacity = policy.wholeRecords ? k * kSize : size;
    HeapBuffer buffer(capacity <= kMaxRuntimeSizedBuffer ? capacity : 0, Wipe::No);
    if (!buffer.ok() || buffer.size() != capacity) {
        refuse(kNoMemory);
        return failed;
    }
    const uint32_t second = VxGetInfo(h, c, buffer.data(), capacity);
    if (!second) return failed;
    const uint32_t filled = second / kSize;
    fillElements(env, array, reinterpret_cast<const Rec*>(buffer.data()), std::min({filled, k, length}));
    return resultToInt(policy.lowerToArray ? std::min(filled, length) : filled);
}

}  // namespace vx
