// The preferences through the program's own wiring: "Parameters" opens them dimmed, they hand
// their settings to the main window, and the main window acts on them once they have closed.
// Their sub-dialogs (restore, doubles, colours) are driven inside them as a user would.

#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "prefs/FmColors.h"
#include "prefs/FmDefault.h"
#include "prefs/FmDoub.h"
#include "prefs/FmParam.h"
#include "widgets/ControlColors.h"
#include "widgets/ModelMessage.h"

#include "FixtureBuilder.h"
#include "qt/CheckBoxPixels.h"
#include "qt/FakePlatform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// Originals kept small (5 files and 500 bytes for the samples, 22 files and 2200 bytes for the
// SFX) so restores copy little; openPreferences hands these same counts to the preferences.
constexpr testing::OriginalFolderSize SmallSamples{5, 500};
constexpr testing::OriginalFolderSize SmallSfx{22, 2200};

// A missing or unreadable file gives a marker text, so a comparison with it fails as an
// expectation instead of stopping the test.
std::string Bytes(const fs::path& file) {
    Result<std::string> read = ReadWholeFile(file);
    return read.ok() ? read.value() : std::string("<unreadable>");
}

// A set, so comparisons do not depend on the order the directory lists its entries.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The one dated folder a restore made in the program's Backups folder.
fs::path RestoreBackup(const testing::FixtureReport& report) {
    const std::set<std::string> made = FileNames(report.ProgramFolder / "Backups");
    // Exactly one restore is expected per test; with none, an empty path is returned so the later
    // comparisons fail instead of reading past an empty set.
    EXPECT_EQ(made.size(), 1U);
    return made.empty() ? fs::path() : report.ProgramFolder / "Backups" / *made.begin();
}

// The end of the summary that names it.
QString MovedTo(const fs::path& backup) {
    // FolderForMessage gives the folder as the messages show it, so the expected summary is built
    // the way the program builds it.
    return QStringLiteral("\n\nThe replaced files were moved to:\n") + FolderForMessage(backup);
}

// Plays the user in the preferences, then closes them with "Close".
template <class Play> FakePlatform::DialogHandler InParam(Play play) {
    // The handler's return value is what the fake platform hands back as the dialog's result; a
    // dialog of another type records a failure and is rejected.
    return [play](QDialog& shown) {
        auto* param = qobject_cast<FmParam*>(&shown);
        EXPECT_NE(param, nullptr);
        if (param == nullptr)
            return int(QDialog::Rejected);
        play(*param);
        // A play that already closed the preferences (Escape, a new location) is not closed a
        // second time.
        if (param->isVisible())
            param->CdOK_Click();
        return param->result();
    };
}

class Preferences : public ::testing::Test {
protected:
    // A full parameter file and written samples let Form_Load finish without any dialog; the list
    // of shown dialogs is then cleared so each test sees only the ones it causes.
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        testing::FixtureOptions options;
        options.ParameterFile = testing::ParameterFileForm::Full;
        options.WriteSamples = true;
        options.OriginalSamples = SmallSamples;
        options.OriginalSfx = SmallSfx;
        auto built = testing::FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        // The window is made after the fixture because it takes the program folder, and wired
        // before loading so the tests go through the program's own connections.
        form.emplace(platform, report.ProgramFolder);
        WireProgram(*form);
        ASSERT_TRUE(form->Form_Load());
        platform.dialogsShown.clear();
    }

    // Opens the preferences with the small originals' sizes and plays `play` in them.
    template <class Play> void openPreferences(Play play) {
        // The sizes are set before the user's actions run, so any restore started in them works
        // with the small originals' counts.
        platform.onDialog(InParam([play](FmParam& param) {
            param.RestoreSamplesSize = {SmallSamples.Files, SmallSamples.Bytes};
            param.RestoreSfxSize = {SmallSfx.Files, SmallSfx.Bytes};
            play(param);
        }));
        // The handler must be queued before this click: the preferences are shown from inside it
        // and take the next queued handler.
        form->CdParam->click();
    }

    // Inside the preferences: the restore dialog with these boxes ticked, then "Restore".
    void chooseRestore(FmParam& param, bool file, bool dir, bool sfx) {
        // Queued before CdDefaut_Click, which shows the restore dialog from inside the
        // preferences; handlers are taken in the order the dialogs appear.
        platform.onDialog([file, dir, sfx](QDialog& shown) {
            auto* choice = qobject_cast<FmDefault*>(&shown);
            EXPECT_NE(choice, nullptr);
            if (choice == nullptr)
                return int(QDialog::Rejected);
            choice->CkDefFile->setChecked(file);
            choice->CkDefDir->setChecked(dir);
            choice->CkDefSFX->setChecked(sfx);
            choice->CdOK_Click();
            return choice->result();
        });
        param.CdDefaut_Click();
    }

    FakePlatform platform;
    testing::TempFolder temp;
    testing::FixtureReport report;
    std::optional<FmSFX> form;
};

