/*
 * Drives the main window through start-up (Form_Load), shut-down (Form_Unload), reload and first
 * start, against level-editor and program folders built fresh in a temporary folder, with
 * FakePlatform scripting every message box, dialog, file dialog and process start. Each test calls
 * build, which writes the fixture and only then creates the window; nothing is read from disk
 * until Form_Load runs. Before the load, writePar can overwrite Bruitel.par to choose the
 * language, the current WAD, the display flags and the colours. Answers must be queued before the
 * call that shows them, in the order they will be asked, and the recorded messages are checked
 * afterwards. Parameterized suites cover the reading rules of the parameter file, the replay of
 * the saved display, the choice of the level-editor program and the files whose absence or damage
 * ends the start-up.
 */
#include "app/FmSFX.h"
#include "widgets/ControlColors.h"

#include "FixtureBuilder.h"
#include "qt/FakePlatform.h"
#include "soundtable/FileSystem.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;
using testing::ParameterFileForm;
using testing::TempFolder;

// Reads in binary so that CR LF line ends reach the caller as written; a file that cannot be
// opened yields an empty string, because the stream buffer gives end-of-file at once.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode keeps "\r\n" from being translated on Windows; an existing file is truncated first,
// so the file holds exactly these bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// A path as the system names it (the temporary folders hold non-ASCII characters).
QString Native(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// One string per line of the parameter file, quotes included; this is what the shut-down checks
// count (28 items) and compare item by item.
std::vector<std::string> Items(const fs::path& parFile) {
    return SplitLines(ReadBytes(parFile));
}

// A level-editor tree and a program folder in a fresh temporary folder, and a main window on
// them with the scripted platform.
class Startup : public ::testing::Test {
protected:
    // The fixture is written before the window exists, so the window's constructor never sees a
    // half-built folder; the window only reads the files in Form_Load.
    void build(FixtureOptions options) {
        ASSERT_TRUE(temp.ok());
        options.WriteSamples = false; // the start-up never reads them
        auto built = FixtureBuilder(options).BuildIn(temp.path());
        ASSERT_TRUE(built.ok()) << built.error();
        report = std::move(built).value();
        form.emplace(platform, report.ProgramFolder);
    }
    // Shorthand for the fixture with the given form of parameter file and every other option at
    // its default.
    void build(ParameterFileForm par = ParameterFileForm::Full) {
        FixtureOptions options;
        options.ParameterFile = par;
        build(options);
    }
    // Bruitel.par in the program folder; writePar, Items and the before/after byte comparisons all
    // use this one path.
    fs::path par() const { return report.ProgramFolder / "Bruitel.par"; }
    // A parameter file with these items after the two folder items.
    void writePar(const std::vector<std::string>& items) {
        // Item 0 is the drive of the level-editor folder and item 1 the folder itself, each
        // quoted, then the given items verbatim, so callers write the quotes themselves; every
        // line ends in CR LF. For example writePar({"\"zz\"", "\"NOWAD\""}) gives four lines:
        // drive, folder, "zz", "NOWAD".
        std::string content = "\"" + DriveOfFolder(report.LevelEditorFolderText) + "\"\r\n\"" +
                              report.LevelEditorFolderText + "\"\r\n";
        for (const std::string& item : items)
            content += item + "\r\n";
        WriteBytes(par(), content);
    }
    // Text of list entry i of LiSFX; item() gives null past the end, so i must lie below the
    // list's count.
    QString entry(int i) { return form->LiSFX->item(i)->text(); }

    // Declared before form, so the window, which is built on it, is destroyed first.
    FakePlatform platform;
    TempFolder temp;
    FixtureReport report;
    // Optional so the window can be built only once the fixture exists, and so tests can reset and
    // re-create it.
    std::optional<FmSFX> form;
};

// The full fixture holds 370 sounds; the list, the table as edited (LiText) and the installed
// table (LiOrig) all have that many entries after the load.
TEST_F(Startup, LoadsTheTableAndRestoresTheCurrentWad) {
    build();
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(platform.messages.empty());

    ASSERT_EQ(form->LiSFX->count(), 370);
    ASSERT_EQ(form->Model.LiText.size(), 370u);
    EXPECT_EQ(form->Model.LiOrig.size(), 370u);
    for (int id : report.ProtectedIds) {
        const std::string line = report.Sounds[static_cast<std::size_t>(id)].Line;
        EXPECT_EQ(entry(id), ToQString(SoundListEntry(id, line, true))) << id;
        // Protected entries put the ID right-aligned in three columns, then a colon and five
        // spaces: ID 7 gives "  7:     ".
        EXPECT_TRUE(entry(id).startsWith(QStringLiteral("%1:     ").arg(id, 3))) << id;
    }
    // Sound 26 gets a single space after its colon, unlike the protected entries.
    EXPECT_EQ(entry(26).left(5), QStringLiteral(" 26: "));

    // The saved WAD CASTLE is one of the user references, so its letters and title are restored
    // and the blink timer stays off.
    EXPECT_EQ(form->TxWAD->text(), QStringLiteral("CASTLE"));
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    EXPECT_EQ(form->TxTitre->text(), ToQString("Ch\xE2teau of the demo"));
    EXPECT_FALSE(form->TmWAD->isActive());
    EXPECT_EQ(form->Model.MarkedLetter, "ca");
    EXPECT_EQ(form->CbTWad->count(), static_cast<int>(report.UserReferences.size()));
    EXPECT_EQ(form->LbPthL->text(), QString::fromStdString(report.LevelEditorFolderText));

    // sound 0 is shown
    EXPECT_EQ(form->soundIndex(), 0);
    // TxModif shows the fixed-field view of sound 0's line, parsed from the table as loaded.
    EXPECT_EQ(form->TxModif->text(),
              ToQString(FixedFieldView(ParseSoundLine(form->Model.LiText[0]))));

    // the sounds carrying "#ca" are marked and ticked, the others not
    int marked = 0;
    // A sound is ticked exactly when its line carries the current WAD's mark "#ca" and it is not
    // an empty sound; ticked entries end with "    :[OK]".
    for (int i = 0; i < 370; ++i) {
        const bool carries =
            form->Model.LiText[static_cast<std::size_t>(i)].find("#ca") != std::string::npos;
        const bool ticked = form->LiSFX->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(ticked, carries && !IsEmptySound(form->Model, i)) << i;
        EXPECT_EQ(entry(i).endsWith(QStringLiteral("    :[OK]")), ticked) << i;
        marked += ticked;
    }
    // At least one sound must be marked, or the loop above could pass without checking a ticked
    // entry.
    EXPECT_GT(marked, 0);
    EXPECT_FALSE(form->Model.ObjectList.empty());
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// A saved WAD that is no user reference stays in TxWAD and TxLett, but the selector shows nothing
// (index -1) and blinks every 900 ms.
TEST_F(Startup, SavedWadThatIsNoUserReferenceBlinks) {
    build();
    writePar({"\"zz\"", "\"NOWAD\""});
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(form->TxWAD->text(), QStringLiteral("NOWAD"));
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("zz"));
    EXPECT_EQ(form->CbTWad->currentText(), QString());
    EXPECT_EQ(form->CbTWad->currentIndex(), -1);
    EXPECT_TRUE(form->TmWAD->isActive());
    EXPECT_EQ(form->TmWAD->interval(), 900);

    // picking a WAD takes its letter and title and stops the blinking
    form->CbTWad->setCurrentIndex(form->CbTWad->findText(QStringLiteral("TEMPLE")));
    // The index is set first and the click handler called directly; the handler takes the picked
    // WAD's letters and title and stops the timer.
    form->CbTWad_Click();
    EXPECT_FALSE(form->TmWAD->isActive());
    EXPECT_EQ(form->TxWAD->text(), QStringLiteral("TEMPLE"));
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("te"));
    EXPECT_EQ(form->TxTitre->text(), QStringLiteral("Temple, upper halls"));
    EXPECT_EQ(form->Model.MarkedLetter, "te");
}

