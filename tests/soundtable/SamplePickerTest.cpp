/*
 * Tests the sample picker's pure functions: how a directory entry becomes a chosen name, a
 * too-long name or a non-wav refusal, the name handed on for playing, the sorted listing of a
 * folder's wav files, and the two-language messages. ChooseSampleEntry is driven by a table of
 * parameter cases, and the listing by files written into a temporary folder.
 */
#include "soundtable/SamplePicker.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using Kind = SampleChoice::Kind;

// One parameter case: the entry fed in, and the kind and name that the whole SampleChoice must
// equal.
struct ChoiceCase {
    const char* entry;
    Kind kind;
    const char* name;
};
// Lets googletest name a failing case by its entry alone in its output.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.entry;
}

class ChooseSampleEntryTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseSampleEntryTest, CutsBeforeTheExtension) {
    const ChoiceCase& c = GetParam();
    // The name is compared too, so a TooLong choice must keep the whole uncut name and a NotWav
    // choice an empty one.
    EXPECT_EQ(ChooseSampleEntry(c.entry), (SampleChoice{c.kind, c.name}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ChooseSampleEntryTest,
    ::testing::Values(ChoiceCase{"door.wav", Kind::Chosen, "door"},
                      ChoiceCase{"DOOR.WAV", Kind::Chosen, "DOOR"},
                      // the text before the first ".wav"
                      ChoiceCase{"a.wav.wav", Kind::Chosen, "a"},
                      // ".wav" is looked for before ".WAV"
                      ChoiceCase{"x.WAV.wav", Kind::Chosen, "x.WAV"},
                      ChoiceCase{"abcdefgh.wav", Kind::Chosen, "abcdefgh"},
                      // one character more than the sample box holds: refused, never cut
                      ChoiceCase{"abcdefghi.wav", Kind::TooLong, "abcdefghi"},
                      ChoiceCase{"LONGNAME12.WAV", Kind::TooLong, "LONGNAME12"},
                      // an extension in mixed case holds neither ".wav" nor ".WAV"
                      ChoiceCase{"Door.Wav", Kind::NotWav, ""},
                      ChoiceCase{"readme.txt", Kind::NotWav, ""},
                      // nothing before the extension
                      ChoiceCase{".wav.wav", Kind::NotWav, ""}));

// Unlike ChooseSampleEntry, this drops only the last extension and accepts it in any case:
// "a.wav.wav" gives "a.wav" and "Door.Wav" gives "Door".
TEST(PlayedSampleName, IsTheEntryWithoutItsExtension) {
    EXPECT_EQ(PlayedSampleName("door.wav"), "door");
    EXPECT_EQ(PlayedSampleName("DOOR.WAV"), "DOOR");
    EXPECT_EQ(PlayedSampleName("a.wav.wav"), "a.wav");
    EXPECT_EQ(PlayedSampleName("Door.Wav"), "Door");
}

TEST(ListSampleFiles, WavFilesInAnyCaseSortedByName) {
    TempFolder root;
    ASSERT_TRUE(root.ok());
    // Only names with text before a final .wav ending, in any case, are kept; readme.txt, z.wave,
    // .wav and song.wav.bak are left out.
    for (const char* name : {"door.wav", "b.WAV", "A.wav", "Cog.Wav", "readme.txt", "z.wave",
                             ".wav", "song.wav.bak", "a.wav.wav"})
        root.write(name, "RIFF");
    // A directory whose name ends in .wav must not be listed.
    fs::create_directory(root.path() / "folder.wav");
#ifdef _WIN32
    // Names that differ only in case and links cannot be made there.
    EXPECT_EQ(ListSampleFiles(root.path()),
              (std::vector<std::string>{"A.wav", "a.wav.wav", "b.WAV", "Cog.Wav", "door.wav"}));
#else
    root.write("a.wav", "RIFF");
    fs::create_symlink(root.path() / "door.wav", root.path() / "link.wav");
    // A link to a file is listed like the file, while a link that points at nothing is left out.
    fs::create_symlink(root.path() / "gone", root.path() / "dangling.wav");

    // The expected order ignores case, yet still puts "A.wav" before "a.wav".
    EXPECT_EQ(ListSampleFiles(root.path()),
              (std::vector<std::string>{"A.wav", "a.wav", "a.wav.wav", "b.WAV", "Cog.Wav",
                                        "door.wav", "link.wav"}));
#endif
}

TEST(ListSampleFiles, MissingOrNotAFolderGivesNoEntry) {
    TempFolder root;
    ASSERT_TRUE(root.ok());
    EXPECT_TRUE(ListSampleFiles(root.path() / "Samples").empty());
    // A path naming a plain file rather than a folder also gives an empty list.
    const fs::path file = root.write("Samples", "not a folder");
    EXPECT_TRUE(ListSampleFiles(file).empty());
}

TEST(SamplePickerMessages, BothLanguages) {
    EXPECT_EQ(NotWavSampleMessage(),
              (MessageText{{"Select a .wav file", "Sélectionnez un fichier .wav"},
                           {"Choose a Sample", "Choisir un Sample"},
                           MessageIconKind::Exclamation,
                           MessageButtonsKind::Ok}));
    EXPECT_EQ(SampleNameTooLongMessage("abcdefghi"),
              (MessageText{{"The sample name [abcdefghi] is longer than 8 characters\nand cannot "
                            "be used",
                            "Le nom du sample [abcdefghi] dépasse 8 caractères\net ne peut pas "
                            "être utilisé"},
                           {"Choose a Sample", "Choisir un Sample"},
                           MessageIconKind::Exclamation,
                           MessageButtonsKind::Ok}));
}

} // namespace
} // namespace bruitel