TEST_F(Preferences, CloseChangesStartupDisplayButNotCurrentDisplay) {
    const DisplayOptions current = form->CurrentDisplay;
    bool dimmed = false;
    openPreferences([&](FmParam& param) {
        // Read while the preferences are open: the main window's Stop button is disabled only for
        // as long as they are shown.
        dimmed = !form->CdStop->isEnabled();
        EXPECT_TRUE(param.CkFctE->isChecked());
        param.CkFctW->setChecked(false);
        param.CkFctE->click(); // unticks and hides the three panel boxes
        EXPECT_TRUE(param.Picture8->isHidden());
        EXPECT_FALSE(param.CkWADS->isChecked());
        param.CkFctE->click(); // shown again, still unticked
        EXPECT_FALSE(param.Picture8->isHidden());
        EXPECT_FALSE(param.CkSAMP->isChecked());
        // The first editor option, which the main window shows as NOR once the preferences close.
        param.OpNotPad[0]->setChecked(true);
        param.CkEmpty->setChecked(true);
    });
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmParam")});
    EXPECT_TRUE(dimmed);
    EXPECT_TRUE(form->CdStop->isEnabled());
    // Only the start-up display changes; what the window shows now stays as it was.
    EXPECT_EQ(form->CurrentDisplay, current);
    DisplayOptions expected = current;
    expected.WadFunctions = false;
    // The three panel boxes cleared by CkFctE's first click stay cleared after the second one, so
    // all three are false at start-up.
    expected.Wads = expected.LettersObjects = expected.Samples = false;
    EXPECT_EQ(form->StartupDisplay, expected);
    EXPECT_EQ(form->LbNotpad->text(), QStringLiteral("NOR"));
    EXPECT_TRUE(form->CkEmpty->isChecked());
}

TEST_F(Preferences, LanguageSwitchesTheMainWindowAtTheClick) {
    const QString englishTip = form->CdParam->toolTip();
    openPreferences([&](FmParam& param) {
        // The main window, its tooltips, the preferences' own texts and the platform all switch at
        // the click, before the preferences close.
        ASSERT_TRUE(param.OpLang[0]->isChecked());
        param.OpLang[1]->click();
        EXPECT_EQ(form->language(), DisplayLanguage::French);
        EXPECT_NE(form->CdParam->toolTip(), englishTip);
        EXPECT_EQ(param.Title.Label3->text(), QString::fromUtf8("Préférences"));
        EXPECT_EQ(param.CdOK->toolTip(), QStringLiteral("Fermer"));
        EXPECT_EQ(platform.language, DisplayLanguage::French);
    });
    EXPECT_EQ(form->language(), DisplayLanguage::French);
}

TEST_F(Preferences, NewLevelEditorLocationReopensThePreferencesAndReloadsTheWindow) {
    testing::TempFolder other;
    ASSERT_TRUE(other.ok());
    // A second level editor in another temporary folder, so the new location holds a real program.
    auto second = testing::FixtureBuilder(testing::FixtureOptions{})
                      .Build(other.path() / "trle2", other.path() / "p2");
    ASSERT_TRUE(second.ok()) << second.error();
    // The program's name is given in capitals; it is still taken as the level editor's program.
    platform.answerFileDialog(
        QString::fromStdString((second->LevelEditorFolder / "NGLE.EXE").string()));
    // The first opening changes a box, then chooses the new location, which closes the preferences
    // at once; the queued handler for the reopening sees the box ticked again, so changes made
    // before the choice are dropped.
    platform.onDialog([&](QDialog& shown) {
        auto& param = dynamic_cast<FmParam&>(shown);
        param.CkFctW->setChecked(false); // dropped with the reopening
        param.CdSelLE_Click();
        EXPECT_FALSE(param.isVisible());
        return int(QDialog::Rejected);
    });
    platform.onDialog(InParam([&](FmParam& param) {
        EXPECT_TRUE(param.CkFctW->isChecked());
        EXPECT_EQ(param.LevelEditorFolder, second->LevelEditorFolderText);
    }));
    form->CdParam->click();

    // Two openings of the preferences show the reopening after the location changed.
    EXPECT_EQ(platform.dialogsShown,
              (std::vector<QString>{QStringLiteral("FmParam"), QStringLiteral("FmParam")}));
    // The filter is a label, a bar, then the two accepted program names separated by a semicolon.
    EXPECT_EQ(platform.fileDialogs.at(0).request.filter,
              QStringLiteral("Level editor|winroomedit.exe;ngle.exe"));
    EXPECT_EQ(form->AppFolders.LevelEditorFolder, second->LevelEditorFolderText);
    // The parameter file already holds the new folder without an explicit write.
    const ParameterFile saved = ReadParameterFile(Bytes(report.ParameterFile), {});
    EXPECT_EQ(saved.LevelEditorFolder, second->LevelEditorFolderText);
}

TEST_F(Preferences, EscapeKeepsTheChangesAsCloseDoes) {
    const DisplayOptions startup = form->StartupDisplay;
    ASSERT_TRUE(startup.WadFunctions);
    ASSERT_FALSE(form->CkEmpty->isChecked());
    // Escape closes the preferences like Close: the unticked box, the tick and the editor option
    // all reach the main window.
    platform.onDialog([](QDialog& shown) {
        auto& param = dynamic_cast<FmParam&>(shown);
        param.CkFctW->setChecked(false);
        param.CkEmpty->setChecked(true);
        param.OpNotPad[0]->setChecked(true);
        QTest::keyClick(&param, Qt::Key_Escape);
        EXPECT_FALSE(param.isVisible());
        return param.result();
    });
    form->CdParam->click();
    EXPECT_FALSE(form->StartupDisplay.WadFunctions);
    EXPECT_TRUE(form->CkEmpty->isChecked());
    EXPECT_EQ(form->LbNotpad->text(), QStringLiteral("NOR"));
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmParam")});
}

