/*
 * Finds the next or previous sound entry holding a text, one step from the current entry and
 * without wrapping around. HasZeroNumberValue decides once whether each sound's line is searched
 * as well as its entry text. When case does not matter, the needle is upper-cased once and each
 * haystack is upper-cased for each comparison.
 */
#include "soundtable/Search.h"

#include "common/Windows1252.h"

#include <algorithm>

namespace bruitel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool HasZeroNumberValue(std::string_view text) {
    std::size_t i = 0;
    // Examples: "0.00", "-0", " 00e5" and "abc" give true, while "0.5" gives false. A second point
    // or any non-digit ends the scan.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Only the digits of the number count: an exponent cannot make a zero value non-zero.
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(text[i]))
            break;
        if (text[i] != '0')
            return false;
    }
    return true;
}

std::optional<std::size_t> FindSound(const SoundTableModel& model, int currentIndex,
                                     std::string_view text, SearchDirection direction,
                                     bool caseSensitive) {
    const int count = static_cast<int>(model.SoundList.size());
    const std::string needle = caseSensitive ? std::string(text) : UpperCase1252(text);
    // This is decided once from the typed text, not for each entry.
    const bool searchLines = HasZeroNumberValue(text);

    const auto holds = [&](std::string_view haystack) {
        if (caseSensitive)
            return haystack.find(needle) != std::string_view::npos;
        return UpperCase1252(haystack).find(needle) != std::string::npos;
    };
    const auto hits = [&](int i) {
        // Skipped entries count as misses, so the search moves on past them.
        if (IsEmptySound(model, i))
            return false;
        if (holds(model.SoundList[static_cast<std::size_t>(i)].Text))
            return true;
        return searchLines && holds(LineAt(model.LiText, i));
    };

    if (direction == SearchDirection::Down) {
        // max with -1 makes any negative index start at entry 0. Going up, min with count makes an
        // index past the end start from the last entry.
        for (int i = std::max(currentIndex, -1) + 1; i < count; ++i) {
            if (hits(i))
                return static_cast<std::size_t>(i);
        }
    } else {
        for (int i = std::min(currentIndex, count) - 1; i >= 0; --i) {
            if (hits(i))
                return static_cast<std::size_t>(i);
        }
    }
    return std::nullopt;
}

} // namespace bruitel