// Choosing the WAD already current keeps the selected sound (5) and refills the cleared title.
TEST_F(Startup, PickingTheSameWadAgainKeepsMarksAndSelection) {
    build();
    ASSERT_TRUE(form->Form_Load());
    form->setSoundIndex(5);
    form->TxTitre->clear();
    ASSERT_TRUE(form->setWadSelectorText(QStringLiteral("CASTLE")));
    EXPECT_EQ(form->TxTitre->text(), ToQString("Ch\xE2teau of the demo"));
    EXPECT_EQ(form->soundIndex(), 5);

    // another WAD: its letter is marked and sound 0 is shown
    form->setSoundIndex(5);
    // A different WAD marks its own letters and moves the selection back to sound 0; each tick
    // then follows "#dr" instead of "#ca".
    ASSERT_TRUE(form->setWadSelectorText(QStringLiteral("DESERT")));
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("dr"));
    EXPECT_EQ(form->soundIndex(), 0);
    for (int i = 0; i < 370; ++i) {
        const std::string& line = form->Model.LiText[static_cast<std::size_t>(i)];
        EXPECT_EQ(form->LiSFX->item(i)->checkState() == Qt::Checked,
                  line.find("#dr") != std::string::npos && !IsEmptySound(form->Model, i))
            << i;
    }
    // A name absent from the selector is refused with false, and the current WAD stays DESERT.
    EXPECT_FALSE(form->setWadSelectorText(QStringLiteral("NOWAD")));
    EXPECT_EQ(form->TxWAD->text(), QStringLiteral("DESERT"));
}

// With no user references the selector is empty, the current WAD and its letters are emptied, and
// the selector blinks.
TEST_F(Startup, WithoutUserReferencesTheCurrentWadIsEmptied) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    options.WriteUserReferences = false;
    build(options);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(form->CbTWad->count(), 0);
    EXPECT_EQ(form->TxWAD->text(), QString());
    EXPECT_EQ(form->TxLett->text(), QString());
    EXPECT_TRUE(form->TmWAD->isActive());
    EXPECT_EQ(form->Model.MarkedLetter, "");
}

// The reference dialog is replaced by a plain QDialog named FmRefW, so the platform records it by
// that name; its scripted handler ticks CkRefWModif and accepts, which leaves modifications
// pending after the load.
TEST_F(Startup, NoUserReferenceOpensTheReferenceDialog) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    options.WriteUserReferences = false;
    build(options);
    form->Dialogs.RefW = [this](MainWindowLink&) {
        auto dialog = std::make_unique<QDialog>(&*form);
        dialog->setObjectName(QStringLiteral("FmRefW"));
        return dialog;
    };
    platform.onDialog([this](QDialog&) {
        form->CkRefWModif->setChecked(true);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("FmRefW")});
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// The selector's back colour is forced before two timer ticks: the first tick gives 0xC0, the
// second the colour set before.
TEST_F(Startup, BlinkerAlternatesTheSelectorColours) {
    build();
    writePar({"\"zz\"", "\"NOWAD\""});
    ASSERT_TRUE(form->Form_Load());
    SetBackColor(form->CbTWad, ToQColor(0x80FF));
    form->TmWAD_Timer();
    EXPECT_EQ(ToColorValue(BackColor(form->CbTWad)), 0xC0u);
    form->TmWAD_Timer();
    EXPECT_EQ(ToColorValue(BackColor(form->CbTWad)), 0x80FFu);
}

// One reading case: the items written after the two folder items, and the language, CkEmpty state,
// notepad caption, display and colours expected after the load.
struct ParCase {
    const char* name;
    std::vector<std::string> items; // after the two folder items
    DisplayLanguage language;
    bool ckEmpty;
    QString notepad;
    DisplayOptions display;
    ColorPairs colors;
};

