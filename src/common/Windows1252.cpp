/*
 * Converts between Windows-1252 bytes and UTF-8, and upper-cases Windows-1252 text byte by byte.
 * The High table gives the characters of bytes 0x80 to 0x9F; every other byte is its own code
 * point, so byte to code point is a lookup and code point to byte a search of 32 entries.
 * NextCodePoint is the one decoder behind IsValidUtf8 and Windows1252FromUtf8, and it advances its
 * position only over a well-formed sequence. Utf8FromWindows1252 cannot fail.
 */
#include "common/Windows1252.h"

#include <array>
#include <cstddef>

namespace bruitel {

namespace {

// The characters of bytes 0x80 to 0x9F; the other bytes are the code points of the same value.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// At most three bytes are written, enough for every code point a Windows-1252 byte maps to, since
// all are below U+10000; U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point that starts at `text[pos]` and the position after it; nullopt when the bytes
// there are no well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    // The caller must keep pos below text.size().
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails here instead of reading past it.
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The least value catches overlong forms: E0 80 80 decodes to 0, below 0x800, and is rejected.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    // pos advances only on success.
    pos += length;
    return c;
}

} // namespace

// Code points 0x80 to 0x9F have a byte only through High, so U+20AC gives 0x80, U+0081 gives 0x81,
// and U+0080 gives nullopt.
std::optional<unsigned char> Windows1252ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t k = 0; k < High.size(); ++k)
        if (High[k] == c)
            return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

char32_t Windows1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : byte;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!NextCodePoint(text, pos))
            return false;
    return true;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    // The byte count is a lower bound, since each byte becomes one to three UTF-8 bytes.
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view utf8) {
    std::string out;
    // The UTF-8 size is an upper bound, since each character takes at least one UTF-8 byte and
    // gives exactly one byte.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = NextCodePoint(utf8, pos);
        // The first bad sequence or unmappable character discards the whole result.
        if (!c)
            return std::nullopt;
        const std::optional<unsigned char> byte = Windows1252ByteOf(*c);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

namespace {

// Lower-case letters whose capitals lie at 0x8A, 0x8C, 0x8E and 0x9F need the switch, because
// those capitals are not 0x20 below them.
char Upper1252(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) // à..þ except ÷
        return static_cast<char>(u - 0x20);
    switch (u) {
    case 0x9A: // š
        return static_cast<char>(0x8A);
    case 0x9C: // œ
        return static_cast<char>(0x8C);
    case 0x9E: // ž
        return static_cast<char>(0x8E);
    case 0xFF: // ÿ
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

} // namespace

// The text is converted byte for byte, so its length is kept.
std::string UpperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Upper1252(c);
    return out;
}

} // namespace bruitel
