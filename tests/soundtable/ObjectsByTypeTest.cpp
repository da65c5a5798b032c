// The object table grouped by type, as the object picker reads it.

#include "TableText.h"
#include "soundtable/DataFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

using testing::CrLf;
using testing::ObjectLine;

TEST(ObjectsByType, GroupsObjectsUnderTheirTypesInFileOrder) {
    const std::string content = CrLf({
        "** comment before the first type",
        "Stray                     1  007", // before any header: never listed
        "* Traps / Pièges",
        "Spike trap                2  104 105",
        "** comment between objects",
        "Boulder                   1  033",
        "* Lara / Lara",
        "LARA                      1  000",
    });
    // Only objects after a "*" header are grouped. The "Stray" row comes before any header and is
    // dropped. Lines starting "**" are passed over without ending the current type, so "Boulder"
    // still lands under Traps after the comment between objects.
    const std::vector<ObjectType> types = ParseObjectsByType(content);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].EnglishName, "Traps");
    EXPECT_EQ(types[0].FrenchName, "Pièges");
    ASSERT_EQ(types[0].Objects.size(), 2u);
    // The ID field "033" reads as the number 33. Leading zeros are dropped, and the count 2 reads
    // exactly the two fields 104 and 105.
    EXPECT_EQ(types[0].Objects[0], (TypedObject{"Spike trap", {104, 105}}));
    EXPECT_EQ(types[0].Objects[1], (TypedObject{"Boulder", {33}}));
    EXPECT_FALSE(types[0].IsLara());
    // Both names of the second header are "Lara", so the test does not depend on which language
    // DisplayName(true) picks.
    EXPECT_EQ(types[1].DisplayName(true), "Lara");
    EXPECT_TRUE(types[1].IsLara());
    // The field "000" is the sound 0, not an empty list.
    EXPECT_EQ(types[1].Objects[0].SoundIds, std::vector<int>{0});
}

struct HeaderCase {
    const char* line;
    const char* english;
    const char* french;
};

TEST(ObjectsByType, TypeHeaderNamesAtTheirColumns) {
    const HeaderCase cases[] = {
        {"* Traps / Pièges", "Traps", "Pièges"},
        // the French name keeps its trailing blanks and stops after 30 characters
        {"* Doors / Portes  ", "Doors", "Portes  "},
        {"* Long / 123456789012345678901234567890XYZ", "Long", "123456789012345678901234567890"},
        // the first "/" ends the English name, with or without a blank around it
        {"* Lights/torches / Lumières", "Lights", "torches / Lumières"},
        {"* Wide   /  Large", "Wide", " Large"},
        // no "/": the text from column 3 in both languages
        {"* Creatures   ", "Creatures", "Creatures"},
        // nothing before the "/"
        {"* / Rien", "", "Rien"},
        {"* /", "", ""},
    };
    // Each header is parsed alone with a CR LF ending. The English name loses its trailing blanks
    // while the French name keeps them. One blank after the "/" is dropped, so "Wide   /  Large"
    // gives "Wide" and " Large".
    for (const HeaderCase& c : cases) {
        const std::vector<ObjectType> types = ParseObjectsByType(std::string(c.line) + "\r\n");
        // Streaming c.line labels each failure with the header that produced it.
        ASSERT_EQ(types.size(), 1u) << c.line;
        EXPECT_EQ(types[0].EnglishName, c.english) << c.line;
        EXPECT_EQ(types[0].FrenchName, c.french) << c.line;
    }
}

struct IdCase {
    const char* what;
    std::string line;
    std::vector<int> ids;
};

TEST(ObjectsByType, SoundIdFields) {
    const IdCase cases[] = {
        {"two IDs", ObjectLine("Torch", " 2", {"104", "105"}), {104, 105}},
        {"ID 000 is the sound 0", ObjectLine("Torch", " 1", {"000"}), {0}},
        {"count 0", ObjectLine("Torch", " 0", {"104"}), {}},
        {"blank count", ObjectLine("Torch", "  ", {"104"}), {}},
        {"IDs past the count are not read", ObjectLine("Torch", " 1", {"104", "105"}), {104}},
        // a short row: the missing fields are no sound, not the sound 0
        {"count above the IDs written", ObjectLine("Torch", " 4", {"104", "105"}), {104, 105}},
        {"blank field in the middle", ObjectLine("Torch", " 3", {"104", "   ", "106"}), {104, 106}},
        {"blanks inside a field are ignored", ObjectLine("Torch", " 1", {" 7 "}), {7}},
        {"digits with blanks between", ObjectLine("Torch", " 1", {"1 2"}), {12}},
        {"count with a blank", ObjectLine("Torch", "1 ", {"009"}), {9}},
        {"line ending after the count", "Torch                     2", {}},
        {"name only", "Torch", {}},
    };
    // The count, given to ObjectLine as two characters, caps how many ID fields are read. Blanks
    // are removed before the digits are read, so "1 " counts 1 and "1 2" reads 12. A blank count,
    // or a row that stops before its fields, gives no IDs.
    for (const IdCase& c : cases) {
        // The minimal "* T / T" header makes each row the single object of a single type.
        const std::vector<ObjectType> types = ParseObjectsByType("* T / T\r\n" + c.line + "\r\n");
        ASSERT_EQ(types.size(), 1u) << c.what;
        ASSERT_EQ(types[0].Objects.size(), 1u) << c.what;
        EXPECT_EQ(types[0].Objects[0].Name, "Torch") << c.what;
        EXPECT_EQ(types[0].Objects[0].SoundIds, c.ids) << c.what;
    }
}

