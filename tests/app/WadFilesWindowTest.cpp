// The SAM and WAS loads and "View SAM/WAS file" in the main window, on a generated workspace
// with the program's own wiring.

#include "EditWindowFixture.h"

#include "TableText.h"
#include "app/Wiring.h"
#include "soundtable/Letters.h"
#include "soundtable/RecordFile.h"
#include "soundtable/SoundTable.h"
#include "soundtable/WadFiles.h"
#include "widgets/Text1252.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bruitel::edittest {
namespace {

using testing::CrLf;

// The commands' titles: the refusals and the missing-file message carry them, and the tests
// compare message titles with them.
const QString SamTip = QStringLiteral("Import SAM (samples) file");
const QString WasTip = QStringLiteral("Import WAS (objects) file");
const QString ViewTip = QStringLiteral("View SAM/WAS file");

// Each question must match the window's text character for character, because expectMessage
// matches on it.
QString SamQuestion() {
    return QStringLiteral("Open [CASTLE.SAM] and assign [#ca] to included sounds.\nAll "
                          "modifications already applied will be lost.");
}
// Differs from SamQuestion in more than the file and the kind of item, down to the spacing before
// "will be lost".
QString WasQuestion() {
    return QStringLiteral("Open [CASTLE.WAS] and assign [#ca] to included objects.\nAll "
                          "modifications already applied  will be lost.");
}

// Returns the item texts in list order.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Uses the same connections as the program, so the tests click the buttons rather than calling
// handlers, on a workspace whose WAD is CASTLE and whose letters are ca.
class WadFilesWindow : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        // Without the wiring, the button clicks below would reach no handler.
        WireProgram(*form);
        wads = form->AppFolders.WadsFolder();
        // Tests that need the WAD's changes file write their own.
        fs::remove(changes / "CASTLE.tor");
        // The questions and file names below assume CASTLE and ca.
        ASSERT_EQ(form->TxWAD->text(), QStringLiteral("CASTLE"));
        ASSERT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    }

    // Writes one item per line, each ending in CR LF.
    void writeSam(const std::vector<std::string>& items) {
        WriteBytes(wads / "CASTLE.SAM", CrLf(items));
    }
    void writeWas(const std::vector<std::string>& items) {
        WriteBytes(wads / "CASTLE.WAS", CrLf(items));
    }
    // Sound `id` gets a line and an ApplyMark of the test's own.
    void setLine(int id, const std::string& text, const std::string& mark = "OK ") {
        form->Model.LiText[static_cast<std::size_t>(id)] = text;
        form->Model.ApplyMarks[static_cast<std::size_t>(id)] = mark;
        // Only this sound's list item is refreshed, so it matches the new line and mark.
        form->RefreshLetterMarks(id);
    }
    bool marked(int id) const {
        // Reads the mark from the list entry's text, not from the line.
        return HasLetterMark(form->Model.SoundList[static_cast<std::size_t>(id)].Text);
    }
    bool tagged(int id) const { return FindLetterTag(line(id), "ca") != std::string::npos; }
    // Answers OK to the load's question and records the unknown-samples dialog, if shown.
    void loadSam() {
        // OK confirms the load; a different question text would not match this expectation.
        platform.expectMessage(SamQuestion(), MessageAnswer::Ok);
        form->CdLoadSAM->click();
    }
    // Must be set before each load that should show the dialog. The handler runs while the dialog
    // is modal and records its rows, whether CdStop is disabled, and whether sound 10 is already
    // marked, then accepts it.
    void expectUnknownSamplesDialog() {
        platform.onDialog([this](QDialog& dialog) {
            const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LiSample"));
            EXPECT_NE(list, nullptr);
            if (list)
                shownSamples.push_back(Rows(list));
            headerDimmedWhileShown = !form->CdStop->isEnabled();
            // The marks are refreshed only after the dialog has closed.
            markedWhileShown = marked(10);
            return int(QDialog::Accepted);
        });
    }

    fs::path wads;
    std::vector<QStringList> shownSamples;
    // Starts false so a dialog that never ran fails EXPECT_TRUE.
    bool headerDimmedWhileShown = false;
    // Starts true so a dialog that never ran fails EXPECT_FALSE.
    bool markedWhileShown = true;
};

