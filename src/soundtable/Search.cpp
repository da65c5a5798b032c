#include "soundtable/Search.h"

#include <algorithm>

namespace bruitel {

namespace {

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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string UpperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Upper1252(c);
    return out;
}

bool HasZeroNumberValue(std::string_view text) {
    std::size_t i = 0;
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
    const bool searchLines = HasZeroNumberValue(text);

    const auto holds = [&](std::string_view haystack) {
        if (caseSensitive)
            return haystack.find(needle) != std::string_view::npos;
        return UpperCase1252(haystack).find(needle) != std::string::npos;
    };
    const auto hits = [&](int i) {
        if (IsEmptySound(model, i))
            return false;
        if (holds(model.SoundList[static_cast<std::size_t>(i)].Text))
            return true;
        return searchLines && holds(LineAt(model.LiText, i));
    };

    if (direction == SearchDirection::Down) {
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
