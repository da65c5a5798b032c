// A check list whose entries are sized at once lays out exactly as one whose entries are each
// measured: the same scroll ranges and steps, every entry at the same place with the same size.

#include "exchange/ExchangeLists.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bruitel {
namespace {

struct RowsCase {
    const char* what;
    std::vector<std::string> rows; // Windows-1252 bytes, as the table holds them
    bool sizedAtOnce;              // some entries take the one size
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.what;
}

// An export line: the ID column, the name and the fixed fields, then the line's letters.
std::string Line(int id, const std::string& name, const std::string& letters) {
    std::string row = " " + std::to_string(id);
    row.resize(6, ' ');
    std::string field = name;
    field.resize(24, ' ');
    return row + field + "door01  door02  VOL80 CH50 PIT0 RAD10  R   " + letters;
}

std::vector<std::string> ManyLines() {
    std::vector<std::string> rows;
    for (int id = 0; id < 60; ++id)
        rows.push_back(Line(id, "SOUND_" + std::to_string(id), std::string(id % 7 * 4, 'x')));
    return rows;
}

class SizeRowsAtOnceTest : public ::testing::TestWithParam<RowsCase> {
protected:
    static std::unique_ptr<QListWidget> Filled(const std::vector<std::string>& rows) {
        std::unique_ptr<QListWidget> list(MakeCheckList(nullptr, "LiLine"));
        list->setGeometry(100, 100, 500, 200);
        for (const std::string& row : rows)
            AddCheckRow(*list, row, true);
        return list;
    }
};

TEST_P(SizeRowsAtOnceTest, LaysOutAsWhenEachEntryIsMeasured) {
    const RowsCase& c = GetParam();
    const std::unique_ptr<QListWidget> measured = Filled(c.rows);
    const std::unique_ptr<QListWidget> sized = Filled(c.rows);
    SizeRowsAtOnce(*sized);
    int given = 0;
    for (int row = 0; row < sized->count(); ++row)
        given += sized->item(row)->data(Qt::SizeHintRole).isValid() ? 1 : 0;
    EXPECT_EQ(given > 0, c.sizedAtOnce);

    for (QListWidget* list : {measured.get(), sized.get()}) {
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    }
    QCoreApplication::processEvents();
    for (const auto bars : {&QListWidget::horizontalScrollBar, &QListWidget::verticalScrollBar}) {
        const QScrollBar* a = (measured.get()->*bars)();
        const QScrollBar* b = (sized.get()->*bars)();
        EXPECT_EQ(b->isVisible(), a->isVisible());
        EXPECT_EQ(b->maximum(), a->maximum());
        EXPECT_EQ(b->pageStep(), a->pageStep());
    }
    for (int row = 0; row < measured->count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sized->visualItemRect(sized->item(row)),
                  measured->visualItemRect(measured->item(row)));
    }
    // Scrolled to the far end, the longest entries end at the same place.
    for (QListWidget* list : {measured.get(), sized.get()}) {
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(sized->grab().toImage(), measured->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SizeRowsAtOnceTest,
    ::testing::Values(
        RowsCase{"ExportLines", ManyLines(), true},
        // The longest text ends in blanks, which take no room: a shorter one is wider.
        RowsCase{
            "TrailingBlanks",
            {Line(1, "A", "#ab"), Line(2, "B", "") + std::string(30, ' '), Line(3, "C", "#ab #cd")},
            true},
        // Windows-1252 letters beyond ASCII, each as wide as the others in a fixed-pitch font.
        RowsCase{"Windows1252",
                 {Line(1, "\x80\x85\x8C\x9C\xC9\xE9\xFF", "#ab"), Line(2, "PORTE", "#ab #cd")},
                 true},
        // A TAB, a control character (a damaged line's odd byte) and a short row: these are
        // measured alone, and one of them is the widest.
        RowsCase{
            "OddCharacters",
            {Line(1, "A", "#ab"), Line(2, "TAB\tHERE", "\t\t\t#ab"), Line(3, "ODD\x81\x9D", "#ab")},
            true},
        RowsCase{"OnlyTabs", {"a\tb", "\t\tc"}, false}, RowsCase{"Empty", {}, false}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace bruitel
