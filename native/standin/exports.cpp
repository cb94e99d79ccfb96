// The exported runtime operations, expanded from the operation list: each widens its arguments
// and hands them to the double.
#include <cstdint>
#include <initializer_list>

#include "../frame/runtime.h"
#include "double.h"

#if defined(_WIN32)
// Exported by ordinal only, through the teskvx64.def that the build writes from the list.
#define STANDIN_OP extern "C"
#else
#define STANDIN_OP extern "C" __attribute__((visibility("default")))
#endif

using namespace standin;

namespace {

uint64_t w(uint64_t v) { return v; }
uint64_t w(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }

uint32_t call(Op op, std::initializer_list<uint64_t> args)
{
    uint64_t a[kMaxArgs] = {};
    size_t i = 0;
    for (uint64_t v : args) a[i++] = v;
    return dispatch(op, a);
}

}  // namespace

#define STANDIN_ARGUMENT(type, name, kind) w(name)
#define STANDIN_EXPORT(op, ordinal, params)                                      \
    STANDIN_OP uint32_t op(VX_EACH_PARAMETER(VX_PARAMETER_DECLARATION, params)) \
    {                                                                           \
        return call(k##op, {VX_EACH_PARAMETER(STANDIN_ARGUMENT, params)});      \
    }
VX_OPERATIONS(STANDIN_EXPORT)
