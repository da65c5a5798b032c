// The header test on generated wave files: the level editor's format passes, each fault fails
// on its own criterion, and the fixture's samples are what the fixture says they are.

#include "FixtureBuilder.h"
#include "WavWriter.h"

#include "common/WavCheck.h"

#include <gtest/gtest.h>

namespace bruitel {
namespace {

using testing::FixtureBuilder;
using testing::FixtureOptions;
using testing::SampleFileInfo;
using testing::TempFolder;
using testing::WavFormat;

// One generated file: its format, an optional cut, and the verdict expected on each of the four
// criteria.
struct WavCase {
    const char* Name;
    WavFormat Format;
    std::size_t CutTo; // 0: whole file
    WavCheck Expected;
};

// Starts every case from the default 64-frame format and changes one thing, so each case departs
// on one criterion only.
WavFormat With(void (*change)(WavFormat&)) {
    WavFormat format;
    format.FrameCount = 64;
    change(format);
    return format;
}

// Stereo fails only IsMono; 44100 and 11025 Hz fail only Is22050Hz; format tag 3 fails only IsPcm;
// a LIST chunk before the data fails only DataAt36. Cut to 20 bytes, the file ends where the
// format tag starts, so every criterion fails. Cut to 39, the format fields at 20 to 35 are whole
// but the "data" id at 36 to 39 lacks a byte.
const WavCase WavCases[] = {
    {"pcm_mono_22050_16bit", With([](WavFormat&) {}), 0, {true, true, true, true}},
    {"pcm_mono_22050_8bit",
     With([](WavFormat& f) { f.BitsPerSample = 8; }),
     0,
     {true, true, true, true}},
    {"stereo", With([](WavFormat& f) { f.Channels = 2; }), 0, {true, false, true, true}},
    {"rate_44100", With([](WavFormat& f) { f.SampleRate = 44100; }), 0, {true, true, false, true}},
    {"rate_11025", With([](WavFormat& f) { f.SampleRate = 11025; }), 0, {true, true, false, true}},
    {"float_format", With([](WavFormat& f) { f.FormatTag = 3; }), 0, {false, true, true, true}},
    {"list_chunk_before_data",
     With([](WavFormat& f) { f.ListChunkBeforeData = true; }),
     0,
     {true, true, true, false}},
    {"cut_to_20_bytes", With([](WavFormat&) {}), 20, {false, false, false, false}},
    {"cut_to_39_bytes", With([](WavFormat&) {}), 39, {true, true, true, false}},
};

class GeneratedWavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(GeneratedWavTest, HeaderTestJudgesEachCriterion) {
    const WavCase& c = GetParam();
    TempFolder temp;
    ASSERT_TRUE(temp.ok());
    // CheckWavFormat reads a file, so the bytes are written to a temporary one first.
    std::string bytes = testing::MakeWavBytes(c.Format);
    if (c.CutTo != 0) {
        bytes.resize(c.CutTo);
    }
    const auto file = temp.path() / (std::string(c.Name) + ".wav");
    ASSERT_TRUE(testing::WriteBytesFile(file, bytes).ok());

    const WavCheck check = CheckWavFormat(file);
    EXPECT_EQ(check.IsPcm, c.Expected.IsPcm);
    EXPECT_EQ(check.IsMono, c.Expected.IsMono);
    EXPECT_EQ(check.Is22050Hz, c.Expected.Is22050Hz);
    EXPECT_EQ(check.DataAt36, c.Expected.DataAt36);
    // The overall ok() must agree with the expected criteria taken together.
    EXPECT_EQ(check.ok(), c.Expected.ok());
}

INSTANTIATE_TEST_SUITE_P(Formats, GeneratedWavTest, ::testing::ValuesIn(WavCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// 101 mono 16-bit frames make 202 data bytes plus a 44-byte header: 246 bytes. The RIFF size is
// 246 - 8 = 238, the byte rate is 22050 * 2 = 44100, and the data size is 202.
TEST(GeneratedWavFileTest, SizesInTheHeaderMatchTheFile) {
    WavFormat format;
    format.FrameCount = 101;
    const std::string bytes = testing::MakeWavBytes(format);
    ASSERT_EQ(bytes.size(), 44u + 2u * 101u);
    // Reads four bytes little-endian, lowest byte first.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 22050u * 2); // bytes per second
    EXPECT_EQ(u32(40), 2u * 101u);  // data size
}

// For every generated sample, the header test agrees with the fixture's own Good flag; exactly 4
// samples are faulty and more than 40 are good.
TEST(GeneratedWavFileTest, FixtureSamplesPassOrFailAsReported) {
    TempFolder temp;
    ASSERT_TRUE(temp.ok());
    FixtureOptions options;
    options.SoundCount = 40;
    options.SampleFrames = 32;
    const auto built = FixtureBuilder(options).BuildIn(temp.path());
    ASSERT_TRUE(built.ok()) << built.error();

    int good = 0, bad = 0;
    for (const SampleFileInfo& sample : built->SampleFiles) {
        const WavCheck check = CheckWavFormat(built->SamplesFolder / sample.FileName);
        EXPECT_EQ(check.ok(), sample.Good) << sample.FileName << " " << sample.Fault;
        (sample.Good ? good : bad) += 1;
    }
    EXPECT_EQ(bad, 4);
    EXPECT_GT(good, 40);
}

} // namespace
} // namespace bruitel
