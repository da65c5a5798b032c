/*
 * Paints at once and restarts the timer, or only schedules an update while the last immediate
 * paint is recent.
 */
#include "widgets/RepaintThrottle.h"

#include <QWidget>

namespace bruitel {

void RepaintThrottle::repaint(QWidget& widget) {
    // An unstarted timer means no repaint yet, so the first call paints at once.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < IntervalMs) {
        widget.update();
        return;
    }
    repaintNow(widget);
}

void RepaintThrottle::repaintNow(QWidget& widget) {
    widget.repaint();
    m_sinceRepaint.start();
}

} // namespace bruitel
