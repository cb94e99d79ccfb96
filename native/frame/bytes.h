// Little-endian loads and stores at byte offsets, safe for any alignment.
#pragma once

#include <cstdint>

namespace vx {

// Bytes 0x34, 0x12 load as 0x1234.
inline uint16_t loadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t loadU32(const uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void storeU16(uint8_t* p, uint16_t v)
{
    // Each cast keeps the low 8 bits, so 0x1234 is stored as 0x34, then 0x12.
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void storeU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

template <class T>
inline uint8_t* bytesOf(T* rec) { return reinterpret_cast<uint8_t*>(rec); }
template <class T>
inline const uint8_t* bytesOf(const T* rec) { return reinterpret_cast<const uint8_t*>(rec); }

}  // namespace vx
