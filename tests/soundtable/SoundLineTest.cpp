/*
 * Tests ParseSoundLine and RebuildSoundLine on lines made of a name ending in ":", a
 * blank-separated sample list, VOL, CH, PIT and RAD values, four one-letter flags and trailing "#"
 * tags. The parser fills a SoundLineRecord of fixed-width fields, keeps words it does not know in
 * three extra strings by where they stood, and keeps over-long names and sample lists whole in
 * FullName and FullSampleNames. The rebuild pads with TABs by field length. Many tests check that
 * parse, rebuild and parse again give the same record, and that a second rebuild gives the same
 * line.
 */
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

// resize pads with blanks, or cuts, to the width, so expected values can be written short and
// compared in field form.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Every fixed field keeps its width whatever the line held.
void expectWidths(const SoundLineRecord& r) {
    EXPECT_EQ(r.NameField.size(), NameFieldWidth);
    EXPECT_EQ(r.SampleField.size(), SampleFieldWidth);
    for (const std::string* f : {&r.VolField, &r.ChField, &r.PitField, &r.RadField}) {
        EXPECT_EQ(f->size(), ValueFieldWidth);
    }
    for (const std::string* f : {&r.FlagP, &r.FlagV, &r.FlagRN, &r.FlagL}) {
        EXPECT_EQ(f->size(), FlagSlotWidth);
    }
    // 72 is the sample field's 32, VOL's 8, four 2-character flag slots and 8 each for CH, PIT and
    // RAD, as the worked example's FixedFieldView shows. The tags follow unpadded.
    EXPECT_EQ(FixedFieldView(r).size(), 72 + r.Letters.size());
}

// Cases with no unknown text leave the last three strings at their empty defaults.
struct ParseCase {
    const char* what;
    std::string line;
    std::string name;                     // NameField without its padding
    std::vector<std::string> samples;     // SampleNameList
    std::string vol, flags, ch, pit, rad; // flags: FlagP FlagV FlagRN FlagL run together
    std::string letters;
    // Text kept outside the fields: ExtraAfterSamples, ExtraAmongFlags, ExtraAfterValues.
    std::string afterSamples = {}, amongFlags = {}, afterValues = {};
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
    return os << c.what;
}

class ParseSoundLineTest : public testing::TestWithParam<ParseCase> {};

// Every field is checked in every case, so a case with unknown words must also say which extra
// string each one went to.
TEST_P(ParseSoundLineTest, FillsEveryField) {
    const ParseCase& c = GetParam();
    const SoundLineRecord r = ParseSoundLine(c.line);
    expectWidths(r);
    // Expected texts are padded here to their field width, so "" stands for an all-blank field.
    EXPECT_EQ(r.NameField, padded(c.name, NameFieldWidth));
    EXPECT_EQ(SampleNameList(r), c.samples);
    // A value is stored as its key plus the sign and two digits: VOL5 → VOL05, PIT-5 → PIT-05,
    // VOL+5 → VOL05. Fractions round half to even, so VOL.5 → VOL00, RAD.6 → RAD01 and PIT-.5 →
    // PIT00 without a sign.
    EXPECT_EQ(r.VolField, padded(c.vol, ValueFieldWidth));
    // The four 2-character slots run together: "P   R" is FlagP "P ", a blank FlagV and FlagRN "R
    // ". R and N share the third slot, and the cases keep N whichever comes first.
    EXPECT_EQ(r.FlagP + r.FlagV + r.FlagRN + r.FlagL, padded(c.flags, 8));
    EXPECT_EQ(r.ChField, padded(c.ch, ValueFieldWidth));
    EXPECT_EQ(r.PitField, padded(c.pit, ValueFieldWidth));
    EXPECT_EQ(r.RadField, padded(c.rad, ValueFieldWidth));
    // Tags are split at "#", TAB and blank and rejoined with single blanks, so "#ab#cd" → "#ab
    // #cd" and "#a##b" → "#a # #b". A "#" inside the name or a sample, or a "#" word before the
    // VOL value, is no tag.
    EXPECT_EQ(r.Letters, c.letters);
    // In the cases below, an unknown word before any VOL value, or on a line with none, goes to
    // ExtraAfterSamples. One after a VOL value goes to ExtraAmongFlags, and a value key seen a
    // second time goes to ExtraAfterValues.
    EXPECT_EQ(r.ExtraAfterSamples, c.afterSamples);
    EXPECT_EQ(r.ExtraAmongFlags, c.amongFlags);
    EXPECT_EQ(r.ExtraAfterValues, c.afterValues);
    // Both lists stay empty for lines within the field widths; the over-long tests below show when
    // they fill.
    EXPECT_TRUE(r.FullName.empty());
    EXPECT_TRUE(r.FullSampleNames.empty());
}

