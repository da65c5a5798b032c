// The import dialog and the import command on a main window loaded on a generated workspace.

#include "ExchangeWindowFixture.h"

#include "DiskTree.h"
#include "app/Wiring.h"
#include "exchange/FmImport.h"
#include "soundtable/FileSystem.h"
#include "widgets/FolderText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cerrno>
#include <fstream>
#include <limits>
#include <map>

namespace bruitel::edittest {
namespace {

class Import : public ExchangeWindow {
protected:
    void SetUp() override {
        ExchangeWindow::SetUp();
        folder = temp.path() / "shared";
        fs::create_directories(folder);
        setLines(1, "OLD1:\told1\tVOL10\t#ab #g", "OLD1:\told1\tVOL10\t#g");
        setLines(2, "OLD2:\told2\tVOL10\t", "OLD2:\told2\tVOL10\t");
        // Tests that switch language, protection or file rebuild the dialog the same way before
        // reading a file.
        dialog = std::make_unique<FmImport>(form->Link);
    }
    // Writes the content as raw bytes, so CR, LF and quotes reach the reader unchanged. Returns
    // the full path for ReadFile.
    fs::path writeFile(const std::string& name, const std::string& content) {
        WriteBytes(folder / name, content);
        return folder / name;
    }
    // Three records in the quoted "index","line" form, each ending in CRLF. Records 1 and 2 carry
    // "#g" and record 3 has no tags. The stem "guard" is what the tests' "guard_Samples" folders
    // match.
    fs::path exchangeFile() {
        return writeFile("guard.tox", "\"1\",\"NEW1:\tn1 n2\tVOL50\t#g\"\r\n"
                                      "\"2\",\"NEW2:\tn3\tVOL20\t#g\"\r\n"
                                      "\"3\",\"NEW3:\tn1\t\"\r\n");
    }

    // Folder that holds the written exchange files and, in some tests, a samples folder named
    // after the file's stem.
    fs::path folder;
    // Dialog under test. Tests that need a clean state replace it.
    std::unique_ptr<FmImport> dialog;
};

TEST_F(Import, ReadingListsEveryLineSelectedAndExpands) {
    // Before any file is read, Open is disabled and the window is still small.
    EXPECT_FALSE(dialog->CdOpen->isEnabled());
    EXPECT_FALSE(dialog->WindowExpanded);
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    EXPECT_EQ(dialog->LiLine->count(), 3);
    // Each row is a blank, then the index in a five-character column, then the line: " 1" padded
    // to " 1    ".
    EXPECT_TRUE(dialog->LiLine->item(0)->text().startsWith(QStringLiteral(" 1    NEW1:")));
    EXPECT_EQ(ticks(dialog->LiLine), (std::vector<bool>{true, true, true}));
    // The indicator counts listed rows, then ticked rows.
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("3 lines listed - 3 lines selected"));
    // A ".tox" file puts the dialog in import mode.
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("IMPORT"));
    EXPECT_EQ(dialog->CdOpen->toolTip(), QStringLiteral("Import"));
    EXPECT_TRUE(dialog->WindowExpanded);
    EXPECT_EQ(dialog->LiLine->currentRow(), 0);
    EXPECT_TRUE(dialog->CdPlay2->isEnabled());
    EXPECT_TRUE(dialog->CkSamp->isHidden()); // no samples folder beside the file
    // Clearing the selection unticks every row, so the selected count falls to 0 and Open is
    // disabled again.
    dialog->CdEfface_Click();
    EXPECT_FALSE(dialog->CdOpen->isEnabled());
    EXPECT_EQ(dialog->LbIndic->text(), QStringLiteral("3 lines listed - 0 lines selected"));
}

