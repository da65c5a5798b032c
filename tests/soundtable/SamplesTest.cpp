/*
 * Tests the rules for a sound line's sample list. It covers the order in which ValidateSampleName
 * runs its checks, CheckRemoveSample, the add, rename and remove edits on a parsed
 * SoundLineRecord, FindSampleToPlay in a real folder, and the two-language message texts. A
 * fixture writes WAV files of several formats into a temporary folder, along with a too-short file
 * and a directory named like a sample, and the folder-based tests run against it. The edit tests
 * parse a line, change its samples, rebuild it and parse it again, so they also show that the
 * other fields survive each edit.
 */
#include "soundtable/Samples.h"

#include "TempFolder.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing::MakeWavBytes;
using testing::WavFormat;
using testing_support::TempFolder;

using Names = std::vector<std::string>;

// A samples folder with good and bad files.
class SamplesFolderTest : public ::testing::Test {
protected:
    // Files made from the default WavFormat are the ones the Ok and name-only cases reach. Each
    // later file changes a single WavFormat field, so each WrongFormat case fails on that one
    // field alone. bits8 also changes a field, but the cases expect it to pass.
    void SetUp() override {
        for (const char* name : {"good.wav", "other.wav", "ABC.WAV", "seven07.wav", "x.wav",
                                 "eight.wav", "abcdefgh.wav"}) {
            m_root.write(name, MakeWavBytes({}));
        }
        WavFormat eightBit;
        eightBit.BitsPerSample = 8;
        m_root.write("bits8.wav", MakeWavBytes(eightBit));
        WavFormat list;
        list.ListChunkBeforeData = true;
        m_root.write("listed.wav", MakeWavBytes(list));
        WavFormat stereo;
        stereo.Channels = 2;
        m_root.write("stereo.wav", MakeWavBytes(stereo));
        WavFormat rate;
        rate.SampleRate = 44100;
        m_root.write("fast.wav", MakeWavBytes(rate));
        WavFormat adpcm;
        adpcm.FormatTag = 2;
        m_root.write("adpcm.wav", MakeWavBytes(adpcm));
        // Keeps only the first 39 bytes of a default file, one under the 40 named by the "shorter
        // than 40 bytes" case.
        m_root.write("short.wav", MakeWavBytes({}).substr(0, 39));
        // A directory whose name ends in .wav: the "folder" case expects Missing, so a directory
        // with a sample's name is not taken for a sample.
        fs::create_directories(m_root.path() / "folder.wav");
    }
    const fs::path& folder() const { return m_root.path(); }

private:
    // gtest builds a new fixture for each test, so every test gets its own folder with the same
    // files.
    TempFolder m_root;
};

// One ValidateSampleName call and its result; selected is the list index being renamed, with -1
// for no selection, and what labels the case in gtest output.
struct NameCase {
    const char* what;
    SampleNameMode mode;
    std::string name;
    Names listed;
    int selected;
    SampleNameCheck expected;
};

// Prints only the label, so a failing parameter is named by its case rather than dumped field by
// field.
std::ostream& operator<<(std::ostream& os, const NameCase& c) {
    return os << c.what;
}

const SampleNameMode Add = SampleNameMode::Add;
const SampleNameMode Ren = SampleNameMode::Rename;
// Each name of 7 takes 8 characters of the sample field with its blank. Four of them fill the 32
// exactly, and three leave 8 free.
const Names FourSevens{"aaaaaaa", "bbbbbbb", "ccccccc", "ddddddd"};
const Names ThreeSevens{"aaaaaaa", "bbbbbbb", "ccccccc"};

class ValidateSampleNameTest : public SamplesFolderTest,
                               public ::testing::WithParamInterface<NameCase> {};

// Several cases break two rules at once, and their expected result shows which check runs first:
// blank and "#" before duplicate, duplicate before length, length before the file lookup.
TEST_P(ValidateSampleNameTest, ChecksInOrder) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ValidateSampleName(c.mode, c.name, c.listed, c.selected, folder()), c.expected);
}

