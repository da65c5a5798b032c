#include "soundtable/ReplaceFiles.h"

#include "DiskTree.h"
#include "TempFolder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <string>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::DiskTree;
using testing_support::OurLeftovers;
using testing_support::TempFolder;

std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Two target folders: "a" with old files (one named in capitals, one to take away, one of the
// user's that stays) and an empty "b"; the new files come from "src" or from bytes.
class ReplaceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        Build();
        before = DiskTree(temp.path());
    }
    void TearDown() override { SetFileFaultForTesting(std::nullopt); }

    void Build() {
        fs::remove_all(temp.path() / "a");
        fs::remove_all(temp.path() / "b");
        fs::remove_all(temp.path() / "kept");
        temp.write("a/x.wav", "old x");
        temp.write("a/Y.WAV", "old y");
        temp.write("a/z.wav", "old z");
        temp.write("a/mine.txt", "the user's");
        fs::create_directories(temp.path() / "b");
        temp.write("src/x.wav", "new x");
        temp.write("src/y.wav", "new y");
        temp.write("src/w.wav", "new w");
    }

    ReplacePlan Plan(bool keep = false) const {
        const fs::path a = temp.path() / "a";
        ReplacePlan plan;
        plan.NewFiles = {{a / "x.wav", temp.path() / "src/x.wav", {}},
                         {a / "Y.WAV", temp.path() / "src/y.wav", {}},
                         {a / "w.wav", temp.path() / "src/w.wav", {}},
                         {temp.path() / "b/v.wav", {}, std::string("new v")}};
        plan.OldFiles = {a / "z.wav"};
        if (keep)
            plan.KeepOldIn = temp.path() / "kept/2024";
        return plan;
    }

    // The tree once the plan of Plan(keep) has run through.
    std::map<std::string, std::string> After(bool keep) const {
        std::map<std::string, std::string> after = before;
        after["a/x.wav"] = "new x";
        after["a/Y.WAV"] = "new y";
        after["a/w.wav"] = "new w";
        after["b/v.wav"] = "new v";
        after.erase("a/z.wav");
        if (keep) {
            after["kept/"] = "<folder>";
            after["kept/2024/"] = "<folder>";
            after["kept/2024/x.wav"] = "old x";
            after["kept/2024/Y.WAV"] = "old y";
            after["kept/2024/z.wav"] = "old z";
        }
        return after;
    }

    TempFolder temp;
    std::map<std::string, std::string> before;
};

