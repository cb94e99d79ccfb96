// The record engine's generic row-by-row loop, which dispatches on each row's rule at run time:
// the tests hold the straight-line form of frame/rules.h against it, and run tables that are no
// constant of a record family through it.
#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/record.h"

namespace vx {

bool readRowsInOrder(JNIEnv* env, const RecordType& type, jobject obj, uint8_t* rec) noexcept;
bool writeRowsInOrder(JNIEnv* env, const RecordType& type, const uint8_t* rec, jobject obj) noexcept;

// A record type of the given class over a table, read and written by the generic loop.
inline RecordType genericRecordType(const char* className, const FieldRow* rows, size_t count, size_t size,
                                    ReadHook readExtra = nullptr, WriteHook writeExtra = nullptr) noexcept
{
    return RecordType{ClassRef{className}, rows, count, size, readExtra, writeExtra, readRowsInOrder, writeRowsInOrder};
}

// The same for struct Rec and the class VX_DECLARE_RECORD named.
template <class Rec, size_t N>
RecordType genericRecordType(const std::array<FieldRow, N>& rows) noexcept
{
    return genericRecordType(RecordOf<Rec>::className, rows.data(), N, sizeof(Rec));
}

}  // namespace vx
