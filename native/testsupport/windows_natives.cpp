// Test-only natives of the Windows build: the system's conversions between UTF-8 and wchar_t.
#include <windows.h>

#include <jni.h>

#include <cstring>
#include <vector>

#include "com_tesk_vx_testsupport_WindowsNatives.h"
#include "frame/arrays.h"
#include "frame/call.h"

// Runs the Windows conversions between UTF-8 and UTF-16 on byte arrays from a test. Each native
// copies its input, makes sure that it ends in a terminator, and calls the system twice: once
// without a buffer to learn the size, then again to fill one of that size. Byte counts are turned
// into units and back with the size of wchar_t, so the assertion has to hold.
static_assert(sizeof(wchar_t) == 2, "wchar_t is one UTF-16 unit on Windows");

namespace {

std::vector<uint8_t> bytesOf(JNIEnv* env, jbyteArray array)
{
    std::vector<uint8_t> out(static_cast<size_t>(env->GetArrayLength(array)));
    vx::readByteArray(env, array, out.data(), out.size());
    return out;
}

}  // namespace

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_WindowsNatives_wideFieldToUtf8(JNIEnv* env, jclass,
                                                                                       jbyteArray field)
{
    vx::NativeCall call(env);
    const std::vector<uint8_t> bytes = bytesOf(env, field);
    std::vector<wchar_t> wide(bytes.size() / 2 + 1, 0);  // a text that fills its field gets a terminator
    // Copies whole units only: from 7 bytes it takes 6, and the last one is left out.
    std::memcpy(wide.data(), bytes.data(), bytes.size() / 2 * sizeof(wchar_t));
    // The length -1 makes the system stop at the first zero unit and count the terminator in n.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> utf8(static_cast<size_t>(n > 0 ? n : 1), 0);
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, utf8.data(), n, nullptr, nullptr);
    // Leaves the terminator out: for a single é, n is 3 and the array has 2 bytes.
    return vx::newByteArray(env, reinterpret_cast<const uint8_t*>(utf8.data()), std::strlen(utf8.data()));
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_WindowsNatives_utf8ToWideField(JNIEnv* env, jclass,
                                                                                       jbyteArray text)
{
    vx::NativeCall call(env);
    std::vector<uint8_t> utf8 = bytesOf(env, text);
    utf8.push_back(0);
    const auto* src = reinterpret_cast<const char*>(utf8.data());
    // Invalid UTF-8 is refused with 0 and not replaced. The buffer then keeps its one zero unit,
    // and the second call, given size 0, writes nothing.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, src, -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(n > 0 ? n : 1), 0);
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, src, -1, wide.data(), n);
    // The terminator is included here: the text A comes back as 4 bytes, two for the letter and
    // two zeros.
    return vx::newByteArray(env, reinterpret_cast<const uint8_t*>(wide.data()), wide.size() * sizeof(wchar_t));
}