TEST_F(Import, TheIdColumnShowsTheIndexAsWritten) {
    ASSERT_TRUE(dialog->ReadFile(writeFile("ids.tox", "\"007\",\"NEW7:\tn1\t\"\r\n"
                                                      "\"12\",\"NEW12:\tn1\t\"\r\n"
                                                      "\"000003\",\"NEW3:\tn1\t\"\r\n")));
    const QStringList rows = texts(dialog->LiLine);
    ASSERT_EQ(rows.size(), 3);
    // "007" fills three of the five columns and two blanks follow, giving " 007  NEW7:".
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral(" 007  NEW7:"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral(" 12   NEW12:"))) << rows[1].toStdString();
    // cut to the column's 5 characters
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral(" 00000NEW3:"))) << rows[2].toStdString();
    // the lines still go to the sounds their indexes name
    ASSERT_EQ(dialog->Records.size(), 3u);
    // The numeric index drops the leading zeros: "007" gives 7 and "000003" gives 3.
    EXPECT_EQ(dialog->Records[0].SoundId, 7);
    EXPECT_EQ(dialog->Records[1].SoundId, 12);
    EXPECT_EQ(dialog->Records[2].SoundId, 3);
}

TEST_F(Import, ImportMergesKeepingTheReceiversTags) {
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    // Unticks row 2, record NEW3, so only records 1 and 2 are imported.
    userTick(dialog->LiLine, 2, false);
    // Queues a Yes answer for the confirmation with exactly this text.
    platform.expectMessage(QStringLiteral("Import lines and apply [#ca] letter"),
                           MessageAnswer::Yes);
    dialog->CdOpen_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Import"));
    // The file's "#g" is merged into the receiver's "#ab #g" without doubling, and "#ca" is
    // appended: "#ab #g #ca".
    EXPECT_EQ(line(1), "NEW1:\tn1 n2\tVOL50\t#ab #g #ca");
    EXPECT_EQ(line(2), "NEW2:\tn3\tVOL20\t#g #ca");
    EXPECT_EQ(line(3), "S3:\ts3\tVOL10\t");
    EXPECT_TRUE(form->ImportDone);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(Import, RestoreReplacesWholeAndDuplicatesApplyInTurn) {
    // The upper-case ".TOB" extension still selects restore mode.
    const fs::path file = writeFile("mine.TOB", "\"1\",\"BACK1:\tb1\tVOL10\t#g\"\r\n"
                                                "\"2\",\"FIRST:\tf\t\"\r\n"
                                                "\"2\",\"SECOND:\ts\t#xy\"\r\n");
    // A samples folder exists beside the backup, yet the restore still hides the samples box.
    fs::create_directories(folder / "mine_Samples");
    ASSERT_TRUE(dialog->ReadFile(file));
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("RESTORE"));
    EXPECT_TRUE(dialog->CkSamp->isHidden()); // a backup never offers samples
    platform.expectMessage(QStringLiteral("Restore all lines."), MessageAnswer::Yes);
    dialog->CdOpen_Click();
    // A restore replaces the whole line: the receiver's "#ab" is gone and only the file's "#g"
    // remains.
    EXPECT_EQ(line(1), "BACK1:\tb1\tVOL10\t#g");
    // Both records for index 2 apply in file order, so the later record, SECOND, is what stays.
    EXPECT_EQ(line(2), "SECOND:\ts\t#xy");
}