// The unknown list shows QZ_STEP but not qz_step.WAV, so a name is compared in its case while the
// extension matches in any case. The empty item is skipped, and the names are listed without their
// extension.
TEST_F(WadFilesWindow, SamLoadTagsMatchingLinesAndListsUnknownSamples) {
    setLine(10, "TEN:\tqz_door qz_step\tVOL10\t");
    setLine(11, "ELEVEN:\tqz_door_big qz_door\tVOL10\t");   // named after a longer name
    setLine(12, "TWELVE:\tqz_door\tVOL10\t", "   ");        // an unselected double
    setLine(13, "THIRTEEN:\tqz_step\tVOL10\t#g");           // global
    setLine(14, "FOURTEEN:\tqz_other\tqz_tabbed\tVOL10\t"); // second name after a TAB
    setLine(15, "FIFTEEN:\tqz_door");                       // last text of the line
    setLine(16, "SIXTEEN:\tqz_door_big\tVOL10\t");          // only inside a longer name
    writeSam({"qz_door.wav", "QZ_STEP.wav", "", "qz_step.WAV", "qz_tabbed.wav", "qz_none.wav"});
    expectUnknownSamplesDialog();
    loadSam();

    // Exactly one dialog is opened: the unknown-samples list.
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmSplInc")}));
    ASSERT_EQ(shownSamples.size(), 1u);
    EXPECT_EQ(shownSamples[0], (QStringList{QStringLiteral("QZ_STEP"), QStringLiteral("qz_none")}));
    EXPECT_TRUE(headerDimmedWhileShown);
    // Sound 10 was still unmarked while the dialog was open; the marks come after it closes.
    EXPECT_FALSE(markedWhileShown);
    EXPECT_TRUE(form->CdStop->isEnabled());

    EXPECT_TRUE(tagged(10));
    EXPECT_TRUE(tagged(11));
    EXPECT_FALSE(tagged(12));
    // The global line stays untouched even though its sample qz_step is in the list.
    EXPECT_EQ(line(13), "THIRTEEN:\tqz_step\tVOL10\t#g");
    EXPECT_TRUE(tagged(14));
    // A line ending in its sample name gets the tag after a TAB.
    EXPECT_EQ(line(15), "FIFTEEN:\tqz_door\t#ca");
    EXPECT_FALSE(tagged(16));
    EXPECT_TRUE(marked(10));
    EXPECT_TRUE(marked(11));
    EXPECT_TRUE(marked(14));
    EXPECT_FALSE(marked(16));
    EXPECT_TRUE(form->Model.ModificationsPending);
    // The load selects sound 0 and leaves the mode on SAM.
    EXPECT_EQ(form->soundIndex(), 0);
    EXPECT_FALSE(form->WadModeIsWas());
}

// The second load lists only qz_second, not qz_first again, so the unknown list is rebuilt on each
// load that misses.
TEST_F(WadFilesWindow, TwoSamLoadsEachListOnlyTheirOwnMisses) {
    setLine(10, "TEN:\tqz_door\tVOL10\t");
    writeSam({"qz_door.wav", "qz_first.wav"});
    expectUnknownSamplesDialog();
    loadSam();
    writeSam({"qz_second.wav", "qz_door.wav"});
    expectUnknownSamplesDialog();
    loadSam();
    ASSERT_EQ(shownSamples.size(), 2u);
    EXPECT_EQ(shownSamples[0], QStringList{QStringLiteral("qz_first")});
    EXPECT_EQ(shownSamples[1], QStringList{QStringLiteral("qz_second")});
}

// When every sample is found there is no dialog, and UnknownSamples keeps what it held before.
TEST_F(WadFilesWindow, SamLoadWithEverySampleFoundShowsNoDialog) {
    setLine(10, "TEN:\tqz_door\tVOL10\t");
    form->UnknownSamples = {"from before"};
    writeSam({"qz_door.wav"});
    loadSam();
    EXPECT_TRUE(platform.dialogsShown.empty());
    EXPECT_EQ(form->UnknownSamples, std::vector<std::string>{"from before"});
    EXPECT_TRUE(marked(10));
}

// Sound 10's recorded line replaces the current one before matching; a record numbered 99999,
// beyond the sounds, is also present and does not stop the load.
TEST_F(WadFilesWindow, ChangesFileLinesArePutBackBeforeMatching) {
    setLine(10, "TEN:\tqz_old\tVOL10\t");
    fs::create_directories(changes);
    std::string tor;
    WriteRecord(tor, {RecordField::Number(10), RecordField::Text("TEN:\tqz_new\tVOL10\t")});
    WriteRecord(tor, {RecordField::Number(99999), RecordField::Text("FAR:\tqz_new\tVOL10\t")});
    // The file name differs in case from CASTLE.tor, so the load finds the changes file whatever
    // its case.
    WriteBytes(changes / "castle.TOR", tor);
    writeSam({"qz_new.wav"});
    loadSam();
    EXPECT_TRUE(platform.dialogsShown.empty()) << "qz_new is found on the put-back line";
    // rfind at 0 checks a prefix: the recorded text starts the line, and the tag follows it.
    EXPECT_EQ(line(10).rfind("TEN:\tqz_new\tVOL10\t", 0), 0u);
    EXPECT_TRUE(tagged(10));
}

