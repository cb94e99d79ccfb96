// The generic row-by-row loop of the record engine.
#include "testsupport/generic_rows.h"

#include <type_traits>

#include "frame/rules.h"

namespace vx {

namespace {

// The generic loop's step: step(std::integral_constant<Rule, R>) for the row's rule R, picked at
// run time. A custom row is the record's own hook's to move.
template <class Step>
bool withRule(Rule rule, Step&& step) noexcept
{
    switch (rule) {
    case Rule::U32Long: return step(std::integral_constant<Rule, Rule::U32Long>{});
    case Rule::U16Short: return step(std::integral_constant<Rule, Rule::U16Short>{});
    case Rule::U16Long: return step(std::integral_constant<Rule, Rule::U16Long>{});
    case Rule::U8Int: return step(std::integral_constant<Rule, Rule::U8Int>{});
    case Rule::U8Short: return step(std::integral_constant<Rule, Rule::U8Short>{});
    case Rule::U8Long: return step(std::integral_constant<Rule, Rule::U8Long>{});
    case Rule::U8Byte: return step(std::integral_constant<Rule, Rule::U8Byte>{});
    case Rule::I32SignedShort: return step(std::integral_constant<Rule, Rule::I32SignedShort>{});
    case Rule::Bytes: return step(std::integral_constant<Rule, Rule::Bytes>{});
    case Rule::Text8Buffer: return step(std::integral_constant<Rule, Rule::Text8Buffer>{});
    case Rule::Text8String: return step(std::integral_constant<Rule, Rule::Text8String>{});
    case Rule::Text16Buffer: return step(std::integral_constant<Rule, Rule::Text16Buffer>{});
    case Rule::TimeSeconds: return step(std::integral_constant<Rule, Rule::TimeSeconds>{});
    case Rule::Record: return step(std::integral_constant<Rule, Rule::Record>{});
    case Rule::Custom: return true;
    }
    return true;
}

bool readRow(JNIEnv* env, const FieldRow& row, jfieldID id, jobject obj, uint8_t* p) noexcept
{
    return withRule(row.rule, [&](auto rule) { return rows::read<decltype(rule)::value>(env, row, id, obj, p); });
}

bool writeRow(JNIEnv* env, const FieldRow& row, jfieldID id, const uint8_t* p, jobject obj) noexcept
{
    return withRule(row.rule, [&](auto rule) { return rows::write<decltype(rule)::value>(env, row, id, p, obj); });
}

}  // namespace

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

}  // namespace vx
