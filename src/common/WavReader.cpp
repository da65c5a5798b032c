/*
 * Decodes a RIFF WAVE file into signed 16-bit values, and converts a decoded sound to another rate
 * and channel count. ReadWavFile checks and reads the whole file. ReadWavSound then walks the
 * chunks for the first "fmt " and "data", ReadFormat maps the format to one of five encodings, and
 * Sample brings each encoded value to 16 bits. ConvertWavSound works on a decoded sound alone,
 * interpolating linearly between neighbouring frames. Failures come back as a WavFault with an
 * empty sound.
 */
#include "common/WavReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace bruitel {

namespace {

// The format tags of the WAVE standard: integer PCM, IEEE float, and the extensible form, which
// carries its real tag in a sub-format GUID.
constexpr std::uint16_t TagPcm = 1;
constexpr std::uint16_t TagFloat = 3;
constexpr std::uint16_t TagExtensible = 0xFFFE;

// Has no bounds check: each caller reads only offsets that the chunk walk and the format size test
// have already shown to lie inside bytes.
std::uint32_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 |
           Byte(bytes, at + 3) << 24;
}

std::int16_t S16(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>(U16(bytes, at));
}

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

struct Format {
    Encoding Kind = Encoding::Signed16;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::size_t BytesPerSample = 0;
};

// The format of a "fmt " chunk body (at least 16 bytes); nullopt when it cannot be played.
std::optional<Format> ReadFormat(std::string_view body) {
    std::uint16_t tag = U16(body, 0);
    if (tag == TagExtensible) {
        // The sub-format GUID follows the 2-byte extension size, 2-byte valid bits and
        // 4-byte channel mask; its first two bytes are the plain format tag.
        if (body.size() < 40)
            return std::nullopt;
        tag = U16(body, 24);
    }
    Format format;
    format.Channels = U16(body, 2);
    format.SampleRate = U32(body, 4);
    const std::uint16_t bits = U16(body, 14);
    // With no channels the frame size would be 0, and the frame count below would divide by zero.
    if (format.Channels == 0 || format.SampleRate == 0)
        return std::nullopt;
    if (tag == TagPcm && bits == 8)
        format.Kind = Encoding::Unsigned8;
    else if (tag == TagPcm && bits == 16)
        format.Kind = Encoding::Signed16;
    else if (tag == TagPcm && bits == 24)
        format.Kind = Encoding::Signed24;
    else if (tag == TagPcm && bits == 32)
        format.Kind = Encoding::Signed32;
    else if (tag == TagFloat && bits == 32)
        format.Kind = Encoding::Float32;
    else
        return std::nullopt;
    // Bits come from the container field, so 24-bit PCM gives 3 bytes per value.
    format.BytesPerSample = bits / 8u;
    return format;
}

std::int16_t FloatSample(std::string_view bytes, std::size_t at) {
    const float value = std::bit_cast<float>(U32(bytes, at));
    if (std::isnan(value))
        return 0;
    // Values outside -1 to 1 are clipped and NaN becomes silence. For example, 0.5 gives
    // lround(16383.5), which is 16384.
    const float clipped = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::int16_t Sample(std::string_view bytes, std::size_t at, Encoding kind) {
    // Each encoding keeps its top 16 bits. Unsigned 8-bit is centred and scaled, so 255 gives
    // 32512 and 0 gives -32768; 24-bit and 32-bit little-endian values drop their low one or two
    // bytes.
    switch (kind) {
    case Encoding::Unsigned8:
        return static_cast<std::int16_t>((static_cast<int>(Byte(bytes, at)) - 128) * 256);
    case Encoding::Signed16:
        return S16(bytes, at);
    case Encoding::Signed24:
        return S16(bytes, at + 1);
    case Encoding::Signed32:
        return S16(bytes, at + 2);
    case Encoding::Float32:
        return FloatSample(bytes, at);
    }
    return 0;
}

WavRead Fail(WavFault fault) {
    WavRead read;
    read.Fault = fault;
    return read;
}

} // namespace

