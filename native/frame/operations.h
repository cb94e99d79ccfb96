// Every operation of the runtime client library, one line each: its name, its ordinal (the
// Windows build imports it by that number) and its parameters as (C type, name, kind); every
// operation returns uint32_t. runtime.h declares the operations from this list, the stand-in
// expands it into its operation enum, table and exports, and the build writes the Windows .def
// file from it (platform/win64/runtime_def.cmake reads each line's "OP(name, ordinal,").
// Adding an operation is one line here; the lines keep ordinal order.
//
// The kind tells the stand-in how to record the argument and bound scripted writes (standin/ops.h):
// Handle, U32, Buf(i) or Buf(i, unit) for a buffer of (argument i) x unit bytes, Fixed(n) for a
// record of n bytes, Text8, Text16, OutU32 (a u32 in/out), OutPtr (receives a runtime block).
#pragma once

#include <cstdint>

#define VX_OPERATIONS(OP) \
    OP(VxAccess, 1, (uint32_t, ctrl, U32)(void*, access, Fixed(176))) \
    OP(VxBoxIoControl, 5, (uint64_t, handle, Handle)(const void*, in, Buf(2))(uint32_t, inLen, U32)(void*, out, Buf(4))(uint32_t, outLen, U32)) \
    OP(VxCalculateDigest, 7, (const void*, in, Buf(1))(uint32_t, inLen, U32)(void*, out, Buf(3))(uint32_t, outLen, U32)) \
    OP(VxCalculatePioCoreKey, 9, (uint64_t, handle, Handle)(const void*, pioCk, Fixed(100))(void*, out, Buf(3))(uint32_t, outLen, U32)) \
    OP(VxCalculateSignature, 11, (uint64_t, handle, Handle)(const void*, auth, Fixed(200))(void*, out, Buf(3))(uint32_t, outLen, U32)) \
    OP(VxCheckBox, 13, (uint64_t, handle, Handle)) \
    OP(VxCheckEvents, 15, (uint32_t, events, U32)) \
    OP(VxCheckVersion, 17, (uint64_t, handle, Handle)(void*, version, Fixed(16))) \
    OP(VxCreateProductItemOption, 22, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const void*, option, Buf(3))(uint32_t, optionSize, U32)) \
    OP(VxCreateSequence, 24, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, createItem, Fixed(168))(void*, step, Buf(4))(uint32_t, stepSize, U32)) \
    OP(VxCrypt, 28, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, crypt, Fixed(40))(void*, data, Buf(4))(uint32_t, dataLen, U32)) \
    OP(VxCryptEcies, 29, (void*, buf1, Buf(1))(uint32_t, len1, U32)(void*, buf2, Buf(3))(uint32_t, len2, U32)) \
    OP(VxCryptSim, 32, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, cryptSim, Fixed(88))(void*, data, Buf(4))(uint32_t, dataLen, U32)) \
    OP(VxDecryptPioData, 34, (void*, data, Buf(1))(uint32_t, dataLen, U32)(const void*, in2, Buf(3))(uint32_t, in2Len, U32)) \
    OP(VxGetBoxContents, 46, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(uint32_t, code, U32)(const void*, box, Fixed(144))(void*, entries, Buf(5, 588))(uint32_t, capacity, U32)) \
    OP(VxGetBoxes, 48, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, boxes, Buf(3, 144))(uint32_t, capacity, U32)) \
    OP(VxGetInfo, 50, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, info, Buf(3))(uint32_t, infoSize, U32)) \
    OP(VxGetLastErrorCode, 52, ) \
    OP(VxGetLicenseInfo, 56, (uint64_t, handle, Handle)(void*, entries, Buf(2, 536))(uint32_t, capacity, U32)) \
    OP(VxGetPioDataKey, 58, (void*, out, Buf(1))(uint32_t, outLen, U32)(const void*, in1, Buf(3))(uint32_t, in1Len, U32)(const void*, in2, Buf(5))(uint32_t, in2Len, U32)) \
    OP(VxGetPublicKey, 60, (uint64_t, handle, Handle)(const void*, auth, Fixed(200))(void*, out, Buf(3))(uint32_t, outLen, U32)) \
    OP(VxGetRemoteContext, 62, (const char*, fileName, Text8)(uint32_t, ctrl, U32)(uint64_t, handle, Handle)(const uint32_t*, codes, Buf(4, 4))(uint32_t, codeCount, U32)) \
    OP(VxGetSecureData, 64, (uint64_t, handle, Handle)(const void*, secureData, Fixed(48))(void*, entryData, Fixed(528))) \
    OP(VxGetServers, 66, (uint32_t, ctrl, U32)(char*, buffer, Buf(2))(uint32_t, bufferSize, U32)(uint32_t*, value, OutU32)) \
    OP(VxGetVersion, 70, (uint64_t, handle, Handle)) \
    OP(VxListRemoteUpdate, 72, (const char*, fileName, Text8)(void*, serials, Buf(2, 8))(uint32_t, serialCount, U32)) \
    OP(VxProgram, 74, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const void*, step, Buf(3))(uint32_t, stepSize, U32)(void*, out, Buf(5))(uint32_t, outSize, U32)) \
    OP(VxRelease, 76, (uint64_t, handle, Handle)) \
    OP(VxReserveFirmItem, 78, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, reserve, Fixed(24))) \
    OP(VxSetCertifiedTimeUpdate, 80, (uint64_t, handle, Handle)(const char*, update, Text8)) \
    OP(VxSetLastErrorCode, 82, (uint32_t, code, U32)) \
    OP(VxSetRemoteUpdate, 84, (const char*, fileName, Text8)(uint64_t, handle, Handle)) \
    OP(VxValidateEntry, 86, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const void*, box, Fixed(144))(const void*, second, Buf(4))(uint32_t, secondSize, U32)) \
    OP(VxValidateSignature, 88, (const void*, auth, Fixed(200))(const void*, in1, Buf(2))(uint32_t, in1Len, U32)(const void*, in2, Buf(4))(uint32_t, in2Len, U32)) \
    OP(VxAccess2, 100, (uint32_t, ctrl, U32)(void*, access, Fixed(704))) \
    OP(VxGetRemoteContextBuffer, 108, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const uint32_t*, codes, Buf(3, 4))(uint32_t, codeCount, U32)(char*, buffer, Buf(5))(uint32_t, bufferSize, U32)(uint32_t*, neededSize, OutU32)) \
    OP(VxSetRemoteUpdateBuffer, 112, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const char*, text, Text8)(uint32_t, textLen, U32)) \
    OP(VxConvertString, 122, (uint32_t, conversion, U32)(const void*, src, Text16)(char*, dst, Buf(3))(uint32_t, dstSize, U32)) \
    OP(VxExecuteRemoteUpdate, 124, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const void*, data, Buf(3))(uint32_t, dataLen, U32)(const void*, inRecs, Buf(5, 144))(uint32_t, inCount, U32)(void*, outRecs, Buf(7, 144))(uint32_t, outCount, U32)(uint32_t*, count, OutU32)) \
    OP(VxCrypt2, 126, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, crypt, Fixed(144))(void*, data, Buf(4))(uint32_t, dataLen, U32)) \
    OP(VxCryptSim2, 128, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(void*, cryptSim, Fixed(176))(void*, data, Buf(4))(uint32_t, dataLen, U32)) \
    OP(VxGetBoxContents2, 130, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(uint32_t, code, U32)(const void*, box, Fixed(144))(void*, entries, Buf(5, 1024))(uint32_t, capacity, U32)) \
    OP(VxActLicenseControl, 140, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const void*, in, Buf(3))(uint32_t, inLen, U32)(void*, out, Buf(5))(uint32_t, outLen, U32)) \
    OP(VxBorrow, 142, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const char*, text, Text8)) \
    OP(VxRevalidateBox, 150, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)) \
    OP(VxUniversalCall, 170, (uint32_t, function, U32)(void*, data, Buf(2))(uint32_t, dataLen, U32)(void**, answer, OutPtr)(uint32_t*, answerLen, OutU32)) \
    OP(VxCloudContainerControl, 258, (uint64_t, handle, Handle)(uint32_t, ctrl, U32)(const char*, in, Text8)(uint32_t, inLen, U32)(char*, out, Buf(5))(uint32_t, outSize, U32)) \
    /* the end of the list: every operation line above ends with a backslash */

