// The line codec: any line parses; its rebuild is stable (parse, rebuild, parse, rebuild gives
// the same line) and keeps every character of the line's words.

#include "FuzzSupport.h"
#include "soundtable/SoundLine.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

using namespace bruitel;

namespace {

// How often each byte stands in the text outside blanks and TABs.
std::array<std::size_t, 256> WordBytes(std::string_view text) {
    std::array<std::size_t, 256> counts{};
    for (const char c : text)
        if (c != ' ' && c != '\t')
            ++counts[static_cast<unsigned char>(c)];
    return counts;
}

// The bytes of the three characters after every value key of the line.
std::array<std::size_t, 256> ValueBytes(std::string_view line) {
    std::array<std::size_t, 256> counts{};
    for (const std::string_view key : {"VOL", "CH", "PIT", "RAD"})
        for (std::size_t at = line.find(key); at != std::string_view::npos;
             at = line.find(key, at + 1))
            for (const char c : line.substr(at + key.size(), 3))
                ++counts[static_cast<unsigned char>(c)];
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::AsText(data, size);
    if (line.find_first_of("\r\n") != std::string_view::npos)
        return 0; // a line of the table never holds a line end

    const SoundLineRecord first = ParseSoundLine(line);
    FUZZ_CHECK(first.NameField.size() == NameFieldWidth);
    FUZZ_CHECK(first.SampleField.size() == SampleFieldWidth);
    FUZZ_CHECK(first.VolField.size() == ValueFieldWidth);
    FUZZ_CHECK(first.FlagP.size() == FlagSlotWidth && first.FlagV.size() == FlagSlotWidth &&
               first.FlagRN.size() == FlagSlotWidth && first.FlagL.size() == FlagSlotWidth);
    FUZZ_CHECK(FixedFieldView(first).size() >= 72);

    const std::string rebuilt = RebuildSoundLine(first);
    const SoundLineRecord second = ParseSoundLine(rebuilt);
    FUZZ_CHECK(RebuildSoundLine(second) == rebuilt);

    // No token lost: every byte of the line's words is in the rebuilt line (values may gain a
    // padding "0", fields gain blanks and TABs). A flag is a slot, so the words of a flag the
    // record has (written twice, glued to a value or a tag) are kept once; and R and N exclude
    // each other: a line with both reads as N, so its R words may go.
    auto before = WordBytes(line);
    const auto after = WordBytes(rebuilt);
    const std::pair<char, bool> flags[] = {{'P', first.FlagP != "  "},
                                           {'V', first.FlagV != "  "},
                                           {'R', first.FlagRN != "  "},
                                           {'N', first.FlagRN != "  "},
                                           {'L', first.FlagL != "  "}};
    for (const auto& [flag, set] : flags) {
        auto& count = before[static_cast<unsigned char>(flag)];
        if (set)
            count = std::min(count, after[static_cast<unsigned char>(flag)]);
    }
    // A value is read as a number from the (two or three) characters after its key: what of
    // them is no digit ("VOL0.", "PIT-ab") may be dropped or kept.
    const auto valueBytes = ValueBytes(line);
    for (std::size_t b = 0; b < before.size(); ++b)
        before[b] -= std::min(before[b], valueBytes[b]);
    for (std::size_t b = 0; b < before.size(); ++b)
        FUZZ_CHECK(after[b] >= before[b]);

    // A line with ":" keeps its sample list across the rebuild.
    if (line.find(':') != std::string_view::npos)
        FUZZ_CHECK(SampleNameList(second) == SampleNameList(first));
    return 0;
}
