/*
 * Tests how the sound editor form shows one line of the sound table and guards changes to it. The
 * tests drive the form through setSoundIndex, setSoundTicked, mouse clicks and key presses, then
 * check its widgets, its model and the messages collected by a fake platform. Each test starts
 * from the fixture's table, whose model keeps the edited lines (LiText) and the installed lines
 * (LiOrig) side by side. Message tests call expectMessage with the expected text before the action
 * that shows it, then read the recorded title and icon back from platform.messages.
 */
#include "app/FmSFX.h"

#include "qt/FakePlatform.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

// Text the form is expected to show when a protected sound is chosen; tests register it with
// expectMessage before acting.
const QString ProtectedMessage = QStringLiteral("This line should not be modified");
// Text expected when a tick or untick is refused because the object box is not empty.
const QString ObjectMessage = QStringLiteral("An object is selected. Modification not authorized");

// A main window holding a table of 200 plain sounds (and the given lines in place of some),
// the references of a small model, and the current letter "ab" of WAD "MYWAD".
class LineView : public ::testing::Test {
protected:
    // Rows 1 to 5 replace plain sounds with lines that exercise several samples, blank fields, a
    // negative pitch, both R and N flags and WAD tags; the other 195 rows follow the pattern
    // SOUND_i with sample si and volume 10.
    void SetUp() override {
        std::vector<std::string> lines;
        for (int i = 0; i < 200; ++i)
            lines.push_back("SOUND_" + std::to_string(i) + ":\ts" + std::to_string(i) +
                            "\tVOL10\t");
        // Of its two tags only ab is in LiLett, so #zz gives the NO REF row expected in
        // WadRowsInTheirThreeForms.
        lines[1] = "DOOR_OPEN:\tdoor1 door2\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #zz";
        lines[2] = "BLANK:\tonly";
        lines[3] = "PITCH:\tp1\tVOL05\tPIT-05\tN";
        lines[4] = "BOTH:\tb1\tVOL05\tR N \t#qq";
        lines[5] = "GLOBAL:\tg1\tVOL05\t#g";
        setLines(lines);
    }

    // LiText and LiOrig start as copies of the same lines, and only row 1 then differs in LiOrig,
    // so the installed and current views of row 1 can be told apart.
    void setLines(const std::vector<std::string>& lines) {
        Model().LiText = lines;
        Model().LiOrig = lines;
        Model().LiOrig[1] = "DOOR_OPEN:\tdoor1\tVOL40\t";
        Model().SoundList.clear();
        // Called before the loop below, which asks IsEmptySound about each row of the same model.
        SetEmptySoundIds(Model(), false);
        for (std::size_t i = 0; i < lines.size(); ++i)
            Model().SoundList.push_back(
                {SoundListEntry(static_cast<int>(i), lines[i], IsEmptySound(Model(), int(i))),
                 false});
        // The three lists are given in the same order: letter ab stands with title Abbey title and
        // WAD MYWAD, which is the pairing the tests expect as "#ab - Abbey title".
        Model().CbWAD = {"Abbey title", "Other"};
        Model().LiLett = {"ab", "cd"};
        Model().LiMap = {"MYWAD", "OTHER"};
        // The current letter and WAD go both into the form's boxes and into MarkedLetter;
        // RefreshLetterMarks(-1) then marks the rows, which is why row 1, tagged #ab, starts
        // ticked.
        form.TxLett->setText(QStringLiteral("ab"));
        form.TxWAD->setText(QStringLiteral("MYWAD"));
        Model().MarkedLetter = "ab";
        form.RefreshLetterMarks(-1);
    }

