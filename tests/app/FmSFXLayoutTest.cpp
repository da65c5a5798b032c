// The main window's controls, display toggles, captions in two languages, WAD header dimming
// and colours.

#include "app/FmSFX.h"
#include "widgets/ControlColors.h"

#include "qt/CheckBoxPixels.h"
#include "qt/FakePlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace bruitel {
namespace {

// At 15 twips a pixel, the 96-dpi rate, each twip size divides down to the pixel height beside it:
// 12130 / 15 = 808.7, rounded to 809. The window and the panel each lose the same 116 pixels
// between tall and compact (809 − 693, 773 − 657).
constexpr int TallWindowHeight = 809;    // 12130 twips
constexpr int CompactWindowHeight = 693; // 10390 twips
constexpr int TallPanelHeight = 773;     // 11595 twips
constexpr int CompactPanelHeight = 657;  // 9855 twips

// Stands for the object picker: counts how often it is hidden and shown.
class PickerStandIn : public QWidget {
public:
    // Both counters are zeroed by showPicker after the picker is first shown, so a test counts
    // only the hide and show events that the window itself causes afterwards.
    int hides = 0;
    int shows = 0;

protected:
    void hideEvent(QHideEvent*) override { ++hides; }
    void showEvent(QShowEvent*) override { ++shows; }
};

// Each test gets a new window on the scripted platform with a program folder that does not exist.
// No test here calls Form_Load, so what is checked is the window as it is built, with no workspace
// loaded.
class FmSFXLayoutTest : public ::testing::Test {
protected:
    FakePlatform platform;
    FmSFX window{platform, "/nonexistent/program"};

    // isVisibleTo looks only at the hidden flags from the control up to the window. It answers the
    // same whether or not the window itself is on screen, which matters to the tests that never
    // show it.
    bool shown(const QWidget* control) const { return control->isVisibleTo(&window); }

    // An object picker on screen with an object selected.
    void showPicker(PickerStandIn& picker) {
        window.FmObjet = &picker;
        picker.show();
        window.ObjectWindowShown = true;
        window.setObjectText(QStringLiteral("LARA"));
        picker.hides = picker.shows = 0;
    }
};

// Each picture control is a triple: slot 0 is the one displayed, and slots 1 and 2 hold the off
// and on pictures. The toggle reads as on when slot 0's icon has the cache key of slot 2; for on =
// false it is compared with slot 1.
bool ShowsPicture(const std::array<QToolButton*, 3>& image, bool on) {
    return image[0]->icon().cacheKey() == image[on ? 2 : 1]->icon().cacheKey();
}

// Names with an index in brackets, such as ImBarre(0), are looked up as literal object names.
// findChild searches every descendant, so how deep a control is nested does not matter.
TEST_F(FmSFXLayoutTest, EveryControlExistsUnderItsOwnName) {
    const char* names[] = {
        "ImBarre(0)", "ImBarre(1)", "ImBarre(2)", "Picture18", "Label5",      "TxLett",
        "Label12",    "CbTWad",     "Label13",    "TxTitre",   "TxWAD",       "CdStop",
        "ImPlus(0)",  "ImPlus(1)",  "ImPlus(2)",  "Picture8",  "Picture14",   "Label11",
        "LiSFX",      "CdPlay2",    "CdStopS2",   "Frame1",    "TxSearch",    "CdLook",
        "OpSens(0)",  "OpSens(1)",  "CkUL",       "LbFOK",     "Picture16",   "Picture11",
        "Label1",     "LiWAD",      "Picture12",  "Label4",    "LbSonN",      "LiSamp",
        "LbNomSmp",   "TxSamp",     "CdAddSmp",   "CdRename",  "CdDelSmp",    "CdChSamp",
        "CdPlay",     "CdStopS",    "Label6",     "TxVOL",     "Label7",      "TxCH",
        "Label8",     "TxPIT",      "Label9",     "TxRAD",     "CkP",         "CkV",
        "CkR",        "CkN",        "CkL",        "CdMajVal",  "Picture10",   "Frame3",
        "Picture1",   "CdOBJ",      "Label17",    "TxObjet",   "CdEfface",    "CdAddWAD",
        "CdDel",      "CdErase",    "Label10",    "TxReplacL", "CdReplacL",   "CdShow",
        "Picture9",   "ImFctW(0)",  "CdViewWAD",  "CdRefW",    "CdLoadSAM",   "CdLoadWAS",
        "ImFctP(0)",  "CdHlp",      "CdParam",    "CdEdit",    "CdSmpCheck",  "CdImport",
        "CdExport",   "CdStats",    "ImFctM(0)",  "CdValidW",  "CdCopy",      "ImFctE(0)",
        "ImWADs(0)",  "ImLetO(0)",  "ImSamp(0)",  "ImSamp(2)", "PbOrig",      "FrOrig",
        "LbOrig",     "Label2",     "Label16",    "TxLig",     "TxOrig",      "TxModif",
        "CdClipBC",   "CdRstWAD",   "OpLang(0)",  "OpLang(1)", "OpWAD(0)",    "OpWAD(1)",
        "CkEmpty",    "CkLoadSAM",  "LbNotpad",   "LbPthL",    "CkRefWModif", "CkRstFile"};
    for (const char* name : names) {
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
    }
    EXPECT_EQ(window.objectName(), QStringLiteral("FmSFX"));
    // The timers are found by name among the window's children. Neither runs until something
    // starts it, as the two checks below confirm through the members.
    EXPECT_EQ(window.findChild<QTimer*>(QStringLiteral("TmWAD"))->interval(), 900);
    EXPECT_EQ(window.findChild<QTimer*>(QStringLiteral("TmSFX"))->interval(), 3000);
    EXPECT_FALSE(window.TmWAD->isActive());
    EXPECT_FALSE(window.TmSFX->isActive());
    // The comparison panel and the command buttons lie in the containers the placement of the
    // dialogs counts on.
    EXPECT_EQ(window.CdRefW->parentWidget(), window.Picture9);
    EXPECT_EQ(window.Picture9->parentWidget(), window.Picture8);
    EXPECT_TRUE(window.Picture10->isAncestorOf(window.CdOBJ));
    EXPECT_EQ(window.PbOrig->parentWidget(), window.Picture8);
}

// The design state opens only the line view and the modification commands. Every other flag stays
// as a default-built DisplayOptions has it.
TEST_F(FmSFXLayoutTest, StartsInTheDesignState) {
    DisplayOptions design;
    design.LineInSoundsTxt = true;
    design.Modifications = true;
    EXPECT_EQ(window.CurrentDisplay, design);

    EXPECT_EQ(window.height(), TallWindowHeight);
    EXPECT_EQ(window.Picture8->height(), TallPanelHeight);
    EXPECT_EQ(window.ImBarre[0]->height(), TallPanelHeight);
    // The tall layout's bar shows picture 2; the compact test expects picture 1 instead.
    EXPECT_EQ(window.ImBarre[0]->pixmap().cacheKey(), window.ImBarre[2]->pixmap().cacheKey());
    // The line view is open in the design state, so its toggle shows its on picture.
    EXPECT_TRUE(ShowsPicture(window.ImPlus, true));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));

    // Closed panels, the commands of closed function groups and the stored picture slots listed
    // here must all be hidden relative to the window.
    for (const QWidget* hidden : std::vector<const QWidget*>{
             window.Picture11, window.Picture12,  window.Picture10, window.ImWADs[0],
             window.ImLetO[0], window.ImSamp[0],  window.CdViewWAD, window.CdRefW,
             window.CdLoadSAM, window.CdLoadWAS,  window.CdHlp,     window.CdParam,
             window.CdEdit,    window.CdSmpCheck, window.CdImport,  window.CdExport,
             window.CdStats,   window.TxWAD,      window.TxOrig,    window.TxModif,
             window.OpLang[0], window.CkEmpty,    window.CkRstFile, window.ImFctW[1],
             window.ImFctW[2], window.ImBarre[1]})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    // The visible set is the header, the sound list, the commands of the open Modifications group,
    // the four group toggles, the line view and the quit button.
    for (const QWidget* visible : std::vector<const QWidget*>{
             window.ImBarre[0], window.Picture18, window.LiSFX, window.CdValidW, window.CdCopy,
             window.ImFctW[0], window.ImFctP[0], window.ImFctM[0], window.ImFctE[0], window.PbOrig,
             window.TxLig, window.CdStop, window.ImPlus[0]})
        EXPECT_TRUE(shown(visible)) << visible->objectName().toStdString();

    // The line commands wait for a sound; the sample commands are ready.
    for (const QWidget* disabled : std::vector<const QWidget*>{
             window.CdAddWAD, window.CdDel, window.CdMajVal, window.CdRstWAD, window.CdClipBC,
             window.CdRename, window.CdPlay, window.CdStopS, window.CdPlay2, window.CdStopS2,
             window.CdOBJ, window.TxSamp})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
    // The sample commands do not need a selected sound, so they are ready before any sound is
    // shown.
    EXPECT_TRUE(window.CdAddSmp->isEnabled());
    EXPECT_TRUE(window.CdChSamp->isEnabled());
    // The sample name box takes at most 8 characters and the pitch box at most 3.
    EXPECT_EQ(window.TxSamp->maxLength(), 8);
    EXPECT_EQ(window.TxPIT->maxLength(), 3);
    EXPECT_TRUE(window.OpSens[0]->isChecked());
    EXPECT_TRUE(window.OpWAD[0]->isChecked());
    // English is the starting language, and the hidden language pair starts on its first option.
    EXPECT_EQ(window.language(), DisplayLanguage::English);
    EXPECT_EQ(window.LbNotpad->text(), QStringLiteral("Max"));
    // The title stays empty while the window is not minimized; the minimizing test sets and clears
    // it.
    EXPECT_TRUE(window.windowTitle().isEmpty());
}

