// The start of the program puts back what a replacement of files stopped part-way left, before
// it reads the sound table, and says so in the user's language; only the run that holds the
// program's lock does it.

#include "app/FmSFX.h"

#include "DiskTree.h"
#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ReplaceFiles.h"
#include "soundtable/ReplaceJournal.h"
#include "soundtable/Restore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;
using testing::ParameterFileForm;
using testing::TempFolder;

constexpr unsigned MovesAndDeletes =
    static_cast<unsigned>(FileStep::Rename) | static_cast<unsigned>(FileStep::Delete);

class StartupRollBack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        FixtureOptions options;
        options.ParameterFile = ParameterFileForm::Full;
        auto built = FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        oldTable = ReadWholeFile(report.SoundsTxt).value();
        form.emplace(platform, report.ProgramFolder);
        // As the program does once it holds the lock of its folder.
        SetReplaceJournalFolder(report.ProgramFolder);
    }
    void TearDown() override {
        SetFileFaultForTesting(std::nullopt);
        SetRenameFaultForTesting(nullptr);
        SetReplaceJournalFolder({});
    }

    fs::path journal() const { return report.ProgramFolder / std::string(ReplaceJournalFileName); }
    // The English message of a roll back that put the old "Sounds.txt" back.
    QString TablePutBack() const {
        return QString::fromStdString(
            "Bruitel did not finish replacing files the last time (it was stopped, or the disk "
            "failed), and has undone that replacement: every file is as it was before it."
            "\nThese files were put back:\n- " +
            PathUtf8(report.SoundsTxt));
    }

    // A restore of "Sounds.txt" that stops once the installed table is in place and the old one
    // set aside and copied to the backup folder: from its fourth move or delete on, the disk
    // fails for good, its undoing too.
    void StopARestoreOfTheTable() {
        RestorePlan plan;
        plan.ProgramFolder = report.ProgramFolder;
        plan.LevelEditorFolder = report.LevelEditorFolderText;
        SetFileFaultForTesting(FileFault{4, MovesAndDeletes, EIO, true});
        const RestoreReport stopped = RunRestore(plan, {true, false, false});
        SetFileFaultForTesting(std::nullopt);
        ASSERT_EQ(stopped.Stop, RestoreStop::TableCopyFailed);
        ASSERT_NE(ReadWholeFile(report.SoundsTxt).value(), oldTable);
        ASSERT_TRUE(fs::exists(journal()));
    }

    FakePlatform platform;
    TempFolder temp;
    FixtureReport report;
    std::string oldTable;
    std::optional<FmSFX> form;
};

TEST_F(StartupRollBack, PutsTheOldFilesBackBeforeTheTableIsReadAndSaysWhich) {
    std::vector<std::string> tableAsLoaded;
    {
        FmSFX before(platform, report.ProgramFolder);
        ASSERT_TRUE(before.Form_Load());
        tableAsLoaded = before.Model.LiText;
    }
    ASSERT_FALSE(fs::exists(report.ProgramFolder / "Backups"));
    StopARestoreOfTheTable();
    const std::vector<std::string> backups = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(report.ProgramFolder / "Backups"))
            names.push_back(entry.path().filename().string());
        return names;
    }();
    ASSERT_EQ(backups.size(), 1U); // the restore's folder, with the copy of the old table

    platform.expectMessage(TablePutBack(), MessageAnswer::Ok);
    ASSERT_TRUE(form->Form_Load());
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Bruitel"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);

    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), oldTable);
    EXPECT_EQ(form->Model.LiText, tableAsLoaded);
    EXPECT_FALSE(fs::exists(journal()));
    // The folders the restore made for what it replaced are gone, with the copy they held.
    EXPECT_FALSE(fs::exists(report.ProgramFolder / "Backups"));
    for (const auto& entry : fs::directory_iterator(report.SoundTableFolder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".bruitel-")) << entry.path();
}

