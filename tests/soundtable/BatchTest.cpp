/*
 * Tests the SFX generation flow around the batch file. It covers the batch text and the checks
 * that refuse WAD names or letters that would alter a batch line, and finding ".sfx" files and
 * freshly written WAD files. It also covers moving an earlier generation's leftovers aside, the
 * watcher's decision table, and a watch loop that drives a fake tool and batch one step per look.
 * The rest checks the sample integrity test with its progress callback and the bilingual message
 * texts. Each test builds its own TempFolder, so no files carry over from one test to another.
 */
#include "soundtable/Batch.h"

#include "TempFolder.h"
#include "WavWriter.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::MakeWavBytes;
using testing::WavFormat;
using testing_support::TempFolder;

// Reads in binary mode so each "\r\n" stays two bytes and the byte-for-byte comparisons see
// exactly what was written.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The expected batch uses CRLF line ends. It runs the tool on the WAD name and letters, copies the
// ".sam" and ".sfx" two folders up into graphics\wads, deletes its own copies, then pauses.
const std::string SixLines = "pcwadsfx CASTLE ca\r\n"
                             "copy *.sam ..\\..\\graphics\\wads\r\n"
                             "copy *.sfx ..\\..\\graphics\\wads\r\n"
                             "del *.sam\r\n"
                             "del *.sfx\r\n"
                             "pause\r\n";

TEST(GenerationBatch, SixLinesByteForByte) {
    // The text builder and the writer must agree to the byte; the writer puts the text in
    // CreateSFX.bat inside the given folder.
    EXPECT_EQ(GenerationBatchText("CASTLE", "ca"), SixLines);

    TempFolder root;
    ASSERT_TRUE(WriteGenerationBatch(root.path(), "CASTLE", "ca").ok());
    EXPECT_EQ(ReadBytes(root.path() / "CreateSFX.bat"), SixLines);
    // Replaced at every generation.
    ASSERT_TRUE(WriteGenerationBatch(root.path(), "TOMB", "t").ok());
    // The first 17 bytes are exactly the new first line: 8 for the tool name, 1 space, 4 for TOMB,
    // 1 space, 1 letter and 2 for "\r\n".
    EXPECT_EQ(ReadBytes(root.path() / "CreateSFX.bat").substr(0, 17), "pcwadsfx TOMB t\r\n");
}

TEST(GenerationBatch, RefusesWhatWouldChangeALine) {
    // Each entry is empty, or holds a character the batch interpreter treats specially (&, |, <,
    // >, ^, %, a quote, a line end, a blank), a path step, a path separator, a drive prefix or a
    // control character.
    const std::vector<std::string> unsafe{
        "",     "a&b", "a|b",  "a<b", "a>b", "a^b",  "a%b", "a%PATH%", "a\"b", "a\rb",
        "a\nb", "a b", "a\tb", "..",  ".",   "a\\b", "a/b", "C:x",     "\x01",
    };
    for (const std::string& text : unsafe) {
        // The check names which argument is at fault: a bad WAD name gives UnsafeWadName even when
        // the letters are fine, and the other way round.
        EXPECT_EQ(CheckBatchArguments(text, "ca"), BatchArgumentsCheck::UnsafeWadName) << text;
        EXPECT_EQ(CheckBatchArguments("CASTLE", text), BatchArgumentsCheck::UnsafeLetter) << text;

        TempFolder root;
        EXPECT_FALSE(WriteGenerationBatch(root.path(), text, "ca").ok()) << text;
        EXPECT_FALSE(WriteGenerationBatch(root.path(), "CASTLE", text).ok()) << text;
        // A refused argument must leave the folder untouched, with no partly written batch file.
        EXPECT_TRUE(fs::is_empty(root.path())) << text;
    }
    // Hyphens, underscores, an inner dot and a name starting with a byte outside ASCII are all
    // accepted as WAD names.
    for (const std::string wad : {"CASTLE", "my-level_2", "level.1", "\xc9glise"}) {
        EXPECT_EQ(CheckBatchArguments(wad, "ab"), BatchArgumentsCheck::Ok) << wad;
    }
}

