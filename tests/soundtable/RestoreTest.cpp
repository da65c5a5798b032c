/*
 * Tests RunRestore, which replaces the level editor's sound table, its Samples folder and its
 * SAM/SFX level files with the originals kept in the program folder, checking the sizes of those
 * originals first and running the three steps in that order. FixtureBuilder builds a fake program
 * and level-editor tree in a temporary folder, and Build adds the user's own files for the
 * restores to replace, delete or keep. Process-wide hooks fail a write by file name, or fail the
 * Nth step of the disk, and TearDown clears both. The tests check that each target holds only its
 * old files or only its new ones, that replaced files land in the backup folder, and that the
 * English and French messages agree with the disk. The message builders are also tested on
 * hand-made reports.
 */
#include "soundtable/Restore.h"

#include "DiskTree.h"
#include "FixtureBuilder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <limits>
#include <map>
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
// 22 files, 2200 bytes. The level-files test counts these 22 originals added to the wads folder.
constexpr OriginalFolderSize SmallSfx{22, 2200};

// Lists only the folder's direct entries, by name. directory_iterator throws if the folder does
// not exist.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A failed read gives the marker text instead of an error, so a comparison with real contents
// fails and the test goes on.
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
    void TearDown() override {
        // The fault hooks are process-wide, so clearing them here keeps a test's fault from
        // reaching the next test.
        SetWriteFaultForTesting(nullptr);
        SetFileFaultForTesting(std::nullopt);
    }

    // soundCount defaults to 40. The plan is told exactly the sizes the originals were built with,
    // so the size checks pass unless a test changes the originals.
    void Build(OriginalFolderSize samples, OriginalFolderSize sfx, int soundCount = 40) {
        FixtureOptions options;
        options.SoundCount = soundCount;
        options.OriginalSamples = samples;
        options.OriginalSfx = sfx;
        auto built = FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        fixture = built.value();
        plan.ProgramFolder = fixture.ProgramFolder;
        plan.LevelEditorFolder = fixture.LevelEditorFolderText;
        // Each size is {file count, total bytes}, copied from the fixture options.
        plan.SamplesSize = {samples.Files, samples.Bytes};
        plan.SfxSize = {sfx.Files, sfx.Bytes};
        // The user's own files that the restores replace or delete.
        temp.write(fs::path("trle/sound/LevelSFX Creator/Sounds.txt"), "edited table\r\n");
        // Taken before the restore, so the tests can show that a stopped or failed restore left
        // the Samples folder as it was.
        userSamples = FileNames(fixture.SamplesFolder);
        // CITY.SAM and tut1.sfx are replaced by the SFX restore, and mylevel.sam must be kept (see
        // the level-files and backup tests).
        temp.write(fs::path("trle/graphics/wads/CITY.SAM"), "user city sam");
        temp.write(fs::path("trle/graphics/wads/tut1.sfx"), "user tut1 sfx");
        temp.write(fs::path("trle/graphics/wads/mylevel.sam"), "a level of the user's");
    }

    // A smaller tree for the tests that fail every step in turn: a few originals and samples of
    // the user's, one of them (elsewhere than on Windows) in another letter case than an
    // original of its name. ResetSmallTree() puts it back as it was built.
    void BuildSmallTree() {
        // Empties the temporary folder but keeps the folder itself, which the TempFolder owns.
        for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
            fs::remove_all(entry.path());
        // Three samples of 300 bytes, three SFX files of 300 bytes and six sounds, so counting and
        // failing every step stays quick.
        Build({3, 300}, {3, 300}, 6);
        std::string capitals = fixture.OriginalSamplesFiles.front();
        for (char& c : capitals)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
#ifndef _WIN32
        // Skipped on Windows, where names that differ only in letter case name one file.
        temp.write(fixture.SamplesFolder.lexically_relative(temp.path()) / capitals, "user's");
#endif
        // Set so that the restores keep what they replace, which the step-failing tests check
        // against the backup area.
        plan.BackupFolder = fixture.ProgramFolder / "Backups" / "Restore 1";
        KeepSmallTree();
    }
    // Takes the tree as it now is as the one ResetSmallTree() puts back.
    void KeepSmallTree() {
        // Empties the pristine folder first, so nothing of an earlier snapshot survives into the
        // new one.
        for (const fs::directory_entry& entry : fs::directory_iterator(pristine.path()))
            fs::remove_all(entry.path());
        CopyInto(temp.path(), pristine.path());
    }
    void ResetSmallTree() {
        for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
            fs::remove_all(entry.path());
        // The tree is rebuilt from the pristine copy before each faulted run, so every step number
        // runs against the same start.
        CopyInto(pristine.path(), temp.path());
    }
    // The steps of the disk a restore takes on the tree as it is (which it then leaves
    // restored).
    std::size_t StepsOf(const RestoreRequest& request) {
        // A fault at the largest step number never fires, but the steps are still counted. The
        // restore must therefore succeed, and the count is the number of steps a whole restore
        // takes.
        SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
        EXPECT_EQ(RunRestore(plan, request).Stop, RestoreStop::None);
        const std::size_t steps = FileStepsCountedForTesting();
        // Cleared before returning, so the next run of the caller is not counted or faulted.
        SetFileFaultForTesting(std::nullopt);
        return steps;
    }
    // Each entry copied on its own: some libraries refuse to copy into a folder that exists.
    static void CopyInto(const fs::path& from, const fs::path& to) {
        // recursive copies whole subfolders, and copy_symlinks copies a link as a link instead of
        // the file it points to.
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
            fs::copy(entry.path(), to / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }

    testing_support::TempFolder temp;
    // Holds the snapshot of the small tree that ResetSmallTree copies back.
    testing_support::TempFolder pristine;
    FixtureReport fixture;
    RestorePlan plan;
    // The names in the Samples folder as Build left them, before any restore.
    std::set<std::string> userSamples;
};

