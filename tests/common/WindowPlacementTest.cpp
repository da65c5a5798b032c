#include "common/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bruitel {

std::ostream& operator<<(std::ostream& os, const TwipPoint& p) {
    return os << "(" << p.Left << ", " << p.Top << ")";
}
std::ostream& operator<<(std::ostream& os, const TwipRect& r) {
    return os << "(" << r.Left << ", " << r.Top << " " << r.Width << "x" << r.Height << ")";
}

namespace {

TEST(TwipConversion, FifteenTwipsToThePixel) {
    EXPECT_EQ(PixelsToTwips(4), 60);
    EXPECT_EQ(TwipsToPixels(60), 4);
    EXPECT_EQ(TwipsToPixels(67), 4);
    EXPECT_EQ(TwipsToPixels(68), 5);
    EXPECT_EQ(AreaInTwips(0, 0, 1920, 1080), (TwipRect{0, 0, 28800, 16200}));
    EXPECT_EQ(AreaInTwips(60, 24, 1306, 744), (TwipRect{900, 360, 19590, 11160}));
}

struct StartCase {
    const char* name;
    int screenWidthPx;
    int screenHeightPx;
    TwipSize window;
    TwipPoint expected;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class MainWindowStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(MainWindowStartTest, Places) {
    const StartCase& c = GetParam();
    EXPECT_EQ(
        MainWindowStartPosition(AreaInTwips(0, 0, c.screenWidthPx, c.screenHeightPx), c.window),
        c.expected)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainWindowStartTest,
    ::testing::Values(
        // (15360 - 10000) / 2, (11520 - 10390) / 2
        StartCase{"narrow screen is centred", 1024, 768, {10000, 10390}, {2680, 565}},
        // one pixel short of 1280: still centred, (19185 - 12000) / 2 rounded
        StartCase{"1279 pixels", 1279, 1024, {12000, 12130}, {3593, 1615}},
        // exactly 1280: (19200 - 12000 - 0.18 * 19200) / 2
        StartCase{"exactly 1280 pixels", 1280, 1024, {12000, 12130}, {1872, 1615}},
        StartCase{"wide screen", 1920, 1080, {12000, 12130}, {5808, 2035}},
        StartCase{"window wider than the space stops at 0", 1920, 1080, {27000, 10390}, {0, 2905}},
        // a window taller than the screen keeps its top on it
        StartCase{"window taller than the screen", 800, 600, {10000, 12130}, {1000, 0}}));

// Two screens side by side, the primary 1280 x 1024 at the origin and a 1920 x 1080 one at its
// right, and a third 1024 x 768 below the primary; in twips.
const std::vector<TwipRect> Desktop = {AreaInTwips(0, 0, 1280, 1024),
                                       AreaInTwips(1280, 0, 1920, 1080),
                                       AreaInTwips(0, 1024, 1024, 768)};

struct HoldingCase {
    const char* name;
    TwipRect window; // pixels, turned into twips
    int expected;
};

void PrintTo(const HoldingCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenHoldingTest : public ::testing::TestWithParam<HoldingCase> {};

TEST_P(ScreenHoldingTest, FindsTheScreen) {
    const HoldingCase& c = GetParam();
    const TwipRect w = AreaInTwips(c.window.Left, c.window.Top, c.window.Width, c.window.Height);
    EXPECT_EQ(ScreenHolding(w, Desktop), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenHoldingTest,
    ::testing::Values(HoldingCase{"on the primary", {100, 100, 800, 600}, 0},
                      HoldingCase{"on the right-hand screen", {2000, 100, 800, 600}, 1},
                      HoldingCase{"on the screen below", {100, 1100, 800, 600}, 2},
                      // across two screens: the one holding its centre
                      HoldingCase{"mostly on the primary", {700, 100, 800, 600}, 0},
                      HoldingCase{"mostly on the right", {1000, 100, 800, 600}, 1},
                      // its centre on the boundary belongs to the screen that starts there
                      HoldingCase{"centre on the boundary", {880, 100, 800, 600}, 1},
                      // in the corner no screen covers, nearer the screen below
                      HoldingCase{"centre in a gap", {900, 1000, 400, 300}, 2},
                      HoldingCase{"off the desktop at the right", {5000, 100, 800, 600}, 1},
                      HoldingCase{"off the desktop above", {100, -2000, 800, 600}, 0},
                      // its centre as far from the primary as from the screen below: the
                      // primary, listed first
                      HoldingCase{"equally near two screens", {1100, 1100, 0, 0}, 0}));

TEST(ScreenHolding, NoScreen) {
    EXPECT_EQ(ScreenHolding({0, 0, 100, 100}, {}), -1);
}

TEST(MainWindowStartPosition, CentredInTheAreaBesideAPanel) {
    // a 1366 x 768 screen with a 32-pixel panel at its top: the area starts below it
    const TwipRect area = AreaInTwips(0, 32, 1366, 736);
    // (20490 - 10000 - 0.18 * 20490) / 2; 480 + (11040 - 10390) / 2
    EXPECT_EQ(MainWindowStartPosition(area, {10000, 10390}), (TwipPoint{3401, 805}));
    // taller than the area: its top at the area's top, below the panel
    EXPECT_EQ(MainWindowStartPosition(area, {14520, 12135}), (TwipPoint{1141, 480}));
}

TEST(CentredOnScreen, CentresBothWays) {
    EXPECT_EQ(CentredOnScreen({0, 0, 28800, 16200}, {6000, 4000}), (TwipPoint{11400, 6100}));
    // in the area: beside a panel on the left, below one at the top
    EXPECT_EQ(CentredOnScreen({900, 480, 27900, 15720}, {6000, 4000}), (TwipPoint{11850, 6340}));
    // larger than the screen: its top-left corner stays on it
    EXPECT_EQ(CentredOnScreen({0, 0, 15360, 11520}, {16000, 12000}), (TwipPoint{0, 0}));
}

// Main window with the containers Picture8 (0, 500) and Picture9 (9000, 0) and a button
// at (100, 2000), 1500 x 400, inside Picture9; offsets 4, 27 pixels.
BesideButtonRequest MainWindowRequest(TwipRect mainWindow, TwipSize dialog, TwipSize screen) {
    BesideButtonRequest r;
    r.dialog = dialog;
    r.owners = {mainWindow};
    r.containers = {{0, 500}, {9000, 0}};
    r.button = {100, 2000, 1500, 400};
    r.dxPixels = 4;
    r.dyPixels = 27;
    r.screen = {0, 0, screen.Width, screen.Height};
    return r;
}

struct BesideCase {
    const char* name;
    BesideButtonRequest request;
    TwipRect dialog;
    std::vector<TwipRect> owners;
};

void PrintTo(const BesideCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceBesideButtonTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBesideButtonTest, Places) {
    const BesideCase& c = GetParam();
    const BesideButtonPlacement placed = PlaceBesideButton(c.request);
    EXPECT_EQ(placed.dialog, c.dialog) << c.name;
    EXPECT_EQ(placed.owners, c.owners) << c.name;
}

BesideButtonRequest PreferencesRequest(TwipRect preferences, TwipRect mainWindow, TwipSize dialog) {
    BesideButtonRequest r;
    r.dialog = dialog;
    r.owners = {preferences, mainWindow};
    r.containers = {{0, 300}, {200, 100}}; // Picture4, Picture3
    r.button = {300, 4000, 1200, 400};
    r.dxPixels = 0;
    r.dyPixels = 4;
    r.screen = {0, 0, 28800, 16200};
    return r;
}

// The request moved onto a second screen standing right of a first one of the same size.
BesideButtonRequest OnSecondScreen(BesideButtonRequest r) {
    r.screen.Left += r.screen.Width;
    return r;
}

// The window holding the button on a second 28800 x 16200 screen right of the first, where the
// main window is.
BesideButtonRequest OwnersOnTwoScreens(BesideButtonRequest r) {
    const TwipRect first{0, 0, 28800, 16200};
    const TwipRect second{28800, 0, 28800, 16200};
    r.screen = second;
    r.ownerScreens = {second, first};
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBesideButtonTest,
    ::testing::Values(
        // 1000 + 9000 + 100 + 1500 + 60, 500 + 500 + 2000 + 405
        BesideCase{"fits",
                   MainWindowRequest({1000, 500, 12000, 12130}, {6000, 5000}, {28800, 16200}),
                   {11660, 3405, 6000, 5000},
                   {{1000, 500, 12000, 12130}}},
        // would start at 30660: pulled back to 28800 - 6000, the main window moves 7860 left
        BesideCase{"near the right edge",
                   MainWindowRequest({20000, 500, 12000, 12130}, {6000, 5000}, {28800, 16200}),
                   {22800, 3405, 6000, 5000},
                   {{12140, 500, 12000, 12130}}},
        // top would be 3000 + 2905 = 5905, bottom 13905 > 12000: both move up by 1905
        BesideCase{"near the bottom edge",
                   MainWindowRequest({1000, 3000, 12000, 10390}, {6000, 8000}, {28800, 12000}),
                   {11660, 4000, 6000, 8000},
                   {{1000, 1095, 12000, 10390}}},
        // the same with a main window taller than the screen: its top stays on the screen
        BesideCase{"main window taller than the screen",
                   MainWindowRequest({1000, 3000, 12000, 12130}, {6000, 8000}, {28800, 12000}),
                   {11660, 4000, 6000, 8000},
                   {{1000, 0, 12000, 12130}}},
        // the main window would go to 500 - 3960: it stops at 0, the dialog stays at the edge
        BesideCase{"main window clamped at 0",
                   MainWindowRequest({500, 500, 12000, 10390}, {12000, 5000}, {19200, 12000}),
                   {7200, 3405, 12000, 5000},
                   {{0, 500, 12000, 10390}}},
        // preferences sub-dialog near the bottom: the preferences and the main window move up
        // by the same 1260 twips as the dialog
        BesideCase{
            "sub-dialog moves the whole owner chain",
            PreferencesRequest({9000, 8000, 8000, 6000}, {1000, 2000, 12000, 12130}, {7000, 5000}),
            {10700, 11200, 7000, 5000},
            {{9000, 6740, 8000, 6000}, {1000, 740, 12000, 12130}}},
        // the preferences, pushed above the screen with the main window, stay on it too
        BesideCase{
            "preferences kept on screen",
            PreferencesRequest({9000, 1000, 8000, 6000}, {1000, 500, 12000, 12130}, {7000, 14000}),
            {10700, 2200, 7000, 14000},
            {{9000, 0, 8000, 6000}, {1000, 0, 12000, 12130}}},
        // a main window on a second screen right of the first (from 28800): its dialog is
        // pulled back against that screen's right edge, 57600
        BesideCase{"near the right edge of the second screen",
                   OnSecondScreen(MainWindowRequest({48800, 500, 12000, 12130}, {6000, 5000},
                                                    {28800, 16200})),
                   {51600, 3405, 6000, 5000},
                   {{40940, 500, 12000, 12130}}},
        // the preferences on the second screen, the main window on the first: the sub-dialog
        // docks on the second; shifted 3100 left with them, the main window stops at the first
        // screen's left edge, not the second's
        BesideCase{"owner chain over two screens",
                   OwnersOnTwoScreens(PreferencesRequest({52000, 8000, 8000, 6000},
                                                         {1000, 2000, 12000, 12130}, {7000, 5000})),
                   {50600, 11200, 7000, 5000},
                   {{48900, 6740, 8000, 6000}, {0, 740, 12000, 12130}}}));

struct PickerCase {
    const char* name;
    TwipRect mainWindow;
    TwipSize picker;
    TwipRect area;
    TwipRect expectedMain;
    TwipRect expectedPicker;
};

void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceSamplePickerTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PlaceSamplePickerTest, Places) {
    const PickerCase& c = GetParam();
    const SamplePickerPlacement placed = PlaceSamplePicker(c.mainWindow, c.picker, c.area);
    EXPECT_EQ(placed.mainWindow, c.expectedMain) << c.name;
    EXPECT_EQ(placed.picker, c.expectedPicker) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceSamplePickerTest,
                         ::testing::Values(PickerCase{"against the right edge, centred vertically",
                                                      {2000, 1000, 12000, 10390},
                                                      {5000, 6000},
                                                      {0, 0, 28800, 16200},
                                                      {2000, 1000, 12000, 10390},
                                                      {14000, 3195, 5000, 6000}},
                                           PickerCase{"main window brought up first",
                                                      {2000, 8000, 12000, 12130},
                                                      {5000, 6000},
                                                      {0, 0, 28800, 16200},
                                                      {2000, 4070, 12000, 12130},
                                                      {14000, 7135, 5000, 6000}},
                                           PickerCase{
                                               "picker at the screen edge, main window to its left",
                                               {14000, 1000, 12000, 10390},
                                               {5000, 6000},
                                               {0, 0, 28800, 16200},
                                               {11800, 1000, 12000, 10390},
                                               {23800, 3195, 5000, 6000}},
                                           // 809 pixels high on a screen 768 high: the
                                           // window stays against the top, the picker is
                                           // centred on it as it stands
                                           PickerCase{"main window taller than the screen",
                                                      {2000, 0, 12000, 12130},
                                                      {4500, 6900},
                                                      {0, 0, 28800, 11520},
                                                      {2000, 0, 12000, 12130},
                                                      {14000, 2615, 4500, 6900}},
                                           PickerCase{"main window stops at 0",
                                                      {5000, 1000, 12000, 10390},
                                                      {5000, 6000},
                                                      {0, 0, 15360, 11520},
                                                      {0, 1000, 12000, 10390},
                                                      {10360, 3195, 5000, 6000}},
                                           // on a second screen right of the first
                                           PickerCase{"at the second screen's right edge",
                                                      {42800, 1000, 12000, 10390},
                                                      {5000, 6000},
                                                      {28800, 0, 28800, 16200},
                                                      {40600, 1000, 12000, 10390},
                                                      {52600, 3195, 5000, 6000}}));

TEST(SwitchMainWindowLayout, TallNearTheBottomMovesUpCompactKeepsTop) {
    const TwipRect screen{0, 0, 28800, 16200};
    const TwipRect tall = SwitchMainWindowLayout({1000, 5000, 12000, 10390}, true, screen);
    EXPECT_EQ(tall, (TwipRect{1000, 4070, 12000, 12130}));
    EXPECT_EQ(SwitchMainWindowLayout(tall, false, screen), (TwipRect{1000, 4070, 12000, 10390}));
    EXPECT_EQ(SwitchMainWindowLayout({1000, 1000, 12000, 10390}, true, screen),
              (TwipRect{1000, 1000, 12000, 12130}));
    // on a screen lower than the tall window, its top stays on the screen (below a panel)
    EXPECT_EQ(SwitchMainWindowLayout({1000, 900, 12000, 10390}, true, {0, 360, 15360, 11160}),
              (TwipRect{1000, 360, 12000, 12130}));
}

// ---- every window of the program on small laptop screens ----

TEST(KeepInArea, InsideWhenItFitsAgainstTheTopLeftWhenLarger) {
    const TwipRect area{0, 360, 15360, 11160}; // 1024 x 768 with a 24-pixel panel at the top
    EXPECT_EQ(KeepInArea({1000, 1000, 6000, 5000}, area), (TwipRect{1000, 1000, 6000, 5000}));
    EXPECT_EQ(KeepInArea({12000, 9000, 6000, 5000}, area), (TwipRect{9360, 6520, 6000, 5000}));
    EXPECT_EQ(KeepInArea({-300, -20, 6000, 5000}, area), (TwipRect{0, 360, 6000, 5000}));
    EXPECT_EQ(KeepInArea({2000, 500, 16000, 12135}, area), (TwipRect{0, 360, 16000, 12135}));
}

// The windows as the program lays them out, in pixels: the main window with every panel and
// command group open (its widest form), the buttons its dialogs dock beside (each in its
// window), and each dialog's size.
constexpr int MainWidth = 968;
constexpr int MainCompactHeight = 693; // 10390 twips
constexpr int MainTallHeight = 809;    // 12130 twips
constexpr int ParamWidth = 560;
constexpr int ParamHeight = 400;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
TwipRect Twips(PixelRect r) {
    return {PixelsToTwips(r.x), PixelsToTwips(r.y), PixelsToTwips(r.width),
            PixelsToTwips(r.height)};
}

enum class Rule { BesideMainButton, BesidePreferencesButton, SamplePicker, Centred };

struct ProgramWindow {
    const char* name;
    Rule rule;
    int width, height;
    PixelRect button; // the anchor, in its owner window
    int dx = 0, dy = 0;
    int expandedHeight = 0; // the dialogs that expand: their height then
};

const ProgramWindow ProgramWindows[] = {
    {"FmRefW", Rule::BesideMainButton, 700, 446, {920, 74, 36, 32}, 4, 27},
    {"FmViewWAD", Rule::BesideMainButton, 1000, 540, {879, 74, 36, 32}, 4, 27},
    {"FmExport", Rule::BesideMainButton, 1000, 600, {920, 248, 36, 32}, 4, 27},
    {"FmImport", Rule::BesideMainButton, 1000, 135, {879, 248, 36, 32}, 4, 27, 678},
    {"FmParam", Rule::BesideMainButton, ParamWidth, ParamHeight, {920, 176, 36, 32}, 4, 27},
    {"FmCheck", Rule::BesideMainButton, 620, 226, {920, 212, 36, 32}, 4, 27, 602},
    {"FmSplInc", Rule::BesideMainButton, 330, 380, {879, 110, 36, 32}, 0, 4},
    {"FmObjet", Rule::BesideMainButton, 338, 396, {624, 559, 32, 28}, 12, 32},
    {"FmDoub", Rule::BesidePreferencesButton, 640, 500, {124, 304, 48, 40}, 0, 4},
    {"FmDefault", Rule::BesidePreferencesButton, 480, 300, {180, 304, 48, 40}, 0, 4},
    {"FmColors", Rule::BesidePreferencesButton, 420, 330, {12, 304, 48, 40}, 0, 4},
    {"FmSamp", Rule::SamplePicker, 300, 460, {}},
    {"FmHelp", Rule::Centred, 680, 600, {}},
    {"FmVisu", Rule::Centred, 820, 620, {}},
    {"FmLang", Rule::Centred, 261, 124, {}},
    {"FmStats", Rule::Centred, 560, 230, {}},
};

struct LaptopScreen {
    const char* name;
    PixelRect area; // the available area
    bool tall;      // the main window's layout
};

void PrintTo(const LaptopScreen& c, std::ostream* os) {
    *os << c.name;
}

// Wholly in the area; larger than it, against its left and top edges.
::testing::AssertionResult InArea(const char* what, const TwipRect& window, const TwipRect& area) {
    const bool across = window.Width <= area.Width
                            ? window.Left >= area.Left && window.Right() <= area.Right()
                            : window.Left == area.Left;
    const bool down = window.Height <= area.Height
                          ? window.Top >= area.Top && window.Bottom() <= area.Bottom()
                          : window.Top == area.Top;
    if (across && down)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at " << window << " leaves the area " << area;
}

BesideButtonRequest Docking(const ProgramWindow& w, std::vector<TwipRect> owners, TwipRect area) {
    BesideButtonRequest r;
    r.dialog = {PixelsToTwips(w.width), PixelsToTwips(w.height)};
    r.owners = std::move(owners);
    r.button = Twips(w.button); // no container: the button's place in its window
    r.dxPixels = w.dx;
    r.dyPixels = w.dy;
    r.screen = area;
    return r;
}

class LaptopScreenTest : public ::testing::TestWithParam<LaptopScreen> {};

TEST_P(LaptopScreenTest, EveryWindowAndDialogStaysOnTheScreen) {
    const LaptopScreen& c = GetParam();
    const TwipRect area = Twips(c.area);
    const TwipSize mainSize{PixelsToTwips(MainWidth),
                            PixelsToTwips(c.tall ? MainTallHeight : MainCompactHeight)};
    const TwipPoint start = MainWindowStartPosition(area, mainSize);
    const TwipRect main{start.Left, start.Top, mainSize.Width, mainSize.Height};
    EXPECT_TRUE(InArea("the main window", main, area));
    // tall, it is higher than these screens: its top, with the WAD header and Close, stands at
    // the area's top; compact, it fits and is centred
    if (c.tall)
        EXPECT_EQ(main.Top, area.Top);
    else
        EXPECT_NEAR(main.Top, area.Top + (area.Height - main.Height) / 2.0, 1);

    // Switching to the tall layout keeps it on the screen too.
    if (!c.tall) {
        EXPECT_TRUE(
            InArea("the main window turned tall", SwitchMainWindowLayout(main, true, area), area));
    }

    for (const ProgramWindow& w : ProgramWindows) {
        SCOPED_TRACE(w.name);
        switch (w.rule) {
        case Rule::BesideMainButton: {
            const BesideButtonPlacement placed = PlaceBesideButton(Docking(w, {main}, area));
            EXPECT_TRUE(InArea(w.name, placed.dialog, area));
            EXPECT_TRUE(InArea("the main window", placed.owners[0], area));
            if (w.expandedHeight > 0) {
                TwipRect expanded = placed.dialog;
                expanded.Height = PixelsToTwips(w.expandedHeight);
                EXPECT_TRUE(InArea("expanded", KeepInArea(expanded, area), area));
            }
            break;
        }
        case Rule::BesidePreferencesButton: {
            const ProgramWindow& param = ProgramWindows[4];
            const BesideButtonPlacement prefs = PlaceBesideButton(Docking(param, {main}, area));
            const BesideButtonPlacement placed =
                PlaceBesideButton(Docking(w, {prefs.dialog, prefs.owners[0]}, area));
            EXPECT_TRUE(InArea(w.name, placed.dialog, area));
            EXPECT_TRUE(InArea("the preferences", placed.owners[0], area));
            EXPECT_TRUE(InArea("the main window", placed.owners[1], area));
            break;
        }
        case Rule::SamplePicker: {
            const SamplePickerPlacement placed =
                PlaceSamplePicker(main, {PixelsToTwips(w.width), PixelsToTwips(w.height)}, area);
            EXPECT_TRUE(InArea(w.name, placed.picker, area));
            EXPECT_TRUE(InArea("the main window", placed.mainWindow, area));
            break;
        }
        case Rule::Centred: {
            const TwipSize size{PixelsToTwips(w.width), PixelsToTwips(w.height)};
            const TwipPoint at = CentredOnScreen(area, size);
            EXPECT_TRUE(InArea(w.name, {at.Left, at.Top, size.Width, size.Height}, area));
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Laptops, LaptopScreenTest,
    ::testing::Values(
        LaptopScreen{"1024x768_tall", {0, 0, 1024, 768}, true},
        LaptopScreen{"1024x768_compact", {0, 0, 1024, 768}, false},
        LaptopScreen{"1366x768_tall", {0, 0, 1366, 768}, true},
        LaptopScreen{"1366x768_compact", {0, 0, 1366, 768}, false},
        // a task bar of 40 pixels at the bottom, a panel of 28 at the top
        LaptopScreen{"1366x768_taskbar_tall", {0, 0, 1366, 728}, true},
        LaptopScreen{"1366x768_taskbar_compact", {0, 0, 1366, 728}, false},
        LaptopScreen{"1024x768_top_panel_tall", {0, 28, 1024, 740}, true},
        LaptopScreen{"1024x768_top_panel_compact", {0, 28, 1024, 740}, false},
        // the laptop's screen beside or below a larger primary screen
        LaptopScreen{"1366x768_right_of_primary_tall", {1920, 0, 1366, 768}, true},
        LaptopScreen{"1366x768_right_of_primary_compact", {1920, 0, 1366, 768}, false},
        LaptopScreen{"1024x768_left_of_primary_tall", {-1024, 200, 1024, 740}, true},
        LaptopScreen{"1024x768_below_primary_compact", {448, 1080, 1024, 728}, false}),
    [](const ::testing::TestParamInfo<LaptopScreen>& info) {
        return std::string(info.param.name);
    });

// What a laptop user met: on 1024 x 768 the doubles editor pushed the preferences above the
// screen, their title off it; now the preferences stop at the top, and the main window too.
TEST(LaptopScreen, DoublesEditorKeepsThePreferencesTitleOnTheScreen) {
    const TwipRect area = Twips({0, 0, 1024, 768});
    const TwipRect main{0, 0, PixelsToTwips(MainWidth), PixelsToTwips(MainTallHeight)};
    // the preferences beside CdParam: pulled back against the right edge, the main window
    // moves left and stops at 0
    const BesideButtonPlacement prefs = PlaceBesideButton(Docking(ProgramWindows[4], {main}, area));
    EXPECT_EQ(prefs.dialog, Twips({464, 203, ParamWidth, ParamHeight}));
    EXPECT_EQ(prefs.owners[0], main);
    // the doubles editor (640 x 500) beside CdDoub would end at 1276, 1011: it goes against
    // the right and bottom edges, and the preferences move with it by 252, 243, which put
    // them at 212, -40
    const BesideButtonPlacement doubles =
        PlaceBesideButton(Docking(ProgramWindows[8], {prefs.dialog, prefs.owners[0]}, area));
    EXPECT_EQ(doubles.dialog, Twips({384, 268, 640, 500}));
    EXPECT_EQ(doubles.owners[0], Twips({212, 0, ParamWidth, ParamHeight}));
    EXPECT_EQ(doubles.owners[1], main);
}

TEST(DragState, MovesOnlyBetweenMouseDownAndUp) {
    DragState drag;
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.MouseMove(300, 100), std::nullopt); // no button pressed: no move
    drag.MouseDown(150.4, 75.6);
    EXPECT_EQ(drag.DragX, 150);
    EXPECT_EQ(drag.DragY, 76);
    EXPECT_EQ(drag.MouseMove(300, 100), (TwipPoint{150, 24}));
    EXPECT_EQ(drag.MouseMove(100, 50), (TwipPoint{-50, -26}));
    drag.MouseUp();
    EXPECT_EQ(drag.DragX, NoDrag);
    EXPECT_EQ(drag.DragY, NoDrag);
    EXPECT_EQ(drag.MouseMove(300, 100), std::nullopt);
}

} // namespace
} // namespace bruitel
