/*
 * Tests the readers and writers of the sound-table data files. These are the reference file of
 * quoted title, letters and WAD fields, and the doubles file with the apply-mark table built from
 * it and a protected-sound list. They also include the fixed-column object table and line files
 * read with CRLF or LF ends. Parsers are checked by round trips through the matching Format
 * function and on hand-edited, truncated or oversized content.
 */
#include "soundtable/DataFiles.h"

#include "TempFolder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bruitel {
namespace {

using testing_support::TempFolder;

// Eleven sound IDs passed as the protected list; the last one is out of ascending order.
const std::vector<int> ProtectedIds{27, 59, 110, 113, 115, 163, 185, 186, 199, 270, 62};

// Pads with spaces up to width, or cuts the text when it is longer, since resize does both.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// --- Reference files ---

TEST(ReferenceFileTest, RoundTripsTitlesWithCommasAndEmptyFields) {
    // A comma inside a title, a record with all fields empty, and leading and trailing spaces must
    // all survive quoting.
    const std::vector<WadReference> refs{
        {"Doors, part 2", "d2", "LEVEL1"}, {"", "", ""}, {"  Spaced  ", "ab", "MY WAD"}};
    const std::string text = FormatReferenceFile(refs);
    // Every field is quoted and separated by a comma, and each record ends in CRLF.
    EXPECT_EQ(text, "\"Doors, part 2\",\"d2\",\"LEVEL1\"\r\n\"\",\"\",\"\"\r\n"
                    "\"  Spaced  \",\"ab\",\"MY WAD\"\r\n");
    const Result<std::vector<WadReference>> parsed = ParseReferenceFile(text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, refs);
}

struct ReferenceCase {
    const char* label;
    std::string content;
    std::vector<WadReference> expected;
};

class ParseReferenceFileTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ParseReferenceFileTest, KeepsTheCompleteRecords) {
    const Result<std::vector<WadReference>> parsed = ParseReferenceFile(GetParam().content);
    ASSERT_TRUE(parsed.ok()) << GetParam().label;
    EXPECT_EQ(*parsed, GetParam().expected) << GetParam().label;
}

// Only complete three-field records are kept: a truncated or cut last record is dropped, and a
// record split over lines is joined. Empty lines, including one holding only spaces, are skipped,
// and a stray double quote or line end inside a field is removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseReferenceFileTest,
    testing::Values(
        ReferenceCase{"empty", "", {}},
        ReferenceCase{"LF only",
                      "\"A\",\"aa\",\"W1\"\n\"B\",\"bb\",\"W2\"\n",
                      {{"A", "aa", "W1"}, {"B", "bb", "W2"}}},
        ReferenceCase{"no final line end", "\"A\",\"aa\",\"W1\"", {{"A", "aa", "W1"}}},
        ReferenceCase{"empty lines between and after records",
                      "\r\n\"A\",\"aa\",\"W1\"\r\n\r\n  \r\n\"B\",\"bb\",\"W2\"\r\n\r\n",
                      {{"A", "aa", "W1"}, {"B", "bb", "W2"}}},
        ReferenceCase{"truncated last record",
                      "\"A\",\"aa\",\"W1\"\r\n\"B\",\"bb\"\r\n",
                      {{"A", "aa", "W1"}}},
        ReferenceCase{
            "cut inside a quote", "\"A\",\"aa\",\"W1\"\r\n\"B\",\"b", {{"A", "aa", "W1"}}},
        ReferenceCase{
            "record split over lines", "\"A\"\r\n\"aa\"\r\n\"W1\"\r\n", {{"A", "aa", "W1"}}},
        ReferenceCase{"one field then the end", "\"A\",\r\n", {}},
        // Hand-edited: what cannot be written back in place is left out on reading.
        ReferenceCase{"double quote inside an unquoted field",
                      "\"Castle\",\"ab\",CASTLE\"2\r\n\"Tomb\",tb\",\"TOMB\"\r\n",
                      {{"Castle", "ab", "CASTLE2"}, {"Tomb", "tb", "TOMB"}}},
        ReferenceCase{"line end inside a quoted field",
                      "\"Cas\r\ntle\",\"ab\",\"W1\"\r\n",
                      {{"Castle", "ab", "W1"}}}));

