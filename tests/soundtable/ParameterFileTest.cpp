/*
 * Exercises the parameter file reader and writer: items 1 to 16 are text items and flags, followed
 * by colour values. ReadParameterFile takes the content and a starting ParameterFile. Colour
 * values of -1 or outside 0 to 0xFFFFFF keep what the start held, and when the file ends early the
 * last text read runs on into later items. FormatParameterFile writes all 28 lines, and what it
 * writes reads back equal. Further tests derive the first-start drive and folder from the level
 * editor's path, recognise its program names, and rewrite only items 1 and 2 of an existing file.
 */
#include "soundtable/ParameterFile.h"
#include "TableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace bruitel {
namespace {

using testing::CrLf;

// The start is a default ParameterFile, so every expected value in the cases below is the reader's
// own default.
ParameterFile Read(const std::string& content) {
    return ReadParameterFile(content, {});
}

// The arguments follow the DisplayOptions fields in the order the writer puts them as items 9 to
// 16, as the round trip below shows.
DisplayOptions Flags(bool wadFunctions, bool pgmFunctions, bool modifications, bool editFunctions,
                     bool wads, bool lettersObjects, bool samples, bool lineInSoundsTxt) {
    DisplayOptions d;
    d.WadFunctions = wadFunctions;
    d.PgmFunctions = pgmFunctions;
    d.Modifications = modifications;
    d.EditFunctions = editFunctions;
    d.Wads = wads;
    d.LettersObjects = lettersObjects;
    d.Samples = samples;
    d.LineInSoundsTxt = lineInSoundsTxt;
    return d;
}

TEST(ParameterFile, FirstStartFileGivesTheDefaults) {
    // A first-start file holds only the two location items, each quoted and ended by CR LF.
    const std::string content = FormatFirstStartParameterFile("C:\\", "C:\\trle\\");
    EXPECT_EQ(content, "\"C:\\\"\r\n\"C:\\trle\\\"\r\n");
    ParameterFile start;
    start.Letter = "old";
    start.WadName = "OLD";
    start.French = true;
    start.CkEmpty = true;
    // Even though the start sets Letter, WadName, French and CkEmpty, reading this short file
    // gives their defaults. Only WadFunctions and Modifications are on.
    const ParameterFile p = ReadParameterFile(content, start);
    EXPECT_EQ(p.LevelEditorDrive, "C:\\");
    EXPECT_EQ(p.LevelEditorFolder, "C:\\trle\\");
    EXPECT_EQ(p.Letter, "");
    EXPECT_EQ(p.WadName, "");
    EXPECT_FALSE(p.French);
    EXPECT_FALSE(p.CkEmpty);
    EXPECT_FALSE(p.CkLoadSAM);
    EXPECT_EQ(p.NotepadMode, "MAX");
    const DisplayOptions expected = Flags(true, false, true, false, false, false, false, false);
    EXPECT_EQ(p.StartupDisplay, expected);
    EXPECT_EQ(p.CurrentDisplay, expected);
    EXPECT_EQ(p.Colors, DefaultColorPairs());
}

// Shorter files and odd values: what each rule gives.
struct ReadCase {
    const char* name;
    std::vector<std::string> fields;
    bool french;
    std::string notepad;
    DisplayOptions display;
};

// Google Test prints a parameter through PrintTo, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ParameterFileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ParameterFileReadTest, Reads) {
    const ReadCase& c = GetParam();
    // No case reaches item 17, so the colours must stay the defaults. Both displays are checked
    // because reading sets each from the same items.
    const ParameterFile p = Read(CrLf(c.fields));
    EXPECT_EQ(p.French, c.french);
    EXPECT_EQ(p.NotepadMode, c.notepad);
    EXPECT_EQ(p.StartupDisplay, c.display);
    EXPECT_EQ(p.CurrentDisplay, c.display);
    EXPECT_EQ(p.Colors, DefaultColorPairs());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterFileReadTest,
    ::testing::Values(
        // lower-case "f" is not French; the running text "f" reaches items 6 to 8 only
        ReadCase{"ends after a lower-case f",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"ca\"", "\"CASTLE\"", "\"f\""},
                 false,
                 "MAX",
                 Flags(true, false, true, false, false, false, false, false)},
        ReadCase{"ends after item 5 F",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"ca\"", "\"CASTLE\"", "\"F\""},
                 true,
                 "MAX",
                 Flags(true, false, true, false, false, false, false, false)},
        ReadCase{"item 7 Max reads back MAX",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"\"", "\"\"", "\"E\"", "\"N\"", "\"Max\""},
                 false,
                 "MAX",
                 Flags(true, false, true, false, false, false, false, false)},
        ReadCase{"item 7 NOR",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"\"", "\"\"", "\"E\"", "\"N\"", "\"NOR\""},
                 false,
                 "NOR",
                 Flags(true, false, true, false, false, false, false, false)},
        // item 11 reads nothing and keeps item 10's "N": off
        ReadCase{"ends after item 10 N",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"\"", "\"\"", "\"E\"", "\"N\"", "\"NOR\"", "\"N\"",
                  "\"N\"", "\"N\""},
                 false,
                 "NOR",
                 Flags(false, false, false, false, false, false, false, false)},
        // item 10's "O" carries on to items 11 to 15; item 16 starts empty again
        ReadCase{"ends after item 10 O",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"\"", "\"\"", "\"E\"", "\"N\"", "\"NOR\"", "\"N\"",
                  "\"N\"", "\"O\""},
                 false,
                 "NOR",
                 Flags(false, true, true, true, true, true, true, false)},
        // item 11 empty is on; another value is off
        ReadCase{"item 11 empty and other value",
                 {"\"C:\\\"", "\"C:\\t\\\"", "\"\"", "\"\"", "\"E\"", "\"N\"", "\"NOR\"", "\"N\"",
                  "\"x\"", "\"x\"", "\"\"", "\"x\"", "\"x\"", "\"x\"", "\"x\"", "\"x\""},
                 false,
                 "NOR",
                 Flags(false, false, true, false, false, false, false, false)}));

