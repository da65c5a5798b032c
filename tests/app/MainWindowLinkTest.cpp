// The main window's link as the dialogs use it: each hand-over changes what its control holds
// and runs the main window's handlers where it says so, and no other.

#include "widgets/MainWindowLink.h"

#include "LetterWindowFixture.h"
#include "soundtable/SoundTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace bruitel::lettertest {
namespace {

class LinkHandOver : public LetterWindow {
protected:
    MainWindowLink& link() { return form->Link; }
};

TEST_F(LinkHandOver, ANewCurrentReferenceMarksItsLetterAndShowsSoundZero) {
    load();
    std::vector<std::string> table = plainTable(5);
    table[0] = PlainLine("ZERO", "#zz ");
    table[3] = PlainLine("THREE", "#zz ");
    useTable(table);
    form->setSoundIndex(2);
    const int selectorEntry = form->CbTWad->currentIndex();

    link().setCurrentReference(QStringLiteral("ZEDWAD"), QStringLiteral("zz"),
                               QStringLiteral("Zed level"));
    EXPECT_EQ(link().wadText(), QStringLiteral("ZEDWAD"));
    EXPECT_EQ(link().letterText(), QStringLiteral("zz"));
    EXPECT_EQ(link().titleText(), QStringLiteral("Zed level"));
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(link().soundIndex(), 0);
    // Sound 0 is shown with the new reference whole: its tag of the current letter, which no
    // reference has, is named by the new WAD.
    EXPECT_EQ(wadRows().join(" | ").toStdString(), "#zz - ZEDWAD");
    // The selector is not chosen again: its own handler did not run.
    EXPECT_EQ(form->CbTWad->currentIndex(), selectorEntry);

    // A deleted current reference: everything empty, no sound marked.
    form->setSoundIndex(2);
    link().setCurrentReference({}, {}, {});
    EXPECT_TRUE(link().wadText().isEmpty());
    EXPECT_TRUE(link().letterText().isEmpty());
    EXPECT_TRUE(link().titleText().isEmpty());
    EXPECT_FALSE(marked(3));
    EXPECT_EQ(link().soundIndex(), 0);
    EXPECT_EQ(wadRows().join(" | ").toStdString(), "#zz - **NO REF**");
}

TEST_F(LinkHandOver, SelectorEntriesChangeWithoutChoosingAWad) {
    load();
    const int count = link().wadSelectorCount();
    const int shown = form->CbTWad->currentIndex();
    ASSERT_GE(shown, 0);
    const QString wad = link().wadSelectorText();

    link().addWadSelectorEntry(QStringLiteral("NEWWAD"));
    ASSERT_EQ(link().wadSelectorCount(), count + 1);
    EXPECT_EQ(form->CbTWad->itemText(count), QStringLiteral("NEWWAD"));
    EXPECT_EQ(link().wadSelectorText(), wad);

    link().renameWadSelectorEntry(count, QStringLiteral("OTHER"));
    EXPECT_EQ(form->CbTWad->itemText(count), QStringLiteral("OTHER"));
    EXPECT_EQ(link().wadSelectorText(), wad);

    // Another entry goes; the shown one stays shown.
    link().removeWadSelectorEntry(count);
    EXPECT_EQ(link().wadSelectorCount(), count);
    EXPECT_EQ(link().wadSelectorText(), wad);

    // The shown entry goes: the selector shows none, and the current reference stays.
    link().removeWadSelectorEntry(shown);
    EXPECT_EQ(link().wadSelectorCount(), count - 1);
    EXPECT_EQ(form->CbTWad->currentIndex(), -1);
    EXPECT_TRUE(link().wadSelectorText().isEmpty());
    EXPECT_EQ(link().wadText(), wad);
    EXPECT_EQ(link().letterText(), QStringLiteral("ca"));
}

TEST_F(LinkHandOver, WadRowsOfTheCurrentSoundAreRelabelledForOneLetter) {
    load();
    std::vector<std::string> table = plainTable(3);
    table[1] = PlainLine("ONE", "#ca #zz ");
    useTable(table);
    form->setSoundIndex(1);
    const QStringList before = wadRows();
    ASSERT_EQ(before.size(), 2);
    const int zz = rowOf(QStringLiteral("#zz"));
    ASSERT_GE(zz, 0);

    link().relabelWadRows("zz", "Zed level");
    QStringList expected = before;
    expected[zz] = QStringLiteral("#zz - Zed level");
    EXPECT_EQ(wadRows(), expected);
    // The line itself is not touched.
    EXPECT_EQ(line(1), table[1]);
}

TEST_F(LinkHandOver, PreferencesAndSignalsReadBackAsHandedOver) {
    load();
    ASSERT_FALSE(link().emptySoundsAllowed());
    ASSERT_TRUE(IsEmptySound(form->Model, 27));

    link().setEmptySoundsAllowed(true);
    EXPECT_TRUE(link().emptySoundsAllowed());
    // Its handler ran: the protected sounds are set again.
    EXPECT_FALSE(IsEmptySound(form->Model, 27));

    link().setLoadButtonsAlwaysShown(true);
    EXPECT_TRUE(link().loadButtonsAlwaysShown());
    link().setNotepadMode(QStringLiteral("NOR"));
    EXPECT_EQ(link().notepadMode(), QStringLiteral("NOR"));
    DisplayOptions display;
    display.Samples = display.Wads = true;
    link().setStartupDisplay(display);
    EXPECT_EQ(link().startupDisplay(), display);
    EXPECT_EQ(form->StartupDisplay, display);
    // The folder keeps its bytes through the label (UTF-8 here, as the core holds it).
    const std::string folder = (temp.path() / "Éditeur de niveaux").string();
    link().setNewLevelEditorFolder(folder);
    EXPECT_EQ(link().newLevelEditorFolder(), folder);

    link().setReferencesChanged(true);
    EXPECT_TRUE(form->CkRefWModif->isChecked());
    link().setReferencesChanged(false);
    EXPECT_FALSE(form->CkRefWModif->isChecked());
    link().setReloadTableRequest(true);
    EXPECT_TRUE(form->CkRstFile->isChecked());
    link().setReloadTableRequest(false);
    EXPECT_FALSE(form->CkRstFile->isChecked());
    form->ImportDone = false;
    link().setImportDone();
    EXPECT_TRUE(form->ImportDone);
}

} // namespace
} // namespace bruitel::lettertest