// The entries of a disk tree under `prefix`.
std::map<std::string, std::string> Area(const std::map<std::string, std::string>& tree,
                                        const std::string& prefix) {
    // Keeps every entry whose relative path starts with the prefix. With "trle/sound/Samples/"
    // this gives that folder's contents, compared one target at a time.
    std::map<std::string, std::string> part;
    for (const auto& [name, bytes] : tree)
        if (name.starts_with(prefix))
            part[name] = bytes;
    return part;
}

// A disk tree without the program's own staging and set-aside folders.
std::map<std::string, std::string> WithoutStaging(std::map<std::string, std::string> tree) {
    // Any path with a "/.bruitel-" part belongs to the program's staging or set-aside folders.
    // These are dropped so a target can be compared with its state before or after, while
    // leftovers are checked against the report separately.
    std::erase_if(tree, [](const auto& entry) {
        return entry.first.find("/.bruitel-") != std::string::npos;
    });
    return tree;
}

TEST_F(RestoreTest, SoundTableIsCopiedFromTheOriginal) {
    // The request flags are, in order, the sound table, the Samples folder and the SAM/SFX files.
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
    // The set of names must equal the originals exactly, so every sample of the user's was
    // removed, not only overwritten.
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
    // 22 originals come in, and two names from before, CITY.SAM and tut1.sfx, do not stay beside
    // them. With 10 names before, 30 are expected after.
    EXPECT_EQ(after.size(), before.size() - 2 + 22);
}

TEST_F(RestoreTest, OneOriginalSampleShortStopsBeforeAnyDelete) {
    // One file fewer changes the count, so the samples check fails before that step deletes
    // anything.
    fs::remove(fixture.OriginalSamplesFolder / fixture.OriginalSamplesFiles.back());
    const RestoreReport report = RunRestore(plan, {true, true, true});
    // The table step runs before the samples check, so it completes, and the SAM/SFX step after
    // the stop never runs.
    EXPECT_EQ(report.Stop, RestoreStop::SamplesSizeWrong);
    // The sound table, restored before, stays restored; samples and level files untouched.
    EXPECT_TRUE(report.SoundTableReplaced);
    EXPECT_FALSE(report.SamplesReplaced);
    EXPECT_FALSE(report.SfxReplaced);
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
    EXPECT_EQ(Read(fixture.WadsFolder / "CITY.SAM"), "user city sam");
}

TEST_F(RestoreTest, OriginalsOfAnotherTotalSizeStopTheSfxStep) {
    // Same file count, smaller byte total, so the SFX check alone fails.
    temp.write(fs::path("program/SFX_ORIG") / fixture.OriginalSfxFiles[0], "x");
    const RestoreReport report = RunRestore(plan, {false, false, true});
    EXPECT_EQ(report.Stop, RestoreStop::SfxSizeWrong);
    // The user's file is untouched, so the check ran before any SFX file was replaced.
    EXPECT_EQ(Read(fixture.WadsFolder / "tut1.sfx"), "user tut1 sfx");
}

TEST_F(RestoreTest, MissingOriginalTableStopsEverything) {
    fs::remove(fixture.OriginalSoundTableFile);
    const RestoreReport report = RunRestore(plan, {true, true, true});
    // Without the original table nothing runs, not even the requested samples step.
    EXPECT_EQ(report.Stop, RestoreStop::NoOriginalTable);
    EXPECT_EQ(Read(fixture.SoundsTxt), "edited table\r\n");
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
}

// A copy that fails part-way leaves every target as it was.
struct FailingCopyCase {
    const char* label;
    RestoreRequest request;
    // Matched against the file name alone, so the write of that file fails in whichever folder it
    // is written.
    std::string failingName; // the write of this file name fails
    // The stop each case must report.
    RestoreStop stop;
};

class RestoreFailingCopy : public RestoreTest,
                           public ::testing::WithParamInterface<FailingCopyCase> {};