TEST(GenerationBatch, WriteFailureIsReported) {
    TempFolder root;
    // The target "folder" is a regular file, so nothing can be written inside it; the failure must
    // be reported and the file's contents must survive.
    const fs::path notAFolder = root.write("LevelSFX Creator", "file");
    EXPECT_FALSE(WriteGenerationBatch(notAFolder, "CASTLE", "ca").ok());
    EXPECT_EQ(ReadBytes(notAFolder), "file");
}

TEST(GenerationBatch, DeletedWhateverItsCase) {
    TempFolder root;
    // A lower-case name with an upper-case extension is still taken as the generation batch and
    // removed.
    root.write("createsfx.BAT", SixLines);
    EXPECT_TRUE(DeleteGenerationBatch(root.path()).ok());
    EXPECT_TRUE(fs::is_empty(root.path()));
    EXPECT_TRUE(DeleteGenerationBatch(root.path()).ok()); // nothing to delete is no failure
}

TEST(GenerationBatch, SfxFilesFoundWhateverTheirCase) {
    TempFolder root;
    // An empty folder has no ".sfx".
    EXPECT_FALSE(HasSfxFile(root.path()));
    root.write("CASTLE.sam", "x");
    fs::create_directories(root.path() / "folder.sfx");
    // Neither a ".sam" file nor a folder whose name ends in ".sfx" counts; only a regular file
    // with that extension does.
    EXPECT_FALSE(HasSfxFile(root.path()));
    root.write("CASTLE.SFX", "x");
    EXPECT_TRUE(HasSfxFile(root.path()));
    // A folder that does not exist answers false rather than failing.
    EXPECT_FALSE(HasSfxFile(root.path() / "missing"));
}

TEST(GenerationBatch, WadFilesCountWhenWrittenSinceTheStart) {
    using Clock = fs::file_time_type::clock;
    TempFolder root;
    const fs::path wads = root.path() / "wads";
    fs::create_directories(wads);
    // Each writeAt sets the modification time explicitly relative to start, so the outcome does
    // not depend on how fast the disk or the clock is.
    const fs::file_time_type start = Clock::now();
    const auto writeAt = [&wads](const std::string& name, fs::file_time_type time) {
        std::ofstream(wads / name) << name;
        fs::last_write_time(wads / name, time);
    };

    // Neither of the WAD's files exists yet.
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "CASTLE", start));
    writeAt("Castle.SAM", start + 1s);
    // Both the ".sam" and the ".sfx" must be newer than start before the WAD counts as updated.
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "CASTLE", start)); // the ".sfx" is missing
    writeAt("castle.Sfx", start + 2s);
    EXPECT_TRUE(WadFilesUpdatedSince(wads, "CASTLE", start)); // any letter case
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "TOMB", start));  // another WAD's files

    // Left by an earlier generation.
    writeAt("castle.Sfx", start - 1h);
    // The ".sam" is still fresh, but one stale ".sfx" is enough to answer false.
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "CASTLE", start));
    // A file system that keeps times to 2 s can show a new file as written just before.
    writeAt("castle.Sfx", start - 1s);
    // Start minus 1 s still counts while start minus 3 s does not, so the allowed lag is at least
    // 1 s and under 3 s.
    EXPECT_TRUE(WadFilesUpdatedSince(wads, "CASTLE", start));
    writeAt("castle.Sfx", start - 3s);
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "CASTLE", start));

    fs::remove(wads / "castle.Sfx");
    fs::create_directories(wads / "CASTLE.sfx"); // not a file
    // A folder named like the ".sfx" does not stand in for the file, even next to a fresh ".sam".
    EXPECT_FALSE(WadFilesUpdatedSince(wads, "CASTLE", start));
    // A missing WADs folder answers false instead of failing.
    EXPECT_FALSE(WadFilesUpdatedSince(root.path() / "missing", "CASTLE", start));
}