    SoundTableModel& Model() { return form.Model; }
    // Collects each row's text in order, so a whole list can be compared in one EXPECT_EQ.
    QStringList rows(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // True only for a full tick; a partially checked row counts as not checked.
    bool checked(int index) { return form.LiSFX->item(index)->checkState() == Qt::Checked; }

    // Declared before form, so it is constructed first and destroyed last, as form holds it from
    // its constructor on.
    FakePlatform platform;
    FmSFX form{platform, {}};
};

TEST_F(LineView, ShowsTheInstalledAndTheCurrentLine) {
    form.setSoundIndex(1);
    const SoundLineRecord installed = ParseSoundLine(Model().LiOrig[1]);
    const SoundLineRecord current = ParseSoundLine(Model().LiText[1]);
    // TxOrig shows the installed line from LiOrig and TxModif the edited one from LiText, each in
    // the fixed-field view; TxLig joins the two with a newline.
    EXPECT_EQ(form.TxOrig->text(), ToQString(FixedFieldView(installed)));
    EXPECT_EQ(form.TxModif->text(), ToQString(FixedFieldView(current)));
    EXPECT_EQ(form.TxLig->toPlainText(), form.TxOrig->text() + "\n" + form.TxModif->text());
    EXPECT_EQ(form.LbOrig->text(), ToQString(current.NameField));
    EXPECT_EQ(form.LineRecord, current);
    EXPECT_EQ(form.FrOrig->text(), QStringLiteral("Line in sounds.txt"));

    // The first of the two samples is selected and copied to TxSamp and CurrentSample.
    EXPECT_EQ(rows(form.LiSamp), (QStringList{"door1", "door2"}));
    EXPECT_EQ(form.LiSamp->currentRow(), 0);
    EXPECT_EQ(form.TxSamp->text(), QStringLiteral("door1"));
    EXPECT_EQ(form.CurrentSample, "door1");
    EXPECT_EQ(form.TxVOL->text(), QStringLiteral("50"));
    EXPECT_EQ(form.TxCH->text(), QStringLiteral("02"));
    // Row 1 has no PIT field, so the pitch box stays empty; P and R come from its "P   R" flag
    // field.
    EXPECT_EQ(form.TxPIT->text(), QString());
    EXPECT_EQ(form.TxRAD->text(), QStringLiteral("10"));
    EXPECT_TRUE(form.CkP->isChecked());
    EXPECT_TRUE(form.CkR->isChecked());
    EXPECT_FALSE(form.CkN->isChecked());
    EXPECT_FALSE(form.CkV->isChecked());
    // With a valid, unprotected row, each line command, including both play and stop pairs, is
    // enabled.
    for (QPushButton* b : {form.CdAddWAD, form.CdDel, form.CdMajVal, form.CdRstWAD, form.CdClipBC,
                           form.CdAddSmp, form.CdDelSmp, form.CdChSamp, form.CdRename, form.CdPlay,
                           form.CdStopS, form.CdPlay2, form.CdStopS2, form.CdOBJ})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

// Expected state of the four value boxes and the five flag check boxes for one row of the fixture.
struct ValueCase {
    int sound;
    QString vol, ch, pit, rad;
    bool p, v, r, n, l;
};

TEST_F(LineView, ValueBoxesAndFlags) {
    const std::vector<ValueCase> cases = {
        // blank fields give empty boxes, not two blanks
        {2, "", "", "", "", false, false, false, false, false},
        {3, "05", "", "-05", "", false, false, false, true, false},
        // a line with both R and N shows N only
        {4, "05", "", "", "", false, false, false, true, false},
        {1, "50", "02", "", "10", true, false, true, false, false},
    };
    // The same form is reused across cases, so each case also checks that showing a new row clears
    // what the previous one set; row 1 comes last, after three rows whose CH and RAD are empty.
    for (const ValueCase& c : cases) {
        form.setSoundIndex(c.sound);
        SCOPED_TRACE(c.sound);
        EXPECT_EQ(form.TxVOL->text(), c.vol);
        EXPECT_EQ(form.TxCH->text(), c.ch);
        EXPECT_EQ(form.TxPIT->text(), c.pit);
        EXPECT_EQ(form.TxRAD->text(), c.rad);
        EXPECT_EQ(form.CkP->isChecked(), c.p);
        EXPECT_EQ(form.CkV->isChecked(), c.v);
        EXPECT_EQ(form.CkR->isChecked(), c.r);
        EXPECT_EQ(form.CkN->isChecked(), c.n);
        EXPECT_EQ(form.CkL->isChecked(), c.l);
    }
}

// A tag whose letter is in LiLett shows its CbWAD title, an unknown one shows **NO REF**, and an
// unknown one equal to the current letter in TxLett shows the WAD name from TxWAD.
TEST_F(LineView, WadRowsInTheirThreeForms) {
    form.setSoundIndex(1);
    EXPECT_EQ(rows(form.LiWAD), (QStringList{"#ab - Abbey title", "#zz - **NO REF**"}));
    EXPECT_EQ(form.LiWAD->currentRow(), 0);

    // the current letter that no reference has shows the current WAD name
    form.TxLett->setText(QStringLiteral("qq"));
    // Row 4 carries #qq, which is not in LiLett but now matches TxLett.
    form.setSoundIndex(4);
    EXPECT_EQ(rows(form.LiWAD), (QStringList{"#qq - MYWAD"}));
    EXPECT_EQ(form.LiWAD->currentRow(), 0);

    // no tags: no row, none selected
    form.setSoundIndex(2);
    EXPECT_EQ(form.LiWAD->count(), 0);
    EXPECT_EQ(form.LiWAD->currentRow(), -1);
}

// For each protected row chosen, one message is shown and the form moves to the row the case
// expects above it; 185 and 186 both land on 184.
TEST_F(LineView, ProtectedSoundsAreRefusedAndTheOneAboveShown) {
    struct GuardCase {
        int chosen;
        int shown;
    };
    for (const GuardCase& c :
         {GuardCase{27, 26}, GuardCase{186, 184}, GuardCase{185, 184}, GuardCase{62, 61}}) {
        SCOPED_TRACE(c.chosen);
        // Messages of the previous case are cleared so the size check counts only this case.
        platform.messages.clear();
        platform.expectMessage(ProtectedMessage, MessageAnswer::Ok);
        form.setSoundIndex(c.chosen);
        ASSERT_EQ(platform.messages.size(), 1u); // once, also for 186
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Select"));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(form.soundIndex(), c.shown);
        EXPECT_EQ(form.TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(
                                            Model().LiText[static_cast<std::size_t>(c.shown)]))));
    }
}