// The same line as in the samples tests, so the parse case and the rebuild test check one exact
// form.
const std::string Door = "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #cd";

// The sample list starts after the name's ":" and one blank or TAB and is split by single blanks.
// Two blanks or a TAB end it, but with neither the list runs to the line's end, so "sVOL50" is a
// sample. A value key counts only at the start of a word, followed at once by a sign, digit or
// "."; "ARCH1", "VOL 5" and "VOLxy" stay words. Values glued together, as in "VOL50CH20", are each
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSoundLineTest,
    testing::Values(
        ParseCase{"worked example",
                  Door,
                  "DOOR_OPEN:",
                  {"door1", "door2"},
                  "VOL50",
                  "P   R",
                  "CH02",
                  "",
                  "RAD10",
                  "#ab #cd"},
        ParseCase{"loose layout",
                  "LARA: a  VOL5 CH7\tPIT-05 RAD10 V L #g",
                  "LARA:",
                  {"a"},
                  "VOL05",
                  "  V   L",
                  "CH07",
                  "PIT-05",
                  "RAD10",
                  "#g"},
        ParseCase{"last sample ends the line: no value found",
                  "X: s1 sVOL50",
                  "X:",
                  {"s1", "sVOL50"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  ""},
        ParseCase{"name and one blank: one empty sample", "X: ", "X:", {}, "", "", "", "", "", ""},
        ParseCase{"name and colon only", "NAME:", "NAME:", {}, "", "", "", "", "", ""},
        ParseCase{"no sample: no value", "NAME:\t\t", "NAME:", {}, "", "", "", "", "", ""},
        ParseCase{"blank then TAB adds no empty sample",
                  "X: a b \tVOL50",
                  "X:",
                  {"a", "b"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  ""},
        ParseCase{"two blanks end the list",
                  "X:a  b VOL10",
                  "X:",
                  {"a"},
                  "VOL10",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "b"},
        ParseCase{"negative pitch", "X: s\tPIT-05\t", "X:", {"s"}, "", "", "", "PIT-05", "", ""},
        ParseCase{"one-digit pitch", "X: s\tPIT7\t", "X:", {"s"}, "", "", "", "PIT07", "", ""},
        ParseCase{"R and N give N", "X: s\tR N\t", "X:", {"s"}, "", "    N", "", "", "", ""},
        ParseCase{"N and R give N", "X: s\tN R\t", "X:", {"s"}, "", "    N", "", "", "", ""},
        ParseCase{
            "#P is not a flag", "X: s\tVOL50\t#P", "X:", {"s"}, "VOL50", "", "", "", "", "#P"},
        // A flag is a word of its one letter anywhere after the samples; a tag is never a flag.
        ParseCase{"flag after a tag holding its letter",
                  "X: s\tVOL50\t#P P ",
                  "X:",
                  {"s"},
                  "VOL50",
                  "P",
                  "",
                  "",
                  "",
                  "#P"},
        ParseCase{"a tag ending in P is no flag",
                  "X: s\tVOL50\t#aP #b",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#aP #b"},
        ParseCase{"loop flag apart and a tag #L before another tag",
                  "WIND:\t\twind01\t\t\t\tVOL35\t      L\t\tPIT-60\t\t#a #L #M",
                  "WIND:",
                  {"wind01"},
                  "VOL35",
                  "      L",
                  "",
                  "PIT-60",
                  "",
                  "#a #L #M"},
        ParseCase{"#ZAP #ca sets no P",
                  "X: s\tVOL50\t#ZAP #ca",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#ZAP #ca"},
        ParseCase{"glued #ZAP#ca sets no P",
                  "X: s\tVOL50\t#ZAP#ca",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#ZAP #ca"},
        ParseCase{"a flag with a tag glued after it",
                  "X:\ts1 s2\tVOL74 CH07\tN#ca",
                  "X:",
                  {"s1", "s2"},
                  "VOL74",
                  "    N",
                  "CH07",
                  "",
                  "",
                  "#ca"},
        // Value keys are read only outside tags.
        ParseCase{"tag #CHx gives no CH",
                  "X: s\tVOL50\t#CHx",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#CHx"},
        ParseCase{"tags #CH and #PIT give no value",
                  "X: s\tVOL50\t#CH #PIT",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#CH #PIT"},
        ParseCase{"tags holding VOL on a line without a VOL value",
                  "X:#aVOL #bVOL #c",
                  "X:",
                  {},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "#aVOL #bVOL #c"},
        ParseCase{"tags holding VOL after a sample",
                  "X: s\t#aVOL #bVOL #c",
                  "X:",
                  {"s"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "#aVOL #bVOL #c"},
        ParseCase{"negative values of every key",
                  "X: s\tVOL-5\tCH-07\tPIT-5\tRAD-1",
                  "X:",
                  {"s"},
                  "VOL-05",
                  "",
                  "CH-07",
                  "PIT-05",
                  "RAD-01",
                  ""},
        ParseCase{"empty name reads its tag", ": #ab", ":", {}, "", "", "", "", "", "#ab"},
        ParseCase{"empty name with a sample", ":\ts\t#ab", ":", {"s"}, "", "", "", "", "", "#ab"},
        // Text the grammar does not know is kept, by where it stood.
        ParseCase{"second sample name after a TAB",
                  "JUMP:\t\tjmp_a\tjmp_b\t\t\tVOL65\t  V \tCH50",
                  "JUMP:",
                  {"jmp_a"},
                  "VOL65",
                  "  V",
                  "CH50",
                  "",
                  "",
                  "",
                  "jmp_b"},
        ParseCase{"unknown flag letters",
                  "X: s\tVOL50\tP V N W p\tCH05",
                  "X:",
                  {"s"},
                  "VOL50",
                  "P V N",
                  "CH05",
                  "",
                  "",
                  "",
                  "",
                  "W p"},
        ParseCase{"a # word before the VOL value is no tag",
                  "X: s\t#ab\tVOL50\t#cd",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#cd",
                  "#ab"},
        ParseCase{"a repeated value",
                  "X: s\tCH05\tVOL50\tCH07",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "CH05",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "CH07"},
        // A value key is a value only at the start of a word and followed right away by a sign
        // or a number; anywhere else its word is kept like any other, by where it stood.
        ParseCase{"a key followed by letters is a word",
                  "X: s\tVOLxy\tP",
                  "X:",
                  {"s"},
                  "",
                  "P",
                  "",
                  "",
                  "",
                  "",
                  "VOLxy"},
        ParseCase{"keys inside words are no values",
                  "X:\t\tdoor1\tARCH1\t\tVOL50\t\tCH20\t\tRAD10\tECHO RADIO\t#ab",
                  "X:",
                  {"door1"},
                  "VOL50",
                  "",
                  "CH20",
                  "",
                  "RAD10",
                  "#ab",
                  "ARCH1",
                  "ECHO RADIO"},
        ParseCase{"a key inside a word before the value is not read",
                  "X: s\tECHO5 xPIT-3\tVOL50 CH07 PIT-03",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "CH07",
                  "PIT-03",
                  "",
                  "",
                  "ECHO5 xPIT-3"},
        ParseCase{"a key then a blank and a number is no value",
                  "X: s\tVOL 5\tCH\t9 #ab",
                  "X:",
                  {"s"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "#ab",
                  "VOL 5 CH 9"},
        ParseCase{"values glued one after the other",
                  "X: s\tVOL50CH20 RAD5PIT-1",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "CH20",
                  "PIT-01",
                  "RAD05",
                  ""},
        ParseCase{"text after the tags of a line without sample",
                  "X:#ab P",
                  "X:",
                  {},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "#ab",
                  "P"},
        ParseCase{"tags without a blank between",
                  "X: s\tVOL50\t#ab#cd",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#ab #cd"},
        ParseCase{"two # in a row give an empty token",
                  "X: s\tVOL50\t#a##b",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#a # #b"},
        ParseCase{"tags ended by TAB and blank",
                  "X: s\tVOL50\t#a\t#b  #c",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#a #b #c"},
        ParseCase{"half goes to even",
                  "X: s\tVOL.5\tRAD.6\tCH9",
                  "X:",
                  {"s"},
                  "VOL00",
                  "",
                  "CH09",
                  "",
                  "RAD01",
                  ""},
        ParseCase{
            "signed half goes to even", "X: s\tPIT-.5", "X:", {"s"}, "", "", "", "PIT00", "", ""},
        ParseCase{"keys without a number",
                  "X: s\tVOLxx\tCH",
                  "X:",
                  {"s"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "VOLxx CH"},
        ParseCase{"values before the samples end are not read",
                  "VOL12: s VOL34\tCH05",
                  "VOL12:",
                  {"s", "VOL34"},
                  "",
                  "",
                  "CH05",
                  "",
                  "",
                  ""},
        ParseCase{"flag letter ending the line is kept",
                  "X: s\tVOL50\tP",
                  "X:",
                  {"s"},
                  "VOL50",
                  "P",
                  "",
                  "",
                  "",
                  ""},
        ParseCase{"letter ending a tag at the end is no flag",
                  "X: s\tVOL50\t#aL",
                  "X:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#aL"},
        ParseCase{"# in the name is no tag",
                  "AB#1:\ts\tVOL50\t#g",
                  "AB#1:",
                  {"s"},
                  "VOL50",
                  "",
                  "",
                  "",
                  "",
                  "#g"},
        ParseCase{
            "# in a sample is no tag", "X:\ts#1\t#g", "X:", {"s#1"}, "", "", "", "", "", "#g"},
        // A tag where the sample list would start is a tag, not a sample, so the line keeps
        // it as a tag and a rebuild never writes it twice.
        ParseCase{
            "tag alone after the name is a tag", "X:\t#ab", "X:", {}, "", "", "", "", "", "#ab"},
        ParseCase{"tag glued to the name", "X:#ab#cd", "X:", {}, "", "", "", "", "", "#ab #cd"},
        ParseCase{"tag after the last sample and one blank",
                  "X: a #b",
                  "X:",
                  {"a"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  "#b"},
        ParseCase{
            "name holding # with nothing after it", "AB#cd:", "AB#cd:", {}, "", "", "", "", "", ""},
        ParseCase{"sample holding # and no VOL",
                  "X: a#b c\tP\t#g",
                  "X:",
                  {"a#b", "c"},
                  "",
                  "P",
                  "",
                  "",
                  "",
                  "#g"},
        ParseCase{"name of 24 characters fits",
                  "ABCDEFGHIJKLMNOPQRSTUVW:\ts",
                  "ABCDEFGHIJKLMNOPQRSTUVW:",
                  {"s"},
                  "",
                  "",
                  "",
                  "",
                  "",
                  ""},
        ParseCase{"samples of exactly 32 characters fit",
                  "X:\tabcdefg abcdefg abcdefg abcdefg\tVOL01",
                  "X:",
                  {"abcdefg", "abcdefg", "abcdefg", "abcdefg"},
                  "VOL01",
                  "",
                  "",
                  "",
                  "",
                  ""}));

// Starts from the parse of an empty line, so every field not set here keeps the parser's empty
// form.
TEST(RebuildSoundLineTest, WorkedExampleComesOutByteForByte) {
    SoundLineRecord r = ParseSoundLine("");
    r.NameField = padded("DOOR_OPEN:", NameFieldWidth);
    // SetSampleNames fills SampleField and SampleNames together, the way the parser does.
    SetSampleNames(r, {"door1", "door2"});
    r.VolField = padded("VOL50", ValueFieldWidth);
    r.FlagP = "P ";
    r.FlagRN = "R ";
    r.ChField = padded("CH02", ValueFieldWidth);
    r.RadField = padded("RAD10", ValueFieldWidth);
    r.Letters = "#ab #cd";
    EXPECT_EQ(RebuildSoundLine(r), Door);
    // The parser must yield exactly the hand-built record, including the "P " and "R " slot
    // contents and the empty Full lists.
    EXPECT_EQ(ParseSoundLine(Door), r);
    EXPECT_EQ(RebuildSoundLine(ParseSoundLine(Door)), Door);
    // The fixed fields run together without TABs: the 32-character samples, then each 8-character
    // part, then the tags.
    EXPECT_EQ(FixedFieldView(r), padded("door1 door2", 32) + padded("VOL50", 8) + "P   R   " +
                                     padded("CH02", 8) + padded("", 8) + padded("RAD10", 8) +
                                     "#ab #cd");
}

// A name and a sample list of given lengths, and the TABs the rebuild is expected to write after
// each.
struct TabCase {
    std::size_t nameLength; // with its ":"
    std::size_t nameTabs;
    std::size_t sampleLength;
    std::size_t sampleTabs;
};

class RebuildTabsTest : public testing::TestWithParam<TabCase> {};

TEST_P(RebuildTabsTest, TabsFollowTheLengths) {
    const TabCase& c = GetParam();
    const std::string name = std::string(c.nameLength - 1, 'N') + ":";
    const std::string samples(c.sampleLength, 's');
    // The line is built with one blank between name and samples; the rebuild replaces that blank
    // with TABs.
    const std::string line = RebuildSoundLine(ParseSoundLine(name + " " + samples));
    // The five TABs at the end follow the empty VOL, flags, CH, PIT and RAD fields, one each.
    const std::string expected = name + std::string(c.nameTabs, '\t') + samples +
                                 std::string(c.sampleTabs, '\t') + "\t\t\t\t\t";
    EXPECT_EQ(line, expected);
}

// Names of 2–7 characters get 3 TABs, 8–15 get 2 and 16–24 get 1. Sample lists of 1–7 get 4, 8–15
// get 3, 16–23 get 2 and 24–31 get 1. For {8,2,8,3}, "NNNNNNN:" is followed by 2 TABs and
// "ssssssss" by 3, then the 5 field TABs.
INSTANTIATE_TEST_SUITE_P(Thresholds, RebuildTabsTest,
                         testing::Values(TabCase{2, 3, 1, 4}, TabCase{7, 3, 7, 4},
                                         TabCase{8, 2, 8, 3}, TabCase{15, 2, 15, 3},
                                         TabCase{16, 1, 16, 2}, TabCase{23, 1, 23, 2},
                                         TabCase{24, 1, 24, 1}, TabCase{24, 1, 31, 1}));

TEST(RebuildSoundLineTest, EmptyFieldsStillGetTheirTabs) {
    SoundLineRecord r = ParseSoundLine("X: s");
    r.PitField = padded("PIT-05", ValueFieldWidth);
    r.FlagL = "L ";
    // An empty field still gets its TAB. The flags are written without their trailing blank, so
    // the slots give "      L" before the TAB.
    EXPECT_EQ(RebuildSoundLine(r), "X:\t\t\ts\t\t\t\t\t      L\t\tPIT-05\t\t");
}

struct KeptTextCase {
    const char* what;
    std::string line;
    std::string rebuilt;
};

std::ostream& operator<<(std::ostream& os, const KeptTextCase& c) {
    return os << c.what;
}

class KeptTextTest : public testing::TestWithParam<KeptTextCase> {};

// A rebuild keeps every token where the parser finds it again, and a second rebuild changes
// nothing.
TEST_P(KeptTextTest, RebuildKeepsItInPlace) {
    const KeptTextCase& c = GetParam();
    const SoundLineRecord r = ParseSoundLine(c.line);
    EXPECT_EQ(RebuildSoundLine(r), c.rebuilt);
    // Parsing the rebuilt line must give the same record, so each kept word lands back in the same
    // extra string it came from.
    EXPECT_EQ(ParseSoundLine(c.rebuilt), r);
    EXPECT_EQ(RebuildSoundLine(ParseSoundLine(c.rebuilt)), c.rebuilt);
}

// Only the sign, digits and "." a value was read from are replaced. PIT-ab gives PIT00 and keeps
// "ab" after the samples. CH7.5 gives CH07 and keeps "5". VOL5x gives VOL05 and keeps "x" among
// the flags, since it follows a VOL value.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTextTest,
    testing::Values(
        KeptTextCase{"usual form unchanged", Door, Door},
        KeptTextCase{"loop flag beside a tag #L",
                     "WIND:\t\twind01\t\t\t\tVOL35\t      L\t\tPIT-60\t\t#a #L #M",
                     "WIND:\t\t\twind01\t\t\t\tVOL35\t      L\t\tPIT-60\t\t#a #L #M"},
        KeptTextCase{"second sample name stays right after the samples",
                     "JUMP:\t\tjmp_a\tjmp_b\t\t\tVOL65\t  V \tCH50",
                     "JUMP:\t\t\tjmp_a\tjmp_b\t\t\tVOL65\t  V\tCH50\t\t\t"},
        KeptTextCase{"unknown flag letters stay among the flags", "X: s\tVOL50\tP V N W p\tCH05",
                     "X:\t\t\ts\t\t\t\tVOL50\tP V N W p\tCH05\t\t\t"},
        KeptTextCase{"text after a value other than VOL goes before the values", "X: s\tCH50 W",
                     "X:\t\t\ts\tW\t\t\t\t\t\tCH50\t\t\t"},
        KeptTextCase{"negative volume reads back the same", "X: s\tVOL-5",
                     "X:\t\t\ts\t\t\t\tVOL-05\t\t\t\t\t"},
        KeptTextCase{"a repeated value follows the values", "X: s\tCH05\tVOL50\tCH07\t#ab",
                     "X:\t\t\ts\t\t\t\tVOL50\t\tCH05\t\t\tCH07 #ab"},
        KeptTextCase{"a # word before VOL stays before it", "X: s\t#ab\tVOL50\t#cd",
                     "X:\t\t\ts\t#ab\t\t\t\tVOL50\t\t\t\t\t#cd"},
        KeptTextCase{"a flag glued to a tag comes apart", "X:\ts1 s2\tVOL74 CH07\tN#ca",
                     "X:\t\t\ts1 s2\t\t\t\tVOL74\t    N\tCH07\t\t\t#ca"},
        KeptTextCase{"tags holding value keys stay tags", "X:#aVOL #bVOL #c",
                     "X:\t\t\t\t\t\t\t\t\t\t\t\t#aVOL #bVOL #c"},
        KeptTextCase{"text of a line without sample follows its tags", "X:#ab P",
                     "X:\t\t\t\t\t\t\t\t\t\t\t\t#ab P"},
        // A value field is written from its number: the sign, digits and "." it was
        // read from give way to two digits; any other character stays a word.
        KeptTextCase{"a point after the digits", "X: s\tVOL0.", "X:\t\t\ts\t\t\t\tVOL00\t\t\t\t\t"},
        KeptTextCase{"a plus sign", "X: s\tVOL+5", "X:\t\t\ts\t\t\t\tVOL05\t\t\t\t\t"},
        KeptTextCase{"a fraction rounded", "X: s\tVOL.9", "X:\t\t\ts\t\t\t\tVOL01\t\t\t\t\t"},
        KeptTextCase{"a sign before no digit", "X: s\tPIT-ab",
                     "X:\t\t\ts\tab\t\t\t\t\t\t\tPIT00\t\t"},
        KeptTextCase{"a digit beyond the value's characters", "X: s\tCH7.5",
                     "X:\t\t\ts\t5\t\t\t\t\t\tCH07\t\t\t"},
        KeptTextCase{"a second sign", "X: s\tPIT-5-", "X:\t\t\ts\t-\t\t\t\t\t\t\tPIT-05\t\t"},
        KeptTextCase{"a letter after one digit", "X: s\tVOL5x",
                     "X:\t\t\ts\t\t\t\tVOL05\tx\t\t\t\t"}));

TEST(RebuildSoundLineTest, TextAmongFlagsMovesAfterTheSamplesWhenNoVolOrFlagIsLeft) {
    SoundLineRecord r = ParseSoundLine("X: s\tVOL50\tP W");
    ASSERT_EQ(r.ExtraAmongFlags, "W");
    // Clears VOL and the only flag, leaving "W" with nothing to sit among.
    r.VolField = padded("", ValueFieldWidth);
    r.FlagP = "  ";
    const std::string line = RebuildSoundLine(r);
    // "W" is written after the samples, so it is read back into ExtraAfterSamples, and a second
    // rebuild does not move it again.
    EXPECT_EQ(line, "X:\t\t\ts\tW\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(RebuildSoundLine(ParseSoundLine(line)), line);
}

// The rebuild leaves the sample column empty and writes VOL50 in its place, so the next parse
// reads VOL50 as the one sample.
TEST(RebuildSoundLineTest, RecordWithoutSamplesPutsTheFirstValueInTheSampleList) {
    SoundLineRecord r = ParseSoundLine("X:");
    r.VolField = padded("VOL50", ValueFieldWidth);
    const std::string line = RebuildSoundLine(r);
    EXPECT_EQ(line, "X:\t\t\t\t\t\t\tVOL50\t\t\t\t\t");
    EXPECT_EQ(SampleNameList(ParseSoundLine(line)), std::vector<std::string>{"VOL50"});
}

class RoundTripTest : public testing::TestWithParam<std::string> {};

// A line within the record's limits comes back as the same record after a rebuild.
TEST_P(RoundTripTest, ParseRebuildParseKeepsTheRecord) {
    // The first parse is compared against the parse of its own rebuild; the rebuilt line is
    // streamed to show what was written.
    const SoundLineRecord first = ParseSoundLine(GetParam());
    const std::string rebuilt = RebuildSoundLine(first);
    EXPECT_EQ(ParseSoundLine(rebuilt), first) << rebuilt;
    EXPECT_EQ(RebuildSoundLine(ParseSoundLine(rebuilt)), rebuilt);
}

// The LARA line is the loose-layout case with "VOL 5", which the parser keeps as a word; the round
// trip must keep that word too.
INSTANTIATE_TEST_SUITE_P(
    Lines, RoundTripTest,
    testing::Values(Door, "LARA: a  VOL 5 CH7\tPIT-05 RAD10 V L #g",
                    "X: s1 s2 s3\tVOL99 PIT-9 N #a #b#c",
                    "ABCDEFGHIJKLMNOPQRSTUVW:\tabcdefg abcdefg abcdefg abcdefg\tVOL01\t#zz",
                    "X:\ts\tVOL50\tP"));

// The 33-character name overflows the name field: NameField keeps its first NameFieldWidth
// characters and FullName the whole name.
TEST(OverLongLinesTest, LongNameComesBackWhole) {
    const std::string name = "A_VERY_LONG_SOUND_NAME_OF_THIRTY:"; // 33 characters with ":"
    const SoundLineRecord r = ParseSoundLine(name + "\tsmp\tVOL50\t#a");
    EXPECT_EQ(r.NameField, name.substr(0, NameFieldWidth));
    EXPECT_EQ(r.FullName, name);
    EXPECT_EQ(SampleNameList(r), std::vector<std::string>{"smp"});
    const std::string rebuilt = RebuildSoundLine(r);
    // An over-long name gets a single TAB. "smp" (3 characters) gets 4, followed by VOL50, the
    // TABs of the other four fields and the tag.
    EXPECT_EQ(rebuilt, name + "\tsmp\t\t\t\tVOL50\t\t\t\t\t#a");
    EXPECT_EQ(ParseSoundLine(rebuilt), r);
}

// A 25-character name is one past the 24 that fit, so FullName is filled and the rebuild writes
// one TAB after the name.
TEST(OverLongLinesTest, NameOfTwentyFourBeforeColonIsKept) {
    const std::string name = std::string(24, 'N') + ":";
    const SoundLineRecord r = ParseSoundLine(name + " s");
    EXPECT_EQ(r.FullName, name);
    EXPECT_EQ(RebuildSoundLine(r).substr(0, name.size() + 1), name + "\t");
}

// Five 8-character names and four blanks make 44 characters: SampleField holds the first 32 and
// FullSampleNames all five. The values after the list are still read.
TEST(OverLongLinesTest, LongSampleListComesBackWhole) {
    const std::string samples = "sample01 sample02 sample03 sample04 sample05"; // 44 characters
    const SoundLineRecord r = ParseSoundLine("X:\t" + samples + "\tVOL10\tP\t#q");
    EXPECT_EQ(r.SampleField, samples.substr(0, SampleFieldWidth));
    EXPECT_EQ(r.FullSampleNames.size(), 5u);
    EXPECT_EQ(SampleNameList(r).size(), 5u);
    EXPECT_EQ(r.VolField, padded("VOL10", 8));
    const std::string rebuilt = RebuildSoundLine(r);
    // The whole list is written, followed by one TAB.
    EXPECT_EQ(rebuilt, "X:\t\t\t" + samples + "\tVOL10\tP\t\t\t\t#q");
    EXPECT_EQ(ParseSoundLine(rebuilt), r);
}

// SampleNames holds at least 50 entries, with index 49 holding s50. The 60-name list comes back
// whole only through SampleNameList.
TEST(OverLongLinesTest, MoreThanFiftySamplesAreKept) {
    std::vector<std::string> names;
    std::string list;
    for (int k = 1; k <= 60; ++k) {
        names.push_back("s" + std::to_string(k));
        list += (k > 1 ? " " : "") + names.back();
    }
    const SoundLineRecord r = ParseSoundLine("X: " + list + "\tRAD05");
    EXPECT_EQ(r.SampleNames[0], "s1");
    EXPECT_EQ(r.SampleNames[49], "s50");
    EXPECT_EQ(SampleNameList(r), names);
    EXPECT_EQ(r.RadField, padded("RAD05", 8));
    const std::string rebuilt = RebuildSoundLine(r);
    // The rebuild writes all 60 names in order followed by a TAB, and the record parses back the
    // same.
    EXPECT_NE(rebuilt.find(list + "\t"), std::string::npos);
    EXPECT_EQ(ParseSoundLine(rebuilt), r);
}

// SetSampleNames writes each name followed by a blank: "a bb " padded to 32. Unused SampleNames
// entries become empty.
TEST(SampleNamesTest, SetAndListAgree) {
    SoundLineRecord r = ParseSoundLine("X: old\tVOL01");
    SetSampleNames(r, {"a", "bb"});
    EXPECT_EQ(r.SampleField, padded("a bb ", 32));
    EXPECT_EQ(r.SampleNames[1], "bb");
    EXPECT_EQ(r.SampleNames[2], "");
    EXPECT_TRUE(r.FullSampleNames.empty());
    EXPECT_EQ(SampleNameList(r), (std::vector<std::string>{"a", "bb"}));
    EXPECT_EQ(RebuildSoundLine(r), "X:\t\t\ta bb\t\t\t\tVOL01\t\t\t\t\t");

    // 51 names are beyond the limits, yet SampleNameList returns all of them.
    const std::vector<std::string> many(51, "x");
    SetSampleNames(r, many);
    EXPECT_EQ(SampleNameList(r), many);
    SetSampleNames(r, {"c"}); // back within the limits: nothing extra kept
    EXPECT_TRUE(r.FullSampleNames.empty());
    EXPECT_EQ(SampleNameList(r), std::vector<std::string>{"c"});
}

// A SampleField changed without SetSampleNames wins over a stale full list.
TEST(SampleNamesTest, StaleFullListIsIgnored) {
    // Four 10-character names and their blanks need 44 characters, so FullSampleNames is filled.
    SoundLineRecord r = ParseSoundLine("X: aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd");
    ASSERT_FALSE(r.FullSampleNames.empty());
    // A direct field edit, leaving FullSampleNames holding the old four names.
    r.SampleField = padded("z ", SampleFieldWidth);
    r.SampleNames = {};
    r.SampleNames[0] = "z";
    // The list follows SampleField, and the rebuild writes only "z" with its 4 TABs and the 5
    // field TABs.
    EXPECT_EQ(SampleNameList(r), std::vector<std::string>{"z"});
    EXPECT_EQ(RebuildSoundLine(r), "X:\t\t\tz\t\t\t\t\t\t\t\t\t");
}

class StableRebuildTest : public testing::TestWithParam<std::string> {};

// Rebuilding a rebuilt line changes nothing: no part of a line is read twice (a "#" inside a
// name or a sample is not copied into the tags, where every later edit would copy it again).
TEST_P(StableRebuildTest, SecondRebuildGivesTheSameLine) {
    // The first rebuild may move words; each further parse and rebuild must leave the line as it
    // is.
    const std::string once = RebuildSoundLine(ParseSoundLine(GetParam()));
    const std::string twice = RebuildSoundLine(ParseSoundLine(once));
    EXPECT_EQ(twice, once) << GetParam();
    EXPECT_EQ(RebuildSoundLine(ParseSoundLine(twice)), once) << GetParam();
}

// The last line pairs an over-long name holding "#" with a sample holding "#". Neither "#" may
// turn into a tag across rebuilds.
INSTANTIATE_TEST_SUITE_P(Lines, StableRebuildTest,
                         testing::Values(Door, "AB#1:\ts", "AB#1:\ts\tVOL10\t#g", "X:\ts#1",
                                         "X:\ts#1 t\tRAD05", "X:\t#ab", "X:#ab", "X: a #b",
                                         "A#B: s\t#ab", "X: #a#b\t#c", "AB#cd:", "X: s\t#P P ",
                                         "X: s\t#a##b", "X:\ts\tVOL50\tP", "PVOL50: s\tPVOL50",
                                         "X: s\tVOL\tP", "X: s\tVOL 57 #a", "X: s\tVOL5#a",
                                         "X: s\txVOLy #ab", "X: s\tVOLCH50", ": #ab P",
                                         std::string(30, 'N') + "#a:\ts#b\t#c"));

class OddLineTest : public testing::TestWithParam<std::string> {};

// Widths must hold both for the odd line and for its rebuild. SampleNameList is only run over the
// record, with its result discarded.
TEST_P(OddLineTest, NeverGoesOutOfRange) {
    const SoundLineRecord r = ParseSoundLine(GetParam());
    expectWidths(r);
    const std::string rebuilt = RebuildSoundLine(r);
    expectWidths(ParseSoundLine(rebuilt));
    (void)SampleNameList(r);
}

// The inputs include lines with no colon, lone or repeated "#", keys with no number and lines of
// 1<<20 characters of one kind. The explicit length 11 keeps NUL bytes that a plain C-string
// constructor would stop at, and the last line carries raw high bytes.
INSTANTIATE_TEST_SUITE_P(
    Lines, OddLineTest,
    testing::Values("", ":", "no colon at all", "\t\t\t\t\t\t", "X:\t\t\t", "X: s #", "#",
                    "X: s\tPIT-", "X: s\tPIT", "X: s VOL", "X: s\tVOL", "X: s\tCH", "X: s\tRAD9",
                    "X: s P", "P", " P", "X: s\t#", "##", "X:#", "  ", "X: s\t\t\t#a#",
                    std::string(1 << 20, 'a'), std::string(1 << 20, '\t'),
                    std::string(1 << 20, '#'), "X: " + std::string(1 << 20, ' '),
                    std::string("X:\0s\tVOL\0\0", 11), std::string("X: \xff\x80\tVOL5\xe9")));

// 100000 names of "ab" joined by blanks make 299,999 characters once pop_back drops the trailing
// blank. Every name must be listed and the VOL after them still read.
TEST(OddLineTest, HugeLinesKeepEverything) {
    std::string manyNames;
    for (int k = 0; k < 100000; ++k) {
        manyNames += "ab ";
    }
    manyNames.pop_back();
    const SoundLineRecord r = ParseSoundLine("X: " + manyNames + "\tVOL50");
    EXPECT_EQ(SampleNameList(r).size(), 100000u);
    EXPECT_EQ(r.VolField, padded("VOL50", 8));
    // The rebuild writes the whole list, followed by a TAB.
    EXPECT_NE(RebuildSoundLine(r).find(manyNames + "\t"), std::string::npos);
}

} // namespace
} // namespace bruitel
