// The generated level-editor tree and data files read back with the program's own readers,
// and the generated table holds the line forms the other tests rely on.

#include "FixtureBuilder.h"

#include "common/TextHelpers.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace bruitel {
namespace {

using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::FixtureReport;
using testing::GeneratedSound;
using testing::InstalledDifference;
using testing::ParameterFileForm;
using testing::TempFolder;

// Reads a whole file for a test. If the read fails, it records a non-fatal failure naming the path
// and error and returns an empty string, so the caller's own parse check reports the problem and
// the test goes on.
std::string ReadAll(const std::filesystem::path& file) {
    const auto content = ReadWholeFile(file);
    EXPECT_TRUE(content.ok()) << file << ": " << content.error();
    return content.ok() ? content.value() : std::string();
}

// Builds the Folders value the loader takes from a report. The drive is derived from the same
// level-editor folder text, so a test can compare the sound-table folder that Folders derives with
// the one the builder reports.
Folders FoldersOf(const FixtureReport& report) {
    Folders folders;
    folders.ProgramFolder = report.ProgramFolder;
    folders.LevelEditorFolder = report.LevelEditorFolderText;
    folders.LevelEditorDrive = DriveOfFolder(report.LevelEditorFolderText);
    return folders;
}

// Each test gets a fresh TempFolder from this fixture and builds its generated tree inside it
// through Build.
class FixtureBuilderTest : public ::testing::Test {
protected:
    // Checks the temporary folder was made, then builds the fixture tree in it. On failure it
    // records the builder's error and returns a default-constructed report, so the test continues
    // against empty data instead of stopping.
    FixtureReport Build(FixtureOptions options) {
        EXPECT_TRUE(m_temp.ok());
        auto built = FixtureBuilder(std::move(options)).BuildIn(m_temp.path());
        EXPECT_TRUE(built.ok()) << built.error();
        return built.ok() ? built.value() : FixtureReport{};
    }

    // Made with the fixture and removed when it goes out of scope, as TempFolderTest shows, so
    // tests never see each other's files.
    TempFolder m_temp;
};

// The Full parameter-file form is needed because Letter, WadName and Colors are checked at the end
// of this test.
TEST_F(FixtureBuilderTest, DataFilesReadBackWithTheProgramsReaders) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    const FixtureReport report = Build(options);

    // The built-in reference file must parse to exactly BuiltInReferenceCount entries, equal in
    // order and content to what the builder says it wrote.
    const auto builtIn = ParseReferenceFile(ReadAll(report.BuiltInReferenceFile));
    ASSERT_TRUE(builtIn.ok()) << builtIn.error();
    EXPECT_EQ(builtIn->size(), BuiltInReferenceCount);
    EXPECT_EQ(builtIn.value(), report.BuiltInReferences);

    const auto user = ParseReferenceFile(ReadAll(report.UserReferenceFile));
    ASSERT_TRUE(user.ok()) << user.error();
    EXPECT_EQ(user.value(), report.UserReferences);
    // Every generated user reference uses a two-character letter; the title is streamed so a
    // failure names the entry.
    for (const WadReference& reference : user.value()) {
        EXPECT_EQ(reference.Letter.size(), 2u) << reference.Title;
    }

    const auto doubles = ParseDoublesFile(ReadAll(report.DoublesFile));
    ASSERT_TRUE(doubles.ok()) << doubles.error();
    EXPECT_EQ(doubles.value(), report.Doubles);
    // True when any doubles record carries the given apply mark. Both the blank three-space mark
    // and "OK " must appear, so the file exercises both states.
    const auto hasMark = [&](std::string_view mark) {
        return std::any_of(doubles->begin(), doubles->end(),
                           [&](const DoubleRecord& r) { return r.ApplyMark == mark; });
    };
    EXPECT_TRUE(hasMark("   "));
    EXPECT_TRUE(hasMark("OK "));

