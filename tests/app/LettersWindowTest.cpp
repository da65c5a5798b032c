/*
 * Tests the main window's commands for the current WAD letter: the marks and ticks that show which
 * sounds carry the letter's tag, the SAM/WAS load buttons, adding and removing the tag by hand, by
 * tick, through a selected object or on every line, the refusals, the replacement letter, and the
 * WAD selector. Each test first calls the fixture's load(), then edits table lines with setLine or
 * showLine and calls the window's click handlers directly. Any dialog a command shows must be
 * announced beforehand with platform.expectMessage, which also gives its answer. The checks read
 * the table text, the list marks and ticks, ModificationsPending, and the recorded messages.
 */
#include "LetterWindowFixture.h"
#include "widgets/ControlColors.h"

#include "soundtable/Letters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bruitel {
namespace {

using lettertest::LetterWindow;
using lettertest::PlainLine;
using lettertest::ReadBytes;
namespace fs = std::filesystem;

// Exact English message texts shared by several tests; the fake platform compares them with the
// text each dialog really shows.
const QString NoReference = QStringLiteral("Select a WAD/Letter reference first");
const QString AlreadyAllocated = QStringLiteral("WAD (letter) already allocated to this sound");
const QString ObjectSelected = QStringLiteral("An object is selected. Modification not authorized");

// Builds a DOOR line in the fixture's layout with the tags after it; for example T("#ca") gives
// "DOOR:\t\t\ts1\t\t\t\tVOL10\t\t\t\tRAD10\t#ca", so the tags follow a TAB after the radius value,
// and T("") ends on that TAB.
std::string T(const std::string& tail) {
    return PlainLine("DOOR", tail);
}
// The same line ending with the radius value, nothing after it.
const std::string EndsWithValue = "DOOR:\t\t\ts1\t\t\t\tVOL10\t\t\t\tRAD10";

// ---------------------------------------------------------------- marks

struct MarkCase {
    // The tag text handed to T for one sound line.
    std::string tags;
    bool marked;       // for the current letter "ca"
    bool markedGlobal; // while the global sounds are shown too
};

// The nine cases go on sounds 1 to 9, leaving sound 0 as generated. Each case is checked in the
// normal view, in the global view, and again in the normal view after a second toggle.
TEST_F(LetterWindow, MarksFollowTheTagAndTheGlobalView) {
    load();
    const std::vector<MarkCase> cases = {
        {"#ca", true, true},
        {"#cab", true, true}, // a longer tag beginning with the letter
                              // counts
        {"#te#ca", true, true},
        {"#c", false, false},
        {"#CA", false, false}, // case matters
        {"#te", false, false},
        {"", false, false},
        {"#g", false, true},
        {"#te #g", false, true},
    };
    // Ids are k + 1, so case 0 lands on sound 1.
    for (std::size_t k = 0; k < cases.size(); ++k)
        setLine(static_cast<int>(k) + 1, T(cases[k].tags));
    // Sound 5 is shown so the test can check that toggling the view keeps the shown sound.
    form->setSoundIndex(5);

    // The mark suffix and the tick of each sound must both equal the expected flag, so the two
    // indicators must never disagree.
    const auto check = [&](bool global) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            SCOPED_TRACE(cases[k].tags + (global ? " (global)" : ""));
            const int id = static_cast<int>(k) + 1;
            const bool expected = global ? cases[k].markedGlobal : cases[k].marked;
            EXPECT_EQ(marked(id), expected);
            EXPECT_EQ(ticked(id), expected);
        }
    };
    check(false);
    form->CdShow_Click();
    EXPECT_TRUE(form->Model.ShowGlobalSounds);
    check(true);
    EXPECT_EQ(form->soundIndex(), 5);
    form->CdShow_Click();
    check(false);
    EXPECT_EQ(form->soundIndex(), 5);
    // After load the WAD reference is set, so CdShow_Click shows no dialog, unlike in
    // GlobalViewNeedsAReference.
    EXPECT_TRUE(platform.messages.empty());
    // Marks and the global view change only the display; neither one sets the modification flag.
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// With no current letter only "#g" lines stay marked. A "#ca" line is no longer marked because
// nothing matches an empty letter.
TEST_F(LetterWindow, WithoutALetterOnlyTheGlobalViewMarks) {
    load();
    setLine(10, T("#g"));
    setLine(11, T("#ca"));
    setLine(12, T("#te #g"));
    // The view is turned on while the reference still exists, because the click itself refuses
    // without one.
    form->CdShow_Click(); // global view on while the reference is there
    ASSERT_TRUE(form->Model.ShowGlobalSounds);
    form->setLetterText({});
    EXPECT_TRUE(marked(10));
    EXPECT_FALSE(marked(11));
    EXPECT_TRUE(marked(12));
    // Sets the flag straight on the model, without the click, and the full refresh (-1) then
    // leaves every entry unmarked and unticked.
    form->Model.ShowGlobalSounds = false;
    form->RefreshLetterMarks(-1);
    for (int i = 0; i < form->LiSFX->count(); ++i) {
        EXPECT_FALSE(marked(i)) << i;
        EXPECT_FALSE(ticked(i)) << i;
    }
}

// For each language, clearing TxWAD makes the show/hide click raise an Exclamation dialog titled
// in that language, and the global view stays off.
TEST_F(LetterWindow, GlobalViewNeedsAReference) {
    load();
    struct Case {
        DisplayLanguage language;
        QString text, title;
    };
    for (const Case& c : {Case{DisplayLanguage::English, NoReference, "Show/Hide #g sounds"},
                          Case{DisplayLanguage::French,
                               QStringLiteral("Sélectionnez d'abord une référence WAD/Lettre"),
                               QStringLiteral("Afficher/Cacher les sons #g")}}) {
        form->setLanguage(c.language);
        form->TxWAD->clear();
        // The expected text and the Ok answer are queued before the click that opens the dialog.
        platform.expectMessage(c.text, MessageAnswer::Ok);
        form->CdShow_Click();
        EXPECT_EQ(platform.lastMessage().title, c.title);
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
        EXPECT_FALSE(form->Model.ShowGlobalSounds);
    }
}

