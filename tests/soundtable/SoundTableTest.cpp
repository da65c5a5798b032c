/*
 * Tests for the sound-table module: list-entry text, the trailing-blank rule, the protected sound
 * IDs, loading the table files, letter marks and tags, the boxes of the line view and the rows of
 * the WAD list. Loading tests build real files with TableFolder in a fresh temporary folder per
 * test, so no test sees another's files. The other tests build a SoundTableModel in memory, mostly
 * through MarksModel, and call the functions directly. Tests share no state, so their order does
 * not matter.
 */
#include "soundtable/SoundTable.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"
#include "soundtable/Search.h"
#include "soundtable/Values.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- sound-list entries

struct EntryCase {
    // Sound ID given to SoundListEntry; it is printed right-aligned in three characters before ":
    // ".
    int id;
    std::string line;
    // True asks for the protected form of the entry: four more blanks and the name in lower case.
    bool protectedForm;
    std::string expected;
};

// Lets gtest show a failing case as its ID and source line instead of raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.id << " " << c.line;
}

class SoundListEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SoundListEntryTest, BuildsTheEntry) {
    const EntryCase& c = GetParam();
    EXPECT_EQ(SoundListEntry(c.id, c.line, c.protectedForm), c.expected);
}

// Worked widths: "  5: " is 5 characters, the name field is padded or cut to 22, so "DOOR_OPEN"
// (9) gets 13 blanks for a total of 27. The protected form inserts four blanks, so "empty_thing"
// (11) gets 11 blanks for a total of 31. Only the text before the colon is the name; ":" alone
// gives a field of 22 blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundListEntryTest,
    ::testing::Values(
        EntryCase{5, "DOOR_OPEN:\tdoor1\tVOL50", false, "  5: DOOR_OPEN" + std::string(13, ' ')},
        EntryCase{27, "EMPTY_THING:\tx", true, " 27:     empty_thing" + std::string(11, ' ')},
        EntryCase{369, "A_NAME_LONGER_THAN_22_CHARACTERS: s", false, "369: A_NAME_LONGER_THAN_22_"},
        EntryCase{0, ":", false, "  0: " + std::string(22, ' ')},
        // accented capitals of Windows-1252 also go to lower case in the protected form
        EntryCase{62, "\xC9T\xC9:", true, " 62:     \xE9t\xE9" + std::string(19, ' ')}));

// 27 is the 5-character ID prefix plus the 22-character name field; the protected form adds 4,
// giving 31.
TEST(SoundListEntry, OrdinaryIs27AndProtectedIs31Characters) {
    EXPECT_EQ(SoundListEntry(12, "X: a", false).size(), 27u);
    EXPECT_EQ(SoundListEntry(12, "X: a", true).size(), 31u);
}

// ---------------------------------------------------------------- trailing-blank rule

TEST(TrailingBlankRule, OnlyLinesWithATagLoseTrailingBlanks) {
    // Trailing blanks are trimmed only when the line carries a "#" tag. Trimming stops at a TAB,
    // so the blank before that TAB stays; an empty line comes back empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A:\ts\tVOL10\t#ab   ", "A:\ts\tVOL10\t#ab"},
        {"A:\ts\tVOL10\t   ", "A:\ts\tVOL10\t   "}, // no tag: kept
        {"A:\ts #ab \t  ", "A:\ts #ab \t"},         // stops at the TAB
        {"A:\ts\t#ab", "A:\ts\t#ab"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ApplyTrailingBlankRule(in), out) << in;
}

// ---------------------------------------------------------------- protected sounds

TEST(EmptySoundIds, ElevenWhileProtectedNoneWhileAllowed) {
    // With editing not allowed (false) the eleven IDs below are protected; IDs next to them, 0,
    // the last ID 369, negatives and out-of-range values are not.
    SoundTableModel model;
    SetEmptySoundIds(model, false);
    EXPECT_EQ(model.EmptySoundIdCount, 11);
    for (int id : {27, 59, 62, 110, 113, 115, 163, 185, 186, 199, 270})
        EXPECT_TRUE(IsEmptySound(model, id)) << id;
    for (int id : {0, 26, 28, 184, 369, -1, 1000})
        EXPECT_FALSE(IsEmptySound(model, id)) << id;
    EXPECT_EQ(EmptySoundIdsInForce(model).size(), 11u);

    // Allowing editing sets the count to zero, which switches every check off, but leaves the
    // array filled; switching back therefore brings the same eleven IDs back.
    SetEmptySoundIds(model, true);
    EXPECT_EQ(model.EmptySoundIdCount, 0);
    EXPECT_FALSE(IsEmptySound(model, 27));
    EXPECT_TRUE(EmptySoundIdsInForce(model).empty());
    EXPECT_EQ(model.EmptySoundIds[0], 27); // the list keeps its values

    SetEmptySoundIds(model, false);
    EXPECT_TRUE(IsEmptySound(model, 270));
}

