// The reference dialog on a main window loaded on a generated workspace (user references
// CASTLE/ca, TEMPLE/te, DESERT/dr and mines/mi; current WAD CASTLE): its list, inputs and checks,
// the add, modify and delete commands with their effects on the main window, and Bruitel.paw
// after the close.

#include "wads/FmRefW.h"

#include "app/FmSFX.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "widgets/Text1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF line ends, so byte-for-byte comparisons of Bruitel.paw are exact.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line in the program's own layout with the given tags after the values.
std::string Line(const std::string& name, const std::string& tags) {
    // The values are the name, a colon, tabs, sample s1, VOL10 and RAD05, then a tab and the tags.
    // For example, Line("SOUND_0", "#ca") ends in "RAD05\t#ca".
    return name + ":\t\t\ts1\t\t\t\tVOL10\t\t\t\tRAD05\t" + tags;
}

// This is the English hint shown when there are no user references yet; the French one is written
// inline in its test.
const QString StartHintEnglish =
    QStringLiteral("Start by adding a new reference of your wad.\n\n"
                   "Click on the folder icon to select your wad, enter a letter and a title\n"
                   "then click on [Add Reference] button.\n"
                   "Close the window and select your new wad in the main window.");
const QString BuiltInEnglish = QStringLiteral("This reference shouldn't be modified");
const QString BuiltInFrench = QStringLiteral("Cette référence ne doit pas être modifiée");

// Builds a fresh workspace in a temporary folder for each test. It keeps the main window in an
// optional and the dialog in a unique_ptr, so a test can destroy and rebuild both.
class ReferenceDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.ok()); }
    void TearDown() override {
        // The dialog is built on the main window's Link, so it is destroyed first. The write fault
        // hook is cleared so that a fault set by one test cannot reach the next.
        dialog.reset();
        SetWriteFaultForTesting(nullptr);
    }

    void load(testing::FixtureOptions options = {}) {
        // Every load uses the full parameter file and no sample files.
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = false;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        // WAD files of a level that has no reference yet.
        for (const char* file : {"NEWWAD.WAD", "NEWWAD.was", "NEWWAD.sam", "ONLYWAS.WAS"})
            std::ofstream(report.WadsFolder / file) << "x";
        form.emplace(platform, report.ProgramFolder);
        // Loading must show no message, so any message a test later sees comes from the dialog.
        ASSERT_TRUE(form->Form_Load());
        ASSERT_TRUE(platform.messages.empty());
        // A small table of plain lines, sound 0 shown.
        std::vector<std::string> lines;
        for (int i = 0; i < 20; ++i)
            lines.push_back(Line("SOUND_" + std::to_string(i), ""));
        useTable(lines);
    }

    // Puts the same lines in LiText and LiOrig and rebuilds SoundList with one entry per line,
    // indexed from 0. It then syncs the main window's list, refreshes the letter marks and shows
    // sound 0. Tests that change a line afterwards call setSoundIndex again to refresh what is
    // shown.
    void useTable(const std::vector<std::string>& lines) {
        SoundTableModel& model = form->Model;
        model.LiText = lines;
        model.LiOrig = lines;
        model.SoundList.clear();
        for (std::size_t i = 0; i < lines.size(); ++i)
            model.SoundList.push_back(
                {SoundListEntry(static_cast<int>(i), lines[i], false), false});
        form->syncSoundList();
        form->RefreshLetterMarks(-1);
        form->setSoundIndex(0);
    }

    // Opens the dialog as the main window's command does (shown, so its activation runs).
    void open() {
        dialog = std::make_unique<FmRefW>(form->Link);
        dialog->show();
    }
    void type(const QString& wad, const QString& letter, const QString& title) {
        dialog->TxWAD->setText(wad);
        dialog->TxLett->setText(letter);
        // setText does not move the focus, so the lost-focus handler is called by hand. Per the
        // tests, it drops one leading "#" and keeps two characters: "#nw" becomes "nw" and "##ab"
        // becomes "#a".
        dialog->TxLett_LostFocus();
        dialog->TxTitre->setText(title);
    }
    // Returns the reference's index in LiMap, which is also its row in the dialog's list, or −1 if
    // the WAD has no reference.
    int rowOf(const std::string& wad) const {
        const auto& map = form->Model.LiMap;
        for (std::size_t i = 0; i < map.size(); ++i)
            if (map[i] == wad)
                return static_cast<int>(i);
        return -1;
    }
    // The main window's LiWAD rows, one "#letter - title" row per tag of the shown sound.
    QStringList wadRows() const {
        QStringList rows;
        for (int r = 0; r < form->LiWAD->count(); ++r)
            rows << form->LiWAD->item(r)->text();
        return rows;
    }
    QStringList selectorEntries() const {
        QStringList entries;
        for (int i = 0; i < form->CbTWad->count(); ++i)
            entries << form->CbTWad->itemText(i);
        return entries;
    }
    std::vector<WadReference> savedUserReferences() const {
        // A parse failure is reported as a test failure and gives an empty list, so the size
        // checks that follow fail as well.
        const auto parsed = ParseReferenceFile(ReadBytes(report.ProgramFolder / "Bruitel.paw"));
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        return parsed.ok() ? parsed.value() : std::vector<WadReference>{};
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    // Kept optional so a test can reset the main window and build a new one on a new workspace.
    std::optional<FmSFX> form;
    std::unique_ptr<FmRefW> dialog;
};