// The beforeLoad hook edits sounds.txt on disk before the window reads it, so the tags are present
// at load time rather than set through the model.
TEST_F(LetterWindow, ProtectedLineLosesItsTagsWithoutPendingChanges) {
    const std::string tail27 = "\t\tx27\tVOL10\t#ca #dr";
    const std::string tail59 = "\t\tx59\tVOL10\t#dr";
    std::string line27, line59;
    load({}, [&] {
        const fs::path file = report.SoundsTxt;
        std::string content = ReadBytes(file);
        line27 = report.Sounds[27].Line;
        line59 = report.Sounds[59].Line;
        for (const auto& [line, tail] : {std::pair{line27, tail27}, std::pair{line59, tail59}}) {
            // Searching for the line followed by CRLF matches a whole line, not a longer line that
            // begins with the same text.
            const std::size_t at = content.find(line + "\r\n");
            ASSERT_NE(at, std::string::npos);
            // Only the line's own characters are replaced by line + tail, so the CRLF that follows
            // stays in place.
            content.replace(at, line.size(), line + tail);
        }
        // Written in binary so the CRLF line endings are not translated.
        std::ofstream(file, std::ios::binary) << content;
    });

    // the current letter's tag takes every tag off the protected line, and leaves it unmarked
    EXPECT_EQ(line(27), line27 + "\t\tx27\tVOL10\t");
    // The stripped line carries no tag, so it is neither marked nor ticked.
    EXPECT_FALSE(marked(27));
    EXPECT_FALSE(ticked(27));
    EXPECT_EQ(line(59), line59 + tail59); // not the current letter
    // Stripping a protected line at load time leaves ModificationsPending false.
    EXPECT_FALSE(form->Model.ModificationsPending);

    ASSERT_TRUE(form->setWadSelectorText(QStringLiteral("DESERT")));
    EXPECT_EQ(line(59), line59 + "\t\tx59\tVOL10\t");
    EXPECT_FALSE(marked(59));
    EXPECT_FALSE(form->Model.ModificationsPending);

    // while the protected sounds may be edited they are marked like any other
    form->setEmptyAllowed(true);
    setLine(62, T("#dr"));
    EXPECT_TRUE(marked(62));
    EXPECT_EQ(line(62), T("#dr"));
}

// ---------------------------------------------------------------- load buttons

struct LoadButtonCase {
    // Whether the WAD group of commands is open.
    bool wadFunctions;
    // State of the CkLoadSAM check box.
    bool ckLoadSAM;
    // Whether the letter set for the case ("ca") is found on some line; "zq" is on none.
    bool letterUsed;
    // Expected visibility of both CdLoadSAM and CdLoadWAS.
    bool visible;
    // Expected LetterUnused flag.
    bool letterUnused;
};

// The cases follow LetterUnused = !letterUsed || ckLoadSAM and visible = wadFunctions &&
// LetterUnused. For example, {true, true, true} gives LetterUnused true because the box is
// checked, so the buttons show even though "ca" is in use.
TEST_F(LetterWindow, LoadButtonsAfterAFullRefresh) {
    load();
    const std::vector<LoadButtonCase> cases = {
        {true, false, true, false, false},  {true, false, false, true, true},
        {true, true, true, true, true},     {true, true, false, true, true},
        {false, false, true, false, false}, {false, false, false, false, true},
        {false, true, true, false, true},   {false, true, false, false, true},
    };
    for (const LoadButtonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "WAD functions " << c.wadFunctions << ", CkLoadSAM "
                                          << c.ckLoadSAM << ", letter used " << c.letterUsed);
        form->setLetterText(c.letterUsed ? QStringLiteral("ca") : QStringLiteral("zq"));
        form->CkLoadSAM->setChecked(c.ckLoadSAM);
        // ImFctW_Click toggles the WAD group, so it is clicked only when the current state differs
        // from the case.
        if (form->CurrentDisplay.WadFunctions != c.wadFunctions)
            form->ImFctW_Click(0);
        // Only the full refresh (-1) recomputes the buttons both ways; the one-entry refresh is
        // tested next.
        form->RefreshLetterMarks(-1);
        EXPECT_EQ(!form->CdLoadSAM->isHidden(), c.visible);
        EXPECT_EQ(!form->CdLoadWAS->isHidden(), c.visible);
        EXPECT_EQ(form->LetterUnused, c.letterUnused);
    }
}

// A one-entry refresh hides the buttons as soon as that line carries the letter, but it does not
// show them again when the letter disappears. Only a full refresh does that.
TEST_F(LetterWindow, OneEntryRefreshHidesTheLoadButtonsButNeverShowsThem) {
    load();
    ASSERT_TRUE(form->CurrentDisplay.WadFunctions);
    form->setLetterText(QStringLiteral("zq")); // no line carries it
    // The buttons start visible because the WAD group is open and no line carries "zq".
    ASSERT_FALSE(form->CdLoadSAM->isHidden());
    setLine(10, T("#zq"));
    EXPECT_TRUE(form->CdLoadSAM->isHidden());
    EXPECT_TRUE(form->CdLoadWAS->isHidden());
    EXPECT_FALSE(form->LetterUnused);

    setLine(10, T("#te")); // the only line with the letter loses it
    // LetterUnused is updated by the one-entry refresh even though the buttons stay hidden.
    EXPECT_TRUE(form->LetterUnused);
    EXPECT_TRUE(form->CdLoadSAM->isHidden());
    form->RefreshLetterMarks(-1);
    EXPECT_FALSE(form->CdLoadSAM->isHidden());
}