// The fallback is the nearest lower ID that is not protected: 27 gives 26, and since 185 and 186
// are both protected, each of them gives 184.
TEST(EmptySoundIds, FallbackSkipsBothAdjacentProtectedSounds) {
    EXPECT_EQ(ProtectedSoundFallback(27), 26);
    EXPECT_EQ(ProtectedSoundFallback(185), 184);
    EXPECT_EQ(ProtectedSoundFallback(186), 184);
}

// ---------------------------------------------------------------- loading

// A fresh program folder and level-editor tree in a temporary folder per test.
class TableFolder {
public:
    // Builds "prog" and the sound folder "trle/sound/LevelSFX Creator" below the temporary root.
    // The level-editor folder keeps a trailing "/", and the drive is its first two characters plus
    // a backslash.
    TableFolder() {
        fs::create_directories(root_ / "prog");
        fs::create_directories(root_ / "trle" / "sound" / "LevelSFX Creator");
        folders_.ProgramFolder = root_ / "prog";
        folders_.LevelEditorFolder = (root_ / "trle").string() + "/";
        folders_.LevelEditorDrive = folders_.LevelEditorFolder.substr(0, 2) + "\\";
    }
    const Folders& folders() const { return folders_; }
    fs::path prog() const { return root_ / "prog"; }
    fs::path sounds() const { return root_ / "trle" / "sound" / "LevelSFX Creator"; }

    // Binary mode keeps the "\r\n" endings from being translated, so the files hold exactly the
    // given bytes.
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // Joins lines with "\r\n" after each line, the last one included.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines)
            s += l + "\r\n";
        return s;
    }

    // Writes every data file: `builtIn` references, `user` references (none: no Bruitel.paw),
    // `installed` lines and the Sounds.txt lines.
    void WriteAll(int builtIn, int user, int installed, const std::vector<std::string>& soundsTxt) {
        // Bruitel.tow gets one quoted row per built-in reference: title, letter "b<i>", map
        // "LEVEL<i>".
        std::string tow;
        for (int i = 0; i < builtIn; ++i)
            tow += "\"Level " + std::to_string(i) + ", part 1\",\"b" + std::to_string(i) +
                   "\",\"LEVEL" + std::to_string(i) + "\"\r\n";
        Write(prog() / "Bruitel.tow", tow);
        // Bruitel.paw is written only for user > 0, so a call with zero leaves the program folder
        // without it, which loading accepts.
        if (user > 0) {
            std::string paw;
            for (int i = 0; i < user; ++i)
                paw += "\"Mine " + std::to_string(i) + "\",\"u" + std::to_string(i) + "\",\"MYWAD" +
                       std::to_string(i) + "\"\r\n";
            Write(prog() / "Bruitel.paw", paw);
        }
        std::vector<std::string> tos;
        // Installed lines carry the tag "#b1" plus trailing blanks, so loading must trim them as
        // well; this shows in LiOrig.
        for (int i = 0; i < installed; ++i)
            tos.push_back("SOUND_" + std::to_string(i) + ":\torig" + std::to_string(i) +
                          "\tVOL10\t#b1   ");
        Write(prog() / "Bruitel.tos", Lines(tos));
        // Bruitel.tod gets a single row, for sound 12; that row is why ApplyMarks[12] is blank
        // after loading while other ordinary sounds read "OK ".
        Write(prog() / "Bruitel.tod", "12,\"   \",\"   \",\"SOUND_12:" + std::string(15, ' ') +
                                          "\",\"" + std::string(32, ' ') + "\",\"\"\r\n");
        Write(sounds() / "Sounds.txt", Lines(soundsTxt));
    }

    // Two lines without a colon come first and are not sounds, so sound i is lines[i + 2]; every
    // sound line is tagged "#ab" and ends in blanks.
    static std::vector<std::string> SoundLines(int count) {
        std::vector<std::string> lines = {"// header without colon", ""};
        for (int i = 0; i < count; ++i)
            lines.push_back("SOUND_" + std::to_string(i) + ":\ts" + std::to_string(i) +
                            "\tVOL10\t#ab   ");
        return lines;
    }

private:
    // Members are initialised in declaration order, so folder_ must be declared before root_,
    // which is bound to its path.
    testing_support::TempFolder folder_{"bruitel-soundtable"};
    const fs::path& root_ = folder_.path();
    Folders folders_;
};

