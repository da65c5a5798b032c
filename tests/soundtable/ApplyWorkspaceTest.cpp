// Apply and the generation's sample test on a whole generated level-editor workspace.
#include "FixtureBuilder.h"
#include "soundtable/ApplyChanges.h"
#include "soundtable/Batch.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

class WorkspaceTest : public ::testing::Test {
protected:
    // Builds a generated workspace with default options in the scratch folder; m_report describes
    // the generated files.
    void SetUp() override {
        ASSERT_TRUE(m_folder.ok());
        Result<bruitel::testing::FixtureReport> built =
            bruitel::testing::FixtureBuilder(bruitel::testing::FixtureOptions{})
                .BuildIn(m_folder.path());
        ASSERT_TRUE(built.ok()) << built.error();
        m_report = std::move(built).value();
    }
    // Declared before m_report, so the folder exists for as long as the report's paths are used.
    bruitel::testing::TempFolder m_folder;
    bruitel::testing::FixtureReport m_report;
};

TEST_F(WorkspaceTest, ApplyWritesTheTableBackAndRecordsTheChangedSamples) {
    const Result<std::string> before = ReadWholeFile(m_report.SoundsTxt);
    ASSERT_TRUE(before.ok());
    const std::vector<std::string> lines = m_report.SoundLines();

    // The fixture's own installed lines are compared with its sound lines, so records come only
    // from the differences it generated.
    const ApplyOutcome outcome =
        ApplyChangesToSoundTable(m_report.SoundTableFolder, m_report.WadChangesFolder, "CASTLE",
                                 lines, m_report.InstalledLines);
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();

    EXPECT_EQ(ReadWholeFile(m_report.SoundsTxt).value(), JoinLinesCrLf(lines));
    // The first apply backs up the table exactly as it was before.
    EXPECT_EQ(ReadWholeFile(m_report.SoundTableFolder / "Orig_Sounds.txt").value(), *before);

    // Only the installed lines that differ in their samples give records.
    std::vector<WadChangeRecord> expected;
    // Installed differences of any other kind must give no record.
    for (const auto& change : m_report.InstalledChanges) {
        if (change.Kind == bruitel::testing::InstalledDifference::Samples) {
            expected.push_back({change.Id, lines[static_cast<std::size_t>(change.Id)]});
        }
    }
    // Sorted by ID because the apply writes records in sound order.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.SoundId < b.SoundId; });
    ASSERT_FALSE(expected.empty());
    // Passing the full line count as the table size means no generated ID is dropped as out of
    // range.
    const Result<WadChangesRead> read =
        ReadWadChanges(m_report.WadChangesFolder, "CASTLE", lines.size());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->Records, expected);
    // Every record the apply wrote reads back as a valid record.
    EXPECT_EQ(read->Skipped, 0u);
}

// The first sample, in line order, of a line tested for `letter` whose file is there and bad.
std::optional<SampleTestFailure> ExpectedFailure(const bruitel::testing::FixtureReport& report,
                                                 const std::vector<std::string>& lines,
                                                 const std::string& letter) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line is tested when it carries "#" plus the letter, or "#g" whatever the letter.
        const bool tested = lines[i].find("#" + letter) != std::string::npos ||
                            lines[i].find("#g") != std::string::npos;
        if (!tested) {
            continue;
        }
        for (const std::string& name : report.Sounds[i].Samples) {
            const bruitel::testing::SampleFileInfo* file = report.FindSample(name);
            // A sample missing from the fixture, or a good one, does not stop the search; only a
            // sample that is there and bad does.
            if (file && !file->Good) {
                return SampleTestFailure{static_cast<int>(i), name};
            }
        }
    }
    return std::nullopt;
}

TEST_F(WorkspaceTest, SampleTestStopsAtTheFirstBadSampleOfTheWad) {
    std::vector<std::string> lines = m_report.SoundLines();
    for (const auto& wad : m_report.Wads) {
        // WADs without a letter are not tested.
        if (wad.Letter.empty()) {
            continue;
        }
        const SampleTestResult result =
            TestGenerationSamples(lines, wad.Letter, m_report.SamplesFolder, nullptr);
        EXPECT_EQ(result.Failure, ExpectedFailure(m_report, lines, wad.Letter)) << wad.WadName;
    }

    // Give the letter "zz" to every line that names a bad sample: the test stops at the first.
    const std::vector<std::string> bad = m_report.BadSamples();
    ASSERT_FALSE(bad.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& name : m_report.Sounds[i].Samples) {
            if (std::find(bad.begin(), bad.end(), name) != bad.end()) {
                lines[i] += " #zz";
                break;
            }
        }
    }
    // At least one line must now fail, and it must be the earliest in line order.
    const std::optional<SampleTestFailure> expected = ExpectedFailure(m_report, lines, "zz");
    ASSERT_TRUE(expected);
    const SampleTestResult result =
        TestGenerationSamples(lines, "zz", m_report.SamplesFolder, nullptr);
    EXPECT_EQ(result.Failure, expected);
}

} // namespace
} // namespace bruitel