// A protected ("don't use") line is never changed by an import or a restore; the confirmation
// names the ones a selected line would have changed.
TEST_F(Import, ProtectedLinesAreSkippedAndNamedInTheConfirmation) {
    // Sounds 27 and 59 start out protected.
    ASSERT_TRUE(IsEmptySound(form->Model, 27));
    ASSERT_TRUE(IsEmptySound(form->Model, 59));
    // Gives sound 27 visible text, so any change to it would show.
    setLines(27, "P27:\tp\tVOL10\t#g", "P27:\tp\tVOL10\t#g");
    // Record 59 repeats the current line. A restore would therefore change nothing, while an
    // import would still append "#ca".
    const std::string line59 = line(59);
    const std::string file = "\"27\",\"NEW27:\tn\tVOL50\t#g\"\r\n"
                             "\"2\",\"NEW2:\tn3\tVOL20\t#g\"\r\n"
                             "\"59\",\"" +
                             line59 + "\"\r\n"; // changes nothing on a restore
    // The same content is run once as an import and once as a restore.
    for (const char* name : {"guard.tox", "guard.tob"}) {
        SCOPED_TRACE(name);
        const bool restore = std::string(name).ends_with("tob");
        setLines(2, "OLD2:\told2\tVOL10\t", "OLD2:\told2\tVOL10\t");
        dialog = std::make_unique<FmImport>(form->Link);
        ASSERT_TRUE(dialog->ReadFile(writeFile(name, file)));
        // Only IDs that a selected line would change are named: 59 is named for the import, where
        // "#ca" would change it, but not for the restore.
        const QString ids = restore ? QStringLiteral("27") : QStringLiteral("27, 59");
        platform.expectMessage(
            (restore ? QStringLiteral("Restore all lines.")
                     : QStringLiteral("Import lines and apply [#ca] letter")) +
                QStringLiteral("\r\n\r\nThese protected sound IDs will not be changed: ") + ids,
            MessageAnswer::Yes);
        dialog->CdOpen_Click();
        EXPECT_EQ(line(27), "P27:\tp\tVOL10\t#g");
        EXPECT_EQ(line(59), line59);
        EXPECT_EQ(line(2), restore ? "NEW2:\tn3\tVOL20\t#g" : "NEW2:\tn3\tVOL20\t#g #ca");
        EXPECT_TRUE(form->ImportDone);
        // Cleared so the next pass can check that the flag is set again.
        form->ImportDone = false;
    }
    // In French, and with the protection lifted by the preference nothing is skipped.
    form->setLanguage(DisplayLanguage::French);
    dialog = std::make_unique<FmImport>(form->Link);
    ASSERT_TRUE(dialog->ReadFile(writeFile("guard.tob", file)));
    // The French confirmation also names 27. Answering No applies nothing, and the next dialog
    // reads the same file again.
    platform.expectMessage(QString::fromUtf8("Restaurer toutes les lignes.\r\n\r\nCes ID de sons "
                                             "protégés ne seront pas modifiés : 27"),
                           MessageAnswer::No);
    dialog->CdOpen_Click();
    // With protection lifted, the confirmation loses its protected-ID paragraph and sound 27 takes
    // the file's line.
    SetEmptySoundIds(form->Model, true);
    dialog = std::make_unique<FmImport>(form->Link);
    ASSERT_TRUE(dialog->ReadFile(writeFile("guard.tob", file)));
    platform.expectMessage(QStringLiteral("Restaurer toutes les lignes."), MessageAnswer::Yes);
    dialog->CdOpen_Click();
    EXPECT_EQ(line(27), "NEW27:\tn\tVOL50\t#g");
}