// A complete items 1 to 16 with every display flag "O", so the colour tests can append their
// values from item 17.
std::vector<std::string> SixteenItems() {
    return {"\"C:\\\"", "\"C:\\trle\\\"", "\"ca\"", "\"CASTLE\"", "\"E\"", "\"N\"",
            "\"MAX\"",  "\"N\"",          "\"O\"",  "\"O\"",      "\"O\"", "\"O\"",
            "\"O\"",    "\"O\"",          "\"O\"",  "\"O\""};
}

TEST(ParameterFile, FileEndingInsideTheColourBlockRepeatsTheLastColour) {
    std::vector<std::string> fields = SixteenItems();
    // 100 and 200 fill pair 0. 300 becomes pair 1's Back, and with the file ended it repeats into
    // every later value, Text included.
    fields.insert(fields.end(), {"100", "200", "300"});
    const ParameterFile p = Read(CrLf(fields));
    EXPECT_EQ(p.Colors[0], (ColorPair{100, 200}));
    for (std::size_t i = 1; i < ColorPairCount; ++i)
        EXPECT_EQ(p.Colors[i], (ColorPair{300, 300})) << i;
}

TEST(ParameterFile, MinusOneColourIsNotTaken) {
    std::vector<std::string> fields = SixteenItems();
    // Reading in order gives: pair 0 Back is -1 and keeps its default, pair 0 Text is 5, pair 1
    // Back is 6, and pair 1 Text is -1 and keeps the start's 77.
    fields.insert(fields.end(), {"-1", "5", "6", "-1"}); // the file ends on -1
    ParameterFile start;
    start.Colors[1].Text = 77;
    const ParameterFile p = ReadParameterFile(CrLf(fields), start);
    EXPECT_EQ(p.Colors[0].Back, DefaultColorPairs()[0].Back);
    EXPECT_EQ(p.Colors[0].Text, 5u);
    EXPECT_EQ(p.Colors[1].Back, 6u);
    EXPECT_EQ(p.Colors[1].Text, 77u); // -1 keeps the value the program held
    for (std::size_t i = 2; i < ColorPairCount; ++i)
        EXPECT_EQ(p.Colors[i], DefaultColorPairs()[i]) << i;
}

TEST(ParameterFile, ColourOutsideTheColourRangeIsNotTaken) {
    std::vector<std::string> fields = SixteenItems();
    // -5 and 99999999999 are both refused for pair 0. 16777215 is 0xFFFFFF, the top of the range,
    // and is taken as pair 1's Back.
    fields.insert(fields.end(), {"-5", "99999999999", "16777215"});
    const ParameterFile p = Read(CrLf(fields));
    EXPECT_EQ(p.Colors[0], DefaultColorPairs()[0]);
    EXPECT_EQ(p.Colors[1].Back, 0xFFFFFFu);
}