TEST_F(Preferences, OnlyTheLevelEditorsProgramIsTakenAsItsLocation) {
    const std::string parameters = Bytes(report.ParameterFile);
    const QString folder = form->LbPthL->text();
    struct Refused {
        const char* language;
        QString file;
        QString message;
        QString title;
    };
    const fs::path trle = report.LevelEditorFolder;
    // Each refused file is a real file in the level editor's folder that is not one of its two
    // programs; the second case switches to French first, so the message and its title follow the
    // language chosen at the click.
    const std::vector<Refused> refused{
        {"en", QString::fromStdString((trle / "script" / "script.txt").string()),
         QStringLiteral("[script.txt] is not the level editor's program.\nChoose winroomedit.exe "
                        "or ngle.exe in the level editor's folder."),
         QStringLiteral("Select Level editor")},
        {"fr", QString::fromStdString((trle / "tomb4.exe").string()),
         QString::fromUtf8("[tomb4.exe] n'est pas le programme de l'éditeur de niveaux.\n"
                           "Choisissez winroomedit.exe ou ngle.exe dans le dossier de l'éditeur "
                           "de niveaux."),
         QString::fromUtf8("Choisir l'éditeur de niveaux")}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.language);
        platform.messages.clear();
        platform.dialogsShown.clear();
        // The file answer and the message answer are queued before the preferences open, since
        // both are asked for from inside them.
        platform.answerFileDialog(r.file);
        platform.expectMessage(r.message, MessageAnswer::Ok);
        openPreferences([&](FmParam& param) {
            if (QString::fromLatin1(r.language) == QStringLiteral("fr"))
                param.OpLang[1]->click();
            param.CdSelLE_Click();
            // Refused: the preferences stay open, nothing handed to the main window.
            EXPECT_TRUE(param.isVisible());
            EXPECT_FALSE(param.ReopenRequested);
        });
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, r.title);
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmParam")});
        EXPECT_EQ(form->LbPthL->text(), folder);
        EXPECT_EQ(form->AppFolders.LevelEditorFolder, report.LevelEditorFolderText);
    }
    // Writing the parameter file again and finding the old folder shows neither refusal was kept
    // for saving.
    ASSERT_TRUE(form->WriteParameterFile());
    EXPECT_EQ(ReadParameterFile(Bytes(report.ParameterFile), {}).LevelEditorFolder,
              ReadParameterFile(parameters, {}).LevelEditorFolder);
}

TEST_F(Preferences, NewLocationWithUnappliedChangesAsksAndNoKeepsTheTable) {
    testing::TempFolder other;
    ASSERT_TRUE(other.ok());
    auto second = testing::FixtureBuilder(testing::FixtureOptions{})
                      .Build(other.path() / "trle2", other.path() / "p2");
    ASSERT_TRUE(second.ok()) << second.error();
    // Unapplied changes make the new location ask before the table is dropped; the answer No is
    // queued below.
    form->Model.ModificationsPending = true;
    const std::vector<std::string> table = form->Model.LiText;
    const std::string oldFolder = form->AppFolders.LevelEditorFolder;
    platform.answerFileDialog(
        QString::fromStdString((second->LevelEditorFolder / "ngle.exe").string()));
    platform.onDialog([](QDialog& shown) {
        dynamic_cast<FmParam&>(shown).CdSelLE_Click();
        return int(QDialog::Rejected);
    });
    // Queued for the opening that follows the choice of location.
    platform.onDialog(InParam([](FmParam&) {}));
    platform.expectMessage(MessageAnswer::No);
    form->CdParam->click();

    // The question about the unapplied changes carries the question icon.
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_EQ(form->Model.LiText, table);
    EXPECT_EQ(form->AppFolders.LevelEditorFolder, oldFolder);
    // The new location is the one of the next start.
    ASSERT_TRUE(form->WriteParameterFile());
    EXPECT_EQ(ReadParameterFile(Bytes(report.ParameterFile), {}).LevelEditorFolder,
              second->LevelEditorFolderText);
}