// The samples of a protected line, which the import skips, are neither listed nor copied; one
// that an imported line names too is.
TEST_F(Import, AProtectedLinesSamplesAreNotCopied) {
    ASSERT_TRUE(IsEmptySound(form->Model, 27));
    const std::string line27 = line(27);
    const fs::path from = folder / "guard_Samples";
    fs::create_directories(from);
    // Each sample beside the file holds "new " followed by its name, so the tests can tell which
    // copy ended up installed.
    for (const char* name : {"p27.wav", "shared.wav", "n3.wav"})
        WriteBytes(from / name, std::string("new ") + name);
    // Installed versions of p27 and shared, which must stay or be replaced according to the lines
    // that name them.
    WriteBytes(samples / "p27.wav", "old p27");
    WriteBytes(samples / "shared.wav", "old shared");
    // Record 27, which is protected, names p27 and shared. Record 2 names shared and n3.
    ASSERT_TRUE(
        dialog->ReadFile(writeFile("guard.tox", "\"27\",\"NEW27:\tp27 shared\tVOL50\t#g\"\r\n"
                                                "\"2\",\"NEW2:\tshared n3\tVOL20\t#g\"\r\n")));
    dialog->setSamplesTicked(true);
    // p27 is missing from the sample list because only the skipped record names it. shared is
    // listed through record 2.
    EXPECT_EQ(texts(dialog->LiIncluS), (QStringList{"shared", "n3"}));
    EXPECT_EQ(dialog->LbIncluS->text(), QStringLiteral("2 / 2 samples"));
    platform.expectMessage(QStringLiteral("Import lines and apply [#ca] letter\r\n\r\nCopy "
                                          "selected Samples Files to\r\n") +
                               MessageFolder(samples) +
                               QStringLiteral("\r\n\r\nThese protected sound IDs will not be "
                                              "changed: 27"),
                           MessageAnswer::Yes);
    dialog->CdOpen_Click();
    // p27 keeps its old bytes, since only the protected line asked for it.
    EXPECT_EQ(ReadBytes(samples / "p27.wav"), "old p27");
    // shared is replaced, because record 2, which is imported, names it too.
    EXPECT_EQ(ReadBytes(samples / "shared.wav"), "new shared.wav");
    EXPECT_EQ(ReadBytes(samples / "n3.wav"), "new n3.wav");
    EXPECT_EQ(line(27), line27);
    EXPECT_EQ(line(2), "NEW2:\tshared n3\tVOL20\t#g #ca");
    EXPECT_TRUE(form->ImportDone);
}

// Sample names are checked only where samples are copied: a backup holding a sample named like
// a device or holding ":" restores; an import that would copy such a sample is refused whole.
TEST_F(Import, UnsafeSampleNamesAreRefusedOnlyWhenCopied) {
    // "aux" is named like a device and "C:x" holds a colon. n3 is an ordinary name.
    const std::string content = "\"1\",\"AUX1:\taux\tVOL10\t#ab\"\r\n"
                                "\"2\",\"COLON:\tC:x n3\tVOL20\t#g\"\r\n";
    // A restore copies no samples, so the names are not checked and both lines are restored as
    // written.
    ASSERT_TRUE(dialog->ReadFile(writeFile("mine.tob", content)));
    platform.expectMessage(QStringLiteral("Restore all lines."), MessageAnswer::Yes);
    dialog->CdOpen_Click();
    EXPECT_EQ(line(1), "AUX1:\taux\tVOL10\t#ab");
    EXPECT_EQ(line(2), "COLON:\tC:x n3\tVOL20\t#g");

    setLines(1, "OLD1:\told1\tVOL10\t#ab #g", "OLD1:\told1\tVOL10\t#g");
    form->ImportDone = false;
    // A folder named after the stem "shared" makes the import offer samples, among them n3.
    fs::create_directories(folder / "shared_Samples");
    WriteBytes(folder / "shared_Samples" / "n3.wav", "new n3");
    dialog = std::make_unique<FmImport>(form->Link);
    ASSERT_TRUE(dialog->ReadFile(writeFile("shared.tox", content)));
    dialog->setSamplesTicked(true);
    const std::vector<std::string> before = form->Model.LiText;
    // The refusal lists every unsafe name that is ticked and states that nothing changed.
    platform.expectMessage(QStringLiteral("These sample names cannot name a file in the samples "
                                          "folder:\naux\nC:x\nUntick them or the Samples Files. "
                                          "Nothing was changed."),
                           MessageAnswer::Ok);
    dialog->CdOpen_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Import"));
    // The whole import is refused: the table is untouched, n3 is not copied and ImportDone stays
    // false.
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(fs::exists(samples / "n3.wav"));
    EXPECT_FALSE(form->ImportDone);
    // Unticked, the unsafe samples are not copied and the lines are imported.
    userTick(dialog->LiIncluS, 0, false);
    userTick(dialog->LiIncluS, 1, false);
    // Queues Yes for whatever confirmation text comes next.
    platform.expectMessage(MessageAnswer::Yes);
    dialog->CdOpen_Click();
    EXPECT_EQ(ReadBytes(samples / "n3.wav"), "new n3");
    // Receiver "#ab #g" merged with the file's "#ab" gives "#ab #g #ca".
    EXPECT_EQ(line(1), "AUX1:\taux\tVOL10\t#ab #g #ca");
    EXPECT_TRUE(form->ImportDone);
}