// Key_Down from 184 reaches 185, which is protected, so one message is shown and the form stays on
// 184.
TEST_F(LineView, MovingDownFrom184WithTheKeyboardComesBackTo184) {
    form.setSoundIndex(184);
    form.LiSFX->setFocus();
    platform.expectMessage(ProtectedMessage, MessageAnswer::Ok);
    QTest::keyClick(form.LiSFX, Qt::Key_Down);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(form.soundIndex(), 184);
    EXPECT_EQ(form.TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(Model().LiText[184]))));
}

// The highlight of the sound list is the current sound, also after a refused protected line:
// a mouse click selects the clicked row after the list has moved the current row back.
TEST_F(LineView, HighlightFollowsTheSoundShownAfterARefusedProtectedLine) {
    // The form is sized and shown so the list has a viewport and item rectangles for the mouse
    // clicks.
    form.resize(900, 700);
    form.show();
    form.setSoundIndex(20);
    const auto selectedRows = [this] {
        std::vector<int> selected;
        for (const QListWidgetItem* item : form.LiSFX->selectedItems())
            selected.push_back(form.LiSFX->row(item));
        return selected;
    };
    const auto clickRow = [this](int row) {
        QListWidgetItem* item = form.LiSFX->item(row);
        form.LiSFX->scrollToItem(item);
        const QRect rect = form.LiSFX->visualItemRect(item);
        // on the text, away from the check box
        QTest::mouseClick(form.LiSFX->viewport(), Qt::LeftButton, {},
                          QPoint(rect.right() - 8, rect.center().y()));
    };

    // The refused click on 27 moves both the shown sound and the list selection to 26.
    platform.expectMessage(ProtectedMessage, MessageAnswer::Ok);
    clickRow(27);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(form.soundIndex(), 26);
    EXPECT_EQ(selectedRows(), std::vector<int>{26});
    EXPECT_EQ(form.TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(Model().LiText[26]))));

    // 186 goes straight to 184; moving down from there with the keyboard comes back to it
    platform.expectMessage(ProtectedMessage, MessageAnswer::Ok);
    clickRow(186);
    EXPECT_EQ(form.soundIndex(), 184);
    EXPECT_EQ(selectedRows(), std::vector<int>{184});
    platform.expectMessage(ProtectedMessage, MessageAnswer::Ok);
    QTest::keyClick(form.LiSFX, Qt::Key_Down);
    EXPECT_EQ(form.soundIndex(), 184);
    EXPECT_EQ(selectedRows(), std::vector<int>{184});

    // an ordinary click still selects what it clicks
    clickRow(30);
    EXPECT_EQ(form.soundIndex(), 30);
    EXPECT_EQ(selectedRows(), std::vector<int>{30});
}

// After switching to French, both the message text and its title are in French.
TEST_F(LineView, ProtectedGuardSpeaksFrench) {
    form.setLanguage(DisplayLanguage::French);
    platform.expectMessage(QStringLiteral("Cette ligne ne doit pas être modifiée"),
                           MessageAnswer::Ok);
    form.setSoundIndex(27);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Sélection"));
}

// With empty sounds allowed, row 27 is shown without any message and the line commands stay
// enabled.
TEST_F(LineView, ProtectedSoundsAreShownWhileAllowed) {
    form.setEmptyAllowed(true);
    form.setSoundIndex(27);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form.soundIndex(), 27);
    EXPECT_TRUE(form.CdAddWAD->isEnabled());
}

// Index -1 clears the selection and disables the line commands, but the value fields keep their
// text.
TEST_F(LineView, NoSelectionOnlyDisablesTheLineCommands) {
    form.setSoundIndex(1);
    const QString shown = form.TxModif->text();
    form.setSoundIndex(-1);
    EXPECT_EQ(form.soundIndex(), -1);
    EXPECT_FALSE(form.CdAddWAD->isEnabled());
    EXPECT_FALSE(form.CdOBJ->isEnabled());
    EXPECT_FALSE(form.CdStopS2->isEnabled());
    EXPECT_EQ(form.TxModif->text(), shown); // the fields keep what they show
    form.setSoundIndex(5000);               // out of range: no selection either
    EXPECT_EQ(form.soundIndex(), -1);
}

