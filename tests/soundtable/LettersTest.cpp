#include "soundtable/Letters.h"

#include "TempFolder.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A line in the program's own layout with the given tags after the values.
std::string Line(const std::string& tags) {
    return "DOOR:\t\t\tdoor1\t\t\t\tVOL50\t\tCH02\t\tRAD10\t" + tags;
}

// ---------------------------------------------------------------- current reference

TEST(FindReferenceByWadName, FirstMatchingWadNameGivesItsTitleAndLetter) {
    const std::vector<std::string> titles = {"Built-in", "Mine", "Mine again"};
    const std::vector<std::string> letters = {"b1", "ab", "cd"};
    const std::vector<std::string> wads = {"CITY", "LEVEL1", "LEVEL1"};
    EXPECT_EQ(FindReferenceByWadName(titles, letters, wads, "LEVEL1"),
              (WadReference{"Mine", "ab", "LEVEL1"}));
    EXPECT_FALSE(FindReferenceByWadName(titles, letters, wads, "level1")); // case matters
    EXPECT_FALSE(FindReferenceByWadName(titles, letters, wads, ""));
    // a list shorter than the WAD names gives an empty field, not a read past its end
    EXPECT_EQ(FindReferenceByWadName({}, {"b1"}, {"CITY", "X"}, "X"), (WadReference{"", "", "X"}));
}

TEST(WadSelectorBlink, AlternatesAndAnyOtherColourGoesBackToOrange) {
    EXPECT_EQ(NextWadSelectorColour(0x80FF), 0xC0u);
    EXPECT_EQ(NextWadSelectorColour(0xC0), 0x80FFu);
    EXPECT_EQ(NextWadSelectorColour(0x808080), 0x80FFu); // the grey of an open dialog
}

TEST(RequireWadReference, BothWadNameAndLetterAreNeeded) {
    EXPECT_TRUE(HasWadReference("LEVEL1", "ab"));
    EXPECT_FALSE(HasWadReference("", "ab"));
    EXPECT_FALSE(HasWadReference("LEVEL1", ""));
    const MessageText m = NoWadReferenceMessage({"Replace letter", "Remplacer la lettre"});
    EXPECT_EQ(m.Text.English, "Select a WAD/Letter reference first");
    EXPECT_EQ(m.Text.French, "Sélectionnez d'abord une référence WAD/Lettre");
    EXPECT_EQ(m.Title.French, "Remplacer la lettre");
    EXPECT_EQ(m.Icon, MessageIconKind::Exclamation);
}

// ---------------------------------------------------------------- load buttons

// The SAM and WAS load buttons after a refresh of the marks, from the lines, the load-SAM
// preference, the WAD-functions group and the kind of refresh.
struct LoadButtonCase {
    bool lineCarriesTag;
    bool ckLoadSAM;
    bool wadFunctionsShown;
    bool fullRefresh;
    bool visibleBefore;
    bool expected;
};

class LoadButtonMatrix : public ::testing::TestWithParam<LoadButtonCase> {};

