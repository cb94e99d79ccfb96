// The simulated box world that answers the demo when no test has taken over the stand-in.
#include "double.h"

namespace standin {

namespace {
constexpr uint32_t kWorldVersion = 0x0102002Au;  // the stand-in runtime's version value
}

uint32_t worldAnswer(Op op, const uint64_t*)
{
    switch (op) {
    case kVxGetVersion: return kWorldVersion;
    default: return 0;
    }
}

}  // namespace standin