// Sorted so comparisons do not depend on the order the directory iterator yields; the list holds
// folders as well as files.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GenerationLeftovers, OnlyThatWadsFilesGoAsideWhole) {
    TempFolder root;
    const fs::path table = root.path() / "LevelSFX Creator";
    const fs::path backups = root.path() / "program" / "Backups";
    fs::create_directories(table);
    // Files only resembling CASTLE's stay put: an extra extension, a prefix, another WAD and other
    // file types. Only CASTLE with ".sam" or ".sfx" in any letter case is moved.
    for (const char* name : {"CASTLE.sam", "castle.SFX", "TEMPLE.sam", "CASTLE.sam.bak",
                             "MYCASTLE.sfx", "Sounds.txt", "pcwadsfx.exe"})
        root.write(fs::path("LevelSFX Creator") / name, std::string("bytes of ") + name);
    // A folder whose name starts with "CASTLE.sfx" must stay as well.
    fs::create_directories(table / "CASTLE.sfx.d");

    const Result<fs::path> aside =
        MoveGenerationLeftoversAside(table, "CASTLE", backups, "Generation leftovers 1");
    ASSERT_TRUE(aside.ok()) << aside.error();
    // The backup folder is created under backups with the requested name and returned.
    EXPECT_EQ(aside.value(), backups / "Generation leftovers 1");
    EXPECT_EQ(Names(aside.value()), (std::vector<std::string>{"CASTLE.sam", "castle.SFX"}));
    // Files keep their content and their own letter case when moved.
    EXPECT_EQ(ReadBytes(aside.value() / "castle.SFX"), "bytes of castle.SFX");
    EXPECT_EQ(Names(table),
              (std::vector<std::string>{"CASTLE.sam.bak", "CASTLE.sfx.d", "MYCASTLE.sfx",
                                        "Sounds.txt", "TEMPLE.sam", "pcwadsfx.exe"}));

    // Nothing left: nothing is made. A name already taken gets a number.
    const Result<fs::path> none =
        MoveGenerationLeftoversAside(table, "CASTLE", backups, "Generation leftovers 2");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().empty());
    // With nothing to move, an empty path is returned and no folder is created.
    EXPECT_FALSE(fs::exists(backups / "Generation leftovers 2"));
    root.write(fs::path("LevelSFX Creator") / "CASTLE.sam", "second");
    const Result<fs::path> again =
        MoveGenerationLeftoversAside(table, "CASTLE", backups, "Generation leftovers 1");
    ASSERT_TRUE(again.ok());
    // The requested name is taken, so " (2)" is appended, and the first backup's content is left
    // alone.
    EXPECT_EQ(again.value(), backups / "Generation leftovers 1 (2)");
    EXPECT_EQ(ReadBytes(again.value() / "CASTLE.sam"), "second");
    EXPECT_EQ(ReadBytes(aside.value() / "CASTLE.sam"), "bytes of CASTLE.sam");
}

TEST(GenerationLeftovers, NowhereToPutThemLeavesThemInPlace) {
    TempFolder root;
    const fs::path table = root.path() / "LevelSFX Creator";
    fs::create_directories(table);
    root.write(fs::path("LevelSFX Creator") / "CASTLE.sam", "old sam");
    root.write(fs::path("LevelSFX Creator") / "CASTLE.sfx", "old sfx");
    // The backups path is a regular file, so no folder can be made there; the error must name it
    // and the WAD's files must stay where they were.
    const fs::path notAFolder = root.write("Backups", "a file");
    const Result<fs::path> aside =
        MoveGenerationLeftoversAside(table, "CASTLE", notAFolder, "Generation leftovers");
    ASSERT_FALSE(aside.ok());
    EXPECT_NE(aside.error().find("Backups"), std::string::npos) << aside.error();
    EXPECT_EQ(ReadBytes(table / "CASTLE.sam"), "old sam");
    EXPECT_EQ(ReadBytes(table / "CASTLE.sfx"), "old sfx");
}

