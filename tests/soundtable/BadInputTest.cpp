// Every reader of the program's files on damaged content: empty, LF line ends only, cut at
// any byte, a 1 MiB line, random bytes. None may crash; LF files read as their CR LF twins;
// a file cut short keeps what came before the cut; counts and IDs stay in their ranges.

#include "FixtureBuilder.h"

#include "common/TextHelpers.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bruitel {
namespace {

using Lines = std::vector<std::string>;

// One reader: the content of a file in, what the program keeps from it as comparable lines.
struct ReaderCase {
    const char* Name;
    // The file as the program's data files hold it.
    std::function<std::string(const testing::FixtureReport&)> Sample;
    std::function<Lines(const std::string&)> Read;
    // True when each kept line stands for one record or line of the file, so that a file cut
    // short gives the lines of the whole file up to the one that was cut.
    bool KeepsWhatCameBefore = true;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.Name;
}

std::string JoinCrLf(const Lines& lines) {
    return JoinLinesCrLf(lines);
}

Lines ReadReferences(const std::string& content) {
    const Result<std::vector<WadReference>> parsed = ParseReferenceFile(content);
    EXPECT_TRUE(parsed.ok());
    return parsed.ok() ? SplitLines(FormatReferenceFile(*parsed)) : Lines{};
}

Lines ReadDoubles(const std::string& content) {
    const Result<std::vector<DoubleRecord>> parsed = ParseDoublesFile(content);
    EXPECT_TRUE(parsed.ok());
    if (!parsed.ok())
        return {};
    // Whatever the IDs, the marks cover exactly the table's sounds.
    const ApplyMarkTable marks = LoadApplyMarks(*parsed, {27, 59, 62});
    EXPECT_EQ(marks.size(), MaxSoundIds);
    return SplitLines(FormatDoublesFile(*parsed));
}

Lines ReadObjects(const std::string& content) {
    const std::vector<ObjectEntry> objects = LoadObjectTable(content);
    EXPECT_LE(objects.size(), MaxObjects);
    Lines lines;
    for (const ObjectEntry& object : objects) {
        EXPECT_GE(object.Count, 0);
        EXPECT_LE(object.Count, static_cast<int>(MaxIdsPerObject));
        std::string line = object.Name + "|" + std::to_string(object.Count);
        for (std::size_t k = 0; k < MaxIdsPerObject; ++k) {
            if (static_cast<int>(k) >= object.Count) {
                EXPECT_EQ(object.SoundIds[k], 0) << object.Name;
            }
            line += " " + std::to_string(object.SoundIds[k]);
        }
        lines.push_back(line);
    }
    return lines;
}

Lines ReadParameters(const std::string& content) {
    const ParameterFile p = ReadParameterFile(content, {});
    EXPECT_TRUE(p.NotepadMode == "MAX" || p.NotepadMode == "NOR");
    EXPECT_TRUE(p.WadName.empty() || IsPlainFileName(p.WadName));
    for (const ColorPair& pair : p.Colors) {
        EXPECT_LE(pair.Back, 0xFFFFFFu);
        EXPECT_LE(pair.Text, 0xFFFFFFu);
    }
    const LevelEditorLocation location = ReadLevelEditorFolder(content);
    EXPECT_EQ(location.Drive, p.LevelEditorDrive);
    EXPECT_EQ(location.Folder, p.LevelEditorFolder);
    return SplitLines(FormatParameterFile(p));
}

// Sounds.txt and Bruitel.tos: every line holding ":" through the codec and back.
Lines ReadSoundLines(const std::string& content) {
    Lines lines;
    for (const std::string& line : SplitLines(content)) {
        if (line.find(':') == std::string::npos)
            continue;
        const SoundLineRecord record = ParseSoundLine(line);
        EXPECT_EQ(record.NameField.size(), NameFieldWidth);
        EXPECT_EQ(record.SampleField.size(), SampleFieldWidth);
        const std::string rebuilt = RebuildSoundLine(record);
        lines.push_back(FixedFieldView(record) + "|" + rebuilt);
    }
    return lines;
}

const ReaderCase Readers[] = {
    {"BuiltInReferences",
     [](const testing::FixtureReport& r) { return FormatReferenceFile(r.BuiltInReferences); },
     ReadReferences},
    {"UserReferences",
     [](const testing::FixtureReport& r) { return FormatReferenceFile(r.UserReferences); },
     ReadReferences},
    {"Doubles", [](const testing::FixtureReport& r) { return FormatDoublesFile(r.Doubles); },
     ReadDoubles},
    {"ObjectTable", [](const testing::FixtureReport& r) { return JoinCrLf(r.ObjectTableLines); },
     ReadObjects},
    {"ParameterFile",
     [](const testing::FixtureReport&) {
         ParameterFile p;
         p.LevelEditorDrive = "C:\\";
         p.LevelEditorFolder = "C:\\Program Files (x86)\\Core Design\\trle\\";
         p.Letter = "ca";
         p.WadName = "CASTLE";
         p.French = true;
         p.StartupDisplay.Samples = true;
         p.Colors[3].Text = 0x123456;
         return FormatParameterFile(p);
     },
     ReadParameters, false},
    {"SoundsTxt", [](const testing::FixtureReport& r) { return JoinCrLf(r.SoundsTxtLines); },
     ReadSoundLines},
    {"InstalledTable", [](const testing::FixtureReport& r) { return JoinCrLf(r.InstalledLines); },
     ReadSoundLines},
};

class BadInputTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    std::string Sample() const { return GetParam().Sample(testing::FixtureBuilder().Plan()); }
};

