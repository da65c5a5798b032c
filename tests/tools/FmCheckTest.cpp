// The samples check, opened on a main window loaded on a generated workspace whose samples
// folder the tests fill themselves.

#include "../app/EditWindowFixture.h"
#include "widgets/ControlColors.h"

#include "tools/FmCheck.h"

#include "qt/PaintRecorder.h"
#include "widgets/FolderText.h"
#include "widgets/RepaintThrottle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace bruitel::edittest {
namespace {

// An empty mark column: every check column in a row is nine characters wide.
const QString Blank9 = QString(9, QLatin1Char(' '));

// Pads to 27 characters and, with truncation on, cuts longer names, so a 30-character name keeps
// only its first 27.
QString Name27(const QString& name) {
    return name.leftJustified(27, QLatin1Char(' '), true);
}

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Each test starts from an empty samples folder plus a separate empty folder named other for the
// folder-choice tests.
class SamplesCheck : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        fs::create_directories(samples);
        // Removes whatever the loaded workspace left in the samples folder, so only the files a
        // test writes are checked.
        for (const auto& entry : fs::directory_iterator(samples))
            fs::remove_all(entry.path());
        other = temp.path() / "other";
        fs::create_directories(other);
    }

    // Tests call this after writing their files, so the dialog opens on the folder's final
    // contents.
    void open() { check = std::make_unique<FmCheck>(form->Link); }
    // The wrong files of the check tests: each fails its own criteria.
    void writeMixedFolder() {
        // Passes every criterion, so it must never appear among the rows of wrong files.
        writeWav("good.wav");
        testing::WavFormat stereo;
        stereo.Channels = 2;
        writeWav("stereo.wav", stereo);
        testing::WavFormat listed;
        listed.ListChunkBeforeData = true;
        writeWav("LOUD.WAV", listed);
        WriteBytes(samples / "short.wav", "RIFF");
        // 30 bytes of a correct header: only the "data" chunk is missing.
        WriteBytes(samples / "cut.wav", testing::MakeWavBytes({}).substr(0, 30));
    }
    // Appending an empty path adds the trailing separator that CheckDir also carries, as samples /
    // "" shows.
    QString folderText(const fs::path& folder) const { return PathText(folder / ""); }

    std::unique_ptr<FmCheck> check;
    fs::path other;
};

TEST_F(SamplesCheck, OpensCollapsedOnTheSamplesFolder) {
    open();
    EXPECT_EQ(check->CheckDir, samples / "");
    EXPECT_EQ(check->LbRep->text(), folderText(samples));
    EXPECT_FALSE(check->Expanded);
    EXPECT_EQ(check->PendingList, "");
    // Collapsed heights; expanding gives 602 and 549, as the check test shows.
    EXPECT_EQ(check->height(), 226);
    EXPECT_EQ(check->Picture2->height(), 173);
    EXPECT_TRUE(check->ImPlus[0]->isHidden());
    EXPECT_FALSE(check->CdPlay->isEnabled());
    EXPECT_FALSE(check->CdStopS->isEnabled());
    EXPECT_EQ(check->LbCheckL->text(), QStringLiteral("                          S A M P L E S"));
    EXPECT_EQ(check->LbCheckL2->text(), QStringLiteral("File name"));
    EXPECT_EQ(check->LbTitre->text(), QStringLiteral("Check/Visualize a Samples Directory"));
    EXPECT_EQ(check->CdLook->toolTip(), QStringLiteral("Check'"));
    EXPECT_EQ(check->Label2->text(), QStringLiteral("INFO"));
    EXPECT_EQ(check->LbCheckT->text(), QString());
    EXPECT_EQ(ToColorValue(BackColor(check->LiCheck)), form->Colors[2].Back);
}