TEST_P(RestoreFailingCopy, LeavesEverythingInPlace) {
    const FailingCopyCase& c = GetParam();
    std::string failing = c.failingName;
    // The names of the originals are known only once the fixture is built, so the third one is
    // looked up here.
    if (failing == "<third sample>")
        failing = fixture.OriginalSamplesFiles[2];
    SetWriteFaultForTesting(
        [failing](const fs::path& path) { return path.filename().string() == failing; });
    const std::set<std::string> wadsBefore = FileNames(fixture.WadsFolder);

    const RestoreReport report = RunRestore(plan, c.request);
    EXPECT_EQ(report.Stop, c.stop);
    // All three flags are false for every case: the failing step is not counted as done, and each
    // case requests only one step.
    EXPECT_FALSE(report.SoundTableReplaced);
    EXPECT_FALSE(report.SamplesReplaced);
    EXPECT_FALSE(report.SfxReplaced);
    // A failed copy must give a reason in Detail.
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
    // Empty, relative, and absolute but missing: each one is refused by RestoreTarget, and a
    // samples restore stops with SamplesFailed.
    for (const std::string& folder :
         {std::string(), std::string("trle/"), (temp.path() / "nowhere").string() + "/"}) {
        RestorePlan bad = plan;
        bad.LevelEditorFolder = folder;
        EXPECT_FALSE(RestoreTarget(bad).ok()) << folder;
        const RestoreReport report = RunRestore(bad, {false, true, false});
        EXPECT_EQ(report.Stop, RestoreStop::SamplesFailed) << folder;
    }
    EXPECT_TRUE(RestoreTarget(plan).ok());
    // After all three refusals, the real plan's target is accepted and the user's samples are
    // still there.
    EXPECT_EQ(FileNames(fixture.SamplesFolder), userSamples);
}

TEST_F(RestoreTest, FullSizeOriginalsPassTheCheck) {
    testing_support::TempFolder full;
    ASSERT_TRUE(full.ok());
    FixtureOptions options;
    options.SoundCount = 10;
    // Only the originals are written at full size, and the level editor's Samples folder is left
    // without samples.
    options.WriteSamples = false;
    options.OriginalSamples = testing::FullOriginalSamples;
    options.OriginalSfx = testing::FullOriginalSfx;
    auto built = FixtureBuilder(options).BuildIn(full.path());
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(CountFolder(built->OriginalSamplesFolder).value(), OriginalSamplesSize);
    EXPECT_EQ(CountFolder(built->OriginalSfxFolder).value(), OriginalSfxSize);

    // The plan's sizes are left at their defaults, so the restore is checked against full-size
    // originals with no sizes passed in.
    RestorePlan real;
    real.ProgramFolder = built->ProgramFolder;
    real.LevelEditorFolder = built->LevelEditorFolderText;
    const RestoreReport report = RunRestore(real, {true, true, true});
    EXPECT_EQ(report.Stop, RestoreStop::None);
    // After the restore the Samples folder counts exactly as the full originals do.
    EXPECT_EQ(CountFolder(built->SamplesFolder).value(), OriginalSamplesSize);
}

TEST_F(RestoreTest, WhatTheRestoreReplacesIsKeptInTheBackupFolder) {
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    plan.BackupFolder = fixture.ProgramFolder / "Backups" / "Restore 1";
    const RestoreReport report = RunRestore(plan, {true, true, true});
    ASSERT_EQ(report.Stop, RestoreStop::None) << report.Detail;
    EXPECT_EQ(report.KeptIn, plan.BackupFolder);
    // Every file the restore replaced, under the path it had in the level editor's folder.
    std::map<std::string, std::string> kept;
    for (const auto& [name, bytes] : testing_support::DiskTree(plan.BackupFolder))
        if (bytes != "<folder>")
            kept[name] = bytes;
    std::map<std::string, std::string> replaced;
    for (const auto& [name, bytes] : before) {
        const bool table = name == "trle/sound/LevelSFX Creator/Sounds.txt";
        const bool sample = name.starts_with("trle/sound/Samples/");
        // 19 is the length of "trle/graphics/wads/" ("trle/" is 5, "graphics/" 9 and "wads/" 5),
        // leaving the bare wad name.
        const std::string wad = name.starts_with("trle/graphics/wads/") ? name.substr(19) : "";
        const bool level =
            wad == "CITY.SAM" || wad == "tut1.sfx" ||
            std::find(fixture.OriginalSfxFiles.begin(), fixture.OriginalSfxFiles.end(), wad) !=
                fixture.OriginalSfxFiles.end();
        if ((table || sample || level) && bytes != "<folder>")
            replaced[name.substr(5)] = bytes;
    }
    EXPECT_EQ(kept, replaced);
    EXPECT_TRUE(kept.contains("sound/LevelSFX Creator/Sounds.txt"));
    EXPECT_TRUE(kept.contains("graphics/wads/CITY.SAM"));
    // One table, every sample of the user's, and the two wad files CITY.SAM and tut1.sfx.
    EXPECT_EQ(kept.size(), 1 + userSamples.size() + 2);
}

TEST_F(RestoreTest, ATableInAnotherLetterCaseIsReplacedNotLeftBeside) {
    fs::remove(fixture.SoundsTxt);
    // The only table now has capital letters, and on disks that tell case apart it could otherwise
    // be left beside the new Sounds.txt.
    temp.write(fs::path("trle/sound/LevelSFX Creator/SOUNDS.TXT"), "edited table\r\n");
    plan.BackupFolder = fixture.ProgramFolder / "Backups" / "Restore 1";
    const RestoreReport report = RunRestore(plan, {true, false, false});
    ASSERT_EQ(report.Stop, RestoreStop::None) << report.Detail;
    std::vector<std::string> tables;
    for (const std::string& name : FileNames(fixture.SoundTableFolder))
        if (name == "Sounds.txt" || name == "SOUNDS.TXT")
            tables.push_back(name);
    EXPECT_EQ(tables, std::vector<std::string>{"Sounds.txt"});
    EXPECT_EQ(Read(fixture.SoundsTxt), Read(fixture.OriginalSoundTableFile));
    // The replaced file is kept under its own name, capitals included.
    EXPECT_EQ(Read(plan.BackupFolder / "sound/LevelSFX Creator/SOUNDS.TXT"), "edited table\r\n");
}