// Setting the current index again reparses LiText rather than being skipped, so an edit made to
// the model shows up.
TEST_F(LineView, SettingTheSameIndexShowsTheSoundAgain) {
    form.setSoundIndex(2);
    Model().LiText[2] = "BLANK:\tnew\tVOL20";
    form.setSoundIndex(2);
    EXPECT_EQ(form.TxVOL->text(), QStringLiteral("20"));
    EXPECT_EQ(rows(form.LiSamp), QStringList{"new"});
}

// The line text is filled again with its cursor back at position 0, so any earlier selection is
// dropped.
TEST_F(LineView, ShowingTheSameSoundAgainPutsTheLineTextBackAtItsStart) {
    form.setSoundIndex(1);
    const QString shown = form.TxLig->toPlainText();
    form.TxLig->selectAll(); // as a user would, before the sound is shown again
    form.setSoundIndex(1);
    EXPECT_EQ(form.TxLig->toPlainText(), shown);
    EXPECT_FALSE(form.TxLig->textCursor().hasSelection());
    EXPECT_EQ(form.TxLig->textCursor().position(), 0);
}

// setSoundTicked makes the row current and calls onSoundTicked once with the row and its new
// state.
TEST_F(LineView, TickingAnEntryCallsTheHook) {
    std::vector<std::pair<int, bool>> calls;
    form.onSoundTicked = [&](int id, bool ticked) { calls.emplace_back(id, ticked); };
    ASSERT_FALSE(checked(2));
    form.setSoundTicked(2, true);
    EXPECT_EQ(form.soundIndex(), 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(2, true));

    ASSERT_TRUE(checked(1)); // marked for "ab"
    form.setSoundTicked(1, false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(1, false));
    EXPECT_TRUE(platform.messages.empty());
}

// A non-empty TxObjet blocks both ticking and unticking: an information message is shown, the tick
// is put back, the hook is not called and LiText keeps its tags.
TEST_F(LineView, TickRefusedWhileAnObjectIsSelected) {
    bool called = false;
    form.onSoundTicked = [&](int, bool) { called = true; };
    form.TxObjet->setText(QStringLiteral("Torch"));

    platform.expectMessage(ObjectMessage, MessageAnswer::Ok);
    form.setSoundTicked(2, true);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Add letter"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    EXPECT_FALSE(checked(2));
    EXPECT_FALSE(Model().SoundList[2].Ticked);

    platform.expectMessage(ObjectMessage, MessageAnswer::Ok);
    form.setSoundTicked(1, false);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Romove letter"));
    EXPECT_TRUE(checked(1));
    EXPECT_TRUE(HasLetterMark(Model().SoundList[1].Text));
    EXPECT_FALSE(called);
    EXPECT_EQ(Model().LiText[1], "DOOR_OPEN:\tdoor1 door2\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #zz");
}

// Row 5 is ticked through the global mode only, so unticking it finds no row of the current
// letter: the tick comes back, with no message and no hook call.
TEST_F(LineView, UntickWithoutARowOfTheLetterPutsTheTickBackSilently) {
    bool called = false;
    form.onSoundTicked = [&](int, bool) { called = true; };
    Model().ShowGlobalSounds = true;
    form.RefreshLetterMarks(-1);
    ASSERT_TRUE(checked(5)); // global line marked in the global mode
    form.setSoundTicked(5, false);
    EXPECT_TRUE(checked(5));
    EXPECT_FALSE(called);
    EXPECT_TRUE(platform.messages.empty());
}

// Changing the current row leaves the ticks as they were and calls no hook.
TEST_F(LineView, ClickThatKeepsTheMarkOnlyShowsTheSound) {
    bool called = false;
    form.onSoundTicked = [&](int, bool) { called = true; };
    form.setSoundIndex(1);
    form.setSoundIndex(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));
}

// Without onSoundTicked the tick is put back and row 2 of LiText stays as loaded.
TEST_F(LineView, WithoutTheHookATickChangesNothing) {
    form.setSoundTicked(2, true);
    EXPECT_FALSE(checked(2));
    EXPECT_EQ(Model().LiText[2], "BLANK:\tonly");
}

// Changing an item's check state directly goes through the same path as setSoundTicked: one hook
// call, and the row becomes current.
TEST_F(LineView, UserClickOnTheCheckBoxRunsTheSameRoad) {
    std::vector<std::pair<int, bool>> calls;
    form.onSoundTicked = [&](int id, bool ticked) { calls.emplace_back(id, ticked); };
    form.LiSFX->item(3)->setCheckState(Qt::Checked); // as the user's click does
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(3, true));
    EXPECT_EQ(form.soundIndex(), 3);
}

} // namespace
} // namespace bruitel
