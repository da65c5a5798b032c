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

// A line edited by hand: a double quote typed into a field is dropped from it, every record
// stays on its own line whatever the line holds, and the rewrite writes what was read.
TEST(DoublesRewrite, AQuoteTypedIntoAFieldIsDroppedAndTheRecordsStayAligned) {
    const DoubleRecord first{2, "OK ", "   ", "A:", "a", ""};
    const DoubleRecord last{3, "   ", "GEN", "B:", "b", "#cd"};
    struct Case {
        const char* label;
        std::string line;
        DoubleRecord read;
    };
    const Case cases[] = {
        {"quote in the name",
         R"(1,"OK ","GEN","DOOR"OPEN:   ","s","#ab")",
         {1, "OK ", "GEN", "DOOROPEN:   ", "s", "#ab"}},
        {"quotes and a comma in the name",
         R"(1,"OK ","GEN","SAY "HI," THERE:","s","#ab")",
         {1, "OK ", "GEN", "SAY HI, THERE:", "s", "#ab"}},
        {"quote in the samples",
         R"(1,"OK ","GEN","N:","door1 "door2  ","#ab")",
         {1, "OK ", "GEN", "N:", "door1 door2  ", "#ab"}},
        {"quote in the letters",
         R"(1,"OK ","GEN","N:","s","#a"b")",
         {1, "OK ", "GEN", "N:", "s", "#ab"}},
        {"letters left open",
         R"(1,"OK ","GEN","N:","s","#ab)",
         {1, "OK ", "GEN", "N:", "s", "#ab"}},
        {"quote in the mark", R"(1,"O"K ","GEN","N:","s","")", {1, "OK ", "GEN", "N:", "s", ""}},
        {"name written without quotes",
         R"(1,"OK ","GEN",SAY "HI":,"s","#ab")",
         {1, "OK ", "GEN", "SAY HI:", "s", "#ab"}},
        {"blanks around the fields",
         R"(1, "OK " ,"GEN"  ,"N:","s" , "#ab"  )",
         {1, "OK ", "GEN", "N:", "s", "#ab"}},
        {"a comma left out", R"(1,"OK ""GEN","N:","s","#ab")", {1, "OK GEN", "N:", "s", "#ab", ""}},
    };
    for (const Case& c : cases) {
        for (const std::string end : {"\r\n", "\n", "\r"}) {
            const std::string file =
                FormatDoublesFile({first}) + c.line + end + FormatDoublesFile({last});
            const Result<std::vector<DoubleRecord>> read = ParseDoublesFile(file);
            ASSERT_TRUE(read.ok());
            EXPECT_EQ(read.value(), (std::vector<DoubleRecord>{first, c.read, last})) << c.label;
            // The marks in force are those of each line, and the editor writes back what it read.
            EXPECT_EQ(LoadApplyMarks(read.value(), {})[3], "   ") << c.label;
            const auto written = WithApplyMarks(read.value(), {true, false, true});
            ASSERT_TRUE(written.ok()) << c.label;
            EXPECT_EQ(ParseDoublesFile(FormatDoublesFile(written.value())).value(), written.value())
                << c.label;
        }
    }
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
