// The header test of the samples: any bytes, in memory or in a file, give the answer of the
// four byte tests, and the file test agrees with the test of the file's first bytes.
// The wave reader of playback: any bytes give a fault or whole frames no larger than the bytes,
// the same from the file as from memory, and a sound converted for another output keeps its
// length.

#include "FuzzSupport.h"
#include "common/WavCheck.h"
#include "common/WavReader.h"

#include <filesystem>
#include <fstream>
#include <optional>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

unsigned char At(std::string_view bytes, std::size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
}

fs::path File() {
    return fuzz::RunFolder() / "sample.wav";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const WavCheck check = CheckWavHeader(bytes);
    FUZZ_CHECK(check.IsPcm == (At(bytes, 20) == 1));
    FUZZ_CHECK(check.IsMono == (At(bytes, 22) == 1));
    FUZZ_CHECK(check.Is22050Hz == (At(bytes, 24) == 0x22 && At(bytes, 25) == 0x56));
    FUZZ_CHECK(check.DataAt36 == (bytes.size() >= 40 && bytes.substr(36, 4) == "data"));
    if (check.ok())
        FUZZ_CHECK(bytes.size() >= 40);

    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const WavCheck fromFile = CheckWavFormat(File());
    FUZZ_CHECK(fromFile.IsPcm == check.IsPcm && fromFile.IsMono == check.IsMono &&
               fromFile.Is22050Hz == check.Is22050Hz && fromFile.DataAt36 == check.DataAt36);

    const WavRead read = ReadWavSound(bytes);
    const WavRead readFile = ReadWavFile(File());
    FUZZ_CHECK(readFile.Fault == read.Fault && readFile.Sound.Samples == read.Sound.Samples);
    if (!read.ok()) {
        FUZZ_CHECK(read.Sound.Samples.empty());
        return 0;
    }
    const WavSound& sound = read.Sound;
    FUZZ_CHECK(sound.Channels > 0 && sound.SampleRate > 0);
    FUZZ_CHECK(sound.frameCount() > 0 && sound.Samples.size() % sound.Channels == 0);
    FUZZ_CHECK(sound.Samples.size() <= bytes.size()); // every sample takes at least one byte
    // Kept small, so that a slow rate does not make each run long.
    const std::optional<WavSound> converted = ConvertWavSound(sound, 48000, 2, 1 << 16);
    if (converted) {
        const std::uint64_t frames =
            (static_cast<std::uint64_t>(sound.frameCount()) * 48000 + sound.SampleRate - 1) /
            sound.SampleRate;
        FUZZ_CHECK(converted->Samples.size() == frames * 2);
    }
    return 0;
}
