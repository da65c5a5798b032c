#include "widgets/ContentsWideComboBox.h"

#include <QAbstractItemModel>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

namespace bruitel {

ContentsWideComboBox::ContentsWideComboBox(QWidget* parent) : SteadyPaletteComboBox(parent) {
    // Every change of the entries may change the width.
    QAbstractItemModel* entries = model();
    const auto changed = [this] { updateGeometry(); };
    connect(entries, &QAbstractItemModel::rowsInserted, this, changed);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(entries, &QAbstractItemModel::dataChanged, this, changed);
    connect(entries, &QAbstractItemModel::modelReset, this, changed);
    connect(entries, &QAbstractItemModel::layoutChanged, this, changed);
}

// Qt's size of a combo box adjusted to its contents (entries without icons): the widest
// entry's text, or seven "x" when there is none, and the font's height, grown by the style.
QSize ContentsWideComboBox::contentsSize(bool entries) const {
    const QFontMetrics metrics = fontMetrics();
    QSize contents;
    if (!entries || count() == 0) {
        contents.setWidth(7 * metrics.horizontalAdvance(QLatin1Char('x')));
    } else {
        for (int i = 0; i < count(); ++i)
            contents.setWidth(
                std::max(contents.width(), metrics.boundingRect(itemText(i)).width()));
    }
    contents.setHeight(std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize ContentsWideComboBox::sizeHint() const {
    return contentsSize(true);
}

// Qt's minimum for such a box is its size before it has entries.
QSize ContentsWideComboBox::minimumSizeHint() const {
    return contentsSize(false);
}

} // namespace bruitel
