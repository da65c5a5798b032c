// Check boxes of list entries drawn in the list's colour pair.

#include "widgets/ReadableCheckBoxes.h"

#include "common/Display.h"
#include "qt/CheckBoxPixels.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace bruitel {
namespace {

QColor ToColor(ColorValue value) { // &H00BBGGRR
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// A list with check boxes in colour pair `pair`, coloured as the windows colour their lists;
// entry 0 unticked, entry 1 ticked, entry 2 ticked and selected.
class CheckBoxesInPair : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        const ColorPair pair = DefaultColorPairs()[GetParam()];
        back = ToColor(pair.Back);
        text = ToColor(pair.Text);
        QPalette palette = list.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
                palette.setColor(group, role, back);
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
                palette.setColor(group, role, text);
        }
        list.setPalette(palette);
        for (const char* entry : {"   1: LARA_HIT", "   2: WATER_ROAR", "   3: FIRE_BREAK"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(entry), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(list.count() == 1 ? Qt::Unchecked : Qt::Checked);
        }
        list.setCurrentRow(2);
        list.resize(320, 200);
        list.show();
    }

    QListWidget list;
    QColor back;
    QColor text;
};

TEST_P(CheckBoxesInPair, UntickedAndTickedBoxesStandOutFromTheBackground) {
    UseReadableCheckBoxes(list);
    const QImage unticked = CheckBoxImage(list, 0);
    const QImage ticked = CheckBoxImage(list, 1);
    ASSERT_FALSE(unticked.isNull());
    // the frame of an unticked box is seen; its inside is the background
    EXPECT_GE(StrongestContrast(unticked, back), 3.0);
    EXPECT_LT(StrongestContrast(unticked, back, 4), 1.5);
    // a tick is seen inside the box, also on the selected entry
    EXPECT_GE(StrongestContrast(ticked, back, 4), 3.0);
    EXPECT_GE(StrongestContrast(CheckBoxImage(list, 2), back, 4), 3.0);
}

// What the style alone draws: the fault this mends, seen on the dark pairs.
TEST(CheckBoxes, StyleAloneDrawsUntickedBoxesInShadesOfADarkBackground) {
    QListWidget list;
    const QColor back = ToColor(DefaultColorPairs()[0].Back);
    QPalette palette = list.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, back);
    palette.setColor(QPalette::Text, ToColor(DefaultColorPairs()[0].Text));
    list.setPalette(palette);
    auto* item = new QListWidgetItem(QStringLiteral("   1: LARA_HIT"), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    list.resize(320, 200);
    list.show();
    const double styleAlone = StrongestContrast(CheckBoxImage(list, 0), back);
    UseReadableCheckBoxes(list);
    EXPECT_GT(StrongestContrast(CheckBoxImage(list, 0), back), styleAlone);
}

INSTANTIATE_TEST_SUITE_P(DefaultPairs, CheckBoxesInPair,
                         ::testing::Range<std::size_t>(0, ColorPairCount));

} // namespace
} // namespace bruitel