// The put-back line takes the recorded samples and values but keeps the tags it has now: a tag
// another WAD gave it stays, the recorded line's own tags and what followed them in the record
// do not come back as tags.
TEST_F(WadFilesWindow, PutBackLinesKeepTheirCurrentTags) {
    // Sound 10 keeps #xy, loses the recorded #ab and gains #ca; sound 11 keeps #ca #zz, and the
    // recorded CH50 after its tag follows them as plain text.
    setLine(10, "TEN:\tqz_old\tVOL10\t#xy");
    setLine(11, "ELEVEN:\tqz_b\tVOL10\t#ca #zz");
    fs::create_directories(changes);
    std::string tor;
    WriteRecord(tor, {RecordField::Number(10), RecordField::Text("TEN:\tqz_new\tVOL20\t#ab")});
    WriteRecord(tor,
                {RecordField::Number(11), RecordField::Text("ELEVEN:\tqz_b2\tVOL10\t#ca\tCH50")});
    WriteBytes(changes / "CASTLE.tor", tor);
    writeSam({"qz_new.wav", "qz_b2.wav"});
    loadSam();
    EXPECT_EQ(line(10), "TEN:\tqz_new\tVOL20\t#xy #ca");
    EXPECT_EQ(line(11), "ELEVEN:\tqz_b2\tVOL10\t#ca #zz CH50");
    EXPECT_TRUE(marked(10));
    EXPECT_TRUE(marked(11));
}

// The WAS item ":1" has no object name, so it matches both objects. A 0 among an object's sounds
// ends them, which leaves 22 untagged, and sound 60 is tagged as well.
TEST_F(WadFilesWindow, WasLoadWithEmptyObjectNameTagsEveryObjectAndSound60) {
    ObjectEntry first;
    first.Name = "QZ_A";
    first.SoundIds = {20, 21, 0, 22};
    ObjectEntry second;
    second.Name = "QZ_B";
    second.SoundIds = {23};
    form->Model.ObjectList = {first, second};
    for (const int id : {20, 21, 22, 23})
        setLine(id, "SOUND" + std::to_string(id) + ":\tqz_x\tVOL10\t", "   ");
    setLine(60, "SIXTY:\tqz_x\tVOL10\t");
    writeWas({"OBJECTS", ":1"});
    platform.expectMessage(WasQuestion(), MessageAnswer::Ok);
    form->CdLoadWAS->click();
    EXPECT_TRUE(form->WadModeIsWas());
    // No ApplyMark is consulted; a 0 ends an object's sounds.
    for (const int id : {20, 21, 23, 60}) {
        EXPECT_TRUE(tagged(id)) << id;
        EXPECT_TRUE(marked(id)) << id;
    }
    EXPECT_FALSE(tagged(22));
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_TRUE(platform.dialogsShown.empty());
}

TEST_F(WadFilesWindow, WasLoadWithoutMatchTagsSound60ButLeavesItsMark) {
    setLine(60, "SIXTY:\tqz_x\tVOL10\t");
    // Marks are refreshed before the load, so marked(60) afterwards shows only what the load did.
    form->RefreshLetterMarks(-1);
    writeWas({"QZ_NO_SUCH_OBJECT:1"});
    platform.expectMessage(WasQuestion(), MessageAnswer::Ok);
    form->CdLoadWAS->click();
    EXPECT_TRUE(tagged(60));
    EXPECT_FALSE(marked(60)) << "no refresh of the marks without a match";
}

