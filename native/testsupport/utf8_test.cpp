// Unit tests of the UTF-8 codec, run by the build: each case prints what failed, and the program
// exits non-zero when any did.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/utf8.h"

using namespace vx;

namespace {

int gFailures = 0;

void expect(bool ok, const char* what)
{
    if (ok) return;
    std::printf("utf8 test failed: %s\n", what);
    ++gFailures;
}

std::vector<uint16_t> decode(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> out(bytes.size() + 1);
    out.resize(decodeUtf8(bytes.data(), bytes.size(), out.data()));
    return out;
}

std::vector<uint8_t> encode(const std::vector<uint16_t>& units, size_t maxBytes)
{
    std::vector<uint8_t> out(maxBytes + 1, 0);
    encodeModifiedUtf8(units.data(), units.size(), reinterpret_cast<char*>(out.data()), maxBytes);
    out.resize(std::strlen(reinterpret_cast<const char*>(out.data())));
    return out;
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> units;
};

struct EncodeCase {
    const char* name;
    std::vector<uint16_t> units;
    size_t maxBytes;
    std::vector<uint8_t> bytes;
};

}  // namespace

int main()
{
    const DecodeCase decodes[] = {
        {"ascii", {'a', 'b'}, {'a', 'b'}},
        {"two bytes", {0xC3, 0xA9}, {0xE9}},
        {"three bytes", {0xE2, 0x82, 0xAC}, {0x20AC}},
        {"four bytes as a surrogate pair", {0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}},
        {"modified zero", {0xC0, 0x80}, {0x0000}},
        {"modified surrogates taken as units", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, {0xD83D, 0xDE00}},
        {"stray continuation", {0x80, 'a'}, {0xFFFD, 'a'}},
        {"overlong two bytes", {0xC1, 0xBF}, {0xFFFD, 0xFFFD}},
        {"truncated sequence at the end", {'a', 0xE2, 0x82}, {'a', 0xFFFD}},
        {"truncated sequence before ascii", {0xE2, 'b'}, {0xFFFD, 'b'}},
        {"overlong three bytes", {0xE0, 0x80, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"invalid lead byte", {0xFF}, {0xFFFD}},
    };
    for (const DecodeCase& c : decodes) expect(decode(c.bytes) == c.units, c.name);

    const EncodeCase encodes[] = {
        {"ascii", {'a', 'b'}, 8, {'a', 'b'}},
        {"zero as two bytes", {0x0000}, 8, {0xC0, 0x80}},
        {"two bytes", {0xE9}, 8, {0xC3, 0xA9}},
        {"surrogate pair as two three-byte sequences", {0xD83D, 0xDE00}, 8, {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},
        {"cut before a sequence that does not fit", {'a', 0x20AC}, 3, {'a'}},
        {"a pair is never split", {'a', 0xD83D, 0xDE00}, 6, {'a'}},
        {"a lone high surrogate stands alone", {0xD83D, 'b'}, 8, {0xED, 0xA0, 0xBD, 'b'}},
        {"nothing fits", {0x20AC}, 2, {}},
    };
    for (const EncodeCase& c : encodes) expect(encode(c.units, c.maxBytes) == c.bytes, c.name);

    uint8_t seq[3];
    expect(encodeUnit(0x7F, seq) == 1 && encodeUnit(0x80, seq) == 2 && encodeUnit(0x800, seq) == 3, "unit lengths");
    if (gFailures == 0) std::printf("utf8 tests passed\n");
    return gFailures == 0 ? 0 : 1;
}
