#include "soundtable/ReplaceFiles.h"

#include "DiskTree.h"
#include "TempFolder.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ReplaceJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <set>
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

bool IsUnder(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The entries of a tree under `folder` ("a/" for "a"), dropped.
void DropUnder(std::map<std::string, std::string>& tree, const std::string& folder) {
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.starts_with(folder) ? tree.erase(it) : std::next(it);
}

// Two target folders: "a" with old files (one named in capitals, one to take away, one of the
// user's that stays) and an empty "b"; the new files come from "src" or from bytes. "program"
// is the program folder, for the journal; old files are kept in its Backups folder.
class ReplaceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        Build();
        before = DiskTree(temp.path());
    }
    void TearDown() override {
        SetFileFaultForTesting(std::nullopt);
        SetRenameFaultForTesting(nullptr);
        SetReplaceJournalFolder({});
    }

    void Build() {
        fs::remove_all(temp.path() / "a");
        fs::remove_all(temp.path() / "b");
        fs::remove_all(program());
        fs::create_directories(program());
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
            plan.KeepOldIn = kept() / "2024";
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
            after["program/Backups/"] = "<folder>";
            after["program/Backups/2024/"] = "<folder>";
            after["program/Backups/2024/x.wav"] = "old x";
            after["program/Backups/2024/Y.WAV"] = "old y";
            after["program/Backups/2024/z.wav"] = "old z";
        }
        return after;
    }

    fs::path program() const { return temp.path() / "program"; }
    fs::path journal() const { return program() / std::string(ReplaceJournalFileName); }
    fs::path kept() const { return program() / "Backups"; }

    // The kept folder acts as if it were on another disk: moves into it fail, so the old files
    // are copied there.
    void KeptFolderOnAnotherDisk() const {
        SetRenameFaultForTesting([kept = kept()](const fs::path&, const fs::path& to) {
            return IsUnder(to, kept) ? EXDEV : 0;
        });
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
// folder of ours is left but those the outcome names; copies made in a kept folder on another
// disk are gone again after an undoing; and the journal, when one is kept, is gone too.
struct EveryStepCase {
    const char* label;
    bool keep;
    bool otherDisk;
    bool journal;
};

void PrintTo(const EveryStepCase& c, std::ostream* os) {
    *os << c.label;
}

class ReplaceFilesEveryStep : public ReplaceFilesTest,
                              public ::testing::WithParamInterface<EveryStepCase> {};

TEST_P(ReplaceFilesEveryStep, FailsWholeOrSucceedsWhole) {
    const EveryStepCase& c = GetParam();
    if (c.otherDisk)
        KeptFolderOnAnotherDisk();
    if (c.journal)
        SetReplaceJournalFolder(program());
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_TRUE(ReplaceFiles(Plan(c.keep)).ok());
    const std::size_t steps = FileStepsCountedForTesting();
    ASSERT_GT(steps, 10U);

    const int reasons[] = {ENOSPC, EROFS, EIO};
    for (std::size_t k = 1; k <= steps; ++k) {
        Build();
        const int error = reasons[k % 3];
        SetFileFaultForTesting(FileFault{k, AllFileSteps, error});
        const ReplaceOutcome outcome = ReplaceFiles(Plan(c.keep));
        SetFileFaultForTesting(std::nullopt);
        std::map<std::string, std::string> tree = DiskTree(temp.path());
        std::vector<fs::path> notRemoved = outcome.NotRemoved;
        // The journal is left only when its removal failed, and then the outcome says so.
        const auto journalNamed = std::find(notRemoved.begin(), notRemoved.end(), journal());
        EXPECT_EQ(fs::exists(journal()), journalNamed != notRemoved.end()) << "step " << k;
        if (journalNamed != notRemoved.end()) {
            notRemoved.erase(journalNamed);
            tree.erase("program/" + std::string(ReplaceJournalFileName));
        }
        const std::vector<fs::path> leftovers = OurLeftovers(temp.path());
        EXPECT_EQ(leftovers, Sorted(notRemoved)) << "step " << k;
        for (const fs::path& left : leftovers)
            DropUnder(tree, fs::relative(left, temp.path()).generic_string());
        if (outcome.State == ReplaceState::Replaced) {
            EXPECT_EQ(tree, After(c.keep)) << "step " << k;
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
    // The last step is the removal of the journal, or without one of an empty staging folder:
    // its failure leaves it and says so, every new file in place.
    Build();
    SetFileFaultForTesting(FileFault{steps});
    const ReplaceOutcome last = ReplaceFiles(Plan(c.keep));
    SetFileFaultForTesting(std::nullopt);
    EXPECT_EQ(last.State, ReplaceState::Replaced);
    ASSERT_EQ(last.NotRemoved.size(), 1U);
    if (c.journal)
        EXPECT_EQ(last.NotRemoved[0], journal());
    else
        EXPECT_TRUE(last.NotRemoved[0].filename().string().starts_with(".bruitel-"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFilesEveryStep,
                         ::testing::Values(EveryStepCase{"Dropped", false, false, false},
                                           EveryStepCase{"Kept", true, false, false},
                                           EveryStepCase{"KeptOnAnotherDisk", true, true, false},
                                           EveryStepCase{"DroppedWithJournal", false, false, true},
                                           EveryStepCase{"KeptWithJournal", true, false, true},
                                           EveryStepCase{"KeptOnAnotherDiskWithJournal", true, true,
                                                         true}),
                         [](const auto& info) { return info.param.label; });

// ---- a replacement stopped part-way, and the roll back at the next start ----

// How a replacement is stopped at a step: the process killed there (a child process that gets
// SIGKILL), or the disk broken for good from there on, which leaves the same files behind since
// every step of the undoing fails too.
enum class Stop { Killed, DiskBreaks };

struct StopCase {
    const char* label;
    Stop stop;
    bool keep;
    bool otherDisk;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.label;
}

// The program's temporary files in the program folder: a write of the journal killed part-way
// leaves one, which the next write there removes.
void DropTemporaries(std::map<std::string, std::string>& tree) {
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.starts_with("program/" + std::string(TemporaryFilePrefix)) ? tree.erase(it)
                                                                                  : std::next(it);
}

std::vector<std::string> RelativeTo(const fs::path& root, const std::vector<fs::path>& paths) {
    std::vector<std::string> relative;
    for (const fs::path& path : paths)
        relative.push_back(fs::relative(path, root).generic_string());
    std::sort(relative.begin(), relative.end());
    return relative;
}

// The message of a roll back that put these files back and took these away.
MessageText UndoneMessage(const std::vector<fs::path>& putBack,
                          const std::vector<fs::path>& removed) {
    TwoLanguageText text{
        "Bruitel did not finish replacing files the last time (it was stopped, or the disk "
        "failed), and has undone that replacement: every file is as it was before it.",
        "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois (il a été arrêté, ou "
        "le disque a connu une erreur), et a annulé ce remplacement : chaque fichier est comme "
        "avant lui."};
    if (!putBack.empty()) {
        text.English += "\nThese files were put back:";
        text.French += "\nCes fichiers ont été remis en place :";
        for (const fs::path& path : putBack) {
            text.English += "\n- " + PathUtf8(path);
            text.French += "\n- " + PathUtf8(path);
        }
    }
    if (!removed.empty()) {
        text.English += "\nThese new files were taken away, as they did not exist before:";
        text.French += "\nCes nouveaux fichiers ont été retirés, car ils n'existaient pas avant :";
        for (const fs::path& path : removed) {
            text.English += "\n- " + PathUtf8(path);
            text.French += "\n- " + PathUtf8(path);
        }
    }
    return {text, {"Bruitel", "Bruitel"}, MessageIconKind::Information, MessageButtonsKind::Ok};
}

class ReplaceFilesStopped : public ReplaceFilesTest,
                            public ::testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        ReplaceFilesTest::SetUp();
        if (GetParam().otherDisk)
            KeptFolderOnAnotherDisk();
        SetReplaceJournalFolder(program());
    }

    void StopAt(std::size_t k) const {
        const bool keep = GetParam().keep;
        if (GetParam().stop == Stop::Killed) {
#ifndef _WIN32
            const auto killed = [this, k, keep] {
                SetFileFaultForTesting(FileFault{k, AllFileSteps, EIO, false, true});
                ReplaceFiles(Plan(keep));
            };
            EXPECT_EXIT(killed(), ::testing::KilledBySignal(SIGKILL), "") << "step " << k;
#endif
            return;
        }
        SetFileFaultForTesting(FileFault{k, AllFileSteps, EIO, true});
        ReplaceFiles(Plan(keep));
        SetFileFaultForTesting(std::nullopt);
    }

    // True when the journal on the disk says that every new file was in place.
    bool JournalSaysDone() const {
        const Result<std::string> bytes = ReadWholeFile(journal());
        const Result<ReplaceJournal> read =
            bytes ? ParseReplaceJournal(bytes.value()) : Result<ReplaceJournal>::failure("");
        return read && read->Done;
    }
};

TEST_P(ReplaceFilesStopped, AtEveryStepTheRollBackPutsEveryFileBack) {
#ifdef _WIN32
    if (GetParam().stop == Stop::Killed)
        GTEST_SKIP() << "the child process is killed with SIGKILL (POSIX); the disk that breaks "
                        "for good stops the replacement at the same steps here";
#endif
    const bool keep = GetParam().keep;
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_TRUE(ReplaceFiles(Plan(keep)).ok());
    const std::size_t steps = FileStepsCountedForTesting();
    SetFileFaultForTesting(std::nullopt);
    ASSERT_FALSE(fs::exists(journal()));

    for (std::size_t k = 1; k <= steps; ++k) {
        Build();
        StopAt(k);
        std::map<std::string, std::string> stopped = DiskTree(temp.path());
        DropTemporaries(stopped);
        // The journal is on the disk before anything else changes.
        std::map<std::string, std::string> outside = stopped;
        DropUnder(outside, "program/");
        std::map<std::string, std::string> outsideBefore = before;
        DropUnder(outsideBefore, "program/");
        if (outside != outsideBefore) {
            EXPECT_TRUE(fs::exists(journal())) << "step " << k;
        }
        const bool done = JournalSaysDone();

        const RollBackReport report = RollBackInterruptedReplacement(program());
        std::map<std::string, std::string> tree = DiskTree(temp.path());
        DropTemporaries(tree);
        EXPECT_TRUE(report.ok()) << "step " << k << ": " << report.Reason;
        EXPECT_EQ(tree, done ? After(keep) : before) << "step " << k;
        EXPECT_TRUE(report.NotRemoved.empty()) << "step " << k;
        EXPECT_FALSE(fs::exists(journal())) << "step " << k;
        std::vector<fs::path> leftovers = OurLeftovers(temp.path());
        std::erase_if(leftovers, [this](const fs::path& p) { return IsUnder(p, program()); });
        EXPECT_TRUE(leftovers.empty()) << "step " << k;

        // What was put back is what the stop had changed: the old files missing or replaced,
        // and the new files where nothing stood before.
        std::vector<std::string> changed;
        std::vector<std::string> added;
        if (!done) {
            for (const auto& [name, bytes] : outsideBefore) {
                const auto now = outside.find(name);
                if (now == outside.end() || now->second != bytes)
                    changed.push_back(name);
            }
            for (const auto& [name, bytes] : outside)
                if (!outsideBefore.contains(name) &&
                    name.find(TemporaryFilePrefix) == std::string::npos)
                    added.push_back(name);
        }
        EXPECT_EQ(RelativeTo(temp.path(), report.PutBack), changed) << "step " << k;
        EXPECT_EQ(RelativeTo(temp.path(), report.Removed), added) << "step " << k;
        const std::optional<MessageText> message = RollBackMessage(report);
        if (changed.empty() && added.empty()) {
            EXPECT_FALSE(message) << "step " << k;
        } else {
            EXPECT_EQ(message, UndoneMessage(report.PutBack, report.Removed)) << "step " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFilesStopped,
    ::testing::Values(StopCase{"KilledDropped", Stop::Killed, false, false},
                      StopCase{"KilledKept", Stop::Killed, true, false},
                      StopCase{"KilledKeptOnAnotherDisk", Stop::Killed, true, true},
                      StopCase{"DiskBreaksDropped", Stop::DiskBreaks, false, false},
                      StopCase{"DiskBreaksKept", Stop::DiskBreaks, true, false},
                      StopCase{"DiskBreaksKeptOnAnotherDisk", Stop::DiskBreaks, true, true}),
    [](const auto& info) { return info.param.label; });

// A replacement stopped at three points (an old file set aside; a new file in place; a copy in
// the kept folder on another disk) and a roll back that fails at each of its steps, once or for
// good: whatever it could not put back, the message says where the old file is, and the journal
// stays for the next try, which puts everything back.
TEST_F(ReplaceFilesTest, ARollBackThatFailsSaysWhereTheOldFilesAreAndTheNextTryEndsIt) {
    KeptFolderOnAnotherDisk();
    SetReplaceJournalFolder(program());
    const auto stopAt = [this](std::size_t k) {
        Build();
        SetFileFaultForTesting(FileFault{k, AllFileSteps, EIO, true});
        ReplaceFiles(Plan(true));
        SetFileFaultForTesting(std::nullopt);
    };
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_TRUE(ReplaceFiles(Plan(true)).ok());
    const std::size_t steps = FileStepsCountedForTesting();
    const std::vector<std::function<bool(const std::map<std::string, std::string>&)>> points = {
        [](const auto& tree) {
            return std::any_of(tree.begin(), tree.end(), [](const auto& entry) {
                return entry.first.starts_with("a/.bruitel-old-") && entry.second == "old z";
            });
        },
        [](const auto& tree) { return tree.contains("a/x.wav") && tree.at("a/x.wav") == "new x"; },
        [](const auto& tree) { return tree.contains("program/Backups/2024/x.wav"); },
    };
    for (const auto& reached : points) {
        std::size_t k = 1;
        for (; k <= steps; ++k) {
            stopAt(k + 1); // stopped before step k + 1: the state after step k
            if (reached(DiskTree(temp.path())))
                break;
        }
        ASSERT_LE(k, steps);
        stopAt(k + 1);
        SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
        ASSERT_TRUE(RollBackInterruptedReplacement(program()).ok());
        const std::size_t rollBackSteps = FileStepsCountedForTesting();
        ASSERT_GT(rollBackSteps, 3U);

        for (const bool lasting : {false, true}) {
            for (std::size_t j = 1; j <= rollBackSteps; ++j) {
                const std::string at = "stopped after step " + std::to_string(k) +
                                       ", roll back failing at its step " + std::to_string(j) +
                                       (lasting ? " for good" : "");
                stopAt(k + 1);
                const std::map<std::string, std::string> stopped = DiskTree(temp.path());
                SetFileFaultForTesting(FileFault{j, AllFileSteps, ENOSPC, lasting});
                const RollBackReport failed = RollBackInterruptedReplacement(program());
                SetFileFaultForTesting(std::nullopt);
                const std::map<std::string, std::string> tree = DiskTree(temp.path());
                if (failed.ok()) {
                    // Every file put back; what could not be removed is named.
                    std::map<std::string, std::string> whole = tree;
                    for (const fs::path& left : failed.NotRemoved)
                        DropUnder(whole, fs::relative(left, temp.path()).generic_string());
                    EXPECT_EQ(whole, before) << at;
                    const std::optional<MessageText> message = RollBackMessage(failed);
                    ASSERT_TRUE(message) << at;
                    for (const fs::path& left : failed.NotRemoved)
                        EXPECT_NE(message->Text.English.find("\n- " + PathUtf8(left)),
                                  std::string::npos)
                            << at;
                } else {
                    EXPECT_EQ(failed.State, RollBackState::NotFinished) << at;
                    EXPECT_TRUE(fs::exists(journal())) << at;
                    const std::optional<MessageText> message = RollBackMessage(failed);
                    ASSERT_TRUE(message) << at;
                    EXPECT_EQ(message->Icon, MessageIconKind::Exclamation);
                    EXPECT_NE(message->Text.French.find("Bruitel réessaiera à son prochain "
                                                        "démarrage"),
                              std::string::npos);
                    // A journal that could not be read moved nothing.
                    if (failed.NotPutBack.empty()) {
                        EXPECT_EQ(tree, stopped) << at;
                    }
                    // Each file not back is named with where its old file is, whole there.
                    for (const auto& [place, where] : failed.NotPutBack) {
                        const std::string name = fs::relative(place, temp.path()).generic_string();
                        if (!where.empty()) {
                            EXPECT_EQ(ReadWholeFile(where).value(), before.at(name)) << at;
                            EXPECT_NE(message->Text.English.find(PathUtf8(place) +
                                                                 ": its old file is in " +
                                                                 PathUtf8(where)),
                                      std::string::npos)
                                << at;
                        }
                    }
                    // The others are as they were.
                    for (const auto& [name, bytes] : before) {
                        if (failed.NotPutBack.empty())
                            break;
                        const bool notBack = std::any_of(
                            failed.NotPutBack.begin(), failed.NotPutBack.end(),
                            [&](const auto& n) { return n.first == temp.path() / name; });
                        if (!notBack && !name.ends_with("/")) {
                            EXPECT_EQ(tree.contains(name) ? tree.at(name) : "<none>", bytes)
                                << at << ": " << name;
                        }
                    }
                }
                // The next try ends it.
                const bool journalLeft = fs::exists(journal());
                const RollBackReport next = RollBackInterruptedReplacement(program());
                EXPECT_TRUE(next.ok()) << at << ": " << next.Reason;
                EXPECT_FALSE(fs::exists(journal())) << at;
                if (journalLeft) {
                    EXPECT_EQ(DiskTree(temp.path()), before) << at;
                }
            }
        }
    }
}

TEST_F(ReplaceFilesTest, AStoppedReplacementIsUndoneBeforeTheNextOneOrRefusesIt) {
    SetReplaceJournalFolder(program());
    const auto stopAfterTheFirstMoveIn = [this] {
        Build();
        // The journal written, three old files set aside and one new file moved in, then every
        // move and delete fails.
        constexpr unsigned movesAndDeletes =
            static_cast<unsigned>(FileStep::Rename) | static_cast<unsigned>(FileStep::Delete);
        SetFileFaultForTesting(FileFault{6, movesAndDeletes, EIO, true});
        ReplaceFiles(Plan(true));
        SetFileFaultForTesting(std::nullopt);
        ASSERT_EQ(DiskTree(temp.path())["a/x.wav"], "new x");
        ASSERT_TRUE(fs::exists(journal()));
    };
    stopAfterTheFirstMoveIn();
    const ReplaceOutcome outcome = ReplaceFiles(Plan(true));
    EXPECT_EQ(outcome.State, ReplaceState::Replaced) << outcome.Reason;
    EXPECT_EQ(DiskTree(temp.path()), After(true));
    EXPECT_TRUE(OurLeftovers(temp.path()).empty());

    // While it cannot be undone, no other replacement starts.
    stopAfterTheFirstMoveIn();
    SetRenameFaultForTesting([](const fs::path&, const fs::path&) { return EIO; });
    const ReplaceOutcome refused = ReplaceFiles(Plan(true));
    SetRenameFaultForTesting(nullptr);
    EXPECT_EQ(refused.State, ReplaceState::Unchanged);
    EXPECT_TRUE(refused.Reason.starts_with("Cannot replace files before an interrupted "
                                           "replacement is undone"))
        << refused.Reason;
    EXPECT_NE(refused.Reason.find(".bruitel-old-"), std::string::npos) << refused.Reason;
    EXPECT_TRUE(fs::exists(journal()));
    EXPECT_FALSE(fs::exists(temp.path() / "a/x.wav")); // the new one out, the old one aside
    EXPECT_TRUE(ReplaceFiles(Plan(true)).ok());
    EXPECT_EQ(DiskTree(temp.path()), After(true));
}

TEST_F(ReplaceFilesTest, ARelativeTargetIsPutBackFromAnotherWorkingFolder) {
    SetReplaceJournalFolder(program());
    const fs::path working = fs::current_path();
    fs::current_path(temp.path());
    ReplacePlan plan;
    plan.NewFiles = {{fs::path("a") / "x.wav", {}, std::string("new x")}};
    // Stopped once the old file is set aside.
    SetFileFaultForTesting(FileFault{3, static_cast<unsigned>(FileStep::Rename), EIO, true});
    const ReplaceOutcome stopped = ReplaceFiles(plan);
    SetFileFaultForTesting(std::nullopt);
    fs::current_path(program());
    EXPECT_EQ(stopped.State, ReplaceState::Mixed);
    const RollBackReport report = RollBackInterruptedReplacement(program());
    fs::current_path(working);
    EXPECT_EQ(report.State, RollBackState::Undone) << report.Reason;
    EXPECT_EQ(DiskTree(temp.path()), before);
}

TEST_F(ReplaceFilesTest, WithoutAJournalFolderNoJournalIsWrittenOrRolledBack) {
    SetReplaceJournalFolder(program());
    SetFileFaultForTesting(FileFault{6, static_cast<unsigned>(FileStep::Rename), EIO, true});
    ReplaceFiles(Plan());
    SetFileFaultForTesting(std::nullopt);
    ASSERT_TRUE(fs::exists(journal()));
    const std::map<std::string, std::string> stopped = DiskTree(temp.path());

    // A copy of the program that does not hold the lock leaves it to the one that does.
    SetReplaceJournalFolder({});
    temp.write("c/n.wav", "old n");
    ReplacePlan other;
    other.NewFiles = {{temp.path() / "c/n.wav", {}, std::string("new n")}};
    EXPECT_TRUE(ReplaceFiles(other).ok());
    std::map<std::string, std::string> tree = DiskTree(temp.path());
    EXPECT_EQ(tree["c/n.wav"], "new n");
    DropUnder(tree, "c/");
    EXPECT_EQ(tree, stopped);
}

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

    // The same with the kept folder that acts as another disk.
    Build();
    KeptFolderOnAnotherDisk();
    EXPECT_TRUE(ReplaceFiles(Plan(true)).ok());
    EXPECT_EQ(DiskTree(temp.path()), After(true));
}

TEST_F(ReplaceFilesTest, RefusesAFileAlreadyInTheKeptFolderBeforeTouchingAnything) {
    temp.write("program/Backups/2024/Y.WAV", "someone's");
    before = DiskTree(temp.path());
    const ReplaceOutcome outcome = ReplaceFiles(Plan(true));
    EXPECT_EQ(outcome.State, ReplaceState::Unchanged);
    EXPECT_NE(outcome.Reason.find("Y.WAV"), std::string::npos) << outcome.Reason;
    EXPECT_EQ(DiskTree(temp.path()), before);
}

// With a journal, the old files are kept only in the program's Backups folder: a roll back
// refuses a journal that keeps them anywhere else.
TEST_F(ReplaceFilesTest, WithAJournalRefusesToKeepTheOldFilesOutsideTheBackupsFolder) {
    SetReplaceJournalFolder(program());
    for (const fs::path& keep : {temp.path() / "kept", program(), program() / "sounds"}) {
        ReplacePlan plan = Plan(true);
        plan.KeepOldIn = keep;
        const ReplaceOutcome outcome = ReplaceFiles(plan);
        EXPECT_EQ(outcome.State, ReplaceState::Unchanged) << keep;
        EXPECT_EQ(outcome.Reason, "Cannot keep the old files in " + PathUtf8(keep) +
                                      ": a replacement keeps them in a folder inside " +
                                      PathUtf8(kept()) + " only");
        EXPECT_EQ(DiskTree(temp.path()), before) << keep;
    }
    EXPECT_TRUE(ReplaceFiles(Plan(true)).ok());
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