// ---------------------------------------------------------------- opening

TEST_F(ReferenceDialog, OpensWithEveryReferenceAndTheCurrentOnePicked) {
    load();
    // Opening the dialog must clear this signal, and the 70-character title must reach TxTitre
    // whole.
    form->CkRefWModif->setChecked(true);          // left from an earlier opening
    form->Model.CbWAD[42] = std::string(70, 'T'); // a title longer than the list's 50 columns
    open();
    // There are 46 rows: 42 built-in references (rows 0 to 41) and the 4 user references, with
    // CASTLE at row 42.
    ASSERT_EQ(dialog->LiRefW->count(), 46);
    // The WAD name is padded to 25 columns and the letter to 4, then the title follows: "LEVEL01"
    // plus 18 blanks, then "A" plus 3 blanks.
    EXPECT_EQ(dialog->LiRefW->item(0)->text(),
              QStringLiteral("LEVEL01                  A   Original level 01"));
    // The row of the current WAD is picked at opening, and its values fill the inputs.
    EXPECT_EQ(dialog->pickedRow(), 42);
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("CASTLE"));
    EXPECT_EQ(dialog->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(dialog->TxTitre->text(), QString(70, u'T'));
    EXPECT_EQ(dialog->SelectedLetter, "ca");
    EXPECT_EQ(dialog->SelectedWadName, "CASTLE");
    EXPECT_FALSE(form->CkRefWModif->isChecked());
    EXPECT_EQ(dialog->LbTitRefW->text(), QStringLiteral("Manage Wad/Letter References"));
    EXPECT_EQ(dialog->CdNew->toolTip(), QStringLiteral("Add Reference"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ReferenceDialog, WithoutReferenceTheHintComesOnceInTheUsersLanguage) {
    // Each language gets a new workspace without user references, so the hint's condition, an
    // empty selector, holds each time.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        testing::FixtureOptions options;
        options.WriteUserReferences = false;
        dialog.reset();
        form.reset();
        platform.messages.clear();
        // The builder starts from an empty folder, with nothing left from the previous round.
        fs::remove_all(temp.path());
        load(options);
        ASSERT_EQ(form->CbTWad->count(), 0);
        form->setLanguage(french ? DisplayLanguage::French : DisplayLanguage::English);
        platform.expectMessage(MessageAnswer::Ok);
        open();
        ASSERT_EQ(platform.messages.size(), 1u);
        const FakePlatform::Message& hint = platform.messages[0];
        EXPECT_EQ(hint.text,
                  french ? QStringLiteral("Commencez par ajouter une référence à votre wad\n\n"
                                          "Cliquez sur le bouton répertoire pour sélectionner "
                                          "votre wad, puis entrez une lettre et un titre.\n"
                                          "Ensuite, fermez la fenêtre et sélectionnez votre wad "
                                          "dans la fenêtre principale.")
                         : StartHintEnglish);
        EXPECT_EQ(hint.title, french ? QStringLiteral("Référence") : QStringLiteral("Reference"));
        EXPECT_EQ(hint.icon, MessageIcon::Information);
        // After the hint, the focus goes to the WAD name box, where adding starts.
        EXPECT_EQ(dialog->focusWidget(), dialog->TxWAD);

        // A message box of the dialog gives the activation back when it closes: no second hint,
        // and a signal set by an edit stays set.
        form->CkRefWModif->setChecked(true);
        // A second activation, and then a hide and show, must neither show the hint again nor
        // clear CkRefWModif. Only the dialog's first activation did both.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(dialog.get(), &activate);
        dialog->hide();
        dialog->show();
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(form->CkRefWModif->isChecked());
    }
}

TEST_F(ReferenceDialog, BuiltInRowsAreRefusedInTheUsersLanguage) {
    load();
    for (const bool french : {false, true}) {
        form->setLanguage(french ? DisplayLanguage::French : DisplayLanguage::English);
        open();
        platform.expectMessage(french ? BuiltInFrench : BuiltInEnglish, MessageAnswer::Ok);
        // Row 3 is built-in. Picking it shows the refusal, then unselects the row and clears the
        // inputs and the picked letter.
        dialog->setReferenceSelection(3);
        EXPECT_EQ(dialog->pickedRow(), -1);
        EXPECT_TRUE(dialog->LiRefW->selectedItems().isEmpty());
        EXPECT_TRUE(dialog->TxWAD->text().isEmpty());
        EXPECT_TRUE(dialog->TxLett->text().isEmpty());
        EXPECT_TRUE(dialog->TxTitre->text().isEmpty());
        EXPECT_TRUE(dialog->SelectedLetter.empty());
        EXPECT_EQ(platform.lastMessage().title,
                  french ? QStringLiteral("Référence") : QStringLiteral("Reference"));
    }
}

TEST_F(ReferenceDialog, ClickingARowPicksIt) {
    load();
    open();
    QListWidget* list = dialog->LiRefW;
    const int temple = rowOf("TEMPLE");
    // The row is scrolled into view first, so its rectangle lies in the viewport when clicked.
    list->scrollToItem(list->item(temple));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(temple)).center());
    EXPECT_EQ(dialog->pickedRow(), temple);
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("TEMPLE"));
    // The title keeps its comma.
    EXPECT_EQ(dialog->TxTitre->text(), QStringLiteral("Temple, upper halls"));
    EXPECT_EQ(dialog->SelectedLetter, "te");

    platform.expectMessage(BuiltInEnglish, MessageAnswer::Ok);
    list->scrollToItem(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog->pickedRow(), -1);
    EXPECT_TRUE(dialog->TxWAD->text().isEmpty());
}

