// Test-only natives that run the frame's helpers and record engine on what a test passes in.
#include <jni.h>

#include <iterator>
#include <vector>

#include "com_tesk_vx_testsupport_FrameNatives.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/intref.h"
#include "frame/record.h"
#include "frame/rules.h"
#include "frame/runtime.h"
#include "frame/scoped.h"
#include "frame/text.h"
#include "testsupport/generic_rows.h"

using namespace vx;

#pragma pack(push, 1)

// The records behind the probe classes of the tests: one field of every rule.
struct ProbeTime {
    // Packing puts no gap after the tag: seconds starts at offset 2 and the record is 6 bytes
    // long.
    uint16_t tag;
    uint32_t seconds;
};

// Packed, so the gaps are spelled out as pad fields. A change of any field shifts those after it
// and must keep the offsets asserted below.
struct Probe {
    uint32_t u32;
    uint16_t u16s;
    uint16_t u16l;
    uint8_t u8i;
    uint8_t u8s;
    uint8_t u8l;
    uint8_t u8b;
    // The Java field is called signed, a C++ keyword, so the member has another name and its row
    // gives the Java one.
    uint32_t signedShort;
    uint8_t bytes[8];
    char text8[8];
    char string8[8];
    uint8_t text16[16];
    uint32_t seconds;
    ProbeTime time;
    // The embedded time ends at 66; these two bytes bring optional to 68, a multiple of four.
    // Neither pad field has a row.
    uint8_t pad2[2];
    uint32_t optional;
    uint32_t primary;
    uint32_t groupHead;
    uint32_t groupMember;
    uint8_t created[4];
    uint8_t pad3[8];
};

#pragma pack(pop)

// Checks the packed layout: time starts at 60 after the 4 bytes of seconds, and groupMember at 80,
// after 6 bytes of time, 2 of padding and three 4-byte fields.
static_assert(sizeof(ProbeTime) == 6 && sizeof(Probe) == 96 && offsetof(Probe, time) == 60 &&
                  offsetof(Probe, groupMember) == 80,
              "probe layout");

namespace vx {
// Has to come before the row tables, which use RecordOf<ProbeTime> and the address of gProbeTime.
VX_DECLARE_RECORD(ProbeTime, "com/tesk/vx/testsupport/Probes$Time");
}  // namespace vx

