// Texts between Java strings and string buffers and the fixed text fields of native records.
//
// Every helper returns false only when a Java error is pending and the native must stop;
// a failed lookup of a JDK class or method, or a missing buffer, simply writes nothing.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "errors.h"
#include "scoped.h"

namespace vx {

// A new String of 8-bit runtime text: read up to its zero or maxBytes, whichever comes first,
// decoded as UTF-8 with each invalid sequence replaced by U+FFFD. Null: a Java error is pending.
jstring newStringFromNative8(JNIEnv* env, const char* text, size_t maxBytes) noexcept;

// Appends the 8-bit text (bounded as above) to a StringBuffer; a null buffer is skipped.
bool appendToStringBuffer(JNIEnv* env, const char* text, size_t maxBytes, jobject buffer) noexcept;

// Converts a 16-bit runtime text of at most maxUnits units through the runtime's string
// conversion and appends it to the StringBuffer held by field `fid` of `obj`. The runtime's
// last-error code, when non-zero before the call, is the same afterwards.
bool wideToStringBufferField(JNIEnv* env, const void* text, size_t maxUnits, jfieldID fid,
                             jobject obj) noexcept;

// Zeroes the size-byte destination, then copies the buffer's text as by javaStringToUtf8.
bool stringBufferToUtf8(JNIEnv* env, jobject buffer, char* dst, size_t size) noexcept;

// Zeroes the destination, then copies the text of the StringBuffer in field `fid` as by
// javaStringToWide. A null field stores no length.
bool stringBufferFieldToWide(JNIEnv* env, jfieldID fid, jobject obj, void* dst, size_t sizeBytes,
                             uint32_t* length) noexcept;

// Zeroes the size-byte destination and copies at most size - 1 bytes of the string's modified
// UTF-8 form; the field always ends with a zero. A null or empty string leaves zeros.
bool javaStringToUtf8(JNIEnv* env, jstring str, char* dst, size_t size) noexcept;

// Copies min(length, sizeBytes / 2) UTF-16 units without a terminator (an empty string writes
// one zero unit) and stores the string's full length through `length` when given.
bool javaStringToWide(JNIEnv* env, jstring str, void* dst, size_t sizeBytes, uint32_t* length) noexcept;

// The whole modified UTF-8 form of a string in a zero-terminated heap copy, wiped when freed,
// for the runtime operations that take a text with its length in bytes. A null or empty string
// has no copy: text() is null and length() 0. The length is counted in 64 bits. A copy that
// cannot be allocated, or whose length does not fit in 32 bits, is refused with 108.
class Utf8Copy {
public:
    Utf8Copy(JNIEnv* env, jstring str) noexcept;
    Utf8Copy(const Utf8Copy&) = delete;
    Utf8Copy& operator=(const Utf8Copy&) = delete;

    Outcome outcome() const noexcept { return outcome_; }
    const char* text() const noexcept { return length_ ? reinterpret_cast<const char*>(buffer_.data()) : nullptr; }
    uint32_t length() const noexcept { return static_cast<uint32_t>(length_); }

private:
    uint64_t length_;
    HeapBuffer buffer_;
    Outcome outcome_ = Outcome::Ok;
};

}  // namespace vx
