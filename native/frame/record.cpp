// Cache filling and publishing, and the row-by-row record reader and writer.
#include "record.h"

#include "arrays.h"
#include "bytes.h"
#include "call.h"
#include "numbers.h"
#include "scoped.h"
#include "text.h"

namespace vx {

namespace {

RecordType* gRecords = nullptr;  // published record caches, guarded by PublishLock

// Stores the IDs and then marks the cache ready; the first publisher wins.
void publish(RecordType& type, const jfieldID* ids, jmethodID ctor) noexcept
{
    PublishLock lock;
    if (type.cache.ready.load(std::memory_order_relaxed)) return;
    for (size_t i = 0; i < type.count; ++i) type.cache.ids[i] = ids[i];
    type.cache.ctor = ctor;
    type.next = gRecords;
    gRecords = &type;
    type.cache.ready.store(true, std::memory_order_release);
}

// GetFieldID for a field the class may lack: a missing field gives a null ID with nothing
// pending. False: another error (an OutOfMemoryError) is pending.
bool probeField(JNIEnv* env, jclass cls, const char* name, const char* sig, jfieldID* id) noexcept
{
    *id = env->GetFieldID(cls, name, sig);
    return *id || clearIfMissing(env);
}

// Looks up every row's field ID in table order. False: a required field is missing (its
// NoSuchFieldError is pending) or another error is pending.
bool lookUpRows(JNIEnv* env, jclass cls, const RecordType& type, jfieldID* ids) noexcept
{
    bool groupPresent = true;
    for (size_t i = 0; i < type.count; ++i) {
        const FieldRow& row = type.rows[i];
        switch (row.presence) {
        case Presence::Required:
            ids[i] = env->GetFieldID(cls, row.name, row.sig);
            break;
        case Presence::Optional:
            if (!probeField(env, cls, row.name, row.sig, &ids[i])) return false;
            continue;
        case Presence::Fallback:
            if (!probeField(env, cls, row.name, row.sig, &ids[i])) return false;
            if (!ids[i]) ids[i] = env->GetFieldID(cls, row.altName, row.sig);
            break;
        case Presence::GroupHead:
            if (!probeField(env, cls, row.name, row.sig, &ids[i])) return false;
            groupPresent = ids[i] != nullptr;
            continue;
        case Presence::GroupMember:
            ids[i] = groupPresent ? env->GetFieldID(cls, row.name, row.sig) : nullptr;
            if (!groupPresent) continue;
            break;
        }
        if (!ids[i]) return false;
    }
    return true;
}

jobject objectField(JNIEnv* env, jobject obj, jfieldID id) noexcept { return env->GetObjectField(obj, id); }

bool readRow(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, uint8_t* p) noexcept
{
    switch (row.rule) {
    case Rule::U32Long: storeU32(p, lo32(env->GetLongField(obj, id))); return true;
    case Rule::U16Short: storeU16(p, u16FromShort(env->GetShortField(obj, id))); return true;
    case Rule::U16Long: storeU16(p, u16FromLong(env->GetLongField(obj, id))); return true;
    case Rule::U8Int: *p = lo8(env->GetIntField(obj, id)); return true;
    case Rule::U8Short: *p = lo8(env->GetShortField(obj, id)); return true;
    case Rule::U8Long: *p = lo8(env->GetLongField(obj, id)); return true;
    case Rule::U8Byte: *p = u8FromByte(env->GetByteField(obj, id)); return true;
    case Rule::I32SignedShort: storeU32(p, signExtend32(env->GetShortField(obj, id))); return true;
    case Rule::Bytes: {
        LocalRef<jbyteArray> array(env, static_cast<jbyteArray>(objectField(env, obj, id)));
        return readByteArray(env, array.get(), p, row.width);
    }
    case Rule::Text8Buffer: {
        LocalRef<jobject> buffer(env, objectField(env, obj, id));
        return stringBufferToUtf8(env, buffer.get(), reinterpret_cast<char*>(p), row.width);
    }
    case Rule::Text8String: {
        LocalRef<jstring> str(env, static_cast<jstring>(objectField(env, obj, id)));
        return javaStringToUtf8(env, str.get(), reinterpret_cast<char*>(p), row.width);
    }
    case Rule::Text16Buffer:
        return stringBufferFieldToWide(env, id, obj, p, row.width, nullptr);
    case Rule::TimeSeconds: {
        LocalRef<jobject> time(env, objectField(env, obj, id));
        if (time) storeU32(p, lo32(env->GetLongField(time.get(), fieldId(*row.nested, row.nestedRow))));
        return true;
    }
    case Rule::Record: {
        LocalRef<jobject> nested(env, objectField(env, obj, id));
        return readRecord(env, *row.nested, nested.get(), p);
    }
    case Rule::Custom: return true;
    }
    return true;
}

// The object held by an embedded-object field; with OnNull::Create a null field first receives
// a new object. Null without a pending error: skip the row.
jobject embeddedForWrite(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, OnNull onNull) noexcept
{
    jobject nested = objectField(env, obj, id);
    if (nested || onNull == OnNull::Skip) return nested;
    nested = newRecordObject(env, *row.nested);
    if (nested) env->SetObjectField(obj, id, nested);
    return nested;
}

bool writeRow(JNIEnv* env, const FieldRow& row, jfieldID id, const uint8_t* p, jobject obj) noexcept
{
    switch (row.rule) {
    case Rule::U32Long: env->SetLongField(obj, id, u32ToLong(loadU32(p))); return true;
    case Rule::U16Short: env->SetShortField(obj, id, u16ToShort(loadU16(p))); return true;
    case Rule::U16Long: env->SetLongField(obj, id, u16ToLong(loadU16(p))); return true;
    case Rule::U8Int: env->SetIntField(obj, id, u8ToInt(*p)); return true;
    case Rule::U8Short: env->SetShortField(obj, id, u8ToShort(*p)); return true;
    case Rule::U8Long: env->SetLongField(obj, id, u8ToLong(*p)); return true;
    case Rule::U8Byte: env->SetByteField(obj, id, u8ToByte(*p)); return true;
    case Rule::I32SignedShort: env->SetShortField(obj, id, static_cast<jshort>(loadU32(p) & 0xFFFFu)); return true;
    case Rule::Bytes: {
        LocalRef<jbyteArray> array(env, static_cast<jbyteArray>(objectField(env, obj, id)));
        if (array || row.onNull == OnNull::Skip) return writeByteArray(env, p, row.width, array.get());
        LocalRef<jbyteArray> created(env, newByteArray(env, p, row.width));
        if (!created) return false;
        env->SetObjectField(obj, id, created.get());
        return true;
    }
    case Rule::Text8Buffer: {
        LocalRef<jobject> buffer(env, objectField(env, obj, id));
        return appendToStringBuffer(env, reinterpret_cast<const char*>(p), row.width, buffer.get());
    }
    case Rule::Text8String: {
        LocalRef<jstring> str(env, newStringFromNative8(env, reinterpret_cast<const char*>(p), row.width));
        if (!str) return false;
        env->SetObjectField(obj, id, str.get());
        return true;
    }
    case Rule::Text16Buffer:
        return wideToStringBufferField(env, p, row.width / 2, id, obj);
    case Rule::TimeSeconds: {
        LocalRef<jobject> time(env, embeddedForWrite(env, row, id, obj, OnNull::Create));
        if (time) env->SetLongField(time.get(), fieldId(*row.nested, row.nestedRow), u32ToLong(loadU32(p)));
        return !javaFailed(env);
    }
    case Rule::Record: {
        LocalRef<jobject> nested(env, embeddedForWrite(env, row, id, obj, row.onNull));
        if (!nested) return !javaFailed(env);
        return writeRecord(env, *row.nested, p, nested.get());
    }
    case Rule::Custom: return true;
    }
    return true;
}

}  // namespace

bool cacheIds(JNIEnv* env, RecordType& type) noexcept
{
    if (type.cache.ready.load(std::memory_order_acquire)) return true;
    // Embedded records first: a published cache implies that every cache it relies on is too.
    // An optional embedded object whose class is missing altogether is simply absent.
    bool nestedMissing[kMaxCachedFields] = {};
    for (size_t i = 0; i < type.count; ++i) {
        const FieldRow& row = type.rows[i];
        if (!row.nested || cacheIds(env, *row.nested)) continue;
        if (row.presence == Presence::Required || row.presence == Presence::Fallback) return false;
        if (!clearIfMissing(env)) return false;
        nestedMissing[i] = true;
    }

    LocalRef<jclass> cls(env, classOf(env, type.cls));
    if (!cls) return false;
    jfieldID ids[kMaxCachedFields] = {};
    if (!lookUpRows(env, cls.get(), type, ids)) return false;
    for (size_t i = 0; i < type.count; ++i)
        if (nestedMissing[i]) ids[i] = nullptr;
    // The constructor is only needed where the bridge creates objects.
    jmethodID ctor = env->GetMethodID(cls.get(), "<init>", "()V");
    if (!ctor && !clearIfMissing(env)) return false;
    publish(type, ids, ctor);
    return true;
}

bool readRecord(JNIEnv* env, RecordType& type, jobject obj, uint8_t* rec) noexcept
{
    if (!obj) return true;
    if (!cacheIds(env, type)) return false;
    for (size_t i = 0; i < type.count; ++i) {
        const jfieldID id = type.cache.ids[i];
        if (id && !readRow(env, type.rows[i], id, obj, rec + type.rows[i].offset)) return false;
    }
    return !type.readExtra || type.readExtra(env, obj, rec);
}

bool writeRecord(JNIEnv* env, RecordType& type, const uint8_t* rec, jobject obj) noexcept
{
    if (!obj) return true;
    if (!cacheIds(env, type)) return false;
    for (size_t i = 0; i < type.count; ++i) {
        const jfieldID id = type.cache.ids[i];
        if (id && !writeRow(env, type.rows[i], id, rec + type.rows[i].offset, obj)) return false;
    }
    return !type.writeExtra || type.writeExtra(env, rec, obj);
}

jobject newRecordObject(JNIEnv* env, RecordType& type) noexcept
{
    if (!cacheIds(env, type)) return nullptr;
    LocalRef<jclass> cls(env, classOf(env, type.cls));
    if (!cls) return nullptr;
    jmethodID ctor = type.cache.ctor;
    if (!ctor) ctor = env->GetMethodID(cls.get(), "<init>", "()V");  // raises NoSuchMethodError
    return ctor ? env->NewObject(cls.get(), ctor) : nullptr;
}

jobject elementForWrite(JNIEnv* env, jobjectArray array, jsize i, RecordType& type) noexcept
{
    jobject element = env->GetObjectArrayElement(array, i);
    if (element || javaFailed(env)) return element;
    element = newRecordObject(env, type);
    if (!element) return nullptr;
    env->SetObjectArrayElement(array, i, element);
    if (!javaFailed(env)) return element;
    env->DeleteLocalRef(element);
    return nullptr;
}

void resetCaches(JNIEnv* env) noexcept
{
    RecordType* records;
    {
        PublishLock lock;
        records = gRecords;
        gRecords = nullptr;
    }
    while (records) {
        RecordType* next = records->next;
        records->cache.ready.store(false, std::memory_order_release);
        for (jfieldID& id : records->cache.ids) id = nullptr;
        records->cache.ctor = nullptr;
        records->next = nullptr;
        records = next;
    }
    resetClassRefs(env);
}

}  // namespace vx