TEST_F(SamplesCheck, FrenchTexts) {
    form->setLanguage(DisplayLanguage::French);
    open();
    EXPECT_EQ(check->LbTitre->text(), QStringLiteral("Contrôler/Visualiser un répertoire Samples"));
    EXPECT_EQ(check->LbTRep->text(), QStringLiteral("Nom du Répertoire"));
    EXPECT_EQ(check->CdPlay->toolTip(), QStringLiteral("Jouer le Sample"));
    check->CdLook_Click();
    EXPECT_EQ(check->Label2->text(), QStringLiteral("INFO - CONTROLER"));
    check->ImPlus_Click();
    EXPECT_EQ(check->LbCheckL2->text(),
              QStringLiteral("Nom fichier                  Mono     PCM      22050Khz En-tête"));
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("Aucun problème rencontré"));
}

TEST_F(SamplesCheck, CheckListsEachWrongFileWithItsMarks) {
    writeMixedFolder();
    open();
    check->CdLook_Click();
    EXPECT_EQ(check->Label2->text(), QStringLiteral("INFO - CHECK"));
    EXPECT_EQ(check->PendingList, "Ctrl");
    EXPECT_FALSE(check->ImPlus[0]->isHidden());
    EXPECT_EQ(check->LiCheck->count(), 0); // armed, not run while collapsed
    check->ImPlus_Click();

    EXPECT_TRUE(check->Expanded);
    EXPECT_EQ(check->height(), 602);
    EXPECT_EQ(check->Picture2->height(), 549);
    EXPECT_EQ(check->LbCheckL->text(),
              QStringLiteral("List of wrong samples        ----------- ANOMALIES -----------"));
    EXPECT_EQ(check->LbCheckL2->text(),
              QStringLiteral("File name                    Mono     PCM      22050Khz Header"));
    // The row layout is a 27-character name, one space, then four nine-character columns: Mono,
    // PCM, 22050Khz and Header.
    const QString header = QStringLiteral("   Y     ");
    // Rows come in ordinal order, upper case before lower case. Names lose their lower-case
    // ".wav", while LOUD.WAV keeps its extension. short.wav fails all four criteria, LOUD.WAV (a
    // LIST chunk before the data) and cut.wav fail only the header, and stereo.wav fails only
    // mono.
    const QStringList expected = {
        Name27("LOUD.WAV") + " " + Blank9 + Blank9 + Blank9 + header,
        Name27("cut") + " " + Blank9 + Blank9 + Blank9 + header,
        Name27("short") + " " + "  N      " + " N       " + "    N    " + header,
        Name27("stereo") + " " + "  N      " + Blank9 + Blank9 + Blank9,
    };
    EXPECT_EQ(Rows(check->LiCheck), expected);
    // LiSamp keeps the full file names in row order; Play takes its file from here rather than
    // from the row text.
    EXPECT_EQ(check->LiSamp,
              (std::vector<fs::path>{"LOUD.WAV", "cut.wav", "short.wav", "stereo.wav"}));
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("4 file(s) found"));
    // Finding wrong files colours the status 0x0000C0; a clean folder gives 0x404040 instead.
    EXPECT_EQ(ToColorValue(BackColor(check->LbIndic)), 0x0000C0u);
    EXPECT_FALSE(check->LbTip1->isHidden());
    // The pointer turns busy exactly once for the run and comes back afterwards.
    EXPECT_EQ(platform.busyCursorHistory, (std::vector<bool>{true, false}));
    EXPECT_EQ(check->PendingList, "");
    // N at columns 31, 39 and 51, the header mark at 59.
    EXPECT_EQ(expected[2].mid(30, 1), QStringLiteral("N"));
    EXPECT_EQ(expected[2].mid(38, 1), QStringLiteral("N"));
    EXPECT_EQ(expected[2].mid(50, 1), QStringLiteral("N"));
    EXPECT_EQ(expected[2].mid(58, 1), QStringLiteral("Y"));
}

