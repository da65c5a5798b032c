#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The small text helpers of the sound-line codec. Positions are 1-based like the line grammar.

// "-" when negative, then the first character of `fill` repeated up to `width` digits, then
// the digits of the absolute value.
std::string PadNumber(int value, int width, std::string_view fill);

// The text up to its last character that is not a blank (TABs stay).
std::string TrimTrailingSpaces(std::string_view text);

// The numeric value of a text read as a decimal number from its start (leading blanks
// ignored, text that does not start like a number gives 0), rounded to the nearest whole
// number with a half going to the even one. Saturates instead of overflowing.
long long WholeNumberValue(std::string_view text);

// True when `text` ends with `suffix`, the ASCII letters compared without regard to case (file
// endings such as ".wav" or ".sfx").
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// The words of `text`, split at each blank, in order; the empty ones that blanks side by side or
// at an end leave are skipped. A TAB is no separator.
std::vector<std::string_view> WordsBetweenBlanks(std::string_view text);

} // namespace bruitel
