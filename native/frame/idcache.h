// Lazy, process-wide caches of global class references and field IDs, and the table-driven
// record engine that reads and writes Java value objects field by field.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vx {

constexpr size_t kMaxCachedFields = 48;

// JNI signatures of the JDK types that record fields use.
constexpr char kStringBufferSig[] = "Ljava/lang/StringBuffer;";
constexpr char kStringSig[] = "Ljava/lang/String;";

// One Java class: its global reference and the IDs the bridge uses on it. A cache is published
// (cls becomes non-null) only after every ID is stored, so no thread sees half a cache.
struct ClassCache {
    explicit constexpr ClassCache(const char* slashName) : name(slashName) {}
    const char* name;
    std::atomic<jclass> cls{nullptr};
    jfieldID ids[kMaxCachedFields] = {};
    jmethodID ctor = nullptr;  // the no-argument constructor, when the class has one
};

// Returns the cached class (looked up and published on first use; no field IDs).
// Null: the lookup failed and its Java error is pending.
jclass classOf(JNIEnv* env, ClassCache& cache) noexcept;

// How a row moves between a native field and a Java field.
enum class Rule : uint8_t {
    U32Long,          // u32 <-> long: low 32 bits in, zero-extended out
    U16Short,         // u16 <-> short: the 16-bit pattern both ways
    U16Long,          // u16 <-> long: low 16 bits in, zero-extended out
    U8Int,            // u8 <-> int: low 8 bits in, zero-extended out
    U8Short,          // u8 <-> short
    U8Long,           // u8 <-> long
    I32SignedShort,   // 32-bit field <-> short: sign-extended in, low 16 bits out
    Bytes,            // byte[width] <-> byte[]: min(array length, width) both ways
    Text8Buffer,      // char[width] <-> StringBuffer: copied in, appended out
    Text8String,      // char[width] <-> String: copied in, replaced by a new String out
    Text16Buffer,     // wchar[width / 2] <-> StringBuffer: copied in, converted and appended out
    TimeSeconds,      // u32 <-> the long in row `nestedRow` of an embedded `nested` object (the
                      // seconds form of a time); a null object reads 0 and is created out
    Record,           // an embedded record of `nested`, full form
    Custom,           // looked up, but read and written by the record's own code
};

// Whether a row's Java field must exist.
enum class Presence : uint8_t {
    Required,     // a missing field leaves NoSuchFieldError pending
    Optional,     // a missing field gets a null ID; converters skip it and readers leave zeros
    Fallback,     // a missing field is looked up again under altName
    GroupHead,    // like Optional; when missing, every following GroupMember row is null too
    GroupMember,  // looked up only when the group head was found
};

// What a writer does when the Java field that should hold an embedded object is null.
enum class OnNull : uint8_t { Skip, Create };

struct RecordType;

struct FieldRow {
    const char* name;
    const char* sig;  // null for an embedded record: "L<its class name>;"
    uint32_t offset;
    uint32_t width;
    Rule rule;
    Presence presence = Presence::Required;
    const char* altName = nullptr;
    RecordType* nested = nullptr;
    OnNull onNull = OnNull::Skip;
    uint8_t nestedRow = 0;
};

using ReadHook = bool (*)(JNIEnv* env, jobject obj, uint8_t* rec);
using WriteHook = bool (*)(JNIEnv* env, const uint8_t* rec, jobject obj);

// A Java value class with its native record: the rows in the documented order and the cache.
struct RecordType {
    ClassCache cache;
    const FieldRow* rows;
    size_t count;
    size_t size;  // native record size in bytes
    // The record's own rules beyond its rows (Custom rows), run after the rows.
    ReadHook readExtra = nullptr;
    WriteHook writeExtra = nullptr;
};

// True when every row lies inside the record and the table fits the cache.
constexpr bool rowsFit(const FieldRow* rows, size_t count, size_t size)
{
    if (count > kMaxCachedFields) return false;
    for (size_t i = 0; i < count; ++i)
        if (rows[i].offset + rows[i].width > size) return false;
    return true;
}

// Fills the cache of a record class and of every record it embeds.
// False: the class or a required field is missing and its Java error is pending.
bool cacheIds(JNIEnv* env, RecordType& type) noexcept;

// Reads the Java object into the zeroed native record; a null object leaves it zero.
// False: a Java error is pending and the native must return.
bool readRecord(JNIEnv* env, RecordType& type, jobject obj, uint8_t* rec) noexcept;

// Writes the native record into an existing Java object; a null object is skipped.
bool writeRecord(JNIEnv* env, RecordType& type, const uint8_t* rec, jobject obj) noexcept;

// A new object of the record's class made with its no-argument constructor; null on failure
// (a Java error is pending).
jobject newRecordObject(JNIEnv* env, RecordType& type) noexcept;

// Element i of an array of record objects, for a writer: a null element first receives a new
// object of the record's class. Null: a Java error is pending (a constructor that threw, or an
// array of a subclass that refuses the new object with ArrayStoreException).
jobject elementForWrite(JNIEnv* env, jobjectArray array, jsize i, RecordType& type) noexcept;

// The field ID of row i of a filled cache (null for an absent optional field).
inline jfieldID fieldId(const RecordType& type, size_t row) noexcept { return type.cache.ids[row]; }

}  // namespace vx