TEST(LoadSoundTable, FillsEveryListFromTheFiles) {
    TableFolder t;
    // One extra comment line without a colon follows the 370 sounds and must not count as a sound,
    // or the load would refuse 371.
    std::vector<std::string> lines = TableFolder::SoundLines(370);
    lines.push_back("comment line");
    // Index 7 is sound 5 because of the two header lines.
    lines[5 + 2] = "DOOR_OPEN:\tdoor1 door2\tVOL50\t   "; // no tag: trailing blanks kept
    t.WriteAll(42, 3, 370, lines);

    SoundTableModel model;
    // Fields loading does not own are preset, to check afterwards that they survive the load.
    model.ModificationsPending = true;
    model.MarkedLetter = "zz";
    model.ShowGlobalSounds = true;
    // An empty result means the load succeeded.
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));

    ASSERT_EQ(model.LiText.size(), 370u);
    ASSERT_EQ(model.SoundList.size(), 370u);
    ASSERT_EQ(model.LiOrig.size(), 370u);
    // The "#ab" tag made loading trim the trailing blanks.
    EXPECT_EQ(model.LiText[0], "SOUND_0:\ts0\tVOL10\t#ab");
    EXPECT_EQ(model.LiText[5], "DOOR_OPEN:\tdoor1 door2\tVOL50\t   ");
    EXPECT_EQ(model.LiOrig[3], "SOUND_3:\torig3\tVOL10\t#b1");
    EXPECT_EQ(model.SoundList[5].Text, "  5: DOOR_OPEN" + std::string(13, ' '));
    EXPECT_FALSE(model.SoundList[5].Ticked);
    // 27 is protected, so its entry is in the protected form: four more blanks and lower case,
    // padded to 31 characters.
    EXPECT_EQ(model.SoundList[27].Text, " 27:     sound_27" + std::string(14, ' '));
    EXPECT_EQ(model.SoundList[26].Text, " 26: SOUND_26" + std::string(14, ' '));

    // 45 rows: the 42 built-in references from Bruitel.tow followed by the 3 user references from
    // Bruitel.paw, in file order; LiLett and LiMap use the same indexes.
    ASSERT_EQ(model.CbWAD.size(), 45u);
    EXPECT_EQ(model.CbWAD[0], "Level 0, part 1");
    EXPECT_EQ(model.LiLett[41], "b41");
    EXPECT_EQ(model.LiMap[42], "MYWAD0");
    EXPECT_EQ(model.LiLett[44], "u2");
    // CbTWad holds only the map names of the user references.
    EXPECT_EQ(model.CbTWad, (std::vector<std::string>{"MYWAD0", "MYWAD1", "MYWAD2"}));

    // "OK " for ordinary sounds; blank for the sound listed in Bruitel.tod (12) and for protected
    // sounds (27).
    EXPECT_EQ(model.ApplyMarks[0], "OK ");
    EXPECT_EQ(model.ApplyMarks[12], "   ");
    EXPECT_EQ(model.ApplyMarks[27], "   ");
    EXPECT_EQ(model.ApplyMarks[369], "OK ");

    // what loading does not own stays; the global mode is switched off
    EXPECT_TRUE(model.ModificationsPending);
    EXPECT_EQ(model.MarkedLetter, "zz");
    EXPECT_FALSE(model.ShowGlobalSounds);
}

// With editing allowed nothing is protected: entry 27 takes the ordinary form and its mark is "OK
// ".
TEST(LoadSoundTable, EmptyAllowedListsEveryEntryAlike) {
    TableFolder t;
    t.WriteAll(42, 0, 370, TableFolder::SoundLines(370));
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), true, model));
    EXPECT_EQ(model.EmptySoundIdCount, 0);
    EXPECT_EQ(model.SoundList[27].Text, " 27: SOUND_27" + std::string(14, ' '));
    EXPECT_EQ(model.ApplyMarks[27], "OK ");
    EXPECT_TRUE(model.CbTWad.empty()); // no Bruitel.paw: no user reference
    EXPECT_EQ(model.CbWAD.size(), 42u);
}

// Twelve sounds against ten installed lines: each list keeps its own length, and LineAt gives an
// empty string for any index it lacks, -1 included.
TEST(LoadSoundTable, MoreSoundsThanInstalledLinesAreKept) {
    TableFolder t;
    t.WriteAll(42, 1, 10, TableFolder::SoundLines(12));
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));
    EXPECT_EQ(model.LiText.size(), 12u);
    EXPECT_EQ(model.LiOrig.size(), 10u);
    EXPECT_EQ(LineAt(model.LiOrig, 11), "");
    EXPECT_EQ(LineAt(model.LiOrig, -1), "");
}

// A sound line deleted by hand: the table loads with fewer sounds than installed lines, and a
// sound ID beyond it reaches no line, whatever uses it.
TEST(LoadSoundTable, FewerSoundsThanInstalledLinesLoad) {
    TableFolder t;
    t.WriteAll(42, 1, 370, TableFolder::SoundLines(300));
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));
    ASSERT_EQ(model.LiText.size(), 300u);
    ASSERT_EQ(model.SoundList.size(), 300u);
    EXPECT_EQ(model.LiOrig.size(), 370u);
    EXPECT_EQ(model.SoundList[299].Text.substr(0, 5), "299: ");
    EXPECT_EQ(model.ApplyMarks[369], "OK "); // the marks keep one per possible sound

    // Each ID from 300 on reaches no line: LineAt gives "", RefreshLetterMarks reports the letter
    // unused, and edits, restore, clipboard and search all refuse.
    for (int beyond : {300, 320, 369}) {
        EXPECT_EQ(LineAt(model.LiText, beyond), "") << beyond;
        EXPECT_TRUE(RefreshLetterMarks(model, beyond, "ab", false)) << beyond;
        EXPECT_FALSE(AcceptValues(model.LiText, beyond, ParseSoundLine("X:\ts")));
        EXPECT_FALSE(RestoreOriginalLine(model.LiText, model.LiOrig, beyond));
        EXPECT_FALSE(ClipboardLine(model.LiText, beyond));
        EXPECT_FALSE(FindSound(model, beyond, "SOUND", SearchDirection::Down, false));
    }
    // With its last argument set, an upward search starting beyond the table still reaches the
    // last loaded sound, 299.
    EXPECT_EQ(FindSound(model, 369, "SOUND_299", SearchDirection::Up, true), 299u);
    // an object naming sounds beyond the table tags only those within it
    const ObjectLinesEdit edit = AddLetterToObjectLines(model.LiText, {"310", "5", "369"}, "cd");
    // IDs arrive as strings; 310 and 369 lie beyond the 300 lines, so only sound 5 is tagged and
    // no line is added.
    EXPECT_EQ(edit.Ids, std::vector<std::size_t>{5});
    EXPECT_EQ(model.LiText.size(), 300u);
    // the changes file compares each loaded sound with its own installed line
    const std::vector<WadChangeRecord> changes = CollectWadChanges(model.LiText, model.LiOrig);
    // One record per loaded sound, 300, not per installed line; the last one is sound 299.
    EXPECT_EQ(changes.size(), 300u);
    EXPECT_EQ(changes.back().SoundId, 299);
}