TEST_P(BadInputTest, EmptyContentGivesNothingOrTheDefaults) {
    const Lines lines = GetParam().Read("");
    if (GetParam().KeepsWhatCameBefore) {
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(GetParam().Read("\r\n\r\n\n  \r\n").size(),
              GetParam().KeepsWhatCameBefore ? lines.size() : 28u);
}

TEST_P(BadInputTest, LfOnlyFileReadsLikeItsCrLfTwin) {
    const std::string crlf = Sample();
    ASSERT_NE(crlf.find("\r\n"), std::string::npos);
    std::string lf = crlf;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    const Lines full = GetParam().Read(crlf);
    EXPECT_FALSE(full.empty());
    EXPECT_EQ(GetParam().Read(lf), full);
}

TEST_P(BadInputTest, FileCutAtAnyByteKeepsWhatCameBefore) {
    const std::string content = Sample();
    const Lines full = GetParam().Read(content);
    // Every cut in the first KiB, then about 200 cuts spread over the rest.
    const std::size_t stride = std::max<std::size_t>(1, content.size() / 200);
    for (std::size_t cut = 0; cut < content.size(); cut += cut < 1024 ? 1 : stride) {
        const Lines lines = GetParam().Read(content.substr(0, cut));
        if (!GetParam().KeepsWhatCameBefore)
            continue;
        ASSERT_LE(lines.size(), full.size()) << "cut at " << cut;
        // The last line may come from the record that was cut; all before it are whole.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            ASSERT_EQ(lines[i], full[i]) << "cut at " << cut << ", line " << i;
    }
}

TEST_P(BadInputTest, LineOfOneMebibyteIsRead) {
    const std::string huge(1 << 20, 'x');
    const std::string sample = Sample();
    for (const std::string& content :
         {huge, huge + "\r\n" + sample, "\"" + huge + "\"," + huge + "\r\n" + sample, "\"" + huge,
          sample + huge, std::string(1 << 20, '"'), std::string(1 << 20, ','),
          std::string(1 << 20, '\n'), "X:" + std::string(1 << 20, ' ') + "#a"}) {
        const Lines lines = GetParam().Read(content);
        EXPECT_LE(lines.size(), content.size() + 28);
    }
}

TEST_P(BadInputTest, RandomBytesNeverCrash) {
    const std::string sample = Sample();
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    static constexpr char Bytes[] = "\"\r\n,:#\t -0123456789OFNx\xff\x80";
    const std::string alphabet = std::string(Bytes, sizeof Bytes - 1) + '\0';
    for (int round = 0; round < 60; ++round) {
        std::string content;
        const std::size_t length = next() % 400;
        for (std::size_t i = 0; i < length; ++i)
            content += alphabet[next() % alphabet.size()];
        (void)GetParam().Read(content);
        // The real file with a few bytes overwritten.
        std::string damaged = sample;
        for (int k = 0; k < 8 && !damaged.empty(); ++k)
            damaged[next() % damaged.size()] = alphabet[next() % alphabet.size()];
        (void)GetParam().Read(damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, BadInputTest, ::testing::ValuesIn(Readers),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace bruitel
