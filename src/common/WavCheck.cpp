#include "common/WavCheck.h"

#include <cstddef>
#include <fstream>
#include <string>
#include <system_error>

namespace bruitel {

namespace {

constexpr std::size_t HeaderBytes = 40;

unsigned char byteAt(std::string_view bytes, std::size_t offset) {
    return offset < bytes.size() ? static_cast<unsigned char>(bytes[offset]) : 0;
}

} // namespace

WavCheck CheckWavHeader(std::string_view firstBytes) {
    WavCheck check;
    check.IsPcm = byteAt(firstBytes, 20) == 1;
    check.IsMono = byteAt(firstBytes, 22) == 1;
    check.Is22050Hz = byteAt(firstBytes, 24) == 0x22 && byteAt(firstBytes, 25) == 0x56;
    check.DataAt36 = byteAt(firstBytes, 36) == 'd' && byteAt(firstBytes, 37) == 'a' &&
                     byteAt(firstBytes, 38) == 't' && byteAt(firstBytes, 39) == 'a';
    return check;
}

WavCheck CheckWavFormat(const std::filesystem::path& file) {
    // Only a regular file is opened: a FIFO of that name would block the open until a writer came.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string bytes(HeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::streamsize got = in.gcount();
    if (in.bad() || got <= 0) {
        return {}; // unreadable (a folder, a read error) or empty: nothing passes
    }
    bytes.resize(static_cast<std::size_t>(got));
    return CheckWavHeader(bytes);
}

} // namespace bruitel