// Length counts each name plus one blank, with the new name in place of the selected one when
// renaming. Three sevens and "seven07" give 4×8 = 32, so Ok. Four sevens and "x" give 32+2 = 34,
// so TooLong. Renaming entry 2 of FourSevens to "abcdefgh" gives 3×8+9 = 33, so TooLong. In Rename
// mode, a name matching another entry still gives Ok here, while an empty name asks for the
// selected name back.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateSampleNameTest,
    ::testing::Values(
        NameCase{"add empty", Add, "", {"good"}, 0, SampleNameCheck::Empty},
        NameCase{"rename empty gives the name back",
                 Ren,
                 "",
                 {"good"},
                 0,
                 SampleNameCheck::RestoreSelectedName},
        NameCase{"rename with nothing selected",
                 Ren,
                 "good",
                 {"good"},
                 -1,
                 SampleNameCheck::NoSelection},
        NameCase{"blank", Add, "go od", {}, -1, SampleNameCheck::HasBlank},
        NameCase{"TAB", Add, "go\tod", {}, -1, SampleNameCheck::HasBlank},
        // a "#" would start the line's letter tags: the sample would vanish from the line
        NameCase{"# first", Add, "#ab", {}, -1, SampleNameCheck::HasHash},
        NameCase{"# inside", Add, "door#ca", {}, -1, SampleNameCheck::HasHash},
        NameCase{"rename to a # name", Ren, "#ab", {"good"}, 0, SampleNameCheck::HasHash},
        NameCase{"# comes before duplicate", Add, "a#b", {"a#b"}, -1, SampleNameCheck::HasHash},
        NameCase{
            "blank comes before duplicate", Add, "a b", {"a b"}, -1, SampleNameCheck::HasBlank},
        NameCase{"duplicate", Add, "good", {"other", "good"}, -1, SampleNameCheck::AlreadyListed},
        NameCase{
            "duplicate test is exact: ABC passes it", Add, "ABC", {"abc"}, 0, SampleNameCheck::Ok},
        NameCase{"rename to another listed name",
                 Ren,
                 "good",
                 {"good", "other"},
                 1,
                 SampleNameCheck::Ok},
        NameCase{"duplicate comes before length", Add, "aaaaaaa", FourSevens, -1,
                 SampleNameCheck::AlreadyListed},
        NameCase{"three of 7 and a 7: exactly 32", Add, "seven07", ThreeSevens, -1,
                 SampleNameCheck::Ok},
        NameCase{"four of 7 and a 1: 34", Add, "x", FourSevens, -1, SampleNameCheck::TooLong},
        NameCase{"rename counts the new name in place: 32", Ren, "seven07", FourSevens, 2,
                 SampleNameCheck::Ok},
        NameCase{"rename counts the new name in place: 33", Ren, "abcdefgh", FourSevens, 2,
                 SampleNameCheck::TooLong},
        NameCase{"length comes before existence", Add, "nofile", FourSevens, -1,
                 SampleNameCheck::TooLong},
        NameCase{"no such file", Add, "nofile", {}, -1, SampleNameCheck::Missing},
        NameCase{"a folder is not a sample", Add, "folder", {}, -1, SampleNameCheck::Missing},
        NameCase{"name leaving the folder", Add, "../good", {}, -1, SampleNameCheck::Missing},
        NameCase{"file in another case", Add, "Abc", {}, -1, SampleNameCheck::Ok},
        NameCase{"LIST chunk before data", Add, "listed", {}, -1, SampleNameCheck::WrongFormat},
        NameCase{"stereo", Add, "stereo", {}, -1, SampleNameCheck::WrongFormat},
        NameCase{"44100 Hz", Add, "fast", {}, -1, SampleNameCheck::WrongFormat},
        NameCase{"not PCM", Add, "adpcm", {}, -1, SampleNameCheck::WrongFormat},
        NameCase{"shorter than 40 bytes", Add, "short", {}, -1, SampleNameCheck::WrongFormat},
        NameCase{"8-bit PCM passes", Add, "bits8", {}, -1, SampleNameCheck::Ok}));

// Inputs of one CheckRemoveSample call: list size, selected index (-1 for none) and the expected
// answer.
struct RemoveCase {
    std::size_t count;
    int selected;
    SampleRemoveCheck expected;
};

// A list of exactly one gives OnlyOne even with a valid selection. Any selection outside
// 0..count-1 gives SelectFirst, including an empty list and index 3 of 3.
TEST(RemoveSampleCheck, NeedsMoreThanOneAndASelection) {
    const RemoveCase cases[] = {
        {1, 0, SampleRemoveCheck::OnlyOne},      {1, -1, SampleRemoveCheck::OnlyOne},
        {0, -1, SampleRemoveCheck::SelectFirst}, {3, -1, SampleRemoveCheck::SelectFirst},
        {3, 3, SampleRemoveCheck::SelectFirst},  {3, 2, SampleRemoveCheck::Ok},
        {2, 0, SampleRemoveCheck::Ok},
    };
    // The message after << names the failing pair, since the loop runs all cases in one test.
    for (const RemoveCase& c : cases) {
        EXPECT_EQ(CheckRemoveSample(c.count, c.selected), c.expected)
            << c.count << " samples, selected " << c.selected;
    }
}