// ---------------------------------------------------------------- adding and removing

enum class Command { HandAdd, HandRemove, ObjectAdd, ObjectRemove, EveryLine, SamLoad };

// One separator case: the command, the line shown on sound 10 before it runs, and the exact line
// expected after it.
struct TagEditCase {
    const char* name;
    Command command;
    std::string before, after;
};

// The command column keeps the room of the SAM/WAS row while the WAD group is open: adding
// the letter hides the row, and nothing below it moves under the pointer.
TEST_F(LetterWindow, CommandColumnDoesNotMoveWhenTheLoadButtonsHide) {
    // Uses a plain 370-line table and shows the window so that real layout geometry exists.
    load();
    useTable(plainTable());
    form->show();
    // Opens each of the three groups that is closed, so every listed control is laid out.
    if (!form->CurrentDisplay.WadFunctions)
        form->ImFctW_Click(0);
    if (!form->CurrentDisplay.PgmFunctions)
        form->ImFctP_Click(0);
    if (!form->CurrentDisplay.Modifications)
        form->ImFctM_Click(0);
    // Flushes pending layout requests so the geometry is current, then maps each control's origin
    // into window coordinates. Index 1 of the result is ImFctP[0].
    const auto places = [this] {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        std::vector<std::pair<int, int>> at; // x, y in the window
        const std::vector<const QWidget*> controls = {
            form->CdViewWAD, form->ImFctP[0], form->CdParam, form->CdExport,
            form->ImFctM[0], form->CdValidW,  form->CdCopy,  form->ImFctE[0]};
        for (const QWidget* control : controls) {
            // &*form turns the optional into a pointer to the window.
            const QPoint p = control->mapTo(&*form, QPoint());
            at.emplace_back(p.x(), p.y());
        }
        return at;
    };
    ASSERT_FALSE(form->CdLoadSAM->isHidden());
    const std::vector<std::pair<int, int>> before = places();

    form->setSoundIndex(10);
    // Adding the letter to sound 10 makes it used, which hides the SAM/WAS row. The controls below
    // it must stay at the same coordinates.
    form->CdAddWAD_Click();
    ASSERT_TRUE(form->CdLoadSAM->isHidden());
    ASSERT_TRUE(form->CdLoadWAS->isHidden());
    EXPECT_EQ(places(), before);

    // Closing the WAD group gives the room back: the groups below move up.
    form->ImFctW_Click(0);
    // With the WAD group closed, the first control of the next group (ImFctP[0]) moves up.
    EXPECT_LT(places()[1].second, before[1].second);
}

// Hand add joins the tag with a space after a value, a flag or a tag, and with a TAB after a bare
// sample; it also rebuilds TAB-separated tags with spaces. Object remove also drops the spaces
// around the tag ("#te #ca #dr" gives "#te#dr"). Erasing every line removes only the first whole
// "#ca" tag, never one inside a sample or a longer tag like "#cab". SAM load skips "#g" and
// longer-tag lines.
TEST_F(LetterWindow, SeparatorsOfEachWayToAddOrRemove) {
    load();
    const int id = 10;
    const std::vector<TagEditCase> cases = {
        {"hand add, no tag", Command::HandAdd, T(""), T("#ca")},
        {"hand add, after the last value", Command::HandAdd, EndsWithValue, EndsWithValue + " #ca"},
        {"hand add, after a flag", Command::HandAdd, EndsWithValue + "\tN",
         EndsWithValue + "\tN #ca"},
        {"hand add, after a tag", Command::HandAdd, T("#te"), T("#te #ca")},
        {"hand add, after the last sample", Command::HandAdd, "DOOR:\t\t\ts1",
         "DOOR:\t\t\ts1\t#ca"},
        {"hand add rebuilds the tags", Command::HandAdd, T("#te\t#dr"), T("#te #dr #ca")},
        {"hand remove, middle of three", Command::HandRemove, T("#te #ca #dr"), T("#te #dr")},
        {"hand remove, glued to a value", Command::HandRemove, EndsWithValue + "#ca",
         EndsWithValue},
        {"hand remove, glued to a tag", Command::HandRemove, T("#xy#ca"), T("#xy")},
        {"object add, no tag", Command::ObjectAdd, T(""), T(" #ca")},
        {"object add, after a tag", Command::ObjectAdd, T("#te"), T("#te #ca")},
        {"object add, global line", Command::ObjectAdd, T("#g"), T("#g #ca")},
        {"object remove, middle of three", Command::ObjectRemove, T("#te #ca #dr"), T("#te#dr")},
        {"object remove, longer tag kept", Command::ObjectRemove, T("#cab #ca"), T("#cab")},
        {"object remove, glued to a tag", Command::ObjectRemove, T("#xy#ca"), T("#xy")},
        {"every line, the line's own TAB stays", Command::EveryLine, T("#ca"), T("")},
        {"every line, glued to a value", Command::EveryLine, EndsWithValue + "#ca", EndsWithValue},
        {"every line, glued after a tag", Command::EveryLine, T("#xy#ca"), T("#xy")},
        {"every line, glued before a tag", Command::EveryLine, T("#ca#xy"), T("#xy")},
        {"every line, first occurrence", Command::EveryLine, T("#ca #te #ca"), T("#te #ca")},
        {"every line, never in a sample", Command::EveryLine, "DOOR:\t\t\tdoor#ca\t\t\tVOL10\t#ca",
         "DOOR:\t\t\tdoor#ca\t\t\tVOL10\t"},
        {"every line, longer tag kept", Command::EveryLine, T("#cab"), T("#cab")},
        {"SAM load, no tag", Command::SamLoad, EndsWithValue, EndsWithValue + " #ca"},
        {"SAM load, after a tag", Command::SamLoad, T("#te"), T("#te #ca")},
        {"SAM load, after the last sample", Command::SamLoad, "DOOR:\t\t\ts1",
         "DOOR:\t\t\ts1\t#ca"},
        {"SAM load, global line", Command::SamLoad, T("#g"), T("#g")},
        {"SAM load, longer tag", Command::SamLoad, T("#cab"), T("#cab")},
    };
    for (const TagEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shows its line on sound 10 and clears the pending flag, so every command is
        // judged on its own.
        showLine(id, c.before);
        form->Model.ModificationsPending = false;
        switch (c.command) {
        case Command::HandAdd:
            form->CdAddWAD_Click();
            break;
        case Command::HandRemove:
            // Hand remove acts on the selected row of the assigned list, so the "#ca " row must be
            // the current one.
            ASSERT_EQ(form->LiWAD->currentItem()->text().left(4), QStringLiteral("#ca "));
            form->CdDel_Click();
            break;
        case Command::ObjectAdd:
        case Command::ObjectRemove:
            // LiOK holds the object's sound ids as text. With an object name set, add and remove
            // act on those ids instead of the shown sound.
            form->LiOK = {std::to_string(id)};
            form->setObjectText(QStringLiteral("Torch"));
            if (c.command == Command::ObjectAdd)
                form->CdAddWAD_Click();
            else
                form->CdDel_Click();
            // Clearing the object name returns the next case to hand mode.
            form->setObjectText({});
            break;
        case Command::EveryLine:
            // CdErase_Click asks for confirmation first; the Ok answer lets it run.
            platform.expectMessage(MessageAnswer::Ok);
            form->CdErase_Click();
            break;
        case Command::SamLoad: {
            std::string text = c.before;
            // AddLetterToLine returns whether it changed the text. The later check of line(id)
            // shows that it also updates the table entry, but it leaves ModificationsPending
            // false.
            EXPECT_EQ(form->AddLetterToLine(text, id), c.before != c.after);
            EXPECT_EQ(text, c.after);
            break;
        }
        }
        EXPECT_EQ(line(id), c.after);
        EXPECT_EQ(form->Model.ModificationsPending, c.command != Command::SamLoad);
        // Every queued answer was consumed, so each command showed exactly the dialogs expected.
        EXPECT_TRUE(platform.messageAnswers.empty());
    }
}

