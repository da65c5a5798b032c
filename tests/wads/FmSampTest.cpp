// The sample picker: its list of the samples folder, the choice into the main window's sample
// box, playback, and its opening from the main window.

#include "wads/FmSamp.h"
#include "widgets/ControlColors.h"

#include "../app/EditWindowFixture.h"
#include "app/Wiring.h"
#include "widgets/WindowConventions.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace bruitel::edittest {
namespace {

class SamplePicker : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        // The names cover two files that differ only in case, a double extension, a mixed-case
        // extension, a nine-letter stem and one file that is not a .wav, so each listing and
        // choosing rule below has a file to act on.
        for (const char* name : {"door.wav", "DOOR.WAV", "a.wav.wav", "Bell.Wav", "Creak.wav",
                                 "abcdefghi.wav", "notes.txt"})
            writeWav(name);
        // The placeholder lets every test tell whether a refusal, a cancel or an empty choice left
        // the sample box untouched.
        form->TxSamp->setText(QStringLiteral("before"));
    }
    // Rows come back in display order, so comparing the list checks the sorting as well as the
    // content.
    static QStringList rows(const FmSamp& picker) {
        QStringList texts;
        for (int i = 0; i < picker.LiSamp->count(); ++i)
            texts << picker.LiSamp->item(i)->text();
        return texts;
    }
    static void select(FmSamp& picker, const QString& entry) {
        // Exactly one hit is required even though DOOR.WAV and door.wav differ only in case. An
        // ASSERT failing here returns from this helper only, so the calling test carries on after
        // the failure is recorded.
        const QList<QListWidgetItem*> found = picker.LiSamp->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        picker.LiSamp->setCurrentItem(found.front());
    }
    // This helper and the next are not negations of each other: a mix of enabled and disabled
    // buttons fails both, so each check really pins all three buttons.
    static bool choiceButtonsEnabled(const FmSamp& picker) {
        return picker.CdPlay->isEnabled() && picker.CdStopS->isEnabled() &&
               picker.CdOK->isEnabled();
    }
    static bool choiceButtonsDisabled(const FmSamp& picker) {
        return !picker.CdPlay->isEnabled() && !picker.CdStopS->isEnabled() &&
               !picker.CdOK->isEnabled();
    }
};

TEST_F(SamplePicker, ListsTheWavFilesInAnyCaseSortedByName) {
    FmSamp picker(form->Link);
    // The order ignores case, so Bell sits between abcdefghi and Creak. Of the two names equal but
    // for case, DOOR.WAV comes before door.wav. notes.txt does not appear.
    EXPECT_EQ(rows(picker), (QStringList{"a.wav.wav", "abcdefghi.wav", "Bell.Wav", "Creak.wav",
                                         "DOOR.WAV", "door.wav"}));
    EXPECT_EQ(picker.SamplesFolder, samples);
    // nothing selected yet: only Close can be used, and it is the default button
    EXPECT_TRUE(choiceButtonsDisabled(picker));
    EXPECT_TRUE(picker.CdCancel->isEnabled());
    EXPECT_TRUE(picker.CdCancel->isDefault());
    // The list takes both its back and text colour from the first entry of the main window's
    // colour table.
    EXPECT_EQ(BackColor(picker.LiSamp), ToQColor(form->Colors[0].Back));
    EXPECT_EQ(picker.LiSamp->palette().color(QPalette::Text), ToQColor(form->Colors[0].Text));

    select(picker, QStringLiteral("Creak.wav"));
    EXPECT_TRUE(choiceButtonsEnabled(picker));
    // Clearing the selection must dim the three buttons again, not just leave them as they were.
    picker.LiSamp->clearSelection();
    EXPECT_TRUE(choiceButtonsDisabled(picker));
}

TEST_F(SamplePicker, StandsAgainstTheMainWindowsRightEdge) {
    // The main window sits at (100, 200) on a 3000 by 2000 screen, which leaves room beside it for
    // the picker.
    platform.screenSize = QSize(3000, 2000);
    form->move(100, 200);
    FmSamp picker(form->Link);
    const TwipRect main = TwipGeometry(*form);
    const TwipRect placed = TwipGeometry(picker);
    EXPECT_EQ(placed.Left, main.Right());
    // vertically centred, to the pixel
    EXPECT_NEAR(placed.Top, main.Top + (main.Height - placed.Height) / 2, TwipsPerPixel);
}

TEST_F(SamplePicker, TextsInFrench) {
    form->setLanguage(DisplayLanguage::French);
    FmSamp picker(form->Link);
    EXPECT_EQ(picker.Label3->text(), QStringLiteral("Choisir un Sample"));
    EXPECT_EQ(picker.CdPlay->toolTip(), QStringLiteral("Jouer le Sample"));
    EXPECT_EQ(picker.CdStopS->toolTip(), QStringLiteral("Stopper le Sample"));
    EXPECT_EQ(picker.CdOK->toolTip(), QStringLiteral("Selectionner"));
    EXPECT_EQ(picker.CdCancel->toolTip(), QStringLiteral("Fermer"));
}

struct ChoiceCase {
    const char* entry;
    QString chosen;  // what TxSamp receives; empty: refused
    QString message; // the refusal
};
// Gives googletest a readable name for each parameter, the listed entry, in failure output.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.entry;
}

