// RAII holders: local references, heap buffers, array copies and records released (and wiped)
// on every path.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "limits.h"
#include "platform.h"

namespace vx {

// A JNI local reference deleted when the holder goes out of scope, so loops never
// overflow the local reference table. It moves, can be reset to another reference (the one it
// held is deleted), and release() hands its reference to the caller undeleted.
template <class T = jobject>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) noexcept : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.release()) {}
    LocalRef& operator=(LocalRef&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    T get() const noexcept { return ref_; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }
    void reset(T ref = nullptr) noexcept
    {
        if (ref_ && ref_ != ref) env_->DeleteLocalRef(ref_);
        ref_ = ref;
    }
    T release() noexcept
    {
        T ref = ref_;
        ref_ = nullptr;
        return ref;
    }

private:
    JNIEnv* env_;
    T ref_;
};

// The modified UTF-8 form of a Java string from GetStringUTFChars, released when the holder goes
// out of scope. A null or empty string gives the empty text without a JNI copy; null from
// get(): the copy failed and OutOfMemoryError is pending.
class StringUtfChars {
public:
    StringUtfChars(JNIEnv* env, jstring str) noexcept
        : env_(env), str_(str && env->GetStringLength(str) > 0 ? str : nullptr),
          chars_(str_ ? env->GetStringUTFChars(str_, nullptr) : "")
    {
    }
    ~StringUtfChars()
    {
        if (str_ && chars_) env_->ReleaseStringUTFChars(str_, chars_);
    }
    StringUtfChars(const StringUtfChars&) = delete;
    StringUtfChars& operator=(const StringUtfChars&) = delete;
    const char* get() const noexcept { return chars_; }

private:
    JNIEnv* env_;
    jstring str_;
    const char* chars_;
};

// Whether a heap buffer is overwritten with zeros before it is freed.
enum class Wipe : uint8_t { No, Yes };

// One zeroed heap allocation of a given size; a size of 0 still gives a valid, unique address.
// ok() is false when the allocation failed.
class HeapBuffer {
public:
    HeapBuffer(size_t size, Wipe wipe) noexcept
        : data_(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1))), size_(size), wipe_(wipe) {}
    ~HeapBuffer()
    {
        if (wipe_ == Wipe::Yes) secureWipe(data_, size_);
        std::free(data_);
    }
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;
    bool ok() const noexcept { return data_ != nullptr; }
    uint8_t* data() const noexcept { return data_; }
    size_t size() const noexcept { return size_; }

    // Replaces the buffer with a zeroed one of `size` bytes; the old allocation is wiped as the
    // buffer would be. False, the buffer unchanged, when the new allocation fails.
    bool renew(size_t size) noexcept
    {
        auto* fresh = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
        if (!fresh) return false;
        if (wipe_ == Wipe::Yes) secureWipe(data_, size_);
        std::free(data_);
        data_ = fresh;
        size_ = size;
        return true;
    }

private:
    uint8_t* data_;
    size_t size_;
    Wipe wipe_;
};

// The bytes of a heap or array buffer as the runtime's char text.
template <class Buffer>
char* chars(const Buffer& buffer) noexcept
{
    return reinterpret_cast<char*>(buffer.data());
}

// A native record zeroed over its full size when made and wiped when the scope ends, on every
// path: for records that hold keys, passwords or caller data. Up to kStackRecordLimit bytes it
// lives on the stack and ok() is always true; a larger one is allocated on the heap, and ok()
// is false when that allocation failed (the caller refuses with 108 before any runtime call).
template <class T, bool = (sizeof(T) > kStackRecordLimit)>
class WipedRecord {
public:
    WipedRecord() noexcept : rec_{} {}
    ~WipedRecord() { secureWipe(&rec_, sizeof rec_); }
    WipedRecord(const WipedRecord&) = delete;
    WipedRecord& operator=(const WipedRecord&) = delete;
    static constexpr bool ok() noexcept { return true; }
    T* get() noexcept { return &rec_; }
    T* operator->() noexcept { return &rec_; }

private:
    T rec_;
};

template <class T>
class WipedRecord<T, true> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "a heap record is a packed struct that zeroed bytes initialise");

public:
    WipedRecord() noexcept : rec_(static_cast<T*>(std::calloc(1, sizeof(T)))) {}
    ~WipedRecord()
    {
        if (!rec_) return;
        secureWipe(rec_, sizeof(T));
        std::free(rec_);
    }
    WipedRecord(const WipedRecord&) = delete;
    WipedRecord& operator=(const WipedRecord&) = delete;
    bool ok() const noexcept { return rec_ != nullptr; }
    T* get() noexcept { return rec_; }
    T* operator->() noexcept { return rec_; }

private:
    T* rec_;
};

// A buffer of N elements on the stack when it fits, on the heap otherwise.
template <class T, size_t Inline>
class SmallBuffer {
public:
    explicit SmallBuffer(size_t count) noexcept
        : heap_(count > Inline ? static_cast<T*>(std::calloc(count, sizeof(T))) : nullptr),
          data_(count > Inline ? heap_ : inline_) {}
    ~SmallBuffer() { std::free(heap_); }
    SmallBuffer(const SmallBuffer&) = delete;
    SmallBuffer& operator=(const SmallBuffer&) = delete;
    bool ok() const noexcept { return data_ != nullptr; }
    T* data() noexcept { return data_; }

private:
    T inline_[Inline];
    T* heap_;
    T* data_;
};

}  // namespace vx
