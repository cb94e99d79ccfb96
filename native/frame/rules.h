// How the record engine moves one row by its rule, and the per-table form of the engine's loop.
// The generic loop (record.cpp) dispatches on each row's rule at run time; a table given to
// recordType as a template argument gets its own straight-line reader and writer instead, with
// every rule fixed at compile time, so that a record's conversion is one JNI call after another
// with no branch between them that the processor must guess. Both forms run the same steps.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "arrays.h"
#include "bytes.h"
#include "call.h"
#include "errors.h"
#include "numbers.h"
#include "record.h"
#include "scoped.h"
#include "text.h"

namespace vx {

namespace rows {

// The object held by an embedded-object field; with OnNull::Create a null field first receives
// a new object. Null without a pending error: skip the row.
jobject embeddedForWrite(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, OnNull onNull) noexcept;

template <class T>
T objectField(JNIEnv* env, jobject obj, jfieldID id) noexcept
{
    return static_cast<T>(env->GetObjectField(obj, id));
}

// Reads the Java field of one row into its native field at p. False: a Java error is pending.
template <Rule R>
inline bool read(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, uint8_t* p) noexcept
{
    if constexpr (R == Rule::U32Long) {
        storeU32(p, lo32(env->GetLongField(obj, id)));
    } else if constexpr (R == Rule::U16Short) {
        storeU16(p, u16FromShort(env->GetShortField(obj, id)));
    } else if constexpr (R == Rule::U16Long) {
        storeU16(p, u16FromLong(env->GetLongField(obj, id)));
    } else if constexpr (R == Rule::U8Int) {
        *p = lo8(env->GetIntField(obj, id));
    } else if constexpr (R == Rule::U8Short) {
        *p = lo8(env->GetShortField(obj, id));
    } else if constexpr (R == Rule::U8Long) {
        *p = lo8(env->GetLongField(obj, id));
    } else if constexpr (R == Rule::U8Byte) {
        *p = u8FromByte(env->GetByteField(obj, id));
    } else if constexpr (R == Rule::I32SignedShort) {
        storeU32(p, signExtend32(env->GetShortField(obj, id)));
    } else if constexpr (R == Rule::Bytes) {
        LocalRef<jbyteArray> array(env, objectField<jbyteArray>(env, obj, id));
        return readByteArray(env, array.get(), p, row.width);
    } else if constexpr (R == Rule::Text8Buffer) {
        LocalRef<jobject> buffer(env, objectField<jobject>(env, obj, id));
        return stringBufferToUtf8(env, buffer.get(), reinterpret_cast<char*>(p), row.width);
    } else if constexpr (R == Rule::Text8String) {
        LocalRef<jstring> str(env, objectField<jstring>(env, obj, id));
        return javaStringToUtf8(env, str.get(), reinterpret_cast<char*>(p), row.width);
    } else if constexpr (R == Rule::Text16Buffer) {
        return stringBufferFieldToWide(env, id, obj, p, row.width, nullptr);
    } else if constexpr (R == Rule::TimeSeconds) {
        LocalRef<jobject> time(env, objectField<jobject>(env, obj, id));
        if (time) storeU32(p, lo32(env->GetLongField(time.get(), fieldId(*row.nested, row.nestedRow))));
    } else if constexpr (R == Rule::Record) {
        LocalRef<jobject> nested(env, objectField<jobject>(env, obj, id));
        if (nested) return readFilled(env, *row.nested, nested.get(), p);
        if (row.refuseNull) refuse(kMissingArgument);
        return !row.refuseNull;
    }
    return true;  // Rule::Custom: the record's own hook reads it
}

// Writes the native field at p into the Java field of one row. False: a Java error is pending.
template <Rule R>
inline bool write(JNIEnv* env, const FieldRow& row, jfieldID id, const uint8_t* p, jobject obj) noexcept
{
    if constexpr (R == Rule::U32Long) {
        env->SetLongField(obj, id, u32ToLong(loadU32(p)));
    } else if constexpr (R == Rule::U16Short) {
        env->SetShortField(obj, id, u16ToShort(loadU16(p)));
    } else if constexpr (R == Rule::U16Long) {
        env->SetLongField(obj, id, u16ToLong(loadU16(p)));
    } else if constexpr (R == Rule::U8Int) {
        env->SetIntField(obj, id, u8ToInt(*p));
    } else if constexpr (R == Rule::U8Short) {
        env->SetShortField(obj, id, u8ToShort(*p));
    } else if constexpr (R == Rule::U8Long) {
        env->SetLongField(obj, id, u8ToLong(*p));
    } else if constexpr (R == Rule::U8Byte) {
        env->SetByteField(obj, id, u8ToByte(*p));
    } else if constexpr (R == Rule::I32SignedShort) {
        env->SetShortField(obj, id, static_cast<jshort>(loadU32(p) & 0xFFFFu));
    } else if constexpr (R == Rule::Bytes) {
        LocalRef<jbyteArray> array(env, objectField<jbyteArray>(env, obj, id));
        if (array || row.onNull == OnNull::Skip) return writeByteArray(env, p, row.width, array.get());
        LocalRef<jbyteArray> created(env, newByteArray(env, p, row.width));
        if (!created) return false;
        env->SetObjectField(obj, id, created.get());
    } else if constexpr (R == Rule::Text8Buffer) {
        LocalRef<jobject> buffer(env, objectField<jobject>(env, obj, id));
        return appendToStringBuffer(env, reinterpret_cast<const char*>(p), row.width, buffer.get());
    } else if constexpr (R == Rule::Text8String) {
        LocalRef<jstring> str(env, newStringFromNative8(env, reinterpret_cast<const char*>(p), row.width));
        if (!str) return false;
        env->SetObjectField(obj, id, str.get());
    } else if constexpr (R == Rule::Text16Buffer) {
        return wideToStringBufferField(env, p, row.width / 2, id, obj);
    } else if constexpr (R == Rule::TimeSeconds) {
        LocalRef<jobject> time(env, embeddedForWrite(env, row, id, obj, OnNull::Create));
        if (time) env->SetLongField(time.get(), fieldId(*row.nested, row.nestedRow), u32ToLong(loadU32(p)));
        return !javaFailed(env);
    } else if constexpr (R == Rule::Record) {
        LocalRef<jobject> nested(env, embeddedForWrite(env, row, id, obj, row.onNull));
        if (!nested) return !javaFailed(env);
        return writeFilled(env, *row.nested, p, nested.get());
    }
    return true;  // Rule::Custom: the record's own hook writes it
}

template <const auto& Rows>
constexpr size_t kRowCount = std::tuple_size_v<std::remove_cv_t<std::remove_reference_t<decltype(Rows)>>>;

// Every row of the table in order, each with its rule fixed; stops at the first pending error.
// A row whose ID is null (an absent optional field) is skipped.
template <const auto& Rows, size_t... I>
bool readEach(JNIEnv* env, const jfieldID* ids, jobject obj, uint8_t* rec, std::index_sequence<I...>) noexcept
{
    return ((!ids[I] || read<Rows[I].rule>(env, Rows[I], ids[I], obj, rec + Rows[I].offset)) && ...);
}

template <const auto& Rows, size_t... I>
bool writeEach(JNIEnv* env, const jfieldID* ids, const uint8_t* rec, jobject obj, std::index_sequence<I...>) noexcept
{
    return ((!ids[I] || write<Rows[I].rule>(env, Rows[I], ids[I], rec + Rows[I].offset, obj)) && ...);
}

template <const auto& Rows>
bool readTable(JNIEnv* env, const RecordType& type, jobject obj, uint8_t* rec) noexcept
{
    return readEach<Rows>(env, type.cache.ids, obj, rec, std::make_index_sequence<kRowCount<Rows>>{});
}

template <const auto& Rows>
bool writeTable(JNIEnv* env, const RecordType& type, const uint8_t* rec, jobject obj) noexcept
{
    return writeEach<Rows>(env, type.cache.ids, rec, obj, std::make_index_sequence<kRowCount<Rows>>{});
}

}  // namespace rows

// The record type of struct Rec over the constant table Rows (a namespace-scope constexpr
// rowTable), with the class that VX_DECLARE_RECORD named and a reader and writer made for this
// table alone.
template <class Rec, const auto& Rows>
constexpr RecordType recordType(ReadHook readExtra = nullptr, WriteHook writeExtra = nullptr) noexcept
{
    return RecordType{ClassRef{RecordOf<Rec>::className}, Rows.data(), rows::kRowCount<Rows>, sizeof(Rec), readExtra,
                      writeExtra, rows::readTable<Rows>, rows::writeTable<Rows>};
}

}  // namespace vx
