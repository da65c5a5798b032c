#include "soundtable/Restore.h"

#include "FixtureBuilder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;
using testing::OriginalFolderSize;

// Small originals for most tests; the plan is told the same sizes.
constexpr OriginalFolderSize SmallSamples{6, 600};
constexpr OriginalFolderSize SmallSfx{22, 2200};

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Read(const fs::path& file) {
    Result<std::string> bytes = ReadWholeFile(file);
    return bytes.ok() ? bytes.value() : std::string("<unreadable>");
}

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        Build(SmallSamples, SmallSfx);
    }
    void TearDown() override { SetWriteFaultForTesting(nullptr); }

    void Build(OriginalFolderSize samples, OriginalFolderSize sfx) {
        FixtureOptions options;
        options.SoundCount = 40;
        options.OriginalSamples = samples;
        options.OriginalSfx = sfx;
        auto built = FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        fixture = built.value();
        plan.ProgramFolder = fixture.ProgramFolder;
        plan.LevelEditorFolder = fixture.LevelEditorFolderText;
        plan.SamplesSize = {samples.Files, samples.Bytes};
        plan.SfxSize = {sfx.Files, sfx.Bytes};
        // The user's own files that the restores replace or delete.
        temp.write(fs::path("trle/sound/LevelSFX Creator/Sounds.txt"), "edited table\r\n");
        userSamples = FileNames(fixture.SamplesFolder);
        temp.write(fs::path("trle/graphics/wads/CITY.SAM"), "user city sam");
        temp.write(fs::path("trle/graphics/wads/tut1.sfx"), "user tut1 sfx");
        temp.write(fs::path("trle/graphics/wads/mylevel.sam"), "a level of the user's");
    }

    testing_support::TempFolder temp;
    FixtureReport fixture;
    RestorePlan plan;
    std::set<std::string> userSamples;
};

TEST_F(RestoreTest, SoundTableIsCopiedFromTheOriginal) {
    const RestoreReport report = RunRestore(plan, {true, false, false});
    EXPECT_EQ(report.Stop, RestoreStop::None);
    EXPECT_TRUE(report.SoundTableReplaced);
    EXPECT_EQ(Read(fixture.SoundsTxt), Read(fixture.OriginalSoundTableFile));
}

TEST_F(RestoreTest, SamplesFolderIsReplacedWholeUserSamplesIncluded) {
    ASSERT_FALSE(userSamples.empty());
    const RestoreReport report = RunRestore(plan, {false, true, false});
    EXPECT_EQ(report.Stop, RestoreStop::None);
    EXPECT_TRUE(report.SamplesReplaced);
    const std::set<std::string> expected(fixture.OriginalSamplesFiles.begin(),
                                         fixture.OriginalSamplesFiles.end());
    EXPECT_EQ(FileNames(fixture.SamplesFolder), expected);
    for (const std::string& name : expected)
        EXPECT_EQ(Read(fixture.SamplesFolder / name), Read(fixture.OriginalSamplesFolder / name));
    // No staging folder is left behind.
    EXPECT_EQ(FileNames(fixture.SamplesFolder.parent_path()),
              (std::set<std::string>{"LevelSFX Creator", "Samples"}));
}

TEST_F(RestoreTest, LevelFilesAreReplacedAndOtherWadFilesKept) {
    const std::set<std::string> before = FileNames(fixture.WadsFolder);
    const RestoreReport report = RunRestore(plan, {false, false, true});
    EXPECT_EQ(report.Stop, RestoreStop::None);
    EXPECT_TRUE(report.SfxReplaced);
    const std::set<std::string> after = FileNames(fixture.WadsFolder);
    // The user's CITY.SAM (another letter case) is replaced by city.sam, not kept beside it.
    EXPECT_FALSE(after.contains("CITY.SAM"));
    EXPECT_TRUE(after.contains("mylevel.sam"));
    for (const std::string& name : fixture.OriginalSfxFiles)
        EXPECT_EQ(Read(fixture.WadsFolder / name), Read(fixture.OriginalSfxFolder / name)) << name;
    for (const std::string& name : before) {
        if (name != "CITY.SAM") {
            EXPECT_TRUE(after.contains(name)) << name;
        }
    }
    EXPECT_EQ(after.size(), before.size() - 2 + 22);
}

TEST_F(RestoreTest, OneOriginalSampleShortStopsBeforeAnyDelete) {
    fs::remove(fixture.OriginalSamplesFolder / fixture.OriginalSamplesFiles.back());
    const RestoreReport report = RunRestore(plan, {true, true, true});
    EXPECT_EQ(report.Stop, RestoreStop::SamplesSizeWrong);
    // The sound table, restored before, stays restored; samples and level files untouched.
    EXPECT_TRUE(report.SoundTableReplaced);
    EXPECT_FALSE(report.SamplesReplaced);
    EXPECT_FALSE(report.SfxReplaced);
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
    EXPECT_EQ(Read(fixture.WadsFolder / "CITY.SAM"), "user city sam");
}

TEST_F(RestoreTest, OriginalsOfAnotherTotalSizeStopTheSfxStep) {
    temp.write(fs::path("program/SFX_ORIG") / fixture.OriginalSfxFiles[0], "x");
    const RestoreReport report = RunRestore(plan, {false, false, true});
    EXPECT_EQ(report.Stop, RestoreStop::SfxSizeWrong);
    EXPECT_EQ(Read(fixture.WadsFolder / "tut1.sfx"), "user tut1 sfx");
}