// Fields of the line: name, samples door1 and door2, VOL50, flags P and R, CH02, an empty PIT,
// RAD10 and the tags "#ab #cd".
const std::string Door = "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #cd";
// Five names of 7 characters with their blanks: 40 characters, more than the field shows.
const std::string Long =
    "LONG_ONE:\t\taaaaaaa bbbbbbb ccccccc ddddddd eeeeeee\tVOL10\t\tCH02\t\t\t#ab";

// AddSample returns the new entry's index, 2 after door1 and door2. Renaming 0 and then removing 1
// (door2) leaves door0 and door3, written as "door0 door3 " (12 characters) plus 20 blanks to fill
// the 32-character field.
TEST(SampleListOperations, AddRenameRemoveRebuildTheLine) {
    SoundLineRecord record = ParseSoundLine(Door);
    EXPECT_EQ(AddSample(record, "door3"), 2u);
    EXPECT_TRUE(RenameSample(record, 0, "door0"));
    EXPECT_TRUE(RemoveSample(record, 1));
    EXPECT_EQ(SampleNameList(record), (Names{"door0", "door3"}));
    EXPECT_EQ(record.SampleField, std::string("door0 door3 ") + std::string(20, ' '));
    // The rebuilt line is parsed again, so the values and tags must come through the edits and the
    // rebuild unchanged.
    const SoundLineRecord reread = ParseSoundLine(RebuildSoundLine(record));
    EXPECT_EQ(SampleNameList(reread), (Names{"door0", "door3"}));
    EXPECT_EQ(reread.VolField, record.VolField);
    EXPECT_EQ(reread.Letters, "#ab #cd");
}

// A second sample name after a TAB and unknown flag letters survive every sample edit.
TEST(SampleListOperations, TextOutsideTheFieldsIsKept) {
    // jmp_b follows a TAB after jmp_a, so it is kept outside the sample list. Each rebuild writes
    // it right after the edited list, and the flag text "  V W p" stays as it was.
    SoundLineRecord record = ParseSoundLine("JUMP:\t\tjmp_a\tjmp_b\t\t\tVOL65\t  V W p\tCH50\t#ab");
    AddSample(record, "jmp_c");
    EXPECT_EQ(RebuildSoundLine(record),
              "JUMP:\t\t\tjmp_a jmp_c\tjmp_b\t\tVOL65\t  V W p\tCH50\t\t\t#ab");
    RemoveSample(record, 0);
    EXPECT_EQ(RebuildSoundLine(record),
              "JUMP:\t\t\tjmp_c\tjmp_b\t\t\tVOL65\t  V W p\tCH50\t\t\t#ab");
}

TEST(SampleListOperations, OutOfRangeChangesNothing) {
    SoundLineRecord record = ParseSoundLine(Door);
    // A full copy, so the test can check that the failed calls left every field of the record
    // untouched.
    const SoundLineRecord before = record;
    // The line has two samples, so index 2 is one past the end, and both calls must return false.
    EXPECT_FALSE(RenameSample(record, 2, "x"));
    EXPECT_FALSE(RemoveSample(record, 5));
    EXPECT_EQ(record, before);
}

TEST(SampleListOperations, RemovingFromALongListKeepsEveryOtherName) {
    // Five names of 8 characters each need 40, beyond the 32-character field. The list is still
    // read whole, and after one removal the remaining 4×8 = 32 fit.
    SoundLineRecord record = ParseSoundLine(Long);
    ASSERT_EQ(SampleNameList(record).size(), 5u);
    ASSERT_TRUE(RemoveSample(record, 0));
    const Names expected{"bbbbbbb", "ccccccc", "ddddddd", "eeeeeee"};
    EXPECT_EQ(SampleNameList(record), expected);
    EXPECT_EQ(SampleNameList(ParseSoundLine(RebuildSoundLine(record))), expected);
}

