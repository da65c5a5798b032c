#include "soundtable/Batch.h"

#include "TempFolder.h"
#include "WavWriter.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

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

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const std::string SixLines = "pcwadsfx CASTLE ca\r\n"
                             "copy *.sam ..\\..\\graphics\\wads\r\n"
                             "copy *.sfx ..\\..\\graphics\\wads\r\n"
                             "del *.sam\r\n"
                             "del *.sfx\r\n"
                             "pause\r\n";

TEST(GenerationBatch, SixLinesByteForByte) {
    EXPECT_EQ(GenerationBatchText("CASTLE", "ca"), SixLines);

    TempFolder root;
    ASSERT_TRUE(WriteGenerationBatch(root.path(), "CASTLE", "ca").ok());
    EXPECT_EQ(ReadBytes(root.path() / "CreateSFX.bat"), SixLines);
    // Replaced at every generation.
    ASSERT_TRUE(WriteGenerationBatch(root.path(), "TOMB", "t").ok());
    EXPECT_EQ(ReadBytes(root.path() / "CreateSFX.bat").substr(0, 17), "pcwadsfx TOMB t\r\n");
}

TEST(GenerationBatch, RefusesWhatWouldChangeALine) {
    const std::vector<std::string> unsafe{
        "",     "a&b", "a|b",  "a<b", "a>b", "a^b",  "a%b", "a%PATH%", "a\"b", "a\rb",
        "a\nb", "a b", "a\tb", "..",  ".",   "a\\b", "a/b", "C:x",     "\x01",
    };
    for (const std::string& text : unsafe) {
        EXPECT_EQ(CheckBatchArguments(text, "ca"), BatchArgumentsCheck::UnsafeWadName) << text;
        EXPECT_EQ(CheckBatchArguments("CASTLE", text), BatchArgumentsCheck::UnsafeLetter) << text;

        TempFolder root;
        EXPECT_FALSE(WriteGenerationBatch(root.path(), text, "ca").ok()) << text;
        EXPECT_FALSE(WriteGenerationBatch(root.path(), "CASTLE", text).ok()) << text;
        EXPECT_TRUE(fs::is_empty(root.path())) << text;
    }
    for (const std::string wad : {"CASTLE", "my-level_2", "level.1", "\xc9glise"}) {
        EXPECT_EQ(CheckBatchArguments(wad, "ab"), BatchArgumentsCheck::Ok) << wad;
    }
}

TEST(GenerationBatch, WriteFailureIsReported) {
    TempFolder root;
    const fs::path notAFolder = root.write("LevelSFX Creator", "file");
    EXPECT_FALSE(WriteGenerationBatch(notAFolder, "CASTLE", "ca").ok());
    EXPECT_EQ(ReadBytes(notAFolder), "file");
}

TEST(GenerationBatch, DeletedWhateverItsCase) {
    TempFolder root;
    root.write("createsfx.BAT", SixLines);
    EXPECT_TRUE(DeleteGenerationBatch(root.path()).ok());
    EXPECT_TRUE(fs::is_empty(root.path()));
    EXPECT_TRUE(DeleteGenerationBatch(root.path()).ok()); // nothing to delete is no failure
}

TEST(GenerationBatch, SfxFilesFoundWhateverTheirCase) {
    TempFolder root;
    EXPECT_FALSE(HasSfxFile(root.path()));
    root.write("CASTLE.sam", "x");
    fs::create_directories(root.path() / "folder.sfx");
    EXPECT_FALSE(HasSfxFile(root.path()));
    root.write("CASTLE.SFX", "x");
    EXPECT_TRUE(HasSfxFile(root.path()));
    EXPECT_FALSE(HasSfxFile(root.path() / "missing"));
}

struct WatchCase {
    const char* what;
    BatchWatchState state;
    BatchWatchDecision expected;
};