TEST(ReferenceFileTest, HandEditedFileReadsTheSameOnceRewritten) {
    // Rewritten as read, a field holding a double quote would read back cut at it ("CASTLE").
    const std::string edited = "\"Castle\",\"ab\",CASTLE\"2\r\nTitle \"x\",cd,W\"\"3\r\n";
    const Result<std::vector<WadReference>> read = ParseReferenceFile(edited);
    ASSERT_TRUE(read.ok());
    const Result<std::vector<WadReference>> again = ParseReferenceFile(FormatReferenceFile(*read));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *read);
    EXPECT_EQ(*read,
              (std::vector<WadReference>{{"Castle", "ab", "CASTLE2"}, {"Title x", "cd", "W3"}}));
}

// --- Doubles file and ApplyMarks ---

DoubleRecord Double(int id, std::string mark) {
    // The name is padded to 24 characters and the samples to 32, as the doubles file stores them.
    return DoubleRecord{
        id, std::move(mark), "   ", Padded("DOOR_OPEN:", 24), Padded("door1 door2", 32), "#d2 #g"};
}

TEST(DoublesFileTest, RoundTripsFieldsAtTheirFullWidths) {
    const std::vector<DoubleRecord> records{
        Double(12, "   "), Double(369, "OK "), {0, "OK ", "GEN", Padded("A:", 24), "", ""}};
    const std::string text = FormatDoublesFile(records);
    // The ID is written unquoted and the other five fields quoted at their full widths:
    // "DOOR_OPEN:" is 10 characters plus 14 spaces, making 24, and "door1 door2" is 11 plus 21,
    // making 32.
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "12,\"   \",\"   \",\"DOOR_OPEN:" + std::string(14, ' ') + "\",\"door1 door2" +
                  std::string(21, ' ') + "\",\"#d2 #g\"\r\n");
    const Result<std::vector<DoubleRecord>> parsed = ParseDoublesFile(text);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, records);
}

TEST(DoublesFileTest, KeepsOutOfRangeIdsAndStopsAtATruncatedRecord) {
    const std::string text =
        FormatDoublesFile({Double(-1, "   "), Double(400, "   ")}) + "5,\"   \",\"GEN\"\r\n";
    const Result<std::vector<DoubleRecord>> parsed = ParseDoublesFile(text);
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].SoundId, -1);
    EXPECT_EQ((*parsed)[1].SoundId, 400);
}

TEST(LoadApplyMarksTest, FileMarksThenProtectedSounds) {
    const std::vector<DoubleRecord> doubles{Double(12, "   "), Double(13, "OK "), Double(27, "OK "),
                                            Double(270, "OK ")};

    // Protection off: only the file's marks.
    const ApplyMarkTable open = LoadApplyMarks(doubles, {});
    for (std::size_t id = 0; id < MaxSoundIds; ++id)
        EXPECT_EQ(open[id], id == 12 ? "   " : "OK ") << "sound " << id;

    // Protection on: the eleven protected sounds get "   " whatever the file says.
    const ApplyMarkTable guarded = LoadApplyMarks(doubles, ProtectedIds);
    for (std::size_t id = 0; id < MaxSoundIds; ++id) {
        const bool isProtected = std::find(ProtectedIds.begin(), ProtectedIds.end(),
                                           static_cast<int>(id)) != ProtectedIds.end();
        EXPECT_EQ(guarded[id], (id == 12 || isProtected) ? "   " : "OK ") << "sound " << id;
    }
}

TEST(LoadApplyMarksTest, IgnoresIdsOutsideTheTable) {
    const std::vector<DoubleRecord> doubles{Double(-1, "   "), Double(370, "   "),
                                            Double(369, "   "), Double(0, "XX ")};
    // IDs -1, 370 and 1000, and the protected -5, fall outside the table and are skipped. 369 is
    // the last slot, and 370 slots minus the two set by the file leave 368 "OK ".
    const ApplyMarkTable marks = LoadApplyMarks(doubles, {-5, 370, 1000});
    EXPECT_EQ(marks[369], "   ");
    EXPECT_EQ(marks[0], "XX "); // the file's mark, unchanged
    EXPECT_EQ(std::count(marks.begin(), marks.end(), "OK "), 368);
}

