#pragma once

// The property of every command that tags lines: a line keeps everything but its letter tags.
// Two forms: SameApartFromTags, exact, and SameApartFromTagsOrLeftUntagged, which also accepts
// the kept words of a line without sample turning into samples once its last tag is gone.

#include "FuzzSupport.h"
#include "soundtable/Letters.h"
#include "soundtable/SoundLine.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bruitel::fuzz {

// Every word of the text kept outside the record's fields stands in `line`.
inline bool HoldsKeptWords(const SoundLineRecord& record, std::string_view line) {
    const std::string words =
        record.ExtraAfterSamples + ' ' + record.ExtraAmongFlags + ' ' + record.ExtraAfterValues;
    for (std::size_t at = 0, end = 0; at < words.size(); at = end + 1) {
        end = std::min(words.find(' ', at), words.size());
        if (line.find(std::string_view(words).substr(at, end - at)) == std::string_view::npos)
            return false;
    }
    return true;
}

namespace detail {

inline bool ReadSameApartFromTags(std::string_view before, std::string_view after,
                                  bool acceptLeftUntagged) {
    SoundLineRecord a = ParseSoundLine(before);
    SoundLineRecord b = ParseSoundLine(after);
    a.Letters.clear();
    const std::string afterLetters = std::exchange(b.Letters, std::string());
    bool same = a == b;
    const bool keptText =
        !a.ExtraAfterSamples.empty() || !a.ExtraAmongFlags.empty() || !a.ExtraAfterValues.empty();
    if (!same && acceptLeftUntagged && keptText && SampleNameList(a).empty() &&
        afterLetters.empty())
        same = HoldsKeptWords(a, after);
    if (same)
        return true;
    std::fprintf(stderr, "line before: [%.*s]\nline after:  [%.*s]\n",
                 static_cast<int>(before.size()), before.data(), static_cast<int>(after.size()),
                 after.data());
    return false;
}

} // namespace detail

// True when the two lines read the same apart from their letter tags: name, samples, values,
// flags and kept text as the line codec reads them. Prints both lines when they do not.
inline bool SameApartFromTags(std::string_view before, std::string_view after) {
    return detail::ReadSameApartFromTags(before, after, false);
}

// SameApartFromTags, but accepting the one change a command that takes tags off cannot avoid: a
// line without sample holds other text only behind a tag that starts it (whatever else starts
// it is its first sample); left without any tag, that text stands where the sample list starts
// and is read as samples, values and flags. The words are then kept, not lost, but they read as
// samples: use this only where a command may take a line's last tag off (the removals, a
// reference delete, an exchange file's installed letters that are none), never where the line
// keeps or gains a tag.
inline bool SameApartFromTagsOrLeftUntagged(std::string_view before, std::string_view after) {
    return detail::ReadSameApartFromTags(before, after, true);
}

// The sound lines of a text, as the sound table is loaded: the lines holding ":" (a line
// without one is no sound and never reaches a command).
inline std::vector<std::string> SoundLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string& line : LinesOf(text))
        if (line.find(':') != std::string::npos)
            lines.push_back(std::move(line));
    return lines;
}

// A letter the program lets the user choose (the letter check's rules), or empty.
inline std::string UsableLetter(std::string_view typed) {
    const LetterCheck check = ValidateLetter(typed, "", {}, {});
    return check.Ok ? check.Letter : std::string();
}

} // namespace bruitel::fuzz
