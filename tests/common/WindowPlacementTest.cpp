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
    EXPECT_EQ(ScreenInTwips(1920, 1080), (TwipSize{28800, 16200}));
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
    EXPECT_EQ(MainWindowStartPosition(ScreenInTwips(c.screenWidthPx, c.screenHeightPx), c.window),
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
        // only Left is kept on screen; Top is centred even when negative
        StartCase{"window taller than the screen", 800, 600, {10000, 12130}, {1000, -1565}}));

TEST(CentredOnScreen, CentresBothWays) {
    EXPECT_EQ(CentredOnScreen({28800, 16200}, {6000, 4000}), (TwipPoint{11400, 6100}));
    EXPECT_EQ(CentredOnScreen({15360, 11520}, {16000, 12000}), (TwipPoint{-320, -240}));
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
    r.screen = screen;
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
    r.screen = {28800, 16200};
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
                   MainWindowRequest({1000, 3000, 12000, 12130}, {6000, 8000}, {28800, 12000}),
                   {11660, 4000, 6000, 8000},
                   {{1000, 1095, 12000, 12130}}},
        // the main window would go to 500 - 3960: it stops at 0, the dialog stays at the edge
        BesideCase{"main window clamped at 0",
                   MainWindowRequest({500, 500, 12000, 12130}, {12000, 5000}, {19200, 12000}),
                   {7200, 3405, 12000, 5000},
                   {{0, 500, 12000, 12130}}},
        // preferences sub-dialog near the bottom: the preferences and the main window move up
        // by the same 1260 twips as the dialog
        BesideCase{
            "sub-dialog moves the whole owner chain",
            PreferencesRequest({9000, 8000, 8000, 6000}, {1000, 2000, 12000, 12130}, {7000, 5000}),
            {10700, 11200, 7000, 5000},
            {{9000, 6740, 8000, 6000}, {1000, 740, 12000, 12130}}},
        // only the main window is clamped, not the preferences dialog
        BesideCase{
            "preferences not clamped",
            PreferencesRequest({9000, 1000, 8000, 6000}, {1000, 500, 12000, 12130}, {7000, 14000}),
            {10700, 2200, 7000, 14000},
            {{9000, -2260, 8000, 6000}, {1000, 0, 12000, 12130}}}));

struct PickerCase {
    const char* name;
    TwipRect mainWindow;
    TwipSize picker;
    TwipSize screen;
    TwipRect expectedMain;
    TwipRect expectedPicker;
};

void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceSamplePickerTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PlaceSamplePickerTest, Places) {
    const PickerCase& c = GetParam();
    const SamplePickerPlacement placed = PlaceSamplePicker(c.mainWindow, c.picker, c.screen);
    EXPECT_EQ(placed.mainWindow, c.expectedMain) << c.name;
    EXPECT_EQ(placed.picker, c.expectedPicker) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceSamplePickerTest,
                         ::testing::Values(PickerCase{"against the right edge, centred vertically",
                                                      {2000, 1000, 12000, 10390},
                                                      {5000, 6000},
                                                      {28800, 16200},
                                                      {2000, 1000, 12000, 10390},
                                                      {14000, 3195, 5000, 6000}},
                                           PickerCase{"main window brought up first",
                                                      {2000, 8000, 12000, 12130},
                                                      {5000, 6000},
                                                      {28800, 16200},
                                                      {2000, 4070, 12000, 12130},
                                                      {14000, 7135, 5000, 6000}},
                                           PickerCase{
                                               "picker at the screen edge, main window to its left",
                                               {14000, 1000, 12000, 10390},
                                               {5000, 6000},
                                               {28800, 16200},
                                               {11800, 1000, 12000, 10390},
                                               {23800, 3195, 5000, 6000}},
                                           PickerCase{"main window stops at 0",
                                                      {5000, 1000, 12000, 10390},
                                                      {5000, 6000},
                                                      {15360, 11520},
                                                      {0, 1000, 12000, 10390},
                                                      {10360, 3195, 5000, 6000}}));

TEST(SwitchMainWindowLayout, TallNearTheBottomMovesUpCompactKeepsTop) {
    const TwipRect tall = SwitchMainWindowLayout({1000, 5000, 12000, 10390}, true, 16200);
    EXPECT_EQ(tall, (TwipRect{1000, 4070, 12000, 12130}));
    EXPECT_EQ(SwitchMainWindowLayout(tall, false, 16200), (TwipRect{1000, 4070, 12000, 10390}));
    EXPECT_EQ(SwitchMainWindowLayout({1000, 1000, 12000, 10390}, true, 16200),
              (TwipRect{1000, 1000, 12000, 12130}));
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
