/*
 * Tests the letter window's sound search on a fixed table. SetUp edits chosen lines of a plain
 * table before handing it to the window, and step makes one search: it selects the start entry,
 * picks the direction, types the text and clicks Look. The table-driven test checks which entry
 * each search ends on. The other tests check when Enter starts a search, which follows from Look
 * being the default button.
 */
#include "LetterWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

using lettertest::LetterWindow;

// Marks "no entry selected", both as a start and as the expected result.
constexpr int None = -1;

// A table of plain sounds "SOUND_<id>", two of them marked for "ca", one holding the sample
// "DOORBELL" and one the sample "x27y".
class SearchWindow : public LetterWindow {
protected:
    void SetUp() override {
        // The lines are changed by index, so each edit targets one entry before useTable installs
        // the table.
        load();
        std::vector<std::string> lines = plainTable();
        lines[50] = "SOUND_50:\t\tx27y\t\t\t\tVOL10\t";
        lines[60] = "SOUND_60:\t\tDOORBELL\t\t\tVOL10\t";
        lines[100] += "#ca";
        // A line with other marks beside "#ca" still counts as marked, so ":[OK]" stops at both
        // 100 and 150.
        lines[150] += "#te #ca";
        useTable(lines);
    }
    void step(int from, bool up, const QString& text) {
        form->setSoundIndex(from);
        // Button 1 searches up and button 0 searches down, matching the cases' up flag.
        form->OpSens[up ? 1 : 0]->setChecked(true);
        form->TxSearch->setText(text);
        form->CdLook->click();
    }
};

struct SearchCase {
    const char* name;
    int from;
    bool up;
    QString text;
    bool caseSensitive;
    bool emptyAllowed;
    // Left unchanged when the search finds nothing, as in the "no wrap" cases.
    int found; // the entry selected afterwards
};

TEST_F(SearchWindow, OneStepWithoutWrapPastProtectedSounds) {
    const std::vector<SearchCase> cases = {
        {"no selection, down starts at 0", None, false, "", false, false, 0},
        {"no selection, up finds nothing", None, true, "", false, false, None},
        {"last entry, down", 369, false, "", false, false, 369},
        {"first entry, up", 0, true, "", false, false, 0},
        {"no wrap down", 369, false, "SOUND_5", false, false, 369},
        {"no wrap up", 0, true, "SOUND_300", false, false, 0},
        {"protected skipped down", 26, false, "", false, false, 28},
        {"185 and 186 skipped", 184, false, "", false, false, 187},
        {"protected skipped up", 28, true, "", false, false, 26},
        {"protected searched while allowed", 26, false, "", false, true, 27},
        {"protected line not searched", 0, false, "SOUND_270", false, false, 0},
        {"number: entries only", 0, false, "27", false, false, 127},
        {"text: lines too", 0, false, "x27y", false, false, 50},
        {"lower case finds a sample", 0, false, "doorbell", false, false, 60},
        {"exact case does not", 0, false, "doorbell", true, false, 0},
        {"lower case finds a name", 0, false, "sound_5", false, false, 5},
        {"exact case finds no name", 0, false, "sound_5", true, false, 0},
        {"marked sounds down", 0, false, ":[OK]", false, false, 100},
        {"next marked sound", 100, false, ":[OK]", false, false, 150},
        {"no marked sound below", 150, false, ":[OK]", false, false, 150},
        {"marked sounds up", 150, true, ":[OK]", false, false, 100},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both options are set on every case because the form is reused and would otherwise keep
        // the previous case's settings.
        form->setEmptyAllowed(c.emptyAllowed);
        form->CkUL->setChecked(c.caseSensitive);
        step(c.from, c.up, c.text);
        EXPECT_EQ(form->soundIndex(), c.found);
    }
    // Searches that find nothing must end silently, with no message shown.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SearchWindow, EnterSearchesUntilTheBoxLosesTheFocus) {
    form->setSoundIndex(0);
    ASSERT_FALSE(form->CdLook->isDefault());
    QTest::keyClicks(form->TxSearch, QStringLiteral("SOUND_1"));
    // Typing in the box makes Look the default button, which is what lets Enter search.
    EXPECT_TRUE(form->CdLook->isDefault());
    QTest::keyClick(form->TxSearch, Qt::Key_Return);
    EXPECT_EQ(form->soundIndex(), 1);
    QTest::keyClick(form->LiSFX, Qt::Key_Return); // Enter elsewhere in the window
    // From entry 1, the next name containing "SOUND_1" is SOUND_10.
    EXPECT_EQ(form->soundIndex(), 10);

    // switching to another window keeps it; moving to another control ends it
    QFocusEvent windowSwitch(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Losing focus only because the window was deactivated keeps Look as the default.
    QApplication::sendEvent(form->TxSearch, &windowSwitch);
    EXPECT_TRUE(form->CdLook->isDefault());
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form->TxSearch, &tab);
    EXPECT_FALSE(form->CdLook->isDefault());
    QTest::keyClick(form->TxSearch, Qt::Key_Return);
    // Once Look is no longer default, Enter in the box does not search and the selection stays at
    // 10.
    EXPECT_EQ(form->soundIndex(), 10);
}

TEST_F(SearchWindow, EnterOnACheckBoxSearchesButNotOnAnotherCommand) {
    form->activateWindow();
    // Focus changes and key clicks only reach the controls while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    form->setSoundIndex(0);
    // Clicking the label fills in ":[OK]" and makes Look the default.
    QTest::mouseClick(form->LbFOK, Qt::LeftButton, {}, form->LbFOK->rect().center());
    ASSERT_TRUE(form->CdLook->isDefault());

    form->CkUL->setFocus();
    // Enter on a check box runs the search and, as checked below, does not toggle the box.
    QTest::keyClick(form->CkUL, Qt::Key_Return);
    EXPECT_EQ(form->soundIndex(), 100);
    form->OpSens[0]->setFocus();
    QTest::keyClick(form->OpSens[0], Qt::Key_Enter);
    EXPECT_EQ(form->soundIndex(), 150);
    EXPECT_FALSE(form->CkUL->isChecked());

    form->OpSens[1]->setChecked(true); // a search would now go back to 100
    form->CdAddWAD->setFocus();        // Enter is left to that button
    QTest::keyClick(form->CdAddWAD, Qt::Key_Return);
    EXPECT_EQ(form->soundIndex(), 150);
    EXPECT_TRUE(form->CdLook->isDefault());
    form->CkUL->setFocus();
    QTest::keyClick(form->CkUL, Qt::Key_Return);
    EXPECT_EQ(form->soundIndex(), 100);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SearchWindow, OkLabelStepsThroughTheMarkedSounds) {
    form->setSoundIndex(0);
    QTest::mouseClick(form->LbFOK, Qt::LeftButton, {}, form->LbFOK->rect().center());
    EXPECT_EQ(form->TxSearch->text(), QStringLiteral(":[OK]"));
    EXPECT_TRUE(form->CdLook->isDefault());
    // Both Return and Enter search, stepping through the marked entries 100 and then 150.
    QTest::keyClick(form->LiSFX, Qt::Key_Return);
    EXPECT_EQ(form->soundIndex(), 100);
    QTest::keyClick(form->LiSFX, Qt::Key_Enter);
    EXPECT_EQ(form->soundIndex(), 150);
}

} // namespace
} // namespace bruitel