// Sounds.txt holds no line with a colon, so the table loads with no sounds, and both the refresh
// and the search handle the "all entries" index -1 on an empty list.
TEST(LoadSoundTable, EmptyTableLoadsWithNoSound) {
    TableFolder t;
    t.WriteAll(42, 1, 370, {"// nothing but a comment"});
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));
    EXPECT_TRUE(model.LiText.empty());
    EXPECT_TRUE(model.SoundList.empty());
    EXPECT_TRUE(RefreshLetterMarks(model, -1, "ab", false));
    EXPECT_FALSE(FindSound(model, -1, "SOUND", SearchDirection::Down, false));
}

struct BadInputCase {
    // Suffix of the test name, set by the name generator at the end of the instantiation.
    const char* name;
    // Applied after a valid set of files is written, to break exactly one thing.
    std::function<void(TableFolder&)> damage;
    SoundTableLoadError::Kind kind;
    std::string fileName;
    // Picks which folder the error must name: the sound folder or the program folder.
    bool inSoundFolder;
    // Count found and limit allowed for the count errors; both are 0 for a missing file.
    std::size_t count;
    std::size_t limit;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadSoundTableBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(LoadSoundTableBadInput, RefusesAndLeavesTheModelAlone) {
    const BadInputCase& c = GetParam();
    TableFolder t;
    // A valid set of files first: 42 built-in references, 1 user reference, 20 installed lines, 20
    // sounds.
    t.WriteAll(42, 1, 20, TableFolder::SoundLines(20));
    c.damage(t);

    SoundTableModel model;
    // Sentinel contents; a refused load must leave them exactly as they are.
    model.LiText = {"KEEP: me"};
    model.CbTWad = {"OLD"};
    auto error = LoadSoundTable(t.folders(), false, model);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, c.kind);
    EXPECT_EQ(error->FileName, c.fileName);
    EXPECT_EQ(error->Folder, c.inSoundFolder ? t.sounds() : t.prog());
    EXPECT_EQ(error->Count, c.count);
    EXPECT_EQ(error->Limit, c.limit);
    EXPECT_EQ(model.LiText, std::vector<std::string>{"KEEP: me"});
    EXPECT_EQ(model.CbTWad, std::vector<std::string>{"OLD"});
}

