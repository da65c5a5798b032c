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

// The characters a value field was read from, which a rebuild writes anew from the number
// ("VOL7" as VOL07, "VOL0." as VOL00, "PIT-.5" as PIT00). Only a line with a sample has values;
// after its sample list, from left to right, a value is a key that starts a word (after a blank,
// a TAB, a tag or a value read) followed right away by a sign, a digit or a point and a digit,
// the first of each key; its characters are the sign, digits and "." of the two after the key
// (three when the first is "-") up to the first other character.
std::array<std::size_t, 256> ValueBytes(std::string_view line) {
    std::array<std::size_t, 256> counts{};
    const SampleListScan scan = ScanSampleList(line);
    if (scan.End == 0)
        return counts;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::array<bool, 4> read{};
    bool wordStart = true;
    bool inTag = false;
    for (std::size_t i = scan.End - 1; i < line.size();) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '#') {
            inTag = c == '#';
            wordStart = true;
            ++i;
            continue;
        }
        if (inTag || !wordStart) {
            ++i;
            continue;
        }
        wordStart = false;
        std::size_t k = 0;
        const std::string_view keys[] = {"VOL", "CH", "PIT", "RAD"};
        while (k < 4 && line.substr(i, keys[k].size()) != keys[k])
            ++k;
        const std::size_t valueAt = k < 4 ? i + keys[k].size() : line.size();
        const std::string_view after = line.substr(valueAt);
        if (k == 4 || read[k] || after.empty() ||
            !(after[0] == '-' || after[0] == '+' || digit(after[0]) ||
              (after[0] == '.' && after.size() > 1 && digit(after[1])))) {
            ++i;
            continue;
        }
        read[k] = true;
        i = valueAt;
        bool signAllowed = true;
        for (const char v : after.substr(0, after[0] == '-' ? 3 : 2)) {
            const bool sign = (v == '-' || v == '+') && signAllowed;
            if (!(sign || digit(v) || v == '.'))
                break;
            signAllowed = false;
            ++counts[static_cast<unsigned char>(v)];
            ++i;
        }
        wordStart = true;
    }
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
    // A value field is written from its number: the characters it was read from may go.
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