// Keys pass over built-in rows without the refusal; Enter on one shows it, as a click does.
TEST_F(ReferenceDialog, KeysPassOverBuiltInRowsAndEnterRefusesThem) {
    load();
    open();
    QListWidget* list = dialog->LiRefW;
    ASSERT_EQ(dialog->pickedRow(), 42); // CASTLE, the current WAD
    // These keys only move the current row; none of them shows the refusal. End ends on the last
    // row, a user reference.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(list, key);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(list->currentRow(), list->count() - 1);

    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(list->currentRow(), 0);
    // Landing on a built-in row by key gives no message, but it still unpicks and clears every
    // input.
    EXPECT_EQ(dialog->pickedRow(), -1);
    EXPECT_TRUE(dialog->TxWAD->text().isEmpty());
    EXPECT_TRUE(dialog->TxLett->text().isEmpty());
    EXPECT_TRUE(dialog->TxTitre->text().isEmpty());
    EXPECT_TRUE(dialog->SelectedLetter.empty());
    EXPECT_TRUE(dialog->SelectedWadName.empty());

    // Down from the last built-in row picks the first user reference.
    {
        // The blocker keeps the move to row 41, the last built-in row, from reaching the dialog's
        // handlers.
        const QSignalBlocker quiet(list); // the keys brought it there
        list->setCurrentRow(41);
    }
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog->pickedRow(), 42);
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("CASTLE"));
    EXPECT_EQ(dialog->SelectedLetter, "ca");
    QTest::keyClick(list, Qt::Key_Return); // Enter on a user row keeps it picked
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(dialog->pickedRow(), 42);

    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_TRUE(platform.messages.empty());
    platform.expectMessage(BuiltInEnglish, MessageAnswer::Ok);
    // Enter on a built-in row shows the refusal once, as a click would, and clears the selection.
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(dialog->pickedRow(), -1);
}