using Kind = SoundTableLoadError::Kind;
// The built-in count must be exactly 42, so 41 and 43 are both refused; sounds and installed lines
// are limited to 370, so 371 is refused. A missing sound folder reports Sounds.txt in that folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSoundTableBadInput,
    ::testing::Values(
        BadInputCase{"NoTow", [](TableFolder& t) { fs::remove(t.prog() / "Bruitel.tow"); },
                     Kind::MissingFile, "Bruitel.tow", false, 0, 0},
        BadInputCase{"NoTos", [](TableFolder& t) { fs::remove(t.prog() / "Bruitel.tos"); },
                     Kind::MissingFile, "Bruitel.tos", false, 0, 0},
        BadInputCase{"NoTod", [](TableFolder& t) { fs::remove(t.prog() / "Bruitel.tod"); },
                     Kind::MissingFile, "Bruitel.tod", false, 0, 0},
        BadInputCase{"NoSoundsTxt", [](TableFolder& t) { fs::remove(t.sounds() / "Sounds.txt"); },
                     Kind::MissingFile, "Sounds.txt", true, 0, 0},
        BadInputCase{"NoSoundFolder", [](TableFolder& t) { fs::remove_all(t.sounds()); },
                     Kind::MissingFile, "Sounds.txt", true, 0, 0},
        BadInputCase{"TowWith41",
                     [](TableFolder& t) { t.WriteAll(41, 1, 20, TableFolder::SoundLines(20)); },
                     Kind::BadBuiltInCount, "Bruitel.tow", false, 41, 42},
        BadInputCase{"TowWith43",
                     [](TableFolder& t) { t.WriteAll(43, 1, 20, TableFolder::SoundLines(20)); },
                     Kind::BadBuiltInCount, "Bruitel.tow", false, 43, 42},
        BadInputCase{"Sounds371",
                     [](TableFolder& t) { t.WriteAll(42, 1, 20, TableFolder::SoundLines(371)); },
                     Kind::TooManySounds, "Sounds.txt", true, 371, 370},
        BadInputCase{"Tos371",
                     [](TableFolder& t) { t.WriteAll(42, 1, 371, TableFolder::SoundLines(371)); },
                     Kind::TooManyInstalledLines, "Bruitel.tos", false, 371, 370},
        BadInputCase{"TowIsAFolder",
                     [](TableFolder& t) {
                         // A directory under the file's name must be reported as a missing file,
                         // not read.
                         fs::remove(t.prog() / "Bruitel.tow");
                         fs::create_directory(t.prog() / "Bruitel.tow");
                     },
                     Kind::MissingFile, "Bruitel.tow", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Renamed to other cases; on a case-sensitive file system this checks that the lookup ignores
// case, for the optional Bruitel.paw too.
TEST(LoadSoundTable, FileNamesAreFoundWithoutRegardToCase) {
    TableFolder t;
    t.WriteAll(42, 2, 20, TableFolder::SoundLines(20));
    fs::rename(t.prog() / "Bruitel.tow", t.prog() / "BRUITEL.TOW");
    fs::rename(t.prog() / "Bruitel.paw", t.prog() / "bruitel.PAW");
    fs::rename(t.sounds() / "Sounds.txt", t.sounds() / "SOUNDS.TXT");
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));
    EXPECT_EQ(model.CbTWad.size(), 2u);
    EXPECT_EQ(model.LiText.size(), 20u);
}

TEST(LoadApplyMarks, ReadsTheDoublesFileAgain) {
    TableFolder t;
    t.WriteAll(42, 0, 20, TableFolder::SoundLines(20));
    SoundTableModel model;
    ASSERT_FALSE(LoadSoundTable(t.folders(), false, model));
    EXPECT_EQ(model.ApplyMarks[13], "OK ");
    // The doubles file now lists 13 instead of 12, and editing is allowed, so a reload must follow
    // both changes.
    TableFolder::Write(t.prog() / "Bruitel.tod", "13,\"   \",\"   \",\"N:\",\"\",\"\"\r\n");
    SetEmptySoundIds(model, true);
    ASSERT_FALSE(LoadApplyMarks(t.folders(), model));
    // 12 is no longer listed and goes back to "OK "; 13 turns blank; 27, no longer protected,
    // reads "OK ".
    EXPECT_EQ(model.ApplyMarks[12], "OK ");
    EXPECT_EQ(model.ApplyMarks[13], "   ");
    EXPECT_EQ(model.ApplyMarks[27], "OK ");

    // On a failed reload the error names the file and the marks from the last good load stay.
    fs::remove(t.prog() / "Bruitel.tod");
    auto error = LoadApplyMarks(t.folders(), model);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->FileName, "Bruitel.tod");
    EXPECT_EQ(model.ApplyMarks[13], "   "); // kept
}

// A missing Bruitel.too empties the list as well as reporting the file.
TEST(LoadObjectTable, MissingFileGivesAnEmptyListAndSaysSo) {
    TableFolder t;
    SoundTableModel model;
    model.ObjectList.resize(3);
    auto error = LoadObjectTable(t.folders(), model);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->FileName, "Bruitel.too");
    EXPECT_TRUE(model.ObjectList.empty());

    // The "*" heading line is not an object, so only the one object line gives an entry.
    TableFolder::Write(t.prog() / "Bruitel.too",
                       "* Doors / Portes\r\n" + FormatObjectLine("Torch", {104, 105}) + "\r\n");
    ASSERT_FALSE(LoadObjectTable(t.folders(), model));
    ASSERT_EQ(model.ObjectList.size(), 1u);
    EXPECT_EQ(model.ObjectList[0].Name, "Torch");
}

// ---------------------------------------------------------------- letter marks

SoundTableModel MarksModel(const std::vector<std::string>& lines) {
    // Builds a model without files: protected IDs in force, one LiText line and one unticked
    // SoundList entry per line, in the protected form where the ID is protected.
    SoundTableModel model;
    SetEmptySoundIds(model, false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        model.LiText.push_back(lines[i]);
        model.SoundList.push_back({SoundListEntry(static_cast<int>(i), lines[i],
                                                  IsEmptySound(model, static_cast<int>(i))),
                                   false});
    }
    return model;
}

// Thirty lines, so the protected ID 27 exists; each ends with a TAB after VOL, so a tag appended
// there lies in the tag area.
std::vector<std::string> ThirtyLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back("S" + std::to_string(i) + ":\ts\tVOL10\t");
    return lines;
}

