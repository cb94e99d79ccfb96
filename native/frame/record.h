// The table-driven record engine: rows that say how each native field moves to and from a Java
// field, the per-record field-ID cache, and the reader and writer over a filled cache.
//
// A record's table names each struct member and its rule; the offset and width come from the
// member, the JNI signature from the rule (written out only for custom rows), and the build
// fails when rule, signature and width disagree:
//
//     constexpr auto kAccessRows = rowTable<VXACCESS>(
//         VX_ROW(VXACCESS, ctrl, U32Long),
//         VX_ROW(VXACCESS, extendedSerial, U32Long).optional(),
//         VX_RECORD(VXACCESS, boxInfo).named("vxBoxInfo"));
//     RecordType gVXACCESS = recordType<VXACCESS, kAccessRows>();  // frame/rules.h
#pragma once

#include <jni.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "bytes.h"
#include "classref.h"
#include "scoped.h"

namespace vx {

constexpr size_t kMaxCachedFields = 48;
constexpr size_t kMaxSignature = 128;

// JNI signatures of the JDK types that record fields use.
constexpr char kStringBufferSig[] = "Ljava/lang/StringBuffer;";
constexpr char kStringSig[] = "Ljava/lang/String;";

// How a row moves between a native field and a Java field.
enum class Rule : uint8_t {
    U32Long,          // u32 <-> long: low 32 bits in, zero-extended out
    U16Short,         // u16 <-> short: the 16-bit pattern both ways
    U16Long,          // u16 <-> long: low 16 bits in, zero-extended out
    U8Int,            // u8 <-> int: low 8 bits in, zero-extended out
    U8Short,          // u8 <-> short
    U8Long,           // u8 <-> long
    U8Byte,           // u8 <-> byte: the 8-bit pattern both ways
    I32SignedShort,   // 32-bit field <-> short: sign-extended in, low 16 bits out
    Bytes,            // byte[width] <-> byte[]: min(array length, width) both ways; a null array is
                      // skipped out, or with createWhenNull replaced by a new byte[width]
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

// What a writer does when the Java field that should hold an embedded object or a byte array is null.
enum class OnNull : uint8_t { Skip, Create };

struct RecordType;

// Reached only when a row is made in a constant expression that breaks a rule of the table:
// the call is not a constant expression, so the table fails to compile at that row.
inline void rowError(const char*) noexcept {}

constexpr bool sameText(const char* a, const char* b) noexcept
{
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The JNI signature a rule implies; null where the row names it (custom rows) or where it comes
// from the embedded record's class.
constexpr const char* ruleSignature(Rule rule) noexcept
{
    switch (rule) {
    case Rule::U32Long:
    case Rule::U16Long:
    case Rule::U8Long: return "J";
    case Rule::U16Short:
    case Rule::U8Short:
    case Rule::I32SignedShort: return "S";
    case Rule::U8Int: return "I";
    case Rule::U8Byte: return "B";
    case Rule::Bytes: return "[B";
    case Rule::Text8Buffer:
    case Rule::Text16Buffer: return kStringBufferSig;
    case Rule::Text8String: return kStringSig;
    case Rule::TimeSeconds:
    case Rule::Record:
    case Rule::Custom: return nullptr;
    }
    return nullptr;
}

// The native width a rule implies; 0 where any width will do.
constexpr uint32_t ruleWidth(Rule rule) noexcept
{
    switch (rule) {
    case Rule::U32Long:
    case Rule::I32SignedShort:
    case Rule::TimeSeconds: return 4;
    case Rule::U16Short:
    case Rule::U16Long: return 2;
    case Rule::U8Int:
    case Rule::U8Short:
    case Rule::U8Long:
    case Rule::U8Byte: return 1;
    default: return 0;
    }
}

struct FieldRow {
    const char* name;  // the Java field
    const char* sig;   // its JNI signature
    uint32_t offset;
    uint32_t width;
    Rule rule;
    Presence presence = Presence::Required;
    const char* altName = nullptr;
    RecordType* nested = nullptr;
    OnNull onNull = OnNull::Skip;
    uint8_t nestedRow = 0;
    bool refuseNull = false;  // an embedded record the native cannot do without

    // The Java field has another name than the struct member.
    constexpr FieldRow named(const char* javaName) const noexcept { return with(javaName, presence, altName, onNull); }
    constexpr FieldRow optional() const noexcept { return with(name, Presence::Optional, nullptr, onNull); }
    constexpr FieldRow fallback(const char* alt) const noexcept { return with(name, Presence::Fallback, alt, onNull); }
    constexpr FieldRow groupHead() const noexcept { return with(name, Presence::GroupHead, nullptr, onNull); }
    constexpr FieldRow groupMember() const noexcept { return with(name, Presence::GroupMember, nullptr, onNull); }
    // An embedded record whose Java field is null refuses the call when read: the reader
    // leaves last-error code 105 and returns false with nothing pending, so the native returns 0
    // before the runtime is called. Written, a null field is skipped.
    constexpr FieldRow refusedWhenNull() const noexcept
    {
        if (rule != Rule::Record) rowError("only an embedded record refuses a null object");
        FieldRow row = *this;
        row.refuseNull = true;
        return row;
    }
    // An embedded record or byte array whose Java field is null receives a new object when
    // written (a new array holds the whole field).
    constexpr FieldRow createWhenNull() const noexcept
    {
        if (rule != Rule::Record && rule != Rule::Bytes) rowError("only a record or byte array is created when null");
        return with(name, presence, altName, OnNull::Create);
    }

private:
    constexpr FieldRow with(const char* n, Presence p, const char* alt, OnNull o) const noexcept
    {
        FieldRow row = *this;
        row.name = n;
        row.presence = p;
        row.altName = alt;
        row.onNull = o;
        return row;
    }
};

// A row of a scalar, byte-array or text rule, or a custom row with its signature.
constexpr FieldRow makeRow(const char* name, size_t offset, size_t width, Rule rule,
                           const char* sig = nullptr) noexcept
{
    const char* implied = ruleSignature(rule);
    if (rule == Rule::Record || rule == Rule::TimeSeconds) rowError("embedded rows come from VX_RECORD");
    if (!implied && !sig) rowError("a custom row names its JNI signature");
    if (implied && sig && !sameText(implied, sig)) rowError("the signature disagrees with the rule");
    if (ruleWidth(rule) && width != ruleWidth(rule)) rowError("the member's width disagrees with the rule");
    if (rule == Rule::Text16Buffer && width % 2) rowError("a 16-bit text has an even width");
    if (width == 0) rowError("a row has a width");
    return FieldRow{name, sig ? sig : implied, static_cast<uint32_t>(offset), static_cast<uint32_t>(width), rule};
}

// "L<slash name>;" built at compile time; a name too long for it fails to compile.
struct ObjectSignature {
    char text[kMaxSignature];
};
constexpr ObjectSignature objectSignature(const char* slashName) noexcept
{
    ObjectSignature sig{};
    size_t n = 0;
    sig.text[n++] = 'L';
    for (const char* c = slashName; *c; ++c) {
        if (n + 2 >= kMaxSignature) {
            rowError("class name too long for a signature");
            return sig;
        }
        sig.text[n++] = *c;
    }
    sig.text[n++] = ';';
    return sig;
}

// The Java class and record type of a native record struct, declared by VX_DECLARE_RECORD.
template <class Rec>
struct RecordOf;

// A row for a member that is itself a record, read and written in full; the field's signature is
// that of the record's class.
template <class Nested>
constexpr FieldRow embeddedRow(const char* name, size_t offset) noexcept
{
    return FieldRow{name, RecordOf<Nested>::signature.text, static_cast<uint32_t>(offset),
                    static_cast<uint32_t>(sizeof(Nested)), Rule::Record, Presence::Required, nullptr,
                    RecordOf<Nested>::type};
}

// Rows of record struct Rec, named by member: VX_ROW for a rule, VX_CUSTOM for the record's own
// code (with the Java field's signature), VX_RECORD for an embedded record.
#define VX_ROW(Rec, member, rule) \
    ::vx::makeRow(#member, offsetof(Rec, member), sizeof(Rec::member), ::vx::Rule::rule)
#define VX_CUSTOM(Rec, member, sig) \
    ::vx::makeRow(#member, offsetof(Rec, member), sizeof(Rec::member), ::vx::Rule::Custom, sig)
#define VX_RECORD(Rec, member) ::vx::embeddedRow<decltype(Rec::member)>(#member, offsetof(Rec, member))

// The table of record Rec in the documented field order; every row lies inside the record.
template <class Rec, class... Rows>
constexpr std::array<FieldRow, sizeof...(Rows)> rowTable(const Rows&... rows) noexcept
{
    static_assert(sizeof...(Rows) <= kMaxCachedFields, "more rows than a cache holds");
    std::array<FieldRow, sizeof...(Rows)> table{rows...};
    for (const FieldRow& row : table)
        if (row.offset + row.width > sizeof(Rec)) rowError("a row lies outside the record");
    return table;
}

// The index of the row of a Java field, for the record's own code; an unknown name fails to compile.
template <size_t N>
constexpr size_t rowIndex(const std::array<FieldRow, N>& rows, const char* javaName) noexcept
{
    for (size_t i = 0; i < N; ++i)
        if (sameText(rows[i].name, javaName)) return i;
    rowError("no row of that name");
    return N;
}

using ReadHook = bool (*)(JNIEnv* env, jobject obj, uint8_t* rec);
using WriteHook = bool (*)(JNIEnv* env, const uint8_t* rec, jobject obj);

// Reads or writes every row of a record whose cache is filled. False: a Java error is pending,
// or a row refused the call (refusedWhenNull).
using RowsReader = bool (*)(JNIEnv* env, const RecordType& type, jobject obj, uint8_t* rec);
using RowsWriter = bool (*)(JNIEnv* env, const RecordType& type, const uint8_t* rec, jobject obj);

// The field IDs of one record class, published (ready) only after every ID is stored, so no
// thread sees half a cache. Apart from the class reference: a class looked up for another use
// never makes the engine believe the IDs are loaded.
struct RecordCache {
    std::atomic<bool> ready{false};
    jfieldID ids[kMaxCachedFields] = {};
    jmethodID ctor = nullptr;  // the no-argument constructor, when the class has one
};

// A Java value class with its native record: the rows in the documented order and the caches.
struct RecordType {
    ClassRef cls;
    const FieldRow* rows;
    size_t count;
    size_t size;  // native record size in bytes
    // The record's own rules beyond its rows (custom rows), run after the rows.
    ReadHook readExtra = nullptr;
    WriteHook writeExtra = nullptr;
    // The rows themselves: the straight-line form that recordType<Rec, kRows>() of frame/rules.h
    // makes for the table (the tests' generic row-by-row loop is another).
    RowsReader readRows = nullptr;
    RowsWriter writeRows = nullptr;
    RecordCache cache{};
    RecordType* next = nullptr;  // the list of published caches, for unloading
};

// Declares g<Rec>, the record type of struct Rec, and binds Rec to its Java class for embedding.
// Used at namespace vx scope in the record family's header.
#define VX_DECLARE_RECORD(Rec, slashName)                                                   \
    extern RecordType g##Rec;                                                               \
    template <>                                                                             \
    struct RecordOf<::Rec> {                                                                \
        static constexpr const char* className = slashName;                                 \
        static constexpr ObjectSignature signature = objectSignature(slashName);            \
        static constexpr RecordType* type = &g##Rec;                                        \
    }

// Looks up and publishes the cache of a record class and of every record it embeds.
bool fillCache(JNIEnv* env, RecordType& type) noexcept;

// Fills the cache of a record class and of every record it embeds, once.
// False: the class or a required field is missing, or another error arose; it is pending.
inline bool cacheIds(JNIEnv* env, RecordType& type) noexcept
{
    return type.cache.ready.load(std::memory_order_acquire) || fillCache(env, type);
}

// The rows and hooks of a record whose cache is filled (an embedded record's is whenever its
// parent's is), into or out of an object that is not null.
inline bool readFilled(JNIEnv* env, const RecordType& type, jobject obj, uint8_t* rec) noexcept
{
    return type.readRows(env, type, obj, rec) && (!type.readExtra || type.readExtra(env, obj, rec));
}
inline bool writeFilled(JNIEnv* env, const RecordType& type, const uint8_t* rec, jobject obj) noexcept
{
    return type.writeRows(env, type, rec, obj) && (!type.writeExtra || type.writeExtra(env, rec, obj));
}

// Reads the Java object into the zeroed native record; a null object leaves it zero.
// False: a Java error is pending, or a row refused the call (105 is left); the native returns.
inline bool readRecord(JNIEnv* env, RecordType& type, jobject obj, uint8_t* rec) noexcept
{
    return !obj || (cacheIds(env, type) && readFilled(env, type, obj, rec));
}

// Writes the native record into an existing Java object; a null object is skipped.
inline bool writeRecord(JNIEnv* env, RecordType& type, const uint8_t* rec, jobject obj) noexcept
{
    return !obj || (cacheIds(env, type) && writeFilled(env, type, rec, obj));
}

// The converters of native record struct Rec, through the record type that VX_DECLARE_RECORD
// bound to it. A record with a rule beyond its table keeps a named function of its own in its
// family's header, and its natives call that instead.
template <class Rec>
inline bool cacheIds(JNIEnv* env) noexcept
{
    return cacheIds(env, *RecordOf<Rec>::type);
}
template <class Rec>
inline bool fromJava(JNIEnv* env, jobject obj, Rec* rec) noexcept
{
    return readRecord(env, *RecordOf<Rec>::type, obj, bytesOf(rec));
}
template <class Rec>
inline bool toJava(JNIEnv* env, const Rec* rec, jobject obj) noexcept
{
    return writeRecord(env, *RecordOf<Rec>::type, bytesOf(rec), obj);
}

// A new object of the record's class made with its no-argument constructor; null on failure
// (a Java error is pending).
jobject newRecordObject(JNIEnv* env, RecordType& type) noexcept;

// Stores a new object of the record's class at index i of the array, which held null.
jobject newElement(JNIEnv* env, jobjectArray array, jsize i, RecordType& type) noexcept;

// Element i of an array of record objects, for a writer: a null element first receives a new
// object of the record's class. Null: a Java error is pending (a constructor that threw, or an
// array of a subclass that refuses the new object with ArrayStoreException).
inline jobject elementForWrite(JNIEnv* env, jobjectArray array, jsize i, RecordType& type) noexcept
{
    jobject element = env->GetObjectArrayElement(array, i);
    return element ? element : newElement(env, array, i, type);
}

// Writes records 0 .. m - 1 into elements 0 .. m - 1 of an array of record objects, creating
// null elements. Stops at the first Java error, which then reaches the caller.
template <class Rec>
void fillElements(JNIEnv* env, jobjectArray array, const Rec* records, uint32_t m) noexcept
{
    for (uint32_t i = 0; i < m; ++i) {
        LocalRef<jobject> element(env, elementForWrite(env, array, static_cast<jsize>(i), *RecordOf<Rec>::type));
        if (!element || !toJava(env, &records[i], element.get())) return;
    }
}

// The field ID of row i of a filled cache (null for an absent optional field).
inline jfieldID fieldId(const RecordType& type, size_t row) noexcept { return type.cache.ids[row]; }

// Forgets every record cache and class reference (the library is being unloaded). No Java code runs.
void resetCaches(JNIEnv* env) noexcept;

}  // namespace vx