TEST(ParameterFile, FullRoundTripOfTwentyEightItems) {
    ParameterFile p;
    p.LevelEditorDrive = "D:\\";
    p.LevelEditorFolder = "D:\\Games\\trle, new\\";
    p.Letter = "ca";
    p.WadName = "CASTLE";
    p.French = true;
    p.CkEmpty = true;
    p.NotepadMode = "NOR";
    p.CkLoadSAM = true;
    p.StartupDisplay = Flags(false, true, false, true, true, false, true, true);
    p.CurrentDisplay = p.StartupDisplay;
    // Every pair gets a distinct Back and Text, so a pair written out of place would show. Pair 0
    // writes 0x010203 and 0xF0F0F0.
    for (std::size_t i = 0; i < ColorPairCount; ++i)
        p.Colors[i] = {static_cast<ColorValue>(0x010203 * (i + 1)),
                       static_cast<ColorValue>(0xF0F0F0 - i)};

    const std::string content = FormatParameterFile(p);
    // rfind from position 0 is a prefix test: it returns 0 only when the content starts with these
    // items. French true is written "F", CkEmpty and CkLoadSAM are written "O", and the folder
    // with its comma stays quoted.
    EXPECT_EQ(
        content.rfind("\"D:\\\"\r\n\"D:\\Games\\trle, new\\\"\r\n\"ca\"\r\n\"CASTLE\"\r\n"
                      "\"F\"\r\n\"O\"\r\n\"NOR\"\r\n\"O\"\r\n"
                      "\"N\"\r\n\"O\"\r\n\"N\"\r\n\"O\"\r\n\"O\"\r\n\"N\"\r\n\"O\"\r\n\"O\"\r\n"
                      "66051\r\n15790320\r\n",
                      0),
        0u);
    // 28 line ends make 16 items plus 12 colour values, two for each of ColorPairCount pairs,
    // written Back then Text.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 28);

    ParameterFile other;
    // A start with a different pair 0 shows that the read values replace the start's, rather than
    // the start happening to match p.
    other.Colors[0] = {1, 2};
    EXPECT_EQ(ReadParameterFile(content, other), p);
}

TEST(ParameterFile, WritesStartupDisplayNotWhatIsShown) {
    ParameterFile p;
    p.StartupDisplay = Flags(true, false, false, false, false, false, false, false);
    p.CurrentDisplay = Flags(false, true, true, true, true, true, true, true);
    p.NotepadMode = "Max"; // the design caption
    // Only StartupDisplay is saved, so reading sets CurrentDisplay to it too. The caption "Max" is
    // written in the form read back as "MAX".
    const ParameterFile back = Read(FormatParameterFile(p));
    EXPECT_EQ(back.StartupDisplay, p.StartupDisplay);
    EXPECT_EQ(back.CurrentDisplay, p.StartupDisplay);
    EXPECT_EQ(back.NotepadMode, "MAX");
    EXPECT_FALSE(back.French);
}

TEST(ParameterFile, TextItemsThatCannotBeWrittenKeepTheFileInPlace) {
    ParameterFile p;
    p.LevelEditorFolder = "C:\\tr\"le\r\n\\";
    p.Letter = "c\"a";
    p.CkLoadSAM = true;
    // The writer drops the double quote and the CR LF from text items, so the later items keep
    // their positions. CkLoadSAM and the colours still read back.
    const ParameterFile back = Read(FormatParameterFile(p));
    EXPECT_EQ(back.LevelEditorFolder, "C:\\trle\\");
    EXPECT_EQ(back.Letter, "ca");
    EXPECT_TRUE(back.CkLoadSAM);
    EXPECT_EQ(back.Colors, p.Colors);
}

// An unquoted item may hold a double quote, a quoted one a line end: both are read without
// them, so that the next save writes what was read.
TEST(ParameterFile, TextItemsAreReadAsTheyCanBeWrittenBack) {
    const std::string content = "C:\\\r\n\"C:\\tr\r\nle\\\"\r\nc\"a\r\nCAS\"TLE\r\n";
    const ParameterFile read = Read(content);
    EXPECT_EQ(read.LevelEditorFolder, "C:\\trle\\");
    EXPECT_EQ(read.Letter, "ca");
    EXPECT_EQ(read.WadName, "CASTLE");
    // Formatting what was read and reading it again gives the same values.
    EXPECT_EQ(Read(FormatParameterFile(read)), read);
}