// Tags are matched by their start and case-sensitively: "#abc" counts for "ab", "#AB" does not. A
// marked entry grows by exactly LetterMark.
TEST(RefreshLetterMarks, MarksAndTicksTheLinesCarryingTheTag) {
    auto lines = ThirtyLines();
    lines[1] += "#ab";
    lines[2] += "#abc"; // a longer tag beginning with the letter is marked too
    lines[3] += "#g";
    lines[4] += "#xy #ab";
    lines[5] += "#AB"; // case matters
    SoundTableModel model = MarksModel(lines);
    model.SoundList[6].Text += LetterMark; // a stale mark is taken off
    model.SoundList[6].Ticked = true;

    // False here means the letter was found on at least one line.
    EXPECT_FALSE(RefreshLetterMarks(model, -1, "ab", false));
    for (int i : {1, 2, 4}) {
        EXPECT_TRUE(HasLetterMark(model.SoundList[i].Text)) << i;
        EXPECT_TRUE(model.SoundList[i].Ticked) << i;
        EXPECT_EQ(model.SoundList[i].Text.size(), 27u + LetterMark.size());
    }
    for (int i : {0, 3, 5, 6}) {
        EXPECT_FALSE(HasLetterMark(model.SoundList[i].Text)) << i;
        EXPECT_FALSE(model.SoundList[i].Ticked) << i;
    }

    // refreshing twice gives the same entries, not a double mark
    const auto before = model.SoundList;
    RefreshLetterMarks(model, -1, "ab", false);
    EXPECT_EQ(model.SoundList, before);
}

// A "#" inside the name or a sample is no tag: such a line is not marked, in neither mode.
TEST(RefreshLetterMarks, TagsAreReadOnlyInTheTagArea) {
    auto lines = ThirtyLines();
    lines[1] = "S1:\tdoor#ab\tVOL10\t";
    lines[2] = "S2 #ab OPEN:\ts\tVOL10\t";
    lines[3] = "S3:\tdoor#g\tVOL10\t#cd";
    lines[4] = "S4:\tdoor#ab\tVOL10\t#ab"; // the real tag still counts
    // Global mode must not widen what counts as a tag either.
    for (bool global : {false, true}) {
        SoundTableModel model = MarksModel(lines);
        model.ShowGlobalSounds = global;
        EXPECT_FALSE(RefreshLetterMarks(model, -1, "ab", false)) << global;
        for (int i : {1, 2, 3})
            EXPECT_FALSE(model.SoundList[static_cast<std::size_t>(i)].Ticked) << i << global;
        EXPECT_TRUE(model.SoundList[4].Ticked) << global;
    }
}

TEST(RefreshLetterMarks, GlobalModeAndEmptyLetter) {
    auto lines = ThirtyLines();
    lines[1] += "#ab";
    lines[3] += "#g";
    SoundTableModel model = MarksModel(lines);

    // no letter: nothing marked ("##" matches nothing)
    EXPECT_TRUE(RefreshLetterMarks(model, -1, "", false));
    for (const auto& item : model.SoundList)
        EXPECT_FALSE(item.Ticked);

    // In global mode the "#g" line is ticked even with no letter, while "#ab" needs the letter
    // "ab".
    model.ShowGlobalSounds = true;
    RefreshLetterMarks(model, -1, "", false);
    EXPECT_TRUE(model.SoundList[3].Ticked);
    EXPECT_FALSE(model.SoundList[1].Ticked);

    RefreshLetterMarks(model, -1, "ab", false);
    EXPECT_TRUE(model.SoundList[1].Ticked);
    EXPECT_TRUE(model.SoundList[3].Ticked);
}

TEST(RefreshLetterMarks, ProtectedLineLosesEveryTagWithoutPendingChanges) {
    auto lines = ThirtyLines();
    // 27 is protected while editing is not allowed; its line carries several tags, one of them the
    // refreshed letter.
    lines[27] = "EMPTY27:\tx\tVOL10\tP\t#g #ab #cd";
    lines[28] = "S28:\tx\tVOL10\t#cd";
    SoundTableModel model = MarksModel(lines);

    RefreshLetterMarks(model, -1, "ab", false);
    // Every tag is cut, not only "#ab", the entry stays unticked and unmarked, and
    // ModificationsPending stays false.
    EXPECT_EQ(model.LiText[27], "EMPTY27:\tx\tVOL10\tP\t");
    EXPECT_FALSE(model.SoundList[27].Ticked);
    EXPECT_FALSE(HasLetterMark(model.SoundList[27].Text));
    EXPECT_FALSE(model.ModificationsPending);
    EXPECT_EQ(model.LiText[28], "S28:\tx\tVOL10\t#cd"); // only lines carrying the tag

    // a "#" in the name of a protected line without values is not where its tags begin
    lines[27] = "EM#PTY27:\tx\t#ab #cd";
    model = MarksModel(lines);
    RefreshLetterMarks(model, -1, "ab", false);
    // The tags are cut from the TAB before the first "#" tag, not from the "#" inside the name.
    EXPECT_EQ(model.LiText[27], "EM#PTY27:\tx\t");

    // while editing is allowed the protected line is marked like any other
    lines[27] = "EMPTY27:\tx\tVOL10\t#ab";
    model = MarksModel(lines);
    // With editing allowed 27 is no longer protected, so its tag survives and ticks the entry.
    SetEmptySoundIds(model, true);
    RefreshLetterMarks(model, -1, "ab", false);
    EXPECT_TRUE(model.SoundList[27].Ticked);
}