// Hand add lists each tag with its reference title in LiWAD and selects the new row. It also
// updates LineRecord, the fixed-field view in TxModif, and TxLig, which holds the original and
// modified texts joined by a newline.
TEST_F(LetterWindow, HandAddShowsTheWadRowAndMarksTheSound) {
    load();
    showLine(10, T("#te"));
    form->CdAddWAD_Click();
    EXPECT_EQ(wadRows(), (QStringList{"#te - Temple, upper halls", "#ca - CASTLE"}));
    EXPECT_EQ(form->LiWAD->currentRow(), 1);
    EXPECT_EQ(form->LineRecord.Letters, "#te #ca");
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(T("#te #ca")))));
    // TxLig is the original text, a newline, then the modified text.
    EXPECT_EQ(form->TxLig->toPlainText(), form->TxOrig->text() + "\n" + form->TxModif->text());
    EXPECT_TRUE(marked(10));
    EXPECT_TRUE(ticked(10));

    form->CdDel_Click(); // the new row is the selected one
    EXPECT_EQ(line(10), T("#te"));
    EXPECT_EQ(wadRows(), QStringList{"#te - Temple, upper halls"});
    EXPECT_FALSE(marked(10));
    EXPECT_FALSE(ticked(10));
}

// AddLetterToLine refuses ids outside the loaded table: 370 is one past the last generated sound
// and -1 is before the first. Neither the text nor the pending flag changes.
TEST_F(LetterWindow, SamLoadAddKeepsToLoadedLines) {
    load();
    std::string text = T("");
    EXPECT_FALSE(form->AddLetterToLine(text, 370));
    EXPECT_FALSE(form->AddLetterToLine(text, -1));
    EXPECT_EQ(text, T(""));
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// ---------------------------------------------------------------- refusals

enum class Refused { Add, Remove, RemoveGlobalRow };

// One refused command: the line's tags, which button is pressed, the display language, and the
// exact dialog text and title expected.
struct RefusalCase {
    const char* name;
    std::string tags;
    Refused command;
    DisplayLanguage language;
    QString text, title;
};

// Each refusal shows one Exclamation dialog with a single Ok button, titled after its command. The
// line and the pending flag stay as they were.
TEST_F(LetterWindow, RefusedEditsSayWhyAndChangeNoLine) {
    load();
    const DisplayLanguage en = DisplayLanguage::English;
    const QString removeTitle = QStringLiteral("Remove");
    const std::vector<RefusalCase> cases = {
        {"add to a global line", "#g", Refused::Add, en, AlreadyAllocated, "Add"},
        {"add to a line with the tag", "#te #ca", Refused::Add, en, AlreadyAllocated, "Add"},
        {"add to a line with a longer tag", "#cab", Refused::Add, en, AlreadyAllocated, "Add"},
        {"add, in French", "#g", Refused::Add, DisplayLanguage::French,
         QStringLiteral("WAD (lettre) déjà assigné à ce son"), QStringLiteral("Ajouter")},
        {"remove the global row", "#g #te", Refused::RemoveGlobalRow, en,
         QStringLiteral("Letter [#g] shoudn't be removed"), removeTitle},
        {"remove the global row, in French", "#g", Refused::RemoveGlobalRow,
         DisplayLanguage::French, QStringLiteral("La Lettre [#g] ne peut pas être retirée"),
         QStringLiteral("Enlever")},
        {"remove with no row selected", "#te", Refused::Remove, en,
         QStringLiteral("Select a letter in the [Assigned WADs] list"), removeTitle},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->setLanguage(c.language);
        showLine(10, T(c.tags));
        form->Model.ModificationsPending = false;
        platform.expectMessage(c.text, MessageAnswer::Ok);
        // Add is refused for "#g", for "#ca", and for a longer tag such as "#cab".
        if (c.command == Refused::Add) {
            form->CdAddWAD_Click();
        } else {
            // Selects the "#g " row before removing. For the no-row case, showLine has just loaded
            // the line, so the list has no current row.
            if (c.command == Refused::RemoveGlobalRow)
                form->LiWAD->setCurrentRow(rowOf(QStringLiteral("#g ")));
            form->CdDel_Click();
        }
        EXPECT_EQ(platform.lastMessage().title, c.title);
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
        EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::Ok);
        EXPECT_EQ(line(10), T(c.tags));
        EXPECT_FALSE(form->Model.ModificationsPending);
    }
}

