/*
 * Tests the editing of one sounds.txt line in the values dialog. ParseSoundLine turns a line into
 * a SoundLineRecord with fixed-width fields. CorrectValueBox and LeaveValueBox turn the text typed
 * in the VOL, CH, PIT and RAD boxes into the text the box shows and the record field. ClickFlagBox
 * keeps the flag boxes and the record's flag slots in step. AcceptValues rebuilds a line of the
 * list from the edited record and returns its view. RestoreOriginalLine puts back the installed
 * line, and ClipboardLine hands out a line by its index. The tests follow the dialog's order of
 * calls: parse the line, edit it through the boxes, then accept.
 */
#include "soundtable/Values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

// Record fields are stored padded with spaces to ValueFieldWidth, so expected fields are padded
// the same way. An empty expected field becomes all spaces.
std::string Field(std::string text) {
    text.resize(ValueFieldWidth, ' ');
    return text;
}

// shown is what the box holds once corrected, and field is what is written into the record.
struct BoxCase {
    ValueBox box;
    std::string typed;
    std::string shown; // the box's text after leaving it
    std::string field; // without its padding
};

std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
    return os << "box " << static_cast<int>(c.box) << " typed [" << c.typed << "]";
}

class ValueBoxCorrection : public testing::TestWithParam<BoxCase> {};

// The pure correction and LeaveValueBox must agree. The record starts with VOL50, CH02, PIT03 and
// RAD04, so each box overwrites an existing value, and a case that expects an empty field proves
// the old value is cleared.
TEST_P(ValueBoxCorrection, CorrectsTheTextAndWritesTheField) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(CorrectValueBox(c.box, c.typed), (ValueBoxResult{c.shown, Field(c.field)}));

    SoundLineRecord record = ParseSoundLine("A:\t\ta1\t\t\t\tVOL50\t\tCH02\tPIT03\tRAD04\t");
    EXPECT_EQ(LeaveValueBox(record, c.box, c.typed), c.shown);
    // Picks the record field that belongs to the box under test.
    const std::string& written = c.box == ValueBox::Vol   ? record.VolField
                                 : c.box == ValueBox::Ch  ? record.ChField
                                 : c.box == ValueBox::Pit ? record.PitField
                                                          : record.RadField;
    EXPECT_EQ(written, Field(c.field));
}

// Values and flags edited on a line holding text outside the fields: the text stays in place.
TEST(AcceptValuesTest, TextOutsideTheFieldsIsKept) {
    std::vector<std::string> lines = {"JUMP:\t\tjmp_a\tjmp_b\t\t\tVOL65\t  V W p\tCH50"};
    SoundLineRecord record = ParseSoundLine(lines[0]);
    LeaveValueBox(record, ValueBox::Vol, "70");
    LeaveValueBox(record, ValueBox::Pit, "-5");
    FlagBoxes boxes = FlagBoxesOf(record);
    ClickFlagBox(boxes, record, LineFlag::L, true);
    ASSERT_TRUE(AcceptValues(lines, 0, record));
    // The name field is rewritten with three tabs. The flag slots become "  V   L ", and the
    // unrecognized words "W p" stay right after them. PIT-05 joins the line after CH50.
    EXPECT_EQ(lines[0], "JUMP:\t\t\tjmp_a\tjmp_b\t\t\tVOL70\t  V   L W p\tCH50\tPIT-05\t\t");
}

