// The export dialog on a main window loaded on a generated workspace.

#include "ExchangeWindowFixture.h"

#include "DiskTree.h"
#include "app/Wiring.h"
#include "exchange/FmExport.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "widgets/FolderText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <limits>
#include <map>

namespace bruitel::edittest {
namespace {

class Export : public ExchangeWindow {
protected:
    void SetUp() override {
        ExchangeWindow::SetUp();
        setLines(1, "ONE:\tnew\tVOL10\t#ca #g", "ONE:\told\tVOL10\t#g"); // sample changed
        // Only the name differs here, so mode 0 leaves it out and mode 1 lists it.
        setLines(2, "RENAMED:\ts2\tVOL10\t#ca", "S2:\ts2\tVOL10\t");     // name only
        // Only the letters differ, so it is listed in mode 1 and not in mode 0.
        setLines(3, "S3:\ts3\tVOL10\t#ca #g", "S3:\ts3\tVOL10\t#g");     // letters only
        // The volume differs and the tag is "#cab". Mode 0 lists it, and the saved line at the end
        // of the expected export ends with no tag at all.
        setLines(4, "S4:\ts4\tVOL50\t#cab", "S4:\ts4\tVOL10\t");         // "#cab" holds "#ca"
        // The sample differs but no "#ca" tag is present, so neither mode 0 nor mode 1 lists this
        // line.
        setLines(5, "S5:\tother\tVOL10\t", "S5:\ts5\tVOL10\t");          // not tagged
        // The dialog is made after the lines are set: the test that follows finds every line
        // listed with no setMode call, so the list is filled when the dialog is built.
        dialog = std::make_unique<FmExport>(form->Link);
    }
    // Turns LiIndice into a QStringList, in the dialog's own order, so it can be compared with
    // literal lists.
    QStringList ids() const {
        QStringList out;
        for (const std::string& id : dialog->LiIndice)
            out << QString::fromStdString(id);
        return out;
    }
    // The backups folder of the loaded form. Each test creates it itself before it saves there.
    fs::path backups() const { return form->AppFolders.BackupsFolder(); }

    // An earlier export "guard.tox" with its samples folder, over which the modified lines and
    // their samples new.wav and S4.WAV are saved.
    fs::path guardFile() const { return backups() / "guard.tox"; }
    // The samples folder is named from the file's stem plus "_Samples", the same name the save
    // writes in the test that checks guard_Samples.
    fs::path guardSamples() const { return backups() / "guard_Samples"; }
    // Rebuilds the same starting disk before every run of a loop. The backups folder is wiped
    // first, so a run never sees what an earlier run left behind.
    void writeEarlierExport() {
        fs::remove_all(backups());
        fs::create_directories(guardSamples());
        WriteBytes(guardFile(), "old file");
        WriteBytes(guardSamples() / "new.wav", "old export's new");
        WriteBytes(guardSamples() / "gone.wav", "old export's gone");
        WriteBytes(samples / "new.wav", "new");
        WriteBytes(samples / "S4.WAV", "s4");
    }
    // Held in a std::map, so entries are sorted by name and the comparison does not depend on the
    // order of directory listing.
    const std::map<std::string, std::string> earlierSamples = {{"gone.wav", "old export's gone"},
                                                               {"new.wav", "old export's new"}};
    // The samples the guard's samples folder holds, without the program's own folders.
    std::map<std::string, std::string> guardSamplesHeld() const {
        // Maps each file name to its bytes, so both which files remain and what they hold are
        // checked.
        std::map<std::string, std::string> held;
        // Only the top level of the folder is read.
        for (const fs::directory_entry& entry : fs::directory_iterator(guardSamples()))
            if (!entry.path().filename().string().starts_with(".bruitel-"))
                held[entry.path().filename().string()] = ReadBytes(entry.path());
        // An empty map means the folder was present but held only the program's own entries.
        return held;
    }
    // The save over the earlier export with `fault` set, in a new dialog: the report after the
    // question to replace guard.tox (empty when none came); `stepsCounted` tells the steps of the
    // disk it counted.
    QString saveWithSamples(std::optional<FileFault> fault) {
        // A fresh dialog on each call, so the ticks and result of the previous run do not carry
        // over.
        dialog = std::make_unique<FmExport>(form->Link);
        dialog->setMode(0);
        dialog->CkSamp->setChecked(true);
        platform.messages.clear();
        // guard.tox exists from writeEarlierExport, so the replace question is always asked first.
        platform.answerFileDialog(PathText(guardFile()));
        // The answers are queued in the order the messages come: Yes to the question, then Ok to
        // any report.
        platform.expectMessage(MessageAnswer::Yes); // replace guard.tox
        platform.expectMessage(MessageAnswer::Ok);
        // The fault is set only around the click, so writeEarlierExport's own writes never fail.
        SetFileFaultForTesting(fault);
        dialog->CdSave_Click();
        // Read before the fault is cleared, while the count from this save is still held.
        stepsCounted = FileStepsCountedForTesting();
        SetFileFaultForTesting(std::nullopt);
        platform.messageAnswers.clear(); // the OK of a report that did not come
        // messages[0] is always the replace question, so a report can only be messages[1].
        return platform.messages.size() > 1 ? platform.messages[1].text : QString();
    }