// Lets gtest name the case by its name field in failure messages instead of dumping its bytes.
void PrintTo(const ParCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupParameters : public Startup, public ::testing::WithParamInterface<ParCase> {};

// The fixture starts from the two-item parameter file of a first start; a case with items replaces
// it, one with none reads it as it is.
TEST_P(StartupParameters, ApplyTheReadingRules) {
    const ParCase& c = GetParam();
    build(ParameterFileForm::FirstStart);
    if (!c.items.empty())
        writePar(c.items);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(form->language(), c.language);
    EXPECT_EQ(form->CkEmpty->isChecked(), c.ckEmpty);
    // With CkEmpty ticked no sound ID counts as empty; otherwise 11 do.
    EXPECT_EQ(form->Model.EmptySoundIdCount, c.ckEmpty ? 0 : 11);
    EXPECT_EQ(form->LbNotpad->text(), c.notepad);
    EXPECT_EQ(form->StartupDisplay, c.display);
    EXPECT_EQ(form->Colors, c.colors);
}

// Display read from the two-item file: WadFunctions and Modifications on, every other option at
// its default.
DisplayOptions TwoItemDisplay() {
    DisplayOptions d;
    d.WadFunctions = true;
    d.Modifications = true;
    return d;
}

// Expected colours when the file stops inside the colour block: the items 1, 2, -1, 3 fill pair 0
// with Back 1 and Text 2, the -1 is refused, and the 3 is the last value read.
ColorPairs EndingInsideColours() {
    ColorPairs c = DefaultColorPairs();
    c[0].Back = 1;
    c[0].Text = 2;
    // -1 is not taken: Back 1 keeps its default; after the end every colour takes the last
    for (std::size_t i = 1; i < c.size(); ++i)
        c[i] = {3, 3};
    // Pair 1's back colour is the one the refused -1 left in place, while every other field from
    // pair 1 on takes 3.
    c[1].Back = 0x001020;
    return c;
}

// LowerCaseF shows that only "F" selects French and that "O" in the next item ticks CkEmpty;
// French shows that the lower-case caption "nor" falls back to MAX. In EndsInsideColours the nine
// "N" items turn every display option off and the colour block starts with the "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupParameters,
    ::testing::Values(
        // the two-item file of a first start
        ParCase{"TwoItems",
                {},
                DisplayLanguage::English,
                false,
                "MAX",
                TwoItemDisplay(),
                DefaultColorPairs()},
        ParCase{"LowerCaseF",
                {"\"\"", "\"\"", "\"f\"", "\"O\"", "\"NOR\""},
                DisplayLanguage::English,
                true,
                "NOR",
                TwoItemDisplay(),
                DefaultColorPairs()},
        ParCase{"French",
                {"\"\"", "\"\"", "\"F\"", "\"N\"", "\"nor\""},
                DisplayLanguage::French,
                false,
                "MAX",
                TwoItemDisplay(),
                DefaultColorPairs()},
        // the file ends inside the colour block: the remaining colours take the last one read
        ParCase{"EndsInsideColours",
                {"\"\"", "\"\"", "\"E\"", "\"N\"", "\"MAX\"", "\"N\"", "\"N\"", "\"N\"", "\"N\"",
                 "\"N\"", "\"N\"", "\"N\"", "\"N\"", "\"N\"", "1", "2", "-1", "3"},
                DisplayLanguage::English,
                false,
                "MAX",
                DisplayOptions{},
                EndingInsideColours()}),
    [](const auto& info) { return std::string(info.param.name); });