// Clearing a box takes that key's value off the line, and its repeats (which the rebuilt line
// would read in its place); every other word stays where it stood, one that merely holds the
// key ("ECHO", "ARCH1", "RADIO") included, and a box given a value keeps the repeats.
TEST(LeaveValueBox, ClearingTakesOffThatKeysValuesOnly) {
    struct Case {
        const char* line;
        ValueBox box;
        const char* typed;
        const char* accepted;
    };
    // For example, with "RAD10\tRAD20 xRADy" and RAD set to 0, both RAD values leave the line
    // while xRADy stays. In the last case, RAD30 is written and the repeat RAD20 moves after it.
    const Case cases[] = {
        {"S:\t\t\tdoor1\t\t\t\tVOL50\t\tCH20\t\tRAD10\tECHO\t#ab", ValueBox::Ch, "",
         "S:\t\t\tdoor1\t\t\t\tVOL50\tECHO\t\t\tRAD10\t#ab"},
        {"S:\t\t\tdoor1\tARCH1\t\t\tVOL50\t\tCH20\t\tRAD10\t#ab", ValueBox::Ch, "0",
         "S:\t\t\tdoor1\tARCH1\t\t\tVOL50\t\t\t\tRAD10\t#ab"},
        {"S:\t\t\tdoor1\t\t\t\tVOL50\tRADIO\t\t\tRAD10\t#ab", ValueBox::Rad, "",
         "S:\t\t\tdoor1\t\t\t\tVOL50\tRADIO\t\t\t\t#ab"},
        {"X:\ts\tVOL10\tRAD10\tRAD20 xRADy\t#ab", ValueBox::Rad, "0",
         "X:\t\t\ts\t\t\t\tVOL10\txRADy\t\t\t\t#ab"},
        {"X:\ts\tVOL10\tCH10 CH20 RAD30\t#ab", ValueBox::Ch, "",
         "X:\t\t\ts\t\t\t\tVOL10\t\t\t\tRAD30\t#ab"},
        {"X:\ts\tVOL10\tPIT10 PIT-20 CH5 CH6\t#ab", ValueBox::Pit, "0",
         "X:\t\t\ts\t\t\t\tVOL10\t\tCH05\t\t\tCH6 #ab"},
        {"X:\ts\tVOL10\tVOL20 PVOL5\t#ab", ValueBox::Vol, " 5",
         "X:\t\t\ts\tPVOL5\t\t\t\t\t\t\t\t\t#ab"},
        {"X:\ts\tVOL10\tRAD10\tRAD20 RADIO\t#ab", ValueBox::Rad, "30",
         "X:\t\t\ts\t\t\t\tVOL10\tRADIO\t\t\tRAD30\tRAD20 #ab"},
    };
    for (const Case& c : cases) {
        SoundLineRecord record = ParseSoundLine(c.line);
        LeaveValueBox(record, c.box, c.typed);
        std::vector<std::string> lines = {c.line};
        ASSERT_TRUE(AcceptValues(lines, 0, record));
        EXPECT_EQ(lines[0], c.accepted) << c.line;
        const SoundLineRecord reread = ParseSoundLine(lines[0]);
        // Reading the rebuilt line back must give the field as edited, and the letters "#ab" must
        // survive the rebuild.
        EXPECT_EQ(ValueField(reread, c.box), ValueField(record, c.box)) << c.line;
        EXPECT_EQ(reread.Letters, "#ab") << c.line;
    }
}

// A number below 1, a word or " 0" gives VOL01 and the box shows 1. Empty text or " 5" clears the
// field. Values take two digits and halves go to the even number, so 2.5 gives VOL02 and 3.5 gives
// VOL04, while the box keeps the typed text.
INSTANTIATE_TEST_SUITE_P(Volume, ValueBoxCorrection,
                         testing::Values(BoxCase{ValueBox::Vol, "0", "1", "VOL01"},
                                         BoxCase{ValueBox::Vol, "ab", "1", "VOL01"},
                                         BoxCase{ValueBox::Vol, "-3", "1", "VOL01"},
                                         BoxCase{ValueBox::Vol, " 5", "", ""},
                                         BoxCase{ValueBox::Vol, " 0", "1", "VOL01"},
                                         BoxCase{ValueBox::Vol, "", "", ""},
                                         BoxCase{ValueBox::Vol, "7", "7", "VOL07"},
                                         BoxCase{ValueBox::Vol, "75", "75", "VOL75"},
                                         BoxCase{ValueBox::Vol, "2.5", "2.5", "VOL02"},
                                         BoxCase{ValueBox::Vol, "3.5", "3.5", "VOL04"},
                                         BoxCase{ValueBox::Vol, ".4", ".4", "VOL00"}));

// For CH, zero, negative values and words clear the field. A fraction such as .4 rounds to CH00
// but is kept.
INSTANTIATE_TEST_SUITE_P(
    Probability, ValueBoxCorrection,
    testing::Values(BoxCase{ValueBox::Ch, ".4", ".4", "CH00"}, BoxCase{ValueBox::Ch, "0", "", ""},
                    BoxCase{ValueBox::Ch, "-1", "", ""}, BoxCase{ValueBox::Ch, "x", "", ""},
                    BoxCase{ValueBox::Ch, "", "", ""}, BoxCase{ValueBox::Ch, " 5", " 5", "CH05"},
                    BoxCase{ValueBox::Ch, "12", "12", "CH12"}));

