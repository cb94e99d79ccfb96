// Cache filling and publishing, and the generic row-by-row record reader and writer.
#include "record.h"

#include "call.h"
#include "rules.h"
#include "scoped.h"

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

// The generic loop's step: the row's rule picked at run time.
bool readRow(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, uint8_t* p) noexcept
{
    switch (row.rule) {
    case Rule::U32Long: return rows::read<Rule::U32Long>(env, row, id, obj, p);
    case Rule::U16Short: return rows::read<Rule::U16Short>(env, row, id, obj, p);
    case Rule::U16Long: return rows::read<Rule::U16Long>(env, row, id, obj, p);
    case Rule::U8Int: return rows::read<Rule::U8Int>(env, row, id, obj, p);
    case Rule::U8Short: return rows::read<Rule::U8Short>(env, row, id, obj, p);
    case Rule::U8Long: return rows::read<Rule::U8Long>(env, row, id, obj, p);
    case Rule::U8Byte: return rows::read<Rule::U8Byte>(env, row, id, obj, p);
    case Rule::I32SignedShort: return rows::read<Rule::I32SignedShort>(env, row, id, obj, p);
    case Rule::Bytes: return rows::read<Rule::Bytes>(env, row, id, obj, p);
    case Rule::Text8Buffer: return rows::read<Rule::Text8Buffer>(env, row, id, obj, p);
    case Rule::Text8String: return rows::read<Rule::Text8String>(env, row, id, obj, p);
    case Rule::Text16Buffer: return rows::read<Rule::Text16Buffer>(env, row, id, obj, p);
    case Rule::TimeSeconds: return rows::read<Rule::TimeSeconds>(env, row, id, obj, p);
    case Rule::Record: return rows::read<Rule::Record>(env, row, id, obj, p);
    case Rule::Custom: return true;
    }
    return true;
}

bool writeRow(JNIEnv* env, const FieldRow& row, jfieldID id, const uint8_t* p, jobject obj) noexcept
{
    switch (row.rule) {
    case Rule::U32Long: return rows::write<Rule::U32Long>(env, row, id, p, obj);
    case Rule::U16Short: return rows::write<Rule::U16Short>(env, row, id, p, obj);
    case Rule::U16Long: return rows::write<Rule::U16Long>(env, row, id, p, obj);
    case Rule::U8Int: return rows::write<Rule::U8Int>(env, row, id, p, obj);
    case Rule::U8Short: return rows::write<Rule::U8Short>(env, row, id, p, obj);
    case Rule::U8Long: return rows::write<Rule::U8Long>(env, row, id, p, obj);
    case Rule::U8Byte: return rows::write<Rule::U8Byte>(env, row, id, p, obj);
    case Rule::I32SignedShort: return rows::write<Rule::I32SignedShort>(env, row, id, p, obj);
    case Rule::Bytes: return rows::write<Rule::Bytes>(env, row, id, p, obj);
    case Rule::Text8Buffer: return rows::write<Rule::Text8Buffer>(env, row, id, p, obj);
    case Rule::Text8String: return rows::write<Rule::Text8String>(env, row, id, p, obj);
    case Rule::Text16Buffer: return rows::write<Rule::Text16Buffer>(env, row, id, p, obj);
    case Rule::TimeSeconds: return rows::write<Rule::TimeSeconds>(env, row, id, p, obj);
    case Rule::Record: return rows::write<Rule::Record>(env, row, id, p, obj);
    case Rule::Custom: return true;
    }
    return true;
}

}  // namespace

jobject rows::embeddedForWrite(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, OnNull onNull) noexcept
{
    jobject nested = objectField<jobject>(env, obj, id);
    if (nested || onNull == OnNull::Skip) return nested;
    nested = newRecordObject(env, *row.nested);
    if (nested) env->SetObjectField(obj, id, nested);
    return nested;
}

bool readRowsInOrder(JNIEnv* env, const RecordType& type, jobject obj, uint8_t* rec) noexcept
{
    for (size_t i = 0; i < type.count; ++i) {
        const jfieldID id = type.cache.ids[i];
        if (id && !readRow(env, type.rows[i], id, obj, rec + type.rows[i].offset)) return false;
    }
    return true;
}

bool writeRowsInOrder(JNIEnv* env, const RecordType& type, const uint8_t* rec, jobject obj) noexcept
{
    for (size_t i = 0; i < type.count; ++i) {
        const jfieldID id = type.cache.ids[i];
        if (id && !writeRow(env, type.rows[i], id, rec + type.rows[i].offset, obj)) return false;
    }
    return true;
}

bool fillCache(JNIEnv* env, RecordType& type) noexcept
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

jobject newRecordObject(JNIEnv* env, RecordType& type) noexcept
{
    if (!cacheIds(env, type)) return nullptr;
    LocalRef<jclass> cls(env, classOf(env, type.cls));
    if (!cls) return nullptr;
    jmethodID ctor = type.cache.ctor;
    if (!ctor) ctor = env->GetMethodID(cls.get(), "<init>", "()V");  // raises NoSuchMethodError
    return ctor ? env->NewObject(cls.get(), ctor) : nullptr;
}

jobject newElement(JNIEnv* env, jobjectArray array, jsize i, RecordType& type) noexcept
{
    if (javaFailed(env)) return nullptr;
    jobject element = newRecordObject(env, type);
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
