/*
 * Checks the record format from both sides. RecordReader splits content into fields, quoted or
 * bare, across CRLF, LF or lone CR line ends, and FormatRecord and WriteRecord produce lines that
 * it reads back. The table-driven cases go through ReadAll, which drains a reader and then checks
 * that every later read reports the end. Separate tests cover numeric reads, which texts the
 * writer cannot keep whole, reading a fixed count of fields, and skipping blank lines.
 */
#include "soundtable/RecordFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

using Fields = std::vector<std::string>;

// Reads every field of the content, one at a time, as a reader of items does.
Fields ReadAll(const std::string& content) {
    // An empty field still comes back as a value, so only the end of the content stops this loop.
    // For example, "a,\r\n" yields "a" and then "".
    RecordReader reader(content);
    Fields fields;
    while (std::optional<std::string> field = reader.ReadField())
        fields.push_back(*field);
    // Once the end is met, every further read reports it.
    EXPECT_TRUE(reader.AtEnd());
    // Both read kinds are checked after the end, because callers mix ReadField and ReadNumber on
    // one reader.
    EXPECT_FALSE(reader.ReadField().has_value());
    EXPECT_FALSE(reader.ReadNumber().has_value());
    return fields;
}

// The label names the generated test and is printed when a case fails. The expected fields are
// compared as a whole vector, so both their count and their order matter.
struct ReadCase {
    const char* label;
    std::string content;
    Fields expected;
};

class RecordReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(RecordReaderTest, ReadsFieldsInOrder) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.content), c.expected) << c.label;
}

// Some cases are less obvious. Blanks before a field are skipped, but blanks after a bare field
// are kept ("b "). Text between a closing quote and the next comma is dropped. In
// "\"abc\r\n\"d\"\r\n\"e\"", the second quote closes the first field as "abc\r\n", the d and its
// quote are dropped as text after the close, and "e" follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordReaderTest,
    testing::Values(
        ReadCase{"comma inside quotes",
                 "\"Doors, part 2\",\"d2\",\"LEVEL1\"\r\n",
                 {"Doors, part 2", "d2", "LEVEL1"}},
        ReadCase{"empty text field", "\"\",\"x\"\r\n", {"", "x"}},
        ReadCase{"bare numbers", "-1,42,0\r\n", {"-1", "42", "0"}},
        ReadCase{"one field per line",
                 "\"C:\\\"\r\n\"C:\\trle\\\"\r\n\"ab\"\r\n",
                 {"C:\\", "C:\\trle\\", "ab"}},
        ReadCase{"record split over lines", "\"a\",\"b\"\r\n\"c\"\r\n", {"a", "b", "c"}},
        ReadCase{"LF line ends", "\"a\",1\n\"b\",2\n", {"a", "1", "b", "2"}},
        ReadCase{"lone CR ends a line", "a\rb\r", {"a", "b"}},
        ReadCase{"no final line end", "\"a\",7", {"a", "7"}}, ReadCase{"empty content", "", {}},
        ReadCase{"blanks before fields skipped", "  \"a\",   b ,  3\r\n", {"a", "b ", "3"}},
        ReadCase{"blanks inside quotes kept", "\"  a  \"\r\n", {"  a  "}},
        ReadCase{"text after the closing quote dropped", "\"a\"junk,\"b\"\r\n", {"a", "b"}},
        ReadCase{"blank after the closing quote", "\"a\" ,\"b\"\r\n", {"a", "b"}},
        ReadCase{"quote inside a bare field", "ab\"c,d\r\n", {"ab\"c", "d"}},
        ReadCase{"sample list items",
                 "DOOR1.WAV,door2.wav\r\nFIRE.WAV\r\n",
                 {"DOOR1.WAV", "door2.wav", "FIRE.WAV"}},
        ReadCase{"empty line is an empty field", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ReadCase{"trailing comma", "a,\r\n", {"a", ""}},
        ReadCase{"truncated inside quotes", "\"a\",\"b", {"a", "b"}},
        ReadCase{"unterminated quote runs to the end", "\"abc\r\ndef,ghi", {"abc\r\ndef,ghi"}},
        ReadCase{
            "quote left open ends at the next quote", "\"abc\r\n\"d\"\r\n\"e\"", {"abc\r\n", "e"}},
        ReadCase{"only blanks left", "a\r\n   ", {"a"}},
        ReadCase{"single quote character", "\"", {""}}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        // Test names may hold only letters, digits and underscores, so "comma inside quotes"
        // becomes "comma_inside_quotes". The cast keeps std::isalnum away from negative char
        // values.
        std::string name = info.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

struct NumberCase {
    std::string content;
    long long expected;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, TakesTheNumericValue) {
    // Each case reads a single number from the start of its content.
    RecordReader reader(GetParam().content);
    const std::optional<long long> value = reader.ReadNumber();
    // ASSERT stops the case before the optional is dereferenced when it is empty.
    ASSERT_TRUE(value.has_value()) << GetParam().content;
    EXPECT_EQ(*value, GetParam().expected) << GetParam().content;
}

// Only the leading digits count: "12abc" gives 12. Content with no digits still gives a value, 0.
// A quoted number is read through its quotes. A value beyond the long long range gives the largest
// long long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberTest,
    testing::Values(NumberCase{"-1\r\n", -1}, NumberCase{"  42,", 42}, NumberCase{"\"7\",", 7},
                    NumberCase{"12abc\r\n", 12}, NumberCase{"abc\r\n", 0}, NumberCase{"\r\n", 0},
                    NumberCase{"4227327\r\n", 4227327},
                    NumberCase{"99999999999999999999999,", 9223372036854775807LL}));

// Text goes in quotes and numbers go bare, with commas between them and CRLF after each record. An
// empty record is CRLF alone.
TEST(RecordWriterTest, WritesTextInQuotesAndNumbersBare) {
    EXPECT_EQ(FormatRecord({RecordField::Text("Doors, part 2"), RecordField::Text("d2"),
                            RecordField::Text("LEVEL1")}),
              "\"Doors, part 2\",\"d2\",\"LEVEL1\"\r\n");
    EXPECT_EQ(FormatRecord({RecordField::Number(-1), RecordField::Text(""), RecordField::Number(0),
                            RecordField::Text("  x  ")}),
              "-1,\"\",0,\"  x  \"\r\n");
    EXPECT_EQ(FormatRecord({}), "\r\n");

    // WriteRecord appends to the string it is given and keeps what was already there.
    std::string out = "start\r\n";
    WriteRecord(out, {RecordField::Number(12)});
    WriteRecord(out, {RecordField::Text("OK ")});
    EXPECT_EQ(out, "start\r\n12\r\n\"OK \"\r\n");
}

TEST(RecordWriterTest, WrittenRecordsReadBackWhole) {
    std::string content;
    WriteRecord(content, {RecordField::Text("Doors, part 2"), RecordField::Number(-1),
                          RecordField::Text("")});
    WriteRecord(content, {RecordField::Number(369), RecordField::Text("   ")});

    // The CRLF between the two records is not read as a field, and AtEnd stays false until the
    // last field is taken.
    RecordReader reader(content);
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadField(), "Doors, part 2");
    EXPECT_EQ(reader.ReadNumber(), -1);
    EXPECT_EQ(reader.ReadField(), "");
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadNumber(), 369);
    // The three blanks come back whole because the writer quoted them.
    EXPECT_EQ(reader.ReadField(), "   ");
    EXPECT_TRUE(reader.AtEnd());
}