// Ticking a "#g" line is refused with AlreadyAllocated and the tick is undone, so the list never
// shows a tick the line lacks.
TEST_F(LetterWindow, TickOfAGlobalLineIsRefusedAndTakenBack) {
    load();
    showLine(10, T("#g"));
    platform.expectMessage(AlreadyAllocated, MessageAnswer::Ok);
    form->setSoundTicked(10, true);
    EXPECT_FALSE(ticked(10));
    EXPECT_EQ(line(10), T("#g"));

    // a marked line holding "#g" keeps its tick, so a later click on it removes nothing
    showLine(11, T("#g #ca"));
    // "#g #ca" carries the letter, so it starts marked and ticked.
    ASSERT_TRUE(ticked(11));
    platform.expectMessage(AlreadyAllocated, MessageAnswer::Ok);
    form->CdAddWAD_Click();
    EXPECT_TRUE(ticked(11));
    EXPECT_TRUE(marked(11));
    // Showing sound 11 again reloads it from the table, which proves the refused add wrote
    // nothing.
    form->setSoundIndex(11);
    EXPECT_EQ(line(11), T("#g #ca"));
    // Exactly two dialogs were shown: one per refusal.
    EXPECT_EQ(platform.messages.size(), 2u);
}

// With TxWAD cleared, each of the three buttons, pressed through click() and so through its
// signal, raises an Exclamation dialog titled with the button's caption in the current language.
TEST_F(LetterWindow, CommandsWithoutAReferenceAreTitledWithTheirButton) {
    load();
    showLine(10, T(""));
    form->TxWAD->clear();
    struct Case {
        QPushButton* button;
        QString english, french;
    };
    for (const Case& c : {Case{form->CdAddWAD, "Add Letter or Object", "Ajouter Lettre ou Objet"},
                          Case{form->CdErase, "Remove letter from every lines",
                               "Enlever la lettre de toutes les lignes"},
                          Case{form->CdReplacL, "Replace letter", "Remplacer la lettre"}}) {
        for (const DisplayLanguage lang : {DisplayLanguage::English, DisplayLanguage::French}) {
            form->setLanguage(lang);
            platform.expectMessage(MessageAnswer::Ok);
            // The replace box is filled again before each press, so the replacement command
            // reaches the reference check.
            form->TxReplacL->setText(QStringLiteral("zq"));
            c.button->click();
            EXPECT_EQ(platform.lastMessage().title,
                      lang == DisplayLanguage::English ? c.english : c.french);
            EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
        }
    }
    EXPECT_EQ(line(10), T(""));
    EXPECT_FALSE(form->Model.ModificationsPending);
    // Reference entry 42 keeps its letter, so the refused replacement touched no reference.
    EXPECT_EQ(form->Model.LiLett[42], "ca");

    // a tick without a reference is taken back
    form->setLanguage(DisplayLanguage::English);
    // A tick is refused the same way and taken back.
    platform.expectMessage(NoReference, MessageAnswer::Ok);
    form->setSoundTicked(10, true);
    EXPECT_FALSE(ticked(10));
    EXPECT_EQ(line(10), T(""));
}

// ---------------------------------------------------------------- ticks and objects

TEST_F(LetterWindow, TickAddsAndUntickRemovesTheLetter) {
    load();
    showLine(10, T("#te"));
    form->setSoundTicked(10, true);
    EXPECT_EQ(line(10), T("#te #ca"));
    EXPECT_TRUE(marked(10));
    EXPECT_TRUE(ticked(10));
    EXPECT_TRUE(form->Model.ModificationsPending);

    form->setSoundTicked(10, false);
    EXPECT_EQ(line(10), T("#te"));
    EXPECT_FALSE(marked(10));
    EXPECT_FALSE(ticked(10));
    EXPECT_TRUE(platform.messages.empty());
}

// While an object name is set, ticks are refused with an Information dialog and undone. The object
// box's colour value is compared before and after the name is erased.
TEST_F(LetterWindow, TicksAreRefusedWhileAnObjectIsSelected) {
    load();
    setLine(10, T("#te"));
    setLine(11, T("#ca"));
    form->LiOK = {"10", "11"};
    form->setObjectText(QStringLiteral("Torch"));
    EXPECT_EQ(ToColorValue(BackColor(form->TxObjet)), 0x8000u);

    platform.expectMessage(ObjectSelected, MessageAnswer::Ok);
    form->setSoundTicked(10, true);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Add letter"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    EXPECT_FALSE(ticked(10));

    platform.expectMessage(ObjectSelected, MessageAnswer::Ok);
    form->setSoundTicked(11, false);
    // Unticking is refused too, so sound 11 stays ticked.
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Romove letter"));
    EXPECT_TRUE(ticked(11));

    EXPECT_EQ(line(10), T("#te"));
    EXPECT_EQ(line(11), T("#ca"));
    EXPECT_FALSE(form->Model.ModificationsPending);

    // "Erase object name" ends the selection; the object's sounds stay listed
    form->CdEfface->click();
    EXPECT_TRUE(form->TxObjet->text().isEmpty());
    EXPECT_NE(ToColorValue(BackColor(form->TxObjet)), 0x8000u);
    EXPECT_EQ(form->LiOK, (std::vector<std::string>{"10", "11"}));
    form->setSoundTicked(10, true);
    EXPECT_EQ(line(10), T("#te #ca"));
}

