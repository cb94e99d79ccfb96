// Cache filling and publishing, and the objects the engine creates.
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

}  // namespace

jobject rows::newEmbedded(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj) noexcept
{
    const jobject nested = newRecordObject(env, *row.nested);
    if (nested) env->SetObjectField(obj, id, nested);
    return nested;
}

bool rows::newArrayField(JNIEnv* env, const FieldRow& row, jfieldID id, const uint8_t* p, jobject obj) noexcept
{
    LocalRef<jbyteArray> created(env, newByteArray(env, p, row.width));
    if (!created) return false;
    env->SetObjectField(obj, id, created.get());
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
    LocalRef<jobject> element(env, newRecordObject(env, type));
    if (!element) return nullptr;
    env->SetObjectArrayElement(array, i, element.get());
    return javaFailed(env) ? nullptr : element.release();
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
