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

TEST(DoublesRewrite, RefusesAFieldThatCouldNotBeWrittenBack) {
    // A field read without quotes can hold a double quote, in any of the fields written back
    // as read; a quote in the mark does not matter, the mark is replaced.
    const std::vector<std::string> files = {
        "1,\"OK \",GEN\"x,\"N\",\"s\",\"ab\"\r\n",
        "1,\"OK \",\"GEN\",SAY \"HI\":,\"s\",\"ab\"\r\n",
        "1,\"OK \",\"GEN\",\"N\",s\"1,\"ab\"\r\n",
        "1,\"OK \",\"GEN\",\"N\",\"s\",#a\"b\r\n",
    };
    for (const std::string& file : files) {
        const Result<std::vector<DoubleRecord>> read =
            ParseDoublesFile("2,\"OK \",\"\",\"A\",\"a\",\"\"\r\n" + file);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.value().size(), 2u) << file;
        const auto written = WithApplyMarks(read.value(), {true, false});
        ASSERT_FALSE(written.ok()) << file;
        EXPECT_EQ(written.error(), "record 2 holds a double quote");
    }
    const auto markOnly = WithApplyMarks({{3, "O\"K", "GEN", "N", "s", ""}}, {true});
    ASSERT_TRUE(markOnly.ok());
    EXPECT_EQ(markOnly.value()[0].ApplyMark, "OK ");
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