    // Owned by the fixture and replaced by tests that need a new dialog, which destroys the old
    // one.
    std::unique_ptr<FmExport> dialog;
    // Set by saveWithSamples. Runs with an unreachable step index use it to learn how many disk
    // steps a full save takes.
    std::size_t stepsCounted = 0;
};

// With no setMode call the dialog starts in mode 2, where the samples box and Picture4 are hidden.
TEST_F(Export, OpensInModeTwoWithEveryLine) {
    EXPECT_TRUE(dialog->OpExport[2]->isChecked());
    EXPECT_EQ(dialog->LiLine->count(), static_cast<int>(form->Model.LiText.size()));
    EXPECT_EQ(dialog->LbIndic->text(),
              QString::number(form->Model.LiText.size()) + QStringLiteral(" lines listed"));
    EXPECT_TRUE(dialog->CkSamp->isHidden());
    EXPECT_TRUE(dialog->Picture4->isHidden());
}

TEST_F(Export, ModeZeroIgnoresNameAndLetterChangesAndCountsLongerTags) {
    dialog->setMode(0);
    EXPECT_EQ(ids(), (QStringList{"1", "4"}));
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("2 lines listed - 2 lines selected"));
    EXPECT_EQ(dialog->LiSvLine[0], "ONE:\tnew\tVOL10\t#g");
    EXPECT_FALSE(dialog->CkSamp->isHidden());
    dialog->setMode(1);
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(dialog->LiLine->item(0)->text().endsWith(QStringLiteral("#g")));
}

// With letters "zz" no line carries the tag, so mode 0 lists nothing and both Save and the objects
// button are disabled.
TEST_F(Export, ModeZeroWithoutModifiedLinesDisablesSave) {
    form->setLetterText(QStringLiteral("zz"));
    dialog->setMode(0);
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("0 lines listed - 0 lines selected"));
    EXPECT_FALSE(dialog->CdSave->isEnabled());
    EXPECT_FALSE(dialog->CdOBJ->isEnabled());
}

// The language is set before the dialog is rebuilt, since the title is read straight after
// construction.
TEST_F(Export, SpeaksFrench) {
    form->setLanguage(DisplayLanguage::French);
    dialog = std::make_unique<FmExport>(form->Link);
    EXPECT_EQ(dialog->LbTitRefW->text(),
              QString::fromUtf8("Exporter/Sauvegarder les Modifications"));
    dialog->setMode(0);
    EXPECT_EQ(dialog->OpExport[0]->text(),
              QString::fromUtf8("Exporter uniquement les lignes modifiées"));
    EXPECT_EQ(dialog->LbIndic->text(),
              QString::fromUtf8("2 lignes listées - 2 lignes sélectionnées"));
    // g.tox exists and the answer is No, so nothing is written. The test only checks the French
    // wording of the question and the filter.
    fs::create_directories(backups());
    WriteBytes(backups() / "g.tox", "old");
    platform.answerFileDialog(PathText(backups() / "g.tox"));
    platform.expectMessage(QString::fromUtf8("Le fichier g.tox existe déjà.\n\rLe remplacer."),
                           MessageAnswer::No);
    dialog->CdSave_Click();
    EXPECT_EQ(platform.fileDialogs[0].request.filter,
              QString::fromUtf8("Fichiers d'échange (*.tox)|*.tox"));
}