// For PIT, 0 and words clear the field and the sign is kept. 150 is capped to 99 in both the box
// and the field, and -.6 rounds to PIT-01.
INSTANTIATE_TEST_SUITE_P(Pitch, ValueBoxCorrection,
                         testing::Values(BoxCase{ValueBox::Pit, "0", "", ""},
                                         BoxCase{ValueBox::Pit, "ab", "", ""},
                                         BoxCase{ValueBox::Pit, "-5", "-5", "PIT-05"},
                                         BoxCase{ValueBox::Pit, "150", "99", "PIT99"},
                                         BoxCase{ValueBox::Pit, "99", "99", "PIT99"},
                                         BoxCase{ValueBox::Pit, "-.6", "-.6", "PIT-01"},
                                         BoxCase{ValueBox::Pit, ".4", ".4", "PIT00"},
                                         BoxCase{ValueBox::Pit, "-99", "-99", "PIT-99"},
                                         BoxCase{ValueBox::Pit, "7", "7", "PIT07"},
                                         BoxCase{ValueBox::Pit, "", "", ""}));

// For RAD, zero and negative values clear the field.
INSTANTIATE_TEST_SUITE_P(Radius, ValueBoxCorrection,
                         testing::Values(BoxCase{ValueBox::Rad, "-3", "", ""},
                                         BoxCase{ValueBox::Rad, "0", "", ""},
                                         BoxCase{ValueBox::Rad, "7", "7", "RAD07"},
                                         BoxCase{ValueBox::Rad, "10", "10", "RAD10"}));

// The box order is P, V, R, N, L, as FlagBoxesOf shows for "P V R L". Each flag slot takes two
// characters, and R and N share the FlagRN slot.
struct FlagStep {
    LineFlag flag;
    bool ticked;
    FlagBoxes boxes;   // after the click
    std::string slots; // FlagP FlagV FlagRN FlagL run together
};

// Ticking R unticks N and the reverse, since both write the same slot. Unticking either one blanks
// the slot and leaves P, V and L as they were.
TEST(FlagBoxes, RAndNExcludeEachOther) {
    const FlagStep steps[] = {
        {LineFlag::R, true, {false, false, true, false, false}, "    R   "},
        {LineFlag::N, true, {false, false, false, true, false}, "    N   "},
        {LineFlag::P, true, {true, false, false, true, false}, "P   N   "},
        {LineFlag::R, true, {true, false, true, false, false}, "P   R   "},
        {LineFlag::R, false, {true, false, false, false, false}, "P       "},
        {LineFlag::N, true, {true, false, false, true, false}, "P   N   "},
        {LineFlag::N, false, {true, false, false, false, false}, "P       "},
        {LineFlag::L, true, {true, false, false, false, true}, "P     L "},
        {LineFlag::V, true, {true, true, false, false, true}, "P V   L "},
        {LineFlag::P, false, {false, true, false, false, true}, "  V   L "},
    };
    SoundLineRecord record = ParseSoundLine("A:\t\ta1\t\t\t\tVOL50\t\t\t\t\t");
    FlagBoxes boxes;
    int n = 0;
    for (const FlagStep& step : steps) {
        ClickFlagBox(boxes, record, step.flag, step.ticked);
        EXPECT_EQ(boxes, step.boxes) << "step " << n;
        EXPECT_EQ(record.FlagP + record.FlagV + record.FlagRN + record.FlagL, step.slots)
            << "step " << n;
        ++n;
    }
}

// N alone sits in the RN slot at the fifth character, and only its box is ticked.
TEST(FlagBoxes, ShowExactlyTheFlagsOfARecord) {
    EXPECT_EQ(FlagBoxesOf(ParseSoundLine("A:\t\ta1\t\t\t\tVOL50\tP V R L\t\t\t\t")),
              (FlagBoxes{true, true, true, false, true}));
    EXPECT_EQ(FlagBoxesOf(ParseSoundLine("A:\t\ta1\t\t\t\tVOL50\t    N\t\t\t\t")),
              (FlagBoxes{false, false, false, true, false}));
    EXPECT_EQ(FlagBoxesOf(ParseSoundLine("A:\t\ta1\t\t\t\tVOL50\t\t\t\t\t")), FlagBoxes{});
}

