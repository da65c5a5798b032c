#include "widgets/WindowConventions.h"

#include "qt/FakePlatform.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

namespace bruitel {
namespace {

class TitleDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->setGeometry(100, 100, 300, 200);
        title = new QLabel(window.get());
        title->setGeometry(0, 0, 20, 200);
        drag = new TitleDrag(*title);
        window->show();
    }

    void send(QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(local), QPointF(title->mapToGlobal(local)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(title, &event);
    }

    std::unique_ptr<QWidget> window;
    QLabel* title = nullptr;
    TitleDrag* drag = nullptr;
};

TEST_F(TitleDragTest, MoveWithoutPressDoesNotMoveTheWindow) {
    EXPECT_EQ(drag->state().DragX, NoDrag);
    send(QEvent::MouseMove, {10, 50}, Qt::NoButton);
    EXPECT_EQ(window->pos(), QPoint(100, 100));
}

TEST_F(TitleDragTest, DragMovesTheWindowAndKeepsTheGrabPointUnderTheMouse) {
    send(QEvent::MouseButtonPress, {5, 10}, Qt::RightButton); // any button starts a drag
    EXPECT_EQ(drag->state().DragX, 75);
    EXPECT_EQ(drag->state().DragY, 150);
    send(QEvent::MouseMove, {25, 40});
    EXPECT_EQ(window->pos(), QPoint(120, 130));
    // The same screen point, now inside the moved title at (5, 10) again: no further move.
    const QPoint grabbed = title->mapToGlobal(QPoint(5, 10));
    EXPECT_EQ(grabbed, QPoint(125, 140));
    send(QEvent::MouseMove, {5, 10});
    EXPECT_EQ(window->pos(), QPoint(120, 130));
    send(QEvent::MouseButtonRelease, {5, 10});
    EXPECT_EQ(drag->state().DragX, NoDrag);
    EXPECT_EQ(drag->state().DragY, NoDrag);
    send(QEvent::MouseMove, {50, 50}, Qt::NoButton);
    EXPECT_EQ(window->pos(), QPoint(120, 130));
}

TEST(WindowConventions, TwipGeometryAndPositionRoundTrip) {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    SetTwipGeometry(window, {1500, 3000, 6000, 4500});
    EXPECT_EQ(window.geometry(), QRect(100, 200, 400, 300));
    EXPECT_EQ(TwipGeometry(window), (TwipRect{1500, 3000, 6000, 4500}));
    SetTwipPosition(window, {0, 15});
    EXPECT_EQ(window.pos(), QPoint(0, 1));
}

// Main window 800 x 600 with Picture8 (0, 30) > Picture9 (600, 0) > button (10, 100) 100 x 25.
struct MainWindowFixture {
    MainWindowFixture(QPoint position) : window(nullptr, Qt::FramelessWindowHint) {
        window.setGeometry(QRect(position, QSize(800, 600)));
        auto* picture8 = new QFrame(&window);
        picture8->setGeometry(0, 30, 800, 570);
        auto* picture9 = new QFrame(picture8);
        picture9->setGeometry(600, 0, 200, 570);
        button = new QPushButton(picture9);
        button->setGeometry(10, 100, 100, 25);
    }
    QWidget window;
    QPushButton* button = nullptr;
};

TEST(WindowConventions, DialogBesideItsButton) {
    FakePlatform platform;
    MainWindowFixture main({200, 100});
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(400, 300);
    PlaceBesideButton(dialog, {&main.window}, *main.button, 4, 27, platform);
    // 200 + 600 + 10 + 100 + 4, 100 + 30 + 100 + 27
    EXPECT_EQ(dialog.pos(), QPoint(914, 257));
    EXPECT_EQ(main.window.pos(), QPoint(200, 100));
}

TEST(WindowConventions, DialogNearTheRightEdgePullsTheMainWindowAlong) {
    FakePlatform platform;
    MainWindowFixture main({1000, 100});
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(400, 300);
    PlaceBesideButton(dialog, {&main.window}, *main.button, 4, 27, platform);
    // would start at 1714: against the edge at 1520, the main window 194 pixels left
    EXPECT_EQ(dialog.pos(), QPoint(1520, 257));
    EXPECT_EQ(main.window.pos(), QPoint(806, 100));
}

TEST(WindowConventions, SamplePickerAndCentring) {
    FakePlatform platform;
    platform.screenSize = QSize(1280, 1024);
    MainWindowFixture main({600, 100});
    QWidget picker(nullptr, Qt::FramelessWindowHint);
    picker.resize(300, 400);
    PlaceSamplePicker(picker, main.window, platform);
    // 600 + 800 = 1400 passes 1280: the picker at 980, the main window at 180
    EXPECT_EQ(picker.pos(), QPoint(980, 200));
    EXPECT_EQ(main.window.pos(), QPoint(180, 100));

    CentreOnScreen(picker, main.window, platform);
    EXPECT_EQ(picker.pos(), QPoint(490, 312));

    PlaceMainWindowAtStart(main.window, platform);
    // (19200 - 12000 - 3456) / 2 = 1872 twips, (15360 - 9000) / 2 = 3180 twips
    EXPECT_EQ(main.window.pos(), QPoint(125, 212));
}

// ---- two screens ----

// A desktop of two screens: the primary, 1280 x 1024 at the origin, and at its right a
// 1920 x 1080 one whose task bar takes its bottom 40 pixels.
constexpr QRect RightScreenArea(1280, 0, 1920, 1040);

void UseTwoScreens(FakePlatform& platform) {
    platform.screenSize = QSize(1280, 1024);
    platform.otherScreens = {{QRect(1280, 0, 1920, 1080), QMargins(0, 0, 0, 40)}};
}

TEST(TwoScreens, DialogBesideItsButtonStaysOnTheOwnersScreen) {
    FakePlatform platform;
    UseTwoScreens(platform);
    MainWindowFixture main({2300, 100});
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(400, 300);
    PlaceBesideButton(dialog, {&main.window}, *main.button, 4, 27, platform);
    // would start at 2300 + 714 = 3014: against the right screen's edge at 3200 - 400, the main
    // window 214 pixels left
    EXPECT_EQ(dialog.pos(), QPoint(2800, 257));
    EXPECT_EQ(main.window.pos(), QPoint(2086, 100));

    // Near the bottom of the task bar: both go up to meet the task bar.
    main.window.move(1500, 700);
    PlaceBesideButton(dialog, {&main.window}, *main.button, 4, 27, platform);
    // the dialog would reach 700 + 157 + 300 = 1157: 117 up, to end at 1040
    EXPECT_EQ(dialog.pos(), QPoint(2214, 740));
    EXPECT_EQ(main.window.pos(), QPoint(1500, 440));
}

// A sub-dialog docks on the screen of the window holding its button; each window of the chain
// is then kept on its own screen.
TEST(TwoScreens, OwnerChainAcrossTwoScreens) {
    FakePlatform platform;
    UseTwoScreens(platform);
    MainWindowFixture main({100, 100});         // on the primary
    MainWindowFixture preferences({2300, 400}); // dragged onto the right-hand screen
    QWidget dialog(nullptr, Qt::FramelessWindowHint);
    dialog.resize(400, 300);
    PlaceBesideButton(dialog, {&preferences.window, &main.window}, *preferences.button, 4, 27,
                      platform);
    // 2300 + 714 = 3014 -> 2800: everything 214 pixels left; the main window, at -114, stops
    // at the primary's left edge rather than at the right-hand screen's
    EXPECT_EQ(dialog.pos(), QPoint(2800, 557));
    EXPECT_EQ(preferences.window.pos(), QPoint(2086, 400));
    EXPECT_EQ(main.window.pos(), QPoint(0, 100));
}

TEST(TwoScreens, PickerCentringAndStartOnTheMainWindowsScreen) {
    FakePlatform platform;
    UseTwoScreens(platform);
    MainWindowFixture main({2300, 100});
    QWidget picker(nullptr, Qt::FramelessWindowHint);
    picker.resize(300, 400);
    PlaceSamplePicker(picker, main.window, platform);
    // 2300 + 800 = 3100, the picker would end at 3400: against 3200, the main window to its left
    EXPECT_EQ(picker.pos(), QPoint(2900, 200));
    EXPECT_EQ(main.window.pos(), QPoint(2100, 100));

    QWidget help(nullptr, Qt::FramelessWindowHint);
    help.resize(600, 400);
    CentreOnScreen(help, main.window, platform);
    // 1280 + (1920 - 600) / 2, (1040 - 400) / 2
    EXPECT_EQ(help.pos(), QPoint(1940, 320));

    // A reload starts the main window again on the screen it is on: 1920 pixels wide, left of
    // centre: 1280 + (1920 - 800 - 345.6) / 2, (1040 - 600) / 2
    PlaceMainWindowAtStart(main.window, platform);
    EXPECT_EQ(main.window.pos(), QPoint(1667, 220));
}

// A window never placed stands at the desktop's origin, here on a screen that is not the
// primary: the program starts on the primary all the same.
TEST(TwoScreens, ProgramStartsOnThePrimaryScreen) {
    FakePlatform platform;
    platform.screenSize = QSize(1024, 768);
    platform.screenPosition = QPoint(1920, 0);
    platform.otherScreens = {{QRect(0, 0, 1920, 1080), QMargins()}};
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(800, 600);
    const TwipRect area = PlaceMainWindowAtStart(window, platform);
    EXPECT_EQ(area, AreaInTwips(1920, 0, 1024, 768));
    EXPECT_EQ(window.pos(), QPoint(2032, 84));
}

struct KeepCase {
    const char* name;
    QRect window;
    QSize grownTo; // empty: kept as it is
    QPoint expected;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class KeepOnTwoScreens : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepOnTwoScreens, Keeps) {
    const KeepCase& c = GetParam();
    FakePlatform platform;
    UseTwoScreens(platform);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(c.window);
    if (c.grownTo.isEmpty())
        KeepInScreenArea(window, ScreenTwips(platform, window));
    else
        SetFixedSizeOnScreen(window, c.grownTo, platform);
    EXPECT_EQ(window.pos(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnTwoScreens,
    ::testing::Values(
        KeepCase{"inside the right-hand screen", {1400, 100, 800, 600}, {}, {1400, 100}},
        KeepCase{"past the right-hand screen's right edge", {2600, 100, 800, 600}, {}, {2400, 100}},
        KeepCase{"below the task bar", {1400, 700, 800, 600}, {}, {1400, 440}},
        // its centre on the right-hand screen: it goes wholly onto that screen
        KeepCase{"across both, mostly on the right", {1000, 100, 800, 600}, {}, {1280, 100}},
        KeepCase{"across both, mostly on the primary", {800, 100, 800, 600}, {}, {480, 100}},
        // left beyond every screen (a screen unplugged): onto the nearest
        KeepCase{"off the desktop", {5000, 100, 800, 600}, {}, {2400, 100}},
        // a window that grows across the edge stays on the screen it was on, though its centre
        // then lies on the next one
        KeepCase{
            "grown across onto the next screen", {1000, 100, 300, 200}, {800, 200}, {480, 100}},
        KeepCase{"grown below the task bar", {1400, 600, 600, 135}, {600, 678}, {1400, 362}}),
    [](const ::testing::TestParamInfo<KeepCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
} // namespace bruitel