TEST_F(Preferences, RestoredSoundTableReloadsOnceAndAsksBeforeDroppingChanges) {
    ASSERT_FALSE(report.InstalledChanges.empty());
    // The line at this index differs before the restore, so finding the installed line there
    // afterwards shows the table was read again.
    ASSERT_NE(form->Model.LiText.at(static_cast<std::size_t>(report.InstalledChanges[0].Id)),
              report.InstalledChanges[0].InstalledLine);
    const std::string before = Bytes(report.SoundsTxt);
    openPreferences([&](FmParam& param) {
        // The two answers are taken in order: Yes to the question, Ok to the summary.
        platform.expectMessage(MessageAnswer::Yes); // the question naming the folder
        platform.expectMessage(MessageAnswer::Ok);  // the summary
        chooseRestore(param, true, false, false);
        // The preferences' request box is cleared once the restore has run.
        EXPECT_FALSE(param.CkRstFile->isChecked());
    });
    EXPECT_EQ(platform.dialogsShown,
              (std::vector<QString>{QStringLiteral("FmParam"), QStringLiteral("FmDefault")}));
    ASSERT_EQ(platform.messages.size(), 2u);
    const fs::path backup = RestoreBackup(report);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("LevelSFX Creator")));
    EXPECT_TRUE(platform.messages[0].text.contains(FolderForMessage(backup)));
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Restore of following elements :\n- [Sounds.txt] File\n\ncomplete.") +
                  MovedTo(backup));
    // The replaced table keeps its path below the sound folder inside the dated backup.
    EXPECT_EQ(Bytes(backup / "sound/LevelSFX Creator/Sounds.txt"), before);
    EXPECT_EQ(Bytes(report.SoundsTxt), Bytes(report.OriginalSoundTableFile));
    // The table was reloaded from the restored file, and the request is spent.
    EXPECT_FALSE(form->CkRstFile->isChecked());
    ASSERT_FALSE(report.InstalledChanges.empty());
    const testing::InstalledChange& changed = report.InstalledChanges.front();
    EXPECT_EQ(form->Model.LiText.at(static_cast<std::size_t>(changed.Id)), changed.InstalledLine);
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));

    // A later request with unapplied changes asks first; No keeps the table and the request.
    form->CkRstFile->setChecked(true);
    form->Model.ModificationsPending = true;
    form->Model.LiText[1] = "edited line";
    platform.messages.clear();
    platform.expectMessage(MessageAnswer::No);
    openPreferences([](FmParam&) {});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(form->Model.LiText[1], "edited line");
    EXPECT_TRUE(form->CkRstFile->isChecked());
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// What the user does in the restore dialog once more, after Sounds.txt was restored in the same
// opening of the preferences.
struct SecondChoiceCase {
    const char* name;
    bool restoreSamples; // a second restore of the samples alone; otherwise "Close"
    bool pending;        // unapplied changes when the preferences open
};
// Lets the test runner print the case's name instead of its bytes.
void PrintTo(const SecondChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class RestoredTable : public Preferences, public ::testing::WithParamInterface<SecondChoiceCase> {};

TEST_P(RestoredTable, IsNeverUndoneByTheRestoreDialogUsedAgain) {
    const SecondChoiceCase& c = GetParam();
    ASSERT_FALSE(report.InstalledChanges.empty());
    const testing::InstalledChange& changed = report.InstalledChanges.front();
    const auto id = static_cast<std::size_t>(changed.Id);
    // The line differs before the restore, so the check at the end can tell the restored table
    // from the old one.
    ASSERT_NE(form->Model.LiText.at(id), changed.InstalledLine);
    // Set before opening, so with pending changes the close asks before reading the table, and the
    // Yes queued for that is used.
    form->Model.ModificationsPending = c.pending;
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Yes); // the question naming the folder
        platform.expectMessage(MessageAnswer::Ok);  // the summary
        chooseRestore(param, true, false, false);
        if (c.restoreSamples) {
            platform.expectMessage(MessageAnswer::Yes);
            platform.expectMessage(MessageAnswer::Ok);
            chooseRestore(param, false, true, false);
        } else {
            platform.onDialog([](QDialog& shown) {
                auto& choice = dynamic_cast<FmDefault&>(shown);
                choice.CdClose_Click();
                return choice.result();
            });
            param.CdDefaut_Click();
        }
        if (c.pending)
            platform.expectMessage(MessageAnswer::Yes); // drop the changes and read the table
    });
    // Every queued answer was taken, so each expected question was really asked.
    EXPECT_TRUE(platform.messageAnswers.empty());
    // The table was read again from the restored file...
    EXPECT_EQ(form->Model.LiText.at(id), changed.InstalledLine);
    // After the table was read again, the main window no longer counts Sounds.txt as replaced,
    // whichever second choice was made.
    EXPECT_FALSE(form->Model.SoundsTxtReplaced);
    EXPECT_FALSE(form->CkRstFile->isChecked());
    // ...so Apply writes the restored table, not the one from before the restore.
    form->Model.ModificationsPending = true;
    platform.expectMessage(MessageAnswer::Yes);
    form->CdValidW_Click();
    EXPECT_FALSE(form->Model.ModificationsPending);
    const Result<std::vector<std::string>> written = ReadLineFile(report.SoundsTxt);
    ASSERT_TRUE(written.ok());
    for (const testing::InstalledChange& installed : report.InstalledChanges)
        EXPECT_EQ(written.value().at(static_cast<std::size_t>(installed.Id)),
                  installed.InstalledLine);
}