TEST_F(RestoreTest, NothingIsWrittenWhenTheLevelEditorsFolderIsRefused) {
    // A relative folder that names the real tree from the working folder: refused all the same.
    const fs::path working = fs::current_path();
    // The working folder belongs to the whole process. It is set back before any check, so a
    // failing check does not leave it changed for later tests.
    fs::current_path(temp.path());
    RestorePlan relative = plan;
    relative.LevelEditorFolder = "trle/";
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    const RestoreReport table = RunRestore(relative, {true, false, false});
    const RestoreReport samples = RunRestore(relative, {false, true, false});
    const RestoreReport sfx = RunRestore(relative, {false, false, true});
    const std::map<std::string, std::string> after = testing_support::DiskTree(temp.path());
    fs::current_path(working);
    EXPECT_EQ(table.Stop, RestoreStop::TableCopyFailed);
    EXPECT_EQ(samples.Stop, RestoreStop::SamplesFailed);
    EXPECT_EQ(sfx.Stop, RestoreStop::SfxFailed);
    // The refused runs wrote nothing, not even a staging or backup folder.
    EXPECT_EQ(after, before);
}

TEST_F(RestoreTest, AFifoOrADanglingLinkAmongTheOriginalsIsNeitherCountedNorCopied) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs cannot be made on Windows, and symbolic links only with a privilege";
#else
    // A FIFO, a link to a file that does not exist, and a folder with a sample's name: none is a
    // regular file.
    ASSERT_EQ(::mkfifo((fixture.OriginalSamplesFolder / "fifo.wav").c_str(), 0644), 0);
    fs::create_symlink(temp.path() / "gone.wav", fixture.OriginalSamplesFolder / "gone.wav");
    fs::create_directory(fixture.OriginalSamplesFolder / "folder.wav");
    // The count still matches the plan, so none of the three entries was counted.
    EXPECT_EQ(CountFolder(fixture.OriginalSamplesFolder).value(), plan.SamplesSize);
    const RestoreReport report = RunRestore(plan, {false, true, false});
    ASSERT_EQ(report.Stop, RestoreStop::None) << report.Detail;
    // Only the originals arrive, so none of the three entries was copied.
    EXPECT_EQ(FileNames(fixture.SamplesFolder),
              std::set<std::string>(fixture.OriginalSamplesFiles.begin(),
                                    fixture.OriginalSamplesFiles.end()));
#endif
}