TEST_P(LoadButtonMatrix, VisibleAfterRefresh) {
    const LoadButtonCase& c = GetParam();
    SoundTableModel model;
    SetEmptySoundIds(model, false);
    for (int i = 0; i < 3; ++i) {
        const std::string line = Line(i == 1 && c.lineCarriesTag ? "#ab" : "#cd");
        model.LiText.push_back(line);
        model.SoundList.push_back({SoundListEntry(i, line, false), false});
    }
    const int index = c.fullRefresh ? -1 : 1;
    const bool unused = RefreshLetterMarks(model, index, "ab", c.ckLoadSAM);
    EXPECT_EQ(
        LoadButtonsVisibleAfterRefresh(c.visibleBefore, c.fullRefresh, c.wadFunctionsShown, unused),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LoadButtonMatrix,
    ::testing::Values(
        // full refresh, group shown: visible exactly when no line carries the tag or load-SAM
        LoadButtonCase{false, false, true, true, false, true},
        LoadButtonCase{true, false, true, true, true, false},
        LoadButtonCase{true, true, true, true, false, true},
        LoadButtonCase{false, true, true, true, false, true},
        // group hidden: never shown, still hidden by a carrying line
        LoadButtonCase{false, false, false, true, false, false},
        LoadButtonCase{true, true, false, true, false, false},
        LoadButtonCase{true, false, false, true, true, false},
        // one-entry refresh: can hide, never shows
        LoadButtonCase{false, false, true, false, false, false},
        LoadButtonCase{false, false, true, false, true, true},
        LoadButtonCase{true, false, true, false, true, false},
        LoadButtonCase{true, true, true, false, true, true}));

// ---------------------------------------------------------------- prefix tags

// How each operation treats a longer tag that begins with the current tag ("#abc" for "ab"):
// holding it counts (marked, add refused, replaced at its start); taking it off never cuts it.
TEST(PrefixTags, LongerTagCountsAsHeldButIsNeverCut) {
    const std::string line = Line("#abc");

    SoundTableModel model;
    SetEmptySoundIds(model, false);
    model.LiText = {line};
    model.SoundList = {{SoundListEntry(0, line, false), false}};
    RefreshLetterMarks(model, -1, "ab", false);
    EXPECT_TRUE(model.SoundList[0].Ticked);
    EXPECT_TRUE(HasLetterMark(model.SoundList[0].Text));

    std::string added = line;
    EXPECT_FALSE(AddLetterToLine(added, "ab"));
    EXPECT_EQ(AddLetterByHand(line, {"#abc - Long"}, "ab", "LEVEL1").Refusal,
              LetterEditRefusal::AlreadyAllocated);

    std::string erased = line;
    EXPECT_FALSE(RemoveLetterTag(erased, "ab"));
    EXPECT_EQ(erased, line);
    std::vector<std::string> lines = {line};
    EXPECT_TRUE(RemoveLetterFromObjectLines(lines, {"0"}, "ab").Changed.empty());
    EXPECT_EQ(lines[0], line);

    std::string replaced = line;
    EXPECT_TRUE(ReplaceFirstLetterTag(replaced, "ab", "zz"));
    EXPECT_EQ(replaced, Line("#zzc"));

    EXPECT_EQ(FindLetterTag("#abc #ab", "ab"), 5u);
    EXPECT_EQ(FindLetterTag("#abc", "ab"), std::string::npos);
    EXPECT_EQ(FindLetterTag("#xy#ab#cd", "ab"), 3u);
    EXPECT_EQ(FindLetterTag("#ab", ""), std::string::npos);
}

// ---------------------------------------------------------------- adding a tag

struct AddCase {
    std::string line;
    std::string expected;
};

class AddLetterToLineTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddLetterToLineTest, SeparatorAndRefusals) {
    std::string line = GetParam().line;
    const bool changed = AddLetterToLine(line, "ab");
    EXPECT_EQ(line, GetParam().expected);
    EXPECT_EQ(changed, GetParam().expected != GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, AddLetterToLineTest,
    ::testing::Values(
        AddCase{Line(""),
                Line("#ab")}, // after a TAB: right after it
                              // after any other character: one blank first, never glued to a flag
        AddCase{"A:\ts\tVOL10", "A:\ts\tVOL10 #ab"},
        AddCase{"X:\ts1 s2\tVOL74 CH07\tN", "X:\ts1 s2\tVOL74 CH07\tN #ab"},
        AddCase{":", ": #ab"}, // an empty name
        // a "#" in a sample or the name is no tag, but a line holding a "#" gets one blank first
        AddCase{"A:\tdoor#ab\tVOL10\t", "A:\tdoor#ab\tVOL10\t #ab"},
        AddCase{"A:\tdoor#g\tVOL10\t", "A:\tdoor#g\tVOL10\t #ab"},
        AddCase{"DOOR #ab OPEN:\tdoor\tVOL10\t", "DOOR #ab OPEN:\tdoor\tVOL10\t #ab"},
        AddCase{Line("#cd"), Line("#cd #ab")},   // a "#" already: one blank first
        AddCase{Line("#M\t"), Line("#M\t #ab")}, // even after a TAB
        AddCase{Line("#M "), Line("#M  #ab")},
        AddCase{Line("#AB"), Line("#AB #ab")}, // case matters
        AddCase{Line("#g"), Line("#g")},       // global line: left alone
        AddCase{Line("#cd #g"), Line("#cd #g")}, AddCase{Line("#ab"), Line("#ab")},
        // ending in the sample list: a TAB first, so the tag is no sample name
        AddCase{"A:\tdoor", "A:\tdoor\t#ab"}, AddCase{"A:\tdo#r", "A:\tdo#r\t#ab"}));

// A letter that holds a value key or a flag letter never becomes a value or a flag, by whichever
// command it reaches the line, and a value cleared on the line stays cleared.
TEST(AddLetterToLine, LettersHoldingValueKeysInjectNothing) {
    const std::string line = "X:\ts1 s2\tVOL74\tN";
    const SoundLineRecord before = ParseSoundLine(line);
    for (const std::string letter : {"CH", "PIT", "RAD5", "L", "P", "VOL"}) {
        SCOPED_TRACE(letter);
        std::string loaded = line;
        ASSERT_TRUE(AddLetterToLine(loaded, letter));
        std::vector<std::string> lines = {line};
        AddLetterToObjectLines(lines, {"0"}, letter);
        const std::string byHand = AddLetterByHand(line, {}, letter, "LEVEL1").Result.Line;
        for (const std::string& tagged : {loaded, lines[0], byHand}) {
            SoundLineRecord after = ParseSoundLine(tagged);
            EXPECT_EQ(after.Letters, "#" + letter) << tagged;
            after.Letters.clear();
            EXPECT_EQ(after, before) << tagged;
            EXPECT_EQ(ParseSoundLine(RebuildSoundLine(ParseSoundLine(tagged))).Letters,
                      "#" + letter);
        }
    }
    SoundLineRecord cleared = ParseSoundLine("X:\ts\tVOL50\tPIT-05\t#PIT");
    cleared.PitField = std::string(ValueFieldWidth, ' ');
    EXPECT_EQ(ParseSoundLine(RebuildSoundLine(cleared)), cleared);
}

TEST(AddLetterToLine, EmptyLetterChangesNothing) {
    std::string line = Line("");
    EXPECT_FALSE(AddLetterToLine(line, ""));
    EXPECT_EQ(line, Line(""));
}

TEST(ApplyWadListToLine, KeepsTheTextBeforeTheTagsAndJoinsTagsWithOneBlank) {
    struct Case {
        std::string line;
        std::vector<std::string> rows;
        TaggedLine expected;
    };
    const std::vector<Case> cases = {
        {Line("#xy #ab #cd"), {"#xy - X", "#cd - C"}, {Line("#xy #cd"), "#xy #cd"}},
        {Line("#xy  #ab"), {"#xy - X", "#ab - A"}, {Line("#xy #ab"), "#xy #ab"}},
        {"A:\ts\tVOL10\tRAD10", {"#ab - LEVEL1"}, {"A:\ts\tVOL10\tRAD10 #ab", "#ab"}},
        // never glued to a flag, which it would hide
        {"X:\ts1 s2\tVOL74 CH07\tN", {"#ca - C"}, {"X:\ts1 s2\tVOL74 CH07\tN #ca", "#ca"}},
        {"A:\ts\tVOL10\tRAD10#ab", {}, {"A:\ts\tVOL10\tRAD10", ""}},
        {"A:\ts\tVOL10\tRAD10#xy#ab", {"#xy - X"}, {"A:\ts\tVOL10\tRAD10 #xy", "#xy"}},
        {Line("#ab"), {"no tag", "#cd - C"}, {Line("#cd"), "#cd"}},
        // a "#" in the name or in a sample is no tag: without "VOL" the line is not cut there
        {"DOOR#2:\tdoor\tCH05\t#ab", {}, {"DOOR#2:\tdoor\tCH05\t", ""}},
        {"A:\tdo#r x#y\tCH05\t#ab", {"#cd - C"}, {"A:\tdo#r x#y\tCH05\t#cd", "#cd"}},
        {"A:\tdoor#ca\tVOL10\t#ca", {}, {"A:\tdoor#ca\tVOL10\t", ""}},
        // words after the first tag that are no tags stay, after the new tags
        {"A:\ts\tVOL10\t#ab\tP CH05 #cd", {"#ab - A"}, {"A:\ts\tVOL10\t#ab P CH05", "#ab"}},
        {"A:\ts\tVOL10\t#ab W#cd", {}, {"A:\ts\tVOL10\tW", ""}},
        {"A:\tdoor #ab W", {}, {"A:\tdoor \tW", ""}},
        // a line ending in its sample list gets a TAB before the first tag, which glued to
        // the last sample would be read as part of its name
        {"A:\tdo#r", {"#cd - C"}, {"A:\tdo#r\t#cd", "#cd"}},
        {"A:\tdoor ", {"#cd - C", "#ef - E"}, {"A:\tdoor \t#cd #ef", "#cd #ef"}},
        {"A:\tdoor\t", {"#cd - C"}, {"A:\tdoor\t#cd", "#cd"}},
        // a line without samples takes its tags after the name and one blank
        {"A:", {"#cd - C"}, {"A: #cd", "#cd"}},
        {":", {"#cd - C"}, {": #cd", "#cd"}},
        {"A:#cd", {"#cd - C", "#ef - E"}, {"A: #cd #ef", "#cd #ef"}},
        {"A: #cd #ef", {"#ef - E"}, {"A: #ef", "#ef"}},
    };
    for (const Case& c : cases) {
        const TaggedLine result = ApplyWadListToLine(c.line, c.rows);
        EXPECT_EQ(result, c.expected) << c.line;
        // the line codec reads back exactly the tags written
        EXPECT_EQ(ParseSoundLine(result.Line).Letters, result.Letters) << c.line;
    }
}

// The tags of a line replaced by a letters text, as the exchange files and the SAM and WAS loads
// need: whatever stood after the tags stays, and the rest of the line reads as before.
TEST(ReplaceLineTags, KeepsEverythingButTheTags) {
    struct Case {
        std::string line, letters, expected;
    };
    const std::vector<Case> cases = {
        {Line("#ab #g"), "#g", Line("#g")},
        {Line("#ab #g"), "", Line("")},
        {Line(""), "#cd #ef", Line("#cd #ef")},
        {"X:\ts1\t#ca\tCH50", "#ab", "X:\ts1\t#ab CH50"},
        {"X:\ts1\t#ca\tCH50", "", "X:\ts1\tCH50"},
        {"WIND:\twind\tVOL40\t#ab #cd L", "#g", "WIND:\twind\tVOL40\t#g L"},
        // a line ending in its sample list takes the tags after a TAB
        {"DOOR:\t\tdoor1 door2", "#ab #g", "DOOR:\t\tdoor1 door2\t#ab #g"},
        // a "#" in a sample is no tag and stays
        {"A:\tdoor#ab\tVOL10\t#cd", "#ef", "A:\tdoor#ab\tVOL10\t#ef"},
    };
    for (const Case& c : cases) {
        const std::string replaced = ReplaceLineTags(c.line, c.letters);
        EXPECT_EQ(replaced, c.expected) << c.line;
        SoundLineRecord before = ParseSoundLine(c.line);
        SoundLineRecord after = ParseSoundLine(replaced);
        EXPECT_EQ(after.Letters, c.letters) << c.line;
        before.Letters = after.Letters = "";
        EXPECT_EQ(after, before) << c.line;
    }
}

// A reference's letter is replaced as a whole tag only: "#W0" never rewrites "#W01".
TEST(ReplaceLetterTag, WholeTagsOnly) {
    struct Case {
        std::string line;
        bool changed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Line("#W01 #W0"), true, Line("#W01 #cd")},
        {Line("#W01"), false, Line("#W01")},
        {Line("#xy#W0#g"), true, Line("#xy#cd#g")},
        {Line("#W0 #W0"), true, Line("#cd #W0")},
        {"A:\tdoor#W0\tVOL10\t", false, "A:\tdoor#W0\tVOL10\t"}, // in a sample: no tag
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(ReplaceLetterTag(line, "W0", "cd"), c.changed) << c.line;
        EXPECT_EQ(line, c.expected);
    }
}

