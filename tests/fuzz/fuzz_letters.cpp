// The letter commands on any lines, with any usable letters: they change nothing but the tags.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/Letters.h"

#include <string>
#include <vector>

using namespace bruitel;
using fuzz::SameApartFromTags;
// The commands that may take a line's last tag off: on a line without sample, the words kept
// behind that tag may then read as samples (see TagsOnly.h).
using fuzz::SameApartFromTagsOrLeftUntagged;

// Splits the fuzz input into sound lines and two usable letters, and stops early when the first
// letter is unusable, there are no lines, or there are more than 400. Each per-line tag command
// then runs on its own copy of every line. Only an edit the command accepts or leaves unrefused is
// checked against the untouched line. After that come the object-line commands, the every-line
// removal and the whole-table letter replacement, with every result compared line by line against
// the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 3);
    const std::string letter = fuzz::UsableLetter(parts[1]);
    const std::string other = fuzz::UsableLetter(parts[2]);
    std::vector<std::string> lines = fuzz::SoundLinesOf(parts[0]);
    if (letter.empty() || lines.empty() || lines.size() > 400)
        return 0;

    for (const std::string& line : lines) {
        std::string added = line;
        if (AddLetterToLine(added, letter)) {
            FUZZ_CHECK(SameApartFromTags(line, added));
            // An accepted add must leave the letter findable as a tag from the start of the line's
            // tag area, not merely somewhere in the line.
            FUZZ_CHECK(FindLetterTag(added, letter, TagAreaOfLine(added).From) !=
                       std::string::npos);
        }
        std::string removed = line;
        if (RemoveLetterTag(removed, letter))
            FUZZ_CHECK(SameApartFromTagsOrLeftUntagged(line, removed));
        if (!other.empty()) {
            std::string replaced = line;
            if (ReplaceFirstLetterTag(replaced, letter, other))
                FUZZ_CHECK(SameApartFromTags(line, replaced));
            std::string wholeReplaced = line;
            if (ReplaceLetterTag(wholeReplaced, letter, other))
                FUZZ_CHECK(SameApartFromTags(line, wholeReplaced));
        }

        // Two rows are applied at once, the fuzzed letter's and a fixed "g" row, so a line may
        // gain or lose more than one tag.
        const std::vector<std::string> rows = {MakeWadRow(letter, "WAD"),
                                               MakeWadRow("g", "global")};
        const TaggedLine tagged = ApplyWadListToLine(line, rows);
        FUZZ_CHECK(SameApartFromTags(line, tagged.Line));
        const HandLetterEdit hand = AddLetterByHand(line, {}, letter, "WAD");
        if (hand.Refusal == LetterEditRefusal::None)
            FUZZ_CHECK(SameApartFromTags(line, hand.Result.Line));
        const HandLetterEdit handRemoved = RemoveLetterByHand(line, rows, 0);
        if (handRemoved.Refusal == LetterEditRefusal::None)
            FUZZ_CHECK(SameApartFromTags(line, handRemoved.Result.Line));
    }

    // The object commands rebuild their lines: the rebuilt line keeps all but the tags.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < lines.size(); ++i)
        items.push_back(std::to_string(i));
    // "-1", one past the last index, and "x" name no line; with 3 lines the items are
    // 0,1,2,-1,3,x, yet the check below wants exactly 3 ids.
    items.push_back("-1");
    items.push_back(std::to_string(lines.size()));
    items.push_back("x");
    std::vector<std::string> objectLines = lines;
    const ObjectLinesEdit added = AddLetterToObjectLines(objectLines, items, letter);
    FUZZ_CHECK(added.Ids.size() == lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(SameApartFromTags(RebuildSoundLine(ParseSoundLine(lines[i])), objectLines[i]));
    std::vector<std::string> removedLines = objectLines;
    (void)RemoveLetterFromObjectLines(removedLines, items, letter);
    for (std::size_t i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(SameApartFromTagsOrLeftUntagged(objectLines[i], removedLines[i]));

    std::vector<std::string> every = lines;
    // Only the indices the call reports are checked, and each must fall inside the table.
    for (const std::size_t i : RemoveLetterFromEveryLine(every, letter))
        FUZZ_CHECK(i < lines.size() && SameApartFromTagsOrLeftUntagged(lines[i], every[i]));

    // Replacing a letter by itself is skipped; the reference lists hold one entry: title "title",
    // the letter, and "WAD".
    if (!other.empty() && other != letter) {
        const LetterReplacement replacement =
            ReplaceLetter(lines, {"title"}, {letter}, {"WAD"}, letter, other);
        FUZZ_CHECK(replacement.Lines.size() == lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            FUZZ_CHECK(SameApartFromTags(lines[i], replacement.Lines[i]));
    }
    return 0;
}
