// The WAD view and the list of unknown samples, opened on a main window loaded on a generated
// workspace whose Sounds.txt, object table and WAD lists the tests write themselves.

#include "../app/EditWindowFixture.h"

#include "wads/FmSplInc.h"
#include "wads/FmViewWAD.h"

#include "TableText.h"
#include "soundtable/DataFiles.h"
#include "soundtable/RecordFile.h"
#include "soundtable/SoundLine.h"
#include "widgets/Text1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace bruitel::edittest {
namespace {

using testing::CrLf;

// The part of a row after its item column, as the view shows a line.
QString View(const std::string& line) {
    // Joins the parsed line's name field to FixedFieldView of it, through ToQString, so the
    // expected rows follow whatever layout FixedFieldView gives instead of spelling it out here.
    const SoundLineRecord record = ParseSoundLine(line);
    return ToQString(record.NameField + FixedFieldView(record));
}

// Item texts in list order; an empty list gives an empty QStringList, so whole lists compare with
// EXPECT_EQ.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Zero names two samples, so a WAD listing both shows the line on the first of them and only the
// indented name on the second.
const std::string Zero = "ZERO:\tqz_a qz_b\tVOL10\t";
const std::string One = "ONE:\tqz_c\tVOL10\t";
const std::string Two = "TWO:\tqz_d\tVOL10\t";
const std::string TwoApplied = "TWO:\tqz_tor\tVOL10\t";
const std::string Three = "THREE:";

class WadView : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        const fs::path wads = form->AppFolders.WadsFolder();
        // LiText later holds only Zero, One, the .tor text and Three, so the header and the blank
        // line take no index: Zero is 0, One 1, Two 2, Three 3.
        WriteBytes(soundTable / "Sounds.txt", CrLf({"; header", Zero, One, "", Two, Three}));
        std::string tor;
        // Record 2 replaces Two under that count; record 40 lies past the four lines and adds
        // nothing to LiText.
        WriteRecord(tor, {RecordField::Number(2), RecordField::Text(TwoApplied)});
        WriteRecord(tor, {RecordField::Number(40), RecordField::Text("FAR:\tqz_far\tVOL10\t")});
        fs::create_directories(changes);
        WriteBytes(changes / "CASTLE.tor", tor);
        // Mixes a capitalised .WAV, a sample named only by the .tor line, one named only in the
        // unapplied edit, and qz_d, whose line the .tor text replaced.
        WriteBytes(wads / "CASTLE.SAM", CrLf({"qz_a.wav", "qz_b.wav", "qz_c.WAV", "qz_tor.wav",
                                              "qz_unapplied.wav", "qz_d.wav"}));
        WriteBytes(wads / "CASTLE.WAS",
                   CrLf({"OBJECTS", "QZ_DOOR:1", "QZ_EMPTY:2", "QZ_DOOR_MIP:3", "QZ_NONE:4"}));
        // Sound numbers index LiText: QZ_DOOR's 1 and 2 give One and the .tor text, QZ_DOOR_BIG's
        // 3 gives Three and its 0 ends its list, QZ_EMPTY has none, and QZ_FAR's 99 matches no
        // line.
        WriteBytes(report.ProgramFolder / "Bruitel.too",
                   CrLf({"* Doors / Portes", FormatObjectLine("QZ_DOOR", {1, 2}),
                         FormatObjectLine("QZ_DOOR_BIG", {3, 0, 1}),
                         FormatObjectLine("QZ_EMPTY", {}), FormatObjectLine("QZ_FAR", {99})}));
        // An edit of the main window that was not applied.
        form->Model.LiText[1] = "ONE:\tqz_unapplied\tVOL10\t";
    }

    // Builds the view only when called, so a test can change the written files or the language
    // first.
    void open() { view = std::make_unique<FmViewWAD>(form->Link); }

    std::unique_ptr<FmViewWAD> view;
};