TEST_F(SamplesCheck, TheHeaderMarkFollowsTheLanguageOfTheCheck) {
    WriteBytes(samples / "short.wav", "RIFF");
    open();
    check->CdLook_Click();
    check->ImPlus_Click();
    // From column 59 to the end, the row holds only the header column.
    EXPECT_EQ(check->LiCheck->item(0)->text().mid(58), QStringLiteral("Y     "));
    form->setLanguage(DisplayLanguage::French);
    check->CdLook_Click(); // expanded: checks at once
    // The English Y becomes O once the language is French.
    EXPECT_EQ(check->LiCheck->item(0)->text().mid(58), QStringLiteral("O     "));
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("1 fichier(s) trouvé(s)"));
}

TEST_F(SamplesCheck, AFolderWithoutProblemsOrWithoutFiles) {
    writeWav("good.wav");
    open();
    check->CdLook_Click();
    check->ImPlus_Click();
    EXPECT_EQ(check->LiCheck->count(), 0);
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("No problem found"));
    // With nothing wrong, the status turns grey and the tip stays hidden.
    EXPECT_EQ(ToColorValue(BackColor(check->LbIndic)), 0x404040u);
    EXPECT_TRUE(check->LbTip1->isHidden());

    fs::remove(samples / "good.wav");
    // Visualize while expanded lists at once, and an empty folder reports zero listed files.
    check->CdLireSmp_Click();
    EXPECT_EQ(check->LiCheck->count(), 0);
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("0 file(s) listed"));
}