// A comma survives because quoting keeps it in the field. A double quote, a CRLF or a lone LF
// cannot be written so that it reads back whole.
TEST(RecordWriterTest, TellsWhichTextsCannotBeWrittenWhole) {
    EXPECT_TRUE(CanWriteAsRecordText("Doors, part 2"));
    EXPECT_TRUE(CanWriteAsRecordText(""));
    EXPECT_FALSE(CanWriteAsRecordText("a \"big\" door"));
    EXPECT_FALSE(CanWriteAsRecordText("two\r\nlines"));
    EXPECT_FALSE(CanWriteAsRecordText("two\nlines"));
}

// ReadFields crosses line ends. The second call finds only "d" and "e" before the end, fails, and
// leaves the reader at the end.
TEST(RecordReaderTest, ReadFieldsFailsWhenTheEndComesFirst) {
    RecordReader reader("\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n");
    Fields fields;
    ASSERT_TRUE(reader.ReadFields(3, fields));
    EXPECT_EQ(fields, (Fields{"a", "b", "c"}));
    EXPECT_FALSE(reader.ReadFields(3, fields));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadFields(1, fields));
}

// Blank lines and lines of blanks are skipped whether they end in CRLF or LF, as are the blanks
// before "b". Trailing blank lines leave AtEnd true.
TEST(RecordReaderTest, SkipEmptyLinesStopsAtTheNextRecord) {
    RecordReader reader("\"a\"\r\n\r\n   \r\n\n  \"b\"\r\n  \r\n");
    reader.SkipEmptyLines();
    EXPECT_EQ(reader.ReadField(), "a");
    reader.SkipEmptyLines();
    EXPECT_EQ(reader.ReadField(), "b");
    reader.SkipEmptyLines();
    EXPECT_TRUE(reader.AtEnd());
}

TEST(RecordReaderTest, ReadsAVeryLongLine) {
    // The text is 1 << 20, or 1,048,576, characters. It is read once quoted and once bare on the
    // same line.
    const std::string text(1 << 20, 'x');
    EXPECT_EQ(ReadAll("\"" + text + "\"," + text + "\r\n"), (Fields{text, text}));
    // The same line cut off before its closing quote.
    EXPECT_EQ(ReadAll("\"" + text), (Fields{text}));
}

} // namespace
} // namespace bruitel