TEST_F(ReferenceDialog, ChosenWadFileGivesItsWholeBaseName) {
    load();
    open();
    // Clears the inputs, so the box shows only what the file chooser gives.
    dialog->CdEfface_Click();
    platform.answerFileDialog(
        QString::fromStdString((report.WadsFolder / "A_VERY_LONG_WAD_NAME_OF_30_CH.WAD").string()));
    dialog->CdChoix_Click();
    // The box gets the whole base name without its extension, with no cut to a fixed length.
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("A_VERY_LONG_WAD_NAME_OF_30_CH"));
    const FileDialogRequest& request = platform.fileDialogs.back().request;
    EXPECT_EQ(request.title, QStringLiteral("Select a WAD"));
    // The filter is given in the form "description|pattern".
    EXPECT_EQ(request.filter, QStringLiteral("WAD file (*.WAD)|*.WAD"));
    EXPECT_TRUE(request.pathMustExist);

    // Cancel, or a file that is no WAD, leaves the box as it was.
    platform.answerFileDialog(std::nullopt);
    dialog->CdChoix_Click();
    // A file whose extension is not .WAD is ignored without a message.
    platform.answerFileDialog(QStringLiteral("/somewhere/notes.txt"));
    dialog->CdChoix_Click();
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("A_VERY_LONG_WAD_NAME_OF_30_CH"));
    EXPECT_TRUE(platform.messages.empty());
}

// ---------------------------------------------------------------- the check through the dialog

TEST_F(ReferenceDialog, RefusalShowsItsMessageAndChangesNothing) {
    load();
    open();
    dialog->CdEfface_Click();
    // The model is copied so the checks below can prove that a refusal leaves the reference lists
    // untouched.
    const SoundTableModel before = form->Model;
    type(QStringLiteral("ONLYWAS"), QStringLiteral("ow"), QStringLiteral("Only a WAS"));
    platform.expectMessage(MessageAnswer::Ok);
    dialog->CdNew_Click();
    const FakePlatform::Message& m = platform.lastMessage();
    // The message names the folder with a trailing separator.
    const QString folder = QString::fromStdString(report.WadsFolder.string()) + QDir::separator();
    EXPECT_EQ(m.text, QStringLiteral("No [ONLYWAS.SAM] File\nin ") + folder);
    EXPECT_EQ(m.title, QStringLiteral("Add Reference"));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialog->LiRefW->count(), 46);
    EXPECT_EQ(form->Model.LiMap, before.LiMap);

    // "##ab" leaves "#a" in the box, which cannot be a letter: without this refusal the delete
    // or replacement of "#a" would hit the tags of another WAD.
    type(QStringLiteral("NEWWAD"), QStringLiteral("##ab"), QStringLiteral("New"));
    EXPECT_EQ(dialog->TxLett->text(), QStringLiteral("#a"));
    platform.expectMessage(
        QStringLiteral("The letter cannot contain a double quote, a #, a blank or a TAB"),
        MessageAnswer::Ok);
    dialog->CdNew_Click();
    EXPECT_EQ(form->Model.LiMap, before.LiMap);

    // A TAB in the title would end the reference's row early and ride into Bruitel.paw.
    type(QStringLiteral("NEWWAD"), QStringLiteral("nw"), QStringLiteral("New\tlevel"));
    platform.expectMessage(QStringLiteral("A title cannot contain a double quote or a TAB"),
                           MessageAnswer::Ok);
    dialog->CdNew_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Add Reference"));
    EXPECT_EQ(dialog->LiRefW->count(), 46);
    // The titles, maps and list count all stay as before the refused add.
    EXPECT_EQ(form->Model.CbWAD, before.CbWAD);
    EXPECT_EQ(form->Model.LiMap, before.LiMap);
}