// In modes 1 and 2 an untick does not stay: the row reads as checked right after the user's click.
TEST_F(Export, UntickingLastsOnlyInModeZero) {
    for (const int mode : {1, 2}) {
        dialog->setMode(mode);
        userTick(dialog->LiLine, 1, false);
        EXPECT_TRUE(dialog->LiLine->item(1)->checkState() == Qt::Checked) << mode;
    }
    dialog->setMode(0);
    // In mode 0 the untick stays and the indicator counts one selected line out of two.
    userTick(dialog->LiLine, 1, false);
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, false}));
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("2 lines listed - 1 lines selected"));
    // A double-click always leaves its row ticked.
    dialog->LiLine_DblClick();
    // The timer's handler is called directly, so the double-click's work finishes without waiting
    // on an event loop.
    dialog->TmLine_Timer();
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true}));
}

// Rows are written in list order, each as "id","line" ended by CRLF, with only the ticked rows and
// their samples.
TEST_F(Export, SavesTheTickedLinesWithTheKindsExtensionAndSamples) {
    writeWav("new.wav");
    writeWav("s4.wav");
    dialog->setMode(0);
    dialog->CkSamp->setChecked(true);
    // Unticking and ticking row 0 again shows that a tick the user puts back is saved like any
    // other.
    userTick(dialog->LiLine, 0, false);
    userTick(dialog->LiLine, 0, true);
    fs::create_directories(backups());
    // The answer has no extension; the file appears as guard.tox, so the save adds the extension
    // of the chosen kind.
    platform.answerFileDialog(PathText(backups() / "guard"));
    dialog->CdSave_Click();
    ASSERT_EQ(platform.fileDialogs.size(), 1U);
    const FileDialogRequest& request = platform.fileDialogs[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Export only modified lines"));
    EXPECT_EQ(request.filter, QStringLiteral("Exchange files (*.tox)|*.tox"));
    EXPECT_EQ(request.initialName, QStringLiteral("CASTLE.tox"));
    EXPECT_EQ(ReadBytes(backups() / "guard.tox"),
              "\"1\",\"ONE:\tnew\tVOL10\t#g\"\r\n\"4\",\"S4:\ts4\tVOL50\t\"\r\n");
    EXPECT_TRUE(fs::exists(backups() / "guard_Samples" / "new.wav"));
    EXPECT_TRUE(fs::exists(backups() / "guard_Samples" / "s4.wav"));
    // With no existing file there is no question and no report, and the dialog accepts.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(platform.messages.empty());
}

// The box is ticked in mode 1 and the mode is then switched to 2, which shows the backup kind
// copies no samples whatever the box says.
TEST_F(Export, BackupWritesNoSamplesFolderEvenWithTheBoxTicked) {
    dialog->setMode(1);
    dialog->CkSamp->setChecked(true);
    dialog->setMode(2);
    fs::create_directories(backups());
    platform.answerFileDialog(PathText(backups() / "all.tob"));
    dialog->CdSave_Click();
    EXPECT_TRUE(fs::exists(backups() / "all.tob"));
    EXPECT_FALSE(fs::exists(backups() / "all_Samples"));
    EXPECT_EQ(platform.fileDialogs[0].request.filter, QStringLiteral("Backup files (*.tob)|*.tob"));
}

// The file on disk is "Guard.TOX" and the answer is "guard.tox"; the question still comes, so the
// existing name is found without regard to case.
TEST_F(Export, NoToOverwriteKeepsTheFileAndTheDialog) {
    dialog->setMode(0);
    userTick(dialog->LiLine, 1, false);
    fs::create_directories(backups());
    WriteBytes(backups() / "Guard.TOX", "old");
    platform.answerFileDialog(PathText(backups() / "guard.tox"));
    platform.expectMessage(QStringLiteral("The file guard.tox already exists.\n\rReplace it."),
                           MessageAnswer::No);
    dialog->CdSave_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Export only modified lines"));
    // No keeps the old bytes, writes no second file, leaves the dialog unaccepted and keeps the
    // user's ticks.
    EXPECT_EQ(ReadBytes(backups() / "Guard.TOX"), "old");
    EXPECT_FALSE(fs::exists(backups() / "guard.tox"));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, false}));

    // Yes replaces the file found on disk.
    platform.answerFileDialog(PathText(backups() / "guard.tox"));
    platform.expectMessage(MessageAnswer::Yes);
    dialog->CdSave_Click();
    EXPECT_EQ(ReadBytes(backups() / "Guard.TOX"), "\"1\",\"ONE:\tnew\tVOL10\t#g\"\r\n");
}