namespace {

// The size in every entry of gTables and of the buffers in readProbe and writeProbe, so a table
// added there must describe a Probe.
constexpr size_t kProbeSize = sizeof(Probe);

// Shared by gProbeTime and gMissingTime, so both describe the same 6 bytes and differ only in the
// Java class.
constexpr auto kTimeRows = rowTable<ProbeTime>(
    VX_ROW(ProbeTime, tag, U16Short),
    VX_ROW(ProbeTime, seconds, U32Long));
// Found by name, so reordering kTimeRows keeps it right; here it is 1.
constexpr uint8_t kTimeSecondsRow = static_cast<uint8_t>(rowIndex(kTimeRows, "seconds"));

// The row for seconds is written by hand because its two sides differ in shape: in Java a whole
// time object, in the record just 4 bytes, matched to that object's row kTimeSecondsRow. The time
// row after it covers the embedded record with all its 6 bytes.
constexpr auto kFullRows = rowTable<Probe>(
    VX_ROW(Probe, u32, U32Long),
    VX_ROW(Probe, u16s, U16Short),
    VX_ROW(Probe, u16l, U16Long),
    VX_ROW(Probe, u8i, U8Int),
    VX_ROW(Probe, u8s, U8Short),
    VX_ROW(Probe, u8l, U8Long),
    VX_ROW(Probe, u8b, U8Byte),
    VX_ROW(Probe, signedShort, I32SignedShort).named("signed"),
    VX_ROW(Probe, bytes, Bytes),
    VX_ROW(Probe, text8, Text8Buffer),
    VX_ROW(Probe, string8, Text8String),
    VX_ROW(Probe, text16, Text16Buffer),
    FieldRow{"seconds", RecordOf<ProbeTime>::signature.text, offsetof(Probe, seconds), 4, Rule::TimeSeconds,
             Presence::Required, nullptr, &gProbeTime, OnNull::Create, kTimeSecondsRow},
    VX_RECORD(Probe, time).createWhenNull(),
    VX_ROW(Probe, optional, U32Long).optional(),
    VX_ROW(Probe, primary, U32Long).fallback("secondary"),
    VX_ROW(Probe, groupHead, U32Long).groupHead(),
    VX_ROW(Probe, groupMember, U32Long).groupMember(),
    VX_ROW(Probe, created, Bytes).createWhenNull());

// An optional embedded record whose class does not exist: the field is simply absent.
RecordType gMissingTime = genericRecordType("com/tesk/vx/testsupport/Probes$NoSuchTime", kTimeRows.data(),
                                            kTimeRows.size(), sizeof(ProbeTime));
constexpr ObjectSignature kMissingTimeSig = objectSignature("com/tesk/vx/testsupport/Probes$NoSuchTime");
constexpr auto kOptionalMissingRows = rowTable<Probe>(
    VX_ROW(Probe, u32, U32Long),
    FieldRow{"time", kMissingTimeSig.text, offsetof(Probe, time), sizeof(ProbeTime), Rule::Record,
             Presence::Optional, nullptr, &gMissingTime});

// An embedded record that the native cannot do without: a null one refuses the read.
constexpr auto kRefusingRows = rowTable<Probe>(
    VX_ROW(Probe, u32, U32Long),
    VX_RECORD(Probe, time).refusedWhenNull());

// A class whose initialiser fails: the first field lookup raises ExceptionInInitializerError.
constexpr auto kFlakyRows = rowTable<Probe>(VX_ROW(Probe, optional, U32Long).optional());

RecordType gTables[] = {
    genericRecordType("com/tesk/vx/testsupport/Probes$Full", kFullRows.data(), kFullRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Old", kFullRows.data(), kFullRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Broken", kFullRows.data(), kFullRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Missing", kFullRows.data(), kFullRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Raced", kFullRows.data(), kFullRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Full", kOptionalMissingRows.data(), kOptionalMissingRows.size(), kProbeSize),
    genericRecordType("com/tesk/vx/testsupport/Probes$Flaky", kFlakyRows.data(), kFlakyRows.size(), kProbeSize),
    // The tables of Full, Old and the missing class again, read and written by the straight-line
    // form that recordType<Rec, kRows>() gives real records.
    {ClassRef{"com/tesk/vx/testsupport/Probes$Full"}, kFullRows.data(), kFullRows.size(), kProbeSize, nullptr,
     nullptr, rows::readTable<kFullRows>, rows::writeTable<kFullRows>},
    {ClassRef{"com/tesk/vx/testsupport/Probes$Old"}, kFullRows.data(), kFullRows.size(), kProbeSize, nullptr,
     nullptr, rows::readTable<kFullRows>, rows::writeTable<kFullRows>},
    {ClassRef{"com/tesk/vx/testsupport/Probes$Full"}, kOptionalMissingRows.data(), kOptionalMissingRows.size(),
     kProbeSize, nullptr, nullptr, rows::readTable<kOptionalMissingRows>, rows::writeTable<kOptionalMissingRows>},
    genericRecordType("com/tesk/vx/testsupport/Probes$Full", kRefusingRows.data(), kRefusingRows.size(), kProbeSize),
    {ClassRef{"com/tesk/vx/testsupport/Probes$Full"}, kRefusingRows.data(), kRefusingRows.size(), kProbeSize, nullptr,
     nullptr, rows::readTable<kRefusingRows>, rows::writeTable<kRefusingRows>},
};

}  // namespace

RecordType vx::gProbeTime = genericRecordType<ProbeTime>(kTimeRows);

namespace {

// Returns the shared entry and not a copy, so whatever is stored in a type lasts from one native
// call to the next. An index outside the table, such as -1 or 12, gives null, which each caller
// checks.
RecordType* table(jint index)
{
    return index >= 0 && static_cast<size_t>(index) < std::size(gTables) ? &gTables[index] : nullptr;
}

// The array must not be null, as GetArrayLength does not accept that; an empty one gives an empty
// vector.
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

// Reports through the first element of out, which must exist. A jlong holds any uint32_t without
// turning negative, so -1 cannot be mistaken for a length.
void storeLength(JNIEnv* env, jlongArray out, uint32_t length, bool stored)
{
    const jlong value = stored ? static_cast<jlong>(length) : -1;
    env->SetLongArrayRegion(out, 0, 1, &value);
}

// Sentinel for "no length was stored"; a real length is below 2^31.
constexpr uint32_t kNoLength = 0xFFFFFFFFu;

}  // namespace

// The size is the room the conversion is given, and the whole buffer comes back, not just the
// text. It must not be negative, since the cast would turn it into a huge count. Bytes still at
// 0xAA show what the conversion did not write.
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
    // Zeros here, unlike the 0xAA of the other conversions: in this result an untouched byte looks
    // the same as a written 0.
    std::vector<uint8_t> dst(static_cast<size_t>(size), 0);
    // Starts as the sentinel, so a conversion that succeeds without storing a length is reported
    // as -1.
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
    // On a refusal the partly filled buffer is dropped and Java gets null.
    if (!stringBufferToUtf8(env, buffer, reinterpret_cast<char*>(dst.data()), dst.size())) return nullptr;
    return arrayOf(env, dst);
}

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_stringBufferFieldToWide(
    JNIEnv* env, jclass, jobject holder, jint size, jlongArray length)
{
    NativeCall call(env);
    LocalRef<jclass> cls(env, env->GetObjectClass(holder));
    // Looked up on the holder's own class, so any object with a StringBuffer field named text will
    // do. If there is none, a NoSuchFieldError is pending when the native returns.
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
    // The length goes along explicitly, because a Java byte array has no terminator.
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
    // The helper counts 16-bit units, so the byte count is halved and an odd last byte is left
    // out: 7 bytes make 3 units.
    wideToStringBufferField(env, bytes.data(), bytes.size() / 2, fid, holder);
}

