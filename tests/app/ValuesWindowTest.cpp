// The values and flags panel of the main window, "Accept values", "Restore original line" and
// "Copy line to clipboard".

#include "EditWindowFixture.h"

#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <ostream>

namespace bruitel::edittest {
namespace {

// The sound whose line every test edits; Sound + 1 serves as the other sound when a test switches
// away and back.
constexpr int Sound = 1;
// SetUp shows this line, so each test starts from VOL10, CH02, PIT05, RAD10 and the tag #ca;
// comparing line(Sound) with it proves nothing was written.
const std::string Line = "TEST_SOUND:\tabc\tVOL10\tCH02\tPIT05\tRAD10\t#ca";

// Gives the four value boxes, their lost-focus handlers and the record's four fields by one index,
// all in the order Vol, Ch, Pit, Rad of the enum below, so one parameterised test can cover every
// box.
class ValuesWindow : public EditWindow {
protected:
    // Each test starts with Line shown on Sound, so the boxes already hold its values;
    // UnacceptedEditsAreDroppedWithAnotherSound relies on TxVOL reading 10.
    void SetUp() override {
        loadWithoutSamples();
        showLine(Sound, Line);
    }
    // The array is built on each call and indexed directly, so which must be 0 to 3.
    QLineEdit* box(int which) const {
        return std::array<QLineEdit*, 4>{form->TxVOL, form->TxCH, form->TxPIT,
                                         form->TxRAD}[static_cast<std::size_t>(which)];
    }
    // Calls the box's lost-focus handler through a table of member pointers in the same order as
    // box(), so the correction runs without any real focus change; LeavingTheBoxCorrectsIt covers
    // the real-focus path.
    void leave(int which) {
        using Handler = void (FmSFX::*)();
        const Handler handlers[] = {&FmSFX::TxVOL_LostFocus, &FmSFX::TxCH_LostFocus,
                                    &FmSFX::TxPIT_LostFocus, &FmSFX::TxRAD_LostFocus};
        ((*form).*handlers[which])();
    }
    // The reference points into r, so callers compare it within the same statement; this is what
    // keeps the parsed temporary in the parameterised test alive long enough.
    static const std::string& field(const SoundLineRecord& r, int which) {
        const std::string* fields[] = {&r.VolField, &r.ChField, &r.PitField, &r.RadField};
        return *fields[which];
    }
};

// Vol = 0, Ch = 1, Pit = 2, Rad = 3: the index order that box, leave and field all share.
enum { Vol, Ch, Pit, Rad };

// One box edit: the text typed, the text the box shows after it is left, and the fixed-width field
// the record takes, where eight blanks mean no value.
struct CorrectionCase {
    const char* name;
    int box;
    const char* typed;
    const char* shown;
    const char* field; // 8 characters
};
// Prints only the case's name, so a failing parameter is reported by name.
void PrintTo(const CorrectionCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueCorrection : public ValuesWindow,
                        public ::testing::WithParamInterface<CorrectionCase> {};

// Two stages: leaving the box changes only the box and LineRecord, then "Accept values" writes the
// field into the stored line, rebuilds TxModif from the record and sets the pending flag.
TEST_P(ValueCorrection, BoxCorrectsItselfAndTheLineTakesTheField) {
    const CorrectionCase& c = GetParam();
    box(c.box)->setText(QString::fromLatin1(c.typed));
    leave(c.box);
    EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(field(form->LineRecord, c.box), c.field);
    EXPECT_EQ(line(Sound), Line); // not before "Accept values"
    EXPECT_FALSE(form->Model.ModificationsPending);

    form->CdMajVal_Click();
    // The field is read back by parsing the stored line, which proves the write and not just the
    // record.
    EXPECT_EQ(field(ParseSoundLine(line(Sound)), c.box), c.field);
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(form->LineRecord)));
    // TxLig holds the original line and the modified line, separated by a newline.
    EXPECT_EQ(form->TxLig->toPlainText(), form->TxOrig->text() + "\n" + form->TxModif->text());
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// Worked cases: Vol 0 or letters become 1 (VOL01 padded to eight characters); Pit 150 becomes 99;
// Ch .4 stays as typed yet gives CH00; Pit -.6 gives PIT-01; Ch 0, Pit 0, Rad -3, an empty Vol and
// a Vol with a leading blank all empty the box and blank the field.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ValueCorrection,
    ::testing::Values(CorrectionCase{"VolZero", Vol, "0", "1", "VOL01   "},
                      CorrectionCase{"VolLetters", Vol, "ab", "1", "VOL01   "},
                      CorrectionCase{"VolLeadingBlank", Vol, " 5", "", "        "},
                      CorrectionCase{"VolEmpty", Vol, "", "", "        "},
                      CorrectionCase{"VolSeven", Vol, "7", "7", "VOL07   "},
                      CorrectionCase{"ChPointFour", Ch, ".4", ".4", "CH00    "},
                      CorrectionCase{"ChZero", Ch, "0", "", "        "},
                      CorrectionCase{"ChFive", Ch, "5", "5", "CH05    "},
                      CorrectionCase{"PitZero", Pit, "0", "", "        "},
                      CorrectionCase{"PitMinusFive", Pit, "-5", "-5", "PIT-05  "},
                      CorrectionCase{"PitAbove99", Pit, "150", "99", "PIT99   "},
                      CorrectionCase{"PitMinusPointSix", Pit, "-.6", "-.6", "PIT-01  "},
                      CorrectionCase{"RadMinusThree", Rad, "-3", "", "        "},
                      CorrectionCase{"RadSeven", Rad, "7", "7", "RAD07   "}),
    [](const auto& info) { return std::string(info.param.name); });

// Focus events reach only the widgets of the active window, so the window is activated and awaited
// first; otherwise moving focus to TxCH would not fire TxVOL's correction.
TEST_F(ValuesWindow, LeavingTheBoxCorrectsIt) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    form->TxVOL->setFocus();
    form->TxVOL->setText(QStringLiteral("0"));
    // Moving focus to TxCH is what leaves TxVOL and runs its correction.
    form->TxCH->setFocus();
    EXPECT_EQ(form->TxVOL->text(), QStringLiteral("1"));
    EXPECT_EQ(form->LineRecord.VolField, "VOL01   ");

