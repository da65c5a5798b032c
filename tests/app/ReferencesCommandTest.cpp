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
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReferencesCommand : public ::testing::Test {
protected:
    void load(bool userReferences = true) {
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        options.WriteUserReferences = userReferences;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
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
    bool dimmed = false;
    platform.onDialog([&](QDialog& shown) {
        auto* dialog = qobject_cast<FmRefW*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        dimmed = !form->CdStop->isEnabled();
        while (form->CbTWad->count() > 0) {
            dialog->setReferenceSelection(static_cast<int>(BuiltInReferenceCount));
            platform.expectMessage(MessageAnswer::Yes);
            dialog->CdDel_Click();
        }
        dialog->CdStop_Click();
        return int(QDialog::Rejected);
    });
    form->CdRefW->click();

    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmRefW")});
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(form->CdStop->isEnabled());
    EXPECT_TRUE(form->TmWAD->isActive());
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_TRUE(form->TxLett->text().isEmpty());
    EXPECT_EQ(ReadBytes(report.ProgramFolder / "Bruitel.paw"), "");
}

TEST_F(ReferencesCommand, ClosingWithoutAChangeLeavesTheWindowAsItWas) {
    load();
    ASSERT_TRUE(form->Form_Load());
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
        out << "\"Castle\",\"ca\",CASTLE\"2\r\n";
    }
    ASSERT_TRUE(form->Form_Load());
    ASSERT_EQ(form->CbTWad->count(), 1);
    EXPECT_EQ(form->CbTWad->itemText(0), QStringLiteral("CASTLE2"));
    platform.answerDialog(QDialog::Rejected);
    form->CdRefW_Click();
    // Written back, the name reads as the selector shows it, not cut at the quote.
    EXPECT_EQ(ReadBytes(paw), "\"Castle\",\"ca\",\"CASTLE2\"\r\n");
}

TEST_F(ReferencesCommand, StartUpWithoutReferenceOpensTheDialogUndimmed) {
    load(false);
    bool dimmed = true;
    platform.expectMessage(MessageAnswer::Ok); // "Start by adding a new reference of your wad."
    platform.onDialog([&](QDialog& shown) {
        auto* dialog = qobject_cast<FmRefW*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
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
    EXPECT_FALSE(form->Model.ModificationsPending);
    const auto saved = ParseReferenceFile(ReadBytes(report.ProgramFolder / "Bruitel.paw"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value(), (std::vector<WadReference>{{"The castle, first", "ca", "CASTLE"}}));
}

} // namespace
} // namespace bruitel