TEST(RefreshLetterMarks, LoadSamPreferenceKeepsTheLetterUnused) {
    auto lines = ThirtyLines();
    lines[1] += "#ab";
    SoundTableModel model = MarksModel(lines);
    // With the last argument true the call reports the letter unused, yet the tagged line is still
    // ticked.
    EXPECT_TRUE(RefreshLetterMarks(model, -1, "ab", true));
    EXPECT_TRUE(model.SoundList[1].Ticked);
}

TEST(RefreshLetterMarks, OneEntryLeavesTheOthersAlone) {
    auto lines = ThirtyLines();
    lines[1] += "#ab";
    lines[2] += "#ab";
    SoundTableModel model = MarksModel(lines);
    // Refreshing entry 2 alone leaves entry 1, though tagged, unticked, and reports the letter in
    // use.
    EXPECT_FALSE(RefreshLetterMarks(model, 2, "ab", false));
    EXPECT_FALSE(model.SoundList[1].Ticked);
    EXPECT_TRUE(model.SoundList[2].Ticked);
    EXPECT_TRUE(RefreshLetterMarks(model, 0, "ab", false)); // tells of that entry only
    // an index past the list refreshes nothing and does not fail
    EXPECT_TRUE(RefreshLetterMarks(model, 500, "ab", false));
}

TEST(RefreshLetterMarks, EntriesWithoutALineAreUnmarked) {
    SoundTableModel model = MarksModel({"A:\ts\t#ab"});
    // A second entry, ticked and marked, with no LiText line behind it.
    model.SoundList.push_back({"  1: B" + std::string(21, ' ') + std::string(LetterMark), true});
    RefreshLetterMarks(model, -1, "ab", false);
    EXPECT_FALSE(model.SoundList[1].Ticked);
    EXPECT_FALSE(HasLetterMark(model.SoundList[1].Text));
}

// Cuts at the first tag in the tag area, after VOL when there is one, else after the samples; a
// "#" inside the name or a sample name is never a cut point.
TEST(StripLetterTags, CutsBeforeTheFirstTagAfterVol) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A#1:\ts\tVOL10\t#ab #cd", "A#1:\ts\tVOL10\t"},
        {"A:\ts\t#x", "A:\ts\t"},         // no VOL: the tag after the samples
        {"#:x", "#:x"},                   // a "#" in the first two characters is not a tag
        {"A:\ts\tVOL10", "A:\ts\tVOL10"}, // nothing to cut
        // a "#" in the name or a sample name is never taken for a tag, with or without VOL
        {"NA#ME:\tx\t#ab", "NA#ME:\tx\t"},
        {"NA#ME:\tx\tVOL10\t#ab", "NA#ME:\tx\tVOL10\t"},
        {"A:\tsm#1 s2\t#ab #cd", "A:\tsm#1 s2\t"},
        {"A:\ts #x", "A:\ts "}, // a "#" where a sample name would begin starts the tags
        {"A:#x #y", "A:"},      // tags with no sample
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripLetterTags(in), out) << in;
}

// Text consisting only of the mark is not a marked entry, and neither is text that does not end in
// the mark.
TEST(LetterMark, OnlyAnEntryLongerThanTheMarkHasIt) {
    EXPECT_TRUE(HasLetterMark("  1: A" + std::string(LetterMark)));
    EXPECT_FALSE(HasLetterMark(LetterMark));
    EXPECT_FALSE(HasLetterMark("  1: A    :[OK"));
}

// ---------------------------------------------------------------- line view values

SoundLineRecord Record(std::string vol, std::string ch, std::string pit, std::string rad,
                       std::string p, std::string v, std::string rn, std::string l) {
    // Pads each field to the record's fixed width: 8 characters for a value field, 2 for a flag.
    SoundLineRecord r;
    auto pad = [](std::string s, std::size_t w) {
        s.resize(w, ' ');
        return s;
    };
    r.VolField = pad(vol, 8);
    r.ChField = pad(ch, 8);
    r.PitField = pad(pit, 8);
    r.RadField = pad(rad, 8);
    r.FlagP = pad(p, 2);
    r.FlagV = pad(v, 2);
    r.FlagRN = pad(rn, 2);
    r.FlagL = pad(l, 2);
    return r;
}

struct ValueCase {
    SoundLineRecord record;
    LineFieldValues expected;
};

// Shows a failing case as the record's fixed-field view.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << FixedFieldView(c.record);
}

class LineFieldsTest : public ::testing::TestWithParam<ValueCase> {};