    // Only objects the report flags as Listed may appear in the object table, and in the same
    // order, because the two name vectors are compared whole.
    const std::vector<ObjectEntry> objects = LoadObjectTable(ReadAll(report.ObjectTableFile));
    std::vector<std::string> listed;
    for (const auto& object : report.Objects) {
        if (object.Listed) {
            listed.push_back(object.Name);
        }
    }
    std::vector<std::string> names;
    for (const ObjectEntry& object : objects) {
        names.push_back(object.Name);
    }
    EXPECT_EQ(names, listed);
    // The Torch entry is found by name and read at the same index in objects. Its first two sound
    // ids are 104 and 105 and the third is 0.
    const auto torch = std::find(names.begin(), names.end(), "Torch");
    ASSERT_NE(torch, names.end());
    const ObjectEntry& entry = objects[static_cast<std::size_t>(torch - names.begin())];
    EXPECT_EQ(entry.SoundIds[0], 104);
    EXPECT_EQ(entry.SoundIds[1], 105);
    EXPECT_EQ(entry.SoundIds[2], 0);

    // The installed (original) sound table must read back line for line as the report's
    // InstalledLines.
    const auto installed = ReadLineFile(report.OriginalSoundTableFile);
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(installed.value(), report.InstalledLines);

    // A loaded table must hold 370 lines in both LiText and LiOrig. Each text line equals the
    // generated line after ApplyTrailingBlankRule, so the loader is expected to apply that rule.
    // The WAD list combines built-in and user references.
    SoundTableModel model;
    const auto error = LoadSoundTable(FoldersOf(report), false, model);
    ASSERT_FALSE(error.has_value()) << error->FileName << " " << error->Detail;
    ASSERT_EQ(model.LiText.size(), 370u);
    EXPECT_EQ(model.LiOrig.size(), 370u);
    for (std::size_t id = 0; id < model.LiText.size(); ++id) {
        EXPECT_EQ(model.LiText[id], ApplyTrailingBlankRule(report.Sounds[id].Line)) << id;
    }
    EXPECT_EQ(model.CbWAD.size(), BuiltInReferenceCount + report.UserReferences.size());

    // The parameter file is parsed from the text the builder wrote, with an empty second argument.
    const ParameterFile parameters = ReadParameterFile(report.ParameterFileContent, {});
    EXPECT_EQ(parameters.LevelEditorFolder, report.LevelEditorFolderText);
    EXPECT_EQ(parameters.Letter, "ca");
    EXPECT_EQ(parameters.WadName, "CASTLE");
    EXPECT_EQ(parameters.Colors, DefaultColorPairs());
    EXPECT_EQ(FoldersOf(report).SoundTableFolder(), report.SoundTableFolder);
}

// SoundCount 20 keeps this build small. The first-start form writes exactly two lines, so only the
// folders come back, the drive is derived from the folder text, and Letter and WadName stay empty.
TEST_F(FixtureBuilderTest, FirstStartParameterFileHoldsOnlyTheFolders) {
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::FirstStart;
    options.SoundCount = 20;
    const FixtureReport report = Build(options);

    EXPECT_EQ(SplitLines(ReadAll(report.ParameterFile)).size(), 2u);
    const ParameterFile parameters = ReadParameterFile(report.ParameterFileContent, {});
    EXPECT_EQ(parameters.LevelEditorFolder, report.LevelEditorFolderText);
    EXPECT_EQ(parameters.LevelEditorDrive, DriveOfFolder(report.LevelEditorFolderText));
    EXPECT_TRUE(parameters.Letter.empty());
    EXPECT_TRUE(parameters.WadName.empty());
}