// Every write fails, so after Yes to replacing, the Ok answers the report and keep.tob keeps its
// old bytes.
TEST_F(Export, AFailedWriteIsReportedAndTheDialogStaysOpen) {
    dialog->setMode(2);
    fs::create_directories(backups());
    WriteBytes(backups() / "keep.tob", "old");
    platform.answerFileDialog(PathText(backups() / "keep.tob"));
    platform.expectMessage(MessageAnswer::Yes);
    platform.expectMessage(MessageAnswer::Ok);
    // The predicate returns true for any path, so every write made during this click fails.
    SetWriteFaultForTesting([](const fs::path&) { return true; });
    dialog->CdSave_Click();
    // Cleared right after the click, so only that save sees the fault.
    SetWriteFaultForTesting(nullptr);
    EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("could not be written")));
    EXPECT_EQ(ReadBytes(backups() / "keep.tob"), "old");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Even on failure the busy cursor is put back.
    EXPECT_FALSE(platform.busyCursor);
}

TEST_F(Export, ExportingTwiceToOneNameKeepsTheSharedSampleWithItsNewBytes) {
    WriteBytes(samples / "new.wav", "first new");
    WriteBytes(samples / "s4.wav", "s4");
    dialog->setMode(0);
    dialog->CkSamp->setChecked(true);
    fs::create_directories(backups());
    platform.answerFileDialog(PathText(backups() / "guard.tox"));
    dialog->CdSave_Click();
    // ASSERT stops the test if the first export did not copy its sample, since the rest compares
    // against it.
    ASSERT_EQ(ReadBytes(backups() / "guard_Samples" / "new.wav"), "first new");

    // The second export shares new.wav, now with other bytes, and no longer names s4.
    WriteBytes(samples / "new.wav", "second new");
    // A new dialog, as a user reopening the export would get.
    dialog = std::make_unique<FmExport>(form->Link);
    dialog->setMode(0);
    dialog->CkSamp->setChecked(true);
    userTick(dialog->LiLine, 1, false);
    platform.answerFileDialog(PathText(backups() / "guard.tox"));
    platform.expectMessage(MessageAnswer::Yes); // replace guard.tox
    dialog->CdSave_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(backups() / "guard_Samples" / "new.wav"), "second new");
    // A sample the new export no longer names is gone from the shared folder, and new.wav holds
    // the second bytes.
    EXPECT_FALSE(fs::exists(backups() / "guard_Samples" / "s4.wav"));
    // The only message is the replace question; a full save reports nothing.
    EXPECT_EQ(platform.messages.size(), 1U);
}

