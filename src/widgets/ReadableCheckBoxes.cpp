#include "widgets/ReadableCheckBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace bruitel {

namespace {

// The application's style, but for the check boxes of list entries.
class ReadableCheckStyle : public QProxyStyle {
public:
    explicit ReadableCheckStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The list's own pair: text colour on background colour, also on a selected entry,
        // where the box stays an island of the pair inside the highlight.
        const QColor ink = option->palette.color(QPalette::Text);
        const QColor paper = option->palette.color(QPalette::Base);

        // A square box in the middle of the indicator's room, its frame on whole pixels.
        const int side = std::max(7, std::min(option->rect.width(), option->rect.height()) - 2);
        QRect box(0, 0, side, side);
        box.moveCenter(option->rect.center());

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(box, ink);
        painter->fillRect(box.adjusted(1, 1, -1, -1), paper);
        if ((option->state & State_On) != 0) {
            const QRectF inside = QRectF(box).adjusted(1, 1, -1, -1);
            QPainterPath tick;
            tick.moveTo(inside.left() + 0.20 * inside.width(),
                        inside.top() + 0.52 * inside.height());
            tick.lineTo(inside.left() + 0.42 * inside.width(),
                        inside.top() + 0.76 * inside.height());
            tick.lineTo(inside.left() + 0.82 * inside.width(),
                        inside.top() + 0.26 * inside.height());
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(
                QPen(ink, std::max(1.5, side / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPath(tick);
        } else if ((option->state & State_NoChange) != 0) {
            painter->fillRect(box.adjusted(side / 4, side / 4, -(side / 4), -(side / 4)), ink);
        }
        painter->restore();
    }
};

} // namespace

void UseReadableCheckBoxes(QAbstractItemView& list) {
    auto* style = new ReadableCheckStyle(QApplication::style()->name());
    style->setParent(&list); // lives as long as the list
    list.setStyle(style);
}

} // namespace bruitel