// A second restore, a plain Close, and a Close with unapplied changes: none of them may bring back
// the table from before the restore.
INSTANTIATE_TEST_SUITE_P(
    SecondChoice, RestoredTable,
    ::testing::Values(SecondChoiceCase{"CloseInTheRestoreDialog", false, false},
                      SecondChoiceCase{"SecondRestoreOfTheSamples", true, false},
                      SecondChoiceCase{"CloseWithUnappliedChanges", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Preferences, RestoreAllThreeThroughTheDialogs) {
    fs::path wads = report.WadsFolder;
    // A user's karnak.sam in the wads folder; after the restore it must hold the original's bytes.
    temp.write(fs::path("trle/graphics/wads/karnak.sam"), "user karnak");
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Yes);
        platform.expectMessage(MessageAnswer::Ok);
        chooseRestore(param, true, true, true);
    });
    // The summary lists the three elements in order: the file, the samples folder, then the
    // SAM/SFX files.
    EXPECT_EQ(platform.lastMessage().text,
              QStringLiteral("Restore of following elements :\n- [Sounds.txt] File\n"
                             "- [\\Samples] Directory\n- [SAM/SFX] Files\n\ncomplete.") +
                  MovedTo(RestoreBackup(report)));
    EXPECT_EQ(platform.busyCursor, false);
    // The samples folder holds as many files as the small original.
    EXPECT_EQ(FileNames(report.SamplesFolder).size(), SmallSamples.Files);
    EXPECT_EQ(Bytes(wads / "karnak.sam"), Bytes(report.OriginalSfxFolder / "karnak.sam"));
}

TEST_F(Preferences, FailingCopyIsNotReportedAsSuccessAndRaisesNoReload) {
    // The write fault is process-wide, so it is removed right after the preferences close and
    // cannot reach later tests.
    SetWriteFaultForTesting([](const fs::path& path) { return path.filename() == "Sounds.txt"; });
    const std::string before = Bytes(report.SoundsTxt);
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Yes);
        platform.expectMessage(MessageAnswer::Ok);
        chooseRestore(param, true, false, false);
    });
    SetWriteFaultForTesting(nullptr);
    // The failed copy ends with a critical message, not with the summary's closing word.
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    EXPECT_FALSE(platform.lastMessage().text.contains(QStringLiteral("complete.")));
    EXPECT_FALSE(platform.busyCursor);
    EXPECT_FALSE(form->CkRstFile->isChecked());
    // The request is cleared and the table's bytes are those from before.
    EXPECT_EQ(Bytes(report.SoundsTxt), before);
}

TEST_F(Preferences, AFailedSamplesRestoreSaysTheFolderIsAsBeforeAndWhereTheTableWent) {
    const std::set<std::string> samplesBefore = FileNames(report.SamplesFolder);
    const std::string tableBefore = Bytes(report.SoundsTxt);
    // The table's old file moved aside, the new one in, the old one kept; then the first move
    // of the samples step fails.
    SetFileFaultForTesting(FileFault{4, static_cast<unsigned>(FileStep::Rename), EROFS});
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Yes);
        platform.expectMessage(MessageAnswer::Ok);
        chooseRestore(param, true, true, false);
    });
    // Removed at once so no later move in this process fails.
    SetFileFaultForTesting(std::nullopt);
    const fs::path backup = RestoreBackup(report);
    const QString text = platform.lastMessage().text;
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("A problem occured when restoring original samples directory.\nYou must "
                       "have a \\Samples_ORIG directory installed in Bruitel directory.\nRestore "
                       "function aborted\n\nCannot move ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(
        QStringLiteral(": Read-only file system\nThe samples directory is as it was before the "
                       "restore.\n\nRestored before the stop:\n- [Sounds.txt] File\n\nThe "
                       "files replaced before the stop were moved to:\n") +
        FolderForMessage(backup)))
        << text.toStdString();
    // The samples folder keeps its names while the table stays restored; the backup holds only the
    // table's path, so nothing from the samples was moved there.
    EXPECT_EQ(FileNames(report.SamplesFolder), samplesBefore);
    EXPECT_EQ(Bytes(report.SoundsTxt), Bytes(report.OriginalSoundTableFile));
    EXPECT_EQ(Bytes(backup / "sound/LevelSFX Creator/Sounds.txt"), tableBefore);
    EXPECT_EQ(FileNames(backup), std::set<std::string>{"sound"});
    EXPECT_EQ(FileNames(backup / "sound"), std::set<std::string>{"LevelSFX Creator"});
}

