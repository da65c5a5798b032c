// Folder and file names beyond ASCII: the conversions between the program's texts (folder texts,
// UTF-8 on Windows; names from table files, Windows-1252) and paths, the folders of the parameter
// file, and whole level-editor workspaces in folders named with accents and with a letter that
// Windows-1252 cannot hold. Run on every system: on Windows the paths are UTF-16, elsewhere the
// texts are the file system's bytes and pass unchanged.
#include "FixtureBuilder.h"
#include "common/Windows1252.h"
#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/Samples.h"
#include "soundtable/SoundTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// "Niveaux Éléonore" in UTF-8 and in Windows-1252, and "Poziom Łódź" (Ł and ź are not in
// Windows-1252) in UTF-8.
const std::string Eleonore = "Niveaux \xc3\x89l\xc3\xa9onore";
// Each accented letter is one byte here (É is 0xC9, é is 0xE9), against two bytes each in the
// UTF-8 form above, so the two texts differ in length and only the first is valid UTF-8.
const std::string Eleonore1252 = "Niveaux \xc9l\xe9onore";
// The literal is split because a hex escape takes every hex digit that follows, so "\xb3d" would
// run the 'd' into the escape. The break keeps 'd' as its own letter.
const std::string Lodz = "Poziom \xc5\x81\xc3\xb3"
                         "d\xc5\xba";

// A std::u8string source is read as UTF-8 by std::filesystem. On Windows that gives the UTF-16
// path of these letters, and elsewhere the same bytes, whatever the platform's narrow encoding.
fs::path PathOfUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// ---------------------------------------------------------------- UTF-8 and Windows-1252

struct Utf8Case {
    // Printed by PrintTo below, so gtest names a failing case by this description instead of
    // dumping its raw bytes.
    const char* what;
    std::string text;
    // The result IsValidUtf8 must give for text.
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.what;
}

class IsValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, JudgesTheBytes) {
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

// The false cases cover each way bytes can break UTF-8's rules. Eleonore1252 fails because 0xC9
// opens a two-byte sequence and the 'l' after it is no continuation byte.
INSTANTIATE_TEST_SUITE_P(Cases, IsValidUtf8Test,
                         ::testing::Values(Utf8Case{"empty", "", true},
                                           Utf8Case{"ASCII folder", "C:\\trle\\", true},
                                           Utf8Case{"accents", Eleonore, true},
                                           Utf8Case{"letters outside Windows-1252", Lodz, true},
                                           Utf8Case{"four bytes", "\xf0\x9f\x8e\xb5", true},
                                           Utf8Case{"Windows-1252 accents", Eleonore1252, false},
                                           Utf8Case{"cut before its end", "\xc3", false},
                                           Utf8Case{"stray continuation byte", "a\xa9", false},
                                           Utf8Case{"overlong two bytes", "\xc0\xaf", false},
                                           Utf8Case{"overlong three bytes", "\xe0\x80\xaf", false},
                                           Utf8Case{"surrogate", "\xed\xa0\x80", false},
                                           Utf8Case{"above U+10FFFF", "\xf4\x90\x80\x80", false}));

// Each pair is checked in both directions. The unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// become the code point of the same value (0x81 gives C2 81), which is what lets every byte come
// back.
TEST(Windows1252Test, EveryByteGoesToUtf8AndBack) {
    const std::pair<std::string, std::string> cases[] = {
        {Eleonore1252, Eleonore},
        {"\x80", "\xe2\x82\xac"},         // euro sign
        {"\x8a\x9f", "\xc5\xa0\xc5\xb8"}, // S caron, Y diaeresis
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"}, // unassigned
        {"\xa0\xff", "\xc2\xa0\xc3\xbf"},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(Utf8FromWindows1252(bytes), utf8) << utf8;
        EXPECT_EQ(Windows1252FromUtf8(utf8), bytes) << utf8;
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // All 256 bytes in one text must survive the round trip, so no byte, assigned or not, is lost
    // or merged with another.
    EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
}

// Windows1252FromUtf8 gives no form when a letter has no byte in the code page (Ł, ź, the
// four-byte letter), and also when its input is not UTF-8 at all.
TEST(Windows1252Test, ALetterOutsideTheCodePageOrBrokenUtf8HasNoForm) {
    EXPECT_EQ(Windows1252FromUtf8(Lodz), std::nullopt);
    EXPECT_EQ(Windows1252FromUtf8("\xf0\x9f\x8e\xb5"), std::nullopt);
    EXPECT_EQ(Windows1252FromUtf8(Eleonore1252), std::nullopt);
}

// ---------------------------------------------------------------- texts as paths

struct SavedFolderCase {
    const char* what;
    std::string saved;
    // Compared with path.wstring() on Windows only.
    std::wstring onWindows; // the UTF-16 path
    // Compared with path.string() on other systems, where the saved backslashes come out as '/'.
    std::string elsewhere;  // the path's bytes
};

void PrintTo(const SavedFolderCase& c, std::ostream* os) {
    *os << c.what;
}

class SavedFolderPathTest : public ::testing::TestWithParam<SavedFolderCase> {};

// The expectations show that PathFromSavedFolder reads valid UTF-8 as UTF-8 and any other text as
// Windows-1252 on Windows. Elsewhere it keeps the bytes as they are.
TEST_P(SavedFolderPathTest, BecomesThePathOfTheFolder) {
    const SavedFolderCase& c = GetParam();
    const fs::path path = PathFromSavedFolder(c.saved);
#ifdef _WIN32
    EXPECT_EQ(path.wstring(), c.onWindows);
#else
    EXPECT_EQ(path.string(), c.elsewhere);
#endif
}

// 0x8A and 0x9F are continuation bytes that start no UTF-8 sequence, so that text is read as
// Windows-1252 and gives Š and Ÿ on Windows. Elsewhere the same bytes reach the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedFolderPathTest,
    ::testing::Values(SavedFolderCase{"UTF-8 accents", "C:\\" + Eleonore + "\\",
                                      L"C:\\Niveaux \u00c9l\u00e9onore\\", "C:/" + Eleonore + "/"},
                      SavedFolderCase{"saved in Windows-1252 by an earlier version",
                                      "C:\\" + Eleonore1252 + "\\",
                                      L"C:\\Niveaux \u00c9l\u00e9onore\\",
                                      "C:/" + Eleonore1252 + "/"},
                      SavedFolderCase{"letters outside Windows-1252", "C:\\" + Lodz + "\\",
                                      L"C:\\Poziom \u0141\u00f3d\u017a\\", "C:/" + Lodz + "/"},
                      SavedFolderCase{"Windows-1252 letters of 0x80-0x9F", "C:\\\x8a\x9f\\",
                                      L"C:\\\u0160\u0178\\", "C:/\x8a\x9f/"}));

// On Windows PathFromUtf8 also takes text that is not UTF-8 as Windows-1252: Eleonore1252 still
// gives É and é. PathUtf8 turns a path back into the UTF-8 text it came from.
TEST(Utf8PathTest, ANameTheUserChoseIsItsUtf8Letters) {
#ifdef _WIN32
    EXPECT_EQ(PathFromUtf8(Lodz + ".tox").wstring(), L"Poziom \u0141\u00f3d\u017a.tox");
    EXPECT_EQ(PathFromUtf8(Eleonore1252).wstring(), L"Niveaux \u00c9l\u00e9onore");
#else
    EXPECT_EQ(PathFromUtf8(Lodz + ".tox").string(), Lodz + ".tox");
    EXPECT_EQ(PathFromUtf8("a\\b.tox").string(), "a\\b.tox"); // a backslash is no separator here
#endif
    EXPECT_EQ(PathUtf8(PathFromUtf8(Lodz)), Lodz);
}

// PathFromTableName decodes the bytes as Windows-1252 on Windows, an unassigned 0x81 giving
// U+0081. TableNameOf must then give back the same bytes.
TEST(TableNamePathTest, ANameFromATableFileIsItsWindows1252Letters) {
    struct Case {
        std::string name;
        std::wstring onWindows;
    };
    const Case cases[] = {
        {"\xc9t\xe9.wav", L"\u00c9t\u00e9.wav"},
        {"\x8a\x9f.SAM", L"\u0160\u0178.SAM"},
        {"\x81.wav", L"\u0081.wav"},
        {"door1.wav", L"door1.wav"},
    };
    for (const Case& c : cases) {
        const fs::path path = PathFromTableName(c.name);
#ifdef _WIN32
        EXPECT_EQ(path.wstring(), c.onWindows) << c.name;
#else
        EXPECT_EQ(path.string(), c.name);
#endif
        // Only the file name matters to TableNameOf. The parent folder holds letters Windows-1252
        // cannot, yet the name still comes back whole.
        EXPECT_EQ(TableNameOf(PathFromSavedFolder("C:\\" + Lodz + "\\") / path), c.name);
    }
}

// On Windows Ł has no Windows-1252 byte, so the file has no table name. Elsewhere the name is the
// file system's bytes, returned unchanged.
TEST(TableNamePathTest, ANameOutsideTheCodePageHasNoTableNameOnWindows) {
    const fs::path file = PathOfUtf8(Lodz + ".wav");
#ifdef _WIN32
    EXPECT_EQ(TableNameOf(file), std::nullopt);
#else
    EXPECT_EQ(TableNameOf(file), Lodz + ".wav");
#endif
    // A message can still name it.
    EXPECT_EQ(PathUtf8(file), Lodz + ".wav");
}

// FindExisting matches "DOOR1.WAV" to door1.wav regardless of letter case. A neighbour whose name
// has no Windows-1252 form must neither match nor stop the search, and FolderListing::Find must
// agree with FindExisting.
TEST(TableNamePathTest, ANameOutsideTheCodePageIsNoMatchAndBreaksNoLookup) {
    testing_support::TempFolder scratch;
    ASSERT_TRUE(scratch.ok());
    scratch.write(PathOfUtf8(Lodz + ".wav"), "x");
    scratch.write("door1.wav", "RIFF");
    const std::optional<fs::path> found = FindExisting(scratch.path(), "DOOR1.WAV");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), fs::path("door1.wav"));
    EXPECT_EQ(FolderListing(scratch.path()).Find("DOOR1.WAV"), found);
}

