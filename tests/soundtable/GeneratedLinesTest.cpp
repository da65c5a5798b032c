// Sound lines made at random from fixed seeds: every form of the line grammar (loose separators,
// one- and two-digit values, signs, values in any order, flags, the R/N pair), mixed with what
// real tables hold beside it: tags holding flag letters and value keys, tags glued to values,
// flags and other tags, a second sample name after a TAB, unknown flag letters, names and
// samples holding "#". Each line is checked against what was planned into it, then through a
// rebuild and every letter command.

#include "common/TextHelpers.h"
#include "soundtable/Letters.h"
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

// The letter the commands add and remove; no planned tag begins with it, while a name and a
// sample hold it after a "#".
constexpr std::string_view Letter = "zq";

class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(m_engine() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    const std::string& pick(const std::vector<std::string>& from) {
        return from[below(from.size())];
    }

private:
    std::mt19937 m_engine;
};

// A generated line and what it holds.
struct PlannedLine {
    std::string Line;
    std::string Name; // with its ":"
    std::vector<std::string> Samples;
    std::string Vol, Ch, Pit, Rad; // the fields without their padding
    bool P = false, V = false, R = false, N = false, L = false;
    std::vector<std::string> Tags;         // each with its "#"
    std::vector<std::string> AfterSamples; // unknown words before the first VOL or flag
    std::vector<std::string> AmongFlags;   // unknown words after it
};

const std::vector<std::string> Names = {
    "DOOR", "WIND_A", "X", "", "AB#1", "DOOR #zq OPEN", "VOL12", "P", std::string(30, 'N')};
const std::vector<std::string> AfterName = {"", " ", "\t", "\t\t", "\t\t\t"};
const std::vector<std::string> SampleNames = {"s1", "door1", "wind01", "door#zq", "aVOL", "P",
                                              "L",  "jmpCH", "a.b",    "x#y#z",   "jmp_a"};
const std::vector<std::string> EndOfSamples = {"\t", "\t\t", "  ", " \t", "\t\t\t"};
const std::vector<std::string> SecondSamples = {"jmp_b", "x2", "p", "Wx", "9"};
const std::vector<std::string> Separators = {" ", "\t", "\t\t", "  ", " \t"};
const std::vector<std::string> UnknownFlags = {"W", "p", "Zz"};
const std::vector<std::string> TagPool = {"#ca",   "#L",  "#P",   "#ZAP", "#CH", "#PIT",
                                          "#aVOL", "#g",  "#LN",  "#te",  "#N",  "#VOL",
                                          "#RAD5", "#ab", "#ca1", "#"};
const std::vector<std::string> Keys = {"VOL", "CH", "PIT", "RAD"};

// One value element and the field it gives.
std::pair<std::string, std::string> MakeValue(Dice& dice, const std::string& key) {
    const int value = static_cast<int>(dice.below(100));
    const int digit = static_cast<int>(dice.below(10));
    switch (dice.below(5)) {
    case 0:
        return {key + PadNumber(value, 2, "0"), key + PadNumber(value, 2, "0")};
    case 1:
        return {key + std::to_string(digit), key + PadNumber(digit, 2, "0")};
    case 2:
        return {key + "-" + std::to_string(digit), key + PadNumber(-digit, 2, "0")};
    case 3:
        return {key + "-" + PadNumber(value, 2, "0"), key + PadNumber(-value, 2, "0")};
    default:
        return {key + "+" + std::to_string(digit), key + PadNumber(digit, 2, "0")};
    }
}

