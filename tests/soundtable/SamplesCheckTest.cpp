// The samples check without its window: the listing of a folder, the anomaly rows and the
// name that Play hands to the player.

#include "soundtable/SamplesCheck.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// One row case: a label printed on failure, the file name, the check results, whether French marks
// are wanted, and the exact expected row.
struct RowCase {
    const char* what;
    std::string name;
    WavCheck check;
    bool french;
    std::string expected;
};

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

TEST(AnomalyRow, MarksStandUnderTheirColumns) {
    // The name column is 27 characters wide, counted in characters rather than bytes: "a" gets 26
    // blanks, and the accented three-character name gets 24 even though it takes five bytes.
    const std::string name27 = "a" + Blanks(26);
    // Each expected row is the padded name, one blank, then four 9-wide columns. A failing
    // criterion prints N in one of the first three columns, and a failing header prints Y (O in
    // French) in the last, while a passing one leaves blanks. As the labelled cases show, the
    // second check value fills the first column and the first value fills the second.
    const std::vector<RowCase> cases = {
        {"every criterion fails",
         "a.wav",
         {},
         false,
         name27 + " " + "  N      " + " N       " + "    N    " + "   Y     "},
        {"French header mark",
         "a.wav",
         {},
         true,
         name27 + " " + "  N      " + " N       " + "    N    " + "   O     "},
        {"only the header fails",
         "a.wav",
         {true, true, true, false},
         false,
         name27 + " " + Blanks(27) + "   Y     "},
        {"only mono fails",
         "a.wav",
         {true, false, true, true},
         true,
         name27 + " " + "  N      " + Blanks(27)},
        {"a capital ending stays",
         "b.WAV",
         {false, true, true, true},
         false,
         "b.WAV" + Blanks(22) + " " + Blanks(9) + " N       " + Blanks(18)},
        {"the last .wav goes",
         "x.wav.wav",
         {true, true, false, true},
         false,
         "x.wav" + Blanks(22) + " " + Blanks(18) + "    N    " + Blanks(9)},
        {"a long name is cut to 27",
         std::string(30, 'n') + ".wav",
         {true, true, true, false},
         false,
         std::string(27, 'n') + " " + Blanks(27) + "   Y     "},
        {"an accented name counts characters",
         "\xC3\xA9t\xC3\xA9.wav",
         {true, true, true, false},
         false,
         "\xC3\xA9t\xC3\xA9" + Blanks(24) + " " + Blanks(27) + "   Y     "},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(AnomalyRow(c.name, c.check, c.french), c.expected) << c.what;
    }
    // The marks of a row of ASCII names: N in columns 31, 39 and 51, Y in 59 (1-based).
    const std::string row = AnomalyRow("a.wav", {}, false);
    // An ASCII row is 27 + 1 + 4 * 9 = 64 characters long, which must equal AnomalyRowWidth. The
    // zero-based indices 30, 38, 50 and 58 are offsets 2, 1, 4 and 3 within the four columns.
    ASSERT_EQ(row.size(), AnomalyRowWidth);
    EXPECT_EQ(row[30], 'N');
    EXPECT_EQ(row[38], 'N');
    EXPECT_EQ(row[50], 'N');
    EXPECT_EQ(row[58], 'Y');
}

TEST(SampleNameToPlay, TakesOffTheEndingInAnyCase) {
    EXPECT_EQ(SampleNameToPlay("door.wav"), "door");
    EXPECT_EQ(SampleNameToPlay("DOOR.WAV"), "DOOR");
    EXPECT_EQ(SampleNameToPlay("a.wav.wav"), "a.wav");
    // A name without a .wav ending comes back unchanged.
    EXPECT_EQ(SampleNameToPlay("plain"), "plain");
}

TEST(ListWavFiles, ListsTheWavFilesOfTheFolderByName) {
    testing_support::TempFolder root{"bruitel_samplescheck"};
    ASSERT_TRUE(root.ok());
    root.write("b.wav", "");
    root.write("A.WAV", "");
    root.write("c.Wav", "");
    root.write("notes.txt", "");
    root.write("wav", "");
    root.write("x.wav.bak", "");
    fs::create_directory(root.path() / "folder.wav");
    // Only entries with text before a final .wav in any case are listed, as bare file names;
    // "wav", "x.wav.bak" and the folder are not.
    EXPECT_EQ(ListWavFiles(root.path()), (std::vector<fs::path>{"A.WAV", "b.wav", "c.Wav"}));
}

TEST(ListWavFiles, AMissingFolderListsNothing) {
    testing_support::TempFolder root{"bruitel_samplescheck"};
    ASSERT_TRUE(root.ok());
    EXPECT_TRUE(ListWavFiles(root.path() / "missing").empty());
}

TEST(ListWavFiles, KeepsAnEntryThatCannotBeReadAndTheCheckFailsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and symbolic links: a Windows folder cannot hold a named pipe, and "
                    "Wine makes no link";
#else
    testing_support::TempFolder root{"bruitel_samplescheck"};
    ASSERT_TRUE(root.ok());
    const fs::path fifo = root.path() / "pipe.wav";
    // mkfifo returns 0 on success; the pipe is readable and writable by its owner only.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(root.path() / "gone", root.path() / "dangling.wav");
    // Unlike ListSampleFiles, this listing keeps a dangling link and a named pipe, leaving the
    // check to fail them.
    EXPECT_EQ(ListWavFiles(root.path()), (std::vector<fs::path>{"dangling.wav", "pipe.wav"}));
    EXPECT_FALSE(CheckWavFormat(fifo).ok()); // returns at once, does not block on the pipe
    // A file that cannot be read gives the same row as a check whose values are all false.
    EXPECT_EQ(AnomalyRow("pipe.wav", CheckWavFormat(fifo), false),
              AnomalyRow("pipe.wav", {}, false));
#endif
}

} // namespace
} // namespace bruitel
