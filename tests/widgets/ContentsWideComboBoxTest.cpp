#include "widgets/ContentsWideComboBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace bruitel {
namespace {

// Sized as Qt's combo box adjusted to its contents, at every change of the entries, and the
// layout it stands in follows at once.
TEST(ContentsWideComboBox, SizedAsQtAdjustsToContents) {
    // Each box in a row of its own, beside a stretch.
    QWidget window;
    auto* rows = new QVBoxLayout(&window);
    auto* box = new ContentsWideComboBox;
    auto* reference = new QComboBox;
    reference->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QComboBox* b : {static_cast<QComboBox*>(box), reference}) {
        auto* row = new QHBoxLayout;
        row->addWidget(b);
        row->addStretch(1);
        rows->addLayout(row);
    }
    window.resize(600, 80);
    window.show();

    const std::function<void(QComboBox&)> steps[] = {
        [](QComboBox&) {},
        [](QComboBox& b) { b.addItem(QStringLiteral("CASTLE")); },
        [](QComboBox& b) {
            b.addItems({QStringLiteral("DESERT"), QStringLiteral("W")});
        },
        [](QComboBox& b) { b.setItemText(2, QStringLiteral("A MUCH LONGER WAD NAME")); },
        [](QComboBox& b) { b.removeItem(2); },
        [](QComboBox& b) { b.clear(); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change(*box);
        change(*reference);
        SCOPED_TRACE(step++);
        EXPECT_EQ(box->sizeHint(), reference->sizeHint());
        EXPECT_EQ(box->minimumSizeHint(), reference->minimumSizeHint());
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(box->size(), reference->size());
    }
    EXPECT_GT(box->width(), 0);
}

} // namespace
} // namespace bruitel
