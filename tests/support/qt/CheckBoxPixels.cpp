/*
 * Measures how visibly a list widget paints its check boxes. CheckBoxImage cuts the painted check
 * indicator out of a grab of the list's viewport. StrongestContrast then scans that image for the
 * largest contrast ratio against a background colour, worked out from relative luminance.
 */
#include "qt/CheckBoxPixels.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace bruitel {

namespace {

double Channel(int value) {
    const double c = value / 255.0;
    // Linearises one sRGB channel: values up to 0.03928 scale linearly, and the rest follow the
    // 2.4-power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    return 0.2126 * Channel(color.red()) + 0.7152 * Channel(color.green()) +
           0.0722 * Channel(color.blue());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter luminance goes on top, so the ratio is never below 1; black against white gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage CheckBoxImage(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    // Scrolled before the grab, so that the entry's pixels are in the viewport image.
    list.scrollToItem(item);
    const QImage shot = list.viewport()->grab().toImage();
    // The check box lies where the list's style puts it in an entry with a check indicator.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.checkState = item->checkState();
    // The item rect is in viewport coordinates, so the box can be copied straight out of the
    // viewport grab.
    const QRect box =
        list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    return shot.copy(box);
}

double StrongestContrast(const QImage& image, const QColor& background, int inset) {
    // Starts at 1, the lowest possible ratio, which is also the result when the inset leaves no
    // pixels to scan.
    double strongest = 1.0;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), background));
    return strongest;
}

} // namespace bruitel