TEST(LoadApplyMarksTest, ReadsTheDoublesFileFromDisk) {
    TempFolder scratch;
    const auto file = scratch.path() / DoublesFileName;
    // One record written through the atomic writer reads back as one line, and the whole-file read
    // parses to the same mark.
    ASSERT_TRUE(WriteFileAtomic(file, FormatDoublesFile({Double(12, "   ")})).ok());
    const Result<std::vector<std::string>> lines = ReadLineFile(file);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines->size(), 1u);
    const Result<std::vector<DoubleRecord>> parsed = ParseDoublesFile(*ReadWholeFile(file));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(LoadApplyMarks(*parsed, ProtectedIds)[12], "   ");
}

// --- Object table ---

TEST(ObjectTableTest, WritesTheTorchLineAtItsColumns) {
    // The name is padded to 25 columns, the count right-aligned in 2, then two spaces and each ID
    // as three digits separated by a space.
    const std::string line = FormatObjectLine("Torch", {104, 105});
    EXPECT_EQ(line, "Torch" + std::string(20, ' ') + " 2  104 105");
    EXPECT_EQ(line.substr(25, 2), " 2");  // columns 26-27
    EXPECT_EQ(line.substr(29, 3), "104"); // columns 30-32
    EXPECT_EQ(line.substr(33, 3), "105"); // columns 34-36

    // Names longer than 25 characters are cut, and a one-digit ID is zero-padded to three.
    EXPECT_EQ(FormatObjectLine("A very long object name beyond 25", {7}),
              "A very long object name b 1  007");
    // Without IDs the line still ends with the count 0 and the two spaces.
    EXPECT_EQ(FormatObjectLine("Empty", {}), Padded("Empty", 25) + " 0  ");
    const std::vector<int> many(25, 1);
    // The count is written as 20 for 25 IDs.
    EXPECT_EQ(FormatObjectLine("Many", many).substr(25, 2), "20");
}

TEST(ObjectTableTest, ListsObjectsWithoutHeadersCommentsAndExcludedNames) {
    std::string content;
    // Lines starting with "*" and empty lines are skipped. Of the remaining lines only Torch,
    // fire_loop and Door come back, while "Flame (big)" and FIRE_LOOP are left out.
    for (const std::string& line :
         {std::string("** Object table"), std::string("* Fire / Feu"),
          FormatObjectLine("Torch", {104, 105}), FormatObjectLine("Flame (big)", {1}),
          FormatObjectLine("FIRE_LOOP", {2}), FormatObjectLine("fire_loop", {3, 4, 5}),
          std::string(""), std::string("*Doors / Portes"), FormatObjectLine("Door", {0, 60})})
        content += line + "\r\n";

    const std::vector<ObjectEntry> objects = LoadObjectTable(content);
    ASSERT_EQ(objects.size(), 3u);

    ObjectEntry torch;
    torch.Name = "Torch";
    torch.Count = 2;
    torch.SoundIds[0] = 104;
    torch.SoundIds[1] = 105;
    EXPECT_EQ(objects[0], torch);

    EXPECT_EQ(objects[1].Name, "fire_loop");
    EXPECT_EQ(objects[1].Count, 3);
    EXPECT_EQ(objects[1].SoundIds[2], 5);
    EXPECT_EQ(objects[2].Name, "Door");
    EXPECT_EQ(objects[2].SoundIds[0], 0);
    EXPECT_EQ(objects[2].SoundIds[1], 60);

    // LF line ends give the same list.
    std::string lf = content;
    // Removes every carriage return, turning CRLF ends into LF.
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    EXPECT_EQ(LoadObjectTable(lf), objects);
}

struct ObjectLineCase {
    const char* label;
    std::string line;
    int count;
    std::vector<int> ids; // the first slots; every later slot holds 0
};

class ObjectLineTest : public testing::TestWithParam<ObjectLineCase> {};

