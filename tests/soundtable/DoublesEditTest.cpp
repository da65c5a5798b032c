// The doubles editor's rewrite of Bruitel.tod: only the apply marks change.

#include "soundtable/DataFiles.h"

#include "FixtureBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;

TEST(DoublesRewrite, NoChangeGivesTheFileBackByteForByte) {
    FixtureOptions options;
    const FixtureReport plan = FixtureBuilder(options).Plan();
    ASSERT_FALSE(plan.Doubles.empty());
    const std::string file = FormatDoublesFile(plan.Doubles);
    const Result<std::vector<DoubleRecord>> read = ParseDoublesFile(file);
    ASSERT_TRUE(read.ok());
    std::vector<bool> ticks;
    for (const DoubleRecord& record : read.value())
        ticks.push_back(record.ApplyMark == "OK ");
    const auto written = WithApplyMarks(read.value(), ticks);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(FormatDoublesFile(written.value()), file);
}

TEST(DoublesRewrite, OnlyTheMarksChangeWhateverTheFieldLengths) {
    // A short name, a long sample list, an odd mark and a negative ID go back as read.
    const std::vector<DoubleRecord> records{
        {7, "OK ", "GEN", "DOOR", "door_open door_close extra_long_name_x", "ab"},
        {42, "OK", "   ", "A name of exactly 24 chr", "s1", ""},
        {-3, "ok ", "GEN", "N", "", "cd ef"}};
    const auto written = WithApplyMarks(records, {false, true, true});
    ASSERT_TRUE(written.ok());
    std::vector<DoubleRecord> expected = records;
    expected[0].ApplyMark = "   ";
    expected[1].ApplyMark = "OK ";
    expected[2].ApplyMark = "OK ";
    EXPECT_EQ(written.value(), expected);
    EXPECT_EQ(ParseDoublesFile(FormatDoublesFile(written.value())).value(), expected);
    EXPECT_FALSE(WithApplyMarks(records, {true}).ok());
}

TEST(DoublesRewrite, RowsAndPaddedIds) {
    EXPECT_EQ(PadSoundId(7), "  7");
    EXPECT_EQ(PadSoundId(42), " 42");
    EXPECT_EQ(PadSoundId(369), "369");
    EXPECT_EQ(PadSoundId(-5), "  5");
    EXPECT_EQ(DoubleRow({12, "OK ", "   ", "NAME", "SMP", ""}), " 12: NAME SMP");
}

} // namespace
} // namespace bruitel