// The edited line differs from the installed one in its sound names, volume, flags, pitch and
// letters.
const std::string Installed = "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL50\t      L\tCH02\t\tRAD10\t#ab";
const std::string Edited =
    "DOOR_OPEN:\t\tdoor1 door3\t\t\tVOL60\tP V N\tCH02\tPIT-05\tRAD10\t#ab #cd";

// Restoring replaces the whole line, and the result carries everything the dialog refreshes.
// Comparison is the installed view and the current view joined by "\r\n".
TEST(RestoreOriginalLine, ShowsExactlyTheRestoredLine) {
    std::vector<std::string> current{"X:\t\tx1", Edited};
    const std::vector<std::string> installed{"X:\t\tx1", Installed};
    const std::optional<RestoredLine> restored = RestoreOriginalLine(current, installed, 1);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->Changed);
    EXPECT_EQ(current[1], Installed); // letters added by the user are gone too
    EXPECT_EQ(restored->Record, ParseSoundLine(Installed));
    // P, V and N were ticked for the edited line; only L is shown for the restored one.
    EXPECT_EQ(restored->Flags, (FlagBoxes{false, false, false, false, true}));
    EXPECT_EQ(restored->InstalledView, FixedFieldView(ParseSoundLine(Installed)));
    EXPECT_EQ(restored->CurrentView, restored->InstalledView);
    EXPECT_EQ(restored->Comparison, restored->InstalledView + "\r\n" + restored->CurrentView);
    EXPECT_EQ(restored->NameField, ParseSoundLine(Installed).NameField);
}

// Restoring a line that already matches the installed one still returns a result, but with Changed
// false.
TEST(RestoreOriginalLine, UnchangedLineIsNoModification) {
    std::vector<std::string> current{Installed};
    const std::optional<RestoredLine> restored = RestoreOriginalLine(current, {Installed}, 0);
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->Changed);
}

// Index 1 exists in the current lines but not in the installed ones. Both this index and a
// negative one give no result and leave the lines untouched.
TEST(RestoreOriginalLine, OutOfRangeChangesNothing) {
    std::vector<std::string> current{Edited, Edited};
    const std::vector<std::string> installed{Installed};
    EXPECT_FALSE(RestoreOriginalLine(current, installed, 1));
    EXPECT_FALSE(RestoreOriginalLine(current, installed, -1));
    EXPECT_EQ(current, (std::vector<std::string>{Edited, Edited}));
}

TEST(AcceptValues, RebuildsTheSelectedLineFromTheRecord) {
    std::vector<std::string> lines{Installed, Installed};
    SoundLineRecord record = ParseSoundLine(Installed);
    LeaveValueBox(record, ValueBox::Vol, "0");
    FlagBoxes boxes = FlagBoxesOf(record);
    ClickFlagBox(boxes, record, LineFlag::R, true);

    // Volume 0 is corrected to VOL01, and R joins the existing L as "    R L". Only the selected
    // line changes, and the returned view matches FixedFieldView of the record.
    const std::optional<std::string> view = AcceptValues(lines, 1, record);
    ASSERT_TRUE(view);
    EXPECT_EQ(*view, FixedFieldView(record));
    EXPECT_EQ(lines[0], Installed);
    EXPECT_EQ(lines[1], "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL01\t    R L\tCH02\t\tRAD10\t#ab");
    EXPECT_FALSE(AcceptValues(lines, 2, record));
    EXPECT_FALSE(AcceptValues(lines, -1, record));
}

// The line is returned as stored, without rebuilding. An index outside the list gives no value.
TEST(Clipboard, GetsTheSelectedLineAsItIs) {
    const std::vector<std::string> lines{Installed, Edited};
    EXPECT_EQ(ClipboardLine(lines, 1), Edited);
    EXPECT_EQ(ClipboardLine(lines, -1), std::nullopt);
    EXPECT_EQ(ClipboardLine(lines, 2), std::nullopt);
}

TEST(ValuesMessages, RestoreQuestion) {
    // The restore question is asked in both languages with Yes and No buttons and a question icon.
    const MessageText question = RestoreLineQuestion();
    EXPECT_EQ(question.Text,
              (TwoLanguageText{"Restore Original line", "Restaurer la ligne d'origine"}));
    EXPECT_EQ(question.Title, (TwoLanguageText{"Line", "Ligne"}));
    EXPECT_EQ(question.Buttons, MessageButtonsKind::YesNo);
    EXPECT_EQ(question.Icon, MessageIconKind::Question);
}

} // namespace
} // namespace bruitel
