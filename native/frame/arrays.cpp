// Byte arrays between Java and native fields.
#include "arrays.h"

#include <cstdlib>

#include "call.h"
#include "platform.h"
#include "scoped.h"

namespace vx {

jbyteArray newByteArray(JNIEnv* env, const uint8_t* field, size_t n, size_t copied) noexcept
{
    LocalRef<jbyteArray> array(env, env->NewByteArray(static_cast<jsize>(n)));
    if (!array) return nullptr;
    if (copied > n) copied = n;
    if (copied > 0)
        env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(copied), reinterpret_cast<const jbyte*>(field));
    return javaFailed(env) ? nullptr : array.release();
}

ByteArrayBuffer::ByteArrayBuffer(JNIEnv* env, jbyteArray array, ArrayUse use, EmptyArray empty) noexcept
    : env_(env), array_(array)
{
    const jsize length = array ? env->GetArrayLength(array) : 0;
    if (use == ArrayUse::Terminated) {
        if (length <= 0 && empty == EmptyArray::NoAddress) return;
        length_ = static_cast<uint32_t>(length > 0 ? length : 0) + 1;
        needed_ = true;
        data_ = static_cast<uint8_t*>(std::calloc(length_, 1));
        if (data_ && length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(data_));
        return;
    }
    if (length <= 0) {
        needed_ = array && empty == EmptyArray::Address;
        if (needed_) data_ = static_cast<uint8_t*>(std::malloc(1));
        return;
    }
    length_ = static_cast<uint32_t>(length);
    needed_ = true;
    data_ = static_cast<uint8_t*>(use == ArrayUse::Output ? std::calloc(length_, 1) : std::malloc(length_));
    if (data_ && use != ArrayUse::Output) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(data_));
}

ByteArrayBuffer::~ByteArrayBuffer()
{
    // The wipe has to come first, as the memory may not be touched once freed.
    secureWipe(data_, length_);
    std::free(data_);
}

void ByteArrayBuffer::copyOut() const noexcept
{
    if (data_ && length_)
        env_->SetByteArrayRegion(array_, 0, static_cast<jsize>(length_), reinterpret_cast<const jbyte*>(data_));
}

}  // namespace vx
