#include "widgets/WindowConventions.h"

#include "qt/FakePlatform.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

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

    CentreOnScreen(picker, platform);
    EXPECT_EQ(picker.pos(), QPoint(490, 312));

    PlaceMainWindowAtStart(main.window, platform);
    // (19200 - 12000 - 3456) / 2 = 1872 twips, (15360 - 9000) / 2 = 3180 twips
    EXPECT_EQ(main.window.pos(), QPoint(125, 212));
}

} // namespace
} // namespace bruitel