WavRead ReadWavSound(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Fail(WavFault::NotWave);

    std::optional<std::string_view> formatBody;
    std::optional<std::string_view> data;
    std::size_t at = 12;
    // The walk stops once both chunks are found. at never passes the end, since each step is
    // bounded by present below.
    while (bytes.size() - at >= 8 && !(formatBody && data)) {
        const std::string_view id = bytes.substr(at, 4);
        // 64-bit, so that a stated size near 4 GiB and its padding byte cannot wrap around.
        const std::uint64_t declared = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t present = bytes.size() - body;
        if (id == "data" && !data) {
            // A data chunk that claims more than the file holds is cut to what is there, unlike
            // the format chunk.
            data = bytes.substr(body, static_cast<std::size_t>(std::min(declared, present)));
        } else if (id == "fmt " && !formatBody) {
            // A format chunk cut short, or too short for its fields, is no format.
            if (declared < 16 || declared > present)
                return Fail(WavFault::NoFormat);
            formatBody = bytes.substr(body, static_cast<std::size_t>(declared));
        }
        // Chunks are padded to an even size; one that runs past the end ends the walk.
        const std::uint64_t next = declared + (declared & 1u);
        if (next > present)
            break;
        at = body + static_cast<std::size_t>(next);
    }
    if (!formatBody)
        return Fail(WavFault::NoFormat);
    const std::optional<Format> format = ReadFormat(*formatBody);
    if (!format)
        return Fail(WavFault::UnsupportedFormat);
    if (!data)
        return Fail(WavFault::NoData);

    const std::size_t frameBytes = format->BytesPerSample * format->Channels;
    // A trailing partial frame is dropped: 10 data bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames and read 8 bytes.
    const std::size_t frames = data->size() / frameBytes;
    if (frames == 0)
        return Fail(WavFault::NoWholeFrame);
    WavRead read;
    read.Sound.SampleRate = format->SampleRate;
    read.Sound.Channels = format->Channels;
    read.Sound.Samples.reserve(frames * format->Channels);
    const std::size_t end = frames * frameBytes;
    for (std::size_t offset = 0; offset < end; offset += format->BytesPerSample)
        read.Sound.Samples.push_back(Sample(*data, offset, format->Kind));
    return read;
}

std::optional<WavSound> ConvertWavSound(const WavSound& sound, std::uint32_t rate,
                                        std::uint16_t channels, std::size_t maxSamples) {
    const std::size_t frames = sound.frameCount();
    if (rate == 0 || channels == 0 || sound.SampleRate == 0)
        return std::nullopt;
    // Rounded up: 3 frames taken from 44100 Hz to 22050 Hz give (66150 + 44099) / 44100 = 2 output
    // frames. An empty sound gives 0, so the loop below never reads a frame.
    const std::uint64_t outFrames =
        (static_cast<std::uint64_t>(frames) * rate + sound.SampleRate - 1) / sound.SampleRate;
    // Refused when the output would hold more than maxSamples values in all.
    if (outFrames > maxSamples / channels)
        return std::nullopt;

    // One input frame as `channels` values.
    const std::uint16_t in = sound.Channels;
    // Mono input is repeated on every output channel, several channels going to mono are averaged,
    // and otherwise a missing channel repeats the last input one.
    const auto value = [&](std::size_t frame, std::uint16_t channel) -> double {
        const std::int16_t* first = sound.Samples.data() + frame * in;
        if (in == 1)
            return first[0];
        if (channels == 1 && in > 1) {
            double sum = 0;
            for (std::uint16_t c = 0; c < in; ++c)
                sum += first[c];
            return sum / in;
        }
        return first[std::min<std::uint16_t>(channel, static_cast<std::uint16_t>(in - 1))];
    };

    WavSound out;
    out.SampleRate = rate;
    out.Channels = channels;
    out.Samples.reserve(static_cast<std::size_t>(outFrames) * channels);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        // The position of output frame i among the input frames, as a whole and a fraction.
        const std::uint64_t scaled = i * sound.SampleRate;
        const auto frame = static_cast<std::size_t>(scaled / rate);
        const double fraction = static_cast<double>(scaled % rate) / rate;
        // The last frame pairs with itself, so the end holds its value instead of reading past it.
        const std::size_t next = std::min(frame + 1, frames - 1);
        for (std::uint16_t c = 0; c < channels; ++c) {
            const double a = value(frame, c);
            const double b = value(next, c);
            out.Samples.push_back(static_cast<std::int16_t>(std::lround(a + (b - a) * fraction)));
        }
    }
    return out;
}

WavRead ReadWavFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    // Only a regular file is read, so a folder or a FIFO fails without being opened.
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail(WavFault::Unreadable);
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return Fail(WavFault::Unreadable);
    // The size limit is checked before any byte is allocated or read.
    if (size > maxBytes)
        return Fail(WavFault::TooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(WavFault::Unreadable);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return Fail(WavFault::Unreadable);
    // A file that shrank since its size was taken is read as far as it goes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadWavSound(bytes);
}

} // namespace bruitel