TEST(ObjectsByType, CountAboveTwentyReadsTwentyIds) {
    std::vector<std::string> fields;
    // Builds 25 three-digit fields, "001" to "025", so each ID read equals its position.
    for (int k = 1; k <= 25; ++k)
        fields.push_back(std::string(k < 10 ? "00" : "0") + std::to_string(k));
    const std::vector<ObjectType> types =
        ParseObjectsByType("* T / T\r\n" + ObjectLine("Many", "99", fields) + "\r\n");
    // A count of 99 stops at MaxIdsPerObject. Since the IDs run 1, 2, 3, …, a last ID of 20 shows
    // that twenty fields were read.
    ASSERT_EQ(types[0].Objects[0].SoundIds.size(), MaxIdsPerObject);
    EXPECT_EQ(types[0].Objects[0].SoundIds.back(), 20);
}

TEST(ObjectsByType, BlankNameEndsTheListedNamesButIsKept) {
    const std::vector<ObjectType> types = ParseObjectsByType(CrLf({
        "* T / T",
        ObjectLine("First", " 1", {"001"}),
        "",         // an empty line is passed over
        "        ", // so is a line of blanks
        ObjectLine("", " 1", {"002"}),
        ObjectLine("After", " 1", {"003"}),
    }));
    ASSERT_EQ(types[0].Objects.size(), 3u);
    EXPECT_EQ(types[0].Objects[1].Name, "");
    EXPECT_EQ(types[0].Objects[1].SoundIds, std::vector<int>{2});
    // Empty and all-blank lines add no object, but a row with an empty name is a real object.
    // ListedNames stops at it, so "After" stays in Objects yet is not listed.
    EXPECT_EQ(types[0].ListedNames(), std::vector<std::string>{"First"});
}

TEST(ObjectsByType, RecordsBeyondTheBoundsAreIgnored) {
    std::vector<std::string> lines;
    for (int t = 1; t <= 11; ++t) {
        lines.push_back("* Type" + std::to_string(t) + " / Type" + std::to_string(t));
        const int objects = t == 1 ? 45 : 1;
        for (int o = 1; o <= objects; ++o)
            lines.push_back(
                ObjectLine("T" + std::to_string(t) + "O" + std::to_string(o), " 1", {"001"}));
    }
    const std::vector<ObjectType> types = ParseObjectsByType(CrLf(lines));
    // Eleven headers give MaxObjectTypes types, the last being Type9, so the limit is nine. Of the
    // first type's 45 objects the last kept is T1O40, so MaxObjectsPerType is 40.
    ASSERT_EQ(types.size(), MaxObjectTypes);
    EXPECT_EQ(types.back().EnglishName, "Type9");
    ASSERT_EQ(types[0].Objects.size(), MaxObjectsPerType);
    EXPECT_EQ(types[0].Objects.back().Name, "T1O40");
    // the objects of the tenth and eleventh types do not land in the ninth
    ASSERT_EQ(types[8].Objects.size(), 1u);
    EXPECT_EQ(types[8].Objects[0].Name, "T9O1");
}

TEST(ObjectsByType, OddContentDoesNotCrash) {
    EXPECT_TRUE(ParseObjectsByType("").empty());
    EXPECT_TRUE(ParseObjectsByType("\r\n\n  \r\n").empty());
    EXPECT_TRUE(ParseObjectsByType("no header at all\r\n").empty());
    // A bare "* " header still opens a type, with both names empty.
    EXPECT_EQ(ParseObjectsByType("* \r\n").size(), 1u);
    // A 1 MiB line with no line end is read as one object whose name is cut to its first 25
    // characters.
    const std::vector<ObjectType> big = ParseObjectsByType("* T / T\n" + std::string(1 << 20, 'z'));
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].Objects[0].Name, std::string(25, 'z'));
    // LF endings read like CR LF
    EXPECT_EQ(ParseObjectsByType("* A / B\nX                         1  005\n"),
              ParseObjectsByType("* A / B\r\nX                         1  005\r\n"));
}

} // namespace
} // namespace bruitel