    // "Accept values" while typing formats the box first
    form->TxCH->setText(QStringLiteral("0"));
    // TxCH still has focus and its unformatted "0", yet the accepted line gets the corrected
    // value, a blank CH field.
    form->CdMajVal_Click();
    EXPECT_EQ(form->TxCH->text(), QString());
    const SoundLineRecord written = ParseSoundLine(line(Sound));
    EXPECT_EQ(written.VolField, "VOL01   ");
    EXPECT_EQ(written.ChField, "        ");
}

// A value written twice: clearing its box and accepting leaves no value of that key, and the
// rest of the line (a repeated value of another key, the tags) as it was.
TEST_F(ValuesWindow, ClearingARepeatedValueLeavesNone) {
    // RAD is written twice and CH05 CH07 share one TAB-separated field, so the line has a repeated
    // value of each of two keys.
    const std::string repeated = "REP:\tabc\tVOL10\tRAD10\tRAD20\tCH05 CH07\t#ca";
    showLine(Sound, repeated);
    // The box shows the first of the repeated RAD values.
    ASSERT_EQ(form->TxRAD->text(), QStringLiteral("10"));
    form->TxRAD->clear();
    leave(Rad);
    form->CdMajVal_Click();
    const SoundLineRecord written = ParseSoundLine(line(Sound));
    EXPECT_EQ(written.RadField, "        ") << line(Sound);
    // No "RAD" is left anywhere on the line, so RAD20 went as well as the RAD10 the box showed.
    EXPECT_EQ(line(Sound).find("RAD"), std::string::npos) << line(Sound);
    EXPECT_EQ(written.ChField, "CH05    ");
    // The CH value after the first one is kept as extra text after the values.
    EXPECT_EQ(written.ExtraAfterValues, "CH07");
    EXPECT_EQ(written.Letters, "#ca");
    // Reselecting the sound reloads the boxes from the written line, so the empty box is shown to
    // come from the line.
    form->setSoundIndex(Sound);
    EXPECT_EQ(form->TxRAD->text(), QString());
}

