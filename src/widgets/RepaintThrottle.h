#pragma once

#include <QElapsedTimer>

class QWidget;

namespace bruitel {

// Shows the progress of a long loop (samples check, generation's sample test, sample copies) on
// a label whose text each step sets. A repaint at once waits on the display server: one per
// file would cost far more than the work it shows. So the label is repainted at once at most
// every IntervalMs; between those repaints it is only marked for update, and the event loop
// paints its last text as soon as the work ends.
class RepaintThrottle {
public:
    static constexpr qint64 IntervalMs = 40;

    // Repaints `widget` at once when this throttle repainted nothing in the last IntervalMs (or
    // nothing yet); otherwise marks it for update.
    void repaint(QWidget& widget);
    // Repaints `widget` at once whatever the time (a step the user must see before the next
    // one, such as a failure), and counts it as this throttle's last repaint.
    void repaintNow(QWidget& widget);

private:
    QElapsedTimer m_sinceRepaint;
};

} // namespace bruitel
