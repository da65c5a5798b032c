#include "widgets/RepaintThrottle.h"

#include "qt/PaintRecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace bruitel {
namespace {

class RepaintThrottleTest : public ::testing::Test {
protected:
    void SetUp() override {
        label.resize(300, 30);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
        QCoreApplication::processEvents();
        recorder = new PaintRecorder(label);
    }

    QLabel label;
    PaintRecorder* recorder = nullptr;
};

// Many steps in a row: the first is painted at once, then at most one every 40 ms, and the
// last text is painted when the event loop runs again.
TEST_F(RepaintThrottleTest, RepaintsAtMostEveryIntervalAndTheLastTextAtTheEnd) {
    RepaintThrottle throttle;
    QElapsedTimer elapsed;
    elapsed.start();
    int steps = 0;
    // Long enough to span several intervals whatever the machine's speed.
    while (elapsed.elapsed() < 3 * RepaintThrottle::IntervalMs || steps < 2000) {
        label.setText(QStringLiteral("step %1").arg(++steps));
        throttle.repaint(label);
    }
    const qint64 took = elapsed.elapsed();
    ASSERT_FALSE(recorder->painted.isEmpty());
    EXPECT_EQ(recorder->painted.front(), QStringLiteral("step 1"));
    EXPECT_LE(recorder->painted.size(), 1 + took / RepaintThrottle::IntervalMs);

    const QString last = QStringLiteral("%1 file(s) found").arg(steps);
    label.setText(last);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->painted.back(), last);
}

TEST_F(RepaintThrottleTest, RepaintNowPaintsAtOnceAndStartsTheInterval) {
    RepaintThrottle throttle;
    label.setText(QStringLiteral("checking"));
    throttle.repaint(label);
    label.setText(QStringLiteral("failed"));
    QElapsedTimer sinceForced; // started first: it runs at least as long as the throttle's
    sinceForced.start();
    throttle.repaintNow(label);
    ASSERT_EQ(recorder->painted,
              (QStringList{QStringLiteral("checking"), QStringLiteral("failed")}));
    // Within the interval of the forced repaint: only marked for update.
    label.setText(QStringLiteral("next"));
    throttle.repaint(label);
    if (sinceForced.elapsed() < RepaintThrottle::IntervalMs) {
        EXPECT_EQ(recorder->painted.size(), 2);
    }
    QTest::qWait(RepaintThrottle::IntervalMs + 10); // the event loop paints it meanwhile
    EXPECT_EQ(recorder->painted.back(), QStringLiteral("next"));
    const qsizetype before = recorder->painted.size();
    label.setText(QStringLiteral("after the interval"));
    throttle.repaint(label);
    EXPECT_EQ(recorder->painted.size(), before + 1);
    EXPECT_EQ(recorder->painted.back(), QStringLiteral("after the interval"));
}

} // namespace
} // namespace bruitel
