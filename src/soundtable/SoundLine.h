#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

inline constexpr std::size_t MaxSamplesPerLine = 50;
inline constexpr std::size_t NameFieldWidth = 24;
inline constexpr std::size_t SampleFieldWidth = 32;
inline constexpr std::size_t ValueFieldWidth = 8;
inline constexpr std::size_t FlagSlotWidth = 2;

// The fixed-width form of a line of the sound table. Fixed fields are always full width,
// left-aligned, padded with blanks and cut when longer.
struct SoundLineRecord {
    std::string NameField;   // 24: the line up to and including its first ":"
    std::string SampleField; // 32: every sample name followed by one blank
    // The sample names in line order; the slots after the last one are empty.
    std::array<std::string, MaxSamplesPerLine> SampleNames;
    std::string VolField; // 8: "VOL05" or blanks
    std::string FlagP;    // 2: "P " or blanks
    std::string FlagV;    // 2
    std::string FlagRN;   // 2: "R " / "N " or blanks
    std::string FlagL;    // 2
    std::string ChField;  // 8
    std::string PitField; // 8: "PIT05", "PIT-05" or blanks
    std::string RadField; // 8
    std::string Letters;  // "#ab #cd": each tag "#" and its token, one blank between

    // The whole text of over-long parts, so that rebuilding never loses text: the name up to
    // and including ":" when longer than NameField holds, and every sample name beyond what
    // SampleField/SampleNames hold. Empty for lines within the record's widths.
    std::string FullName;
    std::vector<std::string> FullSampleNames;

    bool operator==(const SoundLineRecord&) const = default;
};

// The sample list of a line: where the name ends (0-based index after its ":"), the sample
// names, the 1-based position just after the last stored name (0 when none), and whether the
// list runs to the end of the line.
struct SampleListScan {
    std::size_t NameEnd = 0;
    std::vector<std::string> Names;
    std::size_t End = 0;
    bool EndsTheLine = false;
};
SampleListScan ScanSampleList(std::string_view line);

// Where the letter tags of a line are read from (0-based index), and whether the line ends in
// its sample list (a tag appended there needs a TAB before it).
struct LineTagArea {
    std::size_t From = 0;
    bool EndsInSampleList = false;
};
LineTagArea TagAreaOfLine(std::string_view line);

// Parses a line of the sound table; every field of the result is set. Values and flags are
// looked for after the sample list; a flag letter standing alone at the very end of the line
// (after a blank or a TAB) counts as a flag too. Letter tags are looked for after the name and
// the sample list, so a "#" inside either is not taken for a tag.
SoundLineRecord ParseSoundLine(std::string_view line);

// Builds a line in the program's own layout from a record (name, TABs, samples, TABs, values
// and flags each followed by a TAB, then the letter tags).
std::string RebuildSoundLine(const SoundLineRecord& record);

// SampleField, VolField, the four flag slots, ChField, PitField and RadField at their full
// widths (72 characters), then Letters.
std::string FixedFieldView(const SoundLineRecord& record);

// Sets SampleNames (and the over-long part) and SampleField from a list of names, as the
// sample commands do after they change the list.
void SetSampleNames(SoundLineRecord& record, const std::vector<std::string>& names);

// The sample names of a record in order (including any beyond the fixed fields).
std::vector<std::string> SampleNameList(const SoundLineRecord& record);

} // namespace bruitel
