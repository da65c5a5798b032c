/*
 * Builds in memory the bytes of a small WAVE file whose format fields and optional empty LIST
 * chunk come from WaveShape, always with eight zero sample bytes.
 */
#pragma once

#include <cstdint>
#include <string>

namespace bruitel::testing_support {

// A small wave file: RIFF header, a 16-byte "fmt " chunk, an optional "LIST" chunk, "data".
struct WaveShape {
    std::uint16_t FormatTag = 1;
    std::uint16_t Channels = 1;
    std::uint32_t SampleRate = 22050;
    std::uint16_t BitsPerSample = 16;
    bool ListChunk = false;
};

// Values are written little-endian: low byte first, and for u32 the low half before the high half.
inline std::string WaveBytes(const WaveShape& shape) {
    auto u16 = [](std::string& out, std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](std::string& out, std::uint32_t v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    const std::string samples(8, '\0');
    std::string body = "WAVEfmt ";
    u32(body, 16);
    u16(body, shape.FormatTag);
    u16(body, shape.Channels);
    u32(body, shape.SampleRate);
    // With the defaults blockAlign = 1 * (16 / 8) = 2 and the byte rate is 22050 * 2 = 44100.
    const std::uint32_t blockAlign = shape.Channels * (shape.BitsPerSample / 8u);
    u32(body, shape.SampleRate * blockAlign);
    u16(body, blockAlign);
    u16(body, shape.BitsPerSample);
    if (shape.ListChunk) {
        body += "LIST";
        u32(body, 4);
        body += "INFO";
    }
    body += "data";
    u32(body, static_cast<std::uint32_t>(samples.size()));
    body += samples;
    std::string file = "RIFF";
    // The RIFF size counts what follows its own field: 44 bytes with the defaults, 56 with the
    // LIST chunk.
    u32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

} // namespace bruitel::testing_support