// A save with its samples, each step of the disk failing in turn: the exchange file is its old
// or its new whole self, the samples folder holds the old export's samples or the new ones,
// and the message says which.
TEST_F(Export, EveryStepOfASaveWithSamplesFailsWholeAndSaysWhatItLeft) {
    const fs::path tox = guardFile();
    const fs::path folder = guardSamples();
    const std::string newFile = "\"1\",\"ONE:\tnew\tVOL10\t#g\"\r\n\"4\",\"S4:\ts4\tVOL50\t\"\r\n";
    const std::map<std::string, std::string> newSamples = {{"S4.WAV", "s4"}, {"new.wav", "new"}};

    writeEarlierExport();
    // A step index of std::size_t's max is never reached, so the save runs whole and stepsCounted
    // holds its number of disk steps.
    saveWithSamples(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_EQ(ReadBytes(tox), newFile);
    ASSERT_EQ(guardSamplesHeld(), newSamples);
    const std::size_t allSteps = stepsCounted;
    // Makes sure the loop below covers a real sequence of steps and not a handful.
    ASSERT_GT(allSteps, 10U);
    for (std::size_t k = 1; k <= allSteps; ++k) {
        writeEarlierExport();
        // Step k fails among all step kinds, with ENOSPC on even steps and EIO on odd ones, so
        // both error codes are seen.
        const QString text = saveWithSamples(FileFault{k, AllFileSteps, k % 2 == 0 ? ENOSPC : EIO});
        // Leftover folders of the program are allowed only when the message says they could not be
        // removed.
        EXPECT_TRUE(testing_support::OurLeftovers(backups()).empty() ||
                    text.contains(QStringLiteral("could not be removed")))
            << "step " << k;
        // First outcome: the file was never replaced, so the samples folder must also be
        // untouched.
        if (ReadBytes(tox) == "old file") {
            EXPECT_TRUE(text.startsWith(QStringLiteral("The file [") + PathText(tox) +
                                        QStringLiteral("] could not be written.")))
                << "step " << k << ": " << text.toStdString();
            EXPECT_EQ(guardSamplesHeld(), earlierSamples) << "step " << k;
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            continue;
        }
        // Otherwise the file must be the whole new export, never a part of it.
        ASSERT_EQ(ReadBytes(tox), newFile) << "step " << k;
        // Second outcome: both file and samples are new, so the save counts as done.
        if (guardSamplesHeld() == newSamples) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << "step " << k;
            // Said only when a folder of ours could not be removed.
            EXPECT_EQ(text.isEmpty(), testing_support::OurLeftovers(backups()).empty())
                << "step " << k;
            continue;
        }
        // Third outcome: the file is new but the samples were put back, and the message lists the
        // samples not copied.
        EXPECT_EQ(guardSamplesHeld(), earlierSamples) << "step " << k;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The file [") + PathText(tox) +
                                    QStringLiteral("] was written, but its samples could not be "
                                                   "copied into [") +
                                    PathText(folder) + QStringLiteral("]:\n")))
            << "step " << k << ": " << text.toStdString();
        // Compared without regard to case because the disk has "S4.WAV" while the line names s4.
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nThe samples folder holds the files it held "
                                                 "before.\nThese samples were not copied:\n"
                                                 "new.wav\nS4.WAV"),
                                  // named as on disk, or as the line names it when the
                                  // samples folder could not be listed
                                  Qt::CaseInsensitive))
            << "step " << k << ": " << text.toStdString();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(platform.busyCursor);
        // The dialog stays open: no copy is still said to be under way.
        EXPECT_TRUE(dialog->LbInfo->text().isEmpty()) << "step " << k;
    }
}

