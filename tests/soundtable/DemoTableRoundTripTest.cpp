// Every line of the demo sound table through the codec: what the generator wrote is what the
// parser reads, a rebuilt line parses back to the same record, and over-long lines keep their
// whole name and every sample when rebuilt.

#include "FixtureBuilder.h"

#include "common/TextHelpers.h"
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <string>

namespace bruitel {
namespace {

using testing::FixtureBuilder;
using testing::FixtureReport;
using testing::GeneratedSound;

// Each sample is followed by one blank, so the text ends in a blank: {"a", "bc"} gives "a bc ",
// five characters. Both the width limit and the expected SampleField are measured on this text.
std::string SampleListText(const GeneratedSound& sound) {
    std::string list;
    for (const std::string& sample : sound.Samples) {
        list += sample + " ";
    }
    return list;
}

// These are the five letters that ExpectedRecord turns into the P, V, R/N and L flag fields.
bool IsFlagLetter(char c) {
    return c == 'P' || c == 'V' || c == 'R' || c == 'N' || c == 'L';
}

// A tag token ending in a flag letter with another tag after it reads as a flag.
bool HasFlagEndingTagBeforeAnother(const GeneratedSound& sound) {
    // The condition i + 1 < size skips the last tag, because only a tag with another tag after it
    // reads as a flag. It also makes the loop do nothing when Tags is empty.
    for (std::size_t i = 0; i + 1 < sound.Tags.size(); ++i) {
        if (!sound.Tags[i].empty() && IsFlagLetter(sound.Tags[i].back())) {
            return true;
        }
    }
    return false;
}

// Only sounds that pass this check are compared field by field. The name needs one extra character
// for its ':', and the sample count is capped so that ExpectedRecord's indexing into SampleNames
// stays in range.
bool WithinLimits(const GeneratedSound& sound) {
    return !sound.Samples.empty() && sound.Samples.size() <= MaxSamplesPerLine &&
           sound.Name.size() + 1 <= NameFieldWidth &&
           SampleListText(sound).size() <= SampleFieldWidth &&
           !HasFlagEndingTagBeforeAnother(sound);
}

// Only the name and sample-list widths count here; the sample count and flag-like tags do not. The
// last test expects exactly one hit per entry in Notable.LongName and Notable.LongSampleList.
bool IsOverLong(const GeneratedSound& sound) {
    return sound.Name.size() + 1 > NameFieldWidth ||
           SampleListText(sound).size() > SampleFieldWidth;
}

// resize pads with blanks up to the width, or cuts the text down to it.
std::string Fixed(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// When no value is given, the field is all blanks at ValueFieldWidth. Otherwise it is the key
// followed by the two-character padded number, then blank-padded.
std::string ValueField(const char* key, const std::optional<int>& value) {
    return Fixed(value ? key + PadNumber(*value, 2, "0") : std::string(), ValueFieldWidth);
}

// The record the parser must give for a generated line within the limits.
SoundLineRecord ExpectedRecord(const GeneratedSound& sound) {
    SoundLineRecord record;
    record.NameField = Fixed(sound.Name + ":", NameFieldWidth);
    record.SampleField = Fixed(SampleListText(sound), SampleFieldWidth);
    // Each sample fills the slot at its own position. WithinLimits has already capped the count at
    // MaxSamplesPerLine.
    for (std::size_t i = 0; i < sound.Samples.size(); ++i) {
        record.SampleNames[i] = sound.Samples[i];
    }
    record.VolField = ValueField("VOL", sound.Vol);
    record.ChField = ValueField("CH", sound.Ch);
    record.PitField = ValueField("PIT", sound.Pit);
    record.RadField = ValueField("RAD", sound.Rad);
    // A flag letter found anywhere in Flags gives that letter followed by a blank. A missing one
    // gives two blanks, so every flag field is two characters wide.
    auto flag = [&](char letter) {
        return sound.Flags.find(letter) != std::string::npos ? std::string(1, letter) + " "
                                                             : std::string("  ");
    };
    record.FlagP = flag('P');
    record.FlagV = flag('V');
    // N and R share one field. When both are present, N wins.
    record.FlagRN = flag('N') != "  " ? flag('N') : flag('R');
    record.FlagL = flag('L');
    for (const std::string& tag : sound.Tags) {
        // The tags are joined as "#a #b", with no blank before the first.
        record.Letters += (record.Letters.empty() ? "#" : " #") + tag;
    }
    return record;
}

class DemoTableRoundTripTest : public ::testing::Test {
protected:
    // The demo table as make_demo_workspace writes it.
    const FixtureReport m_report = FixtureBuilder().Plan();
};

// This checks the generator's lines against what the generator meant to write, not against the
// rebuilder.
TEST_F(DemoTableRoundTripTest, ParserReadsWhatTheGeneratorWrote) {
    int checked = 0;
    for (const GeneratedSound& sound : m_report.Sounds) {
        if (!WithinLimits(sound)) {
            continue;
        }
        EXPECT_EQ(ParseSoundLine(sound.Line), ExpectedRecord(sound))
            << "sound " << sound.Id << ": " << sound.Line;
        ++checked;
    }
    // Sounds outside the limits are skipped, so a floor on the count keeps the test from passing
    // when almost nothing was checked.
    EXPECT_GT(checked, 300);
}

TEST_F(DemoTableRoundTripTest, RebuiltLineParsesToTheSameRecord) {
    int checked = 0;
    for (const GeneratedSound& sound : m_report.Sounds) {
        if (!WithinLimits(sound)) {
            continue;
        }
        // The parsed record is the reference here, so this test holds even where the parse and
        // ExpectedRecord would differ.
        const SoundLineRecord record = ParseSoundLine(sound.Line);
        const std::string rebuilt = RebuildSoundLine(record);
        EXPECT_EQ(ParseSoundLine(rebuilt), record)
            << "sound " << sound.Id << ": " << sound.Line << "\nrebuilt: " << rebuilt;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST_F(DemoTableRoundTripTest, RebuildKeepsOverLongLinesWhole) {
    int checked = 0;
    for (const GeneratedSound& sound : m_report.Sounds) {
        if (!IsOverLong(sound)) {
            continue;
        }
        const std::string rebuilt = RebuildSoundLine(ParseSoundLine(sound.Line));
        // rfind with position 0 finds a match only at the start, so a result of 0 means the
        // rebuilt line begins with the whole name and its ':'.
        EXPECT_EQ(rebuilt.rfind(sound.Name + ":", 0), 0u) << rebuilt;
        std::string samples;
        for (const std::string& sample : sound.Samples) {
            // Here the samples are joined with single blanks and no trailing blank, so the rebuilt
            // line must hold the list in one unbroken piece.
            samples += (samples.empty() ? "" : " ") + sample;
        }
        EXPECT_NE(rebuilt.find(samples), std::string::npos) << rebuilt;
        EXPECT_EQ(SampleNameList(ParseSoundLine(rebuilt)), sound.Samples) << rebuilt;
        ++checked;
    }
    // The count must match the fixture's own lists of long names and long sample lists exactly, so
    // every notable sound is checked.
    EXPECT_EQ(checked, static_cast<int>(m_report.Notable.LongName.size() +
                                        m_report.Notable.LongSampleList.size()));
}

} // namespace
} // namespace bruitel