TEST_F(ReplaceFilesTest, PutsEveryNewFileInPlaceAndDropsTheOldOnes) {
    std::vector<std::size_t> told;
    ReplacePlan plan = Plan();
    plan.Progress = [&told](std::size_t i) { told.push_back(i); };
    const ReplaceOutcome outcome = ReplaceFiles(plan);
    EXPECT_EQ(outcome.State, ReplaceState::Replaced);
    EXPECT_TRUE(outcome.Reason.empty());
    EXPECT_EQ(outcome.Copied, 4U);
    EXPECT_EQ(told, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(DiskTree(temp.path()), After(false));
}

TEST_F(ReplaceFilesTest, KeepsTheOldFilesInTheFolderGiven) {
    const ReplaceOutcome outcome = ReplaceFiles(Plan(true));
    EXPECT_EQ(outcome.State, ReplaceState::Replaced);
    EXPECT_EQ(DiskTree(temp.path()), After(true));
    EXPECT_EQ(outcome.Kept.size(), 3U);
}

TEST_F(ReplaceFilesTest, TheLastOfTwoNewFilesForOneTargetWins) {
    ReplacePlan plan = Plan();
    plan.NewFiles.push_back({temp.path() / "a/x.wav", {}, std::string("newer x")});
    ASSERT_TRUE(ReplaceFiles(plan).ok());
    std::map<std::string, std::string> after = After(false);
    after["a/x.wav"] = "newer x";
    EXPECT_EQ(DiskTree(temp.path()), after);
}

TEST_F(ReplaceFilesTest, RefusesAMissingFolderOrAFolderAtATargetBeforeTouchingAnything) {
    for (const fs::path& target : {temp.path() / "missing/v.wav", temp.path() / "a/sub"}) {
        fs::create_directories(temp.path() / "a/sub");
        before = DiskTree(temp.path());
        ReplacePlan plan = Plan();
        plan.NewFiles.push_back({target, {}, std::string("v")});
        const ReplaceOutcome outcome = ReplaceFiles(plan);
        EXPECT_EQ(outcome.State, ReplaceState::Unchanged) << target;
        EXPECT_NE(outcome.Reason.find(PathUtf8(target.parent_path().filename())), std::string::npos)
            << outcome.Reason;
        EXPECT_EQ(DiskTree(temp.path()), before) << target;
    }
}

// Each step of the disk failing in turn, with one of three reasons: afterwards every file is
// its old or its new whole file, all of them the one or the other as the outcome says, and no
// folder of ours is left but those the outcome names.
struct EveryStepCase {
    const char* label;
    bool keep;
};

class ReplaceFilesEveryStep : public ReplaceFilesTest,
                              public ::testing::WithParamInterface<EveryStepCase> {};

TEST_P(ReplaceFilesEveryStep, FailsWholeOrSucceedsWhole) {
    const bool keep = GetParam().keep;
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_TRUE(ReplaceFiles(Plan(keep)).ok());
    const std::size_t steps = FileStepsCountedForTesting();
    ASSERT_GT(steps, 10U);

    const int reasons[] = {ENOSPC, EROFS, EIO};
    for (std::size_t k = 1; k <= steps; ++k) {
        Build();
        const int error = reasons[k % 3];
        SetFileFaultForTesting(FileFault{k, AllFileSteps, error});
        const ReplaceOutcome outcome = ReplaceFiles(Plan(keep));
        SetFileFaultForTesting(std::nullopt);
        std::map<std::string, std::string> tree = DiskTree(temp.path());
        const std::vector<fs::path> leftovers = OurLeftovers(temp.path());
        EXPECT_EQ(leftovers, Sorted(outcome.NotRemoved)) << "step " << k;
        for (const fs::path& left : leftovers)
            for (auto it = tree.begin(); it != tree.end();)
                it = it->first.starts_with(fs::relative(left, temp.path()).generic_string())
                         ? tree.erase(it)
                         : std::next(it);
        if (outcome.State == ReplaceState::Replaced) {
            EXPECT_EQ(tree, After(keep)) << "step " << k;
            EXPECT_TRUE(outcome.Reason.empty());
        } else {
            EXPECT_EQ(outcome.State, ReplaceState::Unchanged) << "step " << k;
            EXPECT_EQ(tree, before) << "step " << k;
            EXPECT_NE(
                outcome.Reason.find(std::error_code(error, std::generic_category()).message()),
                std::string::npos)
                << outcome.Reason;
        }
    }
    // The last step is the removal of an empty staging folder: its failure leaves the folder
    // and says so, every new file in place.
    Build();
    SetFileFaultForTesting(FileFault{steps});
    const ReplaceOutcome last = ReplaceFiles(Plan(keep));
    SetFileFaultForTesting(std::nullopt);
    EXPECT_EQ(last.State, ReplaceState::Replaced);
    ASSERT_EQ(last.NotRemoved.size(), 1U);
    EXPECT_TRUE(last.NotRemoved[0].filename().string().starts_with(".bruitel-"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFilesEveryStep,
                         ::testing::Values(EveryStepCase{"Dropped", false},
                                           EveryStepCase{"Kept", true}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ReplaceFilesTest, ADiskThatStaysBrokenLeavesEachFileWholeAndSaysWhereTheOldOnesAre) {
    // From the first move of a new file in, every step fails, the undoing's too.
    constexpr unsigned movesAndDeletes =
        static_cast<unsigned>(FileStep::Rename) | static_cast<unsigned>(FileStep::Delete);
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max(), movesAndDeletes});
    ASSERT_TRUE(ReplaceFiles(Plan()).ok());
    // Three old files moved aside, four new ones in, three set-aside files deleted and three
    // folders of ours removed (two staging folders, one set-aside folder).
    ASSERT_EQ(FileStepsCountedForTesting(), 13U);
    Build();
    // The second new file fails to move in, and so does every move and delete after it.
    SetFileFaultForTesting(FileFault{5, movesAndDeletes, EIO, true});
    const ReplaceOutcome outcome = ReplaceFiles(Plan());
    SetFileFaultForTesting(std::nullopt);
    EXPECT_EQ(outcome.State, ReplaceState::Mixed);
    // x.wav holds its new file (it could not be taken out); the old ones of x, Y and z wait in
    // the set-aside folder, whole, and the outcome names each.
    EXPECT_EQ(ReadWholeFile(temp.path() / "a/x.wav").value(), "new x");
    EXPECT_FALSE(fs::exists(temp.path() / "a/Y.WAV"));
    ASSERT_EQ(outcome.NotPutBack.size(), 3U);
    std::map<std::string, std::string> old;
    for (const auto& [target, where] : outcome.NotPutBack) {
        ASSERT_FALSE(where.empty());
        EXPECT_TRUE(where.parent_path().filename().string().starts_with(".bruitel-old-"));
        old[target.filename().string()] = ReadWholeFile(where).value();
    }
    EXPECT_EQ(old, (std::map<std::string, std::string>{
                       {"x.wav", "old x"}, {"Y.WAV", "old y"}, {"z.wav", "old z"}}));
    EXPECT_EQ(OurLeftovers(temp.path()), Sorted(outcome.NotRemoved));
}

TEST_F(ReplaceFilesTest, OldFilesThatCannotBeMovedToTheKeptFolderAreCopiedThere) {
    // The three renames into the kept folder fail as between two disks.
    SetFileFaultForTesting(
        FileFault{8, static_cast<unsigned>(FileStep::Rename), EXDEV, /*Lasting=*/true});
    const ReplaceOutcome outcome = ReplaceFiles(Plan(true));
    SetFileFaultForTesting(std::nullopt);
    EXPECT_EQ(outcome.State, ReplaceState::Replaced) << outcome.Reason;
    EXPECT_EQ(DiskTree(temp.path()), After(true));
}

TEST(ReplaceFilesMessages, ALongListIsCutSoThatTheMessageStaysOnTheScreen) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 23; ++i)
        lines.push_back("s" + std::to_string(i));
    const TwoLanguageText list = ShortList(lines);
    std::string expected;
    for (int i = 1; i <= 20; ++i)
        expected += "\ns" + std::to_string(i);
    EXPECT_EQ(list.English, expected + "\n... and 3 more");
    EXPECT_EQ(list.French, expected + "\n... et 3 autres");
    lines.resize(20);
    EXPECT_EQ(ShortList(lines).English, expected);
}

} // namespace
} // namespace bruitel