// Only LiOK entries that name a loaded sound are used: 12 and " 14" (a leading space is accepted).
// 999, 370 and 400 are past the table, and "abc", "-3", "1e2" and the overflowing number are
// skipped. For example, "1e2" does not reach sound 100.
TEST_F(LetterWindow, ObjectCommandsActOnlyOnLoadedSounds) {
    load();
    setLine(12, T(""));
    setLine(14, T("#te"));
    form->setSoundIndex(3);
    const std::vector<std::string> before = form->Model.LiText;
    form->LiOK = {"12", "999", "abc", "-3", "370", " 14", "1e2", "99999999999999999999999"};
    form->setObjectText(QStringLiteral("Torch"));

    // Object add gives the empty tag area " #ca", puts "#ca" after "#te", and moves the display to
    // sound 12, the first valid id.
    form->CdAddWAD_Click();
    std::vector<std::string> expected = before;
    expected[12] = T(" #ca");
    expected[14] = T("#te #ca");
    EXPECT_EQ(form->Model.LiText, expected);
    EXPECT_EQ(form->soundIndex(), 12);
    EXPECT_TRUE(marked(12));
    EXPECT_TRUE(marked(14));
    EXPECT_TRUE(form->Model.ModificationsPending);

    form->Model.ModificationsPending = false;
    // Object remove restores both lines exactly.
    form->CdDel_Click();
    expected[12] = T("");
    expected[14] = T("#te");
    EXPECT_EQ(form->Model.LiText, expected);
    EXPECT_FALSE(marked(12));
    EXPECT_TRUE(form->Model.ModificationsPending);

    // an object without a sound of this table leaves the current sound shown
    form->setSoundIndex(3);
    // When no id is valid, nothing changes and the shown sound stays at 3.
    form->LiOK = {"400"};
    form->CdAddWAD_Click();
    EXPECT_EQ(form->Model.LiText, expected);
    EXPECT_EQ(form->soundIndex(), 3);
    EXPECT_TRUE(platform.messages.empty());
}

// Sound 27 gets the letter, then the refresh that follows strips all its tags and shows one
// warning. Sound 12 is tagged normally.
TEST_F(LetterWindow, ObjectWithAProtectedSoundTagsItAndTheRefreshStripsIt) {
    load();
    const QString notModified = QStringLiteral("This line should not be modified");
    setLine(27, T("#te #g"));
    setLine(12, T(""));
    form->LiOK = {"27", "12"};
    form->setObjectText(QStringLiteral("Torch"));

    // the protected line gets the letter like any other, and the refresh that follows takes
    // every tag off it; selecting it, the object's first sound, shows the one above instead
    platform.expectMessage(notModified, MessageAnswer::Ok);
    form->CdAddWAD_Click();
    EXPECT_EQ(line(27), T(""));
    EXPECT_FALSE(marked(27));
    EXPECT_EQ(line(12), T(" #ca"));
    EXPECT_TRUE(marked(12));
    // Sound 27 is the object's first sound, but 26 is shown instead.
    EXPECT_EQ(form->soundIndex(), 26);
    EXPECT_TRUE(form->Model.ModificationsPending);

    // a protected line that still carries the letter loses that tag only
    form->Model.LiText[27] = T("#te #ca #g");
    platform.expectMessage(notModified, MessageAnswer::Ok);
    form->CdDel_Click();
    // Object remove takes out " #ca " with its spaces, which leaves "#te#g".
    EXPECT_EQ(line(27), T("#te#g"));
    EXPECT_EQ(line(12), T(""));
    EXPECT_EQ(form->soundIndex(), 26);
    EXPECT_EQ(platform.messages.size(), 2u);
}

// With the letter cleared, both object commands show NoReference titled after their own command,
// and the line keeps "#ca".
TEST_F(LetterWindow, ObjectCommandsWithoutALetterAskForAReference) {
    load();
    setLine(12, T("#ca"));
    form->setLetterText({});
    form->LiOK = {"12"};
    form->setObjectText(QStringLiteral("Torch"));
    platform.expectMessage(NoReference, MessageAnswer::Ok);
    form->CdDel_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Remove Letter or Object"));
    platform.expectMessage(NoReference, MessageAnswer::Ok);
    form->CdAddWAD_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Add Letter or Object"));
    EXPECT_EQ(line(12), T("#ca"));
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// ---------------------------------------------------------------- every line

TEST_F(LetterWindow, RemoveFromEveryLineAsksFirst) {
    load();
    form->setSoundIndex(7);
    const std::vector<std::string> before = form->Model.LiText;
    platform.expectMessage(QStringLiteral("Remove all [#ca] from Sound ID list"),
                           MessageAnswer::Cancel);
    form->CdErase_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Remove all"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::OkCancel);
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(form->soundIndex(), 7);

    form->setLanguage(DisplayLanguage::French);
    platform.expectMessage(QStringLiteral("Enlever toutes les lettres [#ca] de la liste ID Sons"),
                           MessageAnswer::Ok);
    form->CdErase_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Enlever tout"));
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string& now = form->Model.LiText[i];
        // one whole "#ca" tag less, nothing else
        std::string expected = before[i];
        // RemoveLetterTag is the same single-line removal, so each line must match it exactly.
        RemoveLetterTag(expected, "ca");
        EXPECT_EQ(now, expected) << i;
        changed += now != before[i];
        // A line that still holds "#ca", such as one with a second tag, may stay marked; one
        // without it must not.
        EXPECT_FALSE(marked(static_cast<int>(i)) && now.find("#ca") == std::string::npos) << i;
    }
    // The generated table has at least one "#ca" line, so the command changed something.
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_EQ(form->soundIndex(), 0);
}