// The three restores, each step of the disk failing in turn: every folder the restore touches
// holds its old files or its new ones, as the report says, the backup folder holds exactly what
// the completed steps replaced, no staging folder is left but those the report names, and the
// message tells the state.
TEST_F(RestoreTest, EveryStepFailingLeavesEachTargetWholeAndTheMessageSaysSo) {
    BuildSmallTree();
    const RestoreRequest all{true, true, true};
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    // A full run first, to count its steps. It leaves the tree restored, which the next line takes
    // as the state after.
    const std::size_t steps = StepsOf(all);
    const std::map<std::string, std::string> after = testing_support::DiskTree(temp.path());
    // The restore must change something, or "as before" and "as after" could not be told apart.
    ASSERT_NE(after, before);

    const std::string backup = "program/Backups/Restore 1/";
    struct Target {
        std::string folder; // in the level editor's tree
        std::string kept;   // in the backup folder
    };
    const Target targets[] = {{"trle/sound/LevelSFX Creator/", "sound/LevelSFX Creator/"},
                              {"trle/sound/Samples/", "sound/Samples/"},
                              {"trle/graphics/wads/", "graphics/wads/"}};
    // Picked with k % 3, so step 1 fails with EROFS, step 2 with EIO and step 3 with ENOSPC, and
    // the cycle repeats.
    const int reasons[] = {ENOSPC, EROFS, EIO};
    for (std::size_t k = 1; k <= steps; ++k) {
        ResetSmallTree();
        SetFileFaultForTesting(FileFault{k, AllFileSteps, reasons[k % 3]});
        const RestoreReport report = RunRestore(plan, all);
        SetFileFaultForTesting(std::nullopt);
        std::vector<fs::path> named = report.NotRemoved;
        named.insert(named.end(), report.Failed.NotRemoved.begin(), report.Failed.NotRemoved.end());
        std::sort(named.begin(), named.end());
        EXPECT_EQ(testing_support::OurLeftovers(temp.path()), named) << "step " << k;
        // The fault here is not the lasting kind passed in the next test, so undoing a failed step
        // must succeed and never leave a mixed state.
        EXPECT_NE(report.Failed.State, ReplaceState::Mixed) << "step " << k;
        const std::map<std::string, std::string> tree =
            WithoutStaging(testing_support::DiskTree(temp.path()));

        const bool replaced[] = {report.SoundTableReplaced, report.SamplesReplaced,
                                 report.SfxReplaced};
        std::map<std::string, std::string> keptExpected;
        for (std::size_t t = 0; t < 3; ++t) {
            // Each target holds what it held before, or what a full restore leaves, as the
            // report's flag for that step says.
            EXPECT_EQ(Area(tree, targets[t].folder),
                      Area(replaced[t] ? after : before, targets[t].folder))
                << "step " << k << ", " << targets[t].folder;
            // Only completed steps may have put files in the backup folder, and their kept files
            // are those of the full run.
            if (replaced[t])
                for (const auto& [name, bytes] : Area(after, backup + targets[t].kept))
                    keptExpected[name] = bytes;
        }
        std::map<std::string, std::string> kept;
        for (const auto& [name, bytes] : Area(tree, backup))
            if (bytes != "<folder>")
                kept[name] = bytes;
        std::erase_if(keptExpected, [](const auto& entry) { return entry.second == "<folder>"; });
        EXPECT_EQ(kept, keptExpected) << "step " << k;
        // The report names a backup folder exactly when something was kept there.
        EXPECT_EQ(report.KeptIn.empty(), kept.empty()) << "step " << k;

        // "B" is the backup folder as the message shows it, and the expected ending below is built
        // from it.
        const MessageText message = RestoreReportMessage(plan, all, report, "B");
        const std::string& text = message.Text.English;
        if (report.Stop == RestoreStop::None) {
            EXPECT_TRUE(text.starts_with(RestoreSummaryMessage(all).Text.English)) << "step " << k;
            continue;
        }
        EXPECT_EQ(message.Icon, MessageIconKind::Critical);
        // A stop starts with its own message, a blank line, then the detail of the failure.
        EXPECT_TRUE(text.starts_with(RestoreStopMessage(plan, report.Stop).Text.English + "\n\n" +
                                     report.Detail))
            << "step " << k << ": " << text;
        if (report.Stop == RestoreStop::SamplesFailed) {
            EXPECT_NE(text.find("\nThe samples directory is as it was before the restore."),
                      std::string::npos)
                << "step " << k;
        }
        if (report.Stop == RestoreStop::SfxFailed) {
            EXPECT_NE(text.find("\nThe SAM/SFX files are as they were before the restore."),
                      std::string::npos)
                << "step " << k;
        }
        EXPECT_EQ(text.ends_with("\n\nThe files replaced before the stop were moved to:\nB"),
                  !kept.empty())
            << "step " << k << ": " << text;
        // The SAM/SFX step is the last one, so only the table or the samples can have completed
        // before a stop.
        EXPECT_EQ(text.find("\n\nRestored before the stop:") != std::string::npos,
                  report.SoundTableReplaced || report.SamplesReplaced)
            << "step " << k << ": " << text;
    }
}

