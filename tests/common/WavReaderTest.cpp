/*
 * Tests the wave reader. ReadWavSound decodes an in-memory RIFF image into a WavSound of 16-bit
 * samples or a WavFault, ConvertWavSound changes a WavSound's rate and channel count, and
 * ReadWavFile reads a file under a byte limit. The helpers Le, Chunk, FmtBody, ExtensibleBody,
 * Riff, Samples16 and Float build images chunk by chunk. That lets each case vary one thing: a
 * sample format, a chunk order, a chunk size that lies or a truncation. Failing reads are expected
 * to leave the rate, the channel count and the samples at zero and empty.
 */
#include "common/WavReader.h"

#include "TempFolder.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Little-endian encoding of the low `bytes` bytes of value; Le(16, 4) gives the bytes 0x10, 0, 0,
// 0.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int k = 0; k < bytes; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

// A chunk with its stated size, by default the size of its body (and the padding byte of an
// odd body).
std::string Chunk(std::string_view id, std::string_view body, std::int64_t stated = -1) {
    // The signed 64-bit parameter lets -1 mean "the body's size" while still allowing any 32-bit
    // size up to 0xFFFFFFFF. A chunk can therefore claim more bytes than actually follow it.
    const auto size = static_cast<std::uint32_t>(stated < 0 ? body.size() : stated);
    std::string out = std::string(id) + Le(size, 4) + std::string(body);
    // Padding is added only when the size is truthful; with a stated size the bytes are exactly as
    // given. "junk" with body "abc" takes 4 + 4 + 3 + 1 = 12 bytes, so the next chunk starts at an
    // even offset.
    if (stated < 0 && body.size() % 2 == 1)
        out += '\0';
    return out;
}

struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

std::string FmtBody(const Fmt& f) {
    // Block align uses integer division: 12 bits mono gives 1 and 4 bits gives 0.
    const std::uint32_t block = f.channels * f.bits / 8u;
    return Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(f.rate * block, 4) + Le(block, 2) +
           Le(f.bits, 2);
}

// The 40-byte body of a WAVE_FORMAT_EXTENSIBLE format chunk whose sub-format is `subTag`.
std::string ExtensibleBody(std::uint16_t subTag, const Fmt& f) {
    // The outer tag becomes 0xFFFE. The 22 written after the 16 standard bytes is the length of
    // what follows: valid bits (2), channel mask (4), sub-format tag (2) and 14 fixed bytes, for a
    // 40-byte body. The s suffix keeps the embedded zero bytes, which a plain char literal would
    // end at.
    Fmt outer = f;
    outer.tag = 0xFFFE;
    return FmtBody(outer) + Le(22, 2) + Le(f.bits, 2) + Le(0x3, 4) + Le(subTag, 2) +
           "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71"s;
}

