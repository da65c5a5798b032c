#pragma once

// What the samples check decides without a window: which files of a folder it lists, the row
// of a file that fails the header test, and the name that Play gives the sample player.

#include "common/WavCheck.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The ".wav" files of `folder` (the ending in any letter case), by one listing of the folder,
// as file names sorted by name. Folders are left out; any other entry of such a name is kept
// (the header test then finds it unreadable). A missing or unreadable folder gives no file.
std::vector<std::filesystem::path> ListWavFiles(const std::filesystem::path& folder);

// Width of an anomaly row: the name column (27), a blank, then four columns of 9.
inline constexpr std::size_t AnomalyRowWidth = 64;
inline constexpr std::size_t AnomalyNameWidth = 27;

// The row of a file that fails the header test: the name (UTF-8) less its last ".wav" (exact
// lower case; a name without it stays whole), cut or padded to 27 characters, a blank, then
// the Mono, PCM, 22050 and Header columns of 9 characters each, holding "  N", " N", "    N"
// and "   Y" ("   O" in French) when the criterion fails, blanks when it passes. Characters
// are counted, not bytes, so the marks keep their columns after an accented name.
std::string AnomalyRow(std::string_view nameUtf8, const WavCheck& check, bool french);

// The name that Play hands to the sample player, which appends ".wav" itself and finds the
// file without regard to case: the listed file name less its final ".wav" in any letter case
// (only the ending, so "a.wav.wav" stays "a.wav").
std::string SampleNameToPlay(std::string_view fileName);

} // namespace bruitel