// ---------------------------------------------------------------- replacement

struct LetterCase {
    // The text typed into the replace box.
    QString typed;
    // Expected result of ValidateLetter.
    bool ok;
    // Text left in TxReplacL after validation, which writes the normalised letter back.
    QString boxAfter;
    // Dialog texts expected in this order.
    std::vector<QString> messages;
    QString title; // of every message
};

// Validation drops a leading "#" and keeps two characters ("#zqx" gives "zq"). It keeps case: "Gx"
// passes but "gx" starts with g and is refused. "z" stays in the box with a length message. A
// blank, TAB, "#" or quote clears the box. "ca" raises two dialogs: same as the current letter,
// and already used.
TEST_F(LetterWindow, ReplacementLetterIsNormalisedAndChecked) {
    load();
    const QString forbidden =
        QStringLiteral("The letter cannot contain a double quote, a #, a blank or a TAB");
    const QString letter = QStringLiteral("Letter");
    const std::vector<LetterCase> cases = {
        {"", false, "", {"Type a 'Replace by' letter"}, "Replace"},
        {" zq", false, "", {"Type a 'Replace by' letter"}, "Replace"},
        {"z", false, "z", {"The letter must be 2 characters long"}, letter},
        {"#zq", true, "zq", {}, {}},
        {"zqx", true, "zq", {}, {}},
        {"#zqx", true, "zq", {}, {}},
        {"Gx", true, "Gx", {}, {}},
        {"z\"", false, "", {forbidden}, letter},
        {"z#", false, "", {forbidden}, letter},
        {"z ", false, "", {forbidden}, letter},
        {"z\t", false, "", {forbidden}, letter},
        {"#z\"x", false, "", {forbidden}, letter},
        {"gx", false, "", {"Letter starting by [#g] not authorized"}, letter},
        {"ca",
         false,
         "",
         {"Same Replace letter as Wad letter",
          QStringLiteral("The letter [#ca] is already used for [Château of the demo]")},
         letter},
        {"te", false, "", {"The letter [#te] is already used for [Temple, upper halls]"}, letter},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The log is cleared so the size check counts only this case's dialogs.
        platform.messages.clear();
        for (const QString& m : c.messages)
            platform.expectMessage(m, MessageAnswer::Ok);
        // The box is filled as well, because ValidateLetter updates TxReplacL.
        form->TxReplacL->setText(c.typed);
        EXPECT_EQ(form->ValidateLetter(c.typed), c.ok);
        EXPECT_EQ(form->TxReplacL->text(), c.boxAfter);
        ASSERT_EQ(platform.messages.size(), c.messages.size());
        for (const FakePlatform::Message& m : platform.messages) {
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        }
    }
}

// Replacing "ca" by "zq" changes the first "#ca" of each line, even as the start of "#cab", and
// cuts nothing from a long line. It updates the letter everywhere in the window, clears the box,
// shows sound 0, and rewrites only that field of the reference file.
TEST_F(LetterWindow, ReplacementChangesTheFirstTagOfEachLineAndSavesTheReferences) {
    load();
    const fs::path paw = report.UserReferenceFile;
    const std::string pawBefore = ReadBytes(paw);
    // The reference file stores the letter as a quoted, comma-delimited field; the expected bytes
    // are the old file with those 6 characters swapped.
    ASSERT_NE(pawBefore.find(",\"ca\","), std::string::npos);
    setLine(10, T("#ca #te #ca"));
    setLine(11, T("#cab"));
    setLine(12, T("#te"));
    // Adds 300 characters after the tag to show that the replacement keeps the rest of a long
    // line.
    setLine(13, EndsWithValue + "#ca" + std::string(300, 'x'));
    const std::vector<std::string> before = form->Model.LiText;
    form->setSoundIndex(20);

    form->TxReplacL->setText(QStringLiteral("#zq"));
    platform.expectMessage(
        QStringLiteral("Replace #ca letter by #zq for all the sounds of the wad [CASTLE]\n"
                       "Don't forget to apply modifications to sounds.txt to validate the new "
                       "letter"),
        MessageAnswer::Yes);
    form->CdReplacL->click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Replace"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);

    EXPECT_EQ(line(10), T("#zq #te #ca"));
    EXPECT_EQ(line(11), T("#zqb")); // the start of a longer tag
    EXPECT_EQ(line(12), T("#te"));
    EXPECT_EQ(line(13), EndsWithValue + "#zq" + std::string(300, 'x')); // nothing cut
    // Each line must equal its before-text passed through ReplaceFirstLetterTag.
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::string expected = before[i];
        ReplaceFirstLetterTag(expected, "ca", "zq");
        EXPECT_EQ(form->Model.LiText[i], expected) << i;
    }
    EXPECT_EQ(form->Model.LiLett[42], "zq");
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("zq"));
    EXPECT_EQ(form->Model.MarkedLetter, "zq");
    EXPECT_TRUE(form->TxReplacL->text().isEmpty());
    EXPECT_EQ(form->TxWAD->text(), QStringLiteral("CASTLE"));
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    EXPECT_EQ(form->TxTitre->text(), ToQString("Ch\xE2teau of the demo"));
    EXPECT_TRUE(form->Model.ModificationsPending);
    EXPECT_EQ(form->soundIndex(), 0);
    EXPECT_TRUE(marked(10));
    EXPECT_TRUE(marked(11));
    EXPECT_FALSE(marked(12));

    // the user references in their order, the letter replaced
    std::string pawExpected = pawBefore;
    pawExpected.replace(pawExpected.find(",\"ca\","), 6, ",\"zq\",");
    EXPECT_EQ(ReadBytes(paw), pawExpected);
}