TEST(SampleListOperations, RenamingInALongListKeepsEveryOtherName) {
    SoundLineRecord record = ParseSoundLine(Long);
    // Renaming shortens one name inside the over-long list; the rebuilt line must still hold all
    // five in order.
    ASSERT_TRUE(RenameSample(record, 1, "b"));
    const Names expected{"aaaaaaa", "b", "ccccccc", "ddddddd", "eeeeeee"};
    EXPECT_EQ(SampleNameList(ParseSoundLine(RebuildSoundLine(record))), expected);
}

// ABC.WAV is found by "abc", so the lookup ignores case even on a file system that does not.
TEST_F(SamplesFolderTest, PlayFindsTheFileWithoutRegardToCase) {
    // An empty name gives Nothing rather than Missing.
    EXPECT_EQ(FindSampleToPlay(folder(), "").kind, SamplePlayTarget::Kind::Nothing);
    const SamplePlayTarget abc = FindSampleToPlay(folder(), "abc");
    EXPECT_EQ(abc.kind, SamplePlayTarget::Kind::Play);
    EXPECT_EQ(abc.File, folder() / "ABC.WAV");
    EXPECT_EQ(FindSampleToPlay(folder(), "nofile").kind, SamplePlayTarget::Kind::Missing);
    // Looking up "../good" is expected to give Missing, as in the ValidateSampleName case of the
    // same name.
    EXPECT_EQ(FindSampleToPlay(folder(), "../good").kind, SamplePlayTarget::Kind::Missing);
}

TEST(SampleMessages, TextsInBothLanguages) {
    // The folder text is appended as given after "\nin ". The name is shown in brackets with
    // ".wav" added.
    const MessageText missing =
        SampleNameMessage(SampleNameCheck::Missing, "door9", "C:\\trle\\sound\\Samples\\");
    EXPECT_EQ(missing.Text.English, "The sample [door9.wav] doesn't exist\nin "
                                    "C:\\trle\\sound\\Samples\\");
    EXPECT_EQ(missing.Text.French, "Le sample [door9.wav] n'existe pas\ndans "
                                   "C:\\trle\\sound\\Samples\\");
    // Name-check messages carry the Rename title and the exclamation icon, as the HasHash
    // comparison below also shows.
    EXPECT_EQ(missing.Title, (TwoLanguageText{"Rename", "Renommer"}));
    EXPECT_EQ(missing.Icon, MessageIconKind::Exclamation);

    const MessageText format = SampleNameMessage(SampleNameCheck::WrongFormat, "door9", "");
    EXPECT_EQ(format.Text.English, "The sample [door9.wav] must be\nWindows PCM 22050Hz 16bits "
                                   "Mono w/o header informations");
    EXPECT_EQ(format.Text.French, "Le sample [door9.wav] doit être au format\nWindows PCM "
                                  "22050Hhz 16bits Mono sans informations d'en-tête");
    // The TooLong text does not use the name, so an empty name is enough here.
    EXPECT_EQ(SampleNameMessage(SampleNameCheck::TooLong, "", "").Text.English,
              "Sample name too long");
    EXPECT_EQ(SampleNameMessage(SampleNameCheck::HasHash, "#ab", ""),
              Exclamation({"Incorrect sample name : no #", "Nom de sample incorrect : pas de #"},
                          {"Rename", "Renommer"}));

    // The removal question asks with Yes and No buttons, while the refusals below have the "Remove
    // sample" title.
    const MessageText question = RemoveSampleQuestion("door1");
    EXPECT_EQ(question.Text.English, "Remove sample [door1]");
    EXPECT_EQ(question.Text.French, "Confirmez la suppression du sample [door1]");
    EXPECT_EQ(question.Buttons, MessageButtonsKind::YesNo);
    EXPECT_EQ(RemoveSampleRefusal(SampleRemoveCheck::OnlyOne).Text.French,
              "Plus qu'un sample dans la liste. Suppression non autorisée");
    EXPECT_EQ(RemoveSampleRefusal(SampleRemoveCheck::SelectFirst).Title.English, "Remove sample");

    // The same missing-file text as the name check, but titled Play.
    const MessageText play = SampleMissingMessage("door9", "/trle/sound/Samples/");
    EXPECT_EQ(play.Text.English, "The sample [door9.wav] doesn't exist\nin /trle/sound/Samples/");
    EXPECT_EQ(play.Title, (TwoLanguageText{"Play", "Jouer"}));
}

} // namespace
} // namespace bruitel