// A disk that stays broken from one step on, each step in turn, so that undoing fails too:
// whatever the message says of a target is what the disk holds, in both languages. Run on the
// table and the samples (the SAM/SFX step replaces its files the same way) with the user's
// "Sounds.txt", and on the table alone without one.
TEST_F(RestoreTest, ADiskThatStaysBrokenIsToldAsItIs) {
    const std::string table = "trle/sound/LevelSFX Creator/Sounds.txt";
    BuildSmallTree();
    const std::string oldTable = Read(fixture.SoundsTxt);
    const std::string original = Read(fixture.OriginalSoundTableFile);
    // What a message says of a target, in both languages.
    struct Claim {
        std::string english, french;
    };
    // Checks that both languages make the claim or neither does, and returns whether the English
    // text makes it.
    const auto says = [](const MessageText& message, const Claim& claim) {
        const bool english = message.Text.English.find(claim.english) != std::string::npos;
        const bool french = message.Text.French.find(claim.french) != std::string::npos;
        EXPECT_EQ(english, french) << claim.english;
        return english;
    };
    const Claim kept{"\nThe current file is kept.", "\nLe fichier actuel est conservé."};
    const Claim noneWritten{"\nNo [Sounds.txt] file was written.",
                            "\nAucun fichier [Sounds.txt] n'a été écrit."};
    const Claim notPutBack{"\nThe current file could not be put back. It is now:\n",
                           "\nLe fichier actuel n'a pas pu être remis en place. Il se trouve "
                           "maintenant ici :\n"};
    const Claim holdsOriginal{"\n[Sounds.txt] now holds the original file.",
                              "\n[Sounds.txt] contient maintenant le fichier d'origine."};
    const Claim noTable{"\nThere is no [Sounds.txt] file now.",
                        "\nIl n'y a plus de fichier [Sounds.txt]."};
    const Claim samplesAsBefore{"\nThe samples directory is as it was before the restore.",
                                "\nLe répertoire samples est tel qu'il était avant la "
                                "restauration."};
    const Claim sfxAsBefore{"\nThe SAM/SFX files are as they were before the restore.",
                            "\nLes fichiers SAM/SFX sont tels qu'ils étaient avant la "
                            "restauration."};

    // Counted so the last checks can show that both outcomes of the table step, and a failed undo
    // in another step, actually occurred.
    std::size_t tableKept = 0;
    std::size_t tableNotPutBack = 0;
    std::size_t othersNotPutBack = 0;
    // First with the user's Sounds.txt and a samples step, then without one and with the table
    // step alone.
    for (const bool userTable : {true, false}) {
        if (!userTable) {
            fs::remove(fixture.SoundsTxt);
            // Re-snapshotted after removing the table, so every reset of the second round starts
            // without one.
            KeepSmallTree();
        }
        const RestoreRequest all{true, userTable, false};
        const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
        const std::size_t steps = StepsOf(all);
        for (std::size_t k = 1; k <= steps; ++k) {
            ResetSmallTree();
            // The last argument keeps the disk failing from step k on, so undoing fails too. Odd
            // steps fail with EIO, even ones with EROFS.
            SetFileFaultForTesting(FileFault{k, AllFileSteps, k % 2 ? EIO : EROFS, true});
            const RestoreReport report = RunRestore(plan, all);
            SetFileFaultForTesting(std::nullopt);
            const MessageText message = RestoreReportMessage(plan, all, report, "B");
            const std::map<std::string, std::string> disk = testing_support::DiskTree(temp.path());
            const std::string at = (userTable ? "with" : "without") + std::string(" table, step ") +
                                   std::to_string(k) + ": " + message.Text.English;

            // Each old file that could not be put back is whole where the message says (a
            // message names the first MaxListedInMessage).
            for (std::size_t i = 0; i < report.Failed.NotPutBack.size(); ++i) {
                const auto& [target, where] = report.Failed.NotPutBack[i];
                // An empty place means the target holds the new file, so there is no old file to
                // find.
                if (where.empty())
                    continue;
                const std::string was = target.lexically_relative(temp.path()).generic_string();
                const std::string now = where.lexically_relative(temp.path()).generic_string();
                ASSERT_TRUE(disk.contains(now)) << at;
                // The old file moved intact: the bytes at its new place are those it had before
                // the run.
                EXPECT_EQ(disk.at(now), before.at(was)) << at;
                // Entries past the first MaxListedInMessage may be left out of the message, so
                // only the earlier ones must appear in it.
                if (i >= MaxListedInMessage)
                    continue;
                EXPECT_NE(message.Text.English.find(PathUtf8(where)), std::string::npos) << at;
                EXPECT_NE(message.Text.French.find(PathUtf8(where)), std::string::npos) << at;
            }

            const auto standing = disk.find(table);
            const bool tableStands = standing != disk.end();
            const bool tableFailed = report.Stop == RestoreStop::TableCopyFailed;
            const bool oldInPlace = tableStands && standing->second == oldTable;
            // "Kept" is said exactly when the table step failed, there was a user table, and its
            // old bytes still stand.
            EXPECT_EQ(says(message, kept), tableFailed && userTable && oldInPlace) << at;
            EXPECT_EQ(says(message, noneWritten), tableFailed && !userTable && !tableStands) << at;
            EXPECT_EQ(says(message, notPutBack), tableFailed && userTable && !oldInPlace) << at;
            // "Holds the original" needs both the original's bytes in place and a mixed state.
            EXPECT_EQ(says(message, holdsOriginal), tableFailed && tableStands &&
                                                        standing->second == original &&
                                                        report.Failed.State == ReplaceState::Mixed)
                << at;
            EXPECT_EQ(says(message, noTable),
                      tableFailed && !tableStands && report.Failed.State == ReplaceState::Mixed)
                << at;
            if (tableFailed && userTable)
                ++(oldInPlace ? tableKept : tableNotPutBack);

            const std::map<std::string, std::string> now = WithoutStaging(disk);
            const std::string samples = "trle/sound/Samples/";
            const std::string wads = "trle/graphics/wads/";
            // "As before" is said only when the samples step failed and the folder, without
            // staging folders, really matches the earlier tree.
            EXPECT_EQ(says(message, samplesAsBefore),
                      report.Stop == RestoreStop::SamplesFailed &&
                          Area(now, samples) == Area(before, samples))
                << at;
            EXPECT_EQ(says(message, sfxAsBefore), report.Stop == RestoreStop::SfxFailed &&
                                                      Area(now, wads) == Area(before, wads))
                << at;
            // Counts the runs where a later step's undo failed.
            if (!tableFailed && report.Failed.State == ReplaceState::Mixed)
                ++othersNotPutBack;
        }
    }
    // Both roads of the table step and the others' undoing that fails were met.
    EXPECT_GT(tableKept, 0U);
    EXPECT_GT(tableNotPutBack, 0U);
    EXPECT_GT(othersNotPutBack, 0U);
}

TEST(RestoreBackupFolderTest, NamedAfterTheTimeAndNeverAFolderThatExists) {
    testing_support::TempFolder backups;
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so this is 2024, and tm_mon 4 is May,
    // shown as "05".
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 1;
    when.tm_hour = 14;
    when.tm_min = 3;
    when.tm_sec = 22;
    const fs::path first = RestoreBackupFolder(backups.path(), when);
    EXPECT_EQ(first, backups.path() / "Restore 2024-05-01 14-03-22");
    fs::create_directory(first);
    const fs::path second = RestoreBackupFolder(backups.path(), when);
    // A folder of that name exists, so " (2)" is appended.
    EXPECT_EQ(second, backups.path() / "Restore 2024-05-01 14-03-22 (2)");
    backups.write(second.filename(), "a file of that name");
    // A file, not only a folder, takes a name: " (2)" is taken, so " (3)" is chosen.
    EXPECT_EQ(RestoreBackupFolder(backups.path(), when),
              backups.path() / "Restore 2024-05-01 14-03-22 (3)");
}

