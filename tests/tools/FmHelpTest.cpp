// The help window and the Help command, on a main window loaded on a generated workspace whose
// program folder holds the installed help texts.

#include "../app/EditWindowFixture.h"
#include "widgets/ControlColors.h"

#include "app/Wiring.h"
#include "tools/FmHelp.h"

#include "soundtable/HelpTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace bruitel::edittest {
namespace {

// Loads a workspace without samples; its program folder holds the installed help texts the window
// reads.
class HelpWindow : public EditWindow {
protected:
    void SetUp() override { loadWithoutSamples(); }
    fs::path program() const { return report.ProgramFolder; }
};

TEST_F(HelpWindow, ShowsTheEnglishHelpAsInstalled) {
    FmHelp help(form->Link);
    ASSERT_TRUE(help.loaded());
    // InstalledHelpFile(false) is the English text; the text box shows it read-only.
    EXPECT_EQ(help.HelpText, InstalledHelpFile(false));
    EXPECT_TRUE(
        help.TxHlp->toPlainText().startsWith(QStringLiteral("BRUITEL - SOUND TABLE EDITOR\n")));
    EXPECT_TRUE(help.TxHlp->isReadOnly());
    EXPECT_EQ(help.CdClose->toolTip(), QStringLiteral("Close"));
    EXPECT_TRUE(help.CdClose->isDefault());
    EXPECT_EQ(ToColorValue(BackColor(help.TxHlp)), form->Colors[5].Back);
}

TEST_F(HelpWindow, FrenchReadsItsOwnFile) {
    form->setLanguage(DisplayLanguage::French);
    // Splitting the literal ends each hex escape, since "a" would otherwise extend \xE7. The bytes
    // \xE7 and \xC9 are shown as ç and É.
    WriteBytes(program() / "SFX_Fra1.txt", "Aide en fran\xE7"
                                           "ais\r\n\xC9"
                                           "diteur");
    FmHelp help(form->Link);
    ASSERT_TRUE(help.loaded());
    EXPECT_EQ(help.CdClose->toolTip(), QStringLiteral("Fermer"));
    // The last line had no line end: it is shown, followed by one.
    EXPECT_EQ(help.HelpText, "Aide en fran\xE7"
                             "ais\r\n\xC9"
                             "diteur\r\n");
    // The CRLF line ends appear as plain newlines in the text box.
    EXPECT_EQ(help.TxHlp->toPlainText(), QStringLiteral("Aide en français\nÉditeur\n"));
}

TEST_F(HelpWindow, AnEmptyFileGivesAnEmptyText) {
    WriteBytes(program() / "SFX_Eng1.txt", "");
    FmHelp help(form->Link);
    EXPECT_TRUE(help.loaded());
    EXPECT_EQ(help.HelpText, "");
    EXPECT_EQ(help.TxHlp->toPlainText(), QString());
}

TEST_F(HelpWindow, TheObsoleteHelpFileIsDeleted) {
    WriteBytes(program() / "BRUITEL1.TXT", "old help");
    FmHelp help(form->Link);
    EXPECT_TRUE(help.loaded());
    // Loading deletes the obsolete file and still succeeds.
    EXPECT_FALSE(fs::exists(program() / "BRUITEL1.TXT"));
}

TEST_F(HelpWindow, HelpCommandShowsTheHelpDimmed) {
    // WireProgram connects the Help button, so the click goes through the real command.
    WireProgram(*form);
    platform.onDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FmHelp"));
        EXPECT_FALSE(form->CdStop->isEnabled()); // the header is dimmed
        auto& help = dynamic_cast<FmHelp&>(dialog);
        EXPECT_FALSE(help.TxHlp->toPlainText().isEmpty());
        // A click on the text does not close the window; one on its bare surface does.
        QTest::mouseClick(help.TxHlp->viewport(), Qt::LeftButton);
        EXPECT_TRUE(help.isVisible());
        // A click 4 pixels above the bottom edge lands on the window's bare surface rather than on
        // the text.
        QTest::mouseClick(&help, Qt::LeftButton, {}, QPoint(help.width() / 2, help.height() - 4));
        EXPECT_FALSE(help.isVisible());
        // The window has already closed itself, so the handler returns the result it closed with.
        return help.result();
    });
    form->CdHlp->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmHelp"}));
    EXPECT_TRUE(form->CdStop->isEnabled());
}

// A missing help file shows neither the window nor a message, and the header returns to its active
// colour.
TEST_F(HelpWindow, AMissingHelpShowsNothingAndRestoresTheHeader) {
    WireProgram(*form);
    fs::remove(program() / "SFX_Eng1.txt");
    form->CdHlp_Click();
    EXPECT_TRUE(platform.dialogsShown.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->CdStop->isEnabled());
    EXPECT_EQ(ToColorValue(BackColor(form->TxTitre)), WadHeaderActiveBack);
}

TEST_F(HelpWindow, AnObsoleteFileThatCannotBeDeletedStopsTheLoading) {
    WriteBytes(program() / "Bruitel1.txt", "old help");
    // The name differs in case from the earlier test; the fault makes its deletion fail, so
    // loading stops. The fault is reset right after construction so later writes succeed.
    SetWriteFaultForTesting([](const fs::path& file) { return file.filename() == "Bruitel1.txt"; });
    FmHelp help(form->Link);
    SetWriteFaultForTesting(nullptr);
    EXPECT_FALSE(help.loaded());
}

} // namespace
} // namespace bruitel::edittest