// Cancelling the question leaves every line and the pending flag as they were.
TEST_F(WadFilesWindow, CancelChangesNothing) {
    setLine(10, "TEN:\tqz_door\tVOL10\t");
    writeSam({"qz_door.wav"});
    const std::vector<std::string> before = form->Model.LiText;
    platform.expectMessage(SamQuestion(), MessageAnswer::Cancel);
    form->CdLoadSAM->click();
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// Clearing TxWAD under a QSignalBlocker keeps its change handler from running. The WAS load
// refuses for want of a WAD yet still switches the mode, so the view then looks for the WAS file,
// which is missing.
TEST_F(WadFilesWindow, RefusalStillSwitchesTheModeWhichTheViewThenRequires) {
    fs::remove(wads / "CASTLE.WAS");
    {
        const QSignalBlocker block(form->TxWAD);
        form->TxWAD->clear();
    }
    platform.expectMessage(QStringLiteral("Select a WAD/Letter reference first"),
                           MessageAnswer::Ok);
    form->CdLoadWAS->click();
    EXPECT_EQ(platform.lastMessage().title, WasTip);
    EXPECT_TRUE(form->WadModeIsWas());
    {
        const QSignalBlocker block(form->TxWAD);
        form->TxWAD->setText(QStringLiteral("CASTLE"));
    }
    // The folder as messages show it.
    const QString folder = MessageFolder(wads);
    platform.expectMessage(QStringLiteral("No [CASTLE.WAS] File\nin ") + folder, MessageAnswer::Ok);
    form->CdViewWAD->click();
    EXPECT_EQ(platform.lastMessage().title, ViewTip);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(platform.dialogsShown.empty());

    // The SAM command goes back to SAM, and refuses a missing file in French too.
    fs::remove(wads / "CASTLE.SAM");
    form->setLanguage(DisplayLanguage::French);
    platform.expectMessage(QStringLiteral("Aucun Fichier [CASTLE.SAM]\ndans ") + folder,
                           MessageAnswer::Ok);
    form->CdLoadSAM->click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Importer le fichier SAM (samples)"));
    EXPECT_FALSE(form->WadModeIsWas());
}

TEST_F(WadFilesWindow, ReloadSetsTheModeBackToSam) {
    fs::remove(wads / "CASTLE.WAS");
    platform.expectMessage(QStringLiteral("No [CASTLE.WAS] File\nin ") + MessageFolder(wads),
                           MessageAnswer::Ok);
    form->CdLoadWAS->click();
    ASSERT_TRUE(form->WadModeIsWas());

    // Reloading the form resets the mode to SAM and ticks the first WAD option.
    ASSERT_TRUE(form->ReloadMainForm());
    EXPECT_FALSE(form->WadModeIsWas());
    EXPECT_TRUE(form->OpWAD[0]->isChecked());
    // The view now requires the SAM file again, which is there.
    platform.answerDialog(QDialog::Accepted);
    form->CdViewWAD->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmViewWAD")}));
}

// A name with a path part is refused by both the load and the view, before any dialog and without
// raising the pending flag.
TEST_F(WadFilesWindow, WadNameThatIsNoPlainFileNameIsRefused) {
    for (const QString& bad : {QStringLiteral("../CASTLE"), QStringLiteral("sub/CASTLE")}) {
        {
            const QSignalBlocker block(form->TxWAD);
            form->TxWAD->setText(bad);
        }
        platform.expectMessage(
            QStringLiteral("The WAD name [%1] is not a valid file name").arg(bad),
            MessageAnswer::Ok);
        form->CdLoadSAM->click();
        platform.expectMessage(
            QStringLiteral("The WAD name [%1] is not a valid file name").arg(bad),
            MessageAnswer::Ok);
        form->CdViewWAD->click();
    }
    EXPECT_TRUE(platform.dialogsShown.empty());
    EXPECT_FALSE(form->Model.ModificationsPending);
}

TEST_F(WadFilesWindow, UnreadableListIsSaidAndTagsNothing) {
    setLine(10, "TEN:\tqz_door\tVOL10\t");
    writeSam({"qz_door.wav"});
    const fs::path sam = wads / "CASTLE.SAM";
    // Only reads of CASTLE.SAM fail. The fault is removed right after the click, so no later read
    // in the process fails.
    SetReadFaultForTesting([sam](const fs::path& file) { return file == sam; });
    platform.expectMessage(SamQuestion(), MessageAnswer::Ok);
    // The second expectation takes the error message without fixing its text, which is checked
    // below.
    platform.expectMessage(MessageAnswer::Ok);
    form->CdLoadSAM->click();
    SetReadFaultForTesting(nullptr);
    EXPECT_TRUE(platform.lastMessage().text.startsWith(
        QStringLiteral("The file [") +
        QDir::toNativeSeparators(QString::fromStdString(sam.string())) +
        QStringLiteral("] cannot be read\n")))
        << platform.lastMessage().text.toStdString();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Load SAM file"));
    EXPECT_FALSE(tagged(10));
    EXPECT_TRUE(platform.dialogsShown.empty());
}

// The view opens FmViewWAD on CASTLE.SAM with CdStop disabled while it is shown, enables CdStop
// again afterwards, and changes no line.
TEST_F(WadFilesWindow, ViewOpensTheWadViewDimmed) {
    bool dimmed = false;
    QString shownName;
    platform.onDialog([&](QDialog& dialog) {
        dimmed = !form->CdStop->isEnabled();
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("TxWAD"))->text();
        return int(QDialog::Accepted);
    });
    const std::vector<std::string> before = form->Model.LiText;
    form->CdViewWAD->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{QStringLiteral("FmViewWAD")}));
    EXPECT_TRUE(dimmed);
    EXPECT_EQ(shownName, QStringLiteral("CASTLE.SAM"));
    EXPECT_TRUE(form->CdStop->isEnabled());
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

} // namespace
} // namespace bruitel::edittest
