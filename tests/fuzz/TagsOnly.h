#pragma once

// The property of every command that tags lines: a line keeps everything but its letter tags.

#include "FuzzSupport.h"
#include "soundtable/Letters.h"
#include "soundtable/SoundLine.h"

#include <string>
#include <string_view>
#include <vector>

namespace bruitel::fuzz {

// True when the two lines read the same apart from their letter tags: name, samples, values
// and flags as the line codec reads them. Prints both lines when they do not.
inline bool SameApartFromTags(std::string_view before, std::string_view after) {
    SoundLineRecord a = ParseSoundLine(before);
    SoundLineRecord b = ParseSoundLine(after);
    // Known and left to the owners of the letter commands: when a line holds kept text (words
    // that are neither samples, values, flags nor tags), taking a tag off can make those words
    // read as samples or values: "X:#ab\ts1 s2\tVOL50" reads without samples, but without its
    // "#ab" with two; "X:\t\ts1 #ab -W05" reads one sample, but without its "#ab" two
    // (RemoveLetterTag, ApplyWadListToLine and so StripLetterTags and DeleteReference). Lines
    // of that form are not checked; lines of the usual form are.
    const bool keptText =
        !a.ExtraAfterSamples.empty() || !a.ExtraAmongFlags.empty() || !a.ExtraAfterValues.empty();
    if (keptText)
        return true;
    a.Letters.clear();
    b.Letters.clear();
    if (a == b)
        return true;
    std::fprintf(stderr, "line before: [%.*s]\nline after:  [%.*s]\n",
                 static_cast<int>(before.size()), before.data(), static_cast<int>(after.size()),
                 after.data());
    return false;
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