// A word that merely holds a key (a second sample "ARCH1" after a TAB, "ECHO", "RADIO") is no
// value: the boxes do not show it, and clearing a box and accepting keeps it where it stood.
TEST_F(ValuesWindow, ClearingAValueKeepsTheWordsHoldingItsKey) {
    // ARCH1 is a second sample; ECHO and RADIO hold the CH and RAD keys inside longer words.
    showLine(Sound, "S:\t\t\tdoor1\tARCH1\t\t\tVOL50\t\tCH20\t\tRAD10\tECHO RADIO\t#ca");
    ASSERT_EQ(form->TxCH->text(), QStringLiteral("20"));
    form->TxCH->clear();
    leave(Ch);
    form->TxRAD->clear();
    leave(Rad);
    form->CdMajVal_Click();
    // The whole line is compared, so the words that stay and the TABs of the rewritten line are
    // checked too.
    EXPECT_EQ(line(Sound), "S:\t\t\tdoor1\tARCH1\t\t\tVOL50\tECHO RADIO\t\t\t\t#ca");
    form->setSoundIndex(Sound);
    EXPECT_EQ(form->TxCH->text(), QString());
    EXPECT_EQ(form->TxRAD->text(), QString());
    EXPECT_EQ(form->TxVOL->text(), QStringLiteral("50"));
}