// Each box is compared on its own, so a failure names the box that differs.
TEST_P(LineFieldsTest, ShowsTheBoxValues) {
    LineFieldValues got = LineFieldsOf(GetParam().record);
    const LineFieldValues& want = GetParam().expected;
    EXPECT_EQ(got.Vol, want.Vol);
    EXPECT_EQ(got.Ch, want.Ch);
    EXPECT_EQ(got.Pit, want.Pit);
    EXPECT_EQ(got.Rad, want.Rad);
    EXPECT_EQ(got.P, want.P);
    EXPECT_EQ(got.V, want.V);
    EXPECT_EQ(got.R, want.R);
    EXPECT_EQ(got.N, want.N);
    EXPECT_EQ(got.L, want.L);
}

LineFieldValues Values(std::string vol, std::string ch, std::string pit, std::string rad, bool p,
                       bool v, bool r, bool n, bool l) {
    LineFieldValues x;
    x.Vol = vol;
    x.Ch = ch;
    x.Pit = pit;
    x.Rad = rad;
    x.P = p;
    x.V = v;
    x.R = r;
    x.N = n;
    x.L = l;
    return x;
}

// A value box drops the field's prefix: "VOL50" gives "50", "CH02" gives "02", "PIT-05" gives
// "-05". A flag is ticked when its slot is not blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFieldsTest,
    ::testing::Values(
        // blank fields give empty boxes, not blanks
        ValueCase{Record("", "", "", "", "", "", "", ""),
                  Values("", "", "", "", false, false, false, false, false)},
        ValueCase{Record("VOL50", "CH02", "PIT07", "RAD10", "P", "V", "R", "L"),
                  Values("50", "02", "07", "10", true, true, true, false, true)},
        ValueCase{Record("VOL05", "", "PIT-05", "", "", "", "N", ""),
                  Values("05", "", "-05", "", false, false, false, true, false)},
        // anything in the R/N slot other than "R " ticks N
        ValueCase{Record("", "", "", "", "", "", "X", ""),
                  Values("", "", "", "", false, false, false, true, false)}));

TEST(LineFields, ParsedLineWithBothRAndNShowsOnlyN) {
    // "R N " holds both letters; only N is ticked. The samples are split at blanks.
    LineFieldValues v = LineFieldsOf(ParseSoundLine("A:\ts1 s2\tVOL10\tR N \tPIT-05\t#ab"));
    EXPECT_TRUE(v.N);
    EXPECT_FALSE(v.R);
    EXPECT_EQ(v.Pit, "-05");
    EXPECT_EQ(v.Samples, (std::vector<std::string>{"s1", "s2"}));
}

// The sample list ends at the first empty name, so "c" after the gap is dropped.
TEST(LineFields, SamplesStopAtTheFirstEmptyName) {
    SoundLineRecord r = Record("", "", "", "", "", "", "", "");
    r.SampleNames[0] = "a";
    r.SampleNames[1] = "";
    r.SampleNames[2] = "c";
    EXPECT_EQ(LineFieldsOf(r).Samples, std::vector<std::string>{"a"});
}

// ---------------------------------------------------------------- WAD list rows

SoundTableModel ReferenceModel() {
    // Three parallel lists indexed alike: title, letter, map. Letter "ab" appears twice, at 0 and
    // 2.
    SoundTableModel model;
    model.CbWAD = {"Title", "Second", "Dup"};
    model.LiLett = {"ab", "cd", "ab"};
    model.LiMap = {"WADAB", "WADCD", "WADAB2"};
    return model;
}

// Each tag gives one row "#letter - title": "#ab" takes the first reference with that letter
// ("Title", not "Dup"), an unknown letter gives "**NO REF**", and "#qq", matching the current
// letter, shows the given WAD name. Matching is case-sensitive, and empty text gives no rows.
TEST(WadListRows, TheThreeRowForms) {
    const SoundTableModel model = ReferenceModel();
    EXPECT_EQ(WadListRows("#ab #zz", model, "cd", "CUR"),
              (std::vector<std::string>{"#ab - Title", "#zz - **NO REF**"}));
    EXPECT_EQ(WadListRows("#qq", model, "qq", "CURWAD"),
              (std::vector<std::string>{"#qq - CURWAD"}));
    EXPECT_EQ(WadListRows("#AB", model, "ab", "X"), std::vector<std::string>{"#AB - **NO REF**"});
    EXPECT_TRUE(WadListRows("", model, "ab", "X").empty());
    // two "#" in a row give an empty letter
    EXPECT_EQ(WadListRows("#cd#", model, "zz", ""),
              (std::vector<std::string>{"#cd - Second", "# - **NO REF**"}));
}

// Matching is by start, so "#abc" at index 1 wins over the exact "#ab" at 2. An empty letter, an
// unmatched letter or no rows give -1.
TEST(WadListRows, SelectionIsTheFirstRowStartingWithTheLetter) {
    const std::vector<std::string> rows = {"#g - **NO REF**", "#abc - **NO REF**", "#ab - Title"};
    EXPECT_EQ(WadListSelection(rows, "ab"), 1);
    EXPECT_EQ(WadListSelection(rows, "g"), 0);
    EXPECT_EQ(WadListSelection(rows, ""), -1);
    EXPECT_EQ(WadListSelection(rows, "zz"), -1);
    EXPECT_EQ(WadListSelection({}, "ab"), -1);
}

} // namespace
} // namespace bruitel
