/*
 * Builds RIFF/WAVE files in memory from a WavFormat and writes them to disk. MakeSampleData
 * renders a faded sine tone, as unsigned 8-bit samples or as signed samples of two or more bytes.
 * MakeWavBytes wraps those samples in the RIFF header, a 16-byte "fmt " chunk, an optional "LIST"
 * chunk and the "data" chunk, padding an odd-sized chunk to an even size. WriteWavFile passes
 * those bytes to WriteBytesFile.
 */
#include "WavWriter.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace bruitel::testing {

namespace {

// Low byte first, as RIFF stores its fields; only the low 16 bits of value are written.
void PutU16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, (value >> 16) & 0xFFFF);
}

void PutChunkHeader(std::string& out, const char (&id)[5], std::uint32_t size) {
    out.append(id, 4);
    PutU32(out, size);
}

std::string MakeSampleData(const WavFormat& format) {
    // Widths of 8 bits or fewer take one byte; wider ones take BitsPerSample/8 bytes, so 16 bits
    // gives 2 and 24 bits gives 3.
    const unsigned bytesPerSample = format.BitsPerSample <= 8 ? 1u : format.BitsPerSample / 8u;
    std::string data;
    data.reserve(static_cast<std::size_t>(format.FrameCount) * format.Channels * bytesPerSample);
    // A zero rate becomes 1 so that the sine's argument never divides by zero.
    const double rate = format.SampleRate == 0 ? 1.0 : static_cast<double>(format.SampleRate);
    for (std::uint32_t frame = 0; frame < format.FrameCount; ++frame) {
        // A short fade in and out keeps the tone from clicking.
        const double edge = std::min(frame, format.FrameCount - 1 - frame) / 200.0;
        // The level rises from 0 to 0.4 over the first 200 frames and falls back over the last
        // 200; for example, frame 100 gives edge 0.5 and level 0.2.
        const double level = 0.4 * std::min(1.0, edge);
        const double value =
            level * std::sin(2.0 * std::numbers::pi * format.ToneHz * frame / rate);
        for (unsigned channel = 0; channel < format.Channels; ++channel) {
            if (bytesPerSample == 1) {
                // 8-bit samples are unsigned and centred on 128, so values from -0.4 to 0.4 map to
                // about 77 through 178.
                data.push_back(static_cast<char>(static_cast<int>(128 + 127 * value)));
            } else {
                const auto sample = static_cast<std::int16_t>(32767 * value);
                PutU16(data, static_cast<std::uint16_t>(sample));
                // For widths above 16 bits, the 16-bit sample is followed by zero bytes that fill
                // out the width.
                for (unsigned extra = 2; extra < bytesPerSample; ++extra) {
                    data.push_back('\0');
                }
            }
        }
    }
    return data;
}

} // namespace

std::string MakeWavBytes(const WavFormat& format) {
    const std::string data = MakeSampleData(format);
    const unsigned bytesPerSample = format.BitsPerSample <= 8 ? 1u : format.BitsPerSample / 8u;
    const std::uint32_t blockAlign = format.Channels * bytesPerSample;

    std::string list;
    if (format.ListChunkBeforeData) {
        // An INFO list with a software name, padded to an even size.
        std::string software = "Bruitel fixture";
        // The closing NUL is part of the text. "Bruitel fixture" plus its NUL is 16 bytes, so no
        // pad byte is added and the list body is 4 + 8 + 16 = 28 bytes.
        software.push_back('\0');
        if (software.size() % 2 != 0) {
            software.push_back('\0');
        }
        list.append("INFO");
        PutChunkHeader(list, "ISFT", static_cast<std::uint32_t>(software.size()));
        list.append(software);
    }

    std::string out;
    // Counts everything after the RIFF size field: "WAVE", the fmt chunk (8+16), the LIST chunk if
    // any, and the data chunk with its pad byte. With the defaults, 2204 data bytes give 4 + 24 +
    // 8 + 2204 = 2240.
    const std::uint32_t riffSize =
        4 + (8 + 16) + (list.empty() ? 0 : 8 + list.size()) + (8 + data.size() + data.size() % 2);
    PutChunkHeader(out, "RIFF", riffSize);
    out.append("WAVE");
    PutChunkHeader(out, "fmt ", 16);
    PutU16(out, format.FormatTag);
    PutU16(out, format.Channels);
    PutU32(out, format.SampleRate);
    // The byte rate: with the defaults, 22050 Hz times a 2-byte block gives 44100.
    PutU32(out, format.SampleRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, format.BitsPerSample);
    if (!list.empty()) {
        PutChunkHeader(out, "LIST", static_cast<std::uint32_t>(list.size()));
        out.append(list);
    }
    PutChunkHeader(out, "data", static_cast<std::uint32_t>(data.size()));
    out.append(data);
    // The pad byte lies outside the size written in the data header, but it is counted in
    // riffSize.
    if (data.size() % 2 != 0) {
        out.push_back('\0');
    }
    return out;
}

Status WriteBytesFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return Status::failure("cannot create " + file.string());
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return Status::failure("cannot write " + file.string());
    }
    return {};
}

Status WriteWavFile(const std::filesystem::path& file, const WavFormat& format) {
    return WriteBytesFile(file, MakeWavBytes(format));
}

} // namespace bruitel::testing