TEST(AddLetterByHand, AppendsTheRowWithTheWadNameAndSelectsIt) {
    const HandLetterEdit edit = AddLetterByHand(Line("#cd"), {"#cd - Caves"}, "ab", "LEVEL1");
    EXPECT_EQ(edit.Refusal, LetterEditRefusal::None);
    EXPECT_EQ(edit.Rows, (std::vector<std::string>{"#cd - Caves", "#ab - LEVEL1"}));
    EXPECT_EQ(edit.SelectedRow, 1);
    EXPECT_EQ(edit.Result, (TaggedLine{Line("#cd #ab"), "#cd #ab"}));

    // a line without tags gets the tag after one blank
    EXPECT_EQ(AddLetterByHand("A:\ts\tVOL10", {}, "ab", "LEVEL1").Result.Line, "A:\ts\tVOL10 #ab");
    // a title that happens to hold the tag does not count
    EXPECT_EQ(AddLetterByHand(Line("#cd"), {"#cd - Level #ab"}, "ab", "LEVEL1").Refusal,
              LetterEditRefusal::None);
}

TEST(AddLetterByHand, Refusals) {
    struct Case {
        std::vector<std::string> rows;
        std::string letter;
        LetterEditRefusal refusal;
        bool untick;
    };
    const std::vector<Case> cases = {
        {{"#cd - C", "#ab - A"}, "ab", LetterEditRefusal::AlreadyAllocated, false},
        {{"#g - Global", "#ab - A"}, "ab", LetterEditRefusal::AlreadyAllocated, true},
        // the tag's row comes first: refused without unticking
        {{"#ab - A", "#g - Global"}, "ab", LetterEditRefusal::AlreadyAllocated, false},
        {{"#g - Global"}, "ab", LetterEditRefusal::AlreadyAllocated, true},
        {{"#abc - Long"}, "ab", LetterEditRefusal::AlreadyAllocated, false},
        {{}, "", LetterEditRefusal::NoWadReference, false},
    };
    for (const Case& c : cases) {
        const HandLetterEdit edit = AddLetterByHand(Line("#x"), c.rows, c.letter, "LEVEL1");
        EXPECT_EQ(edit.Refusal, c.refusal);
        EXPECT_EQ(edit.UntickEntry, c.untick);
        EXPECT_EQ(edit.Rows, c.rows); // a refused command changes nothing
        EXPECT_TRUE(edit.Result.Line.empty());
    }
}

