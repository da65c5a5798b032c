/*
 * Tests CheckWavHeader on in-memory byte strings and CheckWavFormat on files written to a
 * temporary folder. waveBytes builds a little-endian wave image from a Format. Each parameterised
 * HeaderCase lists the expected verdict on four criteria: the PCM tag, one channel, the rate bytes
 * at offsets 24 and 25, and a "data" tag at offset 36. ok() is expected true only when all four
 * hold. The file tests add inputs only a path can give: a missing file, a directory and, off
 * Windows, a named pipe.
 */
#include "common/WavCheck.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// Appends the low `bytes` bytes of value, least significant first; 22050 (0x5622) with 2 bytes
// appends 0x22 then 0x56.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

// The defaults give a header that passes every criterion, and each case overrides one field with a
// designated initializer.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    bool listChunk = false; // a LIST chunk between the format and the data chunks
};

// A wave file: RIFF header, a 16-byte format chunk, an optional LIST chunk, 8 data bytes.
std::string waveBytes(const Format& f) {
    // The format chunk starts at offset 12, so the tag sits at 20, channels at 22 and the rate at
    // 24..27. Without a LIST chunk the "data" tag sits at 36, and the whole file is 52 bytes.
    std::string chunks = "fmt ";
    putLe(chunks, 16, 4);
    putLe(chunks, f.tag, 2);
    putLe(chunks, f.channels, 2);
    putLe(chunks, f.rate, 4);
    // Byte rate and block align are derived from the fields: 22050 Hz, mono, 16-bit gives 44100
    // and 2.
    putLe(chunks, f.rate * f.channels * f.bits / 8, 4);
    putLe(chunks, f.channels * f.bits / 8, 2);
    putLe(chunks, f.bits, 2);
    // The 12-byte LIST chunk, whose size 4 covers "INFO", pushes "data" from offset 36 to 48, so
    // only DataAt36 fails.
    if (f.listChunk) {
        chunks += "LIST";
        putLe(chunks, 4, 4);
        chunks += "INFO";
    }
    chunks += "data";
    putLe(chunks, 8, 4);
    chunks += std::string(8, '\x10');
    std::string out = "RIFF";
    // The RIFF size counts "WAVE" plus the chunks: 4 + 24 + 16 = 44 for the default file.
    putLe(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

struct HeaderCase {
    const char* what;
    std::string bytes;
    // The expected verdict of each criterion, compared field by field with the returned WavCheck.
    bool pcm, mono, rate, data;
};

std::ostream& operator<<(std::ostream& os, const HeaderCase& c) {
    return os << c.what;
}

class CheckWavHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(CheckWavHeaderTest, JudgesEachCriterion) {
    const HeaderCase& c = GetParam();
    const WavCheck check = CheckWavHeader(c.bytes);
    EXPECT_EQ(check.IsPcm, c.pcm);
    EXPECT_EQ(check.IsMono, c.mono);
    EXPECT_EQ(check.Is22050Hz, c.rate);
    EXPECT_EQ(check.DataAt36, c.data);
    // ok() must equal the conjunction of the four criteria, never more or less.
    EXPECT_EQ(check.ok(), c.pcm && c.mono && c.rate && c.data);
}

// The truncated cases locate the fields. 40 bytes still holds the whole "data" tag at 36..39,
// while 39 bytes cuts it. 20 bytes ends before the tag at offset 20, so every criterion fails.
// "8-bit passes" shows that the bit depth is not judged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWavHeaderTest,
    testing::Values(HeaderCase{"good 16-bit header", waveBytes({}), true, true, true, true},
                    HeaderCase{"8-bit passes", waveBytes({.bits = 8}), true, true, true, true},
                    HeaderCase{"stereo", waveBytes({.channels = 2}), true, false, true, true},
                    HeaderCase{"44100 Hz", waveBytes({.rate = 44100}), true, true, false, true},
                    HeaderCase{"11025 Hz", waveBytes({.rate = 11025}), true, true, false, true},
                    // 22050 is 0x5622: a rate that differs in one byte only must fail.
                    HeaderCase{"0x2222 Hz (byte 25 differs)", waveBytes({.rate = 0x2222}), true,
                               true, false, true},
                    HeaderCase{"0x5656 Hz (byte 24 differs)", waveBytes({.rate = 0x5656}), true,
                               true, false, true},
                    HeaderCase{"high word of the rate not read", waveBytes({.rate = 0x15622}), true,
                               true, true, true},
                    HeaderCase{"not PCM", waveBytes({.tag = 3}), false, true, true, true},
                    HeaderCase{"LIST chunk before data", waveBytes({.listChunk = true}), true, true,
                               true, false},
                    HeaderCase{"exactly 40 bytes", waveBytes({}).substr(0, 40), true, true, true,
                               true},
                    HeaderCase{"39 bytes", waveBytes({}).substr(0, 39), true, true, true, false},
                    HeaderCase{"20 bytes", waveBytes({}).substr(0, 20), false, false, false, false},
                    HeaderCase{"empty", "", false, false, false, false}));

class CheckWavFormatTest : public testing::Test {
protected:
    // Stores bytes under name in the temporary folder and returns the file's full path.
    fs::path write(const std::string& name, const std::string& bytes) {
        return m_root.write(name, bytes);
    }
    testing_support::TempFolder m_root{"bruitel_wavcheck"};
    // Initialised after m_root, because members are built in declaration order.
    const fs::path& m_dir = m_root.path();
};

TEST_F(CheckWavFormatTest, ReadsTheFileHeader) {
    EXPECT_TRUE(CheckWavFormat(write("good.wav", waveBytes({}))).ok());
    EXPECT_FALSE(CheckWavFormat(write("stereo.wav", waveBytes({.channels = 2}))).ok());
    EXPECT_FALSE(CheckWavFormat(write("list.wav", waveBytes({.listChunk = true}))).ok());
}

TEST_F(CheckWavFormatTest, ShortFileCountsMissingBytesAsZero) {
    const WavCheck check = CheckWavFormat(write("short.wav", waveBytes({}).substr(0, 20)));
    EXPECT_FALSE(check.IsPcm || check.IsMono || check.Is22050Hz || check.DataAt36);
    // 36 bytes end just before the "data" tag: the format fields up to offset 35 are all present,
    // so only DataAt36 fails.
    const WavCheck noData = CheckWavFormat(write("short36.wav", waveBytes({}).substr(0, 36)));
    EXPECT_TRUE(noData.IsPcm && noData.IsMono && noData.Is22050Hz);
    EXPECT_FALSE(noData.DataAt36);
}

TEST_F(CheckWavFormatTest, AFifoFailsAtOnceInsteadOfWaiting) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs: a Windows folder cannot hold a named pipe";
#else
    const fs::path fifo = m_dir / "door1.wav";
    // Opening a FIFO for reading blocks until a writer opens it, and none ever does here. The
    // check must therefore return, with ok() false, instead of waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(CheckWavFormat(fifo).ok());
#endif
}

TEST_F(CheckWavFormatTest, UnopenableFileFailsEverything) {
    // A missing file and the folder itself: neither yields header bytes, so all four criteria must
    // be false.
    for (const fs::path& p : {m_dir / "missing.wav", m_dir}) {
        const WavCheck check = CheckWavFormat(p);
        EXPECT_FALSE(check.IsPcm || check.IsMono || check.Is22050Hz || check.DataAt36) << p;
    }
    EXPECT_FALSE(fs::exists(m_dir / "missing.wav")); // the test creates nothing
}

} // namespace
} // namespace bruitel