TEST_F(Import, NoToTheConfirmationChangesNothing) {
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    const std::vector<std::string> before = form->Model.LiText;
    // Answering No to the confirmation must leave the table, the flag and the dialog result as
    // they were.
    platform.expectMessage(MessageAnswer::No);
    dialog->CdOpen_Click();
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->ImportDone);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(Import, SamplesFollowTheLineSelection) {
    // The upper-case folder name still matches the stem "guard".
    fs::create_directories(folder / "GUARD_SAMPLES");
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    // The samples box is shown because the folder exists. The sample list stays hidden until the
    // box is ticked.
    ASSERT_FALSE(dialog->CkSamp->isHidden());
    EXPECT_TRUE(dialog->LiIncluS->isHidden());
    dialog->setSamplesTicked(true);
    EXPECT_FALSE(dialog->LiIncluS->isHidden());
    // Names are listed line by line in record order: n1 and n2 from record 1, n3 from record 2, n1
    // from record 3. A name repeated across lines is listed again.
    EXPECT_EQ(texts(dialog->LiIncluS), (QStringList{"n1", "n2", "n3", "n1"}));
    EXPECT_EQ(dialog->LbIncluS->text(), QStringLiteral("4 / 4 samples"));
    userTick(dialog->LiIncluS, 1, false);
    // The label reads listed / ticked: after n2 is unticked, 4 / 3.
    EXPECT_EQ(dialog->LbIncluS->text(), QStringLiteral("4 / 3 samples"));
    // Unselecting a line drops its samples and selects every sample again.
    userTick(dialog->LiLine, 1, false);
    EXPECT_EQ(texts(dialog->LiIncluS), (QStringList{"n1", "n2", "n1"}));
    EXPECT_EQ(ticks(dialog->LiIncluS), (std::vector<bool>{true, true, true}));
    // The row's first sample becomes the current sample.
    dialog->LiLine->setCurrentRow(2);
    EXPECT_EQ(dialog->LiIncluS->currentRow(), 0);
    // Unticking the samples box empties the sample list.
    dialog->setSamplesTicked(false);
    EXPECT_EQ(dialog->LiIncluS->count(), 0);
}

TEST_F(Import, CopiesTheChosenSamplesOverTheInstalledOnes) {
    const fs::path from = folder / "guard_Samples";
    fs::create_directories(from);
    WriteBytes(from / "n1.wav", "new n1");
    // The names beside the file differ in case from the installed ones.
    WriteBytes(from / "N3.WAV", "new n3");
    WriteBytes(samples / "N1.WAV", "old n1");
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    dialog->setSamplesTicked(true);
    // Row 2 is n3, so only n1 is copied.
    userTick(dialog->LiIncluS, 2, false); // n3 not copied
    platform.expectMessage(QStringLiteral("Import lines and apply [#ca] letter\r\n\r\nCopy "
                                          "selected Samples Files to\r\n") +
                               MessageFolder(samples),
                           MessageAnswer::Yes);
    dialog->CdOpen_Click();
    // The copy writes over the installed file under its existing name, N1.WAV, so no lower-case
    // n1.wav appears.
    EXPECT_EQ(ReadBytes(samples / "N1.WAV"), "new n1");
    EXPECT_FALSE(fs::exists(samples / "n1.wav"));
    EXPECT_FALSE(fs::exists(samples / "N3.WAV"));
    EXPECT_TRUE(form->ImportDone);
}

