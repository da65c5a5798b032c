#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace bruitel {

// The sound of a wave file, ready for an audio output: interleaved 16-bit signed samples.
struct WavSound {
    std::uint32_t SampleRate = 0;
    std::uint16_t Channels = 0;
    std::vector<std::int16_t> Samples; // frame after frame, one sample per channel

    std::size_t frameCount() const { return Channels == 0 ? 0 : Samples.size() / Channels; }
};

// Why a file gives no sound to play.
enum class WavFault {
    None,
    Unreadable,        // not a regular file, or it cannot be opened or read
    TooLarge,          // longer than the reader takes into memory
    NotWave,           // no "RIFF" ... "WAVE" header
    NoFormat,          // no whole "fmt " chunk of at least 16 bytes
    UnsupportedFormat, // not PCM of 8, 16, 24 or 32 bits nor 32-bit float; no channel; rate 0
    NoData,            // no "data" chunk
    NoWholeFrame,      // a "data" chunk too short for one frame
};

struct WavRead {
    WavFault Fault = WavFault::None;
    WavSound Sound; // empty unless Fault is None

    bool ok() const { return Fault == WavFault::None; }
};

// Files longer than this are not read for playback (some eight minutes of 44100 Hz stereo
// 16-bit sound; a level's samples are a few seconds long).
inline constexpr std::uintmax_t MaxPlayableWavBytes = 128u * 1024u * 1024u;

// Reads the sound of a wave file held in memory. The chunks after the 12-byte RIFF header are
// walked in any order; the first "fmt " and the first "data" chunk count, and every chunk but
// "data" must lie whole within the bytes. A "data" chunk that claims more bytes than follow
// gives the whole frames that are there, as a file cut short still plays up to its cut. The
// sizes a file states are never used to reserve memory.
// Formats: PCM (tag 1) of 8 (unsigned), 16, 24 or 32 bits, IEEE float (tag 3) of 32 bits, and
// the same two behind WAVE_FORMAT_EXTENSIBLE (tag 0xFFFE); any channel count and rate above 0.
// Wider samples keep their 16 high bits; floats are clipped to -1..1, and NaN gives silence.
WavRead ReadWavSound(std::string_view bytes);

// Reads the sound of a wave file. Only a regular file is opened (a FIFO would block the
// open), and one longer than `maxBytes` is not read at all. Creates and changes nothing.
WavRead ReadWavFile(const std::filesystem::path& file,
                    std::uintmax_t maxBytes = MaxPlayableWavBytes);

// The sound at another rate and channel count, for an audio output that cannot take the
// file's own. Rates are changed by linear interpolation between frames. Channels: one channel
// goes to every output channel, many go to one as their mean, and otherwise output channel c
// takes input channel c (the last one where there are fewer). Nullopt when the result would
// hold more than `maxSamples` samples, or a rate or channel count is 0.
std::optional<WavSound> ConvertWavSound(const WavSound& sound, std::uint32_t rate,
                                        std::uint16_t channels,
                                        std::size_t maxSamples = MaxPlayableWavBytes / 2);

} // namespace bruitel