// The same save on a disk that stays broken: from one move or delete on, every one fails, the
// undoing's too. The message never says that the samples folder holds what it held before
// unless it does, and a folder left mixed is said to be so, naming each file not put back.
TEST_F(Export, OnADiskThatStaysBrokenTheMessageSaysWhatTheSamplesFolderHolds) {
    // Only renames and deletes are made to fail in this test, by joining the two FileStep bits
    // into one mask.
    constexpr unsigned movesAndDeletes =
        static_cast<unsigned>(FileStep::Rename) | static_cast<unsigned>(FileStep::Delete);
    writeEarlierExport();
    // A baseline run with the same mask counts how many of these steps a full save takes.
    saveWithSamples(FileFault{std::numeric_limits<std::size_t>::max(), movesAndDeletes});
    const std::size_t allSteps = stepsCounted;
    std::size_t mixed = 0;
    for (std::size_t k = 1; k <= allSteps; ++k) {
        writeEarlierExport();
        // Lasting keeps the failure on from step k onward, so the undoing's own moves and deletes
        // fail too.
        const QString text = saveWithSamples(FileFault{k, movesAndDeletes, EIO, /*Lasting=*/true});
        // Only runs that end with the file written but the samples not copied are checked here.
        if (!text.contains(QStringLiteral("was written, but its samples could not be copied")))
            continue;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << "step " << k;
        // Whenever the message claims the old contents, the folder is checked to hold exactly the
        // earlier samples.
        if (text.contains(QStringLiteral("The samples folder holds the files it held before."))) {
            EXPECT_EQ(guardSamplesHeld(), earlierSamples)
                << "step " << k << ": " << text.toStdString();
            continue;
        }
        // Otherwise the folder is mixed, and the message must say so and list paths inside the
        // samples folder.
        ++mixed;
        EXPECT_TRUE(text.contains(QStringLiteral(
            "\nThe samples folder is not as it was: each file that could not be put back holds "
            "its new sample or nothing.\n")))
            << "step " << k << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nThese files could not be put back as they "
                                                 "were:\n- ") +
                                  PathText(guardSamples())))
            << "step " << k << ": " << text.toStdString();
    }
    // At least one step must leave the folder mixed, so that branch is exercised at all.
    EXPECT_GE(mixed, 1U);
}

TEST_F(Export, CancelWritesNothing) {
    // A null answer stands for Cancel in the file dialog.
    platform.answerFileDialog(std::nullopt);
    dialog->CdSave_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

class ExportObjects : public Export {
protected:
    // Adds a sixth listed line and writes an object file before entering mode 0, so the object
    // list is read from it.
    void SetUp() override {
        Export::SetUp();
        setLines(6, "S6:\tnew6\tVOL10\t#ca", "S6:\ts6\tVOL10\t");
        WriteBytes(report.ProgramFolder / "Bruitel.too",
                   "* Doors / Portes\r\n" + FormatObjectLine("DOOR", {1, 4, 99}) + "\r\n" +
                       FormatObjectLine("GATE", {4, 6}) + "\r\n" +
                       FormatObjectLine("NOTHING", {7}) + "\r\n* Empty / Vide\r\n" +
                       FormatObjectLine("NONE", {8}) + "\r\n");
        dialog->setMode(0);
        ASSERT_EQ(ids(), (QStringList{"1", "4", "6"}));
    }
};

// Only "Doors" and its two objects appear, since the others name no listed line.
TEST_F(ExportObjects, UntickingAnObjectUnticksRowsSharedWithOthers) {
    ASSERT_EQ(dialog->CbType->count(), 1);
    EXPECT_EQ(dialog->CbType->itemText(0), QStringLiteral("Doors"));
    EXPECT_EQ(texts(dialog->LiOBJ), (QStringList{"DOOR", "GATE"}));
    userTick(dialog->LiOBJ, 0, false);
    // LiSID holds the ids of the current object, DOOR.
    EXPECT_EQ(dialog->LiSID, (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialog->LiLine->currentRow(), 0);
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("3 lines listed - 1 lines selected"));
    userTick(dialog->LiOBJ, 0, true);
    // Ticking DOOR again ticks its rows back on.
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true, true}));
}

TEST_F(ExportObjects, AClickThatLeavesTheTickChangesNoRow) {
    userTick(dialog->LiLine, 2, false);
    dialog->LiOBJ->setCurrentRow(1); // GATE, still ticked
    // Selecting GATE makes it current and moves to its first listed row, but ticks nothing back.
    EXPECT_EQ(dialog->LiSID, (std::vector<std::string>{"4", "6"}));
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(dialog->LiLine->currentRow(), 1);
}