// ---------------------------------------------------------------- add

TEST_F(ReferenceDialog, AddAppendsTheReferenceAndRelabelsItsRows) {
    load();
    // SOUND_0 carries #ca and #nw. #nw has no reference yet, so its LiWAD row reads "**NO REF**"
    // until the add.
    form->Model.LiText[0] = Line("SOUND_0", "#ca #nw");
    form->setSoundIndex(0);
    ASSERT_EQ(wadRows(), (QStringList{QStringLiteral("#ca - Ch\u00e2teau of the demo"),
                                      QStringLiteral("#nw - **NO REF**")}));
    open();
    const std::vector<std::string> linesBefore = form->Model.LiText;
    // "#nw" is typed with its "#"; the lost-focus handling leaves "nw".
    type(QStringLiteral("NEWWAD"), QStringLiteral("#nw"), QStringLiteral("New level, part 2"));
    EXPECT_EQ(dialog->TxLett->text(), QStringLiteral("nw"));
    dialog->CdNew_Click();
    EXPECT_TRUE(platform.messages.empty());

    ASSERT_EQ(dialog->LiRefW->count(), 47);
    // The new reference is appended after all the others, as row 46.
    EXPECT_EQ(dialog->LiRefW->item(46)->text(),
              QStringLiteral("NEWWAD                   nw  New level, part 2"));
    EXPECT_EQ(form->Model.LiMap.back(), "NEWWAD");
    EXPECT_EQ(form->Model.LiLett.back(), "nw");
    EXPECT_EQ(form->Model.CbWAD.back(), "New level, part 2");
    EXPECT_EQ(selectorEntries().back(), QStringLiteral("NEWWAD"));
    // Adding a reference does not change the current WAD in the selector.
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    // The existing #nw tag gets its row label from the new title. The lines themselves are
    // unchanged, so CkRefWModif stays cleared.
    EXPECT_EQ(wadRows(), (QStringList{QStringLiteral("#ca - Ch\u00e2teau of the demo"),
                                      QStringLiteral("#nw - New level, part 2")}));
    EXPECT_EQ(form->Model.LiText, linesBefore);
    EXPECT_FALSE(form->CkRefWModif->isChecked());
    // No row picked, the inputs empty.
    EXPECT_EQ(dialog->pickedRow(), -1);
    EXPECT_TRUE(dialog->TxWAD->text().isEmpty());
    EXPECT_TRUE(dialog->SelectedWadName.empty());
}

TEST_F(ReferenceDialog, LongWadNameIsKeptWholeInTheListsAndInputs) {
    load();
    // The WAS and SAM files let the add pass the file check for this name.
    std::ofstream(report.WadsFolder / "A_VERY_LONG_WAD_NAME_OF_30_CH.was") << "x";
    std::ofstream(report.WadsFolder / "A_VERY_LONG_WAD_NAME_OF_30_CH.sam") << "x";
    open();
    type(QStringLiteral("A_VERY_LONG_WAD_NAME_OF_30_CH"), QStringLiteral("lw"),
         QStringLiteral("Long"));
    dialog->CdNew_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->Model.LiMap.back(), "A_VERY_LONG_WAD_NAME_OF_30_CH");
    dialog->setReferenceSelection(46);
    EXPECT_EQ(dialog->TxWAD->text(), QStringLiteral("A_VERY_LONG_WAD_NAME_OF_30_CH"));
    dialog->close();
    // The name is written whole to Bruitel.paw at the close.
    EXPECT_EQ(savedUserReferences().back(),
              (WadReference{"Long", "lw", "A_VERY_LONG_WAD_NAME_OF_30_CH"}));
}

// ---------------------------------------------------------------- modify