// SampleFrames 16 keeps the generated sample files short. Exactly two distinct sample names are
// meant to be missing. Every other sample must be found, and at least one must be found under a
// file name spelled differently from the one asked for.
TEST_F(FixtureBuilderTest, SamplesAndWadListsAreFoundWithoutRegardToCase) {
    FixtureOptions options;
    options.SampleFrames = 16;
    const FixtureReport report = Build(options);

    const std::set<std::string> missing(report.MissingSamples.begin(), report.MissingSamples.end());
    EXPECT_EQ(missing.size(), 2u);
    bool someInOtherCase = false;
    for (const GeneratedSound& sound : report.Sounds) {
        for (const std::string& sample : sound.Samples) {
            const auto found = FindExisting(report.SamplesFolder, sample + ".wav");
            EXPECT_EQ(found.has_value(), missing.count(sample) == 0) << sample;
            if (found && found->filename().string() != sample + ".wav") {
                someInOtherCase = true;
            }
        }
    }
    EXPECT_TRUE(someInOtherCase);

    // Each user reference must have its .wad, .sam and .was files. NOSAM lacks a .SAM file, and
    // ONLYSAM has a .SAM file but no .WAS.
    for (const WadReference& reference : report.UserReferences) {
        for (const char* extension : {".wad", ".sam", ".was"}) {
            EXPECT_TRUE(FindExisting(report.WadsFolder, reference.WadName + extension))
                << reference.WadName << extension;
        }
    }
    EXPECT_FALSE(FindExisting(report.WadsFolder, "NOSAM.SAM"));
    EXPECT_TRUE(FindExisting(report.WadsFolder, "ONLYSAM.SAM"));
    EXPECT_FALSE(FindExisting(report.WadsFolder, "ONLYSAM.WAS"));
}