TEST(GenerationLeftovers, AnUnlistableFolderFailsAndMakesNothing) {
    TempFolder root;
    const fs::path backups = root.path() / "Backups";
    const Result<fs::path> aside = MoveGenerationLeftoversAside(root.path() / "missing", "CASTLE",
                                                                backups, "Generation leftovers");
    ASSERT_FALSE(aside.ok());
    // The error starts with "Cannot list " and names the folder, and the backups folder is never
    // created.
    EXPECT_EQ(aside.error().rfind("Cannot list ", 0), 0U) << aside.error();
    EXPECT_NE(aside.error().find("missing"), std::string::npos) << aside.error();
    EXPECT_FALSE(fs::exists(backups));
}

// One row of the decision table: a label for failure output, the watcher's state and the decision
// it must produce.
struct WatchCase {
    const char* what;
    BatchWatchState state; // running, WAD's files updated, ".sfx" left, elapsed
    BatchWatchDecision expected;
};

TEST(BatchWatch, Decision) {
    using D = BatchWatchDecision;
    // The rows show the rules. A running batch with updated files and no ".sfx" left is Done, and
    // a batch that has ended is Done once the files are updated, else NotUpdated. A running batch
    // without updates reaches TimedOut only at elapsed equal to BatchWatchBound, and the bound
    // must exceed 90 s. Updated files end the wait as Done at the bound even while a ".sfx" is
    // left.
    const WatchCase cases[] = {
        {"tool not started yet", {true, false, false, 3s}, D::KeepWaiting},
        {"first start of Wine, still preparing", {true, false, false, 90s}, D::KeepWaiting},
        {"tool writing its files", {true, false, true, 6s}, D::KeepWaiting},
        {"files copied, deletions not run yet", {true, true, true, 6s}, D::KeepWaiting},
        {"tool done at once, batch on its pause", {true, true, false, 3s}, D::Done},
        {"batch ended after its work", {false, true, false, 9s}, D::Done},
        {"batch closed after its copies", {false, true, true, 9s}, D::Done},
        {"tool not found, batch ended", {false, false, false, 3s}, D::NotUpdated},
        {"tool's files never copied", {false, false, true, 9s}, D::NotUpdated},
        {"console waits on a failed tool", {true, false, false, BatchWatchBound}, D::TimedOut},
        {"just before the bound", {true, false, true, BatchWatchBound - 1ms}, D::KeepWaiting},
        {"updated, deletions never end", {true, true, true, BatchWatchBound}, D::Done},
    };
    for (const WatchCase& c : cases) {
        EXPECT_EQ(DecideBatchWatch(c.state), c.expected) << c.what;
    }
    // The second argument replaces the default bound: with a 10 s bound, 10 s elapsed, still
    // running and not updated gives TimedOut.
    EXPECT_EQ(DecideBatchWatch({true, false, false, 10s}, 10s), D::TimedOut);
}

// Plays the level editor's tool and the batch on the folders, one step per look of the
// watcher: the tool writes the WAD's ".sam" and ".sfx" into the sound-table folder, the batch
// copies them to the WADs folder and deletes its own, then waits on "pause" for ever.
class FakeBatch {
public:
    // The tool writes its files at look `writes` (0: never), the batch copies them at look
    // `copies` and deletes them at look `deletes`.
    FakeBatch(fs::path soundTable, fs::path wads, int writes, int copies, int deletes)
        : m_soundTable(std::move(soundTable)), m_wads(std::move(wads)), m_writes(writes),
          m_copies(copies), m_deletes(deletes) {}