// Replacing the TEMPLE letter changes only its record in the file; entry 42 keeps "ca".
TEST_F(LetterWindow, ReplacingTheSecondReferenceKeepsBothRecordsInOrder) {
    load();
    const fs::path paw = report.UserReferenceFile;
    const std::string pawBefore = ReadBytes(paw);
    ASSERT_TRUE(form->setWadSelectorText(QStringLiteral("TEMPLE")));
    form->TxReplacL->setText(QStringLiteral("tx"));
    platform.expectMessage(MessageAnswer::Yes);
    form->CdReplacL_Click();
    std::string pawExpected = pawBefore;
    pawExpected.replace(pawExpected.find(",\"te\","), 6, ",\"tx\",");
    EXPECT_EQ(ReadBytes(paw), pawExpected);
    EXPECT_EQ(form->Model.LiLett[43], "tx");
    EXPECT_EQ(form->Model.LiLett[42], "ca");
}

// When the current letter "zz" belongs to no reference, the same-letter message is only a warning
// and the Yes/No question still follows. Answering No clears the box and changes nothing.
TEST_F(LetterWindow, SameLetterThatNoReferenceHasIsOnlyAWarning) {
    load();
    form->setLetterText(QStringLiteral("zz")); // a letter no reference has
    const std::vector<std::string> before = form->Model.LiText;
    form->TxReplacL->setText(QStringLiteral("zz"));
    platform.expectMessage(QStringLiteral("Same Replace letter as Wad letter"), MessageAnswer::Ok);
    platform.expectMessage(MessageAnswer::No);
    form->CdReplacL_Click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Letter"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(platform.messages[1].buttons, MessageButtons::YesNo); // the question follows
    EXPECT_TRUE(form->TxReplacL->text().isEmpty());
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// A No answer clears the box but leaves the lines, the current letter and the file bytes
// unchanged.
TEST_F(LetterWindow, ReplacementAnsweredNoChangesNothing) {
    load();
    const std::string pawBefore = ReadBytes(report.UserReferenceFile);
    const std::vector<std::string> before = form->Model.LiText;
    form->TxReplacL->setText(QStringLiteral("zq"));
    platform.expectMessage(MessageAnswer::No);
    form->CdReplacL_Click();
    EXPECT_TRUE(form->TxReplacL->text().isEmpty());
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(ReadBytes(report.UserReferenceFile), pawBefore);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

TEST_F(LetterWindow, ReplacementThatCannotSaveTheReferencesChangesNothing) {
    load();
    const std::vector<std::string> before = form->Model.LiText;
    // Bruitel.paw becomes a folder: it cannot be replaced
    const fs::path paw = report.UserReferenceFile;
    // Replacing the file with a directory means the save fails.
    fs::remove(paw);
    fs::create_directory(paw);
    // The file inside keeps the directory non-empty.
    std::ofstream(paw / "keep.txt") << "x";

    form->TxReplacL->setText(QStringLiteral("zq"));
    // Yes to the question, then Ok to the Critical failure dialog.
    platform.expectMessage(MessageAnswer::Yes);
    platform.expectMessage(MessageAnswer::Ok);
    form->CdReplacL_Click();
    const FakePlatform::Message& failure = platform.lastMessage();
    EXPECT_TRUE(failure.text.startsWith(
        QStringLiteral("The WAD references could not be saved to the file\n")))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains(QStringLiteral("Bruitel.paw")));
    EXPECT_EQ(failure.title, QStringLiteral("Replace"));
    EXPECT_EQ(failure.icon, MessageIcon::Critical);

    // After the failed save everything is left as before the command, and the typed letter stays
    // in the box.
    EXPECT_EQ(form->Model.LiText, before);
    EXPECT_EQ(form->Model.LiLett[42], "ca");
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(form->TxReplacL->text(), QStringLiteral("zq"));
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_TRUE(fs::is_directory(paw));
}

// ---------------------------------------------------------------- WAD selector

TEST_F(LetterWindow, ChoosingTheShownWadAgainRunsTheSelector) {
    load();
    form->setSoundIndex(6);
    form->TxTitre->clear();
    form->DimWadHeader();
    const int castle = form->CbTWad->findText(QStringLiteral("CASTLE"));
    ASSERT_EQ(form->CbTWad->currentIndex(), castle);
    // activated is emitted by hand because selecting the same index in code emits nothing.
    emit form->CbTWad->activated(castle); // the user picks the entry already shown
    EXPECT_EQ(form->TxTitre->text(), ToQString("Ch\xE2teau of the demo"));
    EXPECT_EQ(ToColorValue(BackColor(form->CbTWad)), WadSelectorColour);
    EXPECT_EQ(form->soundIndex(), 6); // same letter: no new marks, no move

    const int temple = form->CbTWad->findText(QStringLiteral("TEMPLE"));
    form->CbTWad->setCurrentIndex(temple);
    // TEMPLE brings the letter "te" and shows sound 0.
    emit form->CbTWad->activated(temple);
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("te"));
    EXPECT_EQ(form->soundIndex(), 0);
}

// TmWAD_Timer alternates the selector colour. The first tick after DimWadHeader restores
// WadSelectorColour, and the next gives the blink colour.
TEST_F(LetterWindow, BlinkerPutsTheSelectorColourBackAfterADialog) {
    load();
    form->DimWadHeader(); // grey while a dialog is open
    form->TmWAD_Timer();
    EXPECT_EQ(ToColorValue(BackColor(form->CbTWad)), WadSelectorColour);
    form->TmWAD_Timer();
    EXPECT_EQ(ToColorValue(BackColor(form->CbTWad)), WadSelectorBlinkColour);
}

} // namespace
} // namespace bruitel