TEST(BatchWatch, Decision) {
    using D = BatchWatchDecision;
    const WatchCase cases[] = {
        {"tool not started yet", {true, false, false, 3s}, D::KeepWaiting},
        {"tool writing its files", {true, true, true, 6s}, D::KeepWaiting},
        {"files gone, batch on its pause", {true, false, true, 9s}, D::Done},
        {"batch ended, files gone", {false, false, true, 9s}, D::Done},
        {"batch ended before a look saw a file", {false, false, false, 3s}, D::Done},
        {"batch closed before its deletions", {false, true, true, 9s}, D::GaveUp},
        {"never ends", {true, true, true, BatchWatchBound}, D::GaveUp},
        {"never starts the tool", {true, false, false, BatchWatchBound + 1s}, D::GaveUp},
        {"just before the bound", {true, true, true, BatchWatchBound - 1ms}, D::KeepWaiting},
    };
    for (const WatchCase& c : cases) {
        EXPECT_EQ(DecideBatchWatch(c.state), c.expected) << c.what;
    }
    EXPECT_EQ(DecideBatchWatch({true, true, true, 10s}, 10s), D::GaveUp);
}

// Plays the level editor's tool and the batch on a folder, one step per look of the watcher:
// writes the WAD's ".sam" and ".sfx" files, then removes them, then waits on "pause".
class FakeBatch {
public:
    FakeBatch(fs::path folder, int stepsBeforeDeletion, bool deletes)
        : m_folder(std::move(folder)), m_steps(stepsBeforeDeletion), m_deletes(deletes) {}

    void step() {
        ++m_tick;
        if (m_tick == 1) {
            std::ofstream(m_folder / "CASTLE.sam") << "sam";
            std::ofstream(m_folder / "CASTLE.sfx") << "sfx";
        } else if (m_deletes && m_tick == 1 + m_steps) {
            fs::remove(m_folder / "CASTLE.sam");
            fs::remove(m_folder / "CASTLE.sfx");
        }
    }
    bool running() const { return true; } // the console waits on "pause" for a key

private:
    fs::path m_folder;
    int m_steps;
    bool m_deletes;
    int m_tick = 0;
};

// The watcher's loop as the main window runs it: a look every interval until a decision.
BatchWatchDecision Watch(const fs::path& folder, FakeBatch& batch, int& looks) {
    BatchWatchState state;
    for (looks = 1;; ++looks) {
        batch.step();
        state.Elapsed = BatchWatchInterval * looks;
        state.ProcessRunning = batch.running();
        state.SfxFileLeft = HasSfxFile(folder);
        const BatchWatchDecision decision = DecideBatchWatch(state);
        if (decision != BatchWatchDecision::KeepWaiting) {
            return decision;
        }
        state.SfxFileSeen = state.SfxFileSeen || state.SfxFileLeft;
    }
}

TEST(BatchWatch, EndsWhenTheToolHasFinished) {
    TempFolder root;
    FakeBatch batch(root.path(), 3, true);
    int looks = 0;
    EXPECT_EQ(Watch(root.path(), batch, looks), BatchWatchDecision::Done);
    EXPECT_EQ(looks, 4);
    EXPECT_FALSE(HasSfxFile(root.path()));
}

TEST(BatchWatch, GivesUpWhenTheFilesStay) {
    TempFolder root;
    FakeBatch batch(root.path(), 0, false);
    int looks = 0;
    EXPECT_EQ(Watch(root.path(), batch, looks), BatchWatchDecision::GaveUp);
    EXPECT_EQ(BatchWatchInterval * looks, BatchWatchBound);
}

// A samples folder and lines for the generation's sample test.
class GenerationSamples : public ::testing::Test {
protected:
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
    EXPECT_EQ(result.Tested, 5u);
    EXPECT_EQ(result.Missing, 1u);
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
    EXPECT_EQ(m_steps.size(), 4u);
}

TEST_F(GenerationSamples, NoProgressCallbackIsFine) {
    const SampleTestResult result = TestGenerationSamples(
        {"BAD:\t\t\tbad1\t\t\t\tVOL10\t\t\t\t\t#ca"}, "ca", samples(), nullptr);
    ASSERT_TRUE(result.Failure);
    EXPECT_EQ(result.Failure->SampleName, "bad1");
}

TEST(GenerationTexts, InBothLanguages) {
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

    const MessageText failed = GenerationFailedMessage("D:\\trle\\sound\\LevelSFX Creator\\");
    EXPECT_EQ(failed.Text.French, "Impossible de créer les SFX à partir du répertoire\n"
                                  "D:\\trle\\sound\\LevelSFX Creator\\\nVérifiez vos "
                                  "autorisations utilisateur concernant ce répertoire");
    EXPECT_EQ(failed.Title.French, "Générer SFX");
}

} // namespace
} // namespace bruitel