    // Each call is one look. When m_writes is 0 nothing ever happens. When several actions fall on
    // the same look, they run in the order write, copy, delete.
    void step() {
        ++m_look;
        if (m_writes == 0) {
            return;
        }
        if (m_look == m_writes) {
            std::ofstream(m_soundTable / "CASTLE.sam") << "sam";
            std::ofstream(m_soundTable / "CASTLE.sfx") << "sfx";
        }
        if (m_look == m_copies) {
            // Copied by hand: the MinGW library's copy_file refuses to overwrite on Windows.
            for (const char* name : {"CASTLE.sam", "CASTLE.sfx"}) {
                std::ifstream in(m_soundTable / name, std::ios::binary);
                // Truncation replaces the old files put there by SetUp, and the fresh write gives
                // them a time newer than the watch's start.
                std::ofstream(m_wads / name, std::ios::binary | std::ios::trunc) << in.rdbuf();
            }
        }
        if (m_look == m_deletes) {
            fs::remove(m_soundTable / "CASTLE.sam");
            fs::remove(m_soundTable / "CASTLE.sfx");
        }
    }

private:
    fs::path m_soundTable;
    fs::path m_wads;
    // The 1-based look numbers at which each action happens; m_writes of 0 disables all three.
    int m_writes, m_copies, m_deletes;
    // Counts the calls to step, so it starts at 0 and the first look is 1.
    int m_look = 0;
};

class BatchWatchLoop : public ::testing::Test {
protected:
    // The two folders sit where the batch's relative copy path, two levels up then graphics\wads,
    // leads from the sound-table folder.
    void SetUp() override {
        fs::create_directories(soundTable());
        fs::create_directories(wads());
        // The WAD's files of an earlier generation do not end the wait.
        std::ofstream(wads() / "CASTLE.SAM") << "old";
        std::ofstream(wads() / "castle.SFX") << "old";
        // Dated an hour back and in another letter case, so they must not count as updated yet
        // must still be overwritten by the copy.
        fs::last_write_time(wads() / "CASTLE.SAM", fs::file_time_type::clock::now() - 1h);
        fs::last_write_time(wads() / "castle.SFX", fs::file_time_type::clock::now() - 1h);
    }
    fs::path soundTable() const { return m_root.path() / "sound" / "LevelSFX Creator"; }
    fs::path wads() const { return m_root.path() / "graphics" / "wads"; }

    // The watcher's loop as the main window runs it: a look every interval until a decision;
    // the batch's console never closes.
    BatchWatchDecision watch(FakeBatch& batch, int& looks) {
        // Taken before the first step, so every file the fake batch writes is newer than start.
        const fs::file_time_type start = fs::file_time_type::clock::now();
        for (looks = 1;; ++looks) {
            batch.step();
            BatchWatchState state;
            // Elapsed comes from the look count, not real time, so the timeout test runs at once:
            // look n has n times the interval elapsed.
            state.Elapsed = BatchWatchInterval * looks;
            // The fake console never closes, so only Done or TimedOut can end the loop; NotUpdated
            // cannot occur here.
            state.ProcessRunning = true;
            state.WadFilesUpdated = WadFilesUpdatedSince(wads(), "CASTLE", start);
            state.SfxFileLeft = HasSfxFile(soundTable());
            const BatchWatchDecision decision = DecideBatchWatch(state);
            if (decision != BatchWatchDecision::KeepWaiting) {
                return decision;
            }
        }
    }

private:
    TempFolder m_root;
};

TEST_F(BatchWatchLoop, ToolDoneBeforeTheFirstLook) {
    // Write, copy and delete all happen at look 1, so the first look already sees the files
    // updated and no ".sfx" left.
    FakeBatch batch(soundTable(), wads(), 1, 1, 1);
    int looks = 0;
    EXPECT_EQ(watch(batch, looks), BatchWatchDecision::Done);
    EXPECT_EQ(looks, 1);
}

