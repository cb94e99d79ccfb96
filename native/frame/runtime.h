// The operations of the runtime client library, declared once. Handles are 64 bits wide;
// control values, codes, sizes, lengths and counts are unsigned 32-bit; records and buffers
// pass by address; every result is unsigned 32-bit. The Windows build imports them by ordinal.
#pragma once

#include <cstdint>

extern "C" {

uint32_t VxAccess(uint32_t ctrl, void* access);                                       // 1
uint32_t VxBoxIoControl(uint64_t handle, const void* in, uint32_t inLen, void* out,
                        uint32_t outLen);                                             // 5
uint32_t VxCalculateDigest(const void* in, uint32_t inLen, void* out, uint32_t outLen);  // 7
uint32_t VxCalculatePioCoreKey(uint64_t handle, const void* pioCk, void* out,
                               uint32_t outLen);                                      // 9
uint32_t VxCalculateSignature(uint64_t handle, const void* auth, void* out,
                              uint32_t outLen);                                       // 11
uint32_t VxCheckBox(uint64_t handle);                                                 // 13
uint32_t VxCheckEvents(uint32_t events);                                              // 15
uint32_t VxCheckVersion(uint64_t handle, void* version);                              // 17
uint32_t VxCreateProductItemOption(uint64_t handle, uint32_t ctrl, const void* option,
                                   uint32_t optionSize);                              // 22
uint32_t VxCreateSequence(uint64_t handle, uint32_t ctrl, void* createItem, void* step,
                          uint32_t stepSize);                                         // 24
uint32_t VxCrypt(uint64_t handle, uint32_t ctrl, void* crypt, void* data,
                 uint32_t dataLen);                                                   // 28
uint32_t VxCryptEcies(void* buf1, uint32_t len1, void* buf2, uint32_t len2);           // 29
uint32_t VxCryptSim(uint64_t handle, uint32_t ctrl, void* cryptSim, void* data,
                    uint32_t dataLen);                                                // 32
uint32_t VxDecryptPioData(void* data, uint32_t dataLen, const void* in2,
                          uint32_t in2Len);                                           // 34
uint32_t VxGetBoxContents(uint64_t handle, uint32_t ctrl, uint32_t code, const void* box,
                          void* entries, uint32_t capacity);                          // 46
uint32_t VxGetBoxes(uint64_t handle, uint32_t ctrl, void* boxes, uint32_t capacity);   // 48
uint32_t VxGetInfo(uint64_t handle, uint32_t ctrl, void* info, uint32_t infoSize);     // 50
uint32_t VxGetLastErrorCode(void);                                                    // 52
uint32_t VxGetLicenseInfo(uint64_t handle, void* entries, uint32_t capacity);          // 56
uint32_t VxGetPioDataKey(void* out, uint32_t outLen, const void* in1, uint32_t in1Len,
                         const void* in2, uint32_t in2Len);                           // 58
uint32_t VxGetPublicKey(uint64_t handle, const void* auth, void* out,
                        uint32_t outLen);                                             // 60
uint32_t VxGetRemoteContext(const char* fileName, uint32_t ctrl, uint64_t handle,
                            const uint32_t* codes, uint32_t codeCount);               // 62
uint32_t VxGetSecureData(uint64_t handle, const void* secureData, void* entryData);    // 64
uint32_t VxGetServers(uint32_t ctrl, char* buffer, uint32_t bufferSize,
                      uint32_t* value);                                               // 66
uint32_t VxGetVersion(uint64_t handle);                                               // 70
uint32_t VxListRemoteUpdate(const char* fileName, void* serials,
                            uint32_t serialCount);                                    // 72
uint32_t VxProgram(uint64_t handle, uint32_t ctrl, const void* step, uint32_t stepSize,
                   void* out, uint32_t outSize);                                      // 74
uint32_t VxRelease(uint64_t handle);                                                  // 76
uint32_t VxReserveFirmItem(uint64_t handle, uint32_t ctrl, void* reserve);             // 78
uint32_t VxSetCertifiedTimeUpdate(uint64_t handle, const char* update);                // 80
uint32_t VxSetLastErrorCode(uint32_t code);                                           // 82
uint32_t VxSetRemoteUpdate(const char* fileName, uint64_t handle);                     // 84
uint32_t VxValidateEntry(uint64_t handle, uint32_t ctrl, const void* box,
                         const void* second, uint32_t secondSize);                    // 86
uint32_t VxValidateSignature(const void* auth, const void* in1, uint32_t in1Len,
                             const void* in2, uint32_t in2Len);                       // 88
uint32_t VxAccess2(uint32_t ctrl, void* access);                                      // 100
uint32_t VxGetRemoteContextBuffer(uint64_t handle, uint32_t ctrl, const uint32_t* codes,
                                  uint32_t codeCount, char* buffer, uint32_t bufferSize,
                                  uint32_t* neededSize);                              // 108
uint32_t VxSetRemoteUpdateBuffer(uint64_t handle, uint32_t ctrl, const char* text,
                                 uint32_t textLen);                                   // 112
uint32_t VxConvertString(uint32_t conversion, const void* src, char* dst,
                         uint32_t dstSize);                                           // 122
uint32_t VxExecuteRemoteUpdate(uint64_t handle, uint32_t ctrl, const void* data,
                               uint32_t dataLen, const void* inRecs, uint32_t inCount,
                               void* outRecs, uint32_t outCount, uint32_t* count);    // 124
uint32_t VxCrypt2(uint64_t handle, uint32_t ctrl, void* crypt, void* data,
                  uint32_t dataLen);                                                  // 126
uint32_t VxCryptSim2(uint64_t handle, uint32_t ctrl, void* cryptSim, void* data,
                     uint32_t dataLen);                                               // 128
uint32_t VxGetBoxContents2(uint64_t handle, uint32_t ctrl, uint32_t code, const void* box,
                           void* entries, uint32_t capacity);                         // 130
uint32_t VxActLicenseControl(uint64_t handle, uint32_t ctrl, const void* in,
                             uint32_t inLen, void* out, uint32_t outLen);             // 140
uint32_t VxBorrow(uint64_t handle, uint32_t ctrl, const char* text);                   // 142
uint32_t VxRevalidateBox(uint64_t handle, uint32_t ctrl);                              // 150
uint32_t VxUniversalCall(uint32_t function, void* data, uint32_t dataLen, void** answer,
                         uint32_t* answerLen);                                        // 170
uint32_t VxCloudContainerControl(uint64_t handle, uint32_t ctrl, const char* in,
                                 uint32_t inLen, char* out, uint32_t outSize);        // 258

}  // extern "C"