JNIEXPORT jstring JNICALL Java_com_tesk_vx_testsupport_FrameNatives_newStringFromNative8(JNIEnv* env, jclass,
                                                                                       jbyteArray text)
{
    NativeCall call(env);
    const std::vector<uint8_t> bytes = bytesOfArray(env, text);
    return newStringFromNative8(env, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Returns 1 only if the helper reported success and the string after it could be made; 0 stands
// for either failure.
JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_FrameNatives_setIntRef(JNIEnv* env, jclass, jobject holder,
                                                                         jint value)
{
    NativeCall call(env);
    if (!setIntRef(env, holder, value)) return 0;
    // The native carries on after the holder threw: a JNI call (which -Xcheck:jni would flag
    // with an exception pending) and a runtime call whose trace the test can see.
    LocalRef<jstring> probe(env, env->NewStringUTF("after"));
    // Runs even when the string could not be made, so only a false from the helper keeps this call
    // from happening.
    VxSetLastErrorCode(static_cast<uint32_t>(value));
    return probe ? 1 : 0;
}

// Null means either an index outside the table or a refused read; a bad index raises no exception
// here.
JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_FrameNatives_readProbe(JNIEnv* env, jclass, jobject probe,
                                                                               jint index)
{
    NativeCall call(env);
    RecordType* type = table(index);
    if (!type) return nullptr;
    // Starts at zero, so bytes without a row come back as 0. Entry 6, for example, has the single
    // row optional, so only bytes 68 to 71 can differ from 0.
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
    // The rows reach over the whole record, so a shorter array is padded with zeros and a longer
    // one cut. An array of 60 bytes, for example, writes a time of all zeros.
    rec.resize(kProbeSize);
    writeRecord(env, *type, rec.data(), probe);
}

// Runs the lookup of the ids alone, with no object to read or write. False stands for a failed
// lookup as well as for an index outside the table.
JNIEXPORT jboolean JNICALL Java_com_tesk_vx_testsupport_FrameNatives_cacheProbe(JNIEnv* env, jclass, jint index)
{
    NativeCall call(env);
    RecordType* type = table(index);
    return type && cacheIds(env, *type) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tesk_vx_testsupport_FrameNatives_callWithExceptionPending(JNIEnv* env, jclass)
{
    jclass ise = env->FindClass("java/lang/IllegalStateException");
    if (!ise) return;
    env->ThrowNew(ise, "planted");
    // This call is the point of the native: JNI does not allow FindClass while an exception is
    // pending, and -Xcheck:jni reports it. There is no NativeCall here, unlike in the natives
    // above.
    LocalRef<jclass> misuse(env, env->FindClass("java/lang/Object"));
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_FrameNatives_leakLocalRefs(JNIEnv* env, jclass, jint count)
{
    // Each string stays a live local reference until the native returns.
    jint made = 0;
    // Asks for no extra local capacity first, so a large count goes past the 16 references that
    // JNI guarantees. It stops at the first string that cannot be made, and made then tells how
    // many are live; a count of 0 or less makes none.
    for (; made < count; ++made) {
        if (!env->NewStringUTF("planted")) break;
    }
    return made;
}