TEST_F(ReferenceDialog, ModifyLetterReplacesTheFirstTagOfEveryLine) {
    load();
    form->Model.LiText[1] = Line("SOUND_1", "#ca #xy");
    // "#ca #te #ca" tests the rule that only the first #ca of a line is replaced. SOUND_3 has no
    // #ca and must stay as it is.
    form->Model.LiText[2] = Line("SOUND_2", "#ca #te #ca");
    form->Model.LiText[3] = Line("SOUND_3", "#te");
    form->setSoundIndex(2);
    open();
    ASSERT_EQ(dialog->pickedRow(), 42);
    dialog->TxLett->setText(QStringLiteral("cd"));
    // The question names the old letter, the new letter and the WAD. Yes goes on with the change.
    platform.expectMessage(QStringLiteral("Replace letter [#ca] by [#cd]\n for all the sounds of "
                                          "[CASTLE] Wad"),
                           MessageAnswer::Yes);
    dialog->CdMaj_Click();

    EXPECT_EQ(form->Model.LiText[1], Line("SOUND_1", "#cd #xy"));
    EXPECT_EQ(form->Model.LiText[2], Line("SOUND_2", "#cd #te #ca"));
    EXPECT_EQ(form->Model.LiText[3], Line("SOUND_3", "#te"));
    EXPECT_EQ(form->Model.LiLett[42], "cd");
    // The signal is set only because lines were changed.
    EXPECT_TRUE(form->CkRefWModif->isChecked());
    // The current reference follows: its letter marks the sounds, sound 0 is shown.
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("cd"));
    // After the change, sound 0 is shown again.
    EXPECT_EQ(form->soundIndex(), 0);
    // SOUND_1 now carries #cd, the current reference's letter, so its list row ends with the
    // "[OK]" mark.
    EXPECT_TRUE(form->LiSFX->item(1)->text().endsWith(QStringLiteral("    :[OK]")));
    // The row stays picked with the new values.
    EXPECT_EQ(dialog->pickedRow(), 42);
    EXPECT_EQ(dialog->SelectedLetter, "cd");
    // The first 29 characters are the 25-column name and the 4-column letter.
    EXPECT_EQ(dialog->LiRefW->item(42)->text().left(29),
              QStringLiteral("CASTLE                   cd  "));
}

TEST_F(ReferenceDialog, NoToTheQuestionPutsTheLetterBack) {
    load();
    form->Model.LiText[1] = Line("SOUND_1", "#ca");
    open();
    dialog->TxLett->setText(QStringLiteral("cd"));
    // No puts the old letter back in the box and changes no line, letter or signal.
    platform.expectMessage(MessageAnswer::No);
    dialog->CdMaj_Click();
    EXPECT_EQ(dialog->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(form->Model.LiText[1], Line("SOUND_1", "#ca"));
    EXPECT_EQ(form->Model.LiLett[42], "ca");
    EXPECT_FALSE(form->CkRefWModif->isChecked());
}

TEST_F(ReferenceDialog, ModifyTitleOnlyAsksNothingAndKeepsTheLines) {
    load();
    form->Model.LiText[0] = Line("SOUND_0", "#te #ca");
    form->setSoundIndex(0);
    open();
    const std::vector<std::string> linesBefore = form->Model.LiText;
    // This title is longer than the list's 50 columns, but the main window's header and its LiWAD
    // row still get it whole.
    const std::string longTitle = "The castle of the demo, with its towers, halls and dungeons";
    dialog->TxTitre->setText(QString::fromStdString(longTitle));
    // A change of title alone asks nothing and leaves the lines and CkRefWModif alone.
    dialog->CdMaj_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->Model.LiText, linesBefore);
    EXPECT_FALSE(form->CkRefWModif->isChecked());
    EXPECT_EQ(form->TxTitre->text(), QString::fromStdString(longTitle));
    // The last LiWAD row is #ca because SOUND_0 lists "#te" before "#ca".
    EXPECT_EQ(wadRows().last(), QString::fromStdString("#ca - " + longTitle));

    // Changing the letter afterwards keeps the long title whole.
    dialog->TxLett->setText(QStringLiteral("cb"));
    platform.expectMessage(MessageAnswer::Yes);
    // A later change of letter must not cut the stored title to the list's width.
    dialog->CdMaj_Click();
    EXPECT_EQ(form->Model.CbWAD[42], longTitle);
    EXPECT_EQ(form->TxTitre->text(), QString::fromStdString(longTitle));
}