// ---------------------------------------------------------------- removing by hand

TEST(RemoveLetterByHand, RemovesTheSelectedRowAndRebuildsTheTags) {
    struct Case {
        std::string line;
        std::vector<std::string> rows;
        int selected;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // the middle tag of three: one blank stays between the other two
        {Line("#xy #ab #cd"), {"#xy - X", "#ab - A", "#cd - C"}, 1, Line("#xy #cd")},
        {Line("#ab"), {"#ab - A"}, 0, Line("")},
        // glued to the last value or to another tag: only the tag goes
        {"A:\ts\tVOL10\tRAD10#ab", {"#ab - A"}, 0, "A:\ts\tVOL10\tRAD10"},
        {"A:\ts\tVOL10\tRAD10\t#xy#ab", {"#xy - X", "#ab - A"}, 1, "A:\ts\tVOL10\tRAD10\t#xy"},
        {"A:\ts\tVOL10\tRAD10\t#xy#ab", {"#xy - X", "#ab - A"}, 0, "A:\ts\tVOL10\tRAD10\t#ab"},
        // any row may be removed, not only the current letter's
        {Line("#g #ab #zz"), {"#g - G", "#ab - A", "#zz - **NO REF**"}, 2, Line("#g #ab")},
    };
    for (const Case& c : cases) {
        const HandLetterEdit edit = RemoveLetterByHand(c.line, c.rows, c.selected);
        EXPECT_EQ(edit.Refusal, LetterEditRefusal::None) << c.line;
        EXPECT_EQ(edit.Result.Line, c.expected) << c.line;
        EXPECT_EQ(edit.Rows.size(), c.rows.size() - 1);
        EXPECT_EQ(edit.SelectedRow, -1);
    }
}

TEST(RemoveLetterByHand, GlobalRowAndMissingSelectionAreRefused) {
    const std::vector<std::string> rows = {"#ab - A", "#g - Global", "#gx - Odd"};
    struct Case {
        int selected;
        LetterEditRefusal refusal;
    };
    for (const Case& c :
         {Case{-1, LetterEditRefusal::NoRowSelected}, Case{3, LetterEditRefusal::NoRowSelected},
          Case{1, LetterEditRefusal::GlobalTagNotRemovable},
          Case{2, LetterEditRefusal::GlobalTagNotRemovable}}) {
        const HandLetterEdit edit = RemoveLetterByHand(Line("#ab #g #gx"), rows, c.selected);
        EXPECT_EQ(edit.Refusal, c.refusal) << c.selected;
        EXPECT_EQ(edit.Rows, rows);
        EXPECT_TRUE(edit.Result.Line.empty());
    }
    // a title holding "#g" does not protect the row
    EXPECT_EQ(RemoveLetterByHand(Line("#ab"), {"#ab - Level #g"}, 0).Refusal,
              LetterEditRefusal::None);
}

TEST(HandEditMessages, TextsAndTitles) {
    EXPECT_EQ(AlreadyAllocatedMessage().Text.French, "WAD (lettre) déjà assigné à ce son");
    EXPECT_EQ(AlreadyAllocatedMessage().Title.English, "Add");
    EXPECT_EQ(SelectLetterInListMessage().Text.English,
              "Select a letter in the [Assigned WADs] list");
    EXPECT_EQ(GlobalTagNotRemovableMessage().Text.English, "Letter [#g] shoudn't be removed");
    EXPECT_EQ(ObjectSelectedMessage(true).Title.French, "Ajout lettre");
    EXPECT_EQ(ObjectSelectedMessage(false).Title.English, "Romove letter");
    EXPECT_EQ(ObjectSelectedMessage(false).Icon, MessageIconKind::Information);
    EXPECT_EQ(HandEditMessage(LetterEditRefusal::NoWadReference, {"Add Letter or Object", "x"})
                  .Title.English,
              "Add Letter or Object");
}

// ---------------------------------------------------------------- selected object

TEST(ObjectSoundIds, OnlyWholeNumbersNamingALoadedLine) {
    const std::vector<std::string> items = {"3",   "0",   "-1", "abc", "",  " 2 ",
                                            "999", "370", "4x", "1",   "5", "99999999999999999999"};
    EXPECT_EQ(ObjectSoundIds(items, 5), (std::vector<std::size_t>{3, 0, 2, 1}));
    EXPECT_TRUE(ObjectSoundIds(items, 0).empty());
}

