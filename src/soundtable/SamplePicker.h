#pragma once

#include "soundtable/MessageText.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The sample picker's rules, without widgets.

// The main window's sample box holds at most this many characters.
inline constexpr std::size_t SampleBoxLength = 8;

// The ".wav" files of the samples folder: every regular file (or link to one) whose name ends
// with ".wav" in any letter case after at least one character, as the system names it. Sorted
// by name without regard to letter case (names equal but for case in byte order). A folder
// that is missing or cannot be read, and names the system cannot give, give no entry.
std::vector<std::string> ListSampleFiles(const std::filesystem::path& samplesFolder);

// What Select makes of an entry of the list (single-byte text).
struct SampleChoice {
    enum class Kind {
        Chosen,  // Name goes to the sample box
        NotWav,  // no ".wav" nor ".WAV" in the entry, or nothing before it
        TooLong, // Name has more characters than the sample box holds: cut, it could name
                 // another sample
    };
    Kind kind = Kind::NotWav;
    std::string Name; // the entry cut before its first ".wav", else before its first ".WAV"

    bool operator==(const SampleChoice&) const = default;
};
SampleChoice ChooseSampleEntry(std::string_view entry);

// The name Play gives the player (which appends ".wav" and finds the file without regard to
// case): the entry without its 4-character extension, so the listed file itself plays.
std::string PlayedSampleName(std::string_view entry);

// The refusals of Select (exclamation, OK, title "Choose a Sample").
MessageText NotWavSampleMessage();
MessageText SampleNameTooLongMessage(std::string_view nameUtf8);

} // namespace bruitel