TEST_F(Import, AFailedSampleCopyAppliesNothing) {
    const fs::path from = folder / "guard_Samples";
    fs::create_directories(from);
    WriteBytes(from / "n1.wav", "new n1");
    WriteBytes(samples / "n1.wav", "old n1");
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    dialog->setSamplesTicked(true);
    const std::vector<std::string> before = form->Model.LiText;
    // Two answers are queued: Yes for the confirmation, then Ok for the error report.
    platform.expectMessage(MessageAnswer::Yes);
    platform.expectMessage(MessageAnswer::Ok);
    // A predicate that returns true for every path makes each write fail. It is reset to nullptr
    // afterwards so later writes behave normally.
    SetWriteFaultForTesting([](const fs::path&) { return true; });
    dialog->CdOpen_Click();
    SetWriteFaultForTesting(nullptr);
    // The error report names the sample that could not be written.
    EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("n1.wav")));
    EXPECT_EQ(ReadBytes(samples / "n1.wav"), "old n1");
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->ImportDone);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // The busy cursor is gone even though the copy failed.
    EXPECT_FALSE(platform.busyCursor);
}

// The import with its samples, each step of the disk failing in turn: either every chosen
// sample is replaced and the lines applied, or no sample and no line changes, and the message
// says which.
TEST_F(Import, EveryStepOfTheSampleCopiesAppliesAllOrNothing) {
    const fs::path from = folder / "guard_Samples";
    const std::vector<std::string> table = form->Model.LiText;
    // Resets both folders and the table before each attempt. N1 and n3 are installed with old
    // bytes, and N2 does not exist yet.
    const auto write = [&] {
        fs::remove_all(from);
        fs::create_directories(from);
        WriteBytes(from / "n1.wav", "new n1");
        WriteBytes(from / "N2.WAV", "new n2");
        WriteBytes(from / "n3.wav", "new n3");
        for (const char* name : {"N1.WAV", "N2.WAV", "n3.wav"})
            fs::remove(samples / name);
        WriteBytes(samples / "N1.WAV", "old n1");
        WriteBytes(samples / "n3.wav", "old n3");
        form->Model.LiText = table;
        form->ImportDone = false;
    };
    const auto held = [&] {
        std::map<std::string, std::string> files;
        for (const char* name : {"N1.WAV", "N2.WAV", "n3.wav"})
            files[name] = fs::exists(samples / name) ? ReadBytes(samples / name) : "<none>";
        return files;
    };
    const std::map<std::string, std::string> oldSamples = {
        {"N1.WAV", "old n1"}, {"N2.WAV", "<none>"}, {"n3.wav", "old n3"}};
    const std::map<std::string, std::string> newSamples = {
        {"N1.WAV", "new n1"}, {"N2.WAV", "new n2"}, {"n3.wav", "new n3"}};
    std::size_t steps = 0;
    // Runs one full import with the given disk failure injected. It records how many file steps
    // were counted and returns the second message, the report after the confirmation, or an empty
    // text if none came.
    const auto import = [&](std::optional<FileFault> fault) {
        dialog = std::make_unique<FmImport>(form->Link);
        EXPECT_TRUE(dialog->ReadFile(exchangeFile()));
        dialog->setSamplesTicked(true);
        platform.messages.clear();
        platform.expectMessage(MessageAnswer::Yes);
        platform.expectMessage(MessageAnswer::Ok);
        SetFileFaultForTesting(fault);
        dialog->CdOpen_Click();
        steps = FileStepsCountedForTesting();
        SetFileFaultForTesting(std::nullopt);
        platform.messageAnswers.clear(); // the OK of a report that did not come
        return platform.messages.size() > 1 ? platform.messages[1].text : QString();
    };

    write();
    import(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_EQ(held(), newSamples);
    const std::vector<std::string> applied = form->Model.LiText;
    ASSERT_NE(applied, table);
    const std::size_t allSteps = steps;
    ASSERT_GT(allSteps, 8U);
    for (std::size_t k = 1; k <= allSteps; ++k) {
        write();
        // Fails step k and alternates the error: EROFS for even k, ENOSPC for odd k.
        const QString text = import(FileFault{k, AllFileSteps, k % 2 == 0 ? EROFS : ENOSPC});
        // Whether any of the import's own files were left in the samples folder.
        const bool leftovers = !testing_support::OurLeftovers(samples).empty();
        // Each step must end in one of two states. Either every sample is new and the lines are
        // applied, possibly with a leftover report, or nothing changed at all.
        if (held() == newSamples) {
            EXPECT_EQ(form->Model.LiText, applied) << "step " << k;
            EXPECT_TRUE(form->ImportDone) << "step " << k;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << "step " << k;
            // A report appears exactly when leftovers remain.
            EXPECT_EQ(text.isEmpty(), !leftovers) << "step " << k;
            if (leftovers) {
                EXPECT_TRUE(text.startsWith(QStringLiteral(
                    "The samples were copied and the lines imported.\nThese could not be "
                    "removed:\n- ")))
                    << "step " << k << ": " << text.toStdString();
            }
            continue;
        }
        // Rollback branch: the old samples are back, no leftovers remain, the table is untouched
        // and a critical report explains what happened.
        EXPECT_EQ(held(), oldSamples) << "step " << k;
        EXPECT_FALSE(leftovers) << "step " << k;
        EXPECT_EQ(form->Model.LiText, table) << "step " << k;
        EXPECT_FALSE(form->ImportDone) << "step " << k;
        EXPECT_NE(dialog->result(), QDialog::Accepted) << "step " << k;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The samples could not be copied into [") +
                                    PathText(samples) + QStringLiteral("]:\n")))
            << "step " << k << ": " << text.toStdString();
        EXPECT_TRUE(
            text.endsWith(QStringLiteral("\nNo sample was replaced and no line was imported.")))
            << "step " << k << ": " << text.toStdString();
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
        EXPECT_FALSE(platform.busyCursor);
    }
}