// A disk that stays broken: the original cannot be moved in and the current table cannot be
// moved back. The message says where the table is instead of saying it is kept, and the main
// window keeps its table without reading a file that is not there.
TEST_F(Preferences, ARestoreOnADiskThatStaysBrokenSaysWhereTheTableIs) {
    const std::string tableBefore = Bytes(report.SoundsTxt);
    const std::vector<std::string> linesBefore = form->Model.LiText;
    // The table's old file moved aside; from the next move on, every move fails.
    SetFileFaultForTesting(FileFault{2, static_cast<unsigned>(FileStep::Rename), EROFS, true});
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Yes);
        platform.expectMessage(MessageAnswer::Ok);
        chooseRestore(param, true, false, false);
    });
    SetFileFaultForTesting(std::nullopt);
    fs::path aside;
    // The aside folder's name starts with a fixed prefix; its rest is not known beforehand, so it
    // is searched for.
    for (const std::string& name : FileNames(report.SoundsTxt.parent_path()))
        if (name.starts_with(".bruitel-old-"))
            aside = report.SoundsTxt.parent_path() / name;
    ASSERT_FALSE(aside.empty());
    // With every later move failing, the table is neither back in place nor replaced.
    EXPECT_FALSE(fs::exists(report.SoundsTxt));
    EXPECT_EQ(Bytes(aside / "Sounds.txt"), tableBefore);

    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    // The move that failed first is the original's, from the staging folder the restore made
    // and removed again; the rest names what the disk holds.
    const QString text = platform.lastMessage().text;
    // The staging folder's name is read from the message, since its 16 hex digits are not known
    // beforehand.
    const QRegularExpressionMatch staging =
        QRegularExpression(QStringLiteral("\\.bruitel-new-[0-9a-f]{16}")).match(text);
    ASSERT_TRUE(staging.hasMatch()) << text.toStdString();
    const fs::path staged =
        report.SoundsTxt.parent_path() / staging.captured().toStdString() / "Sounds.txt";
    // The whole message is compared, so the failed move, the place of the current table and the
    // folder left over are all checked.
    EXPECT_EQ(text, QString::fromStdString(
                        "A problem occured when restoring original [Sounds.txt] file.\nRestore "
                        "function aborted\n\nCannot move " +
                        PathUtf8(staged) + " to " + PathUtf8(report.SoundsTxt) +
                        ": Read-only file system\nThe current file could not be put back. It is "
                        "now:\n" +
                        PathUtf8(aside / "Sounds.txt") +
                        "\nThere is no [Sounds.txt] file now.\nThese could not be removed:\n- " +
                        PathUtf8(aside)));
    // The request is cleared and the model keeps its lines, since no table file was there to read.
    EXPECT_FALSE(form->CkRstFile->isChecked());
    EXPECT_FALSE(form->Model.SoundsTxtReplaced);
    EXPECT_EQ(form->Model.LiText, linesBefore);
}

TEST_F(Preferences, RestoreRefusesARelativeTargetAndCloseRestoresNothing) {
    openPreferences([&](FmParam& param) {
        // A relative folder is refused as a restore target with a critical message that names it.
        param.LevelEditorFolder = "trle/";
        platform.expectMessage(MessageAnswer::Ok);
        chooseRestore(param, false, true, false);
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
        EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("trle/")));

        // "Close" in the choice: no message, every request box cleared.
        platform.messages.clear();
        // Close in the restore dialog, even with a box ticked, restores nothing and clears the
        // request in both the preferences and the main window.
        platform.onDialog([](QDialog& shown) {
            auto& choice = dynamic_cast<FmDefault&>(shown);
            choice.CkDefFile->setChecked(true);
            choice.CdClose_Click();
            return choice.result();
        });
        param.CdDefaut_Click();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(param.CkRstFile->isChecked());
        EXPECT_FALSE(form->CkRstFile->isChecked());

        // Nothing ticked: the choice refuses and stays open.
        platform.expectMessage(QStringLiteral("Choose what to restore"), MessageAnswer::Ok);
        // OK with nothing ticked shows the message and leaves the dialog open; Close then ends it.
        platform.onDialog([](QDialog& shown) {
            auto& choice = dynamic_cast<FmDefault&>(shown);
            choice.CdOK_Click();
            EXPECT_TRUE(choice.isVisible());
            choice.CdClose_Click();
            return choice.result();
        });
        param.CdDefaut_Click();
    });
    // No step restored anything: the samples folder holds its files from before.
    EXPECT_EQ(FileNames(report.SamplesFolder).size(), report.SampleFiles.size());
}

