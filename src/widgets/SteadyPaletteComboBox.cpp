/*
 * Paints the frame and label as QComboBox does, but with the kept palette of the same colours, so
 * the style reuses its cached pictures.
 */
#include "widgets/SteadyPaletteComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace bruitel {

// QComboBox's own painting, with the palette taken from the kept ones.
void SteadyPaletteComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = m_painted.steady(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current entry, the label shows the placeholder text in the placeholder colour
    // instead.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace bruitel