// A WAD named with Windows-1252 letters (as the reference files write it) gets its changes file
// under that name, and the next read finds it.
TEST(TableNamePathTest, AWadNamedInWindows1252GetsItsChangesFileUnderThatName) {
    testing_support::TempFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path table = scratch.path() / "sound" / "LevelSFX Creator";
    const fs::path changes = scratch.path() / "program" / "sounds";
    scratch.write(fs::path("sound") / "LevelSFX Creator" / "Sounds.txt", "DOOR:\tdoor1\r\n");
    const std::string wad = "\x8a\xc9T\xc9"; // ŠÉTÉ
    const std::vector<std::string> lines{"DOOR:\tdoor2"};
    // The new lines give DOOR another sample than the original lines, so there is a change to
    // write for this WAD.
    const ApplyOutcome applied =
        ApplyChangesToSoundTable(table, changes, wad, lines, {"DOOR:\tdoor1"});
    ASSERT_TRUE(applied.ok()) << applied.status.error();
    // The changes file is the WAD name plus ".tor", turned into a path the same way as any table
    // name.
    const fs::path written = changes / PathFromTableName(wad + ".tor");
    EXPECT_TRUE(fs::is_regular_file(written));
#ifdef _WIN32
    EXPECT_EQ(written.filename().wstring(), L"\u0160\u00c9T\u00c9.tor");
#endif
    const Result<WadChangesRead> read = ReadWadChanges(changes, wad, lines.size());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Records, (std::vector<WadChangeRecord>{{0, "DOOR:\tdoor2"}}));
}

// ---------------------------------------------------------------- the parameter file's folders

struct ParameterFolderCase {
    const char* what;
    // UTF-8, whatever form the file uses.
    std::string folder;        // as the program holds it
    // Used on Windows only. Elsewhere item 2 is expected to hold the folder's own bytes.
    std::string fileOnWindows; // item 2 as written on Windows
};

void PrintTo(const ParameterFolderCase& c, std::ostream* os) {
    *os << c.what;
}

class ParameterFileFolderTest : public ::testing::TestWithParam<ParameterFolderCase> {};