// The saved display replayed at start-up: what is shown agrees with CurrentDisplay, whichever
// toggles the replay had to run.
struct DisplayCase {
    // The flags run in the order listed above the cases; the last one, LineInSoundsTxt, chooses
    // the tall layout.
    const char* name;
    std::vector<std::string> flags; // items 9 to 16; empty: the two-item file
    bool tall;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupDisplayReplay : public Startup, public ::testing::WithParamInterface<DisplayCase> {};

// The six items written first fix the WAD, language, CkEmpty and notepad caption, so only the
// flags differ from case to case.
TEST_P(StartupDisplayReplay, WindowMatchesTheSavedDisplay) {
    const DisplayCase& c = GetParam();
    build(ParameterFileForm::FirstStart);
    if (!c.flags.empty()) {
        std::vector<std::string> items = {"\"ca\"", "\"CASTLE\"", "\"E\"",
                                          "\"N\"",  "\"MAX\"",    "\"N\""};
        for (const std::string& flag : c.flags)
            items.push_back("\"" + flag + "\"");
        writePar(items);
    }
    ASSERT_TRUE(form->Form_Load());
    const DisplayOptions& d = form->CurrentDisplay;
    ASSERT_EQ(d.LineInSoundsTxt, c.tall);
    // Heights in pixels of the two layouts; the window, the bar image and the images it copies
    // must all agree with LineInSoundsTxt.
    EXPECT_EQ(form->height(), c.tall ? 809 : 693); // 12130 and 10390 twips
    EXPECT_EQ(form->ImBarre[0]->height(), c.tall ? 773 : 657);
    // Equal cache keys mean the bar and the plus button show the very picture of spare image 2 in
    // the tall layout and of image 1 in the compact one.
    EXPECT_EQ(form->ImBarre[0]->pixmap().cacheKey(),
              form->ImBarre[c.tall ? 2 : 1]->pixmap().cacheKey());
    EXPECT_EQ(form->ImPlus[0]->icon().cacheKey(), form->ImPlus[c.tall ? 2 : 1]->icon().cacheKey());
    // In the tall layout the comparison panel PbOrig lies inside Picture8; in the compact one it
    // starts at or below Picture8's height, out of its view.
    if (c.tall) {
        // the comparison panel is within the window and wide enough for its two lines
        EXPECT_LE(form->PbOrig->geometry().bottom(), form->Picture8->height());
        EXPECT_GE(form->PbOrig->width(), form->PbOrig->minimumSizeHint().width());
    } else {
        EXPECT_GE(form->PbOrig->y(), form->Picture8->height());
    }
    // isVisibleTo checks each panel against the window without showing it, so the check holds for
    // a window never put on screen.
    EXPECT_EQ(form->Picture11->isVisibleTo(&*form), d.Wads);
    EXPECT_EQ(form->Picture10->isVisibleTo(&*form), d.LettersObjects);
    EXPECT_EQ(form->Picture12->isVisibleTo(&*form), d.Samples);
    EXPECT_EQ(form->CdRefW->isVisibleTo(&*form), d.WadFunctions);
    EXPECT_EQ(form->CdHlp->isVisibleTo(&*form), d.PgmFunctions);
    EXPECT_EQ(form->CdValidW->isVisibleTo(&*form), d.Modifications);
    EXPECT_EQ(form->ImWADs[0]->isVisibleTo(&*form), d.EditFunctions);
}

// The tall cases come with every other option off and with every one on, so the replay is checked
// whatever the other toggles are.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDisplayReplay,
    ::testing::Values(
        // WadFunctions, PgmFunctions, Modifications, EditFunctions, Wads, LettersObjects,
        // Samples, LineInSoundsTxt
        DisplayCase{"TwoItemFileIsCompact", {}, false},
        DisplayCase{"TallWithEverythingElseOff", {"N", "N", "N", "N", "N", "N", "N", "O"}, true},
        DisplayCase{"TallWithEverythingOn", {"O", "O", "O", "O", "O", "O", "O", "O"}, true},
        DisplayCase{"CompactWithPanels", {"N", "O", "O", "O", "O", "N", "O", "N"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The start-up places the window by its size as designed, before the saved display is
// replayed, as a window laid out in its design state is placed; the saved display (compact,
// every panel open) then only changes the size.
TEST_F(Startup, PlacesTheWindowByItsDesignSize) {
    // Compact display with every panel open; the design window below is placed with the same
    // parameter file on disk.
    build(ParameterFileForm::FirstStart);
    writePar({"\"ca\"", "\"CASTLE\"", "\"E\"", "\"N\"", "\"MAX\"", "\"N\"", "\"O\"", "\"O\"",
              "\"O\"", "\"O\"", "\"O\"", "\"O\"", "\"O\"", "\"N\""});
    // A fixed screen size makes both placements land on the same spot.
    platform.screenSize = QSize(1600, 1000);
    // A second window, shown and placed at start without being loaded, gives the position and size
    // of the design state.
    FmSFX designed(platform, report.ProgramFolder);
    designed.show();
    PlaceMainWindowAtStart(designed, platform);
    designed.hide();

    ASSERT_TRUE(form->Form_Load());
    // The loaded window keeps the design window's position, while its size follows the replayed
    // display: wider with every panel open, shorter in the compact layout.
    EXPECT_GT(form->width(), designed.width());
    EXPECT_LT(form->height(), designed.height());
    EXPECT_EQ(form->x(), designed.x());
    EXPECT_EQ(form->y(), designed.y());
}

// Shut-down rewrites the whole parameter file, 28 items, from what was read and what the window
// holds.
TEST_F(Startup, ShutDownWritesAll28Items) {
    build();
    writePar({"\"ca\"", "\"CASTLE\"", "\"F\"", "\"O\"", "\"NOR\"", "\"O\""});
    ASSERT_TRUE(form->Form_Load());
    // Starts true so that the unload is seen to clear it when nothing is pending.
    bool cancel = true;
    form->Form_Unload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(platform.messages.empty());
    const std::vector<std::string> items = Items(par());
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(items[0], "\"" + DriveOfFolder(report.LevelEditorFolderText) + "\"");
    EXPECT_EQ(items[1], "\"" + report.LevelEditorFolderText + "\"");
    EXPECT_EQ(items[2], "\"ca\"");
    EXPECT_EQ(items[3], "\"CASTLE\"");
    EXPECT_EQ(items[4], "\"F\"");
    EXPECT_EQ(items[5], "\"O\"");
    EXPECT_EQ(items[6], "\"NOR\"");
    EXPECT_EQ(items[7], "\"O\"");
    EXPECT_EQ(items[8], "\"O\"");  // WadFunctions: set to "O" before item 9 is read
    EXPECT_EQ(items[10], "\"O\""); // Modifications: on while its item is empty
    // Item 16 is the first colour value, written as a decimal number without quotes.
    EXPECT_EQ(items[16], std::to_string(0x404040));
    EXPECT_EQ(items[27], "0");
    // The first CR LF comes right after item 0, so the items are separated by CR LF.
    EXPECT_EQ(ReadBytes(par()).find("\r\n"), items[0].size()); // CR LF
}

// No parameter file: choosing ngle.exe starts the program, and the shut-down then writes the
// notepad caption "Max" and the language "E".
TEST_F(Startup, FirstStartThenShutDownWritesTheDesignNotepadCaption) {
    build(ParameterFileForm::None);
    platform.answerFileDialog(QString::fromStdString(report.LevelEditorFolderText + "ngle.exe"));
    ASSERT_TRUE(form->Form_Load());
    bool cancel = false;
    form->Form_Unload(cancel);
    const std::vector<std::string> items = Items(par());
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(items[6], "\"Max\"");
    EXPECT_EQ(items[4], "\"E\"");

    // read back at the next start as "MAX"
    FmSFX again(platform, report.ProgramFolder);
    // A new window on the same folder reads the "Max" written above back as MAX.
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(again.LbNotpad->text(), QStringLiteral("MAX"));
}

// With modifications pending, No to the quit question cancels the unload and leaves the parameter
// file byte for byte as it was.
TEST_F(Startup, NoToTheQuitQuestionWritesNothing) {
    build();
    ASSERT_TRUE(form->Form_Load());
    const std::string before = ReadBytes(par());
    form->Model.ModificationsPending = true;
    platform.expectMessage(
        QStringLiteral("Modifications not applied. Would you like to quit anyway"),
        MessageAnswer::No);
    // Each unload below gets one queued answer; a question with none queued would break the
    // script.
    bool cancel = false;
    form->Form_Unload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Quit"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadBytes(par()), before);

    // closing the window goes the same road and keeps it open
    form->show();
    platform.expectMessage(MessageAnswer::No);
    // close() returns false when the quit question is answered No, so the window stays open.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(ReadBytes(par()), before);

    // so does the Close button
    platform.expectMessage(MessageAnswer::No);
    form->CdStop->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReadBytes(par()), before);

    // Yes ends the unload and writes all 28 items.
    platform.expectMessage(MessageAnswer::Yes);
    form->Form_Unload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Items(par()).size(), 28u);
}

// Items 2 and 3 keep CASTLE current; the "F" in item 4 puts the quit question and its title in
// French.
TEST_F(Startup, QuitQuestionInFrench) {
    build();
    writePar({"\"ca\"", "\"CASTLE\"", "\"F\""});
    ASSERT_TRUE(form->Form_Load());
    form->Model.ModificationsPending = true;
    platform.expectMessage(QStringLiteral("Des modifications n'ont pas été appliquées. Voulez-vous "
                                          "quitter quand même"),
                           MessageAnswer::No);
    bool cancel = false;
    form->Form_Unload(cancel);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Quitter"));
}

// The write fault hits only Bruitel.par; it is cleared straight after the unload so later writes
// in the process are not affected.
TEST_F(Startup, FailedParameterWriteIsReported) {
    build();
    ASSERT_TRUE(form->Form_Load());
    const std::string before = ReadBytes(par());
    SetWriteFaultForTesting([](const fs::path& p) { return p.filename() == "Bruitel.par"; });
    platform.expectMessage(MessageAnswer::Ok);
    bool cancel = false;
    form->Form_Unload(cancel);
    SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    EXPECT_TRUE(platform.lastMessage().text.startsWith(
        QStringLiteral("The parameter file Bruitel.par could not be written in the folder\n")));
    // The failed write leaves the earlier bytes of the file in place.
    EXPECT_EQ(ReadBytes(par()), before);
}

// A program name chosen at first start, and whether it is ngle.exe.
struct FirstStartCase {
    std::string fileName;
    bool ngle;
};

void PrintTo(const FirstStartCase& c, std::ostream* os) {
    *os << c.fileName;
}

class FirstStart : public Startup, public ::testing::WithParamInterface<FirstStartCase> {};

// Whichever of the two accepted names is chosen, and in any case, its folder becomes the
// level-editor folder.
TEST_P(FirstStart, TakesTheFolderOfTheChosenProgram) {
    build(ParameterFileForm::None);
    const std::string chosen = report.LevelEditorFolderText + GetParam().fileName;
    platform.answerFileDialog(QString::fromStdString(chosen));
    ASSERT_TRUE(form->Form_Load());

    // One file dialog, limited to the two program names and to existing paths.
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    const FileDialogRequest& request = platform.fileDialogs[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Select Level editor"));
    EXPECT_EQ(request.filter, QStringLiteral("Level editor|winroomedit.exe;ngle.exe"));
    EXPECT_TRUE(request.pathMustExist);
#ifdef Q_OS_WIN
    EXPECT_EQ(request.initialFolder,
              QStringLiteral("C:\\Program Files (x86)\\Core Design\\trle\\"));
#else
    // the Windows proposal names no folder here: the user's home folder, and no name
    EXPECT_EQ(request.initialFolder, QDir::homePath());
#endif
    EXPECT_TRUE(request.initialName.isEmpty());

    // A first start writes only the two folder items; the other items wait for the shut-down.
    const std::vector<std::string> items = Items(par());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], "\"" + report.LevelEditorFolderText + "\"");
    // The table in the chosen folder is loaded in the same start-up, with the display of a first
    // start.
    EXPECT_EQ(form->AppFolders.LevelEditorFolder, report.LevelEditorFolderText);
    EXPECT_EQ(form->LiSFX->count(), 370);
    EXPECT_TRUE(form->StartupDisplay.WadFunctions);
    EXPECT_TRUE(form->StartupDisplay.Modifications);
    EXPECT_FALSE(form->StartupDisplay.Samples);
}

// Upper, lower and mixed case of each name are all accepted.
INSTANTIATE_TEST_SUITE_P(Cases, FirstStart,
                         ::testing::Values(FirstStartCase{"ngle.exe", true},
                                           FirstStartCase{"NGLE.EXE", true},
                                           FirstStartCase{"NgLe.ExE", true},
                                           FirstStartCase{"winroomedit.exe", false},
                                           FirstStartCase{"WINROOMEDIT.EXE", false}));

// Cancelling the program choice shows one message and ends the start-up: Form_Load returns false,
// no parameter file is written and no table is listed.
TEST_F(Startup, FirstStartCancelledEndsTheProgram) {
    build(ParameterFileForm::None);
    platform.answerFileDialog(std::nullopt);
    platform.expectMessage(QStringLiteral("No level editor program selected\nProgram aborted"),
                           MessageAnswer::Ok);
    EXPECT_FALSE(form->Form_Load());
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Select"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(fs::exists(par()));
    EXPECT_EQ(form->LiSFX->count(), 0);
}

// The language dialog is replaced by a plain QDialog and answered Rejected; the start-up stops
// before the program choice.
TEST_F(Startup, FirstStartLanguageDialogQuitWritesNothing) {
    build(ParameterFileForm::None);
    form->Dialogs.Lang = [this](MainWindowLink&) { return std::make_unique<QDialog>(&*form); };
    platform.answerDialog(QDialog::Rejected);
    EXPECT_FALSE(form->Form_Load());
    EXPECT_TRUE(platform.fileDialogs.empty());
    EXPECT_FALSE(fs::exists(par()));
}

// The dialog's handler sets French before accepting, so the file dialog and the message after it
// are both in French.
TEST_F(Startup, FirstStartInFrenchAfterTheLanguageDialog) {
    build(ParameterFileForm::None);
    form->Dialogs.Lang = [this](MainWindowLink&) { return std::make_unique<QDialog>(&*form); };
    platform.onDialog([this](QDialog&) {
        form->setLanguage(DisplayLanguage::French);
        return int(QDialog::Accepted);
    });
    platform.answerFileDialog(std::nullopt);
    platform.expectMessage(
        QStringLiteral("Pas d'éditeur de niveaux sélectionné.\nProgramme annulé"),
        MessageAnswer::Ok);
    EXPECT_FALSE(form->Form_Load());
    EXPECT_EQ(platform.fileDialogs[0].request.title,
              QStringLiteral("Choisir l'éditeur de niveaux"));
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Sélection"));
}

// Without the doubles file the installer Bruitel_Files.exe is started, and the start-up stops
// before any message, file dialog or read of Bruitel.par.
TEST_F(Startup, MissingDoublesFileStartsTheInstallerAndReadsNothingElse) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    options.WriteDoubles = false;
    build(options);
    const std::string before = ReadBytes(par());
    platform.answerProcessStart(7);
    EXPECT_FALSE(form->Form_Load());
    ASSERT_EQ(platform.processes.size(), 1u);
    EXPECT_EQ(platform.processes[0].program, Native(report.ProgramFolder / "Bruitel_Files.exe"));
    EXPECT_EQ(platform.processes[0].style, WindowStyle::Normal);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.fileDialogs.empty());
    EXPECT_EQ(form->LiSFX->count(), 0);
    // TxLett stays empty because the parameter file, which holds the current letters, was never
    // read.
    EXPECT_EQ(form->TxLett->text(), QString()); // Bruitel.par was not read
    EXPECT_EQ(ReadBytes(par()), before);
}

