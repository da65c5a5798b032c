/*
 * Tests FindSound, which takes one search step from a current entry up or down the sound list,
 * along with HasZeroNumberValue and UpperCase1252. SearchModel builds thirty lines and list
 * entries with a few distinct names, one line with an accented first letter, two marked entries
 * and one protected sound. Each case expects the index found or nothing.
 */
#include "soundtable/Search.h"

#include "common/Windows1252.h"
#include "soundtable/SoundTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

// Thirty sounds; sound 27 is protected while protection is on. Sound 3 names the sample
// door12, sound 12 is named DOOR_OPEN, sounds 5 and 20 are marked.
SoundTableModel SearchModel(bool protectionOn = true) {
    SoundTableModel model;
    SetEmptySoundIds(model, !protectionOn);
    for (int i = 0; i < 30; ++i) {
        // Every line but 14 ends in "#cd", so a line search for it stops at the first entry
        // examined.
        std::string line = "SOUND_" + std::to_string(i) + ":\tsample\tVOL10\t#cd";
        if (i == 3)
            line = "GATE:\tdoor12\tVOL10\t#cd";
        if (i == 12)
            line = "DOOR_OPEN:\tdoor1\tVOL10\t#cd";
        if (i == 14)
            line = "\xC9TANG:\tpond\tVOL10"; // ÉTANG
        model.LiText.push_back(line);
        // The entry text comes from SoundListEntry with the sound's empty state. Marked entries
        // get LetterMark appended, which the ":[OK]" cases find at 5 and 20 only.
        SoundListItem item{SoundListEntry(i, line, IsEmptySound(model, i)), false};
        if (i == 5 || i == 20) {
            item.Text += LetterMark;
            item.Ticked = true;
        }
        model.SoundList.push_back(item);
    }
    return model;
}

// One FindSound call: start index (-1 for none), text, direction, case sensitivity and the
// expected index or nullopt.
struct SearchCase {
    int current;
    std::string text;
    SearchDirection direction;
    bool caseSensitive;
    std::optional<std::size_t> expected;
};

class FindSoundTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindSoundTest, OneStep) {
    const SearchCase& c = GetParam();
    // A new model is built for each call, so no case depends on another.
    EXPECT_EQ(FindSound(SearchModel(), c.current, c.text, c.direction, c.caseSensitive),
              c.expected);
}

constexpr auto Down = SearchDirection::Down;
constexpr auto Up = SearchDirection::Up;

INSTANTIATE_TEST_SUITE_P(
    Search, FindSoundTest,
    ::testing::Values(
        // no selection: down starts at entry 0, up finds nothing
        SearchCase{-1, "", Down, false, 0}, SearchCase{-1, "", Up, false, std::nullopt},
        // the current entry is never examined; the list does not wrap round
        SearchCase{0, "", Down, false, 1}, SearchCase{29, "", Down, false, std::nullopt},
        SearchCase{0, "", Up, false, std::nullopt},
        SearchCase{12, "DOOR", Down, false, std::nullopt},
        SearchCase{12, "DOOR_OPEN", Up, false, std::nullopt},
        // protected sounds are passed over
        SearchCase{26, "", Down, false, 28}, SearchCase{28, "", Up, false, 26},
        SearchCase{0, "27", Down, false, std::nullopt},
        // the marked entries
        SearchCase{-1, ":[OK]", Down, false, 5}, SearchCase{5, ":[OK]", Down, false, 20},
        SearchCase{20, ":[OK]", Down, false, std::nullopt}, SearchCase{29, ":[OK]", Up, false, 20},
        // case
        SearchCase{-1, "door_open", Down, false, 12},
        SearchCase{-1, "door_open", Down, true, std::nullopt},
        SearchCase{-1, "\xE9tang", Down, false, 14}, // étang finds ÉTANG
        // a number searches the entries only; other texts the lines too
        SearchCase{-1, "12", Down, false, 12}, SearchCase{-1, "door12", Down, false, 3},
        SearchCase{-1, "#cd", Down, true, 0}, SearchCase{-1, "0", Down, false, 0},
        SearchCase{-1, "pond", Down, true, 14}));

// With protection off, sound 27 is reached both by stepping from 26 and by searching its number.
TEST(FindSound, ProtectedSoundsAreSearchedWhileEditingIsAllowed) {
    EXPECT_EQ(FindSound(SearchModel(false), 26, "", Down, false), 27u);
    EXPECT_EQ(FindSound(SearchModel(false), 0, "27", Down, false), 27u);
}

TEST(FindSound, EmptyListAndOddIndexes) {
    SoundTableModel empty;
    EXPECT_EQ(FindSound(empty, -1, "", Down, false), std::nullopt);
    // A start past the end searching up behaves as from the end, giving 29. A negative start
    // searching down behaves as -1, giving 0.
    EXPECT_EQ(FindSound(SearchModel(), 500, "", Up, false), 29u);
    EXPECT_EQ(FindSound(SearchModel(), -7, "", Down, false), 0u);
}

// Only a number at the start counts, after blanks: " 5x" is 5, so false. Text with no leading
// number, such as "door" or "x1", counts as zero, and 1e-9 is not zero.
TEST(HasZeroNumberValue, LeadingNumberOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},    {"door", true},  {"0", true},     {"  0.00", true}, {"-0", true},
        {"0e5", true}, {".", true},     {"12", false},   {" 5x", false},   {"-3", false},
        {".5", false}, {"0.05", false}, {"1e-9", false}, {"x1", true},
    };
    // The text is streamed on failure so the failing input is named.
    for (const auto& [text, zero] : cases)
        EXPECT_EQ(HasZeroNumberValue(text), zero) << text;
}

TEST(UpperCase1252, AccentedLettersToo) {
    EXPECT_EQ(UpperCase1252("ab\xE0\xE9\x9C\xFF\xF7\xDF"), "AB\xC0\xC9\x8C\x9F\xF7\xDF");
}

} // namespace
} // namespace bruitel
