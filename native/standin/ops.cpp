// The stand-in's operation table: the argument kinds of the operation list, checked as it is built.
#include "ops.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace standin {

namespace {

// The kinds as the operation list writes them.
constexpr ArgSpec Handle{Arg::Handle};
constexpr ArgSpec U32{Arg::U32};
constexpr ArgSpec Text8{Arg::Text8};
constexpr ArgSpec Text16{Arg::Text16};
constexpr ArgSpec OutU32{Arg::OutU32};
constexpr ArgSpec OutPtr{Arg::OutPtr};
constexpr ArgSpec Buf(uint8_t sizeArg, uint32_t unit = 1) { return {Arg::Buf, sizeArg, unit}; }
constexpr ArgSpec Fixed(uint32_t bytes) { return {Arg::Fixed, 0, bytes}; }

// Not constexpr: a list line that reaches one of these cannot be part of the constant table, so
// the build stops with an error that names the fault.
ArgSpec kindDoesNotFitTheParameterType() { return {}; }
OpSpec bufferSizeIsNotAU32ArgumentOfTheOperation() { return {}; }

template <typename T>
constexpr ArgSpec kindOf(ArgSpec a)
{
    const bool fits = std::is_same_v<T, uint64_t>   ? a.kind == Arg::Handle
                      : std::is_same_v<T, uint32_t> ? a.kind == Arg::U32
                                                    : std::is_pointer_v<T> && isPointer(a.kind);
    if constexpr (std::is_pointer_v<T>) a.out = !std::is_const_v<std::remove_pointer_t<T>>;
    return fits ? a : kindDoesNotFitTheParameterType();
}

constexpr OpSpec row(const char* name, uint16_t ordinal, std::initializer_list<ArgSpec> args)
{
    OpSpec op{name, ordinal, static_cast<uint8_t>(args.size()), {}};
    for (size_t i = 0; i < args.size(); ++i) op.args[i] = args.begin()[i];
    for (size_t i = 0; i < op.argc; ++i) {
        const ArgSpec& a = op.args[i];
        if (a.kind == Arg::Buf && (a.sizeArg >= op.argc || op.args[a.sizeArg].kind != Arg::U32))
            return bufferSizeIsNotAU32ArgumentOfTheOperation();
    }
    return op;
}

}  // namespace

#define STANDIN_KIND(type, name, kind) kindOf<type>(kind)
#define STANDIN_ROW(op, ordinal, params) row(#op, ordinal, {VX_EACH_PARAMETER(STANDIN_KIND, params)}),
constexpr OpSpec kOps[kOpCount] = {VX_OPERATIONS(STANDIN_ROW)};
#undef STANDIN_ROW
#undef STANDIN_KIND

size_t pointerSize(const OpSpec& op, size_t i, const uint64_t* args)
{
    const ArgSpec& a = op.args[i];
    const void* p = reinterpret_cast<const void*>(static_cast<uintptr_t>(args[i]));
    switch (a.kind) {
    case Arg::Handle:
    case Arg::U32: return 0;
    case Arg::Buf: return static_cast<size_t>(static_cast<uint32_t>(args[a.sizeArg])) * a.unit;
    case Arg::Fixed: return a.unit;
    case Arg::Text8: return p ? std::strlen(static_cast<const char*>(p)) + 1 : 0;
    case Arg::Text16: {
        if (!p) return 0;
        const auto* b = static_cast<const uint8_t*>(p);
        size_t n = 0;
        while (b[2 * n] || b[2 * n + 1]) ++n;
        return 2 * (n + 1);
    }
    case Arg::OutU32: return 4;
    case Arg::OutPtr: return sizeof(void*);
    }
    return 0;
}

}  // namespace standin