// A check of many files on the shown dialog: the file under test is repainted at most every
// 40 ms, not once per file, and the count is what the label shows at the end.
TEST_F(SamplesCheck, ManyFilesRepaintTheStatusRarelyAndEndOnTheCount) {
    // Four-byte files named s0000.wav to s0599.wav, each failing the check, so every one of them
    // gets a row.
    constexpr int Files = 600;
    for (int i = 0; i < Files; ++i)
        WriteBytes(samples /
                       QStringLiteral("s%1.wav").arg(i, 4, 10, QLatin1Char('0')).toStdString(),
                   "RIFF");
    open();
    check->show();
    // Waiting for exposure and flushing pending events keeps the dialog's first paints out of the
    // recording.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(check.get()));
    QCoreApplication::processEvents();
    // Parented to the label, the recorder is deleted along with the dialog.
    const PaintRecorder* recorder = new PaintRecorder(*check->LbIndic);
    check->CdLook_Click();
    // The clock starts after the check is armed, because the check itself runs at the expansion.
    QElapsedTimer elapsed;
    elapsed.start();
    check->ImPlus_Click();
    const qint64 took = elapsed.elapsed();
    EXPECT_EQ(check->LiCheck->count(), Files);
    // At most one paint per throttle interval of the run, plus one. For example, a 200 ms run with
    // a 40 ms interval allows six paints.
    EXPECT_LE(recorder->painted.size(), 1 + took / RepaintThrottle::IntervalMs);
    // Every paint during the run shows the progress text, never an intermediate count.
    for (const QString& text : recorder->painted)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Checking [s"))) << text.toStdString();

    // The final count is painted only once pending events are processed after the run.
    QCoreApplication::processEvents();
    ASSERT_FALSE(recorder->painted.isEmpty());
    EXPECT_EQ(recorder->painted.back(), QStringLiteral("600 file(s) found"));
}

#ifndef _WIN32
// A named pipe and a link to a missing file both count as unreadable. Each is listed with every
// mark, and the busy cursor still ends off.
TEST_F(SamplesCheck, AFileThatCannotBeReadFailsAndThePointerComesBack) {
    writeWav("good.wav");
    ASSERT_EQ(mkfifo((samples / "pipe.wav").c_str(), 0600), 0);
    fs::create_symlink(samples / "gone.wav", samples / "dangling.wav");
    open();
    check->CdLook_Click();
    check->ImPlus_Click();
    const QString allMarks = QStringLiteral("  N       N           N       Y     ");
    EXPECT_EQ(Rows(check->LiCheck),
              (QStringList{Name27("dangling") + " " + allMarks, Name27("pipe") + " " + allMarks}));
    EXPECT_EQ(platform.busyCursorHistory, (std::vector<bool>{true, false}));
    EXPECT_FALSE(platform.busyCursor);
}
#endif

// Visualize arms a listing that runs only at the next expansion, and it shows full names in
// ordinal order.
TEST_F(SamplesCheck, VisualizeListsAtTheExpansionOnlyOnce) {
    writeWav("b.wav");
    writeWav("A.WAV");
    open();
    check->CdLireSmp_Click();
    EXPECT_EQ(check->Label2->text(), QStringLiteral("INFO - VISUALIZE"));
    EXPECT_EQ(check->PendingList, "Visu");
    EXPECT_EQ(check->LiCheck->count(), 0);
    check->ImPlus_Click();
    EXPECT_EQ(Rows(check->LiCheck), (QStringList{"A.WAV", "b.wav"}));
    EXPECT_EQ(check->LbIndic->text(), QStringLiteral("2 file(s) listed"));
    EXPECT_EQ(check->LbCheckL->text(), QStringLiteral("                          S A M P L E S"));
    EXPECT_TRUE(check->LbTip1->isHidden());

    // Written after the listing; it stays absent because an expansion with nothing armed lists
    // nothing again.
    writeWav("c.wav");
    check->ImPlus_Click(); // collapse: the rows stay
    EXPECT_FALSE(check->Expanded);
    EXPECT_EQ(check->LiCheck->count(), 2);
    check->ImPlus_Click(); // expand: nothing armed, nothing listed anew
    EXPECT_EQ(Rows(check->LiCheck), (QStringList{"A.WAV", "b.wav"}));
}

// A check run while expanded stays armed, so collapsing and expanding again reruns it and picks up
// the empty late.wav.
TEST_F(SamplesCheck, ACheckArmedWhileExpandedRunsAgainAtTheNextExpansion) {
    open();
    check->ImPlus_Click();
    check->CdLook_Click(); // expanded: checks at once, and stays armed
    EXPECT_EQ(check->PendingList, "Ctrl");
    WriteBytes(samples / "late.wav", "");
    check->ImPlus_Click();
    check->ImPlus_Click();
    EXPECT_EQ(check->LiSamp, (std::vector<fs::path>{"late.wav"}));
    EXPECT_EQ(check->PendingList, "");
}

TEST_F(SamplesCheck, ChoosingAnotherFolderLeavesNoRowOfTheOldOne) {
    writeWav("old.wav");
    writeWav("new.wav");
    ASSERT_TRUE(testing::WriteWavFile(other / "new.wav", {}).ok());
    open();
    check->CdLireSmp_Click();
    check->ImPlus_Click();
    ASSERT_EQ(check->LiCheck->count(), 2);
    check->ImPlus_Click(); // collapse
    // Only the folder of the returned path is used; other/temp need not exist.
    platform.answerFileDialog(PathText(other / "temp"));
    check->CdChSamp_Click();
    EXPECT_EQ(check->CheckDir, other / "");
    EXPECT_EQ(check->LbRep->text(), folderText(other));
    // Changing folders clears the title of the check as well as its rows.
    EXPECT_EQ(check->LbCheckT->text(), QString());
    check->ImPlus_Click(); // expand: nothing armed
    EXPECT_EQ(check->LiCheck->count(), 0);
    EXPECT_TRUE(check->LiSamp.empty());
    EXPECT_FALSE(check->CdPlay->isEnabled());
    // Play with nothing listed plays nothing and shows no message.
    check->CdPlay_Click();
    EXPECT_TRUE(platform.playedSamples.empty());

    // Chosen while expanded: the dialog collapses and hides its toggle.
    check->CdLireSmp_Click();
    ASSERT_EQ(Rows(check->LiCheck), (QStringList{"new.wav"}));
    platform.answerFileDialog(PathText(samples / "old.wav")); // a file picks its folder
    check->CdChSamp_Click();
    EXPECT_EQ(check->CheckDir, samples / "");
    EXPECT_FALSE(check->Expanded);
    EXPECT_EQ(check->height(), 226);
    EXPECT_TRUE(check->ImPlus[0]->isHidden());
    EXPECT_EQ(check->LbTip1->text(), QString());
    EXPECT_EQ(check->Label2->text(), QStringLiteral("INFO"));
    EXPECT_EQ(check->LiCheck->count(), 0);
    EXPECT_TRUE(check->LiSamp.empty());

    // The second dialog starts from the folder chosen first and offers the name part of that
    // earlier answer.
    const FileDialogRequest& request = platform.fileDialogs.back().request;
    EXPECT_EQ(request.title, QStringLiteral("Select a Directory to check"));
    EXPECT_EQ(request.filter, QStringLiteral("WAV file (*.WAV)|*.WAV"));
    EXPECT_EQ(request.initialFolder, folderText(other));
    EXPECT_EQ(request.initialName, QStringLiteral("temp"));
}

TEST_F(SamplesCheck, CancellingTheFolderChoiceChangesNothing) {
    writeWav("a.wav");
    open();
    check->CdLireSmp_Click();
    check->ImPlus_Click();
    // A cancelled dialog leaves the folder, the expansion and the rows as they were.
    platform.answerFileDialog(std::nullopt);
    check->CdChSamp_Click();
    EXPECT_EQ(check->CheckDir, samples / "");
    EXPECT_TRUE(check->Expanded);
    EXPECT_EQ(Rows(check->LiCheck), (QStringList{"a.wav"}));
}

TEST_F(SamplesCheck, PlayTakesTheSelectedFileOfTheListedFolderInAnyCase) {
    writeWav("LOUD.WAV");
    writeWav("quiet.wav");
    open();
    check->CdLireSmp_Click();
    check->ImPlus_Click();
    // Selecting a row enables both Play and Stop.
    check->LiCheck->setCurrentRow(0);
    EXPECT_TRUE(check->CdPlay->isEnabled());
    EXPECT_TRUE(check->CdStopS->isEnabled());
    check->CdPlay_Click();
    check->LiCheck->setCurrentRow(1);
    check->CdPlay_Click();
    // Play uses the file's real case from LiSamp, so LOUD.WAV is played as LOUD.WAV.
    EXPECT_EQ(platform.playedSamples, (std::vector<QString>{PathText(samples / "LOUD.WAV"),
                                                            PathText(samples / "quiet.wav")}));
    EXPECT_TRUE(platform.messages.empty());
    check->CdStopS_Click();
    EXPECT_EQ(platform.stopSampleCount, 1);

    // A long name is cut in its row, not for Play.
    const std::string longName(30, 'n');
    WriteBytes(samples / (longName + ".wav"), "x");
    // Expanded, so the check runs at once; the one-byte file is wrong and gets a row.
    check->CdLook_Click();
    // The row index is the file's position in LiSamp, since the rows and LiSamp share one order.
    const int row = static_cast<int>(
        std::find(check->LiSamp.begin(), check->LiSamp.end(), fs::path(longName + ".wav")) -
        check->LiSamp.begin());
    ASSERT_LT(row, check->LiCheck->count());
    // The row shows the name cut to 27 characters, while Play still gets the full name.
    EXPECT_TRUE(check->LiCheck->item(row)->text().startsWith(QString(27, QLatin1Char('n')) + " "));
    check->LiCheck->setCurrentRow(row);
    check->CdPlay_Click();
    EXPECT_EQ(platform.playedSamples.back(), PathText(samples / (longName + ".wav")));
}

} // namespace
} // namespace bruitel::edittest
