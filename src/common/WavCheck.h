#pragma once

#include <filesystem>
#include <string_view>

namespace bruitel {

// The header test of a sample file: four criteria on fixed byte offsets of a canonical wave
// header. Only single bytes are read; a byte beyond the end of a short file counts as 0.
struct WavCheck {
    bool IsPcm = false;     // byte 20 (low byte of the format tag) is 1
    bool IsMono = false;    // byte 22 (low byte of the channel count) is 1
    bool Is22050Hz = false; // bytes 24 and 25 (low word of the sample rate) are 0x22 0x56
    bool DataAt36 = false;  // bytes 36 to 39 are "data": a 16-byte format chunk, nothing between

    bool ok() const { return IsPcm && IsMono && Is22050Hz && DataAt36; }
};

// The test on the first bytes of a file (at least 40 are needed to pass).
WavCheck CheckWavHeader(std::string_view firstBytes);

// The test on a file: reads its first 40 bytes. A file that cannot be opened or read, or that is
// no regular file (a folder, a FIFO), fails every criterion. Creates and changes nothing.
WavCheck CheckWavFormat(const std::filesystem::path& file);

} // namespace bruitel