TEST_P(ObjectLineTest, KeepsCountAndIdsInRange) {
    const ObjectLineCase& c = GetParam();
    // Each case is a single line, so exactly one object must come back.
    const std::vector<ObjectEntry> objects = LoadObjectTable(c.line + "\r\n");
    ASSERT_EQ(objects.size(), 1u) << c.label;
    EXPECT_EQ(objects[0].Count, c.count) << c.label;
    for (std::size_t k = 0; k < MaxIdsPerObject; ++k) {
        const int expected = k < c.ids.size() ? c.ids[k] : 0;
        EXPECT_EQ(objects[0].SoundIds[k], expected) << c.label << " slot " << k;
    }
}

std::string TwentyIds() {
    std::string ids;
    for (int k = 1; k <= 20; ++k)
        ids += (k > 1 ? " " : "") + std::to_string(100 + k);
    return ids;
}

// A count above 20 is kept to 20 and a negative one becomes 0, as does a line with no count. IDs
// past the line end read as 0, a cut ID is read as far as it goes, and 999 or -01 are kept as
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectLineTest,
    testing::Values(
        ObjectLineCase{"count 99 kept to 20",
                       Padded("Big", 25) + "99  " + TwentyIds(),
                       20,
                       {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                        111, 112, 113, 114, 115, 116, 117, 118, 119, 120}},
        ObjectLineCase{
            "short line gives 0 for missing IDs", Padded("Short", 25) + " 3  104", 3, {104, 0, 0}},
        ObjectLineCase{"ID cut by the line end", Padded("Cut", 25) + " 2  104 1", 2, {104, 1}},
        ObjectLineCase{"negative count", Padded("Neg", 25) + "-1  104", 0, {}},
        ObjectLineCase{"no count at all", "Lonely", 0, {}},
        ObjectLineCase{"IDs kept as read", Padded("Odd", 25) + " 2  999 -01", 2, {999, -1}}));

TEST(ObjectTableTest, KeepsTheFirstHundredObjects) {
    std::string content;
    // 150 lines, of which only the first MaxObjects are kept, so the list ends at "Object 99" with
    // ID 99.
    for (int i = 0; i < 150; ++i)
        content += FormatObjectLine("Object " + std::to_string(i), {i}) + "\r\n";
    const std::vector<ObjectEntry> objects = LoadObjectTable(content);
    ASSERT_EQ(objects.size(), MaxObjects);
    EXPECT_EQ(objects.front().Name, "Object 0");
    EXPECT_EQ(objects.back().Name, "Object 99");
    EXPECT_EQ(objects.back().SoundIds[0], 99);
}

TEST(ObjectTableTest, OddContentDoesNotCrash) {
    EXPECT_TRUE(LoadObjectTable("").empty());
    EXPECT_TRUE(LoadObjectTable("\r\n\r\n").empty());
    EXPECT_TRUE(LoadObjectTable("* Header only / Seul").empty());
    // A 1 MiB line without spaces or commas gives one object, named by its first 25 characters.
    const std::vector<ObjectEntry> longLine = LoadObjectTable(std::string(1 << 20, 'z'));
    ASSERT_EQ(longLine.size(), 1u);
    EXPECT_EQ(longLine[0].Name, std::string(25, 'z'));
    // A comma splits a line into items, each read as a line of its own.
    const std::vector<ObjectEntry> split = LoadObjectTable("Torch,Lamp\r\n");
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1].Name, "Lamp");
}

// --- Whole-line files ---

TEST(ReadLineFileTest, ReadsCrLfAndLfLines) {
    TempFolder scratch;
    // Trailing spaces and empty lines are kept, and a last line without a line end is still read,
    // so both files give the same four lines.
    const auto crlf = scratch.write("Sounds.txt", "HEADER\r\nA:\ta b\r\n\r\nB:\tc  #d2 \r\n");
    const auto lf = scratch.write("Bruitel.tos", "HEADER\nA:\ta b\n\nB:\tc  #d2 ");
    const std::vector<std::string> expected{"HEADER", "A:\ta b", "", "B:\tc  #d2 "};
    EXPECT_EQ(*ReadLineFile(crlf), expected);
    EXPECT_EQ(*ReadLineFile(lf), expected);
    // A missing file is reported as a failure, not as an empty list.
    EXPECT_FALSE(ReadLineFile(scratch.path() / "missing.txt").ok());
}

} // namespace
} // namespace bruitel
