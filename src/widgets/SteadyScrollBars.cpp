#include "widgets/SteadyScrollBars.h"

#include "widgets/SteadyPalettes.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>

namespace bruitel {

namespace {

// The application's style, but a scroll bar is painted by it with the first palette seen with
// its colours. Everything else is answered by a style of the application style's kind.
class SteadyPaletteStyle : public QProxyStyle {
public:
    explicit SteadyPaletteStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = control == CC_ScrollBar
                              ? qstyleoption_cast<const QStyleOptionSlider*>(option)
                              : nullptr;
        if (bar == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider steady = *bar;
        steady.palette = m_palettes.steady(bar->palette);
        // The application's own style, whose cache of pictures it is.
        QApplication::style()->drawComplexControl(control, &steady, painter, widget);
    }

private:
    // Dialogs show a few pairs of the user's colours at most.
    mutable SteadyPalettes m_palettes{16};
};

// One for the application, made at the first use and ending with it.
QStyle* SteadyStyle() {
    static QPointer<SteadyPaletteStyle> style;
    if (style.isNull()) {
        style = new SteadyPaletteStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void PaintScrollBarsWithSteadyPalettes(QAbstractScrollArea& area) {
    QStyle* style = SteadyStyle();
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
        if (bar != nullptr && bar->style() != style)
            bar->setStyle(style);
}

} // namespace bruitel