TEST_F(ReferenceDialog, FrenchCaptionsAndTheModeFromTheFrenchToolTips) {
    load();
    form->setLanguage(DisplayLanguage::French);
    open();
    EXPECT_EQ(dialog->LbTitRefW->text(), QStringLiteral("Gestion des Références Wad/Lettre"));
    EXPECT_EQ(dialog->Label4->text(), QStringLiteral("Nom du WAD"));
    EXPECT_EQ(dialog->CdMaj->toolTip(), QStringLiteral("Modifier la Référence"));
    // "Modifier..." is the modify mode: the WAD name kept is no refusal.
    dialog->TxTitre->setText(QStringLiteral("Le château"));
    dialog->CdMaj_Click();
    EXPECT_TRUE(platform.messages.empty());
    // The title is stored as single-byte text, with "â" as the byte E2.
    EXPECT_EQ(form->Model.CbWAD[42], "Le ch\xE2teau");
    // "Ajouter..." is the add mode: the same WAD name is refused.
    platform.expectMessage(QStringLiteral("Nom de WAD [CASTLE] déjà assigné à [#ca]"),
                           MessageAnswer::Ok);
    // CASTLE already has the reference #ca, so the add is refused with a French message titled by
    // the add command.
    dialog->CdNew_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Ajouter la Référence"));
}

TEST_F(ReferenceDialog, ModifyOrDeleteWithoutAPickedRow) {
    load();
    open();
    dialog->CdEfface_Click();
    // CdEfface unpicks the row, so both commands refuse with a message and change nothing.
    platform.expectMessage(QStringLiteral("Nothing to modify"), MessageAnswer::Ok);
    dialog->CdMaj_Click();
    platform.expectMessage(QStringLiteral("Nothing to delete"), MessageAnswer::Ok);
    dialog->CdDel_Click();
    EXPECT_EQ(form->Model.LiMap.size(), 46u);
}

// ---------------------------------------------------------------- delete

TEST_F(ReferenceDialog, DeleteRemovesTheTagsAndTheReference) {
    load();
    form->Model.LiText[0] = Line("SOUND_0", "#ca #te");
    form->Model.LiText[1] = Line("SOUND_1", "#te #ca #te");
    form->setSoundIndex(0);
    open();
    // The row is found through LiMap, because the dialog's rows follow LiMap's order.
    dialog->setReferenceSelection(rowOf("TEMPLE"));
    platform.expectMessage(
        QStringLiteral("Delete [TEMPLE/#te] reference\nRemove all [#te] from Sound ID list"),
        MessageAnswer::Yes);
    dialog->CdDel_Click();

    EXPECT_EQ(form->Model.LiText[0], Line("SOUND_0", "#ca"));
    const std::string second = form->Model.LiText[1];
    // Per this expectation, only the first #te of a line is removed. The test accepts either form
    // of the gap before the remaining tags: the tab kept, or a blank after RAD05.
    EXPECT_TRUE(second == Line("SOUND_1", "#ca #te") ||
                second == "SOUND_1:\t\t\ts1\t\t\t\tVOL10\t\t\t\tRAD05 #ca #te")
        << second;
    EXPECT_EQ(form->Model.LiMap.size(), 45u);
    // TEMPLE leaves the selector, and the current WAD stays CASTLE.
    EXPECT_EQ(selectorEntries(), (QStringList{QStringLiteral("CASTLE"), QStringLiteral("DESERT"),
                                              QStringLiteral("mines")}));
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    EXPECT_EQ(wadRows(), (QStringList{QStringLiteral("#ca - Ch\u00e2teau of the demo")}));
    // Lines were changed, so the signal is set.
    EXPECT_TRUE(form->CkRefWModif->isChecked());
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(dialog->LiRefW->count(), 45);
    EXPECT_EQ(dialog->pickedRow(), -1);
    EXPECT_TRUE(dialog->TxWAD->text().isEmpty());
}