// Plan produces the report without writing files. By default it describes 370 sounds.
TEST_F(FixtureBuilderTest, TableHoldsEveryLineFormAndProtectedLinesAreEmpty) {
    const FixtureReport report = FixtureBuilder().Plan();
    ASSERT_EQ(report.Sounds.size(), 370u);

    // At least three lines of the sounds text have no colon, so readers meet that line form.
    const auto withoutColon =
        std::count_if(report.SoundsTxtLines.begin(), report.SoundsTxtLines.end(),
                      [](const std::string& line) { return line.find(':') == std::string::npos; });
    EXPECT_GE(withoutColon, 3);

    // With the default options, the 11 protected ids parse to lines with no samples and no
    // letters.
    for (int id : report.ProtectedIds) {
        const SoundLineRecord record = ParseSoundLine(report.Sounds[id].Line);
        EXPECT_TRUE(SampleNameList(record).empty()) << id;
        EXPECT_TRUE(record.Letters.empty()) << id;
    }
    EXPECT_EQ(report.ProtectedIds.size(), 11u);

    const auto& notable = report.Notable;
    // Each notable id points at a line built for one parsing case. The line with both R and N
    // reads back with FlagRN "N ", and the negative-pitch line starts its pitch field with
    // "PIT-05".
    EXPECT_EQ(ParseSoundLine(report.Sounds[notable.BothRAndN].Line).FlagRN, "N ");
    EXPECT_EQ(ParseSoundLine(report.Sounds[notable.NegativePitch].Line).PitField.substr(0, 6),
              "PIT-05");
    const SoundLineRecord oneDigit = ParseSoundLine(report.Sounds[notable.SingleDigitValues].Line);
    EXPECT_EQ(TrimTrailingSpaces(oneDigit.VolField), "VOL08");
    EXPECT_EQ(TrimTrailingSpaces(oneDigit.PitField), "PIT07");
    // Long names exceed 23 characters. Sample lists, joined with a space after each name, exceed
    // 32 characters; for example, eight six-letter names give 8 × 7 = 56.
    for (int id : notable.LongName) {
        EXPECT_GT(report.Sounds[id].Name.size(), 23u);
    }
    for (int id : notable.LongSampleList) {
        std::string list;
        for (const std::string& sample : report.Sounds[id].Samples) {
            list += sample + " ";
        }
        EXPECT_GT(list.size(), 32u);
    }
    // The tagged line's last three characters are blanks, which the trailing-blank rule has to
    // handle.
    EXPECT_EQ(report.Sounds[notable.TaggedTrailingBlanks].Line.substr(
                  report.Sounds[notable.TaggedTrailingBlanks].Line.size() - 3),
              "   ");
    EXPECT_FALSE(notable.Global.empty());
    EXPECT_FALSE(notable.NoSamples.empty());

    // Across all sounds, tags come in lengths 1, 2 and 3 only. Some line puts two blanks before a
    // V or C field, some line holds a tab, and some sound has samples but no tags.
    std::set<std::size_t> tagLengths;
    bool blankRun = false, tabs = false, untagged = false;
    for (const GeneratedSound& sound : report.Sounds) {
        for (const std::string& tag : sound.Tags) {
            tagLengths.insert(tag.size());
        }
        blankRun = blankRun || sound.Line.find("  V") != std::string::npos ||
                   sound.Line.find("  C") != std::string::npos;
        tabs = tabs || sound.Line.find('\t') != std::string::npos;
        untagged = untagged || (!sound.Samples.empty() && sound.Tags.empty());
    }
    EXPECT_EQ(tagLengths, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_TRUE(blankRun);
    EXPECT_TRUE(tabs);
    EXPECT_TRUE(untagged);
}

// When ProtectedAsEmpty is false, the protected ids become ordinary lines with samples and are not
// marked Protected.
TEST_F(FixtureBuilderTest, ProtectedIdsAreOrdinaryLinesWhenAsked) {
    FixtureOptions options;
    options.ProtectedAsEmpty = false;
    const FixtureReport report = FixtureBuilder(options).Plan();
    for (int id : report.ProtectedIds) {
        EXPECT_FALSE(report.Sounds[id].Protected);
        EXPECT_FALSE(report.Sounds[id].Samples.empty()) << id;
    }
}

// Each reported change must alter exactly the field of its kind. Samples changes touch only
// SampleField, Values changes only VolField, and Letters changes only Letters. All three kinds
// must occur, and every id not reported keeps an identical line.
TEST_F(FixtureBuilderTest, InstalledTableDiffersOnlyWhereReported) {
    const FixtureReport report = FixtureBuilder().Plan();
    ASSERT_EQ(report.InstalledLines.size(), report.Sounds.size());
    std::set<InstalledDifference> kinds;
    std::set<int> changed;
    for (const auto& change : report.InstalledChanges) {
        kinds.insert(change.Kind);
        changed.insert(change.Id);
        const SoundLineRecord now = ParseSoundLine(report.Sounds[change.Id].Line);
        const SoundLineRecord before = ParseSoundLine(report.InstalledLines[change.Id]);
        EXPECT_EQ(now.SampleField != before.SampleField,
                  change.Kind == InstalledDifference::Samples)
            << change.Id;
        EXPECT_EQ(now.VolField != before.VolField, change.Kind == InstalledDifference::Values)
            << change.Id;
        EXPECT_EQ(now.Letters != before.Letters, change.Kind == InstalledDifference::Letters)
            << change.Id;
    }
    EXPECT_EQ(kinds.size(), 3u);
    for (std::size_t id = 0; id < report.Sounds.size(); ++id) {
        if (changed.count(static_cast<int>(id)) == 0) {
            EXPECT_EQ(report.InstalledLines[id], report.Sounds[id].Line) << id;
        }
    }
}

// Two plans with the default seed give the same lines, while seed 7 gives different ones, so
// generation depends only on the seed.
TEST_F(FixtureBuilderTest, SameSeedGivesTheSameTable) {
    FixtureOptions other;
    other.Seed = 7;
    EXPECT_EQ(FixtureBuilder().Plan().SoundLines(), FixtureBuilder().Plan().SoundLines());
    EXPECT_NE(FixtureBuilder().Plan().SoundLines(), FixtureBuilder(other).Plan().SoundLines());
}

// Two folders alive at once must have distinct paths that exist as directories. The path contains
// é, so non-ASCII paths are exercised. Nested subfolders are created so removal on scope exit is
// shown to take the whole tree.
TEST(TempFolderTest, MakesAUniqueFolderAndRemovesIt) {
    std::filesystem::path kept;
    {
        TempFolder first;
        TempFolder second;
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(second.ok());
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(std::filesystem::is_directory(first.path()));
        EXPECT_NE(first.path().u8string().find(u8"\u00e9"), std::u8string::npos);
        std::filesystem::create_directories(first.path() / "a" / "b");
        kept = first.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

} // namespace
} // namespace bruitel