TEST(AddLetterToObjectLines, RebuildsEachLineWithoutTheTag) {
    std::vector<std::string> lines = {
        "DOOR:\tdoor1\tVOL50\tCH02\tRAD10", // no tag: the letters field begins with a blank
        Line("#cd"),
        Line("#g"),   // no global test for an object
        Line("#abc"), // already holds the tag
        Line("#ab"),
    };
    const std::vector<std::string> before = lines;
    const ObjectLinesEdit edit =
        AddLetterToObjectLines(lines, {"0", "1", "2", "3", "4", "7", "x", "1"}, "ab");
    EXPECT_EQ(edit.Ids, (std::vector<std::size_t>{0, 1, 2, 3, 4, 1}));
    EXPECT_EQ(edit.Changed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(lines[0], "DOOR:\t\t\tdoor1\t\t\t\tVOL50\t\tCH02\t\tRAD10\t #ab");
    EXPECT_EQ(lines[1], Line("#cd #ab"));
    EXPECT_EQ(lines[2], Line("#g #ab"));
    EXPECT_EQ(lines[3], before[3]);
    EXPECT_EQ(lines[4], before[4]);

    std::vector<std::string> untouched = before;
    EXPECT_TRUE(AddLetterToObjectLines(untouched, {"0"}, "").Changed.empty());
    EXPECT_EQ(untouched, before);
}

TEST(RemoveLetterFromObjectLines, TakesTheTagWithTheBlanksOnBothSides) {
    struct Case {
        std::string line;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Line("#xy #ab #cd"), Line("#xy#cd")}, // the tags around it touch
        {Line("#ab #cd"), Line("#cd")},
        {Line("#xy #ab"), Line("#xy")},
        {Line("#ab"), Line("")},
        {"DOOR:\tdoor1\tVOL50\tCH02\tRAD10#ab", Line("")}, // glued to the value
        {Line("#xy#ab"), Line("#xy")},                     // glued to another tag
        {Line("#g #ab"), Line("#g")},                      // "#g" stays
        {Line("#abc #ab"), Line("#abc")},                  // the whole tag, not the prefix
        {Line("#cd"), Line("#cd")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {c.line};
        const ObjectLinesEdit edit = RemoveLetterFromObjectLines(lines, {"0", "5"}, "ab");
        EXPECT_EQ(lines[0], c.expected) << c.line;
        EXPECT_EQ(edit.Changed.size(), c.expected == c.line ? 0u : 1u) << c.line;
    }
}

// ---------------------------------------------------------------- remove from every line

struct EraseCase {
    std::string line;
    std::string expected;
};

class RemoveLetterTagTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(RemoveLetterTagTest, OnlyTheTagAndItsSeparatorGo) {
    std::string line = GetParam().line;
    EXPECT_EQ(RemoveLetterTag(line, "ab"), GetParam().expected != GetParam().line);
    EXPECT_EQ(line, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, RemoveLetterTagTest,
    ::testing::Values(
        EraseCase{"A:\ts\tVOL10\tRAD10\t#ab", "A:\ts\tVOL10\tRAD10\t"}, // the TAB stays
        EraseCase{":\t#ab", ":\t"},
        EraseCase{"A:\ts\tVOL10\tRAD10 #ab", "A:\ts\tVOL10\tRAD10"}, // the blank goes
        EraseCase{"A:\ts\tVOL10\tRAD10#ab", "A:\ts\tVOL10\tRAD10"},  // no digit of the value
        EraseCase{"A:\ts\tVOL10\t#xy#ab", "A:\ts\tVOL10\t#xy"},      // no letter of the tag
        EraseCase{"A:\ts\tVOL10\t#xy #ab #cd", "A:\ts\tVOL10\t#xy #cd"},
        EraseCase{"A:\ts\tVOL10\t#ab #cd", "A:\ts\tVOL10\t#cd"}, // the blank after it goes
        EraseCase{"A:\ts\tVOL10\t#ab#cd", "A:\ts\tVOL10\t#cd"},  // keeps #cd's separator
        EraseCase{"A:\ts\tVOL10\t#ab #ab", "A:\ts\tVOL10\t#ab"}, // first occurrence only
        EraseCase{"A:\ts\tVOL10\t#g #ab", "A:\ts\tVOL10\t#g"},
        EraseCase{"A:\ts\tVOL10\t#abc", "A:\ts\tVOL10\t#abc"},
        EraseCase{"A:\ts\tVOL10\t#abc #ab", "A:\ts\tVOL10\t#abc"},
        EraseCase{"A:\ts\tVOL10\t#AB", "A:\ts\tVOL10\t#AB"},
        EraseCase{"#ab:x", "#ab:x"}, // "#ab" followed by ":" is no tag
        // only the tag area: a sample or a name holding the tag keeps it
        EraseCase{"A:\tdoor#ab\tVOL10\t#ab", "A:\tdoor#ab\tVOL10\t"},
        EraseCase{"A:\tdoor#ab", "A:\tdoor#ab"},
        EraseCase{"DOOR #ab OPEN:\tdoor\tVOL10\t#ab", "DOOR #ab OPEN:\tdoor\tVOL10\t"},
        EraseCase{"DOOR #ab OPEN:\tdoor", "DOOR #ab OPEN:\tdoor"},
        EraseCase{"A:\ts\tVOL10\t#ab\t" + std::string(600, 'x'),
                  "A:\ts\tVOL10\t\t" + std::string(600, 'x')})); // the rest is kept whole

TEST(RemoveLetterFromEveryLine, ReportsTheLinesThatChanged) {
    std::vector<std::string> lines = {Line("#ab"), Line("#cd"), Line("#cd #ab"), "no colon"};
    EXPECT_EQ(RemoveLetterFromEveryLine(lines, "ab"), (std::vector<std::size_t>{0, 2}));
    // the line's own TAB before the only tag stays
    const std::string noTag = "DOOR:\t\t\tdoor1\t\t\t\tVOL50\t\tCH02\t\tRAD10\t";
    EXPECT_EQ(lines, (std::vector<std::string>{noTag, Line("#cd"), Line("#cd"), "no colon"}));
    EXPECT_TRUE(RemoveLetterFromEveryLine(lines, "").empty());
}

// ---------------------------------------------------------------- the rest of the line

// The record of a line without its letter tags.
SoundLineRecord UntaggedRecord(const std::string& line) {
    SoundLineRecord record = ParseSoundLine(line);
    record.Letters.clear();
    return record;
}

// Odd lines whose tag stands where taking it off with its separator would let the words after it
// into the sample list or into a value's characters, or would leave a line without sample
// starting with text. Every command that takes tags off leaves the rest of the line (name,
// samples, values, flags, kept text) reading as before.
struct RestCase {
    const char* what;
    std::string line;
    std::string erased;   // RemoveLetterTag of "ab"
    std::string stripped; // every tag taken off (StripLetterTags)
};

std::ostream& operator<<(std::ostream& os, const RestCase& c) {
    return os << c.what;
}

class TagRemovalKeepsTheRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(TagRemovalKeepsTheRest, OnlyTheTagsChange) {
    const RestCase& c = GetParam();
    const SoundLineRecord before = UntaggedRecord(c.line);

    std::string erased = c.line;
    EXPECT_TRUE(RemoveLetterTag(erased, "ab"));
    EXPECT_EQ(erased, c.erased);
    EXPECT_EQ(UntaggedRecord(erased), before) << erased;
    EXPECT_EQ(StripLetterTags(c.line), c.stripped);
    // (a line without sample left without any tag is the limit shown below)
    if (!SampleNameList(before).empty()) {
        EXPECT_EQ(UntaggedRecord(c.stripped), before);
    }

    std::vector<std::string> rows;
    for (std::string_view tag : {"#ab", "#cd"})
        if (ParseSoundLine(c.line).Letters.find(tag) != std::string::npos)
            rows.push_back(std::string(tag) + " - Title");
    const HandLetterEdit byHand = RemoveLetterByHand(c.line, rows, 0);
    EXPECT_EQ(UntaggedRecord(byHand.Result.Line), before) << byHand.Result.Line;
    std::vector<std::string> lines = {c.line};
    EXPECT_EQ(RemoveLetterFromObjectLines(lines, {"0"}, "ab").Changed.size(), 1u);
    EXPECT_EQ(UntaggedRecord(lines[0]), before) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Letters, TagRemovalKeepsTheRest,
    ::testing::Values(
        // the blank before the tag and the one after it end the sample list together
        RestCase{"tag ending the sample list", "X:\t\ts1 #ab -W05", "X:\t\ts1  -W05",
                 "X:\t\ts1 \t-W05"},
        // a value is read from the two characters after its key: the tag kept "5" out of them
        RestCase{"tag among the characters of a value", "X: s\tVOL- #ab 5", "X: s\tVOL- 5",
                 "X: s\tVOL- 5"},
        RestCase{"tag glued to a value's sign", "X: s\tVOL-#ab 5", "X: s\tVOL- 5", "X: s\tVOL- 5"},
        RestCase{"tag glued to a value's sign before a TAB", "X: s\tVOL-#ab\t5", "X: s\tVOL-\t5",
                 "X: s\tVOL- 5"},
        // a line without sample starts with a tag again: the next one takes the lead
        RestCase{"first tag of a line without sample, text before the next tag", "X:#ab W #cd",
                 "X:\t\t\t\t\t\t\t\t\t\t\t\t#cd W", "X: W"}));

// A line without sample holds other text only behind a tag that starts it: whatever else starts
// it is its first sample. Once it has no tag left, that text is read as its samples, values and
// flags; it is kept whole.
TEST(TagRemovalKeepsTheRest, LineWithoutSampleLeftWithoutTagReadsItsTextAsSamples) {
    const std::string line = "X:#ab\ts1 s2\tVOL50";
    ASSERT_TRUE(SampleNameList(ParseSoundLine(line)).empty());
    std::string erased = line;
    EXPECT_TRUE(RemoveLetterTag(erased, "ab"));
    EXPECT_EQ(erased, "X:\ts1 s2\tVOL50");
    EXPECT_EQ(StripLetterTags(line), "X: s1 s2 VOL50");
    const SoundLineRecord after = ParseSoundLine(erased);
    EXPECT_EQ(SampleNameList(after), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(after.VolField, "VOL50   ");
}

TEST(RemoveLetterFromEveryLine, Question) {
    const MessageText q = RemoveAllQuestion("ab");
    EXPECT_EQ(q.Text.English, "Remove all [#ab] from Sound ID list");
    EXPECT_EQ(q.Text.French, "Enlever toutes les lettres [#ab] de la liste ID Sons");
    EXPECT_EQ(q.Title.French, "Enlever tout");
    EXPECT_EQ(q.Buttons, MessageButtonsKind::OkCancel);
    EXPECT_EQ(q.Icon, MessageIconKind::Question);
}

// ---------------------------------------------------------------- letter check

struct LetterCase {
    std::string typed;
    std::vector<LetterRefusal> messages;
    std::string inputAfter;
    bool ok;
};

class ValidateLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ValidateLetterTest, NormalisesAndRefuses) {
    const std::vector<std::string> letters = {"g", "AB", "cd", "xy"};
    const std::vector<std::string> titles = {"Global", "Alpha", "Current level", "Other"};
    const LetterCase& c = GetParam();
    const LetterCheck check = ValidateLetter(c.typed, "cd", letters, titles);
    EXPECT_EQ(check.Messages, c.messages);
    EXPECT_EQ(check.InputText, c.inputAfter);
    EXPECT_EQ(check.Ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(check.Letter, c.inputAfter);
    }
}

using R = LetterRefusal;
INSTANTIATE_TEST_SUITE_P(
    Letters, ValidateLetterTest,
    ::testing::Values(LetterCase{"", {R::EmptyLetter}, "", false},
                      LetterCase{" ab", {R::EmptyLetter}, "", false},
                      LetterCase{"#", {R::EmptyLetter}, "", false},
                      LetterCase{"a", {R::TooShort}, "a", false},
                      LetterCase{"#a", {R::TooShort}, "a", false}, LetterCase{"zq", {}, "zq", true},
                      LetterCase{"#zq", {}, "zq", true}, LetterCase{"#zqr", {}, "zq", true},
                      LetterCase{"zqr", {}, "zq", true}, LetterCase{"Gz", {}, "Gz", true},
                      LetterCase{"ab", {}, "ab", true}, // "AB" is another letter
                      LetterCase{"\xE9\xE8", {}, "\xE9\xE8", true},
                      // what the record files or the tag grammar cannot hold
                      LetterCase{"z ", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"z\t", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"\tz", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"z\"", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"z#", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"##z", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"z\n", {R::ForbiddenCharacter}, "", false},
                      LetterCase{"gz", {R::StartsWithG}, "", false},
                      LetterCase{"#gz", {R::StartsWithG}, "", false},
                      LetterCase{"cd", {R::SameAsCurrent, R::AlreadyUsed}, "", false},
                      LetterCase{"AB", {R::AlreadyUsed}, "", false},
                      LetterCase{"xyz", {R::AlreadyUsed}, "", false}));

TEST(ValidateLetter, AlreadyUsedNamesTheFirstReferenceWithTheLetter) {
    const LetterCheck check =
        ValidateLetter("#cd", "cd", {"b0", "cd", "cd"}, {"Built-in", "Caves", "Caves 2"});
    EXPECT_EQ(check.Letter, "cd");
    EXPECT_EQ(check.UsedByTitle, "Caves");
    const MessageText m = LetterRefusalMessage(R::AlreadyUsed, check.Letter, check.UsedByTitle);
    EXPECT_EQ(m.Text.English, "The letter [#cd] is already used for [Caves]");
    EXPECT_EQ(m.Text.French, "La lettre [#cd] est déjà assignée à [Caves]");
    EXPECT_EQ(m.Title.English, "Letter");
    EXPECT_EQ(LetterRefusalMessage(R::EmptyLetter).Title.French, "Remplacer");
}

TEST(ValidateLetter, SameLetterThatNoReferenceHasIsOnlyAWarning) {
    const LetterCheck check = ValidateLetter("#cd", "cd", {"ab"}, {"A"});
    EXPECT_TRUE(check.Ok);
    EXPECT_EQ(check.Messages, (std::vector<LetterRefusal>{R::SameAsCurrent}));
    EXPECT_EQ(check.InputText, "cd");
}

// Every message of the letter commands, word for word in both languages, with its title, icon
// and buttons.
TEST(LetterMessages, TextsTitlesIconsAndButtons) {
    using I = MessageIconKind;
    using B = MessageButtonsKind;
    struct Case {
        const char* name;
        MessageText message;
        TwoLanguageText text, title;
        I icon;
        B buttons;
    };
    const std::vector<Case> cases = {
        {"no reference",
         NoWadReferenceMessage({"Replace letter", "Remplacer la lettre"}),
         {"Select a WAD/Letter reference first", "Sélectionnez d'abord une référence WAD/Lettre"},
         {"Replace letter", "Remplacer la lettre"},
         I::Exclamation,
         B::Ok},
        {"already allocated",
         AlreadyAllocatedMessage(),
         {"WAD (letter) already allocated to this sound", "WAD (lettre) déjà assigné à ce son"},
         {"Add", "Ajouter"},
         I::Exclamation,
         B::Ok},
        {"no row selected",
         SelectLetterInListMessage(),
         {"Select a letter in the [Assigned WADs] list", "Sélectionner une lettre dans la liste"},
         {"Remove", "Enlever"},
         I::Exclamation,
         B::Ok},
        {"#g row",
         GlobalTagNotRemovableMessage(),
         {"Letter [#g] shoudn't be removed", "La Lettre [#g] ne peut pas être retirée"},
         {"Remove", "Enlever"},
         I::Exclamation,
         B::Ok},
        {"tick with an object",
         ObjectSelectedMessage(true),
         {"An object is selected. Modification not authorized",
          "Un objet est sélectionné. Modification non autorisée"},
         {"Add letter", "Ajout lettre"},
         I::Information,
         B::Ok},
        {"untick with an object",
         ObjectSelectedMessage(false),
         {"An object is selected. Modification not authorized",
          "Un objet est sélectionné. Modification non autorisée"},
         {"Romove letter", "Suppression lettre"},
         I::Information,
         B::Ok},
        {"remove from every line",
         RemoveAllQuestion("ab"),
         {"Remove all [#ab] from Sound ID list",
          "Enlever toutes les lettres [#ab] de la liste ID Sons"},
         {"Remove all", "Enlever tout"},
         I::Question,
         B::OkCancel},
        {"empty letter",
         LetterRefusalMessage(LetterRefusal::EmptyLetter),
         {"Type a 'Replace by' letter", "Entrer une lettre de remplacement"},
         {"Replace", "Remplacer"},
         I::Exclamation,
         B::Ok},
        {"too short",
         LetterRefusalMessage(LetterRefusal::TooShort),
         {"The letter must be 2 characters long", "La lettre doit faire 2 caractères"},
         {"Letter", "Lettre"},
         I::Exclamation,
         B::Ok},
        {"starts with g",
         LetterRefusalMessage(LetterRefusal::StartsWithG),
         {"Letter starting by [#g] not authorized", "Lettre commençant par [#g] non autorisée"},
         {"Letter", "Lettre"},
         I::Exclamation,
         B::Ok},
        {"same letter",
         LetterRefusalMessage(LetterRefusal::SameAsCurrent),
         {"Same Replace letter as Wad letter",
          "Lettre de remplacement identique à la lettre du Wad"},
         {"Letter", "Lettre"},
         I::Exclamation,
         B::Ok},
        {"already used",
         LetterRefusalMessage(LetterRefusal::AlreadyUsed, "cd", "Château"),
         {"The letter [#cd] is already used for [Château]",
          "La lettre [#cd] est déjà assignée à [Château]"},
         {"Letter", "Lettre"},
         I::Exclamation,
         B::Ok},
        {"question",
         ReplaceLetterQuestion("ab", "zq", "CAVES"),
         {"Replace #ab letter by #zq for all the sounds of the wad [CAVES]\n"
          "Don't forget to apply modifications to sounds.txt to validate the new letter",
          "Remplacer la lettre #ab par #zq pour tous les sons du wad [CAVES]\n"
          "N'oubliez pas d'appliquer les modifications à sounds.txt pour valider la nouvelle "
          "lettre"},
         {"Replace", "Remplacer"},
         I::Question,
         B::YesNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.Text.English, c.text.English);
        EXPECT_EQ(c.message.Text.French, c.text.French);
        EXPECT_EQ(c.message.Title.English, c.title.English);
        EXPECT_EQ(c.message.Title.French, c.title.French);
        EXPECT_EQ(c.message.Icon, c.icon);
        EXPECT_EQ(c.message.Buttons, c.buttons);
    }
}

// ---------------------------------------------------------------- replacement

// 42 built-in references, then the user references given.
struct ReferenceLists {
    std::vector<std::string> titles, letters, wads;
    explicit ReferenceLists(const std::vector<WadReference>& user) {
        for (std::size_t i = 0; i < BuiltInReferenceCount; ++i) {
            titles.push_back("Built-in " + std::to_string(i));
            letters.push_back("b" + std::to_string(i));
            wads.push_back("BUILTIN" + std::to_string(i));
        }
        for (const WadReference& r : user) {
            titles.push_back(r.Title);
            letters.push_back(r.Letter);
            wads.push_back(r.WadName);
        }
    }
};

TEST(ReplaceLetter, FirstOccurrencePerLineAndEveryLetterItem) {
    const ReferenceLists refs(
        {{"Caves", "ab", "CAVES"}, {"City, part 2", "cd", "CITY"}, {"Caves copy", "ab", "CAVES2"}});
    const std::string tail(300, 'x');
    const std::vector<std::string> lines = {
        Line("#ab"),
        Line("#ab #ab"), // only the first occurrence
        Line("#cd #ab"),
        Line("#abc"), // the start of a longer tag is replaced too
        Line("#cd"),
        Line("#ab ") + tail, // a long line keeps all its text
        Line("#AB"),
        // only the tag area: never a sample or the name
        "A:\tdoor#ab\tVOL10\t#cd",
        "DOOR #ab OPEN:\tdoor#ab\tVOL10\t#ab",
    };
    const LetterReplacement r =
        ReplaceLetter(lines, refs.titles, refs.letters, refs.wads, "ab", "zq");
    EXPECT_EQ(r.Lines, (std::vector<std::string>{Line("#zq"), Line("#zq #ab"), Line("#cd #zq"),
                                                 Line("#zqc"), Line("#cd"), Line("#zq ") + tail,
                                                 Line("#AB"), "A:\tdoor#ab\tVOL10\t#cd",
                                                 "DOOR #ab OPEN:\tdoor#ab\tVOL10\t#zq"}));
    EXPECT_EQ(r.ChangedLines, (std::vector<std::size_t>{0, 1, 2, 3, 5, 8}));
    EXPECT_EQ(r.Letters[42], "zq");
    EXPECT_EQ(r.Letters[43], "cd");
    EXPECT_EQ(r.Letters[44], "zq"); // every item with the old letter
    EXPECT_EQ(r.Letters[0], "b0");

    // Bruitel.paw: the user references from index 42, in index order, with the new letter
    EXPECT_EQ(r.UserReferenceFile, "\"Caves\",\"zq\",\"CAVES\"\r\n"
                                   "\"City, part 2\",\"cd\",\"CITY\"\r\n"
                                   "\"Caves copy\",\"zq\",\"CAVES2\"\r\n");
    const auto back = ParseReferenceFile(r.UserReferenceFile);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[1], (WadReference{"City, part 2", "cd", "CITY"}));
}

TEST(ReplaceLetter, SecondOfTwoUserReferencesRewritesBothInOrder) {
    const ReferenceLists refs({{"First", "ab", "ONE"}, {"Second", "cd", "TWO"}});
    const LetterReplacement r =
        ReplaceLetter({Line("#cd")}, refs.titles, refs.letters, refs.wads, "cd", "ef");
    EXPECT_EQ(r.UserReferenceFile, "\"First\",\"ab\",\"ONE\"\r\n\"Second\",\"ef\",\"TWO\"\r\n");
    EXPECT_EQ(r.Lines[0], Line("#ef"));
}

TEST(ReplaceLetter, NoUserReferenceGivesAnEmptyFileAndShortListsAreSafe) {
    const ReferenceLists refs({});
    EXPECT_EQ(ReplaceLetter({}, refs.titles, refs.letters, refs.wads, "ab", "cd").UserReferenceFile,
              "");
    // a WAD name without title or letter is written with empty fields
    std::vector<std::string> wads = refs.wads;
    wads.push_back("LONE");
    EXPECT_EQ(UserReferenceFileContent(refs.titles, refs.letters, wads), "\"\",\"\",\"LONE\"\r\n");
}

TEST(ReplaceLetter, Question) {
    const MessageText q = ReplaceLetterQuestion("ab", "zq", "CAVES");
    EXPECT_EQ(q.Text.English, "Replace #ab letter by #zq for all the sounds of the wad [CAVES]\n"
                              "Don't forget to apply modifications to sounds.txt to validate the "
                              "new letter");
    EXPECT_EQ(q.Text.French, "Remplacer la lettre #ab par #zq pour tous les sons du wad [CAVES]\n"
                             "N'oubliez pas d'appliquer les modifications à sounds.txt pour "
                             "valider la nouvelle lettre");
    EXPECT_EQ(q.Buttons, MessageButtonsKind::YesNo);
}

TEST(WriteUserReferenceFile, ReplacesTheFileUnderItsRealName) {
    TempFolder folder;
    folder.write("BRUITEL.PAW", "old");
    ASSERT_TRUE(WriteUserReferenceFile(folder.path(), "\"T\",\"ab\",\"W\"\r\n").ok());
    EXPECT_EQ(ReadWholeFile(folder.path() / "BRUITEL.PAW").value(), "\"T\",\"ab\",\"W\"\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "Bruitel.paw") &&
                 !fs::equivalent(folder.path() / "Bruitel.paw", folder.path() / "BRUITEL.PAW"));

    TempFolder empty;
    ASSERT_TRUE(WriteUserReferenceFile(empty.path(), "").ok());
    EXPECT_TRUE(fs::exists(empty.path() / "Bruitel.paw"));
}

TEST(WriteUserReferenceFile, FailureIsReported) {
    TempFolder folder;
    const fs::path notAFolder = folder.write("program", "a file, not a folder");
    const Status s = WriteUserReferenceFile(notAFolder, "\"T\",\"ab\",\"W\"\r\n");
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.error().empty());
    EXPECT_EQ(ReadWholeFile(notAFolder).value(), "a file, not a folder");
    const MessageText m = UserReferencesNotSavedMessage("/x/Bruitel.paw", {"Replace", "Remplacer"});
    EXPECT_EQ(m.Icon, MessageIconKind::Critical);
    EXPECT_NE(m.Text.English.find("/x/Bruitel.paw"), std::string::npos);
}

} // namespace
} // namespace bruitel
