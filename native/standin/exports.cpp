// The exported runtime operations: each widens its arguments and hands them to the double.
#include <cstdint>
#include <initializer_list>

#include "../frame/runtime.h"
#include "double.h"

#if defined(_WIN32)
// Exported by ordinal only, through platform/win64/teskvx64.def.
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

STANDIN_OP uint32_t VxAccess(uint32_t ctrl, void* access)
{
    return call(kVxAccess, {w(ctrl), w(access)});
}

STANDIN_OP uint32_t VxBoxIoControl(uint64_t handle, const void* in, uint32_t inLen, void* out, uint32_t outLen)
{
    return call(kVxBoxIoControl, {w(handle), w(in), w(inLen), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxCalculateDigest(const void* in, uint32_t inLen, void* out, uint32_t outLen)
{
    return call(kVxCalculateDigest, {w(in), w(inLen), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxCalculatePioCoreKey(uint64_t handle, const void* pioCk, void* out, uint32_t outLen)
{
    return call(kVxCalculatePioCoreKey, {w(handle), w(pioCk), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxCalculateSignature(uint64_t handle, const void* auth, void* out, uint32_t outLen)
{
    return call(kVxCalculateSignature, {w(handle), w(auth), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxCheckBox(uint64_t handle)
{
    return call(kVxCheckBox, {w(handle)});
}

STANDIN_OP uint32_t VxCheckEvents(uint32_t events)
{
    return call(kVxCheckEvents, {w(events)});
}

STANDIN_OP uint32_t VxCheckVersion(uint64_t handle, void* version)
{
    return call(kVxCheckVersion, {w(handle), w(version)});
}

STANDIN_OP uint32_t VxCreateProductItemOption(uint64_t handle, uint32_t ctrl, const void* option, uint32_t optionSize)
{
    return call(kVxCreateProductItemOption, {w(handle), w(ctrl), w(option), w(optionSize)});
}

STANDIN_OP uint32_t VxCreateSequence(uint64_t handle, uint32_t ctrl, void* createItem, void* step, uint32_t stepSize)
{
    return call(kVxCreateSequence, {w(handle), w(ctrl), w(createItem), w(step), w(stepSize)});
}

STANDIN_OP uint32_t VxCrypt(uint64_t handle, uint32_t ctrl, void* crypt, void* data, uint32_t dataLen)
{
    return call(kVxCrypt, {w(handle), w(ctrl), w(crypt), w(data), w(dataLen)});
}

STANDIN_OP uint32_t VxCryptEcies(void* buf1, uint32_t len1, void* buf2, uint32_t len2)
{
    return call(kVxCryptEcies, {w(buf1), w(len1), w(buf2), w(len2)});
}

STANDIN_OP uint32_t VxCryptSim(uint64_t handle, uint32_t ctrl, void* cryptSim, void* data, uint32_t dataLen)
{
    return call(kVxCryptSim, {w(handle), w(ctrl), w(cryptSim), w(data), w(dataLen)});
}

STANDIN_OP uint32_t VxDecryptPioData(void* data, uint32_t dataLen, const void* in2, uint32_t in2Len)
{
    return call(kVxDecryptPioData, {w(data), w(dataLen), w(in2), w(in2Len)});
}

STANDIN_OP uint32_t VxGetBoxContents(uint64_t handle, uint32_t ctrl, uint32_t code, const void* box, void* entries, uint32_t capacity)
{
    return call(kVxGetBoxContents, {w(handle), w(ctrl), w(code), w(box), w(entries), w(capacity)});
}

STANDIN_OP uint32_t VxGetBoxes(uint64_t handle, uint32_t ctrl, void* boxes, uint32_t capacity)
{
    return call(kVxGetBoxes, {w(handle), w(ctrl), w(boxes), w(capacity)});
}

STANDIN_OP uint32_t VxGetInfo(uint64_t handle, uint32_t ctrl, void* info, uint32_t infoSize)
{
    return call(kVxGetInfo, {w(handle), w(ctrl), w(info), w(infoSize)});
}

STANDIN_OP uint32_t VxGetLastErrorCode(void)
{
    return call(kVxGetLastErrorCode, {});
}

STANDIN_OP uint32_t VxGetLicenseInfo(uint64_t handle, void* entries, uint32_t capacity)
{
    return call(kVxGetLicenseInfo, {w(handle), w(entries), w(capacity)});
}

STANDIN_OP uint32_t VxGetPioDataKey(void* out, uint32_t outLen, const void* in1, uint32_t in1Len, const void* in2, uint32_t in2Len)
{
    return call(kVxGetPioDataKey, {w(out), w(outLen), w(in1), w(in1Len), w(in2), w(in2Len)});
}

STANDIN_OP uint32_t VxGetPublicKey(uint64_t handle, const void* auth, void* out, uint32_t outLen)
{
    return call(kVxGetPublicKey, {w(handle), w(auth), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxGetRemoteContext(const char* fileName, uint32_t ctrl, uint64_t handle, const uint32_t* codes, uint32_t codeCount)
{
    return call(kVxGetRemoteContext, {w(fileName), w(ctrl), w(handle), w(codes), w(codeCount)});
}

STANDIN_OP uint32_t VxGetSecureData(uint64_t handle, const void* secureData, void* entryData)
{
    return call(kVxGetSecureData, {w(handle), w(secureData), w(entryData)});
}

STANDIN_OP uint32_t VxGetServers(uint32_t ctrl, char* buffer, uint32_t bufferSize, uint32_t* value)
{
    return call(kVxGetServers, {w(ctrl), w(buffer), w(bufferSize), w(value)});
}

STANDIN_OP uint32_t VxGetVersion(uint64_t handle)
{
    return call(kVxGetVersion, {w(handle)});
}

STANDIN_OP uint32_t VxListRemoteUpdate(const char* fileName, void* serials, uint32_t serialCount)
{
    return call(kVxListRemoteUpdate, {w(fileName), w(serials), w(serialCount)});
}

STANDIN_OP uint32_t VxProgram(uint64_t handle, uint32_t ctrl, const void* step, uint32_t stepSize, void* out, uint32_t outSize)
{
    return call(kVxProgram, {w(handle), w(ctrl), w(step), w(stepSize), w(out), w(outSize)});
}

STANDIN_OP uint32_t VxRelease(uint64_t handle)
{
    return call(kVxRelease, {w(handle)});
}

STANDIN_OP uint32_t VxReserveFirmItem(uint64_t handle, uint32_t ctrl, void* reserve)
{
    return call(kVxReserveFirmItem, {w(handle), w(ctrl), w(reserve)});
}

STANDIN_OP uint32_t VxSetCertifiedTimeUpdate(uint64_t handle, const char* update)
{
    return call(kVxSetCertifiedTimeUpdate, {w(handle), w(update)});
}

STANDIN_OP uint32_t VxSetLastErrorCode(uint32_t code)
{
    return call(kVxSetLastErrorCode, {w(code)});
}

STANDIN_OP uint32_t VxSetRemoteUpdate(const char* fileName, uint64_t handle)
{
    return call(kVxSetRemoteUpdate, {w(fileName), w(handle)});
}

STANDIN_OP uint32_t VxValidateEntry(uint64_t handle, uint32_t ctrl, const void* box, const void* second, uint32_t secondSize)
{
    return call(kVxValidateEntry, {w(handle), w(ctrl), w(box), w(second), w(secondSize)});
}

STANDIN_OP uint32_t VxValidateSignature(const void* auth, const void* in1, uint32_t in1Len, const void* in2, uint32_t in2Len)
{
    return call(kVxValidateSignature, {w(auth), w(in1), w(in1Len), w(in2), w(in2Len)});
}

STANDIN_OP uint32_t VxAccess2(uint32_t ctrl, void* access)
{
    return call(kVxAccess2, {w(ctrl), w(access)});
}

STANDIN_OP uint32_t VxGetRemoteContextBuffer(uint64_t handle, uint32_t ctrl, const uint32_t* codes, uint32_t codeCount, char* buffer, uint32_t bufferSize, uint32_t* neededSize)
{
    return call(kVxGetRemoteContextBuffer, {w(handle), w(ctrl), w(codes), w(codeCount), w(buffer), w(bufferSize), w(neededSize)});
}

STANDIN_OP uint32_t VxSetRemoteUpdateBuffer(uint64_t handle, uint32_t ctrl, const char* text, uint32_t textLen)
{
    return call(kVxSetRemoteUpdateBuffer, {w(handle), w(ctrl), w(text), w(textLen)});
}

STANDIN_OP uint32_t VxConvertString(uint32_t conversion, const void* src, char* dst, uint32_t dstSize)
{
    return call(kVxConvertString, {w(conversion), w(src), w(dst), w(dstSize)});
}

STANDIN_OP uint32_t VxExecuteRemoteUpdate(uint64_t handle, uint32_t ctrl, const void* data, uint32_t dataLen, const void* inRecs, uint32_t inCount, void* outRecs, uint32_t outCount, uint32_t* count)
{
    return call(kVxExecuteRemoteUpdate, {w(handle), w(ctrl), w(data), w(dataLen), w(inRecs), w(inCount), w(outRecs), w(outCount), w(count)});
}

STANDIN_OP uint32_t VxCrypt2(uint64_t handle, uint32_t ctrl, void* crypt, void* data, uint32_t dataLen)
{
    return call(kVxCrypt2, {w(handle), w(ctrl), w(crypt), w(data), w(dataLen)});
}

STANDIN_OP uint32_t VxCryptSim2(uint64_t handle, uint32_t ctrl, void* cryptSim, void* data, uint32_t dataLen)
{
    return call(kVxCryptSim2, {w(handle), w(ctrl), w(cryptSim), w(data), w(dataLen)});
}

STANDIN_OP uint32_t VxGetBoxContents2(uint64_t handle, uint32_t ctrl, uint32_t code, const void* box, void* entries, uint32_t capacity)
{
    return call(kVxGetBoxContents2, {w(handle), w(ctrl), w(code), w(box), w(entries), w(capacity)});
}

STANDIN_OP uint32_t VxActLicenseControl(uint64_t handle, uint32_t ctrl, const void* in, uint32_t inLen, void* out, uint32_t outLen)
{
    return call(kVxActLicenseControl, {w(handle), w(ctrl), w(in), w(inLen), w(out), w(outLen)});
}

STANDIN_OP uint32_t VxBorrow(uint64_t handle, uint32_t ctrl, const char* text)
{
    return call(kVxBorrow, {w(handle), w(ctrl), w(text)});
}

STANDIN_OP uint32_t VxRevalidateBox(uint64_t handle, uint32_t ctrl)
{
    return call(kVxRevalidateBox, {w(handle), w(ctrl)});
}

STANDIN_OP uint32_t VxUniversalCall(uint32_t function, void* data, uint32_t dataLen, void** answer, uint32_t* answerLen)
{
    return call(kVxUniversalCall, {w(function), w(data), w(dataLen), w(answer), w(answerLen)});
}

STANDIN_OP uint32_t VxCloudContainerControl(uint64_t handle, uint32_t ctrl, const char* in, uint32_t inLen, char* out, uint32_t outSize)
{
    return call(kVxCloudContainerControl, {w(handle), w(ctrl), w(in), w(inLen), w(out), w(outSize)});
}