TEST_F(BatchWatchLoop, EndsAtTheLookAfterTheDeletions) {
    // Looks 4 and 5 see updated WAD files but a ".sfx" still left and keep waiting; look 6 sees
    // the deletions and ends with Done.
    FakeBatch batch(soundTable(), wads(), 2, 4, 6);
    int looks = 0;
    EXPECT_EQ(watch(batch, looks), BatchWatchDecision::Done);
    EXPECT_EQ(looks, 6);
    EXPECT_FALSE(HasSfxFile(soundTable()));
}

TEST_F(BatchWatchLoop, ToolThatWritesNothingTimesOut) {
    // The tool never writes, so the loop runs until elapsed reaches the bound; the equality
    // checked here shows the bound is a whole number of intervals.
    FakeBatch batch(soundTable(), wads(), 0, 0, 0);
    int looks = 0;
    EXPECT_EQ(watch(batch, looks), BatchWatchDecision::TimedOut);
    EXPECT_EQ(BatchWatchInterval * looks, BatchWatchBound);
}

// A samples folder and lines for the generation's sample test.
class GenerationSamples : public ::testing::Test {
protected:
    // Four WAVs in the default format, one of them with an upper-case name and extension, and two
    // stereo ones that the test must report as wrong-format.
    void SetUp() override {
        for (const char* name : {"door1.wav", "DOOR2.WAV", "wind1.wav", "step1.wav"}) {
            m_root.write(fs::path("Samples") / name, MakeWavBytes({}));
        }
        WavFormat stereo;
        stereo.Channels = 2;
        m_root.write("Samples/bad1.wav", MakeWavBytes(stereo));
        m_root.write("Samples/bad2.wav", MakeWavBytes(stereo));
    }
    fs::path samples() const { return m_root.path() / "Samples"; }

    using Step = std::pair<SampleTestStep::Stage, std::string>;
    // Each progress step is stored as its stage and "sound id:sample name" in m_steps, which is
    // cleared at every run.
    SampleTestResult run(const std::vector<std::string>& lines, const std::string& letter) {
        m_steps.clear();
        return TestGenerationSamples(lines, letter, samples(), [this](const SampleTestStep& s) {
            m_steps.emplace_back(s.stage, std::to_string(s.SoundId) + ":" + s.SampleName);
        });
    }
    std::vector<Step> m_steps;

private:
    TempFolder m_root;
};

TEST_F(GenerationSamples, TestsTaggedAndGlobalLinesOnly) {
    using S = SampleTestStep::Stage;
    const std::vector<std::string> lines{
        "UNTAGGED:\t\tbad1\t\t\t\tVOL10\t\t\t\t\t#zz",
        "DOOR:\t\t\tdoor1 door2 nofile\t\t\tVOL10\t\t\t\t\t#cab",
        "WIND:\t\t\twind1\t\t\t\tVOL10\t\t\t\t\t#g",
        "STEP:\t\t\tstep1 door1\t\t\tVOL10\t\t\t\t\t#ca",
    };
    const SampleTestResult result = run(lines, "ca");
    EXPECT_FALSE(result.Failure);
    // Five: door1, door2, wind1, step1 and door1 again, since each occurrence is tested. The one
    // missing sample is nofile, which gets a Checking step but no Passed.
    EXPECT_EQ(result.Tested, 5u);
    EXPECT_EQ(result.Missing, 1u);
    // door2 is found even though its file is DOOR2.WAV, so the sample lookup ignores letter case.
    const std::vector<Step> expected{
        {S::Checking, "1:door1"}, {S::Passed, "1:door1"},    {S::Checking, "1:door2"},
        {S::Passed, "1:door2"},   {S::Checking, "1:nofile"}, {S::Checking, "2:wind1"},
        {S::Passed, "2:wind1"},   {S::Checking, "3:step1"},  {S::Passed, "3:step1"},
        {S::Checking, "3:door1"}, {S::Passed, "3:door1"},
    };
    EXPECT_EQ(m_steps, expected);
}

