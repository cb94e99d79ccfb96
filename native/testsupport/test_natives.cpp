// Test-only natives that run the frame's helpers and record engine on what a test passes in.
#include <jni.h>

#include <iterator>
#include <vector>

#include "com_tesk_vx_testsupport_FrameNatives.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/idcache.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "frame/text.h"

using namespace vx;

namespace {

constexpr size_t kProbeSize = 96;
constexpr uint8_t kTimeSecondsRow = 1;

constexpr FieldRow kTimeRows[] = {
    {"tag", "S", 0, 2, Rule::U16Short},
    {"seconds", "J", 2, 4, Rule::U32Long},
};
RecordType gTime{ClassCache{"com/tesk/vx/testsupport/Probes$Time"}, kTimeRows, std::size(kTimeRows), 6};

constexpr FieldRow kFullRows[] = {
    {"u32", "J", 0, 4, Rule::U32Long},
    {"u16s", "S", 4, 2, Rule::U16Short},
    {"u16l", "J", 6, 2, Rule::U16Long},
    {"u8i", "I", 8, 1, Rule::U8Int},
    {"u8s", "S", 9, 1, Rule::U8Short},
    {"u8l", "J", 10, 1, Rule::U8Long},
    {"signed", "S", 12, 4, Rule::I32SignedShort},
    {"bytes", "[B", 16, 8, Rule::Bytes},
    {"text8", "Ljava/lang/StringBuffer;", 24, 8, Rule::Text8Buffer},
    {"string8", "Ljava/lang/String;", 32, 8, Rule::Text8String},
    {"text16", "Ljava/lang/StringBuffer;", 40, 16, Rule::Text16Buffer},
    {"seconds", "Lcom/tesk/vx/testsupport/Probes$Time;", 56, 4, Rule::TimeSeconds, Presence::Required, nullptr,
     &gTime, OnNull::Create, kTimeSecondsRow},
    {"time", "Lcom/tesk/vx/testsupport/Probes$Time;", 60, 6, Rule::Record, Presence::Required, nullptr, &gTime,
     OnNull::Create},
    {"optional", "J", 68, 4, Rule::U32Long, Presence::Optional},
    {"primary", "J", 72, 4, Rule::U32Long, Presence::Fallback, "secondary"},
    {"groupHead", "J", 76, 4, Rule::U32Long, Presence::GroupHead},
    {"groupMember", "J", 80, 4, Rule::U32Long, Presence::GroupMember},
};
static_assert(rowsFit(kFullRows, std::size(kFullRows), kProbeSize), "probe rows fit the record");

// An optional embedded record whose class does not exist: the field is simply absent.
RecordType gMissingTime{ClassCache{"com/tesk/vx/testsupport/Probes$NoSuchTime"}, kTimeRows, std::size(kTimeRows), 6};
constexpr FieldRow kOptionalMissingRows[] = {
    {"u32", "J", 0, 4, Rule::U32Long},
    {"time", "Lcom/tesk/vx/testsupport/Probes$NoSuchTime;", 60, 6, Rule::Record, Presence::Optional, nullptr,
     &gMissingTime},
};

RecordType gTables[] = {
    {ClassCache{"com/tesk/vx/testsupport/Probes$Full"}, kFullRows, std::size(kFullRows), kProbeSize},
    {ClassCache{"com/tesk/vx/testsupport/Probes$Old"}, kFullRows, std::size(kFullRows), kProbeSize},
    {ClassCache{"com/tesk/vx/testsupport/Probes$Broken"}, kFullRows, std::size(kFullRows), kProbeSize},
    {ClassCache{"com/tesk/vx/testsupport/Probes$Missing"}, kFullRows, std::size(kFullRows), kProbeSize},
    {ClassCache{"com/tesk/vx/testsupport/Probes$Raced"}, kFullRows, std::size(kFullRows), kProbeSize},
    {ClassCache{"com/tesk/vx/testsupport/Probes$Full"}, kOptionalMissingRows, std::size(kOptionalMissingRows),
     kProbeSize},
};

RecordType* table(jint index)
{
    return index >= 0 && static_cast<size_t>(index) < std::size(gTables) ? &gTables[index] : nullptr;
}

std::vector<uint8_t> bytesOfArray(JNIEnv* env, jbyteArray array)
{
    std::vector<uint8_t> out(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

jbyteArray arrayOf(JNIEnv* env, const std::vector<uint8_t>& bytes)
{
    return newByteArray(env, bytes.data(), bytes.size());
}

void storeLength(JNIEnv* env, jlongArray out, uint32_t length, bool stored)
{
    const jlong value = stored ? static_cast<jlong>(length) : -1;
    env->SetLongArrayRegion(out, 0, 1, &value);
}

// Sentinel for "no length was stored"; a real length is below 2^31.
constexpr uint32_t kNoLength = 0xFFFFFFFFu;

}  // namespace

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_javaStringToUtf8(JNIEnv* env, jclass,
                                                                                      jstring s, jint size)
{
    NativeCall call(env);
    std::vector<uint8_t> dst(static_cast<size_t>(size), 0xAA);
    if (!javaStringToUtf8(env, s, reinterpret_cast<char*>(dst.data()), dst.size())) return nullptr;
    return arrayOf(env, dst);
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_javaStringToWide(JNIEnv* env, jclass,
                                                                                      jstring s, jint size,
                                                                                      jlongArray length)
{
    NativeCall call(env);
    std::vector<uint8_t> dst(static_cast<size_t>(size), 0);
    uint32_t n = kNoLength;
    if (!javaStringToWide(env, s, dst.data(), dst.size(), &n)) return nullptr;
    storeLength(env, length, n, n != kNoLength);
    return arrayOf(env, dst);
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_stringBufferToUtf8(JNIEnv* env, jclass,
                                                                                        jobject buffer, jint size)
{
    NativeCall call(env);
    std::vector<uint8_t> dst(static_cast<size_t>(size), 0xAA);
    if (!stringBufferToUtf8(env, buffer, reinterpret_cast<char*>(dst.data()), dst.size())) return nullptr;
    return arrayOf(env, dst);
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_stringBufferFieldToWide(
    JNIEnv* env, jclass, jobject holder, jint size, jlongArray length)
{
    NativeCall call(env);
    LocalRef<jclass> cls(env, env->GetObjectClass(holder));
    jfieldID fid = env->GetFieldID(cls.get(), "text", "Ljava/lang/StringBuffer;");
    if (!fid) return nullptr;
    std::vector<uint8_t> dst(static_cast<size_t>(size), 0xAA);
    uint32_t n = kNoLength;
    if (!stringBufferFieldToWide(env, fid, holder, dst.data(), dst.size(), &n)) return nullptr;
    storeLength(env, length, n, n != kNoLength);
    return arrayOf(env, dst);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_FrameNatives_appendToStringBuffer(JNIEnv* env, jclass,
                                                                                    jbyteArray text, jobject buffer)
{
    NativeCall call(env);
    const std::vector<uint8_t> bytes = bytesOfArray(env, text);
    appendToStringBuffer(env, reinterpret_cast<const char*>(bytes.data()), bytes.size(), buffer);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_FrameNatives_wideToStringBufferField(JNIEnv* env, jclass,
                                                                                       jbyteArray text,
                                                                                       jobject holder)
{
    NativeCall call(env);
    LocalRef<jclass> cls(env, env->GetObjectClass(holder));
    jfieldID fid = env->GetFieldID(cls.get(), "text", "Ljava/lang/StringBuffer;");
    if (!fid) return;
    const std::vector<uint8_t> bytes = bytesOfArray(env, text);
    wideToStringBufferField(env, bytes.data(), bytes.size() / 2, fid, holder);
}

JNIEXPORT jstring JNICALL Java_com_tesk_vx_testsupport_FrameNatives_newStringFromNative8(JNIEnv* env, jclass,
                                                                                       jbyteArray text)
{
    NativeCall call(env);
    const std::vector<uint8_t> bytes = bytesOfArray(env, text);
    return newStringFromNative8(env, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_FrameNatives_setIntRef(JNIEnv* env, jclass, jobject holder,
                                                                         jint value)
{
    NativeCall call(env);
    if (!setIntRef(env, holder, value)) return 0;
    // The native carries on after the holder threw: a JNI call (which -Xcheck:jni would flag
    // with an exception pending) and a runtime call whose trace the test can see.
    LocalRef<jstring> probe(env, env->NewStringUTF("after"));
    VxSetLastErrorCode(static_cast<uint32_t>(value));
    return probe ? 1 : 0;
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_readProbe(JNIEnv* env, jclass, jobject probe,
                                                                               jint index)
{
    NativeCall call(env);
    RecordType* type = table(index);
    if (!type) return nullptr;
    std::vector<uint8_t> rec(kProbeSize, 0);
    if (!readRecord(env, *type, probe, rec.data())) return nullptr;
    return arrayOf(env, rec);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_FrameNatives_writeProbe(JNIEnv* env, jclass, jbyteArray record,
                                                                          jobject probe, jint index)
{
    NativeCall call(env);
    RecordType* type = table(index);
    if (!type) return;
    std::vector<uint8_t> rec = bytesOfArray(env, record);
    rec.resize(kProbeSize);
    writeRecord(env, *type, rec.data(), probe);
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_FrameNatives_callWithExceptionPending(JNIEnv* env, jclass)
{
    jclass ise = env->FindClass("java/lang/IllegalStateException");
    if (!ise) return;
    env->ThrowNew(ise, "planted");
    LocalRef<jclass> misuse(env, env->FindClass("java/lang/Object"));
}
