// Argument kinds of every runtime operation, in the order the bridge passes them.
#include "ops.h"

#include <cstring>

namespace standin {

namespace {
constexpr ArgSpec H{Arg::Handle};
constexpr ArgSpec U{Arg::U32};
constexpr ArgSpec T8{Arg::Text8};
constexpr ArgSpec T16{Arg::Text16};
constexpr ArgSpec O32{Arg::OutU32};
constexpr ArgSpec OP{Arg::OutPtr};
constexpr ArgSpec buf(uint8_t sizeArg, uint32_t unit = 1) { return {Arg::Buf, sizeArg, unit}; }
constexpr ArgSpec fixed(uint32_t bytes) { return {Arg::Fixed, 0, bytes}; }
}  // namespace

const OpSpec kOps[kOpCount] = {
    {"VxAccess", 1, 2, {U, fixed(176)}},
    {"VxBoxIoControl", 5, 5, {H, buf(2), U, buf(4), U}},
    {"VxCalculateDigest", 7, 4, {buf(1), U, buf(3), U}},
    {"VxCalculatePioCoreKey", 9, 4, {H, fixed(100), buf(3), U}},
    {"VxCalculateSignature", 11, 4, {H, fixed(200), buf(3), U}},
    {"VxCheckBox", 13, 1, {H}},
    {"VxCheckEvents", 15, 1, {U}},
    {"VxCheckVersion", 17, 2, {H, fixed(16)}},
    {"VxCreateProductItemOption", 22, 4, {H, U, buf(3), U}},
    {"VxCreateSequence", 24, 5, {H, U, fixed(168), buf(4), U}},
    {"VxCrypt", 28, 5, {H, U, fixed(40), buf(4), U}},
    {"VxCryptEcies", 29, 4, {buf(1), U, buf(3), U}},
    {"VxCryptSim", 32, 5, {H, U, fixed(88), buf(4), U}},
    {"VxDecryptPioData", 34, 4, {buf(1), U, buf(3), U}},
    {"VxGetBoxContents", 46, 6, {H, U, U, fixed(144), buf(5, 588), U}},
    {"VxGetBoxes", 48, 4, {H, U, buf(3, 144), U}},
    {"VxGetInfo", 50, 4, {H, U, buf(3), U}},
    {"VxGetLastErrorCode", 52, 0, {}},
    {"VxGetLicenseInfo", 56, 3, {H, buf(2, 536), U}},
    {"VxGetPioDataKey", 58, 6, {buf(1), U, buf(3), U, buf(5), U}},
    {"VxGetPublicKey", 60, 4, {H, fixed(200), buf(3), U}},
    {"VxGetRemoteContext", 62, 5, {T8, U, H, buf(4, 4), U}},
    {"VxGetSecureData", 64, 3, {H, fixed(48), fixed(528)}},
    {"VxGetServers", 66, 4, {U, buf(2), U, O32}},
    {"VxGetVersion", 70, 1, {H}},
    {"VxListRemoteUpdate", 72, 3, {T8, buf(2, 8), U}},
    {"VxProgram", 74, 6, {H, U, buf(3), U, buf(5), U}},
    {"VxRelease", 76, 1, {H}},
    {"VxReserveFirmItem", 78, 3, {H, U, fixed(24)}},
    {"VxSetCertifiedTimeUpdate", 80, 2, {H, T8}},
    {"VxSetLastErrorCode", 82, 1, {U}},
    {"VxSetRemoteUpdate", 84, 2, {T8, H}},
    {"VxValidateEntry", 86, 5, {H, U, fixed(144), buf(4), U}},
    {"VxValidateSignature", 88, 5, {fixed(200), buf(2), U, buf(4), U}},
    {"VxAccess2", 100, 2, {U, fixed(704)}},
    {"VxGetRemoteContextBuffer", 108, 7, {H, U, buf(3, 4), U, buf(5), U, O32}},
    {"VxSetRemoteUpdateBuffer", 112, 4, {H, U, T8, U}},
    {"VxConvertString", 122, 4, {U, T16, buf(3), U}},
    {"VxExecuteRemoteUpdate", 124, 9, {H, U, buf(3), U, buf(5, 144), U, buf(7, 144), U, O32}},
    {"VxCrypt2", 126, 5, {H, U, fixed(144), buf(4), U}},
    {"VxCryptSim2", 128, 5, {H, U, fixed(176), buf(4), U}},
    {"VxGetBoxContents2", 130, 6, {H, U, U, fixed(144), buf(5, 1024), U}},
    {"VxActLicenseControl", 140, 6, {H, U, buf(3), U, buf(5), U}},
    {"VxBorrow", 142, 3, {H, U, T8}},
    {"VxRevalidateBox", 150, 2, {H, U}},
    {"VxUniversalCall", 170, 5, {U, buf(2), U, OP, O32}},
    {"VxCloudContainerControl", 258, 6, {H, U, T8, U, buf(5), U}},
};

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
