/*
 * Pins the text helpers down by example: PadNumber pads with the first fill character after the
 * sign, TrimTrailingSpaces drops only trailing spaces, WholeNumberValue reads a leading number
 * rounding halves to even and saturating, EndsWithIgnoringCase folds only ASCII letters, and
 * WordsBetweenBlanks splits at spaces alone. Each test is independent.
 */
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {
namespace {

// Only the first fill character is used, and an empty fill pads with spaces; a width of zero or
// below adds nothing.
TEST(PadNumberTest, PadsWithTheFirstFillCharacter) {
    EXPECT_EQ(PadNumber(5, 2, "0"), "05");
    EXPECT_EQ(PadNumber(-5, 2, "0"), "-05"); // the sign does not count toward the width
    EXPECT_EQ(PadNumber(42, 3, " "), " 42");
    EXPECT_EQ(PadNumber(7, 3, "xyz"), "xx7");
    EXPECT_EQ(PadNumber(0, 2, "0"), "00");
    EXPECT_EQ(PadNumber(123, 2, "0"), "123"); // wider than the width: nothing cut
    EXPECT_EQ(PadNumber(5, 0, "0"), "5");
    EXPECT_EQ(PadNumber(5, -3, "0"), "5");
    EXPECT_EQ(PadNumber(5, 3, ""), "  5");
    // INT_MIN, whose magnitude does not fit in an int, must come out exactly as std::to_string
    // gives it.
    EXPECT_EQ(PadNumber(std::numeric_limits<int>::min(), 2, "0"),
              std::to_string(std::numeric_limits<int>::min()));
}

// Only trailing spaces are removed: leading blanks and a final TAB stay.
TEST(TrimTrailingSpacesTest, RemovesOnlyTrailingBlanks) {
    EXPECT_EQ(TrimTrailingSpaces("abc   "), "abc");
    EXPECT_EQ(TrimTrailingSpaces("  a b "), "  a b");
    EXPECT_EQ(TrimTrailingSpaces("abc\t "), "abc\t"); // a TAB stays
    EXPECT_EQ(TrimTrailingSpaces("    "), "");
    EXPECT_EQ(TrimTrailingSpaces(""), "");
}

struct NumberCase {
    const char* text;
    long long expected;
};

class WholeNumberValueTest : public testing::TestWithParam<NumberCase> {};

// The text is streamed on failure, so the case can be identified.
TEST_P(WholeNumberValueTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(WholeNumberValue(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberValueTest,
    testing::Values(NumberCase{"05", 5}, NumberCase{"  7x", 7}, NumberCase{"\t 12", 12},
                    NumberCase{"-05", -5}, NumberCase{"+3", 3}, NumberCase{"5-", 5},
                    NumberCase{"", 0}, NumberCase{"  ", 0}, NumberCase{"ab", 0}, NumberCase{"-", 0},
                    NumberCase{"- 5", 0}, NumberCase{".", 0}, NumberCase{"x5", 0},
                    NumberCase{"\t", 0},
                    // nearest whole number, a half going to the even one
                    NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"0.5", 0},
                    NumberCase{".5", 0}, NumberCase{"1.5", 2}, NumberCase{"-2.5", -2},
                    NumberCase{"-3.5", -4}, NumberCase{"2.51", 3}, NumberCase{"2.500", 2},
                    NumberCase{"2.4999", 2}, NumberCase{"2.6", 3}, NumberCase{"7.", 7},
                    NumberCase{"-0.4", 0},
                    // saturates instead of overflowing
                    NumberCase{"99999999999999999999999", std::numeric_limits<long long>::max()},
                    NumberCase{"-99999999999999999999999", -std::numeric_limits<long long>::max()},
                    NumberCase{"9223372036854775807.9", std::numeric_limits<long long>::max()}));

} // namespace
} // namespace bruitel

namespace bruitel {
namespace {

TEST(EndsWithIgnoringCase, ComparesTheEndingInAnyCase) {
    EXPECT_TRUE(EndsWithIgnoringCase("door.WAV", ".wav"));
    EXPECT_TRUE(EndsWithIgnoringCase("LEVEL.sfx", ".SFX"));
    EXPECT_TRUE(EndsWithIgnoringCase(".wav", ".wav"));
    EXPECT_FALSE(EndsWithIgnoringCase("wav", ".wav"));
    EXPECT_FALSE(EndsWithIgnoringCase("door.wave", ".wav"));
    // A byte above 127 is not folded, so it does not match 'a'.
    EXPECT_FALSE(EndsWithIgnoringCase("door.W\xC1V", ".wav")); // only ASCII letters fold
}

// Only spaces separate words: runs of them yield no empty words, and a TAB stays inside its word.
TEST(WordsBetweenBlanks, SplitsAtBlanksAndSkipsEmptyWords) {
    using Words = std::vector<std::string_view>;
    const struct {
        std::string_view text;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"#a", {"#a"}},
        {"#a #b", {"#a", "#b"}},
        {" #a  #b ", {"#a", "#b"}},
        {"RAD20\tX VOL10", {"RAD20\tX", "VOL10"}}, // a TAB stays in its word
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordsBetweenBlanks(c.text), c.words) << '"' << c.text << '"';
}

} // namespace
} // namespace bruitel
