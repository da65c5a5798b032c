#include "exchange/ExchangeLists.h"

#include "widgets/DialogParts.h"
#include "widgets/ReadableCheckBoxes.h"
#include "widgets/RepaintThrottle.h"
#include "widgets/Text1252.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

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
    const QSignalBlocker block(&list);
    auto* item = new QListWidgetItem(ToQString(text), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool IsTicked(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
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

std::function<void(const std::string& fileName)> SampleCopyProgress(QLabel& info, bool french) {
    return [&info, french, shown = RepaintThrottle()](const std::string& file) mutable {
        info.setText(ToQString((french ? "Copie du sample [" : "Copying sample [") + file +
                               (french ? "] en cours..." : "]...")));
        shown.repaint(info);
    };
}

} // namespace bruitel