TEST_F(WadView, SamViewShowsSoundsTxtWithTheChangesFileOverIt) {
    open();
    EXPECT_TRUE(view->OpWAD[0]->isChecked());
    EXPECT_EQ(view->TxWAD->text(), QStringLiteral("CASTLE.SAM"));
    EXPECT_EQ(view->TxTitre->text(), form->TxTitre->text());
    EXPECT_EQ(view->LbTitre->text(),
              QStringLiteral("SAMPLE                 Corresponding line in [sounds.txt]"));
    EXPECT_FALSE(view->CdHide->isEnabled());
    // Each row pads the sample name to 20 columns, then "- " and its line, or shows the padded
    // name alone when no line names it.
    const QStringList expected = {
        QStringLiteral("qz_a.wav            - ") + View(Zero),
        QStringLiteral("  qz_b.wav          "), // the same line again: the name alone, indented
        QStringLiteral("qz_c.WAV            - ") + View(One),        // Sounds.txt, not the edit
        QStringLiteral("qz_tor.wav          - ") + View(TwoApplied), // the .tor line
        QStringLiteral("qz_unapplied.wav    "),
        QStringLiteral("qz_d.wav            "), // replaced by the .tor line
    };
    EXPECT_EQ(Rows(view->LiWADs), expected);
    EXPECT_EQ(view->LiSamp,
              (std::vector<std::string>{"qz_a.wav", "qz_b.wav", "qz_c.WAV", "qz_tor.wav",
                                        "qz_unapplied.wav", "qz_d.wav"}));
    // LiText comes from the files on disk: the edit at Model.LiText[1] is absent and the .tor text
    // replaces Two.
    EXPECT_EQ(view->LiText, (std::vector<std::string>{Zero, One, TwoApplied, Three}));
}

TEST_F(WadView, WasViewNamesEachItemOnItsFirstRowAndHidesObjectsWithoutSounds) {
    open();
    view->setView(1);
    EXPECT_EQ(view->TxWAD->text(), QStringLiteral("CASTLE.WAS"));
    EXPECT_TRUE(view->CdHide->isEnabled());
    EXPECT_EQ(view->CdHide->toolTip(), QStringLiteral("Show objects w/o sounds"));
    const QString blank22(22, QLatin1Char(' '));
    // QZ_DOOR matches QZ_DOOR and QZ_DOOR_BIG (whose list ends at its 0); QZ_FAR's sound is no
    // line of the table.
    const QStringList hidden = {
        QStringLiteral("QZ_DOOR             - ") + View(One),
        blank22 + View(TwoApplied),
        blank22 + View(Three),
    };
    EXPECT_EQ(Rows(view->LiWADs), hidden);
    // One sample per row, taken from the line's sample field plus ".wav"; Three, which has none,
    // gives ".wav" alone.
    EXPECT_EQ(view->LiSamp, (std::vector<std::string>{"qz_c.wav", "qz_tor.wav", ".wav"}));

    view->CdHide_Click();
    EXPECT_EQ(view->CdHide->toolTip(), QStringLiteral("Hide objects w/o sounds"));
    QStringList shown = hidden;
    // Objects of the WAS list without a sound line follow as bare names; QZ_DOOR_MIP shows in
    // neither state.
    shown << QStringLiteral("QZ_EMPTY") << QStringLiteral("QZ_NONE");
    EXPECT_EQ(Rows(view->LiWADs), shown);
    EXPECT_EQ(view->LiSamp.back(), "??");
}

TEST_F(WadView, HidingAndShowingKeepsThePlayableRowSelected) {
    open();
    view->setView(1);
    view->CdHide_Click(); // shown
    // Row 1 is QZ_DOOR's second line, present in both states, so the selection and the Play button
    // survive the toggle.
    view->LiWADs->setCurrentRow(1);
    ASSERT_TRUE(view->CdPlay->isEnabled());
    const QString text = view->LiWADs->currentItem()->text();
    view->CdHide_Click(); // hidden
    EXPECT_EQ(view->LiWADs->currentRow(), 1);
    EXPECT_EQ(view->LiWADs->currentItem()->text(), text);
    EXPECT_TRUE(view->CdPlay->isEnabled());

    view->CdHide_Click();           // shown
    view->LiWADs->setCurrentRow(3); // "QZ_EMPTY": nothing to play
    EXPECT_FALSE(view->CdPlay->isEnabled());
    EXPECT_FALSE(view->CdStopS->isEnabled());
    // Row 3, QZ_EMPTY, vanishes when hiding, so no row is current afterwards.
    view->CdHide_Click();
    EXPECT_EQ(view->LiWADs->currentRow(), -1);
}

