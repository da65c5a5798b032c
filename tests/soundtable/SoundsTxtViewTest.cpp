/*
 * Tests the sounds.txt viewer helpers. SoundsTxtViewText turns the bytes of the file into the text
 * the viewer shows. ViewerSearch walks through the occurrences of a searched text, keeping where
 * the next search starts in SearchPos. ReadDialogFolders takes the level editor folders from a
 * parameter file in the program folder and falls back on the current ones.
 * SoundsTxtUnreadableMessage builds the two-language message box for an unreadable file. Each
 * table of cases runs through one parameterized test body, and the PrintTo overloads give gtest
 * short case names and (start, length) hits in failure texts.
 */
#include "soundtable/SoundsTxtView.h"

#include "TempFolder.h"
#include "soundtable/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using Hit = ViewerSearch::Hit;

} // namespace
// Read as (start, length) in failure texts.
void PrintTo(const ViewerSearch::Hit& hit, std::ostream* out) {
    *out << "(" << hit.Start << ", " << hit.Length << ")";
}
namespace {

// One viewer case: the name printed on failure, the file content as read with its CRLF or LF line
// ends, and the text the viewer must show.
struct ViewTextCase {
    const char* name;
    std::string file;
    std::string viewed;
};
void PrintTo(const ViewTextCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundsTxtViewTextTest : public ::testing::TestWithParam<ViewTextCase> {};

// The file is split into lines, a final line end does not start a new line, leading empty lines
// are dropped, and the rest is joined with "\n". For example, "\nA:\nB:\n" gives the lines "",
// "A:" and "B:", which become "A:\nB:". Empty lines after the first kept line stay, so "\r\n\r\n"
// at the end of the first case leaves one trailing "\n".
TEST_P(SoundsTxtViewTextTest, ShowsTheFileFromItsFirstNonEmptyLine) {
    EXPECT_EQ(SoundsTxtViewText(GetParam().file), GetParam().viewed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundsTxtViewTextTest,
    ::testing::Values(
        ViewTextCase{"LeadingEmptyLinesDroppedLaterOnesKept",
                     "\r\n\r\nHeader without colon\r\n\r\nDOOR:\tdoor\tVOL10\r\n"
                     "-- no colon here\r\n\r\n",
                     "Header without colon\n\nDOOR:\tdoor\tVOL10\n-- no colon here\n"},
        ViewTextCase{"NoLineEndAfterTheLast", "A:\r\nB:", "A:\nB:"},
        ViewTextCase{"LineFeedsAlone", "\nA:\nB:\n", "A:\nB:"},
        // a line of blanks is not empty
        ViewTextCase{"BlankLineIsKept", "  \r\nA:\r\n", "  \nA:"},
        ViewTextCase{"EmptyFile", "", ""}, ViewTextCase{"OnlyEmptyLines", "\r\n\r\n", ""}));

// Every hit of a walk of searches from the start, until one finds nothing.
std::vector<Hit> Walk(std::string_view viewed, std::string_view text, bool caseSensitive,
                      ViewerSearch& search) {
    std::vector<Hit> hits;
    while (const auto hit = search.FindNext(viewed, text, caseSensitive)) {
        hits.push_back(*hit);
        // No correct walk gives more hits than the viewed text has positions plus one, because an
        // empty text gives one hit per position. Past that bound the loop stops, so a search that
        // never returns nothing fails the test instead of hanging it.
        if (hits.size() > viewed.size() + 1)
            break; // a walk that never ends
    }
    return hits;
}

struct SearchCase {
    const char* name;
    std::string viewed;
    std::string text;
    bool caseSensitive;
    std::vector<Hit> hits;
    // The expected SearchPos after the walk: one past the start of the last hit, or 0 if nothing
    // was found.
    std::size_t endPos; // SearchPos after the walk
};
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewerSearchWalk : public ::testing::TestWithParam<SearchCase> {};

// A walk ends at the first search that finds nothing. That failed search, and any press after it,
// must leave SearchPos where the last hit put it.
TEST_P(ViewerSearchWalk, FindsEveryOccurrenceThenNothing) {
    const SearchCase& c = GetParam();
    ViewerSearch search;
    EXPECT_EQ(Walk(c.viewed, c.text, c.caseSensitive, search), c.hits);
    EXPECT_EQ(search.SearchPos, c.endPos);
    // a further press changes nothing
    EXPECT_EQ(search.FindNext(c.viewed, c.text, c.caseSensitive), std::nullopt);
    EXPECT_EQ(search.SearchPos, c.endPos);
}

// After a hit, SearchPos is that hit's start plus one, so overlapping occurrences are found. In
// "aaa" the text "aa" is found at 0, then at 1, and the walk ends with SearchPos 2.
INSTANTIATE_TEST_SUITE_P(
    Searches, ViewerSearchWalk,
    ::testing::Values(
        SearchCase{"SmallLettersFindCapitalsWithoutCase",
                   "A:\ta\tVOL10\nB:\tvol\tVol9",
                   "vol",
                   false,
                   {{5, 3}, {14, 3}, {18, 3}},
                   19},
        SearchCase{
            "SmallLettersWithCase", "A:\ta\tVOL10\nB:\tvol\tVol9", "vol", true, {{14, 3}}, 15},
        SearchCase{"CapitalsWithCase", "A:\ta\tVOL10\nB:\tvol\tVol9", "VOL", true, {{5, 3}}, 6},
        SearchCase{"OverlappingOccurrences", "aaa", "aa", false, {{0, 2}, {1, 2}}, 2},
        // accented letters too (Windows-1252 e acute and E acute)
        SearchCase{"AccentedWithoutCase", "caf\xE9 CAF\xC9", "caf\xE9", false, {{0, 4}, {5, 4}}, 6},
        // an empty text selects nothing and moves the start one character on at each press
        SearchCase{"EmptyText", "abc", "", false, {{0, 0}, {1, 0}, {2, 0}}, 3},
        SearchCase{"NotFound", "abc", "x", false, {}, 0},
        SearchCase{"EmptyViewedText", "", "a", false, {}, 0}));

// SearchPos is where the next search begins. An occurrence that starts exactly there is found, and
// one that starts before it is skipped.
TEST(ViewerSearch, StartsAtTheClickedPositionAndAgainFromZero) {
    const std::string viewed = "DOOR:\tdoor\nDOOR2:\tdoor2";
    ViewerSearch search;
    search.SearchPos = 3; // clicked inside the first "DOOR"
    EXPECT_EQ(search.FindNext(viewed, "door", false), (Hit{6, 4}));
    search.SearchPos = 6; // clicked on the start of an occurrence: that one is found
    EXPECT_EQ(search.FindNext(viewed, "door", false), (Hit{6, 4}));
    search.SearchPos = 0; // "Begining of File"
    EXPECT_EQ(search.FindNext(viewed, "door", false), (Hit{0, 4}));
}

// The current folders play the main window's folders. ProgramFolder points at the temporary
// folder, where each test writes the parameter file that ReadDialogFolders reads.
class ReadDialogFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.ok());
        current.ProgramFolder = root.path();
        current.LevelEditorDrive = "/h\\";
        current.LevelEditorFolder = "/home/main/trle/";
    }
    TempFolder root;
    Folders current;
};

