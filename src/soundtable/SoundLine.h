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

    // Text of the line that is neither name, sample, value, flag nor letter tag (a second sample
    // name after a TAB, an unknown flag letter, a "#" word before the tag area, a repeated
    // value), kept so that a rebuild loses no token. Each holds its words in line order, one
    // blank between them; all three are empty for a line of the usual form.
    std::string ExtraAfterSamples; // stood before the first VOL value or flag
    std::string ExtraAmongFlags;   // stood after it
    std::string ExtraAfterValues;  // words that read as a value (ValueKeyOfWord): repeated values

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
// its sample list after a sample name (a tag appended there needs a TAB before it). The tag area
// starts 3 characters after the line's VOL value (as ParseSoundLine reads it), or right after the
// sample list (after the name when there is none) when the line has no VOL value or no sample.
// Every "#" in the tag area starts a tag; nothing in the name or the sample list is a tag.
struct LineTagArea {
    std::size_t From = 0;
    bool EndsInSampleList = false;
};
LineTagArea TagAreaOfLine(std::string_view line);

// Parses a line of the sound table; every field of the result is set. After the sample list:
// a tag runs from a "#" to the next "#", blank, TAB or the line end; words are separated by
// blanks, TABs, tags and the text of the values read. A value is a value key (VOL, CH, PIT, RAD)
// at the start of a word, followed right away by a sign or a number (ValueKeyOfWord); the first
// of each key, from the left, is read with its two characters (three when the first is "-": a
// sign and two digits). A key anywhere else ("ECHO", "ARCH1", "RADIO", "VOL" alone) is no value
// and its word is kept like any other. A flag is a word of its one letter; the tags are those of
// the tag area. Values and flags are read only when the line has a sample. Any other text goes to
// the Extra fields. A line without a sample whose text starts with a "#" reads it all as tags.
SoundLineRecord ParseSoundLine(std::string_view line);

// The value key ("VOL", "CH", "PIT" or "RAD") that a word starts with as a value: the key
// followed right away by a sign or the start of a number (a digit, or a point and a digit), as
// in "VOL50", "PIT-05" or "CH.5". Empty for any other word.
std::string_view ValueKeyOfWord(std::string_view word);

// Builds a line in the program's own layout from a record (name, TABs, samples, TABs, values
// and flags each followed by a TAB, then the letter tags). Kept text goes where the parser reads
// it back in the same field: ExtraAfterSamples after the samples and a TAB, ExtraAmongFlags after
// the flags (after the samples when the record has neither VOL nor a flag), ExtraAfterValues
// before the tags; for a record without a sample all of it goes after the tags. A record
// without Extra text gives exactly the layout above.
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