// The typed value reaches the record through the lost-focus handler, and CkL is ticked, but
// neither is accepted.
TEST_F(ValuesWindow, UnacceptedEditsAreDroppedWithAnotherSound) {
    form->TxVOL->setText(QStringLiteral("33"));
    form->TxVOL_LostFocus();
    form->CkL->click();
    // Switching to another sound and back reloads everything from the stored line, which is
    // unchanged.
    form->setSoundIndex(Sound + 1);
    form->setSoundIndex(Sound);
    EXPECT_EQ(line(Sound), Line);
    EXPECT_EQ(form->TxVOL->text(), QStringLiteral("10"));
    EXPECT_FALSE(form->CkL->isChecked());
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// R and N share the two-character FlagRN, which holds "R ", "N " or two blanks; ticking one
// unticks the other.
TEST_F(ValuesWindow, RAndNExcludeEachOther) {
    form->CkR->click();
    EXPECT_TRUE(form->CkR->isChecked());
    EXPECT_EQ(form->LineRecord.FlagRN, "R ");

    form->CkN->click();
    EXPECT_TRUE(form->CkN->isChecked());
    EXPECT_FALSE(form->CkR->isChecked());
    EXPECT_EQ(form->LineRecord.FlagRN, "N ");

    // Unticking N leaves neither flag set, not R.
    form->CkN->click();
    EXPECT_FALSE(form->CkN->isChecked());
    EXPECT_FALSE(form->CkR->isChecked());
    EXPECT_EQ(form->LineRecord.FlagRN, "  ");

    // N then R leaves R; accepting through the button's own click writes P, R and L while FlagV
    // stays blank.
    form->CkP->click();
    form->CkL->click();
    form->CkN->click();
    form->CkR->click();
    form->CdMajVal->click();
    const SoundLineRecord written = ParseSoundLine(line(Sound));
    EXPECT_EQ(written.FlagP, "P ");
    EXPECT_EQ(written.FlagV, "  ");
    EXPECT_EQ(written.FlagRN, "R ");
    EXPECT_EQ(written.FlagL, "L ");
}

TEST_F(ValuesWindow, CopyLineToClipboard) {
    // The line holds the single byte \xE9, and the clipboard must get the two-byte UTF-8 sequence
    // \xC3\xA9, so the copy converts the text out of the line's single-byte encoding.
    const std::string withAccent = "ACCENT_\xE9T\xE9:\tabc\tVOL10\t#ca";
    showLine(Sound, withAccent);
    platform.clipboardText = QStringLiteral("what the clipboard held");
    form->CdClipBC->click();
    // The clipboard is cleared exactly once before the line is put on it.
    EXPECT_EQ(platform.clipboardClearCount, 1);
    EXPECT_EQ(platform.clipboardText,
              QString::fromUtf8("ACCENT_\xC3\xA9T\xC3\xA9:\tabc\tVOL10\t#ca"));
    // A successful copy shows no message.
    EXPECT_TRUE(platform.messages.empty());
}

// LiOrig holds the installed line, while the shown line differs in samples, volume, flags and
// tags.
TEST_F(ValuesWindow, RestoreShowsExactlyTheInstalledLine) {
    const std::string installed = "TEST_SOUND:\tabc\tVOL10\tN";
    form->Model.LiOrig[Sound] = installed;
    showLine(Sound, "TEST_SOUND:\tabc def\tVOL20\tP\tR\tL\t#ca #zz");
    // The mark is put on the list item first, so its removal by the restore can be checked at the
    // end.
    form->RefreshLetterMarks(Sound);
    ASSERT_TRUE(form->LiSFX->item(Sound)->text().endsWith(QStringLiteral("    :[OK]")));

    // Answering No to the question changes neither the line nor the pending flag.
    platform.expectMessage(QStringLiteral("Restore Original line"), MessageAnswer::No);
    form->CdRstWAD_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Line"));
    EXPECT_NE(line(Sound), installed);
    EXPECT_FALSE(form->Model.ModificationsPending);

    // Yes replaces the line with LiOrig exactly and raises the pending flag.
    platform.expectMessage(QStringLiteral("Restore Original line"), MessageAnswer::Yes);
    form->CdRstWAD_Click();
    EXPECT_EQ(line(Sound), installed);
    EXPECT_TRUE(form->Model.ModificationsPending);
    // The whole record is rebuilt from the restored line, not just the text.
    EXPECT_EQ(form->LineRecord, ParseSoundLine(installed));
    // flags absent from the restored line are unticked
    EXPECT_FALSE(form->CkP->isChecked());
    EXPECT_FALSE(form->CkR->isChecked());
    EXPECT_FALSE(form->CkL->isChecked());
    EXPECT_TRUE(form->CkN->isChecked());
    EXPECT_EQ(form->TxVOL->text(), QStringLiteral("10"));
    // The sample list shows only abc, and LiWAD is empty.
    EXPECT_EQ(sampleRows(), (QStringList{"abc"}));
    EXPECT_EQ(form->LiWAD->count(), 0);
    EXPECT_EQ(form->TxModif->text(), form->TxOrig->text());
    EXPECT_EQ(form->TxLig->toPlainText(), form->TxOrig->text() + "\n" + form->TxModif->text());
    // the added letters went with it, and so did the mark
    EXPECT_FALSE(form->LiSFX->item(Sound)->text().endsWith(QStringLiteral("    :[OK]")));
    EXPECT_NE(form->LiSFX->item(Sound)->checkState(), Qt::Checked);
}

// Restoring a line equal to the one shown leaves the pending flag unset; only a real change raises
// it.
TEST_F(ValuesWindow, RestoreOfAnUnchangedLineLeavesThePendingFlag) {
    form->Model.LiOrig[Sound] = Line;
    platform.expectMessage(QStringLiteral("Restore Original line"), MessageAnswer::Yes);
    form->CdRstWAD_Click();
    EXPECT_EQ(line(Sound), Line);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

} // namespace
} // namespace bruitel::edittest
