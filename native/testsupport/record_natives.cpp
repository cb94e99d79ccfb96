// Test-only natives that run the shared record readers on what a test passes in.
#include <jni.h>

#include <cstring>
#include <string_view>

#include "com_tesk_vx_testsupport_RecordNatives.h"
#include "frame/arrays.h"
#include "frame/bytes.h"
#include "frame/call.h"
#include "frame/scoped.h"
#include "records/shared.h"

using namespace vx;

namespace {

// Turns a Java object into the raw bytes of a native record, so that a test can look at the exact
// layout. The record's name picks the struct and its fromJava_ reader; readInto runs the reader on
// storage that its caller has filled beforehand and copies out the whole struct. A refused read
// gives null, and so does a name without a branch.
template <class Rec>
jbyteArray readInto(JNIEnv* env, jobject obj, Rec* rec, bool (*read)(JNIEnv*, jobject, Rec*))
{
    if (!read(env, obj, rec)) return nullptr;
    return newByteArray(env, bytesOf(rec), sizeof *rec);
}

template <class Rec>
jbyteArray readZeroed(JNIEnv* env, jobject obj, bool (*read)(JNIEnv*, jobject, Rec*))
{
    // Bytes that the reader leaves alone, such as padding, come out as 0.
    Rec rec{};
    return readInto(env, obj, &rec, read);
}

}  // namespace

JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_RecordNatives_read(JNIEnv* env, jclass, jstring record,
                                                                           jobject obj)
{
    NativeCall call(env);
    const StringUtfChars chars(env, record);
    if (!chars.get()) return nullptr;
    const std::string_view name(chars.get());
    jbyteArray out = nullptr;
    if (name == "VXBOXTIME") {
        out = readZeroed<VXBOXTIME>(env, obj, fromJava<VXBOXTIME>);
    } else if (name == "VXSIGNEDTIME") {
        out = readZeroed<VXSIGNEDTIME>(env, obj, fromJava<VXSIGNEDTIME>);
    } else if (name == "VXBOXINFO") {
        out = readZeroed<VXBOXINFO>(env, obj, fromJava<VXBOXINFO>);
    } else if (name == "VXCREDENTIAL") {
        VXCREDENTIAL rec;
        std::memset(&rec, 0xAA, sizeof rec);
        out = readInto<VXCREDENTIAL>(env, obj, &rec, fromJava_VXCREDENTIAL);
    } else if (name == "VXENABLING_CONTEXT") {
        out = readZeroed<VXENABLING_CONTEXT>(env, obj, fromJava<VXENABLING_CONTEXT>);
    }
    return out;
}
