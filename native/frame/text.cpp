// Text helpers: StringBuffer access and bounded copies between Java texts and records.
#include "text.h"

#include <cstring>

#include "call.h"
#include "classref.h"
#include "runtime.h"
#include "scoped.h"
#include "utf8.h"

#if defined(_WIN32)
// The runtime's 16-bit texts are wchar_t strings on Windows; the helpers handle them as uint16_t.
static_assert(sizeof(wchar_t) == sizeof(uint16_t), "wchar_t is one 16-bit unit on Windows");
#endif

namespace vx {

namespace {

constexpr uint32_t kConvertWideToUtf8 = 33;
constexpr size_t kConvertedSize = 1024;

// java.lang.StringBuffer and the two methods the bridge calls.
ClassRef gStringBuffer{"java/lang/StringBuffer"};
MethodRef gAppend{gStringBuffer, "append", "(Ljava/lang/String;)Ljava/lang/StringBuffer;"};
MethodRef gToString{gStringBuffer, "toString", "()Ljava/lang/String;"};

// One of the JDK's StringBuffer methods, looked up once. Null when the lookup failed: a missing
// class or method is cleared (the helper writes nothing, *ok stays true); any other error stays
// pending (*ok false).
jmethodID stringBufferMethod(JNIEnv* env, MethodRef& method, bool* ok) noexcept
{
    const jmethodID id = methodOf(env, method);
    if (!id) *ok = clearIfMissing(env);
    return id;
}

// Appends a Java string to a StringBuffer and replaces a thrown exception as Java methods' are.
void append(JNIEnv* env, jmethodID appendId, jobject buffer, jstring str) noexcept
{
    jvalue arg;
    arg.l = str;
    // No varargs to unpack.
    const LocalRef<jobject> self(env, upcall(env, [&] { return env->CallObjectMethodA(buffer, appendId, &arg); }));
}

// toString() of a StringBuffer; null when it threw (replaced as above) or returned null.
jstring toString(JNIEnv* env, jmethodID toStringId, jobject buffer) noexcept
{
    return static_cast<jstring>(upcall(env, [&] { return env->CallObjectMethodA(buffer, toStringId, nullptr); }));
}


constexpr uint64_t kJavaFailed = UINT64_MAX;

// The bytes of the modified UTF-8 form of a string; kJavaFailed when a Java error is pending.
uint64_t modifiedUtf8Length(JNIEnv* env, jstring str) noexcept
{
    if (!str) return 0;
    const jsize n = env->GetStringLength(str);
    jchar chunk[256];
    uint64_t total = 0;
    for (jsize at = 0; at < n;) {
        const jsize k = n - at < 256 ? n - at : 256;
        env->GetStringRegion(str, at, k, chunk);
        if (javaFailed(env)) {
            total = kJavaFailed;
            break;
        }
        uint8_t seq[3];
        for (jsize i = 0; i < k; ++i) total += encodeUnit(chunk[i], seq);
        at += k;
    }
    secureWipe(chunk, sizeof chunk);  // the text may be a password
    return total;
}

}  // namespace

jstring newStringFromNative8(JNIEnv* env, const char* text, size_t maxBytes) noexcept
{
    // One pass finds the text's end and whether it is all ASCII.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t n = 0;
    uint8_t high = 0;
    for (; n < maxBytes && bytes[n]; ++n) high |= bytes[n];
    if (high < 0x80 && n < maxBytes) return env->NewStringUTF(text);  // terminated ASCII is modified UTF-8
    // A sequence of n bytes never decodes to more than n UTF-16 units.
    SmallBuffer<jchar, 512> units(n);
    if (!units.ok()) {
        throwOutOfMemory(env);
        return nullptr;
    }
    const size_t count = decodeUtf8(bytes, n, units.data());
    jstring str = env->NewString(units.data(), static_cast<jsize>(count));
    secureWipe(units.data(), count * sizeof(jchar));  // runtime texts may carry licence data
    return str;
}

bool appendToStringBuffer(JNIEnv* env, const char* text, size_t maxBytes, jobject buffer) noexcept
{
    // Appending an empty text changes nothing; many record texts are empty, and the call into
    // Java is the dearest step of a writer.
    if (!buffer || maxBytes == 0 || text[0] == 0) return true;
    bool ok = true;
    const jmethodID appendId = stringBufferMethod(env, gAppend, &ok);
    if (!appendId) return ok;
    LocalRef<jstring> str(env, newStringFromNative8(env, text, maxBytes));
    if (!str) return false;
    append(env, appendId, buffer, str.get());
    return true;
}

bool wideToStringBufferField(JNIEnv* env, const void* text, size_t maxUnits, jfieldID fid,
                             jobject obj) noexcept
{
    bool ok = true;
    const jmethodID appendId = stringBufferMethod(env, gAppend, &ok);
    if (!appendId) return ok;
    // The runtime reads to a zero unit; a field that the text fills has none, so the text is
    // handed over in a terminated copy and never read past its field.
    SmallBuffer<uint16_t, 513> wide(maxUnits + 1);
    if (!wide.ok()) {
        throwOutOfMemory(env);
        return false;
    }
    uint16_t* w = wide.data();
    const auto* src = static_cast<const uint8_t*>(text);
    size_t n = 0;
    for (; n < maxUnits; ++n) {
        std::memcpy(&w[n], src + 2 * n, 2);
        if (!w[n]) break;
    }
    w[n] = 0;

    const uint32_t saved = VxGetLastErrorCode();
    char converted[kConvertedSize] = {};
    if (VxConvertString(kConvertWideToUtf8, w, converted, kConvertedSize) && converted[0]) {
        LocalRef<jobject> buffer(env, env->GetObjectField(obj, fid));
        if (buffer) {
            LocalRef<jstring> str(env, newStringFromNative8(env, converted, kConvertedSize));
            if (str) append(env, appendId, buffer.get(), str.get());
            else ok = false;
        }
    }
    if (saved) VxSetLastErrorCode(saved);
    return ok;
}

bool stringBufferToUtf8(JNIEnv* env, jobject buffer, char* dst, size_t size) noexcept
{
    std::memset(dst, 0, size);
    if (!buffer) return true;
    bool ok = true;
    const jmethodID toStringId = stringBufferMethod(env, gToString, &ok);
    if (!toStringId) return ok;
    LocalRef<jstring> str(env, toString(env, toStringId, buffer));
    return !str || javaStringToUtf8(env, str.get(), dst, size);
}

bool stringBufferFieldToWide(JNIEnv* env, jfieldID fid, jobject obj, void* dst, size_t sizeBytes,
                             uint32_t* length) noexcept
{
    std::memset(dst, 0, sizeBytes);
    LocalRef<jobject> buffer(env, env->GetObjectField(obj, fid));
    if (!buffer) return true;
    bool ok = true;
    const jmethodID toStringId = stringBufferMethod(env, gToString, &ok);
    if (!toStringId) return ok;
    LocalRef<jstring> str(env, toString(env, toStringId, buffer.get()));
    return !str || javaStringToWide(env, str.get(), dst, sizeBytes, length);
}

bool javaStringToUtf8(JNIEnv* env, jstring str, char* dst, size_t size) noexcept
{
    std::memset(dst, 0, size);
    if (!str || size == 0) return true;
    const size_t length = static_cast<size_t>(env->GetStringLength(str));
    // Every character takes at least one byte, so no more than size units can matter (the last
    // one only to tell whether a surrogate pair would be split).
    const size_t n = length < size ? length : size;
    if (n == 0) return true;
    SmallBuffer<jchar, 256> units(n);
    if (!units.ok()) {
        throwOutOfMemory(env);
        return false;
    }
    env->GetStringRegion(str, 0, static_cast<jsize>(n), units.data());
    if (javaFailed(env)) return false;
    encodeModifiedUtf8(units.data(), n, dst, size - 1);
    secureWipe(units.data(), n * sizeof(jchar));  // the text may be a password
    return true;
}

bool javaStringToWide(JNIEnv* env, jstring str, void* dst, size_t sizeBytes, uint32_t* length) noexcept
{
    const jsize n = str ? env->GetStringLength(str) : 0;
    const size_t capacity = sizeBytes / 2;
    const size_t m = static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity;
    auto* out = static_cast<uint8_t*>(dst);
    if (m == 0) {
        if (capacity) std::memset(out, 0, 2);
    } else {
        SmallBuffer<jchar, 512> units(m);
        if (!units.ok()) {
            throwOutOfMemory(env);
            return false;
        }
        env->GetStringRegion(str, 0, static_cast<jsize>(m), units.data());
        if (javaFailed(env)) return false;
        std::memcpy(out, units.data(), 2 * m);
        secureWipe(units.data(), 2 * m);  // the text may be a password
    }
    if (length) {
        const uint32_t full = static_cast<uint32_t>(n);
        std::memcpy(length, &full, sizeof full);
    }
    return true;
}

namespace {

// Room for the form and its zero; none for an empty form or one too long to describe.
size_t copySize(uint64_t length) noexcept
{
    return length == 0 || length > UINT32_MAX ? 0 : static_cast<size_t>(length) + 1;
}

}  // namespace

Utf8Copy::Utf8Copy(JNIEnv* env, jstring str) noexcept
    : length_(modifiedUtf8Length(env, str)), buffer_(copySize(length_), Wipe::Yes)
{
    if (length_ == kJavaFailed) {
        length_ = 0;
        outcome_ = Outcome::JavaPending;
    } else if (length_ > UINT32_MAX || !buffer_.ok()) {
        length_ = 0;
        refuse(kNoMemory);
        outcome_ = Outcome::Refused;
    } else if (length_ && !javaStringToUtf8(env, str, reinterpret_cast<char*>(buffer_.data()), copySize(length_))) {
        length_ = 0;
        outcome_ = Outcome::JavaPending;
    }
}

}  // namespace vx