// Items are quoted and end in CRLF. The drive item `"C:\"` plus CRLF is 7 characters, and the
// folder item adds its two quotes and CRLF, so for "C:\trle\" the prefix compared is 7 + 8 + 4 =
// 19 characters.
TEST_P(ParameterFileFolderTest, IsWrittenInItsFormAndReadsBackTheSame) {
    const ParameterFolderCase& c = GetParam();
    ParameterFile p;
    p.LevelEditorDrive = "C:\\";
    p.LevelEditorFolder = c.folder;
    const std::string content = FormatParameterFile(p);
#ifdef _WIN32
    const std::string expectedItem = c.fileOnWindows;
#else
    const std::string expectedItem = c.folder;
#endif
    EXPECT_EQ(content.substr(0, 7 + expectedItem.size() + 4),
              "\"C:\\\"\r\n\"" + expectedItem + "\"\r\n");
    // Reading the file back must give the folder in the program's UTF-8 form, whichever form it
    // was written in.
    EXPECT_EQ(ReadParameterFile(content, {}), p);
    EXPECT_EQ(ReadLevelEditorFolder(content).Folder, c.folder);

    // A first-start file holds just the two location items, in the same form.
    const std::string firstStart = FormatFirstStartParameterFile("C:\\", c.folder);
    EXPECT_EQ(firstStart, "\"C:\\\"\r\n\"" + expectedItem + "\"\r\n");
    EXPECT_EQ(ReadLevelEditorFolder(firstStart).Folder, c.folder);
    // Replacing the location in a full file must leave items that read back as the same drive and
    // folder.
    EXPECT_EQ(ReadLevelEditorFolder(ReplaceLevelEditorLocation(content, "C:\\", c.folder)),
              (LevelEditorLocation{"C:\\", c.folder}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterFileFolderTest,
    ::testing::Values(
        ParameterFolderCase{"ASCII", "C:\\trle\\", "C:\\trle\\"},
        // Windows-1252, as the file always held it.
        ParameterFolderCase{"accents", "C:\\" + Eleonore + "\\", "C:\\" + Eleonore1252 + "\\"},
        // The code page cannot hold it: UTF-8, the one form that reaches it.
        ParameterFolderCase{"letters outside Windows-1252", "C:\\" + Lodz + "\\",
                            "C:\\" + Lodz + "\\"},
        // "Ã©": its Windows-1252 bytes are the UTF-8 of "é", so it is written in UTF-8.
        ParameterFolderCase{"Windows-1252 bytes that read as UTF-8", "C:\\\xc3\x83\xc2\xa9\\",
                            "C:\\\xc3\x83\xc2\xa9\\"}));

// A file of the earlier form holds the folder in Windows-1252 and, in its third item, the letter.
TEST(ParameterFileFolderTest, AnOlderFileInWindows1252StillReads) {
    const std::string older = "\"C:\\\"\r\n\"C:\\" + Eleonore1252 + "\\\"\r\n\"ca\"\r\n";
#ifdef _WIN32
    const std::string expected = "C:\\" + Eleonore + "\\";
#else
    const std::string expected = "C:\\" + Eleonore1252 + "\\"; // the folder's own bytes
#endif
    // On Windows the Windows-1252 folder becomes UTF-8; elsewhere its bytes are kept.
    const ParameterFile read = ReadParameterFile(older, {});
    EXPECT_EQ(read.LevelEditorFolder, expected);
    EXPECT_EQ(read.Letter, "ca");
    EXPECT_EQ(ReadLevelEditorFolder(older).Folder, expected);
    // Written again, it is the same file.
    EXPECT_EQ(FormatParameterFile(read).substr(0, older.size()), older);
}

// ---------------------------------------------------------------- whole workspaces

struct WorkspaceNameCase {
    const char* what;
    std::string name; // of the level editor's folder, UTF-8
};

void PrintTo(const WorkspaceNameCase& c, std::ostream* os) {
    *os << c.what;
}

class FolderNameWorkspaceTest : public ::testing::TestWithParam<WorkspaceNameCase> {};

// The level editor installed in a folder of that name, its folder chosen and saved in the
// parameter file by the program's own writer, then everything reached from the file's text.
TEST_P(FolderNameWorkspaceTest, FoldersResolveTheTableLoadsASampleIsFoundAndAWriteLands) {
    testing_support::TempFolder root;
    ASSERT_TRUE(root.ok());
    // The folder's UTF-8 name becomes a path through PathOfUtf8, so on Windows it is created under
    // its real letters.
    const fs::path levelEditor = root.path() / PathOfUtf8(GetParam().name);
    Result<bruitel::testing::FixtureReport> built =
        bruitel::testing::FixtureBuilder().Build(levelEditor, root.path() / "program");
    ASSERT_TRUE(built.ok()) << built.error();
    const bruitel::testing::FixtureReport& report = built.value();

    // The folder text is the form the fixture reports, and the drive is taken from it as the
    // program does.
    ParameterFile saved;
    saved.LevelEditorFolder = report.LevelEditorFolderText;
    saved.LevelEditorDrive = DriveOfFolder(saved.LevelEditorFolder);
    const fs::path parameterFile = report.ProgramFolder / "Bruitel.par";
    ASSERT_TRUE(WriteFileAtomic(parameterFile, FormatParameterFile(saved)).ok());
    // The parameter file is read from disk, not from the formatted text, so the bytes that reached
    // the file are what is checked.
    const ParameterFile read = ReadParameterFile(ReadWholeFile(parameterFile).value(), {});
    ASSERT_EQ(read.LevelEditorFolder, saved.LevelEditorFolder);

    Folders folders;
    folders.ProgramFolder = report.ProgramFolder;
    folders.LevelEditorDrive = read.LevelEditorDrive;
    folders.LevelEditorFolder = read.LevelEditorFolder;
    // A folder text ending in a separator gives a path whose last element is empty. Its
    // parent_path is then the folder itself, which is what is compared with levelEditor.
    EXPECT_EQ(folders.LevelEditor().filename().empty() ? folders.LevelEditor().parent_path()
                                                       : folders.LevelEditor(),
              levelEditor);
    // Each folder derived from the read text must equal the one the fixture made, and it must
    // exist on disk.
    for (const auto& [mine, made] : {std::pair{folders.SoundTableFolder(), report.SoundTableFolder},
                                     std::pair{folders.SamplesFolder(), report.SamplesFolder},
                                     std::pair{folders.WadsFolder(), report.WadsFolder}}) {
        EXPECT_EQ(mine, made);
        EXPECT_TRUE(fs::is_directory(mine)) << PathUtf8(mine);
    }
    // Messages name the folder as it is.
    EXPECT_NE(PathUtf8(folders.SoundTableFolder()).find(GetParam().name), std::string::npos);

    SoundTableModel model;
    const std::optional<SoundTableLoadError> error = LoadSoundTable(folders, false, model);
    ASSERT_FALSE(error.has_value()) << error->FileName << " in " << PathUtf8(error->Folder);
    // Loaded lines go through ApplyTrailingBlankRule, so the expected text goes through it too.
    std::vector<std::string> expected = report.SoundLines();
    for (std::string& line : expected)
        line = ApplyTrailingBlankRule(line);
    EXPECT_EQ(model.LiText, expected);
    // LiOrig must keep one entry per line the fixture installed.
    EXPECT_EQ(model.LiOrig.size(), report.InstalledLines.size());

    // A sample whose file name on disk is in another letter case.
    const bruitel::testing::SampleFileInfo* sample = nullptr;
    // A good sample whose name on disk is not its table name plus ".wav". When several qualify,
    // the last one is kept.
    for (const bruitel::testing::SampleFileInfo& file : report.SampleFiles)
        if (file.Good && file.FileName != file.Name + ".wav")
            sample = &file;
    ASSERT_NE(sample, nullptr);
    // The sample is asked for by its table name, and it must be found to play despite the
    // different name on disk.
    const SamplePlayTarget target = FindSampleToPlay(folders.SamplesFolder(), sample->Name);
    EXPECT_EQ(target.kind, SamplePlayTarget::Kind::Play);
    EXPECT_EQ(target.File, report.SamplesFolder / PathFromTableName(sample->FileName));

    std::vector<std::string> lines = model.LiText;
    lines[1] += " #zz";
    const ApplyOutcome applied = ApplyChangesToSoundTable(
        folders.SoundTableFolder(), folders.WadChangesFolder(), "CASTLE", lines, model.LiOrig);
    ASSERT_TRUE(applied.ok()) << applied.status.error();
    // Sounds.txt must then hold exactly the new lines joined with CRLF.
    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), JoinLinesCrLf(lines));
    EXPECT_TRUE(fs::is_regular_file(report.SoundTableFolder / "Orig_Sounds.txt"));
}

// One name whose letters Windows-1252 holds and one it cannot.
INSTANTIATE_TEST_SUITE_P(Names, FolderNameWorkspaceTest,
                         ::testing::Values(WorkspaceNameCase{"accents", Eleonore},
                                           WorkspaceNameCase{"outside Windows-1252", Lodz}));

} // namespace
} // namespace bruitel
