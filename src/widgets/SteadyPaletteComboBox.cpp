#include "widgets/SteadyPaletteComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace bruitel {

namespace {

// Colour sets kept; older ones give way (a combo box shows only a few).
constexpr std::size_t KeptPalettes = 8;

} // namespace

QPalette SteadyPaletteComboBox::steady(const QPalette& palette) {
    for (const QPalette& known : m_painted) {
        // Compares the colours of every group, not the group in use.
        if (known == palette) {
            QPalette same = known;
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    if (m_painted.size() == KeptPalettes)
        m_painted.erase(m_painted.begin());
    m_painted.push_back(palette);
    return palette;
}

// QComboBox's own painting, with the palette taken from the kept ones.
void SteadyPaletteComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = steady(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace bruitel