class PickerChoice : public SamplePicker, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PickerChoice, SelectHandsTheNameOnOrRefusesIt) {
    const ChoiceCase& c = GetParam();
    FmSamp picker(form->Link);
    select(picker, QString::fromLatin1(c.entry));
    // The expected message must be registered before the click, because the refusal is shown
    // during CdOK_Click and answered with Ok there.
    if (!c.message.isEmpty())
        platform.expectMessage(c.message, MessageAnswer::Ok);
    picker.CdOK_Click();
    if (c.message.isEmpty()) {
        EXPECT_EQ(form->TxSamp->text(), c.chosen);
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_TRUE(platform.messages.empty());
    } else {
        // the dialog stays open and the sample box keeps its text
        EXPECT_EQ(form->TxSamp->text(), QStringLiteral("before"));
        // The result stays at its initial value because the dialog was neither accepted nor
        // rejected.
        EXPECT_EQ(picker.result(), 0);
        const FakePlatform::Message& shown = platform.lastMessage();
        EXPECT_EQ(shown.title, QStringLiteral("Choose a Sample"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PickerChoice,
    ::testing::Values(
        ChoiceCase{"door.wav", QStringLiteral("door"), {}},
        ChoiceCase{"DOOR.WAV", QStringLiteral("DOOR"), {}},
        ChoiceCase{"a.wav.wav", QStringLiteral("a"), {}},
        // the sample box holds 8 characters: the name is not cut to what may be another sample
        ChoiceCase{"abcdefghi.wav",
                   {},
                   QStringLiteral("The sample name [abcdefghi] is longer than 8 characters\n"
                                  "and cannot be used")},
        ChoiceCase{"Bell.Wav", {}, QStringLiteral("Select a .wav file")}));

TEST_F(SamplePicker, RefusalInFrench) {
    form->setLanguage(DisplayLanguage::French);
    FmSamp picker(form->Link);
    select(picker, QStringLiteral("abcdefghi.wav"));
    // The French refusal keeps the same name in brackets and the same line break as the English
    // one.
    platform.expectMessage(QStringLiteral("Le nom du sample [abcdefghi] dépasse 8 caractères\n"
                                          "et ne peut pas être utilisé"),
                           MessageAnswer::Ok);
    picker.CdOK_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Choisir un Sample"));
}

TEST_F(SamplePicker, DoubleClickChoosesSelectWithoutEntryOnlyCloses) {
    {
        FmSamp picker(form->Link);
        select(picker, QStringLiteral("door.wav"));
        // Emitting the signal directly acts as the double-click without needing the mouse position
        // of the row.
        emit picker.LiSamp->itemDoubleClicked(picker.LiSamp->currentItem());
        EXPECT_EQ(form->TxSamp->text(), QStringLiteral("door"));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    }
    form->TxSamp->setText(QStringLiteral("before"));
    FmSamp picker(form->Link);
    // With no row selected, OK closes the dialog as rejected and shows no message.
    picker.CdOK_Click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("before"));
}

TEST_F(SamplePicker, PlayPlaysTheListedFileAndStopStops) {
    FmSamp picker(form->Link);
    // One picker plays three entries in turn. Each play uses the samples folder joined with the
    // listed name unchanged, keeping its case and its double extension.
    for (const char* entry : {"a.wav.wav", "DOOR.WAV", "Bell.Wav"}) {
        select(picker, QString::fromLatin1(entry));
        picker.CdPlay->click();
    }
    EXPECT_EQ(platform.playedSamples,
              (std::vector<QString>{QString::fromStdString((samples / "a.wav.wav").string()),
                                    QString::fromStdString((samples / "DOOR.WAV").string()),
                                    QString::fromStdString((samples / "Bell.Wav").string())}));
    picker.CdStopS->click();
    // One Stop click gives exactly one stop request, and neither Play nor Stop closes the dialog.
    EXPECT_EQ(platform.stopSampleCount, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(picker.result(), 0); // still open
}

TEST_F(SamplePicker, MissingSamplesFolderGivesAnEmptyList) {
    // The folder is removed after SetUp has filled it, so the picker opens with nothing to list.
    fs::remove_all(samples);
    FmSamp picker(form->Link);
    EXPECT_EQ(picker.LiSamp->count(), 0);
    EXPECT_TRUE(choiceButtonsDisabled(picker));
    // The slot is called directly because clicking a disabled button would not reach it.
    picker.CdPlay_Click(); // nothing to play
    EXPECT_TRUE(platform.playedSamples.empty());
    picker.CdOK_Click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("before"));
    EXPECT_TRUE(platform.messages.empty());
}

// Through the program's own wiring: the button opens the picker, dimmed, and the keys act on it.
TEST_F(SamplePicker, ChooseButtonOpensThePickerEnterClosesWithoutChoosing) {
    // WireProgram connects the main window's buttons, so the click below goes through the same
    // path as in the program. In this test, the callback stands in for the dialog's modal run, and
    // its return value is the result that run reports.
    WireProgram(*form);
    platform.onDialog([this](QDialog& dialog) {
        auto* picker = qobject_cast<FmSamp*>(&dialog);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        EXPECT_FALSE(form->CdStop->isEnabled()); // the header is dimmed
        select(*picker, QStringLiteral("door.wav"));
        picker->LiSamp->setFocus();
        // With no choice made yet, Close is the default button, so Return closes the picker with
        // no choice even though a row is selected.
        QTest::keyClick(picker->LiSamp, Qt::Key_Return);
        EXPECT_FALSE(picker->isVisible());
        return picker->result();
    });
    form->CdChSamp->click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmSamp"}));
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("before"));
    // Once the picker has closed, the header is usable again.
    EXPECT_TRUE(form->CdStop->isEnabled());

    // The first run already checked the dialog's type, so a static cast is used here.
    platform.onDialog([](QDialog& dialog) {
        auto& picker = static_cast<FmSamp&>(dialog);
        select(picker, QStringLiteral("DOOR.WAV"));
        picker.CdOK->click();
        return picker.result();
    });
    // Calling the slot directly takes the same opening path as the button click above.
    form->CdChSamp_Click();
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("DOOR"));
}

} // namespace
} // namespace bruitel::edittest
