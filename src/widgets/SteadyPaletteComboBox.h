#pragma once

#include "widgets/SteadyPalettes.h"

#include <QComboBox>

namespace bruitel {

// A combo box that paints with one palette object per set of colours. The style keeps pictures
// of a painted combo box in Qt's pixmap cache under the identity of its palette, and every
// palette set on a widget is a new one, even with colours it had before: a combo box whose
// colours change back and forth (the WAD selector, dimmed around each dialog and blinking while
// no WAD is chosen) would fill the cache with pictures of the same few colours.
class SteadyPaletteComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The first palette painted with each set of colours; a combo box shows only a few.
    SteadyPalettes m_painted{8};
};

} // namespace bruitel