// The doubles list's check boxes read on its colour pair: an unticked box shows its frame.
TEST_F(Preferences, DoublesListCheckBoxesStandOutOnTheirColours) {
    openPreferences([&](FmParam& param) {
        platform.onDialog([&](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            EXPECT_GE(doubles.LiDoub->count(), 2);
            // With fewer than two rows, item(1) would be null, so the dialog is rejected after the
            // failed expectation.
            if (doubles.LiDoub->count() < 2)
                return int(QDialog::Rejected);
            doubles.LiDoub->item(0)->setCheckState(Qt::Unchecked);
            doubles.LiDoub->item(1)->setCheckState(Qt::Checked);
            // The doubles list uses the fifth colour pair; its background is what the boxes are
            // compared against.
            const QColor back = ToQColor(form->Colors[4].Back);
            // The unticked box reaches a contrast of at least 3 without the extra argument but
            // stays under 1.5 with 4, while the ticked box reaches 3 even with 4.
            EXPECT_GE(StrongestContrast(CheckBoxImage(*doubles.LiDoub, 0), back), 3.0);
            EXPECT_LT(StrongestContrast(CheckBoxImage(*doubles.LiDoub, 0), back, 4), 1.5);
            EXPECT_GE(StrongestContrast(CheckBoxImage(*doubles.LiDoub, 1), back, 4), 3.0);
            doubles.CdClose_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
    });
}

TEST_F(Preferences, DoublesApplyRewritesOnlyTheMarks) {
    const std::string before = Bytes(report.DoublesFile);
    openPreferences([&](FmParam& param) {
        // A no-change Apply keeps the file byte for byte; Close writes nothing.
        platform.onDialog([](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            // No row is selected when the dialog opens.
            EXPECT_EQ(doubles.LiDoub->currentRow(), -1);
            doubles.CdOK_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
        EXPECT_EQ(Bytes(report.DoublesFile), before);
        // After Apply the preferences can still be closed.
        EXPECT_TRUE(param.CdOK->isEnabled());

        platform.onDialog([](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            doubles.LiDoub->item(0)->setCheckState(Qt::Unchecked);
            doubles.CdClose_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
        EXPECT_EQ(Bytes(report.DoublesFile), before);

        platform.onDialog([](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            const bool was = doubles.LiDoub->item(0)->checkState() == Qt::Checked;
            doubles.LiDoub->item(0)->setCheckState(was ? Qt::Unchecked : Qt::Checked);
            doubles.CdOK_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
    });
    std::vector<DoubleRecord> expected = report.Doubles;
    // Marks are three characters: only the first record's mark flips between "OK " and three
    // spaces, and the file must equal that list formatted.
    expected[0].ApplyMark = expected[0].ApplyMark == "OK " ? "   " : "OK ";
    EXPECT_EQ(Bytes(report.DoublesFile), FormatDoublesFile(expected));
    // The main window read the new marks when the preferences closed.
    EXPECT_EQ(form->Model.ApplyMarks[static_cast<std::size_t>(expected[0].SoundId)],
              expected[0].ApplyMark);
}

TEST_F(Preferences, ColoursReachTheParameterFileAndTheChoosersCancelKeepsThem) {
    const ColorPairs before = form->Colors;
    openPreferences([&](FmParam& param) {
        platform.onDialog([&](QDialog& shown) {
            auto& colors = dynamic_cast<FmColors&>(shown);
            // An invalid colour is a cancelled chooser: the swatches stay as they were, and the
            // chooser was opened on the pair's current background.
            platform.answerColor(QColor()); // cancelled
            colors.PbColB_DblClick(2);
            EXPECT_EQ(colors.swatches(), before);
            EXPECT_EQ(platform.colorRequests.back(), ToQColor(before[2].Back));
            // Red for pair 3's text, then repeated to every pair; red is stored as 0x0000FF, with
            // its 255 in the lowest byte, as the expected pairs below show.
            platform.answerColor(QColor(255, 0, 0));
            colors.PbColF_DblClick(3);
            colors.CdRepeat_Click(3);
            colors.CdVoir_Click();
            // The preview shows the repeated pairs: the list, drawn with pair 0, now takes pair
            // 3's old background.
            EXPECT_EQ(BackColor(form->LiSFX), ToQColor(before[3].Back));
            colors.CdValid_Click();
            return colors.result();
        });
        param.CdColor_Click();
    });
    ColorPairs expected;
    expected.fill({before[3].Back, 0x0000FF});
    EXPECT_EQ(form->Colors, expected);
    ASSERT_TRUE(form->WriteParameterFile());
    EXPECT_EQ(ReadParameterFile(Bytes(report.ParameterFile), {}).Colors, expected);

    // Preview then Close: the main window shows the table's colours again, nothing stored.
    openPreferences([&](FmParam& param) {
        platform.onDialog([&](QDialog& shown) {
            auto& colors = dynamic_cast<FmColors&>(shown);
            platform.answerColor(QColor(0, 255, 0));
            colors.PbColB_DblClick(0);
            colors.CdVoir_Click();
            EXPECT_EQ(BackColor(form->LiSFX), QColor(0, 255, 0));
            colors.CdClose_Click();
            return colors.result();
        });
        param.CdColor_Click();
    });
    EXPECT_EQ(form->Colors, expected);
    EXPECT_EQ(BackColor(form->LiSFX), ToQColor(expected[0].Back));
}

TEST_F(Preferences, DefaultColoursAreAskedForThenKeptAndShownAtOnce) {
    ColorPairs custom;
    custom.fill({0x123456, 0x654321});
    form->Colors = custom;
    form->ApplyMainColors(custom);
    const QColor defaultBack = ToQColor(DefaultColorPairs()[0].Back);
    openPreferences([&](FmParam& param) {
        platform.onDialog([&](QDialog& shown) {
            auto& colors = dynamic_cast<FmColors&>(shown);
            // No to the question changes neither the swatches nor the window; Yes stores and shows
            // the defaults at once.
            platform.expectMessage(QStringLiteral("Restore Default colors"), MessageAnswer::No);
            colors.CdDefaut_Click();
            EXPECT_EQ(colors.swatches(), custom);
            EXPECT_EQ(form->Colors, custom);
            EXPECT_EQ(BackColor(form->LiSFX), ToQColor(custom[0].Back));

            platform.expectMessage(QStringLiteral("Restore Default colors"), MessageAnswer::Yes);
            colors.CdDefaut_Click();
            EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Colors"));
            EXPECT_EQ(colors.swatches(), DefaultColorPairs());
            EXPECT_EQ(form->Colors, DefaultColorPairs());
            EXPECT_EQ(BackColor(form->LiSFX), defaultBack);
            colors.CdClose_Click();
            return colors.result();
        });
        param.CdColor_Click();
    });
    // Closing afterwards undoes no more than a preview: the defaults stay.
    EXPECT_EQ(form->Colors, DefaultColorPairs());
    EXPECT_EQ(BackColor(form->LiSFX), defaultBack);
}

TEST_F(Preferences, LoadButtonsFollowThePermissionAndTheLettersInTheLines) {
    // The lines carry the letters "ca" and the wad functions are shown, so only the permission
    // decides whether the load buttons appear.
    ASSERT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    ASSERT_TRUE(form->CurrentDisplay.WadFunctions);
    // Lines carry the letter: without the permission the load buttons are hidden...
    openPreferences([](FmParam& param) { param.CkLoadSAM->setChecked(false); });
    EXPECT_TRUE(form->CdLoadSAM->isHidden());
    EXPECT_TRUE(form->CdLoadWAS->isHidden());
    // ...and with it they are shown again.
    openPreferences([](FmParam& param) { param.CkLoadSAM->setChecked(true); });
    EXPECT_FALSE(form->CdLoadSAM->isHidden());
    EXPECT_FALSE(form->CdLoadWAS->isHidden());
    EXPECT_TRUE(form->CkLoadSAM->isChecked());
}

// A doubles file edited by hand: quotes typed into the names, one with a comma after it. The
// main window and the editor read the same aligned records without the quotes, and Apply writes
// the cleaned file with the new tick.
TEST_F(Preferences, AHandEditedDoublesFileIsReadAlignedAndWrittenBackClean) {
    // Stray quotes inside the names: DOOR"OPEN: is read as DOOROPEN:, and SAY "HI," THERE: as SAY
    // HI, THERE: even with the comma after a quote.
    const std::string held = "7,\"OK \",\"   \",\"DOOR\"OPEN:\",\"door1 \",\"ab\"\r\n"
                             "9,\"OK \",\"GEN\",\"SAY \"HI,\" THERE:\",\"hi \",\"\"\r\n"
                             "12,\"   \",\"GEN\",\"GATE:\",\"gate1\",\"#cd\"\r\n";
    ASSERT_TRUE(WriteFileAtomic(report.DoublesFile, held).ok());
    // The main window reads the marks from the hand-edited file before the preferences open.
    ASSERT_TRUE(form->LoadApplyMarks());
    const auto marks = [this] {
        const ApplyMarkTable& table = form->Model.ApplyMarks;
        return std::vector<std::string>{table[7], table[9], table[12]};
    };
    EXPECT_EQ(marks(), (std::vector<std::string>{"OK ", "OK ", "   "}));
    openPreferences([&](FmParam& param) {
        platform.onDialog([](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            QStringList rows;
            std::vector<bool> ticked;
            for (int i = 0; i < doubles.LiDoub->count(); ++i) {
                rows << doubles.LiDoub->item(i)->text();
                ticked.push_back(doubles.LiDoub->item(i)->checkState() == Qt::Checked);
            }
            // Each row is the id right-aligned in three places, a colon, the name and the sample
            // name: 7 gives "  7: DOOROPEN: door1 ".
            EXPECT_EQ(rows, (QStringList{QStringLiteral("  7: DOOROPEN: door1 "),
                                         QStringLiteral("  9: SAY HI, THERE: hi "),
                                         QStringLiteral(" 12: GATE: gate1")}));
            EXPECT_EQ(ticked, (std::vector<bool>{true, true, false}));
            doubles.LiDoub->item(0)->setCheckState(Qt::Unchecked);
            doubles.CdOK_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
    });
    // The stray quotes are cleaned without any message.
    EXPECT_TRUE(platform.messages.empty());
    // Only record 7's mark changes; the quotes are gone, the last fields and the CRLF line ends
    // stay.
    EXPECT_EQ(Bytes(report.DoublesFile), "7,\"   \",\"   \",\"DOOROPEN:\",\"door1 \",\"ab\"\r\n"
                                         "9,\"OK \",\"GEN\",\"SAY HI, THERE:\",\"hi \",\"\"\r\n"
                                         "12,\"   \",\"GEN\",\"GATE:\",\"gate1\",\"#cd\"\r\n");
    // The main window read the new marks when the preferences closed.
    EXPECT_EQ(marks(), (std::vector<std::string>{"   ", "OK ", "   "}));
}

TEST_F(Preferences, UnreadableDoublesFileIsSaidAndNothingCanBeApplied) {
    // Every read of the doubles file fails while this is set.
    SetReadFaultForTesting([](const fs::path& path) { return path.filename() == "Bruitel.tod"; });
    openPreferences([&](FmParam& param) {
        platform.expectMessage(MessageAnswer::Ok);
        platform.onDialog([](QDialog& shown) {
            auto& doubles = dynamic_cast<FmDoub&>(shown);
            EXPECT_EQ(doubles.LiDoub->count(), 0);
            // With nothing read, the list is empty and Apply is disabled.
            EXPECT_FALSE(doubles.CdOK->isEnabled());
            doubles.CdClose_Click();
            return doubles.result();
        });
        param.CdDoub_Click();
        // Removed before the preferences close, so the main window's reading of the marks at close
        // succeeds and only one message is said.
        SetReadFaultForTesting(nullptr);
    });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("The doubles file Bruitel.tod could not be read")));
}

} // namespace
} // namespace bruitel
