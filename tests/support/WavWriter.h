#pragma once

#include "common/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace bruitel::testing {

// The shape of a generated wave file. The defaults give the format the level editor wants:
// PCM, mono, 22050 Hz, 16 bits, with the "data" chunk right after a 16-byte "fmt " chunk.
struct WavFormat {
    std::uint16_t FormatTag = 1; // 1 = PCM
    std::uint16_t Channels = 1;
    std::uint32_t SampleRate = 22050;
    std::uint16_t BitsPerSample = 16;
    std::uint32_t FrameCount = 1102; // about 50 ms at 22050 Hz
    double ToneHz = 440.0;           // a sine tone, so a played sample is audible
    // Puts a "LIST" chunk between "fmt " and "data", as many sound editors do.
    bool ListChunkBeforeData = false;
};

// The whole file as bytes (RIFF header, "fmt ", optional "LIST", "data").
std::string MakeWavBytes(const WavFormat& format);

// Writes bytes to a file, replacing it; the parent folder must exist.
Status WriteBytesFile(const std::filesystem::path& file, const std::string& bytes);

// MakeWavBytes written to a file.
Status WriteWavFile(const std::filesystem::path& file, const WavFormat& format);

} // namespace bruitel::testing