TEST(RestoreMessages, TheQuestionAndTheReportNameTheBackupFolder) {
    const MessageText question = RestoreConfirmQuestion({"T/Sounds.txt", "S/"}, "B/");
    EXPECT_EQ(question.Text.English, "The files to restore will be replaced in:\nT/Sounds.txt\nS/\n"
                                     "The files they replace will be moved to:\nB/\nGo on?");
    EXPECT_EQ(question.Text.French,
              "Les fichiers à restaurer seront remplacés dans :\nT/Sounds.txt\nS/\n"
              "Les fichiers qu'ils remplacent seront déplacés dans :\nB/\nContinuer ?");
    EXPECT_EQ(question.Buttons, MessageButtonsKind::YesNo);

    RestorePlan plan;
    RestoreReport done;
    done.KeptIn = "B";
    // The text names the shown folder "B/", not the report's KeptIn.
    const MessageText summary = RestoreReportMessage(plan, {false, true, false}, done, "B/");
    EXPECT_EQ(summary.Text.English,
              "Restore of following elements :\n- [\\Samples] Directory\n\ncomplete.\n\n"
              "The replaced files were moved to:\nB/");
    EXPECT_EQ(summary.Text.French,
              "Restauration des éléments suivants :\n- Répertoire [\\Samples]\n\nTerminée.\n\n"
              "Les fichiers remplacés ont été déplacés dans :\nB/");

    // A samples step whose undoing failed too: where each old file is.
    RestoreReport mixed;
    mixed.Stop = RestoreStop::SfxFailed;
    mixed.Detail = "Cannot move x";
    mixed.Failed.State = ReplaceState::Mixed;
    mixed.Failed.NotPutBack = {
        {fs::path("W") / "city.sam", fs::path("W") / ".bruitel-old-1" / "city.sam"}};
    // The set-aside folder itself could not be removed, and the message lists it apart from the
    // file.
    mixed.Failed.NotRemoved = {fs::path("W") / ".bruitel-old-1"};
    const MessageText failed = RestoreReportMessage(plan, {false, false, true}, mixed, "B/");
    const std::string where = PathUtf8(fs::path("W") / ".bruitel-old-1");
    const std::string file = PathUtf8(fs::path("W") / "city.sam");
    EXPECT_EQ(failed.Text.English,
              RestoreStopMessage(plan, RestoreStop::SfxFailed).Text.English +
                  "\n\nCannot move x\nThese files could not be put back as they were:\n- " + file +
                  ": its old file is in " + PathUtf8(fs::path(where) / "city.sam") +
                  "\nThese could not be removed:\n- " + where);
    EXPECT_EQ(failed.Text.French,
              RestoreStopMessage(plan, RestoreStop::SfxFailed).Text.French +
                  "\n\nCannot move x\nCes fichiers n'ont pas pu être remis comme avant :\n- " +
                  file + " : son ancien fichier est dans " +
                  PathUtf8(fs::path(where) / "city.sam") +
                  "\nCeux-ci n'ont pas pu être supprimés :\n- " + where);
}

// A failed sound-table step says the current file is kept only when it is; otherwise where it
// is now and what stands in its place.
TEST(RestoreMessages, AFailedSoundTableSaysWhatItLeft) {
    const fs::path folder = fs::path("T");
    const fs::path aside = folder / ".bruitel-old-1";
    const std::string oldFile = PathUtf8(aside / "Sounds.txt");
    const std::string asideFolder = PathUtf8(aside);
    struct Case {
        const char* label;
        ReplaceState state;
        // When false in a mixed case, the report gives an empty place: the target holds the new
        // file.
        bool oldFileAside; // the old file could not come back from the set-aside folder
        bool found;        // a Sounds.txt stands in the folder afterwards
        std::string english, french;
    };
    const Case cases[] = {
        {"undone", ReplaceState::Unchanged, false, true, "\nThe current file is kept.",
         "\nLe fichier actuel est conservé."},
        {"undone, there was none", ReplaceState::Unchanged, false, false,
         "\nNo [Sounds.txt] file was written.", "\nAucun fichier [Sounds.txt] n'a été écrit."},
        {"old file aside, original in place", ReplaceState::Mixed, true, true,
         "\nThe current file could not be put back. It is now:\n" + oldFile +
             "\n[Sounds.txt] now holds the original file.\nThese could not be removed:\n- " +
             asideFolder,
         "\nLe fichier actuel n'a pas pu être remis en place. Il se trouve maintenant ici :\n" +
             oldFile +
             "\n[Sounds.txt] contient maintenant le fichier d'origine.\nCeux-ci n'ont pas pu être "
             "supprimés :\n- " +
             asideFolder},
        {"old file aside, no table", ReplaceState::Mixed, true, false,
         "\nThe current file could not be put back. It is now:\n" + oldFile +
             "\nThere is no [Sounds.txt] file now.\nThese could not be removed:\n- " + asideFolder,
         "\nLe fichier actuel n'a pas pu être remis en place. Il se trouve maintenant ici :\n" +
             oldFile +
             "\nIl n'y a plus de fichier [Sounds.txt].\nCeux-ci n'ont pas pu être supprimés :\n- " +
             asideFolder},
        {"there was none, original stuck", ReplaceState::Mixed, false, true,
         "\n[Sounds.txt] now holds the original file.",
         "\n[Sounds.txt] contient maintenant le fichier d'origine."},
    };
    RestorePlan plan;
    const MessageText stop = RestoreStopMessage(plan, RestoreStop::TableCopyFailed);
    // The stop's own text is fixed, and every case below must begin with it followed by the
    // detail.
    EXPECT_EQ(stop.Text.English,
              "A problem occured when restoring original [Sounds.txt] file.\nRestore function "
              "aborted");
    EXPECT_EQ(stop.Text.French,
              "Un problème a été rencontré durant la restauration du fichier [Sounds.txt] "
              "d'origine.\nFonction de restauration annulée");
    for (const Case& c : cases) {
        RestoreReport report;
        report.Stop = RestoreStop::TableCopyFailed;
        report.Detail = "Cannot move x";
        report.Failed.State = c.state;
        report.SoundTableFound = c.found;
        if (c.state == ReplaceState::Mixed) {
            report.Failed.NotPutBack = {
                {folder / "Sounds.txt", c.oldFileAside ? aside / "Sounds.txt" : fs::path()}};
            // The set-aside folder is reported as not removed only when an old file is still in
            // it.
            if (c.oldFileAside)
                report.Failed.NotRemoved = {aside};
        }
        const MessageText message = RestoreReportMessage(plan, {true, false, false}, report, "B");
        EXPECT_EQ(message.Text.English, stop.Text.English + "\n\nCannot move x" + c.english)
            << c.label;
        EXPECT_EQ(message.Text.French, stop.Text.French + "\n\nCannot move x" + c.french)
            << c.label;
    }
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
    // With a default plan, this stop's message gives the fixed counts of files and bytes shown
    // here.
    EXPECT_EQ(RestoreStopMessage(plan, RestoreStop::SamplesSizeWrong).Text.English,
              "You must have a \\Samples_ORIG directory installed in Bruitel directory with 497 "
              "files and 12886344 bytes.\nCheck Your Bruitel installation.\nRestore function "
              "aborted");
}

