// The read-only viewer of Sounds.txt: the text as on disk, the search, the start of the search.

#include "tools/FmVisu.h"
#include "widgets/ControlColors.h"

#include "../app/EditWindowFixture.h"
#include "widgets/WindowConventions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <ostream>

namespace bruitel::edittest {
namespace {

// Leading empty lines, a header and a comment without ":", an empty line inside.
const std::string FileWithHeader = "\r\n\r\n; Sound table\r\n\r\nDOOR:\tdoor\tVOL10\r\n"
                                   "-- aaa\r\nBELL:\tbell vol\tVol8\tP\r\n";
// The viewer drops the leading empty lines, turns CR LF into LF and drops the final line end. The
// empty line inside the text is kept. All offsets passed to at() are taken in this text.
const QString ViewedWithHeader = QStringLiteral("; Sound table\n\nDOOR:\tdoor\tVOL10\n"
                                                "-- aaa\nBELL:\tbell vol\tVol8\tP");

class Viewer : public EditWindow {
protected:
    void SetUp() override {
        load();
        // Sounds.txt is written after load, so the viewer reads these bytes from disk rather than
        // the main window's lines in the model.
        WriteBytes(soundTable / "Sounds.txt", FileWithHeader);
    }
    // The search text typed and Search pressed; the selection after it.
    static std::pair<int, int> search(FmVisu& viewer, const QString& text, bool withCase) {
        viewer.TxSearch->setText(text);
        viewer.CkUL->setChecked(withCase);
        viewer.CdLook->click();
        return selection(viewer);
    }
    // Start and length of the selection of TxSound.
    static std::pair<int, int> selection(const FmVisu& viewer) {
        const QTextCursor cursor = viewer.TxSound->textCursor();
        // The start and length of the selection. The length is 0 when nothing is selected, so (0,
        // 0) means the caret is at the start with no selection.
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    // Returns the offset of the zero-based occurrence-th hit of text from the offset from, using a
    // case-sensitive indexOf. found starts at from − 1 so that the first search begins exactly at
    // from. Each later search begins one past the previous hit, so overlapping hits count:
    // at("aa", 1) is one after at("aa"). The result is −1 if there is no such hit.
    static int at(const QString& text, int occurrence = 0, int from = 0) {
        int found = from - 1;
        for (int i = 0; i <= occurrence; ++i)
            found = ViewedWithHeader.indexOf(text, found + 1);
        return found;
    }
};

TEST_F(Viewer, ShowsTheFileAsOnDiskFromItsFirstNonEmptyLine) {
    // A pending change in the model must not reach the viewer, because it shows the file as saved
    // on disk.
    form->Model.ModificationsPending = true;
    form->Model.LiText[0] = "CHANGED:\tnot on disk";
    FmVisu viewer(form->Link);
    ASSERT_TRUE(viewer.Loaded());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(viewer.TxSound->toPlainText(), ViewedWithHeader);
    EXPECT_TRUE(viewer.TxSound->isReadOnly());
    // A new viewer searches from the start of the text.
    EXPECT_EQ(viewer.Search.SearchPos, 0u);
    // no default button until the search text changes
    for (const QPushButton* button : {viewer.CdLook, viewer.CdDebut, viewer.CdClose})
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    // colour pair 5, and the selection shows the same without the focus
    EXPECT_EQ(BackColor(viewer.TxSound), ToQColor(form->Colors[5].Back));
    const QPalette palette = viewer.TxSound->palette();
    EXPECT_EQ(palette.color(QPalette::Text), ToQColor(form->Colors[5].Text));
    // The inactive highlight matches the active one, so the found text stays marked while the
    // focus is in the search box.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(Viewer, CentredOnTheScreen) {
    platform.screenSize = QSize(2000, 1200);
    FmVisu viewer(form->Link);
    const TwipRect placed = TwipGeometry(viewer);
    // Centring means left = (screen width in twips − window width) / 2. The tolerance of one pixel
    // in twips absorbs rounding when converting between pixels and twips.
    EXPECT_NEAR(placed.Left, (2000 * TwipsPerPixel - placed.Width) / 2, TwipsPerPixel);
    EXPECT_NEAR(placed.Top, (1200 * TwipsPerPixel - placed.Height) / 2, TwipsPerPixel);
}

TEST_F(Viewer, SearchWithAndWithoutLetterCase) {
    FmVisu viewer(form->Link);
    // without case, "vol" finds "VOL" first, then "vol" and "Vol"
    EXPECT_EQ(search(viewer, QStringLiteral("vol"), false), std::pair(at("VOL"), 3));
    // SearchPos moves to one past the start of the hit, not past its end. This is why the
    // overlapping "aa" in "aaa" is found twice.
    EXPECT_EQ(viewer.Search.SearchPos, static_cast<std::size_t>(at("VOL") + 1));
    viewer.CdLook->click();
    EXPECT_EQ(selection(viewer), std::pair(at("vol"), 3));
    viewer.CdLook->click();
    EXPECT_EQ(selection(viewer), std::pair(at("Vol"), 3));
    // after the last one a further press changes nothing
    const std::size_t end = viewer.Search.SearchPos;
    viewer.CdLook->click();
    EXPECT_EQ(selection(viewer), std::pair(at("Vol"), 3));
    EXPECT_EQ(viewer.Search.SearchPos, end);

    // "Begining of File" starts again; with case only the small letters are found
    viewer.CdDebut->click();
    // Begining of File puts SearchPos back to 0 and removes the selection.
    EXPECT_EQ(viewer.Search.SearchPos, 0u);
    EXPECT_EQ(selection(viewer), std::pair(0, 0));
    EXPECT_EQ(search(viewer, QStringLiteral("vol"), true), std::pair(at("vol"), 3));
    viewer.CdLook->click();
    // With case, "vol" has a single lowercase hit, so the second press keeps it selected.
    EXPECT_EQ(selection(viewer), std::pair(at("vol"), 3));
    // The handler is called directly here; it resets the search just as the button does.
    viewer.CdDebut_Click();
    EXPECT_EQ(search(viewer, QStringLiteral("VOL"), true), std::pair(at("VOL"), 3));
    viewer.CdLook->click();
    EXPECT_EQ(selection(viewer), std::pair(at("VOL"), 3));
}

TEST_F(Viewer, OverlappingOccurrencesAreAllFound) {
    FmVisu viewer(form->Link);
    const int aaa = at("aaa");
    EXPECT_EQ(search(viewer, QStringLiteral("aa"), false), std::pair(aaa, 2));
    viewer.CdLook->click();
    EXPECT_EQ(selection(viewer), std::pair(aaa + 1, 2));
    viewer.CdLook->click();
    // No third overlapping "aa" exists, so the selection stays on the second one.
    EXPECT_EQ(selection(viewer), std::pair(aaa + 1, 2));
}

TEST_F(Viewer, TheCaretSetsWhereTheNextSearchStarts) {
    FmVisu viewer(form->Link);
    // "OOR" of "DOOR:" selected by dragging leftwards: the search starts at its first
    // character, and the next "door" is the sample name
    QTextCursor cursor = viewer.TxSound->textCursor();
    cursor.setPosition(at("DOOR") + 4);
    // The anchor is after "OOR" and the caret is before it, so the selection start equals the
    // cursor position.
    cursor.setPosition(at("DOOR") + 1, QTextCursor::KeepAnchor);
    viewer.TxSound->setTextCursor(cursor);
    // The click handler takes the selection start, not its anchor, as the next search position.
    // That skips the "D" of "DOOR" and lets "door" match the sample name.
    viewer.TxSound_Click();
    EXPECT_EQ(viewer.Search.SearchPos, static_cast<std::size_t>(at("DOOR") + 1));
    EXPECT_EQ(search(viewer, QStringLiteral("door"), false), std::pair(at("door"), 4));

    // a real click on the first line
    viewer.show();
    // A cursor at the start of the document gives the rectangle of the first line. The click lands
    // 2 pixels right of its centre, inside "; Sound table".
    const QRect firstLine = viewer.TxSound->cursorRect(QTextCursor(viewer.TxSound->document()));
    QTest::mouseClick(viewer.TxSound->viewport(), Qt::LeftButton, {},
                      firstLine.center() + QPoint(2, 0));
    // Pending events are processed so that the viewer's click handling has run before SearchPos is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.Search.SearchPos,
              static_cast<std::size_t>(viewer.TxSound->textCursor().position()));
    // The first line lies before "DOOR:", so a search from there finds the sound name before the
    // sample name.
    EXPECT_LT(viewer.Search.SearchPos, static_cast<std::size_t>(at("DOOR")));
    EXPECT_EQ(search(viewer, QStringLiteral("door"), false), std::pair(at("DOOR"), 4));
}

TEST_F(Viewer, EnterSearchesOnlyOnceTheSearchTextHasChanged) {
    FmVisu viewer(form->Link);
    viewer.show();
    viewer.TxSearch->setFocus();
    // No button is the default yet, so Return neither searches nor closes the viewer.
    QTest::keyClick(viewer.TxSearch, Qt::Key_Return);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(selection(viewer), std::pair(0, 0));

    QTest::keyClicks(viewer.TxSearch, QStringLiteral("bell"));
    // Typing in the search box makes Look the default button, so Return now searches.
    EXPECT_TRUE(viewer.CdLook->isDefault());
    QTest::keyClick(viewer.TxSearch, Qt::Key_Return);
    EXPECT_EQ(selection(viewer), std::pair(at("BELL"), 4));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.focusWidget(), viewer.TxSearch); // the focus stays in the search box
}

TEST_F(Viewer, TextsInBothLanguages) {
    struct Expected {
        DisplayLanguage language;
        QString title, close, start, look, frame, text, caseBox, info;
    };
    const Expected cases[] = {
        {DisplayLanguage::English, "sounds.txt - Modifications not yet applied", "Close",
         "Begining of File", "Search", "Search", "Text", "Upper/Lower case sensitive",
         "[sounds.txt] file is only for visualization as there are pending modifications on the "
         "main window. These modifications are not shown here. You're viewing the file as it is "
         "on your HDD."},
        {DisplayLanguage::French, "sounds.txt - Modifications non encore appliquées", "Fermer",
         "Début du Fichier", "Rechercher", "Recherche", "Texte", "Respecter la casse",
         "Le fichier [sounds.txt] est uniquement en visualisation car des modifications sont en "
         "cours dans la fenêtre principale. Ces modifications ne sont pas encore visibles ici. "
         "Vous voyez le fichier tel qu'il est sur le disque actuellement."},
    };
    for (const Expected& e : cases) {
        // The language is set before the viewer is built, and every caption below is read from a
        // new viewer.
        form->setLanguage(e.language);
        FmVisu viewer(form->Link);
        EXPECT_EQ(viewer.LbTitre->text(), e.title);
        EXPECT_EQ(viewer.CdClose->toolTip(), e.close);
        EXPECT_EQ(viewer.CdDebut->toolTip(), e.start);
        EXPECT_EQ(viewer.CdLook->toolTip(), e.look);
        EXPECT_EQ(viewer.Frame1->text(), e.frame);
        EXPECT_EQ(viewer.Label3->text(), e.text);
        EXPECT_EQ(viewer.CkUL->text(), e.caseBox);
        EXPECT_EQ(viewer.Label1->text(), e.info);
        EXPECT_EQ(viewer.Label2->text(), QStringLiteral("INFO"));
    }
}

TEST_F(Viewer, MissingFileIsSaidAndNothingOpens) {
    fs::remove(soundTable / "Sounds.txt");
    platform.expectMessage(QStringLiteral("The file [sounds.txt] cannot be read\nin ") +
                               MessageFolder(soundTable),
                           MessageAnswer::Ok);
    // Open returns no viewer when the file cannot be read. The message it shows names the sound
    // table folder.
    EXPECT_EQ(FmVisu::Open(form->Link), nullptr);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
}

TEST_F(Viewer, AnEmptyFolderItemInTheParameterFileKeepsTheMainWindowsFolder) {
    // Read as a folder, the empty item would send the viewer to "sound/LevelSFX Creator" under
    // the working folder.
    WriteBytes(report.ProgramFolder / std::string(ParameterFileName), "\"\"\r\n\"\"\r\n");
    FmVisu viewer(form->Link);
    ASSERT_TRUE(viewer.Loaded());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(viewer.TxSound->toPlainText(), ViewedWithHeader);
}

TEST_F(Viewer, CloseClosesWithoutChangingAnything) {
    FmVisu viewer(form->Link);
    viewer.show();
    viewer.CdClose->click();
    EXPECT_FALSE(viewer.isVisible());
    // The file's bytes, CR LF line ends included, are the same as written in SetUp.
    EXPECT_EQ(ReadBytes(soundTable / "Sounds.txt"), FileWithHeader);
}

} // namespace
} // namespace bruitel::edittest