TEST_F(RestoreTest, MissingOriginalTableStopsEverything) {
    fs::remove(fixture.OriginalSoundTableFile);
    const RestoreReport report = RunRestore(plan, {true, true, true});
    EXPECT_EQ(report.Stop, RestoreStop::NoOriginalTable);
    EXPECT_EQ(Read(fixture.SoundsTxt), "edited table\r\n");
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
}

// A copy that fails part-way leaves every target as it was.
struct FailingCopyCase {
    const char* label;
    RestoreRequest request;
    std::string failingName; // the write of this file name fails
    RestoreStop stop;
};

class RestoreFailingCopy : public RestoreTest,
                           public ::testing::WithParamInterface<FailingCopyCase> {};

TEST_P(RestoreFailingCopy, LeavesEverythingInPlace) {
    const FailingCopyCase& c = GetParam();
    std::string failing = c.failingName;
    if (failing == "<third sample>")
        failing = fixture.OriginalSamplesFiles[2];
    SetWriteFaultForTesting(
        [failing](const fs::path& path) { return path.filename().string() == failing; });
    const std::set<std::string> wadsBefore = FileNames(fixture.WadsFolder);

    const RestoreReport report = RunRestore(plan, c.request);
    EXPECT_EQ(report.Stop, c.stop);
    EXPECT_FALSE(report.SoundTableReplaced);
    EXPECT_FALSE(report.SamplesReplaced);
    EXPECT_FALSE(report.SfxReplaced);
    EXPECT_FALSE(report.Detail.empty());
    EXPECT_EQ(Read(fixture.SoundsTxt), "edited table\r\n");
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
    EXPECT_EQ(FileNames(fixture.WadsFolder), wadsBefore);
    EXPECT_EQ(Read(fixture.WadsFolder / "CITY.SAM"), "user city sam");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreFailingCopy,
    ::testing::Values(
        FailingCopyCase{
            "SoundTable", {true, false, false}, "Sounds.txt", RestoreStop::TableCopyFailed},
        FailingCopyCase{
            "Samples", {false, true, false}, "<third sample>", RestoreStop::SamplesFailed},
        FailingCopyCase{"Sfx", {false, false, true}, "karnak.sfx", RestoreStop::SfxFailed}),
    [](const ::testing::TestParamInfo<FailingCopyCase>& info) { return info.param.label; });

TEST_F(RestoreTest, EmptyRelativeOrMissingTargetIsRefusedAndNothingTouched) {
    for (const std::string& folder :
         {std::string(), std::string("trle/"), (temp.path() / "nowhere").string() + "/"}) {
        RestorePlan bad = plan;
        bad.LevelEditorFolder = folder;
        EXPECT_FALSE(RestoreTarget(bad).ok()) << folder;
        const RestoreReport report = RunRestore(bad, {false, true, false});
        EXPECT_EQ(report.Stop, RestoreStop::SamplesFailed) << folder;
    }
    EXPECT_TRUE(RestoreTarget(plan).ok());
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
}

TEST_F(RestoreTest, FullSizeOriginalsPassTheCheck) {
    testing_support::TempFolder full;
    ASSERT_TRUE(full.ok());
    FixtureOptions options;
    options.SoundCount = 10;
    options.WriteSamples = false;
    options.OriginalSamples = testing::FullOriginalSamples;
    options.OriginalSfx = testing::FullOriginalSfx;
    auto built = FixtureBuilder(options).BuildIn(full.path());
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(CountFolder(built->OriginalSamplesFolder).value(), OriginalSamplesSize);
    EXPECT_EQ(CountFolder(built->OriginalSfxFolder).value(), OriginalSfxSize);

    RestorePlan real;
    real.ProgramFolder = built->ProgramFolder;
    real.LevelEditorFolder = built->LevelEditorFolderText;
    const RestoreReport report = RunRestore(real, {true, true, true});
    EXPECT_EQ(report.Stop, RestoreStop::None);
    EXPECT_EQ(CountFolder(built->SamplesFolder).value(), OriginalSamplesSize);
}

TEST(RestoreMessages, SummaryListsTheRestoredElements) {
    const MessageText all = RestoreSummaryMessage({true, true, true});
    EXPECT_EQ(all.Text.English, "Restore of following elements :\n- [Sounds.txt] File\n"
                                "- [\\Samples] Directory\n- [SAM/SFX] Files\n\ncomplete.");
    EXPECT_EQ(all.Text.French, "Restauration des éléments suivants :\n- Fichier [Sounds.txt]\n"
                               "- Répertoire [\\Samples]\n- Fichiers [SAM/SFX]\n\nTerminée.");
    EXPECT_EQ(RestoreSummaryMessage({false, true, false}).Text.English,
              "Restore of following elements :\n- [\\Samples] Directory\n\ncomplete.");
    RestorePlan plan;
    EXPECT_EQ(RestoreStopMessage(plan, RestoreStop::SamplesSizeWrong).Text.English,
              "You must have a \\Samples_ORIG directory installed in Bruitel directory with 497 "
              "files and 12886344 bytes.\nCheck Your Bruitel installation.\nRestore function "
              "aborted");
}

} // namespace
} // namespace bruitel