TEST_F(Import, AHostileFileIsRefusedAndTheListsStay) {
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    // Each content must be refused: a negative index, index 9999, a third field, a field that ends
    // in a doubled quote and never closes, a record cut off before its closing quote, and a line
    // without a colon that ends in a bare LF.
    const std::vector<std::string> cases = {
        "\"-1\",\"A:\"\r\n",     "\"9999\",\"A:\"\r\n", "\"1\",\"A:\",\"B:\"\r\n",
        "\"1\",\"A:\tb\"\"\r\n", "\"1\",\"A:\tb",       "\"1\",\"NOCOLON\"\n",
    };
    for (const std::string& content : cases) {
        const fs::path file = writeFile("bad.tox", content);
        platform.expectMessage(MessageAnswer::Ok);
        EXPECT_FALSE(dialog->ReadFile(file)) << content;
        EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("bad.tox"))) << content;
        // The three rows and the file name of the previous good read survive the refused read.
        EXPECT_EQ(dialog->LiLine->count(), 3) << content;
        EXPECT_EQ(dialog->ImportFileName, "guard.tox");
    }
    EXPECT_EQ(line(1), "OLD1:\told1\tVOL10\t#ab #g");

    // A huge file and one that cannot be read (a folder) are refused the same way.
    const fs::path huge = folder / "huge.tox";
    {
        // Appends records until the size has passed MaxExchangeFileBytes, so the file exceeds the
        // limit by at most one record.
        std::ofstream out(huge, std::ios::binary);
        const std::string record = "\"1\",\"A:\ta\t\"\r\n";
        for (std::size_t written = 0; written <= MaxExchangeFileBytes; written += record.size())
            out << record;
    }
    // A directory named like an exchange file, which cannot be read as one.
    fs::create_directories(folder / "folder.tox");
    for (const fs::path& file : {huge, folder / "folder.tox"}) {
        platform.expectMessage(MessageAnswer::Ok);
        EXPECT_FALSE(dialog->ReadFile(file));
        // The refusal names the file.
        EXPECT_TRUE(platform.lastMessage().text.contains(PathText(file.filename())));
        EXPECT_EQ(dialog->LiLine->count(), 3);
    }
}

