// The UTF-8 codec of the text helpers, free of JNI.
#include "utf8.h"

namespace vx {

namespace {

constexpr uint16_t kReplacement = 0xFFFD;

bool isHighSurrogate(uint16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(uint16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Decodes n bytes of UTF-8 into UTF-16 units. Both forms are read: standard UTF-8 and the
// modified form that Java writes and the bridge hands to the runtime (U+0000 as C0 80, each half
// of a surrogate pair as a three-byte sequence, taken as the unit it encodes). Each ill-formed
// sequence (as far as its longest valid prefix) becomes one U+FFFD. `out` holds at least n
// units. Returns the unit count.
size_t decodeUtf8(const uint8_t* s, size_t n, uint16_t* out) noexcept
{
    size_t i = 0, o = 0;
    while (i < n) {
        const uint8_t b = s[i];
        if (b < 0x80) { out[o++] = b; ++i; continue; }
        if (b == 0xC0 && i + 1 < n && s[i + 1] == 0x80) { out[o++] = 0; i += 2; continue; }
        size_t need;
        uint32_t cp;
        uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (b >= 0xC2 && b <= 0xDF) { need = 1; cp = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) {
            need = 2; cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3; cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else { out[o++] = kReplacement; ++i; continue; }
        size_t k = 1;
        for (; k <= need && i + k < n; ++k) {
            const uint8_t c = s[i + k];
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (k <= need) { out[o++] = kReplacement; i += k; continue; }
        i += k;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[o++] = static_cast<uint16_t>(0xD800 + (cp >> 10));
            out[o++] = static_cast<uint16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[o++] = static_cast<uint16_t>(cp);
        }
    }
    return o;
}

// The modified UTF-8 form of one UTF-16 unit (U+0000 as two bytes, each surrogate as three).
size_t encodeUnit(uint16_t c, uint8_t* out) noexcept
{
    if (c != 0 && c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
}

// Writes the modified UTF-8 form of as many whole characters as fit in maxBytes: a text is cut
// only between characters, never inside a sequence or between the halves of a surrogate pair.
void encodeModifiedUtf8(const uint16_t* units, size_t n, char* dst, size_t maxBytes) noexcept
{
    auto* out = reinterpret_cast<uint8_t*>(dst);
    size_t used = 0;
    for (size_t i = 0; i < n;) {
        const bool pair = isHighSurrogate(units[i]) && i + 1 < n && isLowSurrogate(units[i + 1]);
        uint8_t seq[6];
        size_t len = encodeUnit(units[i], seq);
        if (pair) len += encodeUnit(units[i + 1], seq + len);
        if (used + len > maxBytes) break;
        for (size_t k = 0; k < len; ++k) out[used++] = seq[k];
        i += pair ? 2 : 1;
    }
}

}  // namespace vx