TEST(ParameterFile, WadNameThatLeavesItsFolderIsReadEmpty) {
    std::vector<std::string> fields = SixteenItems();
    // A wad name climbing out with ".." is read as empty, while a plain name in the same position
    // is kept.
    fields[3] = "\"..\\..\\evil\"";
    EXPECT_EQ(Read(CrLf(fields)).WadName, "");
    fields[3] = "\"CASTLE\"";
    EXPECT_EQ(Read(CrLf(fields)).WadName, "CASTLE");
}

TEST(ParameterFile, ReadLevelEditorFolderTakesTheFirstTwoItems) {
    ParameterFile p;
    p.LevelEditorDrive = "E:\\";
    p.LevelEditorFolder = "E:\\trle\\";
    EXPECT_EQ(ReadLevelEditorFolder(FormatParameterFile(p)),
              (LevelEditorLocation{"E:\\", "E:\\trle\\"}));
    // The second argument supplies each location item the content lacks. A file with only the
    // drive keeps the given folder, and empty content keeps both.
    EXPECT_EQ(ReadLevelEditorFolder("\"E:\\\"\r\n", {"x", "y"}),
              (LevelEditorLocation{"E:\\", "y"}));
    EXPECT_EQ(ReadLevelEditorFolder("", {"x", "y"}), (LevelEditorLocation{"x", "y"}));
}

TEST(ParameterFile, TruncatedOrGarbageFileNeverFails) {
    ParameterFile full;
    full.LevelEditorDrive = "C:\\";
    full.LevelEditorFolder = "C:\\trle\\";
    full.Letter = "ca";
    const std::string content = FormatParameterFile(full);
    // Cutting the written file at every length must never yield a drive longer than three
    // characters.
    for (std::size_t n = 0; n <= content.size(); ++n) {
        const ParameterFile p = Read(content.substr(0, n));
        EXPECT_LE(p.LevelEditorDrive.size(), 3u) << n;
    }
    // The fixed seed makes the 300 random files the same on every run. The alphabet mixes quotes,
    // line ends, commas, flag letters, digits, minus, a tab and high bytes.
    std::mt19937 random(7);
    const std::string alphabet = "\"\r\n,O N-1234567890xF\t\x80\xff";
    for (int round = 0; round < 300; ++round) {
        std::string garbage;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            garbage += alphabet[random() % alphabet.size()];
        const ParameterFile p = Read(garbage);
        // Whatever the input, the notepad mode is one of the two known values and every colour
        // stays within 0xFFFFFF.
        EXPECT_TRUE(p.NotepadMode == "MAX" || p.NotepadMode == "NOR");
        for (const ColorPair& pair : p.Colors) {
            EXPECT_LE(pair.Back, 0xFFFFFFu);
            EXPECT_LE(pair.Text, 0xFFFFFFu);
        }
    }
}

struct FirstStartCase {
    const char* path;
    bool ok;
    const char* drive;
    const char* folder;
};

void PrintTo(const FirstStartCase& c, std::ostream* os) {
    *os << c.path;
}