// When the installer cannot start, one message names the program folder, the file Bruitel.tod and
// the installer.
TEST_F(Startup, InstallerThatCannotStartIsReported) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    options.WriteDoubles = false;
    build(options);
    platform.answerProcessFailure(QStringLiteral("no such program"));
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(form->Form_Load());
    const QString text = platform.lastMessage().text;
    EXPECT_TRUE(text.contains(Native(report.ProgramFolder))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bruitel.tod")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bruitel_Files.exe")));
    // The message holds the French text too, as the language is not known before the parameter
    // file is read.
    EXPECT_TRUE(text.contains(QStringLiteral("Programme annulé")));
    const std::string before = ReadBytes(par());
    bool cancel = false;
    // The unload after a failed start writes nothing, so the parameter file keeps its bytes.
    form->Form_Unload(cancel); // after a failed start nothing is written
    EXPECT_EQ(ReadBytes(par()), before);
}

// A damage applied to the built fixture, the English start of the message expected, and whether
// that message names the sound-table folder or the program folder.
struct MissingCase {
    const char* name;
    std::function<void(const FixtureReport&)> damage;
    const char* english;
    bool inSoundFolder;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupMissingFile : public Startup, public ::testing::WithParamInterface<MissingCase> {};

// Every case ends the start-up with one Exclamation message ending "Nothing was changed. Program
// aborted" and leaves the parameter file untouched.
TEST_P(StartupMissingFile, SaysWhatIsMissingAndWhereAndTouchesNoFile) {
    const MissingCase& c = GetParam();
    build();
    c.damage(report);
    const std::string before = ReadBytes(par());
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(form->Form_Load());
    const QString text = platform.lastMessage().text;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.english))) << text.toStdString();
    const fs::path folder = c.inSoundFolder ? report.SoundTableFolder : report.ProgramFolder;
    EXPECT_TRUE(text.contains(Native(folder))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Nothing was changed. Program aborted")));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    bool cancel = false;
    form->Form_Unload(cancel);
    EXPECT_EQ(ReadBytes(par()), before);
}