TEST_F(ExportObjects, ASecondClickOnTheCurrentObjectShowsItsFirstLineAgain) {
    // The dialog must be shown so item rectangles exist for the mouse clicks.
    dialog->show();
    dialog->CdOBJ_Click();
    QListWidget* objects = dialog->LiOBJ;
    // A click on the name, away from the check box, as the user clicks to look at an object.
    const auto clickName = [objects](int row) {
        // Clicking 4 pixels in from the right edge lands on the name, away from the check box at
        // the left.
        const QRect rect = objects->visualItemRect(objects->item(row));
        QTest::mouseClick(objects->viewport(), Qt::LeftButton, {},
                          QPoint(rect.right() - 4, rect.center().y()));
    };
    clickName(1); // GATE: sounds 4 and 6
    ASSERT_EQ(objects->currentRow(), 1);
    EXPECT_EQ(dialog->LiLine->currentRow(), 1);
    // The row is moved away by hand; clicking the same object again must come back to its first
    // line, row 1.
    dialog->LiLine->setCurrentRow(2);
    clickName(1);
    EXPECT_EQ(dialog->LiLine->currentRow(), 1);
    EXPECT_EQ(dialog->LiSID, (std::vector<std::string>{"4", "6"}));
    // neither click touched a tick
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ticks(objects), (std::vector<bool>{true, true}));
}

TEST_F(ExportObjects, TheObjectListEndsAtTheFirstObjectWithoutAName) {
    // An object with an empty name sits between DOOR and GATE.
    WriteBytes(report.ProgramFolder / "Bruitel.too",
               "* Doors / Portes\r\n" + FormatObjectLine("DOOR", {1}) + "\r\n" +
                   FormatObjectLine("", {4}) + "\r\n" + FormatObjectLine("GATE", {6}) + "\r\n");
    // setMode(0) reads the object file again, so the list shows only DOOR.
    dialog->setMode(0);
    EXPECT_EQ(texts(dialog->LiOBJ), QStringList{"DOOR"});
}

TEST_F(ExportObjects, SelectAndUnselectAll) {
    // The objects button shows the object panel that the rest of the test checks.
    dialog->CdOBJ_Click();
    EXPECT_FALSE(dialog->LiOBJ->isHidden());
    dialog->CdEfface_Click();
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ticks(dialog->LiOBJ), (std::vector<bool>{false, false}));
    // With nothing ticked, both Save and the objects button are disabled, as with an empty list.
    EXPECT_FALSE(dialog->CdSave->isEnabled());
    EXPECT_FALSE(dialog->CdOBJ->isEnabled());
    dialog->CdSelect_Click();
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true, true}));
    // The panel comes back as it was left when mode 0 is chosen again.
    dialog->setMode(1);
    // Leaving mode 0 hides the object panel, and returning to mode 0 shows it again.
    EXPECT_TRUE(dialog->LiOBJ->isHidden());
    dialog->setMode(0);
    EXPECT_FALSE(dialog->LiOBJ->isHidden());
}

TEST_F(Export, CommandOpensTheDialogThroughTheProgramsWiring) {
    // WireProgram connects the form's command, and the dialog hook rejects whatever dialog is
    // shown.
    WireProgram(*form);
    platform.onDialog([](QDialog& shown) {
        auto* exportDialog = dynamic_cast<FmExport*>(&shown);
        EXPECT_NE(exportDialog, nullptr);
        return static_cast<int>(QDialog::Rejected);
    });
    form->CdExport_Click();
    // dialogsShown records the class name of each dialog opened.
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmExport")}));

    // With no letters, the command shows a message with the export title instead of opening the
    // dialog, so the count stays at one.
    form->setLetterText({});
    platform.expectMessage(MessageAnswer::Ok);
    form->CdExport_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Export/Backup modifications"));
    EXPECT_EQ(platform.dialogsShown.size(), 1U);
}

} // namespace
} // namespace bruitel::edittest