PlannedLine MakeLine(Dice& dice) {
    PlannedLine plan;
    plan.Name = dice.pick(Names) + ":";
    std::string line = plan.Name + dice.pick(AfterName);

    if (dice.chance(10)) {
        // No sample: the text after the name starts with a tag, and everything else is kept.
        const std::size_t count = 1 + dice.below(3);
        for (std::size_t k = 0; k < count; ++k) {
            plan.Tags.push_back(dice.pick(TagPool));
            line += (k > 0 && dice.chance(70) ? dice.pick(Separators) : "") + plan.Tags.back();
        }
        if (dice.chance(50)) {
            plan.AfterSamples.push_back(dice.pick(UnknownFlags));
            line += dice.pick(Separators) + plan.AfterSamples.back();
        }
        plan.Line = line;
        return plan;
    }

    const std::size_t sampleCount = 1 + dice.below(4);
    for (std::size_t k = 0; k < sampleCount; ++k) {
        plan.Samples.push_back(dice.pick(SampleNames));
        line += (k > 0 ? " " : "") + plan.Samples.back();
    }
    line += dice.pick(EndOfSamples);
    if (dice.chance(30)) {
        plan.AfterSamples.push_back(dice.pick(SecondSamples));
        line += plan.AfterSamples.back() + dice.pick(Separators);
    }

    // The values, flags, unknown flag letters and tags, in any order; tags only after the VOL
    // value when there is one, since the tag area starts there.
    enum class Kind { Value, Flag, Unknown, Tag };
    struct Element {
        Kind kind;
        std::string text;
        std::string field; // a value's field
    };
    std::vector<Element> elements;
    for (const std::string& key : Keys) {
        if (dice.chance(60)) {
            auto [text, field] = MakeValue(dice, key);
            elements.push_back({Kind::Value, text, field});
        }
    }
    for (const char flag : std::string("PVRNL")) {
        if (dice.chance(40))
            elements.push_back({Kind::Flag, std::string(1, flag), {}});
    }
    for (const std::string& word : UnknownFlags) {
        if (dice.chance(20))
            elements.push_back({Kind::Unknown, word, {}});
    }
    std::shuffle(elements.begin(), elements.end(),
                 std::mt19937(static_cast<unsigned>(dice.below(1000))));
    std::size_t tagFrom = 0;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (elements[k].text.rfind("VOL", 0) == 0)
            tagFrom = k + 1;
    }
    const std::size_t tagCount = dice.below(5);
    for (std::size_t k = 0; k < tagCount; ++k) {
        const std::size_t at = tagFrom + dice.below(elements.size() - tagFrom + 1);
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at),
                        {Kind::Tag, dice.pick(TagPool), {}});
    }

    bool volOrFlagSeen = false;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const Element& e = elements[k];
        // A tag may be glued to what stands before it.
        const bool glued = k > 0 && e.kind == Kind::Tag && dice.chance(25);
        if (k > 0 && !glued)
            line += dice.pick(Separators);
        line += e.text;
        switch (e.kind) {
        case Kind::Value:
            if (e.text.rfind("VOL", 0) == 0) {
                plan.Vol = e.field;
                volOrFlagSeen = true;
            } else if (e.text.rfind("CH", 0) == 0) {
                plan.Ch = e.field;
            } else if (e.text.rfind("PIT", 0) == 0) {
                plan.Pit = e.field;
            } else {
                plan.Rad = e.field;
            }
            break;
        case Kind::Flag:
            volOrFlagSeen = true;
            (e.text == "P"   ? plan.P
             : e.text == "V" ? plan.V
             : e.text == "R" ? plan.R
             : e.text == "N" ? plan.N
                             : plan.L) = true;
            break;
        case Kind::Unknown:
            (volOrFlagSeen ? plan.AmongFlags : plan.AfterSamples).push_back(e.text);
            break;
        case Kind::Tag:
            plan.Tags.push_back(e.text);
            break;
        }
    }
    if (dice.chance(30))
        line += dice.pick({"\t", " ", "\t\t"});
    plan.Line = line;
    return plan;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string Trimmed(const std::string& text) {
    return TrimTrailingSpaces(text);
}

// The record holds exactly what was planned into the line.
void ExpectPlan(const SoundLineRecord& r, const PlannedLine& plan) {
    const std::string name = r.FullName.empty() ? Trimmed(r.NameField) : r.FullName;
    EXPECT_EQ(name, plan.Name);
    EXPECT_EQ(SampleNameList(r), plan.Samples);
    EXPECT_EQ(Trimmed(r.VolField), plan.Vol);
    EXPECT_EQ(Trimmed(r.ChField), plan.Ch);
    EXPECT_EQ(Trimmed(r.PitField), plan.Pit);
    EXPECT_EQ(Trimmed(r.RadField), plan.Rad);
    EXPECT_EQ(r.FlagP, plan.P ? "P " : "  ");
    EXPECT_EQ(r.FlagV, plan.V ? "V " : "  ");
    EXPECT_EQ(r.FlagRN, plan.N ? "N " : plan.R ? "R " : "  ");
    EXPECT_EQ(r.FlagL, plan.L ? "L " : "  ");
    EXPECT_EQ(r.Letters, Joined(plan.Tags));
    EXPECT_EQ(Words(r.ExtraAfterSamples), plan.AfterSamples);
    EXPECT_EQ(Words(r.ExtraAmongFlags), plan.AmongFlags);
    EXPECT_EQ(r.ExtraAfterValues, "");
}

SoundLineRecord WithLetters(SoundLineRecord record, std::string letters) {
    record.Letters = std::move(letters);
    return record;
}

std::string WithTag(const std::string& letters, std::string_view letter) {
    return letters + (letters.empty() ? "#" : " #") + std::string(letter);
}

class GeneratedLinesTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(GeneratedLinesTest, EveryRegionKeepsItsMeaning) {
    Dice dice(GetParam());
    for (int n = 0; n < 1500; ++n) {
        const PlannedLine plan = MakeLine(dice);
        const std::string& line = plan.Line;
        SCOPED_TRACE(testing::Message() << "seed " << GetParam() << " line " << n << ": "
                                        << testing::PrintToString(line));
        const SoundLineRecord record = ParseSoundLine(line);
        ExpectPlan(record, plan);

        // A rebuild keeps every token: its record is the same, and a second rebuild is the first.
        const std::string once = RebuildSoundLine(record);
        EXPECT_EQ(ParseSoundLine(once), record) << testing::PrintToString(once);
        EXPECT_EQ(RebuildSoundLine(ParseSoundLine(once)), once);
        for (const std::string& word : plan.AfterSamples)
            EXPECT_NE(once.find(word), std::string::npos) << word;

        const bool global = record.Letters.find(GlobalTag) != std::string::npos;
        const SoundLineRecord tagged = WithLetters(record, WithTag(record.Letters, Letter));

        // The SAM and WAS loads: the tag goes to the tag area only; removing it from every line
        // gives back the same record.
        std::string loaded = line;
        EXPECT_EQ(AddLetterToLine(loaded, Letter), !global);
        EXPECT_EQ(ParseSoundLine(loaded), global ? record : tagged)
            << testing::PrintToString(loaded);
        if (!global) {
            EXPECT_TRUE(RemoveLetterTag(loaded, Letter));
            EXPECT_EQ(ParseSoundLine(loaded), record) << testing::PrintToString(loaded);
        }

        // By hand, through the rows of the line's tags.
        std::vector<std::string> rows;
        for (const std::string& tag : Words(record.Letters))
            rows.push_back(tag + " - Title");
        const HandLetterEdit added = AddLetterByHand(line, rows, Letter, "LEVEL");
        if (added.Refusal == LetterEditRefusal::None) {
            EXPECT_EQ(ParseSoundLine(added.Result.Line), tagged)
                << testing::PrintToString(added.Result.Line);
            const HandLetterEdit removed =
                RemoveLetterByHand(added.Result.Line, added.Rows, added.SelectedRow);
            EXPECT_EQ(ParseSoundLine(removed.Result.Line), record)
                << testing::PrintToString(removed.Result.Line);
        } else {
            EXPECT_TRUE(global);
        }

        // Through an object: the line is rebuilt around the new letter and back.
        std::vector<std::string> lines = {line};
        EXPECT_EQ(AddLetterToObjectLines(lines, {"0"}, Letter).Changed.size(), 1u);
        EXPECT_EQ(ParseSoundLine(lines[0]), tagged) << testing::PrintToString(lines[0]);
        EXPECT_EQ(RemoveLetterFromObjectLines(lines, {"0"}, Letter).Changed.size(), 1u);
        EXPECT_EQ(ParseSoundLine(lines[0]), record) << testing::PrintToString(lines[0]);

        // Replacing or removing one of the line's own tags changes nothing but the tags.
        const std::vector<std::string> tags = Words(record.Letters);
        if (!tags.empty() && tags.front().size() > 1) {
            const std::string old = tags.front().substr(1);
            std::string replaced = line;
            EXPECT_TRUE(ReplaceFirstLetterTag(replaced, old, Letter));
            EXPECT_EQ(WithLetters(ParseSoundLine(replaced), ""), WithLetters(record, ""));
            std::string erased = line;
            EXPECT_TRUE(RemoveLetterTag(erased, old));
            // A line without sample that loses its only tag has its other text where the
            // sample list starts (no line without a tag holds text without samples): the
            // grammar then reads it as samples, and none of it is lost.
            if (!plan.Samples.empty() || tags.size() > 1 || plan.AfterSamples.empty()) {
                const SoundLineRecord after = ParseSoundLine(erased);
                EXPECT_EQ(WithLetters(after, ""), WithLetters(record, ""));
                EXPECT_EQ(Words(after.Letters).size(), tags.size() - 1);
            } else {
                EXPECT_EQ(ParseSoundLine(erased).Letters, "");
                for (const std::string& word : plan.AfterSamples)
                    EXPECT_NE(erased.find(word), std::string::npos) << word;
            }
        }
        if (HasFailure())
            return;
    }
}

// Text made of the grammar's own characters in any order: whatever the parser makes of it, a
// rebuilt line is read back as the same record and rebuilds to itself.
TEST_P(GeneratedLinesTest, AnyTextRebuildsStably) {
    Dice dice(GetParam());
    const std::string alphabet = "  \t\t##:VOLCHPITRADNL-+.059xp";
    for (int n = 0; n < 20000; ++n) {
        std::string line = dice.pick(Names) + ":";
        const std::size_t length = dice.below(40);
        for (std::size_t k = 0; k < length; ++k)
            line += alphabet[dice.below(alphabet.size())];
        SCOPED_TRACE(testing::PrintToString(line));
        const std::string once = RebuildSoundLine(ParseSoundLine(line));
        const SoundLineRecord reread = ParseSoundLine(once);
        EXPECT_EQ(RebuildSoundLine(reread), once) << testing::PrintToString(once);
        if (!SampleNameList(reread).empty()) {
            EXPECT_EQ(reread, ParseSoundLine(line)) << testing::PrintToString(once);
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLinesTest, testing::Values(1u, 2u, 3u, 20261212u));

} // namespace
} // namespace bruitel
