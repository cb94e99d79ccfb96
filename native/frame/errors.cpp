// The refusal path: the last-error code of a call the bridge refuses.
#include "errors.h"

#include "runtime.h"

namespace vx {

Refusal refuse(ErrorCode code) noexcept
{
    VxSetLastErrorCode(code);
    return Refusal{};
}

}  // namespace vx
