// The byte-array rule: min(array length, field width) bytes, from index 0, both ways.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

namespace vx {

// Copies min(length, width) elements into the native field; the Java array is never changed.
// A null array leaves the field as it is. False: a Java error is pending.
bool readByteArray(JNIEnv* env, jbyteArray array, uint8_t* field, size_t width) noexcept;

// Overwrites elements 0 .. min(length, width) - 1 of an existing array; the array keeps its
// length and the elements beyond. A null array is skipped.
bool writeByteArray(JNIEnv* env, const uint8_t* field, size_t width, jbyteArray array) noexcept;

// A new byte[n] holding n bytes of the native field. Null: a Java error is pending.
jbyteArray newByteArray(JNIEnv* env, const uint8_t* field, size_t n) noexcept;

}  // namespace vx