// VX_EACH_PARAMETER(M, params): M(type, name, kind) for each parameter of a line, separated by
// commas; nothing for an operation without parameters. The parameter count (at most nine)
// picks the numbered expansion. VX_PARAMETER_DECLARATION makes the C parameter list.
#define VX_EACH_PARAMETER(M, params) VX_CAT(VX_EACH_, VX_PARAMETER_COUNT(params))(M, params)
#define VX_PARAMETER_DECLARATION(type, name, kind) type name

#define VX_CAT(a, b) VX_CAT_(a, b)
#define VX_CAT_(a, b) a##b
#define VX_APPLY(m, args) m args
#define VX_HEAD(params) VX_FIRST(VX_SPLIT_HEAD params)
#define VX_SPLIT_HEAD(type, name, kind) (type, name, kind),
#define VX_FIRST(...) VX_FIRST_(__VA_ARGS__)
#define VX_FIRST_(first, ...) first
#define VX_TAIL(params) VX_DROP_HEAD params
#define VX_DROP_HEAD(type, name, kind)

// Each step renames the running count: (a)(b)(c) ends as VX_COUNT_3, pasted to VX_COUNT_3_.
#define VX_PARAMETER_COUNT(params) VX_CAT(VX_COUNT_0 params, _)
#define VX_COUNT_0(type, name, kind) VX_COUNT_1
#define VX_COUNT_1(type, name, kind) VX_COUNT_2
#define VX_COUNT_2(type, name, kind) VX_COUNT_3
#define VX_COUNT_3(type, name, kind) VX_COUNT_4
#define VX_COUNT_4(type, name, kind) VX_COUNT_5
#define VX_COUNT_5(type, name, kind) VX_COUNT_6
#define VX_COUNT_6(type, name, kind) VX_COUNT_7
#define VX_COUNT_7(type, name, kind) VX_COUNT_8
#define VX_COUNT_8(type, name, kind) VX_COUNT_9
#define VX_COUNT_0_ 0
#define VX_COUNT_1_ 1
#define VX_COUNT_2_ 2
#define VX_COUNT_3_ 3
#define VX_COUNT_4_ 4
#define VX_COUNT_5_ 5
#define VX_COUNT_6_ 6
#define VX_COUNT_7_ 7
#define VX_COUNT_8_ 8
#define VX_COUNT_9_ 9

#define VX_EACH_0(M, params)
#define VX_EACH_1(M, params) M params
#define VX_EACH_2(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_1(M, VX_TAIL(params))
#define VX_EACH_3(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_2(M, VX_TAIL(params))
#define VX_EACH_4(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_3(M, VX_TAIL(params))
#define VX_EACH_5(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_4(M, VX_TAIL(params))
#define VX_EACH_6(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_5(M, VX_TAIL(params))
#define VX_EACH_7(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_6(M, VX_TAIL(params))
#define VX_EACH_8(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_7(M, VX_TAIL(params))
#define VX_EACH_9(M, params) VX_APPLY(M, VX_HEAD(params)), VX_EACH_8(M, VX_TAIL(params))