TEST_F(ReferenceDialog, DeletingTheCurrentReferenceClearsTheHeader) {
    load();
    open();
    ASSERT_EQ(dialog->pickedRow(), 42);
    platform.expectMessage(MessageAnswer::Yes);
    // Deleting the reference of the current WAD clears the header's WAD, letter and title, and
    // leaves the selector with no current text.
    dialog->CdDel_Click();
    EXPECT_TRUE(form->TxWAD->text().isEmpty());
    EXPECT_TRUE(form->TxLett->text().isEmpty());
    EXPECT_TRUE(form->TxTitre->text().isEmpty());
    EXPECT_TRUE(form->CbTWad->currentText().isEmpty());
    EXPECT_FALSE(selectorEntries().contains(QStringLiteral("CASTLE")));
}

TEST_F(ReferenceDialog, NoToTheDeleteChangesNothing) {
    load();
    form->Model.LiText[0] = Line("SOUND_0", "#ca");
    open();
    // No leaves the lines, the references, the signal and the picked row as they were.
    platform.expectMessage(MessageAnswer::No);
    dialog->CdDel_Click();
    EXPECT_EQ(form->Model.LiText[0], Line("SOUND_0", "#ca"));
    EXPECT_EQ(form->Model.LiMap.size(), 46u);
    EXPECT_FALSE(form->CkRefWModif->isChecked());
    EXPECT_EQ(dialog->pickedRow(), 42);
}

// ---------------------------------------------------------------- Bruitel.paw

TEST_F(ReferenceDialog, CloseRewritesTheUserReferences) {
    load();
    // The file is removed so the check proves that the close writes it anew.
    fs::remove(report.ProgramFolder / "Bruitel.paw");
    open();
    dialog->CdStop_Click();
    EXPECT_FALSE(dialog->isVisible());
    // Closing without a change writes them too; a title with a comma reads back whole.
    std::vector<WadReference> saved = savedUserReferences();
    // Only the four user references are written; the 42 built-in ones are not.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1], (WadReference{"Temple, upper halls", "te", "TEMPLE"}));

    open();
    type(QStringLiteral("NEWWAD"), QStringLiteral("nw"), QStringLiteral("New, part 2"));
    dialog->CdNew_Click();
    dialog->setReferenceSelection(rowOf("DESERT"));
    platform.expectMessage(MessageAnswer::Yes);
    dialog->CdDel_Click();
    // Escape also writes the file. DESERT's deletion moves mines to index 2, and NEWWAD, appended
    // last, lands at index 3.
    dialog->reject(); // Escape
    saved = savedUserReferences();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[2], (WadReference{"Mines", "mi", "mines"}));
    EXPECT_EQ(saved[3], (WadReference{"New, part 2", "nw", "NEWWAD"}));
}

TEST_F(ReferenceDialog, FailedWriteIsReportedAndTheReferencesStay) {
    load();
    const std::string before = ReadBytes(report.ProgramFolder / "Bruitel.paw");
    open();
    type(QStringLiteral("NEWWAD"), QStringLiteral("nw"), QStringLiteral("New"));
    dialog->CdNew_Click();
    // Any write to Bruitel.paw now fails. TearDown removes the hook.
    SetWriteFaultForTesting([](const fs::path& file) { return file.filename() == "Bruitel.paw"; });
    platform.expectMessage(MessageAnswer::Ok);
    dialog->CdStop_Click();
    const FakePlatform::Message& m = platform.lastMessage();
    EXPECT_TRUE(
        m.text.startsWith(QStringLiteral("The WAD references could not be saved to the file\n")));
    EXPECT_TRUE(m.text.contains(QString::fromStdString(report.ProgramFolder.string())));
    EXPECT_EQ(m.icon, MessageIcon::Critical);
    // The file keeps its earlier bytes, while the added reference stays in the model and in the
    // selector.
    EXPECT_EQ(ReadBytes(report.ProgramFolder / "Bruitel.paw"), before);
    EXPECT_EQ(form->Model.LiMap.back(), "NEWWAD");
    EXPECT_EQ(selectorEntries().back(), QStringLiteral("NEWWAD"));
}

} // namespace
} // namespace bruitel
