// The byte-array rule: min(array length, field width) bytes, from index 0, both ways; and the
// private heap copy through which a byte[] argument meets the runtime.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

namespace vx {

// The array's length as a count of elements, 0 for a null array.
inline uint32_t lengthOf(JNIEnv* env, jarray array) noexcept
{
    return array ? static_cast<uint32_t>(env->GetArrayLength(array)) : 0;
}

// min(array length, width) for an array that is not null.
inline jsize boundedCount(JNIEnv* env, jbyteArray array, size_t width) noexcept
{
    const jsize length = env->GetArrayLength(array);
    return static_cast<size_t>(length) < width ? length : static_cast<jsize>(width);
}

// Copies min(length, width) elements into the native field; the Java array is never changed.
// A null array leaves the field as it is. False: a Java error is pending. The count is bounded
// by the array's length, so the region copy cannot throw.
inline bool readByteArray(JNIEnv* env, jbyteArray array, uint8_t* field, size_t width) noexcept
{
    if (!array) return true;
    const jsize n = boundedCount(env, array, width);
    if (n > 0) env->GetByteArrayRegion(array, 0, n, reinterpret_cast<jbyte*>(field));
    return true;
}

// Overwrites elements 0 .. min(length, width) - 1 of an existing array; the array keeps its
// length and the elements beyond. A null array is skipped.
inline bool writeByteArray(JNIEnv* env, const uint8_t* field, size_t width, jbyteArray array) noexcept
{
    if (!array) return true;
    const jsize n = boundedCount(env, array, width);
    if (n > 0) env->SetByteArrayRegion(array, 0, n, reinterpret_cast<const jbyte*>(field));
    return true;
}

// A new byte[n] holding the first `copied` (at most n) bytes of the native field, the rest zero.
// Null: a Java error is pending.
jbyteArray newByteArray(JNIEnv* env, const uint8_t* field, size_t n, size_t copied) noexcept;

// A new byte[n] holding n bytes of the native field. Null: a Java error is pending.
inline jbyteArray newByteArray(JNIEnv* env, const uint8_t* field, size_t n) noexcept
{
    return newByteArray(env, field, n, n);
}

// How a byte[] argument meets the runtime through its private buffer.
enum class ArrayUse : uint8_t {
    Input,    // the array's bytes are copied in; the array is never written
    Output,   // the buffer starts zeroed; the native copies it out
    InPlace,  // copied in; the native copies it out where its rule says so
    Terminated,  // copied in with a zero byte after it, which length() counts; never written.
                 // A null array counts as an empty one: no buffer, or with EmptyArray::Address
                 // the zero byte alone
};

// What an empty (non-null) array hands the runtime.
enum class EmptyArray : uint8_t {
    NoAddress,  // a null address, as for a null array
    Address,    // a valid address with a length of 0
};

// A heap buffer of a byte[] argument's length, filled and emptied by region copies (the JVM
// keeps no copy of its own), wiped with secureWipe and freed on every path. A buffer that the
// copy in fills is not zeroed first. A null array has no buffer: null with length 0; so has an
// empty one unless it is to pass an address. ok() is false when a needed buffer cannot be
// allocated; nothing was copied then.
class ByteArrayBuffer {
public:
    ByteArrayBuffer(JNIEnv* env, jbyteArray array, ArrayUse use,
                    EmptyArray empty = EmptyArray::NoAddress) noexcept;
    ~ByteArrayBuffer();
    ByteArrayBuffer(const ByteArrayBuffer&) = delete;
    ByteArrayBuffer& operator=(const ByteArrayBuffer&) = delete;
    bool ok() const noexcept { return !needed_ || data_ != nullptr; }
    uint8_t* data() const noexcept { return data_; }
    uint32_t length() const noexcept { return length_; }
    // Copies the whole buffer into the array from index 0; nothing without a buffer.
    void copyOut() const noexcept;

private:
    JNIEnv* env_;
    jbyteArray array_;
    uint8_t* data_ = nullptr;
    uint32_t length_ = 0;
    bool needed_ = false;
};

}  // namespace vx