TEST_F(Import, SpeaksFrench) {
    form->setLanguage(DisplayLanguage::French);
    dialog = std::make_unique<FmImport>(form->Link);
    EXPECT_EQ(dialog->LbTitRefW->text(), QStringLiteral("Importer/Restaurer une sauvegarde"));
    ASSERT_TRUE(dialog->ReadFile(writeFile("g.tob", "\"1\",\"A:\ta\t\"\r\n")));
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("RESTAURER"));
    // The French indicator keeps the plural form even for one line: "1 lignes listées".
    EXPECT_EQ(dialog->LbIndic->text(),
              QString::fromUtf8("1 lignes listées - 1 lignes sélectionnées"));
    platform.expectMessage(QStringLiteral("Restaurer toutes les lignes."), MessageAnswer::No);
    dialog->CdOpen_Click();
    // The message title is the French word for the mode.
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Restaurer"));
}

TEST_F(Import, PlaysTheInstalledSampleNotTheOneBesideTheFile) {
    fs::create_directories(folder / "guard_Samples");
    WriteBytes(folder / "guard_Samples" / "n1.wav", "beside");
    // Installs an n1.wav of its own in the samples folder. The copy beside the file holds
    // "beside".
    writeWav("n1.wav");
    ASSERT_TRUE(dialog->ReadFile(exchangeFile()));
    dialog->LiLine_GotFocus();
    // Row 2, NEW3, names n1.
    dialog->LiLine->setCurrentRow(2);
    dialog->CdPlay2_Click();
    ASSERT_EQ(platform.playedSamples.size(), 1U);
    // The played path lies in the installed samples folder, not in guard_Samples.
    EXPECT_TRUE(platform.playedSamples[0].startsWith(PathText(samples)));
}

// Wires the program so that CdImport_Click shows the dialog. It clears the pending flag and saves
// the sound list marks, so both can be compared afterwards.
class ImportCommand : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        WireProgram(*form);
        form->Model.ModificationsPending = false;
        marks = form->Model.SoundList;
    }
    std::vector<SoundListItem> marks;
};

TEST_F(ImportCommand, AppliedImportMarksLinesAndCountsAsNotApplied) {
    const fs::path file = exchangeFile();
    // The handler drives the shown dialog: it answers the file picker with the exchange file,
    // confirms the import and returns the dialog's result.
    platform.onDialog([&](QDialog& shown) {
        auto* import = dynamic_cast<FmImport*>(&shown);
        EXPECT_NE(import, nullptr);
        if (!import)
            return static_cast<int>(QDialog::Rejected);
        platform.answerFileDialog(PathText(file));
        import->CdFile_Click();
        platform.expectMessage(MessageAnswer::Yes);
        import->CdOpen_Click();
        return import->result();
    });
    form->CdImport_Click();
    // Exactly one dialog, the import dialog, is shown.
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmImport")}));
    // After an applied import, the command leaves ImportDone cleared and marks the table as having
    // pending changes.
    EXPECT_FALSE(form->ImportDone);
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_EQ(line(2), "NEW2:\tn3\tVOL20\t#g #ca");
    EXPECT_TRUE(form->Model.SoundList[2].Ticked);
    EXPECT_EQ(form->soundIndex(), 0);
}

TEST_F(ImportCommand, ClosedWithoutApplyingLeavesMarksAndPendingAlone) {
    platform.onDialog([&](QDialog& shown) {
        auto* import = dynamic_cast<FmImport*>(&shown);
        if (import) {
            EXPECT_TRUE(import->ReadFile(exchangeFile()));
            import->CdStop_Click();
        }
        return static_cast<int>(QDialog::Rejected);
    });
    form->CdImport_Click();
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(form->Model.SoundList, marks);
    EXPECT_EQ(line(1), "OLD1:\told1\tVOL10\t#ab #g");
}

} // namespace
} // namespace bruitel::edittest