std::string Riff(const std::string& chunks) {
    // The RIFF size counts "WAVE" plus the chunks, not the 8 bytes of the RIFF header itself.
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Converted through int16_t and then uint16_t, so -1 is written as 0xFFFF and 32767 as 0x7FFF.
std::string Samples16(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += Le(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    return out;
}

std::string Float(float value) {
    // The float's bit pattern, in little-endian order, as a 32-bit float data chunk holds it.
    return Le(std::bit_cast<std::uint32_t>(value), 4);
}

struct ReadCase {
    const char* what;
    std::string bytes;
    WavFault fault;
    // Failing cases keep these defaults, so the test also checks that a failed read returns an
    // empty sound.
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::vector<std::int16_t> samples{};
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.what;
}

class ReadWavSoundTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWavSoundTest, GivesTheSoundOrWhyNot) {
    const ReadCase& c = GetParam();
    const WavRead read = ReadWavSound(c.bytes);
    EXPECT_EQ(read.Fault, c.fault);
    EXPECT_EQ(read.Sound.SampleRate, c.rate);
    EXPECT_EQ(read.Sound.Channels, c.channels);
    EXPECT_EQ(read.Sound.Samples, c.samples);
}

// Shared pieces: a 16-bit mono 22050 Hz format chunk, and a 6-byte data chunk of three samples.
const std::string Fmt16 = Chunk("fmt ", FmtBody({}));
const std::string Data3 = Chunk("data", Samples16({1, -1, 32767}));
// A quiet NaN sample for the float case, which must decode to silence.
const std::string Nan = Float(std::numeric_limits<float>::quiet_NaN());

// 8-bit samples are unsigned around 128 and scaled by 256: 0x00 gives -32768, 0x80 gives 0, 0xFF
// gives 32512 and 0x7F gives -256. 24- and 32-bit samples keep their top two bytes, so 0x332211
// gives 0x3322. Floats clip to 32767 and -32767, never -32768. A truncated data chunk yields only
// its whole frames, so three stereo samples give one frame. A missing format is NoFormat even when
// data exists. A chunk whose stated size runs past the file swallows every chunk after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWavSoundTest,
    ::testing::Values(
        // formats that play
        ReadCase{"16-bit mono", Riff(Fmt16 + Data3), WavFault::None, 22050, 1, {1, -1, 32767}},
        ReadCase{"8-bit is unsigned",
                 Riff(Chunk("fmt ", FmtBody({.bits = 8})) + Chunk("data", "\x00\x80\xFF\x7F"s)),
                 WavFault::None,
                 22050,
                 1,
                 {-32768, 0, 32512, -256}},
        ReadCase{
            "24-bit keeps its high 16 bits",
            Riff(Chunk("fmt ", FmtBody({.bits = 24})) + Chunk("data", "\x11\x22\x33\xFF\xFF\xFF"s)),
            WavFault::None,
            22050,
            1,
            {0x3322, -1}},
        ReadCase{"32-bit keeps its high 16 bits",
                 Riff(Chunk("fmt ", FmtBody({.bits = 32})) + Chunk("data", "\x11\x22\x33\x44")),
                 WavFault::None,
                 22050,
                 1,
                 {0x4433}},
        ReadCase{"float is clipped, NaN is silence",
                 Riff(Chunk("fmt ", FmtBody({.tag = 3, .rate = 48000, .bits = 32})) +
                      Chunk("data", Float(0.5f) + Float(-1.0f) + Float(2.0f) + Float(-7.5f) + Nan)),
                 WavFault::None,
                 48000,
                 1,
                 {16384, -32767, 32767, -32767, 0}},
        ReadCase{"stereo 44100 Hz",
                 Riff(Chunk("fmt ", FmtBody({.channels = 2, .rate = 44100})) +
                      Chunk("data", Samples16({1, 2, 3, 4}))),
                 WavFault::None,
                 44100,
                 2,
                 {1, 2, 3, 4}},
        ReadCase{"extensible PCM",
                 Riff(Chunk("fmt ", ExtensibleBody(1, {.channels = 2})) +
                      Chunk("data", Samples16({5, 6}))),
                 WavFault::None,
                 22050,
                 2,
                 {5, 6}},
        // chunk layouts
        ReadCase{"LIST chunk between format and data",
                 Riff(Fmt16 + Chunk("LIST", "INFOISFT") + Data3),
                 WavFault::None,
                 22050,
                 1,
                 {1, -1, 32767}},
        ReadCase{
            "data before format", Riff(Data3 + Fmt16), WavFault::None, 22050, 1, {1, -1, 32767}},
        ReadCase{"odd chunk padded to even",
                 Riff(Chunk("junk", "abc") + Fmt16 + Data3),
                 WavFault::None,
                 22050,
                 1,
                 {1, -1, 32767}},
        ReadCase{"18-byte format chunk",
                 Riff(Chunk("fmt ", FmtBody({}) + Le(0, 2)) + Data3),
                 WavFault::None,
                 22050,
                 1,
                 {1, -1, 32767}},
        ReadCase{"second data chunk ignored",
                 Riff(Fmt16 + Data3 + Chunk("data", Samples16({9}))),
                 WavFault::None,
                 22050,
                 1,
                 {1, -1, 32767}},
        // cut short: the whole frames that are there
        ReadCase{"data stated longer than the file",
                 Riff(Fmt16 + Chunk("data", Samples16({7, 8}), 1000)),
                 WavFault::None,
                 22050,
                 1,
                 {7, 8}},
        ReadCase{"data stated as 4 GiB",
                 Riff(Fmt16 + Chunk("data", Samples16({7}), 0xFFFFFFFF)),
                 WavFault::None,
                 22050,
                 1,
                 {7}},
        ReadCase{
            "half a stereo frame dropped",
            Riff(Chunk("fmt ", FmtBody({.channels = 2})) + Chunk("data", Samples16({1, 2, 3}))),
            WavFault::None,
            22050,
            2,
            {1, 2}},
        // files with no sound
        ReadCase{"empty", "", WavFault::NotWave}, ReadCase{"2 bytes", "RI", WavFault::NotWave},
        ReadCase{"text", std::string(200, 'x'), WavFault::NotWave},
        ReadCase{"RIFF but not WAVE", "RIFF" + Le(16, 4) + "AVI " + Fmt16 + Data3,
                 WavFault::NotWave},
        ReadCase{"20 bytes: cut inside the format chunk", Riff(Fmt16 + Data3).substr(0, 20),
                 WavFault::NoFormat},
        ReadCase{"format chunk stated far beyond the file",
                 Riff(Chunk("fmt ", FmtBody({}), 0xFFFFFFF0) + Data3), WavFault::NoFormat},
        ReadCase{"format chunk of 14 bytes", Riff(Chunk("fmt ", FmtBody({}).substr(0, 14)) + Data3),
                 WavFault::NoFormat},
        ReadCase{"no format chunk", Riff(Data3), WavFault::NoFormat},
        ReadCase{"data swallows the format after it",
                 Riff(Chunk("data", Samples16({1}), 5000) + Fmt16), WavFault::NoFormat},
        ReadCase{"header only", Riff(Fmt16 + Chunk("data", "")), WavFault::NoWholeFrame},
        ReadCase{"one byte of 16-bit data", Riff(Fmt16 + Chunk("data", "\x01")),
                 WavFault::NoWholeFrame},
        ReadCase{"no data chunk", Riff(Fmt16), WavFault::NoData},
        ReadCase{"chunk stated far beyond the file before data",
                 Riff(Fmt16 + Chunk("LIST", "INFO", 0x7FFFFFFF) + Data3), WavFault::NoData},
        ReadCase{"ADPCM", Riff(Chunk("fmt ", FmtBody({.tag = 2, .bits = 4})) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"12-bit PCM", Riff(Chunk("fmt ", FmtBody({.bits = 12})) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"64-bit float", Riff(Chunk("fmt ", FmtBody({.tag = 3, .bits = 64})) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"no channel", Riff(Chunk("fmt ", FmtBody({.channels = 0})) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"rate 0", Riff(Chunk("fmt ", FmtBody({.rate = 0})) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"extensible cut to 16 bytes",
                 Riff(Chunk("fmt ", ExtensibleBody(1, {}).substr(0, 16)) + Data3),
                 WavFault::UnsupportedFormat},
        ReadCase{"extensible ADPCM", Riff(Chunk("fmt ", ExtensibleBody(2, {})) + Data3),
                 WavFault::UnsupportedFormat}));

WavSound Sound(std::uint32_t rate, std::uint16_t channels, std::vector<std::int16_t> samples) {
    return WavSound{rate, channels, std::move(samples)};
}

struct ConvertCase {
    const char* what;
    WavSound from;
    std::uint32_t rate;
    std::uint16_t channels;
    std::vector<std::int16_t> samples;
};

std::ostream& operator<<(std::ostream& os, const ConvertCase& c) {
    return os << c.what;
}

class ConvertWavSoundTest : public ::testing::TestWithParam<ConvertCase> {};

// The sound expected from converting from, after a conversion that must not be refused.
TEST_P(ConvertWavSoundTest, ChangesRateAndChannels) {
    const ConvertCase& c = GetParam();
    const std::optional<WavSound> out = ConvertWavSound(c.from, c.rate, c.channels);
    // ASSERT ends the case before out is dereferenced if the conversion is refused.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->SampleRate, c.rate);
    EXPECT_EQ(out->Channels, c.channels);
    EXPECT_EQ(out->Samples, c.samples);
}

// The output frame count scales with the rate, and the tail holds the last input frame. Going from
// 22050 to 48000, 2 frames become 4.35, stored as 5. Frame 1 sits at input position 22050 / 48000,
// about 0.459, and interpolates to 10129; frame 2 at about 0.919 gives 20258. Halving the rate
// keeps every other frame. Mono is copied to each output channel, and stereo to mono takes the
// mean, (10 + 20) / 2 = 15. Extra output channels repeat the last input channel, and surplus input
// channels are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertWavSoundTest,
    ::testing::Values(
        ConvertCase{"unchanged", Sound(22050, 1, {3, -3, 9}), 22050, 1, {3, -3, 9}},
        ConvertCase{
            "doubled rate interpolates", Sound(11025, 1, {0, 100}), 22050, 1, {0, 50, 100, 100}},
        ConvertCase{"halved rate", Sound(22050, 1, {0, 10, 20, 30}), 11025, 1, {0, 20}},
        ConvertCase{"22050 to 48000 keeps the length",
                    Sound(22050, 1, {0, 22050}),
                    48000,
                    1,
                    {0, 10129, 20258, 22050, 22050}},
        ConvertCase{"mono to stereo", Sound(22050, 1, {7, 8}), 22050, 2, {7, 7, 8, 8}},
        ConvertCase{
            "stereo to mono is the mean", Sound(22050, 2, {10, 20, -4, 4}), 22050, 1, {15, 0}},
        ConvertCase{"stereo to three channels", Sound(22050, 2, {1, 2}), 22050, 3, {1, 2, 2}},
        ConvertCase{"three channels to stereo", Sound(22050, 3, {1, 2, 3}), 22050, 2, {1, 2}},
        ConvertCase{"mono 22050 to stereo 44100",
                    Sound(22050, 1, {0, 8}),
                    44100,
                    2,
                    {0, 0, 4, 4, 8, 8, 8, 8}}));

TEST(ConvertWavSound, RefusesWhatWouldNotFitOrHasNoRate) {
    const WavSound sound = Sound(8000, 1, std::vector<std::int16_t>(1000, 1));
    // 1000 frames at 8000 Hz become 6000 at 48000, which is 12000 samples in stereo. The third
    // argument caps the output sample count, and this call meets it exactly.
    EXPECT_TRUE(ConvertWavSound(sound, 48000, 2, 12000).has_value()); // exactly 12000 samples
    EXPECT_FALSE(ConvertWavSound(sound, 48000, 2, 11999).has_value());
    // A target rate of 0 or 0 channels is refused instead of converted.
    EXPECT_FALSE(ConvertWavSound(sound, 0, 1).has_value());
    EXPECT_FALSE(ConvertWavSound(sound, 22050, 0).has_value());
}

class ReadWavFileTest : public ::testing::Test {
protected:
    testing_support::TempFolder m_root{"bruitel_wavreader"};
};

TEST_F(ReadWavFileTest, ReadsTheSoundOfAGeneratedSample) {
    const testing::WavFormat format; // the level editor's format, 1102 frames
    const std::string bytes = testing::MakeWavBytes(format);
    const WavRead read = ReadWavFile(m_root.write("door1.wav", bytes));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.Sound.frameCount(), format.FrameCount);
    // Reading from a file and from memory must decode the same bytes to the same samples.
    EXPECT_EQ(read.Sound.Samples, ReadWavSound(bytes).Sound.Samples);
}

TEST_F(ReadWavFileTest, ReadsNothingBeyondItsLimit) {
    const std::string bytes = Riff(Fmt16 + Data3);
    const fs::path file = m_root.write("door1.wav", bytes);
    // The limit is in bytes: the file's exact size is accepted, and one byte less gives TooLarge.
    EXPECT_TRUE(ReadWavFile(file, bytes.size()).ok());
    EXPECT_EQ(ReadWavFile(file, bytes.size() - 1).Fault, WavFault::TooLarge);
}

TEST_F(ReadWavFileTest, WhatIsNoReadableFileIsUnreadable) {
    EXPECT_EQ(ReadWavFile(m_root.path() / "missing.wav").Fault, WavFault::Unreadable);
    // The folder itself is not a readable file either, so it gives Unreadable just like a missing
    // path.
    EXPECT_EQ(ReadWavFile(m_root.path()).Fault, WavFault::Unreadable);
    EXPECT_FALSE(fs::exists(m_root.path() / "missing.wav")); // the reader creates nothing
}

#ifndef _WIN32
TEST_F(ReadWavFileTest, AFifoFailsAtOnceInsteadOfWaiting) {
    const fs::path fifo = m_root.path() / "door1.wav";
    // Opening a FIFO for reading blocks until a writer opens it, and none ever does here. The
    // reader must therefore report Unreadable instead of waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ReadWavFile(fifo).Fault, WavFault::Unreadable);
}
#endif

} // namespace
} // namespace bruitel