TEST_F(GenerationSamples, FirstFailureStopsTheTestWithItsName) {
    using S = SampleTestStep::Stage;
    const std::vector<std::string> lines{
        "DOOR:\t\t\tdoor1\t\t\t\tVOL10\t\t\t\t\t#ca",
        "BAD:\t\t\tbad2 bad1\t\t\tVOL10\t\t\t\t\t#g",
        "WIND:\t\t\twind1\t\t\t\tVOL10\t\t\t\t\t#ca",
    };
    const SampleTestResult result = run(lines, "ca");
    ASSERT_TRUE(result.Failure);
    EXPECT_EQ(*result.Failure, (SampleTestFailure{1, "bad2"}));
    ASSERT_FALSE(m_steps.empty());
    EXPECT_EQ(m_steps.back(), (Step{S::Failed, "1:bad2"}));
    // Four steps: Checking and Passed for door1, then Checking and Failed for bad2.
    EXPECT_EQ(m_steps.size(), 4u);
}

TEST_F(GenerationSamples, NoProgressCallbackIsFine) {
    // A null callback is allowed and the failure is still returned.
    const SampleTestResult result = TestGenerationSamples(
        {"BAD:\t\t\tbad1\t\t\t\tVOL10\t\t\t\t\t#ca"}, "ca", samples(), nullptr);
    ASSERT_TRUE(result.Failure);
    EXPECT_EQ(result.Failure->SampleName, "bad1");
}

TEST(GenerationTexts, InBothLanguages) {
    // The WAD name and the sample name are inserted into both languages, with ".wav" added after
    // the sample name.
    const TwoLanguageText progress = SampleTestProgressText("CASTLE", "door1");
    EXPECT_EQ(progress.English,
              "Generating CASTLE] SFX files - checking sample integrity : [door1.wav]...");
    EXPECT_EQ(progress.French, "Génération des fichiers SFX de [CASTLE] - contrôle de "
                               "l'intégrité du sample : [door1.wav]...");

    const MessageText confirm = GenerationConfirmation("CASTLE");
    EXPECT_EQ(confirm.Text.English,
              "Confirm generation\nCASTLE.SAM and .SFX files will be created from [sounds.txt]");
    EXPECT_EQ(confirm.Text.French, "Confirmer la génération\nLes fichiers CASTLE.SAM et .SFX "
                                   "seront créés en fonction de [sounds.txt]");
    EXPECT_EQ(confirm.Title, (TwoLanguageText{"Generate SFX", "Générer SFX"}));
    EXPECT_EQ(confirm.Buttons, MessageButtonsKind::OkCancel);

    const MessageText pending = GenerationPendingWarning();
    EXPECT_EQ(pending.Text,
              (TwoLanguageText{"Modifications not applied.", "Modifications non appliquées."}));
    EXPECT_EQ(pending.Title, (TwoLanguageText{"Generate SFX", "Generate SFX"}));

    const MessageText bad = GenerationBadSampleMessage();
    EXPECT_EQ(bad.Text.English, "Some samples are in the wrong format\nGenerating SFX Files "
                                "aborted\nPlease check the entire \\Samples directory. Click on "
                                "[OK] to proceed");
    EXPECT_EQ(bad.Icon, MessageIconKind::Critical);

    // The folder is inserted verbatim, trailing backslash included, in a line of its own.
    const MessageText failed = GenerationFailedMessage("D:\\trle\\sound\\LevelSFX Creator\\");
    EXPECT_EQ(failed.Text.French, "Impossible de créer les SFX à partir du répertoire\n"
                                  "D:\\trle\\sound\\LevelSFX Creator\\\nVérifiez vos "
                                  "autorisations utilisateur concernant ce répertoire");
    EXPECT_EQ(failed.Title.French, "Générer SFX");
}

