#pragma once

#include <QColor>
#include <QImage>

class QListWidget;

namespace bruitel {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the
// accessibility guidelines measure it; 3 is their least for the parts of a control.
double ContrastRatio(const QColor& a, const QColor& b);

// What the list paints in the check box of entry `row` (the entry is scrolled into view).
QImage CheckBoxImage(QListWidget& list, int row);

// The strongest contrast against `background` of any pixel of `image`; with `inset`, only of
// the pixels at least that far inside its edges (the inside of a box, without its frame).
double StrongestContrast(const QImage& image, const QColor& background, int inset = 0);

} // namespace bruitel