TEST_F(StartupRollBack, ARollBackThatCannotEndSaysWhereTheOldFileIsAndTheNextStartEndsIt) {
    // Two samples replaced, stopped after the first is in place; in French.
    std::vector<std::string> lines = SplitLines(ReadWholeFile(report.ParameterFile).value());
    lines[4] = "\"F\"";
    ASSERT_TRUE(WriteFileAtomic(report.ParameterFile, JoinLinesCrLf(lines)));
    const fs::path first = report.SamplesFolder / (report.GoodSamples()[0] + ".wav");
    const fs::path second = report.SamplesFolder / (report.GoodSamples()[1] + ".wav");
    const std::string oldFirst = ReadWholeFile(first).value();
    ReplacePlan plan;
    plan.NewFiles = {{first, {}, std::string("new first")},
                     {second, {}, std::string("new second")}};
    // The journal's move, two set aside, one moved in; then the disk fails for good.
    SetFileFaultForTesting(FileFault{5, MovesAndDeletes, EIO, true});
    ASSERT_EQ(ReplaceFiles(plan).State, ReplaceState::Mixed);
    SetFileFaultForTesting(std::nullopt);
    ASSERT_EQ(ReadWholeFile(first).value(), "new first");

    // At the start the old files cannot be moved back.
    SetRenameFaultForTesting([](const fs::path&, const fs::path&) { return EIO; });
    platform.expectMessage(MessageAnswer::Ok);
    ASSERT_TRUE(form->Form_Load());
    SetRenameFaultForTesting(nullptr);
    ASSERT_EQ(platform.messages.size(), 1U);
    // Both old files wait in the set-aside folder the replacement made beside them.
    std::vector<fs::path> aside = testing_support::OurLeftovers(report.SamplesFolder);
    std::erase_if(aside, [](const fs::path& p) {
        return !p.filename().string().starts_with(".bruitel-old-");
    });
    ASSERT_EQ(aside.size(), 1U);
    const fs::path firstAside = aside[0] / first.filename();
    const fs::path secondAside = aside[0] / second.filename();
    EXPECT_EQ(platform.messages[0].text,
              QString::fromStdString(
                  "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois (il a été "
                  "arrêté, ou le disque a connu une erreur), et n'a pas pu annuler entièrement ce "
                  "remplacement :\nCannot move " +
                  PathUtf8(firstAside) + " to " + PathUtf8(first) + ": " +
                  std::error_code(EIO, std::generic_category()).message() +
                  "\nCes fichiers n'ont pas pu être remis comme avant :\n- " + PathUtf8(first) +
                  " : son ancien fichier est dans " + PathUtf8(firstAside) + "\n- " +
                  PathUtf8(second) + " : son ancien fichier est dans " + PathUtf8(secondAside) +
                  "\nBruitel réessaiera à son prochain démarrage, et avant de remplacer de "
                  "nouveau des fichiers."));
    EXPECT_EQ(ReadWholeFile(firstAside).value(), oldFirst);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(fs::exists(journal()));

    // The next start puts them back.
    platform.expectMessage(
        QString::fromStdString("Bruitel n'a pas terminé de remplacer des fichiers la dernière fois "
                               "(il a été arrêté, ou le disque a connu une erreur), et a annulé ce "
                               "remplacement : chaque fichier est comme avant lui."
                               "\nCes fichiers ont été remis en place :\n- " +
                               PathUtf8(first) + "\n- " + PathUtf8(second)),
        MessageAnswer::Ok);
    form.reset();
    form.emplace(platform, report.ProgramFolder);
    ASSERT_TRUE(form->Form_Load());
    ASSERT_EQ(platform.messages.size(), 2U);
    EXPECT_EQ(ReadWholeFile(first).value(), oldFirst);
    EXPECT_FALSE(fs::exists(journal()));
}

// An Apply after a restore of the table that stopped part-way (the disk failed, then came back)
// puts back what that restore left before it writes, as the next start would: the next start
// then has nothing to put back over the table written. While that cannot be done, the Apply
// writes nothing.
TEST_F(StartupRollBack, AnApplyPutsBackAStoppedRestoreFirstAndTheNextStartKeepsWhatItWrote) {
    ASSERT_TRUE(form->Form_Load());
    StopARestoreOfTheTable();
    form->Model.LiText[1] += " #zz";
    form->Model.ModificationsPending = true;
    const std::string applied = JoinLinesCrLf(form->Model.LiText);

    // The disk still fails: the old table cannot come back, and nothing is written.
    SetRenameFaultForTesting([](const fs::path&, const fs::path&) { return EIO; });
    platform.expectMessage(MessageAnswer::Yes); // apply the changes
    platform.expectMessage(MessageAnswer::Ok);  // the roll back that could not end
    platform.expectMessage(
        QStringLiteral("The changes were not applied: Bruitel must first put back the files of "
                       "the replacement it did not finish; put back later, they would undo the "
                       "[Sounds.txt] written now.\nThe changes are kept in the window."),
        MessageAnswer::Ok);
    form->CdValidW_Click();
    SetRenameFaultForTesting(nullptr);
    EXPECT_TRUE(platform.messageAnswers.empty());
    ASSERT_EQ(platform.messages.size(), 3U);
    EXPECT_EQ(platform.messages[2].title, QStringLiteral("Modification"));
    EXPECT_EQ(platform.messages[2].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(fs::exists(report.SoundsTxt)); // its old file still set aside
    EXPECT_TRUE(fs::exists(journal()));
    EXPECT_TRUE(form->Model.ModificationsPending);

    // The disk works again: the old table is put back, then the table in memory written.
    platform.messages.clear();
    platform.expectMessage(MessageAnswer::Yes);
    platform.expectMessage(TablePutBack(), MessageAnswer::Ok);
    form->CdValidW_Click();
    EXPECT_TRUE(platform.messageAnswers.empty());
    EXPECT_EQ(platform.messages.size(), 2U);
    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), applied);
    EXPECT_FALSE(fs::exists(journal()));
    EXPECT_FALSE(form->Model.ModificationsPending);

    // The next start finds nothing to put back: the table stays as written.
    platform.messages.clear();
    form.reset();
    form.emplace(platform, report.ProgramFolder);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), applied);
}

// A journal that cannot be used is told at the start; an Apply writes the table as usual.
TEST_F(StartupRollBack, AnApplyBesideAJournalThatCannotBeUsedWritesTheTable) {
    ASSERT_TRUE(WriteFileAtomic(journal(), "not a journal\n"));
    platform.expectMessage(MessageAnswer::Ok);
    ASSERT_TRUE(form->Form_Load());
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
    form->Model.LiText[1] += " #zz";
    form->Model.ModificationsPending = true;
    platform.messages.clear();
    platform.expectMessage(MessageAnswer::Yes);
    form->CdValidW_Click();
    EXPECT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), JoinLinesCrLf(form->Model.LiText));
    EXPECT_TRUE(fs::exists(journal()));
}

TEST_F(StartupRollBack, ACopyWithoutTheLockLeavesItToTheCopyThatHoldsIt) {
    StopARestoreOfTheTable();
    const std::string stoppedTable = ReadWholeFile(report.SoundsTxt).value();
    SetReplaceJournalFolder({});
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(fs::exists(journal()));
    EXPECT_EQ(ReadWholeFile(report.SoundsTxt).value(), stoppedTable);
}

} // namespace
} // namespace bruitel
