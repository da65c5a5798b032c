/*
 * Builds and drives the check-box lists of the exchange dialogs: creating a list, adding rows,
 * reading, setting and counting ticks, and moving the current row. Each helper that changes a
 * row's tick or the current row blocks the list's signals, so handlers on itemChanged or
 * currentRowChanged run only for the user's own clicks. SizeRowsAtOnce gives every plain
 * fixed-width entry the size of the longest one. SampleCopyProgress returns a callback that writes
 * each copied file name into a label.
 */
#include "exchange/ExchangeLists.h"

#include "widgets/DialogParts.h"
#include "widgets/ReadableCheckBoxes.h"
#include "widgets/RepaintThrottle.h"
#include "widgets/Text1252.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QRawFont>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace bruitel {

QListWidget* MakeCheckList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(FixedFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UseReadableCheckBoxes(*list);
    return list;
}

void AddCheckRow(QListWidget& list, const std::string& text, bool ticked) {
    // Without the blocker, setting the new row's check state would emit itemChanged and run a
    // dialog's tick handler for a row added by code.
    const QSignalBlocker block(&list);
    auto* item = new QListWidgetItem(ToQString(text), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool IsTicked(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    // A row outside the list gives a null item and counts as unticked.
    return item && item->checkState() == Qt::Checked;
}

void SetTicked(QListWidget& list, int row, bool ticked) {
    QListWidgetItem* item = list.item(row);
    if (!item)
        return;
    const QSignalBlocker block(&list);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void SetAllTicked(QListWidget& list, bool ticked) {
    // Each row goes through SetTicked, so no itemChanged signal is sent for any row.
    for (int row = 0; row < list.count(); ++row)
        SetTicked(list, row, ticked);
}

int TickedCount(const QListWidget& list) {
    int count = 0;
    for (int row = 0; row < list.count(); ++row)
        count += IsTicked(list, row) ? 1 : 0;
    return count;
}

void SetCurrentRowQuietly(QListWidget& list, int row) {
    const QSignalBlocker block(&list);
    list.setCurrentRow(row);
}

void SizeRowsAtOnce(QListWidget& list) {
    // The font's own characters and their widths; characters from another font (a fallback for
    // what this one lacks), controls, marks and invisible characters make an entry measured alone.
    const QRawFont font = QRawFont::fromFont(list.font());
    if (!font.isValid())
        return;
    const QFontMetricsF metrics(list.font());
    // The first accepted character fixes this width, and any later character whose advance differs
    // is judged not plain.
    std::optional<qreal> width; // the one width of every character seen in plain entries
    const auto judge = [&](QChar c) {
        const QChar::Category category = c.category();
        // Rejects each surrogate half, non-printing characters, every space but U+0020, all three
        // kinds of combining mark, and characters the font lacks, which a fallback font would
        // draw.
        if (c.isSurrogate() || !c.isPrint() || (c.isSpace() && c != QLatin1Char(' ')) ||
            category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing || !font.supportsCharacter(c))
            return false;
        const qreal advance = metrics.horizontalAdvance(c);
        if (!width)
            width = advance;
        return advance == *width;
    };
    // Each character judged once: those of the table's Windows-1252 text in a table, others in a
    // map.
    enum class Plain : char { Unknown, Yes, No };
    // Value-initialised to zero, which is Plain::Unknown, so each code below 256 is judged on its
    // first use only.
    std::array<Plain, 256> latin{};
    std::unordered_map<char16_t, bool> others;
    const auto isPlain = [&](QChar c) {
        if (c.unicode() < latin.size()) {
            Plain& known = latin[c.unicode()];
            if (known == Plain::Unknown)
                known = judge(c) ? Plain::Yes : Plain::No;
            return known == Plain::Yes;
        }
        // The false placeholder is inserted only when the code is absent, and only then is the
        // character judged.
        const auto [known, added] = others.try_emplace(c.unicode(), false);
        if (added)
            known->second = judge(c);
        return known->second;
    };

    std::vector<QListWidgetItem*> rows;
    QListWidgetItem* longest = nullptr;
    qsizetype longestLength = -1;
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        const QString text = item->text();
        // An entry with its own font, or with any non-plain character, keeps the list's normal
        // measuring.
        if (item->data(Qt::FontRole).isValid() || !std::all_of(text.begin(), text.end(), isPlain))
            continue;
        rows.push_back(item);
        // The strict comparison keeps the first of several entries of equal length.
        if (text.size() > longestLength) { // blanks at the end count too
            longestLength = text.size();
            longest = item;
        }
    }
    if (longest == nullptr)
        return;
    const QSignalBlocker block(&list);
    // Measured as the list measures it, not by a size given before.
    longest->setData(Qt::SizeHintRole, QVariant());
    const QSize size = list.sizeHintForIndex(list.indexFromItem(longest));
    for (QListWidgetItem* item : rows)
        item->setSizeHint(size);
}

std::function<void(const std::string& fileName)> SampleCopyProgress(QLabel& info, bool french) {
    // The throttle lives inside the mutable lambda, so each returned callback keeps its own
    // repaint timing across calls.
    return [&info, french, shown = RepaintThrottle()](const std::string& file) mutable {
        info.setText(ToQString((french ? "Copie du sample [" : "Copying sample [") + file +
                               (french ? "] en cours..." : "]...")));
        shown.repaint(info);
    };
}

} // namespace bruitel