class FirstStartFoldersTest : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStartFoldersTest, Derives) {
    const FirstStartCase& c = GetParam();
    const Result<LevelEditorLocation> location = FirstStartFolders(c.path);
    ASSERT_EQ(location.ok(), c.ok) << c.path;
    if (!c.ok) {
        // A refused path must carry a non-empty error message.
        EXPECT_FALSE(location.error().empty());
        return;
    }
    EXPECT_EQ(location->Drive, c.drive);
    EXPECT_EQ(location->Folder, c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FirstStartFoldersTest,
    ::testing::Values(FirstStartCase{"C:\\Program Files (x86)\\Core Design\\trle\\NGLE.EXE", true,
                                     "C:\\", "C:\\Program Files (x86)\\Core Design\\trle\\"},
                      FirstStartCase{"c:\\trle\\ngle.exe", true, "c:\\", "c:\\trle\\"},
                      FirstStartCase{"D:\\trle\\Ngle.Exe", true, "D:\\", "D:\\trle\\"},
                      FirstStartCase{"C:\\trle\\winroomedit.exe", true, "C:\\", "C:\\trle\\"},
                      FirstStartCase{"C:\\trle\\WINROOMEDIT.EXE", true, "C:\\", "C:\\trle\\"},
                      // any other name loses 15 characters, and the folder gets its separator
                      FirstStartCase{"D:\\levels\\trle\\tomb4.exe", true, "D:\\", "D:\\levels\\"},
                      FirstStartCase{"/home/me/trle/ngle.exe", true, "/h\\", "/home/me/trle/"},
                      FirstStartCase{"/home/me/levels/trle/tomb4.exe", true, "/h\\",
                                     "/home/me/levels/"},
                      FirstStartCase{"ngle.exe", false, "", ""},
                      FirstStartCase{"C:\\tomb4.exe", false, "", ""},
                      FirstStartCase{"", false, "", ""}));

TEST(IsLevelEditorProgramTest, OnlyTheLevelEditorsProgramsInAnyLetterCase) {
    // The last path component must be one of the two program names in any case. Its folder does
    // not matter, and a bare "ngle.exe" counts.
    for (const char* path : {"C:\\trle\\ngle.exe", "C:\\trle\\NGLE.EXE", "/home/me/trle/Ngle.Exe",
                             "C:\\trle\\winroomedit.exe", "/trle/WinRoomEdit.EXE", "ngle.exe"})
        EXPECT_TRUE(IsLevelEditorProgram(path)) << path;
    // A longer name, an extra extension, a trailing separator or a program name used as a folder
    // is not a match.
    for (const char* path :
         {"/home/me/trle/script/script.txt", "C:\\trle\\tomb4.exe", "C:\\trle\\myngle.exe",
          "C:\\trle\\ngle.exe.txt", "C:\\trle\\ngle.exe\\", "C:\\ngle.exe\\tomb4.exe", ""})
        EXPECT_FALSE(IsLevelEditorProgram(path)) << path;
}

// A new location of the level editor replaces items 1 and 2 and keeps the rest as it is.
struct LocationCase {
    const char* name;
    std::string content;
    std::string expected;
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceLevelEditorLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ReplaceLevelEditorLocationTest, KeepsEveryLaterItem) {
    const LocationCase& c = GetParam();
    // Besides the exact text, the test reads both versions and checks that nothing but items 1 and
    // 2 changed.
    const std::string replaced = ReplaceLevelEditorLocation(c.content, "D:\\", "D:\\trle\\");
    EXPECT_EQ(replaced, c.expected);
    const ParameterFile before = Read(c.content);
    ParameterFile after = Read(replaced);
    EXPECT_EQ(after.LevelEditorDrive, "D:\\");
    EXPECT_EQ(after.LevelEditorFolder, "D:\\trle\\");
    after.LevelEditorDrive = before.LevelEditorDrive;
    after.LevelEditorFolder = before.LevelEditorFolder;
    EXPECT_EQ(after, before);
}

const std::string NewLocation = "\"D:\\\"\r\n\"D:\\trle\\\"\r\n";

// The fourth argument names each instance after its case. Google Test allows only letters, digits
// and underscores in these names, which is why these cases, unlike the read cases, use CamelCase.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceLevelEditorLocationTest,
    ::testing::Values(
        LocationCase{"TwoItems", CrLf({"\"C:\\\"", "\"C:\\old\\\""}), NewLocation},
        // a hand-written item in another form stays exactly as it was
        LocationCase{
            "LaterItemsByteForByte",
            CrLf({"\"C:\\\"", "\"C:\\old\\\"", "\"ca\"", "\"CASTLE\"", "F", "\"O\"", "\"nor\""}) +
                "1,2\n",
            NewLocation + CrLf({"\"ca\"", "\"CASTLE\"", "F", "\"O\"", "\"nor\""}) + "1,2\n"},
        // two items on one line, the third after a comma
        LocationCase{"ItemsSharingALine", "\"C:\\\",\"C:\\old\\\",\"ca\"\r\n\"CASTLE\"\r\n",
                     NewLocation + "\"ca\"\r\n\"CASTLE\"\r\n"},
        LocationCase{"NoLineEndAfterTheFolder", "\"C:\\\"\r\n\"C:\\old\\\"", NewLocation},
        LocationCase{"OneItem", "\"C:\\\"\r\n", NewLocation},
        LocationCase{"Empty", "", NewLocation}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bruitel