// Appends count lines, each with a colon and fields separated by tabs, so each one is read as one
// more sound line.
void AppendSoundLines(const fs::path& file, int count) {
    std::string bytes = ReadBytes(file);
    for (int i = 0; i < count; ++i)
        bytes += "EXTRA_" + std::to_string(i) + ":\tx\tVOL10\r\n";
    WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupMissingFile,
    ::testing::Values(
        MissingCase{"Tow", [](const FixtureReport& r) { fs::remove(r.BuiltInReferenceFile); },
                    "The file \"Bruitel.tow\" is missing from the folder\n", false},
        MissingCase{"Tos", [](const FixtureReport& r) { fs::remove(r.OriginalSoundTableFile); },
                    "The file \"Bruitel.tos\" is missing from the folder\n", false},
        MissingCase{"TooManySounds",
                    [](const FixtureReport& r) { AppendSoundLines(r.SoundsTxt, 1); },
                    "The file \"Sounds.txt\" in the folder\n", true},
        MissingCase{
            "TowWith41",
            [](const FixtureReport& r) {
                // Drops the last line, so Bruitel.tow holds one line less than the fixture wrote,
                // and the start-up reports that file.
                const auto lines = SplitLines(ReadBytes(r.BuiltInReferenceFile));
                WriteBytes(r.BuiltInReferenceFile, JoinLinesCrLf({lines.begin(), lines.end() - 1}));
            },
            "The file \"Bruitel.tow\" in the folder\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Sounds.txt missing, in French: the load offers to choose the level editor again, and Cancel ends
// the start-up.
TEST_F(Startup, MissingSoundsTxtOfferInFrench) {
    build();
    writePar({"\"ca\"", "\"CASTLE\"", "\"F\""});
    fs::remove(report.SoundsTxt);
    platform.expectMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(form->Form_Load());
    const FakePlatform::Message& offer = platform.lastMessage();
    EXPECT_TRUE(
        offer.text.startsWith(QStringLiteral("Le fichier \"Sounds.txt\" est absent du dossier\n")));
    EXPECT_TRUE(offer.text.endsWith(QStringLiteral(
        "\nChoisir de nouveau l'emplacement de l'éditeur de niveaux ?\nAnnuler termine le "
        "programme.")));
    EXPECT_EQ(offer.title, QStringLiteral("Table des sons"));
}

TEST_F(Startup, LaterReloadOfAMissingTableKeepsWhatIsLoaded) {
    build();
    ASSERT_TRUE(form->Form_Load());
    form->Model.LiText[4] = "EDITED:\tx";
    fs::remove(report.SoundsTxt);
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(form->LoadSoundTable());
    EXPECT_TRUE(platform.lastMessage().text.endsWith(QStringLiteral("\nNothing was changed.")));
    EXPECT_EQ(form->Model.LiText.size(), 370u);
    EXPECT_EQ(form->Model.LiText[4], "EDITED:\tx");
    EXPECT_EQ(form->LiSFX->count(), 370);
}

// The fault is on the read of Bruitel.par only, and is removed before any check so it cannot reach
// later tests.
TEST_F(Startup, UnreadableParameterFileIsReported) {
    build();
    const std::string parBytes = ReadBytes(par());
    // The disk fails the read (the tests run as an administrator, who may read any file).
    SetReadFaultForTesting([](const fs::path& p) { return p.filename() == "Bruitel.par"; });
    platform.expectMessage(MessageAnswer::Ok);
    const bool loaded = form->Form_Load();
    SetReadFaultForTesting(nullptr);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(platform.lastMessage().text.startsWith(
        QStringLiteral("The parameter file Bruitel.par in the folder\n")));
    EXPECT_TRUE(platform.lastMessage().text.contains(Native(report.ProgramFolder)));
    // the language is not known yet: the French text follows
    EXPECT_TRUE(platform.lastMessage().text.contains(
        QStringLiteral("Le fichier de paramètres Bruitel.par du dossier\n")));
    EXPECT_EQ(ReadBytes(par()), parBytes);
}

// A parameter file whose folder does not exist is reported as Sounds.txt missing from that folder;
// Cancel ends the start-up.
TEST_F(Startup, ParameterFilePointingNowhereSaysWhereSoundsTxtIsMissing) {
    build();
    WriteBytes(par(), "\"Q:\\\"\r\n\"/no/such/editor/\"\r\n");
    platform.expectMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(form->Form_Load());
    EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("Sounds.txt")));
    EXPECT_TRUE(platform.lastMessage().text.contains(QStringLiteral("/no/such/editor")));
}

// Where the level editor is no longer found, its program can be chosen again.
enum class LevelEditorGone { SoundsTxtRemoved, SoundFolderRemoved, Moved };
// Where the scripted user cancels: Cancel at the offer, or Ok at the offer and then no file in the
// dialog.
enum class CancelledAt { Message, FileDialog };

// One case: how the level editor was made unreachable and where the choice is cancelled.
struct GoneCase {
    const char* name;
    LevelEditorGone gone;
    CancelledAt cancelled;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupLevelEditorGone : public Startup, public ::testing::WithParamInterface<GoneCase> {
protected:
    // Makes the level editor unreachable as the case says; returns where it now is.
    fs::path damage(LevelEditorGone gone) {
        // The name holds a non-ASCII character, so messages and parameter items are checked with
        // such a path.
        const fs::path moved = temp.path() / "moved editor \xC3\xA9";
        switch (gone) {
        case LevelEditorGone::SoundsTxtRemoved:
            fs::remove(report.SoundsTxt);
            break;
        case LevelEditorGone::SoundFolderRemoved:
            // The whole sound folder goes, so Sounds.txt is missing as in the first case.
            fs::remove_all(report.SoundTableFolder);
            break;
        case LevelEditorGone::Moved:
            // The whole level-editor folder moves; the case returns its new place so a test can
            // choose the program there.
            fs::rename(report.LevelEditorFolder, moved);
            return moved;
        }
        return report.LevelEditorFolder;
    }
};

// Every case shows the same single offer naming the sound-table folder; a cancel at either point
// shows nothing more and writes nothing.
TEST_P(StartupLevelEditorGone, OffersTheFileDialogAndCancelWritesNothing) {
    const GoneCase& c = GetParam();
    build();
    damage(c.gone);
    const std::string before = ReadBytes(par());
    // Cancel at the offer stops there; Ok leads to the file dialog, whose answer is queued just
    // below.
    platform.expectMessage(c.cancelled == CancelledAt::Message ? MessageAnswer::Cancel
                                                               : MessageAnswer::Ok);
    if (c.cancelled == CancelledAt::FileDialog)
        platform.answerFileDialog(std::nullopt);
    EXPECT_FALSE(form->Form_Load());

    ASSERT_EQ(platform.messages.size(), 1u); // the offer, and nothing after a Cancel
    const FakePlatform::Message& offer = platform.messages[0];
    EXPECT_EQ(offer.text.toStdString(),
              QStringLiteral("The file \"Sounds.txt\" is missing from the folder\n%1\nChoose the "
                             "level editor's location again?\nCancel ends the program.")
                  .arg(Native(report.SoundTableFolder))
                  .toStdString());
    EXPECT_EQ(offer.title, QStringLiteral("Sound table"));
    EXPECT_EQ(offer.icon, MessageIcon::Exclamation);
    EXPECT_EQ(offer.buttons, MessageButtons::OkCancel);
    if (c.cancelled == CancelledAt::Message) {
        EXPECT_TRUE(platform.fileDialogs.empty());
    } else {
        ASSERT_EQ(platform.fileDialogs.size(), 1u);
        const FileDialogRequest& request = platform.fileDialogs[0].request;
        EXPECT_EQ(request.title, QStringLiteral("Select Level editor"));
        EXPECT_EQ(request.filter, QStringLiteral("Level editor|winroomedit.exe;ngle.exe"));
        EXPECT_TRUE(request.pathMustExist);
#ifndef Q_OS_WIN
        // Only checked off Windows, where the proposal is the user's home folder, as at first
        // start.
        EXPECT_EQ(request.initialFolder, QDir::homePath()); // as at first start
#endif
        EXPECT_TRUE(request.initialName.isEmpty());
    }
    EXPECT_EQ(ReadBytes(par()), before);
    EXPECT_FALSE(fs::exists(report.SoundsTxt));
    EXPECT_EQ(form->LiSFX->count(), 0);
    bool cancel = false;
    form->Form_Unload(cancel); // after a failed start nothing is written
    EXPECT_EQ(ReadBytes(par()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLevelEditorGone,
    ::testing::Values(
        GoneCase{"SoundsTxtCancelAtMessage", LevelEditorGone::SoundsTxtRemoved,
                 CancelledAt::Message},
        GoneCase{"SoundFolderCancelAtDialog", LevelEditorGone::SoundFolderRemoved,
                 CancelledAt::FileDialog},
        GoneCase{"MovedCancelAtMessage", LevelEditorGone::Moved, CancelledAt::Message},
        GoneCase{"MovedCancelAtDialog", LevelEditorGone::Moved, CancelledAt::FileDialog}),
    [](const auto& info) { return std::string(info.param.name); });

// After the move, the first choice, a folder without the level editor, brings the offer again; the
// second choice, in the moved folder, lets the start-up go on.
TEST_F(StartupLevelEditorGone, NewChoiceIsSavedAndTheStartUpGoesOn) {
    build();
    const fs::path moved = damage(LevelEditorGone::Moved);
    const std::vector<std::string> itemsBefore = Items(par());
    ASSERT_EQ(itemsBefore.size(), 28u);

    // a choice where the level editor is not either asks again; the right one goes on
    const fs::path elsewhere = temp.path() / "elsewhere";
    fs::create_directories(elsewhere);
    platform.expectMessage(MessageAnswer::Ok);
    platform.answerFileDialog(Native(elsewhere / "NGLE.EXE"));
    platform.expectMessage(MessageAnswer::Ok);
    platform.answerFileDialog(Native(moved / "ngle.exe"));
    ASSERT_TRUE(form->Form_Load());

    // Two offers were shown, and the second names the folder chosen first.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(platform.messages[1].text.contains(Native(elsewhere))) << "the second offer names "
                                                                          "the folder chosen first";
    // The folder is kept as text ending in "/", and the same text is shown in LbPthL.
    const std::string folder = moved.string() + "/";
    EXPECT_EQ(form->AppFolders.LevelEditorFolder, folder);
    EXPECT_EQ(form->LbPthL->text(), QString::fromStdString(folder));
    EXPECT_EQ(form->LiSFX->count(), 370);
    EXPECT_EQ(form->CbTWad->currentText(), QStringLiteral("CASTLE"));
    EXPECT_EQ(form->soundIndex(), 0);

    // the two folder items are replaced; every other item is as it was
    std::vector<std::string> items = Items(par());
    ASSERT_EQ(items.size(), 28u);
    EXPECT_EQ(items[0], "\"" + DriveOfFolder(folder) + "\"");
    EXPECT_EQ(items[1], "\"" + folder + "\"");
    EXPECT_EQ(std::vector<std::string>(items.begin() + 2, items.end()),
              std::vector<std::string>(itemsBefore.begin() + 2, itemsBefore.end()));

    // the next start finds the level editor there without asking
    FakePlatform quiet;
    FmSFX again(quiet, report.ProgramFolder);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_TRUE(quiet.messages.empty());
    EXPECT_EQ(again.LiSFX->count(), 370);
}

// A sound line deleted by hand in the text editor: the table loads with one sound less than
// the installed table, and no command reaches past it.
TEST_F(Startup, ShorterTableLoadsAndNothingReachesPastIt) {
    // Sound 200's line is taken out of the written Sounds.txt.
    build();
    std::vector<std::string> lines = report.SoundsTxtLines;
    const auto deleted = std::find(lines.begin(), lines.end(), report.Sounds[200].Line);
    ASSERT_NE(deleted, lines.end());
    lines.erase(deleted);
    WriteBytes(report.SoundsTxt, JoinLinesCrLf(lines));

    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(form->LiSFX->count(), 369);
    EXPECT_EQ(form->Model.LiText.size(), 369u);
    // The installed table still has 370 lines, and LiText[200] now holds sound 201's line.
    EXPECT_EQ(form->Model.LiOrig.size(), 370u);
    EXPECT_EQ(form->Model.LiText[200], report.Sounds[201].Line);

    // the last sound shows its own line beside the installed line of its ID
    form->setSoundIndex(368);
    EXPECT_EQ(form->soundIndex(), 368);
    EXPECT_EQ(form->TxModif->text(),
              ToQString(FixedFieldView(ParseSoundLine(report.Sounds[369].Line))));
    EXPECT_EQ(form->TxOrig->text(),
              ToQString(FixedFieldView(ParseSoundLine(form->Model.LiOrig[368]))));
    // sound 369 is not in this table
    form->setSoundIndex(369);
    EXPECT_EQ(form->soundIndex(), -1);
    EXPECT_FALSE(form->CdMajVal->isEnabled());
    EXPECT_FALSE(form->CdRstWAD->isEnabled());

    // an object naming sound 369 tags only its sounds within the table
    form->setSoundIndex(5);
    // LiOK lists the sound IDs of the object; 369 lies beyond the table and is skipped, only 368
    // gets the mark, and the table keeps 369 lines.
    form->LiOK = {"369", "368"};
    form->setObjectText(QStringLiteral("TORCH"));
    form->CdAddWAD_Click();
    EXPECT_EQ(form->Model.LiText.size(), 369u);
    EXPECT_NE(form->Model.LiText[368].find("#ca"), std::string::npos);
    EXPECT_EQ(form->soundIndex(), 368);

    // and Apply writes the table back with its 369 sounds
    platform.expectMessage(MessageAnswer::Yes);
    // After Yes to the apply question, the table is written with one line holding a colon for each
    // of its 369 sounds.
    form->CdValidW_Click();
    EXPECT_EQ(platform.messages.size(), 1u);
    int soundLines = 0;
    for (const std::string& line : SplitLines(ReadBytes(report.SoundsTxt)))
        soundLines += line.find(':') != std::string::npos;
    EXPECT_EQ(soundLines, 369);
}

// An installed table that ends early: the sounds beyond it have an empty installed line and
// no line to restore.
TEST_F(Startup, ShorterInstalledTableLoadsAndHasNothingToRestoreBeyondIt) {
    // The installed table is cut to 360 lines while Sounds.txt keeps 370, so LiOrig has 360
    // entries and the list 370.
    build();
    std::vector<std::string> installed = report.InstalledLines;
    installed.resize(360);
    WriteBytes(report.OriginalSoundTableFile, JoinLinesCrLf(installed));
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->Model.LiOrig.size(), 360u);
    ASSERT_EQ(form->LiSFX->count(), 370);

    form->setSoundIndex(365);
    // Sound 365 has no installed line, so the comparison shows the view of an empty line.
    EXPECT_EQ(form->TxOrig->text(), ToQString(FixedFieldView(ParseSoundLine(""))));
    const std::string line = form->Model.LiText[365];
    // Restoring that sound shows this message titled Line, and leaves its line and the pending
    // flag unchanged.
    platform.expectMessage(
        QStringLiteral("Sound 365 has no installed line in Bruitel.tos: nothing to restore."),
        MessageAnswer::Ok);
    form->CdRstWAD_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Line"));
    EXPECT_EQ(form->Model.LiText[365], line);
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// The reload asks nothing even with modifications pending, rereads the table from disk and clears
// the flag.
TEST_F(Startup, ReloadDropsChangesWithoutAskingAndSavesTheParameters) {
    build();
    ASSERT_TRUE(form->Form_Load());
    form->Model.ModificationsPending = true;
    form->Model.LiText[3] = "CHANGED:\tx";
    form->LbNotpad->setText(QStringLiteral("NOR"));
    form->setObjectText(QStringLiteral("LARA"));
    ASSERT_TRUE(form->ReloadMainForm());
    // The selected object is cleared and TxObjet's back colour changed by the reload.
    EXPECT_TRUE(form->TxObjet->text().isEmpty()); // the selected object ends with the reload
    EXPECT_NE(ToColorValue(BackColor(form->TxObjet)), 0x8000u);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(form->Model.LiText[3], report.Sounds[3].Line);
    // The notepad caption set before the reload is saved into item 6 of the parameter file and
    // stays shown.
    EXPECT_EQ(Items(par())[6], "\"NOR\"");
    EXPECT_EQ(form->LbNotpad->text(), QStringLiteral("NOR"));
    EXPECT_EQ(form->LiSFX->count(), 370);
    EXPECT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    EXPECT_EQ(form->soundIndex(), 0);
}

// "O" in item 5 allows empty sounds, so sound 27 gets an entry starting " 27: " like any other and
// can be selected.
TEST_F(Startup, EmptyAllowedFromTheParameterFileListsProtectedSoundsAlike) {
    build();
    writePar({"\"ca\"", "\"CASTLE\"", "\"E\"", "\"O\""});
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(entry(27).left(5), QStringLiteral(" 27: "));
    form->setSoundIndex(27);
    EXPECT_EQ(form->soundIndex(), 27);
}

} // namespace
} // namespace bruitel