TEST(GenerationTexts, NotUpdatedNamesTheWadAndTheFolders) {
    // False means the batch has ended, and an empty list of console lines adds no "Last lines"
    // paragraph.
    const MessageText ended = GenerationNotUpdatedMessage(
        "CASTLE", "D:\\trle\\graphics\\wads\\", "D:\\trle\\sound\\LevelSFX Creator\\", false, {});
    EXPECT_EQ(ended.Text.English,
              "The SFX files of WAD [CASTLE] were not updated\n"
              "The batch ended without writing CASTLE.sam and CASTLE.sfx into the folder\n"
              "D:\\trle\\graphics\\wads\\\n"
              "Check that the level editor's tool pcwadsfx is in the folder\n"
              "D:\\trle\\sound\\LevelSFX Creator\\");
    EXPECT_EQ(ended.Text.French,
              "Les fichiers SFX du WAD [CASTLE] n'ont pas été mis à jour\n"
              "Le batch s'est terminé sans écrire CASTLE.sam et CASTLE.sfx dans le répertoire\n"
              "D:\\trle\\graphics\\wads\\\n"
              "Vérifiez que l'outil de l'éditeur de niveaux pcwadsfx se trouve dans le "
              "répertoire\n"
              "D:\\trle\\sound\\LevelSFX Creator\\");
    EXPECT_EQ(ended.Title, (TwoLanguageText{"Generate SFX", "Générer SFX"}));
    EXPECT_EQ(ended.Icon, MessageIconKind::Critical);
    EXPECT_EQ(ended.Buttons, MessageButtonsKind::Ok);

    const MessageText running = GenerationNotUpdatedMessage(
        "CASTLE", "/w/", "/s/", true, {"'pcwadsfx' is not recognized", "Press any key"});
    EXPECT_EQ(running.Text.English,
              "The SFX files of WAD [CASTLE] were not updated\n"
              "The batch is still running and has not written CASTLE.sam and CASTLE.sfx into "
              "the folder\n/w/\n"
              "Check that the level editor's tool pcwadsfx is in the folder\n/s/\n\n"
              "Last lines shown by the batch:\n'pcwadsfx' is not recognized\nPress any key");
    EXPECT_EQ(running.Text.French,
              "Les fichiers SFX du WAD [CASTLE] n'ont pas été mis à jour\n"
              "Le batch est toujours en cours et n'a pas écrit CASTLE.sam et CASTLE.sfx dans le "
              "répertoire\n/w/\n"
              "Vérifiez que l'outil de l'éditeur de niveaux pcwadsfx se trouve dans le "
              "répertoire\n/s/\n\n"
              "Dernières lignes affichées par le batch :\n'pcwadsfx' is not recognized\nPress "
              "any key");

    const MessageText moved =
        GenerationNotUpdatedMessage("CASTLE", "/w/", "/s/", false, {"done"}, "/p/Backups/G 1/");
    EXPECT_EQ(moved.Text.English,
              "The SFX files of WAD [CASTLE] were not updated\n"
              "The batch ended without writing CASTLE.sam and CASTLE.sfx into the folder\n/w/\n"
              "Check that the level editor's tool pcwadsfx is in the folder\n/s/\n\n"
              "The files of WAD [CASTLE] that an earlier generation had left in that folder were "
              "moved to\n/p/Backups/G 1/\n\nLast lines shown by the batch:\ndone");
    EXPECT_EQ(moved.Text.French,
              "Les fichiers SFX du WAD [CASTLE] n'ont pas été mis à jour\n"
              "Le batch s'est terminé sans écrire CASTLE.sam et CASTLE.sfx dans le répertoire\n"
              "/w/\nVérifiez que l'outil de l'éditeur de niveaux pcwadsfx se trouve dans le "
              "répertoire\n/s/\n\nLes fichiers du WAD [CASTLE] qu'une génération précédente "
              "avait laissés dans ce répertoire ont été déplacés dans\n/p/Backups/G 1/\n\n"
              "Dernières lignes affichées par le batch :\ndone");
}

} // namespace
} // namespace bruitel
