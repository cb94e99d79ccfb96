// The number rules between Java values and native record fields, named once and used everywhere.
#pragma once

#include <jni.h>

#include <cstdint>

namespace vx {

// Handles travel as the Java long, all 64 bits.
constexpr uint64_t handleToRuntime(jlong handle) { return static_cast<uint64_t>(handle); }
// A 32-bit runtime handle or version comes back zero-extended: 0 to 4294967295.
constexpr jlong u32ToLong(uint32_t v) { return static_cast<jlong>(v); }

// Control values, u32 fields: the low 32 bits of a long.
constexpr uint32_t lo32(jlong v) { return static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu); }
// A Java int goes to the runtime as its 32 bits.
constexpr uint32_t intBits(jint v) { return static_cast<uint32_t>(v); }
// A runtime result returned to Java as an int keeps its 32 bits.
constexpr jint resultToInt(uint32_t v) { return static_cast<jint>(v); }

// u16 <-> short as a 16-bit pattern (32768..65535 appear negative in Java).
constexpr uint16_t u16FromShort(jshort v) { return static_cast<uint16_t>(v); }
constexpr jshort u16ToShort(uint16_t v) { return static_cast<jshort>(v); }
// u16 <-> long: low 16 bits in, zero-extended out.
constexpr uint16_t u16FromLong(jlong v) { return static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu); }
constexpr jlong u16ToLong(uint16_t v) { return static_cast<jlong>(v); }

// u8 <-> int, short or long: low 8 bits in, zero-extended out.
constexpr uint8_t lo8(jlong v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu); }
constexpr jint u8ToInt(uint8_t v) { return static_cast<jint>(v); }
constexpr jshort u8ToShort(uint8_t v) { return static_cast<jshort>(v); }
constexpr jlong u8ToLong(uint8_t v) { return static_cast<jlong>(v); }
// u8 <-> byte as an 8-bit pattern (128..255 appear negative in Java).
constexpr uint8_t u8FromByte(jbyte v) { return static_cast<uint8_t>(v); }
constexpr jbyte u8ToByte(uint8_t v) { return static_cast<jbyte>(v); }

// A short sign-extended to a 32-bit native field (-1 gives 0xFFFFFFFF).
constexpr uint32_t signExtend32(jshort v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); }

static_assert(lo32(-1) == 0xFFFFFFFFu && lo32(0x123456789LL) == 0x23456789u, "lo32");
static_assert(u32ToLong(0xFFFFFFFFu) == 4294967295LL, "zero extension");
static_assert(u16ToShort(65535) == -1 && u16FromShort(-1) == 65535, "u16 pattern");
static_assert(lo8(300) == 44 && u8ToInt(255) == 255, "u8");
static_assert(u8ToByte(0x80) == -128 && u8FromByte(-1) == 0xFF, "u8 pattern");
static_assert(signExtend32(-2) == 0xFFFFFFFEu, "sign extension");

}  // namespace vx