// One display toggle: its handler, its flag, its picture and what it shows.
struct ToggleCase {
    // Also used, unchanged, as the test name, so it must hold only letters, digits and
    // underscores.
    const char* name;
    // A pointer to the handler, called with index 0 as if the picture at that index were clicked.
    void (FmSFX::*click)(int);
    // A pointer to the flag in DisplayOptions that this handler inverts.
    bool DisplayOptions::*flag;
    // A pointer to the picture triple whose slot 0 must follow the flag.
    std::array<QToolButton*, 3> FmSFX::*image;
    // Builds the list of controls that must be shown exactly when the flag is set; the list is
    // built from the window under test at call time.
    std::function<std::vector<QWidget*>(FmSFX&)> controls;
};

// Combines the layout fixture with a parameter, so each toggle case runs on a new window.
class DisplayToggleTest : public FmSFXLayoutTest,
                          public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(DisplayToggleTest, InvertsItsFlagAndShowsOrHidesItsControls) {
    // The toggle is clicked twice in the loop below, so the flag goes to its opposite and back,
    // and each round checks the picture and the controls against the expected value.
    const ToggleCase& toggle = GetParam();
    // The panel toggles sit in the edit group: open it first so they can be seen.
    if (!window.CurrentDisplay.EditFunctions && toggle.flag != &DisplayOptions::EditFunctions)
        window.ImFctE_Click(0);
    // Taken after the edit group is opened, so that opening is not counted as a change made by the
    // toggle.
    const DisplayOptions before = window.CurrentDisplay;
    const bool initially = before.*toggle.flag;

    for (const bool expected : {!initially, initially}) {
        (window.*toggle.click)(0);
        EXPECT_EQ(window.CurrentDisplay.*toggle.flag, expected);
        EXPECT_TRUE(ShowsPicture(window.*toggle.image, expected));
        for (QWidget* control : toggle.controls(window))
            EXPECT_EQ(shown(control), expected) << control->objectName().toStdString();
        // The current options are copied and only this toggle's flag is put back. The copy must
        // then equal the starting options, so any other flag the click touched shows up as a
        // difference. Closing the edit group also closes the letters and samples panels, but these
        // start closed in the design state, so the check still holds for it.
        DisplayOptions others = window.CurrentDisplay;
        others.*toggle.flag = before.*toggle.flag;
        EXPECT_EQ(others, before) << "only its own flag changes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, DisplayToggleTest,
    ::testing::Values(
        ToggleCase{"WadFunctions", &FmSFX::ImFctW_Click, &DisplayOptions::WadFunctions,
                   &FmSFX::ImFctW,
                   [](FmSFX& w) {
                       // CdLoadSAM and CdLoadWAS are left out: they follow the unused letter or
                       // the preference, which WadGroupLoadButtonsTest checks.
                       return std::vector<QWidget*>{w.CdViewWAD, w.CdRefW};
                   }},
        ToggleCase{"PgmFunctions", &FmSFX::ImFctP_Click, &DisplayOptions::PgmFunctions,
                   &FmSFX::ImFctP,
                   [](FmSFX& w) {
                       return std::vector<QWidget*>{w.CdHlp,      w.CdParam,  w.CdEdit,
                                                    w.CdSmpCheck, w.CdImport, w.CdExport};
                   }},
        ToggleCase{"Modifications", &FmSFX::ImFctM_Click, &DisplayOptions::Modifications,
                   &FmSFX::ImFctM,
                   [](FmSFX& w) {
                       return std::vector<QWidget*>{w.CdValidW, w.CdCopy};
                   }},
        ToggleCase{"EditFunctions", &FmSFX::ImFctE_Click, &DisplayOptions::EditFunctions,
                   &FmSFX::ImFctE,
                   [](FmSFX& w) {
                       // The edit group shows only the three panel toggles, not the panels
                       // themselves.
                       return std::vector<QWidget*>{w.ImWADs[0], w.ImLetO[0], w.ImSamp[0]};
                   }},
        ToggleCase{"Wads", &FmSFX::ImWADs_Click, &DisplayOptions::Wads, &FmSFX::ImWADs,
                   [](FmSFX& w) {
                       return std::vector<QWidget*>{w.Picture11, w.LiWAD};
                   }},
        ToggleCase{"LettersObjects", &FmSFX::ImLetO_Click, &DisplayOptions::LettersObjects,
                   &FmSFX::ImLetO,
                   [](FmSFX& w) {
                       return std::vector<QWidget*>{w.Picture10, w.CdOBJ};
                   }},
        ToggleCase{"Samples", &FmSFX::ImSamp_Click, &DisplayOptions::Samples, &FmSFX::ImSamp,
                   [](FmSFX& w) {
                       // The samples panel carries the value boxes too, of which TxVOL stands for
                       // all.
                       return std::vector<QWidget*>{w.Picture12, w.LiSamp, w.TxVOL};
                   }},
        ToggleCase{"LineInSoundsTxt", &FmSFX::ImPlus_Click, &DisplayOptions::LineInSoundsTxt,
                   &FmSFX::ImPlus, [](FmSFX&) { return std::vector<QWidget*>{}; }}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(FmSFXLayoutTest, TallAndCompactLayoutsHaveTheirHeightsAndBarPictures) {
    // The first click leaves the design state's tall layout for the compact one.
    window.ImPlus_Click(0);
    EXPECT_EQ(window.height(), CompactWindowHeight);
    EXPECT_EQ(window.Picture8->height(), CompactPanelHeight);
    EXPECT_EQ(window.ImBarre[0]->height(), CompactPanelHeight);
    // Compact shows bar picture 1, tall shows picture 2.
    EXPECT_EQ(window.ImBarre[0]->pixmap().cacheKey(), window.ImBarre[1]->pixmap().cacheKey());
    // The comparison panel lies below the compact height, cut off.
    EXPECT_GE(window.PbOrig->y(), CompactPanelHeight);

    window.ImPlus_Click(0);
    EXPECT_EQ(window.height(), TallWindowHeight);
    EXPECT_EQ(window.Picture8->height(), TallPanelHeight);
    EXPECT_EQ(window.ImBarre[0]->pixmap().cacheKey(), window.ImBarre[2]->pixmap().cacheKey());
    // Back in the tall layout, the comparison panel lies wholly within the panel height again.
    EXPECT_LE(window.PbOrig->geometry().bottom(), TallPanelHeight);
}

// The screen the window stands on, at its bottom edge: the primary screen alone, or a second
// screen of another height beside or below a 1280 x 1000 primary.
struct BottomCase {
    const char* name;
    std::optional<QRect> secondScreen; // none: the window is on the primary
    int left;                          // the window's Left on that screen
    int bottom;                        // that screen's bottom edge (one past its last row)
};

// gtest finds this PrintTo by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BottomCase& c, std::ostream* os) {
    *os << c.name;
}

class TallLayoutNearTheBottom : public FmSFXLayoutTest,
                                public ::testing::WithParamInterface<BottomCase> {};

// For the primary case: compact at the bottom puts the top at 1000 − 693 = 307. Going tall would
// end at 307 + 809 = 1116, past the edge, so the window moves up to 1000 − 809 = 191 and keeps x
// 100. Going compact again leaves y at 191.
TEST_P(TallLayoutNearTheBottom, MovesUpAndCompactLeavesItThere) {
    const BottomCase& c = GetParam();
    // The primary is 1280 x 1000 in every case; a second screen, if any, is added with no margins.
    platform.screenSize = QSize(1280, 1000);
    if (c.secondScreen)
        platform.otherScreens = {{*c.secondScreen, QMargins()}};
    window.ImPlus_Click(0); // compact
    // The compact window's bottom is placed right on the screen's bottom edge, so going tall has
    // to move it up.
    window.move(c.left, c.bottom - CompactWindowHeight);

    window.ImPlus_Click(0); // tall: the bottom would leave the screen
    EXPECT_EQ(window.y(), c.bottom - TallWindowHeight);
    EXPECT_EQ(window.x(), c.left);

    window.ImPlus_Click(0); // compact again: the top stays
    EXPECT_EQ(window.y(), c.bottom - TallWindowHeight);
}

// Each bottom is the second screen's top plus its height: 0 + 900 = 900 for the screen at the
// right, −200 + 1440 = 1240 for the screen at the left, and 1000 + 1024 = 2024 for the screen
// below. Each left lies inside that screen's horizontal span.
INSTANTIATE_TEST_SUITE_P(
    Screens, TallLayoutNearTheBottom,
    ::testing::Values(BottomCase{"Primary", std::nullopt, 100, 1000},
                      BottomCase{"LowerScreenAtTheRight", QRect(1280, 0, 1600, 900), 1400, 900},
                      BottomCase{"HigherScreenAtTheLeft", QRect(-1920, -200, 1920, 1440), -1800,
                                 1240},
                      BottomCase{"ScreenBelow", QRect(0, 1000, 1280, 1024), 100, 2024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FmSFXLayoutTest, TallLayoutWithRoomBelowKeepsItsTop) {
    // Going compact first makes the next click a switch to tall from a window already placed at
    // 40, 20.
    window.ImPlus_Click(0);
    window.move(40, 20);
    window.ImPlus_Click(0);
    EXPECT_EQ(window.pos(), QPoint(40, 20));
}

TEST_F(FmSFXLayoutTest, OpenPanelsWidenTheWindowWithoutCuttingTheCommandColumn) {
    window.ImPlus_Click(0); // compact: only the list and the command column
    // Width with only the sound list and the command column.
    const int narrow = window.width();
    window.ImFctE_Click(0);
    window.ImSamp_Click(0);
    window.ImWADs_Click(0);
    EXPECT_GT(window.width(), narrow);
    // The command column must end within Picture8, or part of it would be cut off.
    const QRect column = window.Picture9->geometry();
    EXPECT_LE(column.right(), window.Picture8->width());
    // The samples panel, once open, is at least 200 pixels wide.
    EXPECT_GE(window.Picture12->width(), 200);
    // The edit group stays open and adds no width of its own, so closing the two panels must
    // return exactly to the narrow width.
    window.ImSamp_Click(0);
    window.ImWADs_Click(0);
    EXPECT_EQ(window.width(), narrow);
}

// Where every control of the side panels lies inside its panel, and each open panel's size and
// top in the side-panel area: what a user sees of the panels.
std::map<QString, std::string> SidePanelGeometry(FmSFX& w) {
    // Pending layout requests are handled first, so the positions read are the ones the layouts
    // settle on and not stale ones.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::map<QString, std::string> geometry;
    // Formats a place as "x,y wxh", for example "12,40 100x20", so that a difference shows as text
    // in the failure.
    const auto text = [](QPoint at, QSize size) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(at.x())
            .arg(at.y())
            .arg(size.width())
            .arg(size.height())
            .toStdString();
    };
    // The three side panels; panels whose own hidden flag is set are skipped.
    for (QWidget* panel : {static_cast<QWidget*>(w.Picture11), static_cast<QWidget*>(w.Picture12),
                           static_cast<QWidget*>(w.Picture10)}) {
        if (panel->isHidden())
            continue;
        // A panel's own entry keeps its top in Picture16's coordinates and its size. x is written
        // as 0, so its horizontal position is not compared.
        geometry[panel->objectName()] =
            text(QPoint(0, panel->mapTo(w.Picture16, QPoint()).y()), panel->size());
        // findChildren is recursive, so controls inside nested containers are listed too, each
        // placed relative to its panel.
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            // our named controls (Qt's own parts of a control are named "qt_...")
            const QString name = control->objectName();
            if (!control->isHidden() && !name.isEmpty() && !name.startsWith(u"qt_"))
                geometry[name] = text(control->mapTo(panel, QPoint()), control->size());
        }
    }
    return geometry;
}

// Hiding a panel moves no control of the others and stretches none: the labels of the
// Letters/Object group stay beside their boxes when "Allocated WADs" is closed.
TEST_F(FmSFXLayoutTest, ControlsKeepTheirPlaceWhateverThePanelsShown) {
    // The window is shown so that its layouts actually place the controls.
    window.show();
    window.ImFctE_Click(0);
    window.ImWADs_Click(0);
    window.ImLetO_Click(0);
    window.ImSamp_Click(0);
    // The reference: every panel open, in the tall layout the window starts with.
    const std::map<QString, std::string> allShown = SidePanelGeometry(window);
    // Label10 sits in the letters panel, so its presence shows that the panel was really open when
    // the reference was taken.
    ASSERT_TRUE(allShown.count(QStringLiteral("Label10")));

    // The first round keeps the tall layout, and the second switches to compact once.
    for (const bool tall : {true, false}) {
        if (window.CurrentDisplay.LineInSoundsTxt != tall)
            window.ImPlus_Click(0);
        // shown is a three-bit mask: bit 0 WADs, bit 1 letters, bit 2 samples. 5, for example,
        // opens WADs and samples and closes letters. 0 is skipped because with no panel there is
        // nothing to compare.
        for (int shown = 1; shown < 8; ++shown) {
            const bool wads = (shown & 1) != 0;
            const bool letters = (shown & 2) != 0;
            const bool samples = (shown & 4) != 0;
            // Each handler inverts its flag, so it is clicked only when the state differs from the
            // one wanted.
            if (window.CurrentDisplay.Wads != wads)
                window.ImWADs_Click(0);
            if (window.CurrentDisplay.LettersObjects != letters)
                window.ImLetO_Click(0);
            if (window.CurrentDisplay.Samples != samples)
                window.ImSamp_Click(0);
            SCOPED_TRACE(QStringLiteral("tall %1, WADs %2, letters %3, samples %4")
                             .arg(tall)
                             .arg(wads)
                             .arg(letters)
                             .arg(samples)
                             .toStdString());
            // Every control seen must be in the reference at the same place. Controls of closed
            // panels are simply absent from the current map and are not checked.
            for (const auto& [name, place] : SidePanelGeometry(window)) {
                ASSERT_TRUE(allShown.count(name)) << name.toStdString();
                EXPECT_EQ(place, allShown.at(name)) << name.toStdString();
            }
        }
    }
}

struct LoadButtonsCase {
    bool letterUnused;
    bool loadSamTicked;
    bool loadButtonsShown;
};

class WadGroupLoadButtonsTest : public FmSFXLayoutTest,
                                public ::testing::WithParamInterface<LoadButtonsCase> {};

TEST_P(WadGroupLoadButtonsTest, LoadButtonsFollowTheUnusedLetterOrThePreference) {
    const LoadButtonsCase& c = GetParam();
    // The two conditions are set before the group opens, since opening the group is what reads
    // them.
    window.LetterUnused = c.letterUnused;
    window.CkLoadSAM->setChecked(c.loadSamTicked);

    window.ImFctW_Click(0);
    EXPECT_TRUE(shown(window.CdViewWAD));
    EXPECT_TRUE(shown(window.CdRefW));
    EXPECT_EQ(shown(window.CdLoadSAM), c.loadButtonsShown);
    EXPECT_EQ(shown(window.CdLoadWAS), c.loadButtonsShown);

    // Closing the group hides all four buttons whatever the two conditions are.
    window.ImFctW_Click(0);
    for (const QWidget* button :
         {window.CdViewWAD, window.CdRefW, window.CdLoadSAM, window.CdLoadWAS})
        EXPECT_FALSE(shown(button));
}

// The buttons show when either condition holds, so only the first case, with both false, leaves
// them hidden.
INSTANTIATE_TEST_SUITE_P(Cases, WadGroupLoadButtonsTest,
                         ::testing::Values(LoadButtonsCase{false, false, false},
                                           LoadButtonsCase{true, false, true},
                                           LoadButtonsCase{false, true, true},
                                           LoadButtonsCase{true, true, true}));

TEST_F(FmSFXLayoutTest, WadGroupKeepsLoadButtonsAlreadyShown) {
    window.LetterUnused = false;
    window.CdLoadSAM->show(); // the refresh of the marks showed them while the group was shut
    window.CdLoadWAS->show();
    // With neither condition true, opening the group still must not hide load buttons that are
    // already shown.
    window.ImFctW_Click(0);
    EXPECT_TRUE(shown(window.CdLoadSAM));
    EXPECT_TRUE(shown(window.CdLoadWAS));
}

TEST_F(FmSFXLayoutTest, ClosingTheEditGroupClosesOpenPanelsAndThePicker) {
    PickerStandIn picker;
    window.ImFctE_Click(0);
    window.ImLetO_Click(0);
    window.ImSamp_Click(0);
    // The picker is shown after the letters panel opens, as it would be from that panel.
    showPicker(picker);

    // Closing the edit group closes both open panels and the picker, and clears the selected
    // object.
    window.ImFctE_Click(0);
    EXPECT_FALSE(window.CurrentDisplay.EditFunctions);
    EXPECT_FALSE(window.CurrentDisplay.LettersObjects);
    EXPECT_FALSE(window.CurrentDisplay.Samples);
    EXPECT_FALSE(shown(window.Picture10));
    EXPECT_FALSE(shown(window.Picture12));
    EXPECT_TRUE(ShowsPicture(window.ImLetO, false));
    EXPECT_TRUE(ShowsPicture(window.ImSamp, false));
    EXPECT_TRUE(picker.isHidden());
    EXPECT_FALSE(window.ObjectWindowShown);
    EXPECT_TRUE(window.TxObjet->text().isEmpty());
    // no longer green: the object is no longer selected
    EXPECT_NE(ToColorValue(BackColor(window.TxObjet)), 0x8000u);

    // Opening the group again shows its three toggles but no panel.
    window.ImFctE_Click(0);
    for (const QWidget* toggle : {window.ImWADs[0], window.ImLetO[0], window.ImSamp[0]})
        EXPECT_TRUE(shown(toggle));
    for (const QWidget* panel : {window.Picture11, window.Picture10, window.Picture12})
        EXPECT_FALSE(shown(panel));
}

TEST_F(FmSFXLayoutTest, ClosingLettersPanelWithPickerHiddenKeepsTheSelectedObject) {
    window.ImFctE_Click(0);
    window.ImLetO_Click(0);
    window.TxObjet->setText(QStringLiteral("LARA"));
    // The picker is not on screen, so closing the panel has no picker to close.
    window.ObjectWindowShown = false;

    // Here the object text is kept, while closing with the picker shown, as in the test above,
    // empties it.
    window.ImLetO_Click(0);
    EXPECT_EQ(window.TxObjet->text(), QStringLiteral("LARA"));
}

TEST_F(FmSFXLayoutTest, MinimizingHidesThePickerAndRestoringShowsItAgain) {
    PickerStandIn picker;
    // The selector's entry gives the minimized title its WAD name.
    window.CbTWad->addItem(QStringLiteral("ANGKOR1"));
    window.show();
    showPicker(picker);

    // The title names the selected WAD while the window is minimized.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Bruitel - ANGKOR1"));
    EXPECT_TRUE(picker.isHidden());
    // The flag stays set while the picker is hidden, so restoring the window knows to show it
    // again.
    EXPECT_TRUE(window.ObjectWindowShown);

    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_FALSE(picker.isHidden());

    // A switch of layout is a change of size too: the picker is shown again.
    picker.hide();
    // The switch to compact resizes the window, which shows the hidden picker again as restoring
    // does.
    window.ImPlus_Click(0);
    EXPECT_FALSE(picker.isHidden());
}

TEST_F(FmSFXLayoutTest, RestoringDoesNotShowAHiddenPicker) {
    PickerStandIn picker;
    window.FmObjet = &picker;
    // The window holds the picker but does not mark it as shown, so no size change may show it.
    window.ObjectWindowShown = false;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(picker.isHidden());
    // The picker gets no show event at all, not merely a show later undone.
    EXPECT_EQ(picker.shows, 0);
}

// ---- captions ----

enum class Kind { Caption, Tip };

struct TextCase {
    const char* control;
    Kind kind;
    const char* english;
    const char* french;
};

// The checks run in order: the tip, a label's text, a group box's title, then any button's text,
// which covers check boxes and option buttons. Any other control gives a marker that no expected
// text matches.
QString TextOf(const QWidget* control, Kind kind) {
    if (kind == Kind::Tip)
        return control->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QStringLiteral("<no text>");
}

class CaptionTest : public FmSFXLayoutTest, public ::testing::WithParamInterface<TextCase> {};

// The test switches to French and then back, so the English texts must be set by the switch itself
// and not merely left from construction. An empty English text, as for TxPIT's tip, means the
// switch back must clear the French one.
TEST_P(CaptionTest, EachLanguageHasItsText) {
    const TextCase& c = GetParam();
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(TextOf(control, c.kind), QString::fromUtf8(c.english));
    window.setLanguage(DisplayLanguage::French);
    EXPECT_EQ(TextOf(control, c.kind), QString::fromUtf8(c.french));
    window.setLanguage(DisplayLanguage::English);
    EXPECT_EQ(TextOf(control, c.kind), QString::fromUtf8(c.english));
}

// Every text the switch sets, then the texts it leaves as designed.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaptionTest,
    ::testing::Values(
        TextCase{"CdLoadSAM", Kind::Tip, "Import SAM (samples) file",
                 "Importer le fichier SAM (samples)"},
        TextCase{"CdValidW", Kind::Tip, "Apply changes to sounds.txt",
                 "Appliquer les modifications à sounds.txt"},
        TextCase{"CdErase", Kind::Tip, "Remove letter from every lines",
                 "Enlever la lettre de toutes les lignes"},
        TextCase{"CdStop", Kind::Tip, "Quit Bruitel", "Quitter Bruitel"},
        TextCase{"Label10", Kind::Caption, "Replace WAD Letter by...............",
                 "Remplacer la Lettre du WAD par"},
        TextCase{"Label16", Kind::Caption, "Modifyed", "Modifiée"},
        TextCase{"Frame1", Kind::Caption, "Search", "Rechercher"},
        TextCase{"Frame3", Kind::Caption, "Letters/Object", "Lettres/Objets"},
        TextCase{"FrOrig", Kind::Caption, "Line in sounds.txt", "Ligne dans sounds.txt"},
        TextCase{"OpSens(1)", Kind::Caption, "Up", "Haut"},
        TextCase{"CkUL", Kind::Caption, "Upper/Lower Case sensitive", "Respecter la casse"},
        TextCase{"OpLang(1)", Kind::Tip, "French display", "Affichage en Français"},
        TextCase{"TxCH", Kind::Tip, "Probability", "Probabilité en % que le son soit entendu"},
        TextCase{"TxPIT", Kind::Tip, "", "Hauteur grave/aigu"},
        TextCase{"Label9", Kind::Tip, "", "Rayon d'écoute"},
        TextCase{"CdSmpCheck", Kind::Tip, "Check/Visualize a Samples directory",
                 "Contrôler/Visualiser un répertoire Samples"},
        TextCase{"CdEdit", Kind::Tip, "Open Sounds.txt file", "Ouvrir Sounds.txt"},
        TextCase{"CdCopy", Kind::Tip, "Generate SFX file", "Générer le fichier SFX"},
        TextCase{"CdHlp", Kind::Tip, "Help", "Aide"},
        TextCase{"CdMajVal", Kind::Tip, "Accept values", "Accepter les valeurs"},
        TextCase{"CdPlay", Kind::Tip, "Play selected sample", "Jouer le sample"},
        TextCase{"CdPlay2", Kind::Tip, "Play sample", "Jouer le sample"},
        TextCase{"CdStopS", Kind::Tip, "Stop sample", "Stopper le sample"},
        TextCase{"CdStopS2", Kind::Tip, "Stop sample", "Stopper le sample"},
        TextCase{"CdRename", Kind::Tip, "Rename selected sample", "Renommer le sample"},
        TextCase{"CdAddSmp", Kind::Tip, "Add sample", "Ajouter le sample"},
        TextCase{"CdDelSmp", Kind::Tip, "Remove sample", "Retirer le sample"},
        TextCase{"CdLook", Kind::Tip, "Search", "Recherche"},
        TextCase{"CdAddWAD", Kind::Tip, "Add Letter or Object", "Ajouter Lettre ou Objet"},
        TextCase{"CdEfface", Kind::Tip, "Erase object name", "Effacer nom d'objet"},
        TextCase{"CdDel", Kind::Tip, "Remove Letter or Object", "Enlever Lettre ou Objet"},
        TextCase{"CdReplacL", Kind::Tip, "Replace letter", "Remplacer la lettre"},
        TextCase{"CdOBJ", Kind::Tip, "Show/Hide object selection",
                 "Afficher/Cacher la sélection d'objets"},
        TextCase{"CdLoadWAS", Kind::Tip, "Import WAS (objects) file",
                 "Importer le fichier WAS (objets)"},
        TextCase{"CdViewWAD", Kind::Tip, "View SAM/WAS file", "Voir le fichier SAM/WAS"},
        TextCase{"CdShow", Kind::Tip, "Show/Hide #g sounds", "Afficher/Cacher les sons #g"},
        TextCase{"CdRstWAD", Kind::Tip, "Restore original line", "Restaurer la ligne d'origine"},
        TextCase{"CdRefW", Kind::Tip, "Manage WAD/Letter References",
                 "Gestion des Références WAD/Lettre"},
        TextCase{"CdChSamp", Kind::Tip, "Choose Sample", "Choisir Sample"},
        TextCase{"CdParam", Kind::Tip, "Parameters", "Paramètres"},
        TextCase{"CdClipBC", Kind::Tip, "Copy line to clipboard",
                 "Copier la ligne dans le presse papiers"},
        TextCase{"CdImport", Kind::Tip, "Import/Restore a backup",
                 "Importer/Restaurer une sauvegarde"},
        TextCase{"CdExport", Kind::Tip, "Export/Backup modifications",
                 "Exporter/Sauvegarder les modifications"},
        TextCase{"Label11", Kind::Caption, "Sound ID", "ID sons"},
        TextCase{"Label4", Kind::Caption, "Sample Values", "Valeurs Sample"},
        TextCase{"LbSonN", Kind::Caption, "Samples names", "Noms Samples"},
        TextCase{"Label1", Kind::Caption, "Allocated WADs (letters)", "WADs (lettres) assignés"},
        TextCase{"Label5", Kind::Caption, "Letter", "Lettre"},
        TextCase{"Label12", Kind::Caption, "WAD Name", "Nom du WAD"},
        TextCase{"Label13", Kind::Caption, "Title", "Titre"},
        TextCase{"Label17", Kind::Caption, "Object", "Objet"},
        TextCase{"Label2", Kind::Caption, "Original", "Originale"},
        TextCase{"LbNomSmp", Kind::Caption, "Name", "Nom"},
        TextCase{"OpSens(0)", Kind::Caption, "Down", "Bas"},
        TextCase{"OpLang(0)", Kind::Tip, "English display", "Affichage en Anglais"},
        TextCase{"CkV", Kind::Tip, "Random Volume", "Volume aléatoire"},
        TextCase{"CkP", Kind::Tip, "Random Pitch", "Hauteur aléatoire"},
        TextCase{"Label7", Kind::Tip, "Probability", "Probabilité en % que le son soit entendu"},
        TextCase{"Label8", Kind::Tip, "", "Hauteur grave/aigu"},
        TextCase{"TxRAD", Kind::Tip, "", "Rayon d'écoute"},
        TextCase{"CkR", Kind::Tip, "Random Radius", "Rayon d'écoute aléatoire"},
        TextCase{"CkL", Kind::Tip, "Loop", "Son en boucle"},
        // Left as designed in both languages.
        TextCase{"Label6", Kind::Caption, "Volume", "Volume"},
        TextCase{"Label7", Kind::Caption, "Chance", "Chance"},
        TextCase{"Label8", Kind::Caption, "Pitch", "Pitch"},
        TextCase{"Label9", Kind::Caption, "Radius", "Radius"},
        TextCase{"CkP", Kind::Caption, "P", "P"}, TextCase{"CkV", Kind::Caption, "V", "V"},
        TextCase{"CkN", Kind::Caption, "N", "N"}, TextCase{"CkL", Kind::Caption, "L", "L"},
        TextCase{"OpLang(1)", Kind::Caption, "Fr", "Fr"}, TextCase{"CkN", Kind::Tip, "??", "??"},
        TextCase{"CkR", Kind::Caption, "R", "R"}, TextCase{"OpLang(0)", Kind::Caption, "En", "En"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        // gtest names may hold only letters, digits and underscores, so the brackets become
        // underscores, for example "OpSens(1)" as a caption gives "OpSens_1_Caption". The kind
        // suffix keeps apart controls listed for both texts, such as CkN.
        std::string name = info.param.control;
        for (char& ch : name)
            if (ch == '(' || ch == ')')
                ch = '_';
        return name + (info.param.kind == Kind::Tip ? "Tip" : "Caption");
    });

TEST_F(FmSFXLayoutTest, LanguageIsReadFromTheOptionPairAlone) {
    // Setting French checks the second option of the language pair and unchecks the first.
    window.setLanguage(DisplayLanguage::French);
    EXPECT_TRUE(window.OpLang[1]->isChecked());
    EXPECT_FALSE(window.OpLang[0]->isChecked());
    EXPECT_EQ(window.language(), DisplayLanguage::French);
    // The other hidden option pair does not disturb it.
    window.OpWAD[1]->setChecked(true);
    window.OpWAD[0]->setChecked(true);
    EXPECT_EQ(window.language(), DisplayLanguage::French);
    // The last option checked stays checked, so the WAD pair works on its own as well.
    EXPECT_TRUE(window.OpWAD[0]->isChecked());
}

TEST_F(FmSFXLayoutTest, PlatformSpeaksTheWindowsLanguage) {
    EXPECT_EQ(platform.language, DisplayLanguage::English);
    window.setLanguage(DisplayLanguage::French);
    // The platform hears every switch of language made through the window.
    EXPECT_EQ(platform.language, DisplayLanguage::French);
    window.OpLang[0]->click(); // the option itself, as the preferences' copy switches it
    EXPECT_EQ(window.language(), DisplayLanguage::English);
    EXPECT_EQ(platform.language, DisplayLanguage::English);
    // The history starts with the English set while the window is built.
    ASSERT_FALSE(platform.languageHistory.empty());
    EXPECT_EQ(platform.languageHistory.front(), DisplayLanguage::English); // from construction
}

TEST_F(FmSFXLayoutTest, SwitchingLanguageHidesAndShowsThePicker) {
    PickerStandIn picker;
    showPicker(picker);
    window.setLanguage(DisplayLanguage::French);
    // The switch hides the picker and shows it again exactly once.
    EXPECT_EQ(picker.hides, 1);
    EXPECT_EQ(picker.shows, 1);
    EXPECT_FALSE(picker.isHidden());
}

// ---- WAD header and modal dialogs ----

void ExpectHeaderActive(const FmSFX& w) {
    // Colours are compared as blue-green-red values, as ColourValuesAreBlueGreenRed shows; the
    // active header shares one back colour, and the selector has its own.
    for (const QWidget* control :
         {static_cast<const QWidget*>(w.Picture18), static_cast<const QWidget*>(w.Label5),
          static_cast<const QWidget*>(w.Label12), static_cast<const QWidget*>(w.Label13),
          static_cast<const QWidget*>(w.TxLett), static_cast<const QWidget*>(w.TxTitre)})
        EXPECT_EQ(ToColorValue(BackColor(control)), 0x40C0u) << control->objectName().toStdString();
    EXPECT_EQ(ToColorValue(BackColor(w.CbTWad)), 0x80FFu);
    // The quit button works while the header is active and is disabled while it is dimmed.
    EXPECT_TRUE(w.CdStop->isEnabled());
}

void ExpectHeaderDimmed(const FmSFX& w) {
    // Dimmed, the selector takes the same grey as the rest of the header.
    for (const QWidget* control :
         {static_cast<const QWidget*>(w.Picture18), static_cast<const QWidget*>(w.Label5),
          static_cast<const QWidget*>(w.Label12), static_cast<const QWidget*>(w.Label13),
          static_cast<const QWidget*>(w.TxLett), static_cast<const QWidget*>(w.TxTitre),
          static_cast<const QWidget*>(w.CbTWad)})
        EXPECT_EQ(ToColorValue(BackColor(control)), 0xC0C0C0u)
            << control->objectName().toStdString();
    EXPECT_FALSE(w.CdStop->isEnabled());
}

TEST_F(FmSFXLayoutTest, HeaderDimsAndRestores) {
    ExpectHeaderActive(window);
    window.DimWadHeader();
    ExpectHeaderDimmed(window);
    window.RestoreWadHeader();
    ExpectHeaderActive(window);
}

TEST_F(FmSFXLayoutTest, RestoreGivesTheSelectorItsColourWhateverTheBlinkerSet) {
    // Gives the selector the colour the blinker sets, to check that restoring does not keep it.
    SetBackColor(window.CbTWad, ToQColor(0xC0));
    window.DimWadHeader();
    window.RestoreWadHeader();
    // Restoring sets the selector's own colour, not the one it held before dimming.
    EXPECT_EQ(ToColorValue(BackColor(window.CbTWad)), 0x80FFu);
}

// Records the palette each painting of a combo box is given.
class ComboPaintProbe : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Copies of the palettes, one for each combo box painting, in the order they were painted.
    std::vector<QPalette> painted;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        // drawComplexControl is const, so the record is kept through a const_cast.
        if (control == CC_ComboBox)
            const_cast<ComboPaintProbe*>(this)->painted.push_back(option->palette);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// The style keeps pictures of a painted combo box under its palette's identity: each dialog
// and each blink must not give the selector a new one for colours it had before, or Qt's pixmap
// cache fills with pictures of the same three colours.
TEST_F(FmSFXLayoutTest, SelectorPaintsWithOnePalettePerColourThroughDimmingAndBlinking) {
    // The window is shown and exposed so that each repaint() below really paints the selector.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The probe wraps a new instance of the selector's current style. QWidget::setStyle does not
    // take ownership of the style, so the window is made its parent to delete it.
    auto* probe = new ComboPaintProbe(QStyleFactory::create(window.CbTWad->style()->name()));
    probe->setParent(&window);
    window.CbTWad->setStyle(probe);
    std::vector<ColorValue> shown;
    // Ten rounds of dim, restore and blink give 30 paintings.
    for (int i = 0; i < 10; ++i) {
        for (const auto& step : std::vector<std::function<void()>>{
                 [&] { window.DimWadHeader(); }, [&] { window.RestoreWadHeader(); },
                 [&] { window.TmWAD_Timer(); }}) {
            step();
            window.CbTWad->repaint();
            shown.push_back(ToColorValue(BackColor(window.CbTWad)));
        }
    }
    // One recorded palette for each step shows that every repaint painted the selector exactly
    // once.
    ASSERT_EQ(probe->painted.size(), shown.size());
    std::set<qint64> identities;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // painted with the colour the selector holds
        EXPECT_EQ(ToColorValue(probe->painted[i].color(QPalette::Active, QPalette::Button)),
                  shown[i])
            << i;
        identities.insert(probe->painted[i].cacheKey());
    }
    // Over the 30 steps the selector shows three colours: the dimmed grey, its own colour, and the
    // blinker's.
    EXPECT_EQ(std::set<ColorValue>(shown.begin(), shown.end()),
              (std::set<ColorValue>{0xC0C0C0, 0x80FF, 0xC0}));
    // 30 paintings but only three palette identities: each colour keeps one palette however often
    // it comes back.
    EXPECT_EQ(identities.size(), 3u);
}

TEST_F(FmSFXLayoutTest, ModalDialogRunsWithTheHeaderDimmed) {
    QDialog dialog;
    bool ran = false;
    // The callback stands for the dialog's exec(); its return value is the dialog's result.
    platform.onDialog([&](QDialog& shownDialog) {
        EXPECT_EQ(&shownDialog, &dialog);
        ExpectHeaderDimmed(window);
        ran = true;
        return int(QDialog::Accepted);
    });
    // RunModal hands back the callback's result and puts the header back to active afterwards.
    EXPECT_EQ(window.RunModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(ran);
    ExpectHeaderActive(window);
}

TEST_F(FmSFXLayoutTest, UndimmedModalDialogLeavesTheHeaderActive) {
    QDialog dialog;
    platform.onDialog([&](QDialog&) {
        ExpectHeaderActive(window);
        return int(QDialog::Rejected);
    });
    // RunModalUndimmed runs the dialog the same way but leaves the header's colours and the quit
    // button untouched throughout.
    EXPECT_EQ(window.RunModalUndimmed(dialog), QDialog::Rejected);
    ExpectHeaderActive(window);
}

// ---- colours ----

TEST_F(FmSFXLayoutTest, ColourValuesAreBlueGreenRed) {
    // The low byte is red: 0x0000FF gives pure red, and 0x80FF gives red 255 with green 128.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x80FF), QColor(255, 128, 0));
    EXPECT_EQ(ToQColor(0xC0FFFF), QColor(255, 255, 192));
    // The reverse packs blue into the high byte, giving 0x56 then 0x34 then 0x12.
    EXPECT_EQ(ToColorValue(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST_F(FmSFXLayoutTest, MainColoursGoOnTheListsAndTheLineView) {
    ColorPairs colors = DefaultColorPairs();
    colors[0] = {0x102030, 0xA0B0C0};
    // Pair 1 holds black and white; none of the four controls may take those colours.
    colors[1] = {0x000000, 0xFFFFFF}; // only pair 0 counts
    window.ApplyMainColors(colors);
    for (const QWidget* control :
         {static_cast<const QWidget*>(window.LiSFX), static_cast<const QWidget*>(window.LiWAD),
          static_cast<const QWidget*>(window.LiSamp), static_cast<const QWidget*>(window.TxLig)}) {
        EXPECT_EQ(control->palette().color(QPalette::Base), ToQColor(0x102030))
            << control->objectName().toStdString();
        EXPECT_EQ(control->palette().color(QPalette::Text), ToQColor(0xA0B0C0))
            << control->objectName().toStdString();
    }
}

// The sound list's check boxes read in whatever colours the user gives the main list.
TEST_F(FmSFXLayoutTest, SoundListCheckBoxesStandOutInEveryColourPair) {
    // Each entry is a row's text and its checked state: row 0 unchecked, row 1 checked.
    window.Model.SoundList = {{"   0: DOOR_OPEN", false}, {"   1: LARA_HIT    :[OK]", true}};
    // Copies the model's list into LiSFX.
    window.syncSoundList();
    // The window is shown so that the check boxes are really painted before they are read.
    window.show();
    // Each default pair in turn becomes pair 0, the pair the main lists take.
    for (const ColorPair& pair : DefaultColorPairs()) {
        ColorPairs colors = DefaultColorPairs();
        colors[0] = pair;
        window.ApplyMainColors(colors);
        const QColor back = ToQColor(pair.Back);
        SCOPED_TRACE(back.name().toStdString());
        // Both boxes must reach a contrast of 3.0 with the back colour. In the second reading, the
        // unchecked box stays under 1.5 while the checked one reaches 3.0, so the two states can
        // be told apart.
        EXPECT_GE(StrongestContrast(CheckBoxImage(*window.LiSFX, 0), back), 3.0);
        EXPECT_LT(StrongestContrast(CheckBoxImage(*window.LiSFX, 0), back, 4), 1.5);
        EXPECT_GE(StrongestContrast(CheckBoxImage(*window.LiSFX, 1), back, 4), 3.0);
    }
}

} // namespace
} // namespace bruitel
