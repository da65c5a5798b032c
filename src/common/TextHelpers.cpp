/*
 * Small text helpers for the sound-line codec: number padding, trimming of blanks, a rounding
 * numeric read, a case-blind suffix test and splitting at blanks. Each works on its argument alone
 * and keeps no state.
 */
#include "common/TextHelpers.h"

#include <algorithm>

#include <cstddef>
#include <limits>

namespace bruitel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string PadNumber(int value, int width, std::string_view fill) {
    // Widened so that negating INT_MIN cannot overflow. For example, PadNumber(-7, 3, "0") gives
    // "-007": the width counts digits only, the sign comes on top, and digits longer than the
    // width are never cut.
    const long long wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string result;
    if (wide < 0) {
        result += '-';
    }
    const char fillChar = fill.empty() ? ' ' : fill.front();
    const long long count = static_cast<long long>(width) - static_cast<long long>(digits.size());
    if (count > 0) {
        result.append(static_cast<std::size_t>(count), fillChar);
    }
    result += digits;
    return result;
}

std::string TrimTrailingSpaces(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    // Empty or all-blank text gives an empty string.
    if (last == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(0, last + 1));
}

long long WholeNumberValue(std::string_view text) {
    constexpr long long Max = std::numeric_limits<long long>::max();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A number starts with a digit, or with a decimal point followed by a digit.
    const bool startsLikeNumber =
        i < text.size() &&
        (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsLikeNumber) {
        return 0;
    }

    // Reading stops at the first character that is not a digit, so "12ab" gives 12.
    long long magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Saturates at the largest long long instead of overflowing, and further digits keep it
        // there.
        magnitude = magnitude > (Max - digit) / 10 ? Max : magnitude * 10 + digit;
    }

    if (i < text.size() && text[i] == '.') {
        ++i;
        // Only the first fraction digit decides the rounding; later digits count only for whether
        // any is non-zero. So "2.5" gives 2, "3.5" gives 4, "2.51" gives 3 and ".7" gives 1.
        int firstFraction = 0;
        bool moreAfterHalf = false;
        if (i < text.size() && isDigit(text[i])) {
            firstFraction = text[i] - '0';
            ++i;
        }
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (text[i] != '0') {
                moreAfterHalf = true;
            }
        }
        // Nearest whole number; exactly half goes to the even neighbour.
        const bool roundUp =
            firstFraction > 5 || (firstFraction == 5 && (moreAfterHalf || magnitude % 2 == 1));
        if (roundUp && magnitude < Max) {
            ++magnitude;
        }
    }
    // A saturated negative value becomes minus the largest long long, not the smallest one.
    return negative ? -magnitude : magnitude;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // An empty suffix always matches.
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [&fold](char a, char b) { return fold(a) == fold(b); });
}

std::vector<std::string_view> WordsBetweenBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        // When no blank is left, end is the size and at passes it, which ends the loop. "a  b "
        // gives "a" and "b"; the views point into text and last only as long as it does.
        at = end + 1;
    }
    return words;
}

} // namespace bruitel
