// "Manage WAD/Letter References" in the program's own wiring: the button opens the reference
// dialog with the header dimmed, and the main window reads what the dialog changed; the start-up
// opens the same dialog, undimmed, when the user has no reference yet.

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "wads/FmRefW.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "soundtable/DataFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so CR LF pairs are compared byte for byte; a file that
// cannot be opened also reads as an empty string, so an empty result does not tell a missing file
// from an empty one.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test builds a fresh program folder and only then constructs the main window. The
// std::optional lets that construction wait until the files it reads exist.
class ReferencesCommand : public ::testing::Test {
protected:
    // With userReferences false the user's reference file is not written, which is the start-up
    // case that has no reference at all.
    void load(bool userReferences = true) {
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        options.WriteUserReferences = userReferences;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        // The report keeps the paths and contents the fixture wrote (ProgramFolder, SoundsTxt,
        // UserReferences), so tests can compare what ends up on disk against them.
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
        // Wiring connects the buttons to their handlers. Tests that call click() rather than a
        // _Click method depend on this.
        WireProgram(*form);
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
};

TEST_F(ReferencesCommand, DeletingTheLastReferenceStartsTheBlinkerAndCountsAsNotApplied) {
    load();
    ASSERT_TRUE(form->Form_Load());
    ASSERT_FALSE(form->TmWAD->isActive());
    ASSERT_FALSE(form->Model.ModificationsPending);
    // Read inside the dialog callback, because CdStop is only disabled while the dialog is open
    // and is enabled again once it closes.
    bool dimmed = false;
    platform.onDialog([&](QDialog& shown) {
        auto* dialog = qobject_cast<FmRefW*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        dimmed = !form->CdStop->isEnabled();
        // Selection index BuiltInReferenceCount is the first user reference, since built-in
        // references come first. Each delete asks a Yes/No question, so an answer is queued before
        // every click. The loop ends when the main window's selector has emptied, which shows that
        // each delete reached the main window while the dialog was still open.
        while (form->CbTWad->count() > 0) {
            dialog->setReferenceSelection(static_cast<int>(BuiltInReferenceCount));
            platform.expectMessage(MessageAnswer::Yes);
            dialog->CdDel_Click();
        }
        // The dialog is closed as Rejected, yet the main window still picks up the deletions. They
        // were saved when they happened, not when the dialog was accepted.
        dialog->CdStop_Click();
        return int(QDialog::Rejected);
    });
    form->CdRefW->click();

    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmRefW")});
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(form->CdStop->isEnabled());
    // Once the last reference is gone, the WAD timer is running and the change counts as pending;
    // the reference file is left empty.
    EXPECT_TRUE(form->TmWAD->isActive());
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_TRUE(form->TxLett->text().isEmpty());
    EXPECT_EQ(ReadBytes(report.ProgramFolder / "Bruitel.paw"), "");
}

TEST_F(ReferencesCommand, ClosingWithoutAChangeLeavesTheWindowAsItWas) {
    load();
    ASSERT_TRUE(form->Form_Load());
    // Rejected with no edit: nothing is pending, the timer stays off, CASTLE is still chosen and
    // the reference file still exists.
    platform.answerDialog(QDialog::Rejected);
    form->CdRefW_Click();
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmRefW")});
    EXPECT_FALSE(form->TmWAD->isActive());
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    EXPECT_TRUE(fs::exists(report.ProgramFolder / "Bruitel.paw"));
}

TEST_F(ReferencesCommand, HandEditedQuoteInAWadNameIsSavedAsTheWindowShowsIt) {
    load();
    const fs::path paw = report.ProgramFolder / "Bruitel.paw";
    {
        std::ofstream out(paw, std::ios::binary | std::ios::trunc);
        // The third field has a quote in the middle of an unquoted name. The loaded selector shows
        // it as CASTLE2, with the quote dropped.
        out << "\"Castle\",\"ca\",CASTLE\"2\r\n";
    }
    ASSERT_TRUE(form->Form_Load());
    ASSERT_EQ(form->CbTWad->count(), 1);
    EXPECT_EQ(form->CbTWad->itemText(0), QStringLiteral("CASTLE2"));
    platform.answerDialog(QDialog::Rejected);
    // Merely closing the dialog writes the reference file again, this time with the name quoted as
    // the selector shows it.
    form->CdRefW_Click();
    // Written back, the name reads as the selector shows it, not cut at the quote.
    EXPECT_EQ(ReadBytes(paw), "\"Castle\",\"ca\",\"CASTLE2\"\r\n");
}

TEST_F(ReferencesCommand, StartUpWithoutReferenceOpensTheDialogUndimmed) {
    load(false);
    bool dimmed = true;
    // Form_Load itself shows this message and then the dialog, so the answer and the callback must
    // be set up before it runs.
    platform.expectMessage(MessageAnswer::Ok); // "Start by adding a new reference of your wad."
    platform.onDialog([&](QDialog& shown) {
        auto* dialog = qobject_cast<FmRefW*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Captured to show that the start-up dialog leaves the header enabled, unlike the button
        // path above.
        dimmed = !form->CdStop->isEnabled();
        dialog->TxWAD->setText(QStringLiteral("CASTLE"));
        dialog->TxLett->setText(QStringLiteral("ca"));
        dialog->TxTitre->setText(QStringLiteral("The castle, first"));
        dialog->CdNew_Click();
        dialog->CdStop_Click();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmRefW")});
    EXPECT_FALSE(dimmed);
    EXPECT_EQ(form->CbTWad->count(), 1);
    // A reference added at start-up leaves nothing pending.
    EXPECT_FALSE(form->Model.ModificationsPending);
    const auto saved = ParseReferenceFile(ReadBytes(report.ProgramFolder / "Bruitel.paw"));
    ASSERT_TRUE(saved.ok());
    // The saved line is read back as title, letter and WAD name, the same order as the fields in
    // the hand-written line above.
    EXPECT_EQ(saved.value(), (std::vector<WadReference>{{"The castle, first", "ca", "CASTLE"}}));
}

// A letter change or a delete of the CASTLE reference, not applied to Sounds.txt.
enum class ReferenceRoad { ModifyLetterInTheDialog, DeleteInTheDialog, ReplaceLetterInTheWindow };
// How the program leaves the lines unapplied: a quit (Yes to the question) or a reload.
enum class End { Quit, Reload };
struct UnappliedCase {
    const char* name;
    ReferenceRoad road;
    End end;
};
// Lets gtest print a failing case by its name instead of by its raw bytes.
void PrintTo(const UnappliedCase& c, std::ostream* out) {
    *out << c.name;
}

class UnappliedReferenceEdit : public ReferencesCommand,
                               public ::testing::WithParamInterface<UnappliedCase> {
protected:
    // The CASTLE reference ("ca") gets the letter "q7", or is deleted.
    void edit(ReferenceRoad road) {
        // This road uses the main window's own letter replacement and opens no dialog; its single
        // confirmation is answered Yes.
        if (road == ReferenceRoad::ReplaceLetterInTheWindow) {
            form->TxReplacL->setText(QStringLiteral("q7"));
            platform.expectMessage(MessageAnswer::Yes);
            form->CdReplacL_Click();
            return;
        }
        platform.onDialog([this, road](QDialog& shown) {
            auto& dialog = dynamic_cast<FmRefW&>(shown);
            dialog.setReferenceSelection(static_cast<int>(BuiltInReferenceCount));
            EXPECT_EQ(dialog.SelectedWadName, "CASTLE");
            // Queued before the branch because both the delete and the update ask one
            // confirmation.
            platform.expectMessage(MessageAnswer::Yes);
            if (road == ReferenceRoad::DeleteInTheDialog) {
                dialog.CdDel_Click();
            } else {
                dialog.TxLett->setText(QStringLiteral("q7"));
                dialog.CdMaj_Click();
            }
            dialog.CdStop_Click();
            return int(QDialog::Rejected);
        });
        form->CdRefW_Click();
    }
    // If parsing fails, the failure is recorded and an empty list is returned, so the caller's
    // comparison fails instead of reading an empty value.
    std::vector<WadReference> savedReferences() const {
        const auto saved = ParseReferenceFile(ReadBytes(report.ProgramFolder / "Bruitel.paw"));
        EXPECT_TRUE(saved.ok());
        return saved.ok() ? saved.value() : std::vector<WadReference>{};
    }
};

TEST_P(UnappliedReferenceEdit, LeavesTheReferencesTheLinesOnDiskCarry) {
    const UnappliedCase& c = GetParam();
    load();
    ASSERT_EQ(report.UserReferences.front().WadName, "CASTLE");
    ASSERT_TRUE(form->Form_Load());
    const std::string table = ReadBytes(report.SoundsTxt);
    ASSERT_NE(table.find("#ca"), std::string::npos);
    edit(c.road);
    // Every queued answer has been used, so each expected question was actually asked.
    ASSERT_TRUE(platform.messageAnswers.empty());
    ASSERT_TRUE(form->Model.ModificationsPending);
    // The edit reached Bruitel.paw at once, the lines are still in memory only.
    ASSERT_NE(savedReferences(), report.UserReferences);

    // Quitting with changes pending asks first. Answering Yes must leave cancel false so that the
    // unload goes ahead.
    if (c.end == End::Quit) {
        platform.expectMessage(MessageAnswer::Yes); // quit anyway
        bool cancel = true;
        form->Form_Unload(cancel);
        ASSERT_FALSE(cancel);
    } else {
        ASSERT_TRUE(form->ReloadMainForm());
        // The reloaded window holds the CASTLE reference with the letter its lines carry; a
        // letter change of the current WAD keeps it chosen (a deleted one was not current any
        // more).
        EXPECT_EQ(form->Model.LiMap.at(BuiltInReferenceCount), "CASTLE");
        // After the reload, the first user reference again holds the letter "ca" that Sounds.txt
        // carries, not "q7".
        EXPECT_EQ(form->Model.LiLett.at(BuiltInReferenceCount), "ca");
        if (c.road != ReferenceRoad::DeleteInTheDialog) {
            EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
            EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
        }
    }
    EXPECT_TRUE(platform.messageAnswers.empty());
    // Whichever road was taken, Sounds.txt is untouched and the reference file is back to the
    // references its lines carry. The edit written to the file earlier has been undone.
    EXPECT_EQ(ReadBytes(report.SoundsTxt), table);
    EXPECT_EQ(savedReferences(), report.UserReferences);
}

// Six cases, every road crossed with every ending. The name generator turns each case into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(
    Roads, UnappliedReferenceEdit,
    ::testing::Values(
        UnappliedCase{"ModifyLetterThenQuit", ReferenceRoad::ModifyLetterInTheDialog, End::Quit},
        UnappliedCase{"ModifyLetterThenReload", ReferenceRoad::ModifyLetterInTheDialog,
                      End::Reload},
        UnappliedCase{"DeleteThenQuit", ReferenceRoad::DeleteInTheDialog, End::Quit},
        UnappliedCase{"DeleteThenReload", ReferenceRoad::DeleteInTheDialog, End::Reload},
        UnappliedCase{"ReplaceLetterThenQuit", ReferenceRoad::ReplaceLetterInTheWindow, End::Quit},
        UnappliedCase{"ReplaceLetterThenReload", ReferenceRoad::ReplaceLetterInTheWindow,
                      End::Reload}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferencesCommand, AppliedLetterChangeStaysAtTheEnd) {
    load();
    ASSERT_TRUE(form->Form_Load());
    form->TxReplacL->setText(QStringLiteral("q7"));
    platform.expectMessage(MessageAnswer::Yes);
    form->CdReplacL_Click();
    platform.expectMessage(MessageAnswer::Yes); // Apply's confirmation
    // Applying confirms once. After that nothing is pending, so the quit that follows asks
    // nothing, and no answer is queued for it.
    form->CdValidW_Click();
    ASSERT_FALSE(form->Model.ModificationsPending);
    bool cancel = true;
    form->Form_Unload(cancel);
    ASSERT_FALSE(cancel);
    const std::string table = ReadBytes(report.SoundsTxt);
    EXPECT_NE(table.find("#q7"), std::string::npos);
    EXPECT_EQ(table.find("#ca"), std::string::npos);
    const auto saved = ParseReferenceFile(ReadBytes(report.ProgramFolder / "Bruitel.paw"));
    ASSERT_TRUE(saved.ok());
    // The applied letter is written to both files: the lines use #q7 instead of #ca, and the first
    // saved reference has the letter q7.
    EXPECT_EQ(saved->front().Letter, "q7");
}

} // namespace
} // namespace bruitel
