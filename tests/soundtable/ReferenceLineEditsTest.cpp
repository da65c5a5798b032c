// The user references put back to what the lines on disk carry, when letter changes and deletes
// of references were not applied to Sounds.txt.

#include "soundtable/ReferenceLineEdits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

const WadReference CastleAb{"Castle", "ab", "CASTLE"};
const WadReference TempleEf{"Temple", "ef", "TEMPLE"};

WadReference WithLetter(WadReference reference, std::string letter) {
    reference.Letter = std::move(letter);
    return reference;
}

ReferenceLineEdit Replaced(const WadReference& before, std::string newLetter) {
    return {before, std::move(newLetter), 0};
}
ReferenceLineEdit Deleted(const WadReference& before, std::size_t position) {
    return {before, {}, position};
}

struct UndoCase {
    const char* name;
    std::vector<WadReference> current;
    std::vector<ReferenceLineEdit> edits;
    std::vector<WadReference> expected;
};
void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

class ReferencesOfAppliedLinesTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(ReferencesOfAppliedLinesTest, GivesTheReferencesTheLinesOnDiskCarry) {
    const UndoCase& c = GetParam();
    EXPECT_EQ(ReferencesOfAppliedLines(c.current, c.edits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ReferencesOfAppliedLinesTest,
    ::testing::Values(
        UndoCase{"Nothing", {CastleAb, TempleEf}, {}, {CastleAb, TempleEf}},
        UndoCase{"LetterReplaced",
                 {WithLetter(CastleAb, "cd"), TempleEf},
                 {Replaced(CastleAb, "cd")},
                 {CastleAb, TempleEf}},
        UndoCase{"LetterReplacedTwice",
                 {TempleEf, WithLetter(CastleAb, "gh")},
                 {Replaced(CastleAb, "cd"), Replaced(WithLetter(CastleAb, "cd"), "gh")},
                 {TempleEf, CastleAb}},
        // A title changed after the letter stays: only the letter follows the lines.
        UndoCase{"TitleChangedAfterTheLetter",
                 {{"Castle, new title", "cd", "CASTLE"}},
                 {Replaced(CastleAb, "cd")},
                 {{"Castle, new title", "ab", "CASTLE"}}},
        UndoCase{
            "DeletedComesBackAtItsPlace", {TempleEf}, {Deleted(CastleAb, 0)}, {CastleAb, TempleEf}},
        UndoCase{"DeletedLast", {TempleEf}, {Deleted(CastleAb, 5)}, {TempleEf, CastleAb}},
        UndoCase{"LetterReplacedThenDeleted",
                 {TempleEf},
                 {Replaced(CastleAb, "cd"), Deleted(WithLetter(CastleAb, "cd"), 1)},
                 {TempleEf, CastleAb}},
        // Two letters exchanged through a third: each WAD gets its own letter back.
        UndoCase{"LettersExchanged",
                 {WithLetter(CastleAb, "ef"), WithLetter(TempleEf, "ab")},
                 {Replaced(CastleAb, "zz"), Replaced(TempleEf, "ab"),
                  Replaced(WithLetter(CastleAb, "zz"), "ef")},
                 {CastleAb, TempleEf}},
        // A reference added later with the letter the lines on disk give another WAD.
        UndoCase{"FreedLetterTakenByANewReference",
                 {WithLetter(CastleAb, "cd"), TempleEf, {"Tomb", "ab", "TOMB"}},
                 {Replaced(CastleAb, "cd")},
                 {CastleAb, TempleEf}},
        UndoCase{"DeletedWadAddedAgainWithAnotherLetter",
                 {TempleEf, WithLetter(CastleAb, "xy")},
                 {Deleted(CastleAb, 0)},
                 {CastleAb, TempleEf}},
        // An added reference that takes nothing back stays.
        UndoCase{"UnrelatedNewReferenceStays",
                 {WithLetter(CastleAb, "cd"), {"Tomb", "tb", "TOMB"}},
                 {Replaced(CastleAb, "cd")},
                 {CastleAb, {"Tomb", "tb", "TOMB"}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bruitel
