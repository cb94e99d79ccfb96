// The UTF-8 codec of the text helpers, free of JNI: lenient decoding of the runtime's 8-bit texts
// into UTF-16 units, and the modified UTF-8 form that Java writes and the runtime receives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx {

// Decodes n bytes of UTF-8 into UTF-16 units, reading standard UTF-8 and the modified form
// alike; each ill-formed sequence (as far as its longest valid prefix) becomes one U+FFFD.
// `out` holds at least n units. Returns the unit count.
size_t decodeUtf8(const uint8_t* s, size_t n, uint16_t* out) noexcept;

// The modified UTF-8 form of one UTF-16 unit into `out` (room for 3 bytes); returns its length.
size_t encodeUnit(uint16_t c, uint8_t* out) noexcept;

// Writes the modified UTF-8 form of as many whole characters of the n units as fit in maxBytes;
// a text is cut only between characters, never between the halves of a surrogate pair.
void encodeModifiedUtf8(const uint16_t* units, size_t n, char* dst, size_t maxBytes) noexcept;

}  // namespace vx
