#pragma once

#include "widgets/SteadyPaletteComboBox.h"

namespace bruitel {

// A combo box as wide as its longest entry, as Qt's "adjust to contents" makes it, but sized
// without that adjustment: Qt's resizes and repaints the box 20 ms after each change of its
// entries, so a box filled while a window is built is painted once more just after the window's
// first paint. Here the size follows the entries at once.
class ContentsWideComboBox : public SteadyPaletteComboBox {
public:
    explicit ContentsWideComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // With the entries' widths, or as for a box without entries.
    QSize contentsSize(bool entries) const;
};

} // namespace bruitel