TEST_F(ReadDialogFoldersTest, TakesTheLevelEditorFolderOfTheParameterFile) {
    // The parameter file holds quoted items, one per line. The first item becomes LevelEditorDrive
    // and the second LevelEditorFolder, while ProgramFolder keeps the current value.
    root.write(std::string(ParameterFileName), "\"/o\\\"\r\n\"/other/trle/\"\r\n\"ca\"\r\n");
    const Folders read = ReadDialogFolders(current);
    EXPECT_EQ(read.LevelEditorFolder, "/other/trle/");
    EXPECT_EQ(read.LevelEditorDrive, "/o\\");
    EXPECT_EQ(read.ProgramFolder, current.ProgramFolder);
}

TEST_F(ReadDialogFoldersTest, KeepsTheMainWindowsFoldersWithoutAUsableFile) {
    EXPECT_EQ(ReadDialogFolders(current).LevelEditorFolder, current.LevelEditorFolder);
    // A missing file, or one with only a drive item, keeps the current level editor folder.
    root.write(std::string(ParameterFileName), "\"/o\\\"\r\n");
    const Folders oneItem = ReadDialogFolders(current);
    EXPECT_EQ(oneItem.LevelEditorFolder, current.LevelEditorFolder);

    // An empty folder item would make every folder relative to the working folder.
    root.write(std::string(ParameterFileName), "\"/o\\\"\r\n\"\"\r\n\"ca\"\r\n");
    const Folders emptyItem = ReadDialogFolders(current);
    EXPECT_EQ(emptyItem.LevelEditorFolder, current.LevelEditorFolder);
    EXPECT_EQ(emptyItem.LevelEditorDrive, current.LevelEditorDrive);
    // The sound table folder is derived from the drive and folder, so an empty item must change
    // neither of them.
    EXPECT_EQ(emptyItem.SoundTableFolder(), current.SoundTableFolder());
}

// The message gives its text in English and French with the folder on its own line, uses
// sounds.txt as the title, and has an exclamation icon and one Ok button.
TEST(SoundsTxtUnreadableMessage, NamesTheFolderInBothLanguages) {
    EXPECT_EQ(SoundsTxtUnreadableMessage("/trle/sound/LevelSFX Creator/", ""),
              (MessageText{{"The file [sounds.txt] cannot be read\nin /trle/sound/LevelSFX "
                            "Creator/",
                            "Le fichier [sounds.txt] ne peut pas être lu\ndans "
                            "/trle/sound/LevelSFX Creator/"},
                           {"sounds.txt", "sounds.txt"},
                           MessageIconKind::Exclamation,
                           MessageButtonsKind::Ok}));
    // A non-empty second argument is added after the folder on a line of its own.
    EXPECT_EQ(SoundsTxtUnreadableMessage("/f/", "Permission denied").Text.English,
              "The file [sounds.txt] cannot be read\nin /f/\nPermission denied");
}

} // namespace
} // namespace bruitel
