// The test kit's record natives: value objects to the runtime's bytes and back through the
// bridge's own record tables, for typed answers and recorded calls.
#include <jni.h>

#include <cstring>

#include "com_tesk_vx_testsupport_StandIn.h"
#include "frame/arrays.h"
#include "frame/call.h"
#include "frame/record.h"
#include "frame/scoped.h"
#include "testkit_records.inc"

using namespace vx;

namespace {

struct NamedRecord {
    const char* className;  // slash form, as the records' headers bind it
    RecordType* type;
};

#define VX_TESTKIT_ROW(Rec, slashName) {slashName, &g##Rec},
const NamedRecord kRecords[] = {VX_TESTKIT_RECORDS(VX_TESTKIT_ROW)};
#undef VX_TESTKIT_ROW
constexpr jint kRecordCount = static_cast<jint>(sizeof kRecords / sizeof kRecords[0]);

RecordType* recordAt(jint index)
{
    return index >= 0 && index < kRecordCount ? kRecords[index].type : nullptr;
}

void throwIllegalArgument(JNIEnv* env, const char* message)
{
    if (javaFailed(env)) return;
    LocalRef<jclass> iae(env, env->FindClass("java/lang/IllegalArgumentException"));
    if (iae) env->ThrowNew(iae.get(), message);
}

}  // namespace

// The index of the record bound to a class (slash form), or -1.
JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nRecordIndex(JNIEnv* env, jclass, jstring className)
{
    const char* chars = env->GetStringUTFChars(className, nullptr);
    if (!chars) return -1;
    jint found = -1;
    for (jint i = 0; i < kRecordCount && found < 0; ++i)
        if (std::strcmp(kRecords[i].className, chars) == 0) found = i;
    env->ReleaseStringUTFChars(className, chars);
    return found;
}

JNIEXPORT jint JNICALL Java_com_tesk_vx_testsupport_StandIn_nRecordSize(JNIEnv*, jclass, jint record)
{
    const RecordType* type = recordAt(record);
    return type ? static_cast<jint>(type->size) : -1;
}

// The object's record as the bridge would pass it to the runtime. A record whose reader refuses
// the object (an embedded record it cannot do without is null) throws IllegalArgumentException.
JNIEXPORT jbyteArray JNICALL Java_com_tesk_vx_testsupport_StandIn_nEncode(JNIEnv* env, jclass, jint record,
                                                                         jobject value)
{
    RecordType* type = recordAt(record);
    if (!type || !value) {
        throwIllegalArgument(env, "no record or no object to encode");
        return nullptr;
    }
    jbyteArray out = nullptr;
    {
        NativeCall call(env);
        HeapBuffer rec(type->size, Wipe::No);
        if (!rec.ok()) {
            throwOutOfMemory(env);
            return nullptr;
        }
        if (readRecord(env, *type, value, rec.data())) {
            out = newByteArray(env, rec.data(), type->size);
        } else if (!javaFailed(env)) {
            throwIllegalArgument(env, "the bridge refuses this object: a record it embeds and cannot do without is null");
        }
    }
    return out;
}

// A new object of the record's class holding the record at `offset` of the bytes, as the bridge
// would write the runtime's answer into it.
JNIEXPORT jobject JNICALL Java_com_tesk_vx_testsupport_StandIn_nDecode(JNIEnv* env, jclass, jint record,
                                                                      jbyteArray bytes, jint offset)
{
    RecordType* type = recordAt(record);
    if (!type || !bytes) {
        throwIllegalArgument(env, "no record or no bytes to decode");
        return nullptr;
    }
    const jsize length = env->GetArrayLength(bytes);
    if (offset < 0 || offset > length || static_cast<size_t>(length - offset) < type->size) {
        throwIllegalArgument(env, "the bytes do not hold a whole record at that offset");
        return nullptr;
    }
    jobject out = nullptr;
    {
        NativeCall call(env);
        HeapBuffer rec(type->size, Wipe::No);
        if (!rec.ok()) {
            throwOutOfMemory(env);
            return nullptr;
        }
        env->GetByteArrayRegion(bytes, offset, static_cast<jsize>(type->size), reinterpret_cast<jbyte*>(rec.data()));
        if (!cacheIds(env, *type)) return nullptr;
        jobject obj = newRecordObject(env, *type);
        if (!obj) return nullptr;
        if (writeRecord(env, *type, rec.data(), obj)) {
            out = obj;
        } else {
            env->DeleteLocalRef(obj);
        }
    }
    return out;
}

// Unloading with the class loader that loaded the test kit forgets the record caches, as the
// bridge does, so that a new class loader loads the library afresh.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*)
{
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_2) != JNI_OK) env = nullptr;
    resetCaches(static_cast<JNIEnv*>(env));
}