// A stop names the restores that completed before it, ahead of the folder that holds what they
// replaced; a stop before any completed step names none.
TEST(RestoreMessages, AStopNamesTheRestoresDoneBeforeIt) {
    RestorePlan plan;
    struct Case {
        const char* label;
        RestoreStop stop;
        bool table, samples;
        std::string english, french; // what follows the stop's own message
    };
    const Case cases[] = {
        {"table then samples originals wrong", RestoreStop::SamplesSizeWrong, true, false,
         "\n\nRestored before the stop:\n- [Sounds.txt] File"
         "\n\nThe files replaced before the stop were moved to:\nB/",
         "\n\nRestauré avant l'arrêt :\n- Fichier [Sounds.txt]"
         "\n\nLes fichiers remplacés avant l'arrêt ont été déplacés dans :\nB/"},
        {"table and samples then SAM/SFX originals wrong", RestoreStop::SfxSizeWrong, true, true,
         "\n\nRestored before the stop:\n- [Sounds.txt] File\n- [\\Samples] Directory"
         "\n\nThe files replaced before the stop were moved to:\nB/",
         "\n\nRestauré avant l'arrêt :\n- Fichier [Sounds.txt]\n- Répertoire [\\Samples]"
         "\n\nLes fichiers remplacés avant l'arrêt ont été déplacés dans :\nB/"},
        {"samples originals wrong, nothing done", RestoreStop::SamplesSizeWrong, false, false, "",
         ""},
    };
    for (const Case& c : cases) {
        RestoreReport report;
        report.Stop = c.stop;
        report.SoundTableReplaced = c.table;
        report.SamplesReplaced = c.samples;
        // A backup folder is named only when some step completed, so the case with nothing done
        // ends with the stop's own message.
        if (c.table || c.samples)
            report.KeptIn = "B";
        const RestoreRequest all{true, true, true};
        const MessageText message = RestoreReportMessage(plan, all, report, "B/");
        const MessageText stop = RestoreStopMessage(plan, c.stop);
        EXPECT_EQ(message.Text.English, stop.Text.English + c.english) << c.label;
        EXPECT_EQ(message.Text.French, stop.Text.French + c.french) << c.label;
    }

    // A step that failed in its files: its reason and state, then what was done before it.
    RestoreReport failed;
    failed.Stop = RestoreStop::SfxFailed;
    failed.SoundTableReplaced = true;
    failed.SamplesReplaced = true;
    failed.Detail = "Cannot write x";
    // The failed step was undone, so the message says its files are as before, then lists what
    // completed before the stop.
    failed.Failed.State = ReplaceState::Unchanged;
    failed.KeptIn = "B";
    EXPECT_EQ(RestoreReportMessage(plan, {true, true, true}, failed, "B/").Text.English,
              RestoreStopMessage(plan, RestoreStop::SfxFailed).Text.English +
                  "\n\nCannot write x\nThe SAM/SFX files are as they were before the restore."
                  "\n\nRestored before the stop:\n- [Sounds.txt] File\n- [\\Samples] Directory"
                  "\n\nThe files replaced before the stop were moved to:\nB/");
}

} // namespace
} // namespace bruitel
