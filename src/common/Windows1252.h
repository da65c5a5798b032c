#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bruitel {

// Windows-1252 (the single-byte text of the program's files and the level editor's tables) and
// UTF-8. The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the control characters of the same value, so every byte has a character and back.

// The Unicode code point of a Windows-1252 byte.
char32_t Windows1252CodePoint(unsigned char byte);
// The Windows-1252 byte of a code point; nullopt when Windows-1252 has none.
std::optional<unsigned char> Windows1252ByteOf(char32_t c);

// True when `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8.
std::string Utf8FromWindows1252(std::string_view bytes);

// UTF-8 text as Windows-1252 bytes; nullopt when the text is not valid UTF-8 or holds a
// character that Windows-1252 cannot hold.
std::optional<std::string> Windows1252FromUtf8(std::string_view utf8);

// Upper case of Windows-1252 text, accented letters included (the case the level editor's
// names and the program's searches ignore).
std::string UpperCase1252(std::string_view text);

} // namespace bruitel