TEST_F(WadView, PlayCutsBeforeWavInAnyCase) {
    fs::create_directories(samples);
    writeWav("qz_c.wav");
    open();
    view->CdPlay_Click(); // no row: nothing
    EXPECT_TRUE(platform.playedSamples.empty());
    // The list holds "qz_c.WAV" while the file written is qz_c.wav; the played path ends in the
    // lower-case name, so the extension is matched whatever its case.
    view->LiWADs->setCurrentRow(2); // "qz_c.WAV"
    ASSERT_TRUE(view->CdPlay->isEnabled());
    view->CdPlay_Click();
    ASSERT_EQ(platform.playedSamples.size(), 1u);
    EXPECT_TRUE(platform.playedSamples[0].endsWith(QStringLiteral("/qz_c.wav")))
        << platform.playedSamples[0].toStdString();
    view->CdStopS_Click();
    EXPECT_EQ(platform.stopSampleCount, 1);
}

TEST_F(WadView, FrenchCaptions) {
    form->setLanguage(DisplayLanguage::French);
    open();
    EXPECT_EQ(view->LbTitViewW->text(), QStringLiteral("Voir les Sons/Objets d'un WAD"));
    EXPECT_EQ(view->CdPlay->toolTip(), QStringLiteral("Jouer le sample"));
    EXPECT_EQ(view->CdStop->toolTip(), QStringLiteral("Fermer"));
    view->setView(1);
    EXPECT_EQ(view->LbTitre->text(),
              QStringLiteral("OBJET                  Ligne correspondante dans [sounds.txt]"));
    EXPECT_EQ(view->CdHide->toolTip(), QStringLiteral("Voir les objets sans sons"));
}

TEST_F(WadView, MissingOrOddFilesLeaveAnEmptyViewWithoutMessages) {
    // A missing SAM file, and a WAS file of odd bytes, a blank line, separators and a
    // 5000-character name.
    fs::remove(form->AppFolders.WadsFolder() / "CASTLE.SAM");
    WriteBytes(form->AppFolders.WadsFolder() / "CASTLE.WAS",
               std::string("\xFF\xFE:1\n\n,,:\r\n") + std::string(5000, 'Z') + ":2");
    open();
    EXPECT_EQ(view->LiWADs->count(), 0);
    view->setView(1);
    view->CdHide_Click();
    // Whatever the WAS view keeps from that file, LiSamp still holds one entry per row.
    EXPECT_EQ(view->LiWADs->count(), static_cast<int>(view->LiSamp.size()));
    EXPECT_TRUE(platform.messages.empty());
}

// ---------------------------------------------------------------- unknown samples

TEST_F(WadView, UnknownSamplesListInFrenchAndEnterCloses) {
    form->setLanguage(DisplayLanguage::French);
    form->UnknownSamples = {"qz_one", "qz_two"};
    FmSplInc list(form->Link);
    EXPECT_EQ(list.Label3->text(), QStringLiteral("Liste des Samples inconnus"));
    EXPECT_EQ(list.CdCancel->toolTip(), QStringLiteral("Fermer"));
    EXPECT_EQ(Rows(list.LiSample),
              (QStringList{QStringLiteral("qz_one"), QStringLiteral("qz_two")}));

    bool closedByEnter = false;
    // The callback runs while the dialog is modal; Return on the list closes it, and the Accepted
    // result this sets stands over the Rejected the callback returns.
    platform.onDialog([&](QDialog& dialog) {
        QTest::keyClick(list.LiSample, Qt::Key_Return);
        closedByEnter = !dialog.isVisible();
        return int(QDialog::Rejected);
    });
    form->RunModal(list);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
}

} // namespace
} // namespace bruitel::edittest
