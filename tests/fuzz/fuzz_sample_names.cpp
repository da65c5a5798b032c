// Names of samples as they come from disk listings and from the lines of the table: the samples
// check's rows keep their columns whatever the name, the sample picker's choice is a cut of the
// entry no longer than the sample box, and a name read from a line finds a sample to play, or
// passes the name check, only inside the samples folder. A file of any plain name is listed
// by the picker and the samples check exactly when it is a ".wav" file.
// Input parts: a file name or list entry, a line of the table, a byte choosing the marks.

#include "FuzzSupport.h"
#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SamplePicker.h"
#include "soundtable/Samples.h"
#include "soundtable/SamplesCheck.h"
#include "soundtable/SoundLine.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

// A samples folder with a few valid samples, beside a sample outside it.
const fs::path& SamplesFolder() {
    static const fs::path folder = [] {
        const fs::path& root = fuzz::RunFolder();
        std::string header(44, '\0');
        header.replace(0, 4, "RIFF");
        header[20] = 1;
        header[22] = 1;
        header[24] = 0x22;
        header[25] = 0x56;
        header.replace(36, 4, "data");
        fs::create_directories(root / "Samples" / "sub.wav");
        for (const fs::path& file :
             {root / "Samples" / "door1.wav", root / "Samples" / "STEP.WAV", root / "outside.wav",
              root / "Samples" / "sub.wav" / "x.wav"}) {
            std::ofstream out(file, std::ios::binary);
            out << header;
        }
        return root / "Samples";
    }();
    return folder;
}

std::size_t Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 3);
    const std::string& name = parts[0];
    const unsigned char marks = parts[2].empty() ? 0 : static_cast<unsigned char>(parts[2][0]);

    // The samples check: 64 characters, the marks in their columns after the name column.
    WavCheck check;
    check.IsMono = (marks & 1) != 0;
    check.IsPcm = (marks & 2) != 0;
    check.Is22050Hz = (marks & 4) != 0;
    check.DataAt36 = (marks & 8) != 0;
    const bool french = (marks & 16) != 0;
    const std::string row = AnomalyRow(name, check, french);
    FUZZ_CHECK(Characters(row) == AnomalyRowWidth);
    const std::string columns = row.substr(row.size() - (AnomalyRowWidth - AnomalyNameWidth));
    FUZZ_CHECK(columns[0] == ' ');
    FUZZ_CHECK(columns.substr(1, 9) == (check.IsMono ? "         " : "  N      "));
    FUZZ_CHECK(columns.substr(10, 9) == (check.IsPcm ? "         " : " N       "));
    FUZZ_CHECK(columns.substr(19, 9) == (check.Is22050Hz ? "         " : "    N    "));
    FUZZ_CHECK(columns.substr(28, 9) ==
               (check.DataAt36 ? "         " : (french ? "   O     " : "   Y     ")));
    const std::string toPlay = SampleNameToPlay(name);
    FUZZ_CHECK(name.compare(0, toPlay.size(), toPlay) == 0);
    FUZZ_CHECK(toPlay.size() == name.size() || toPlay.size() + 4 == name.size());

    // A file of that name, as the listings of the sample picker and the samples check see it:
    // listed when it ends with ".wav" in any letter case after at least one character.
    if (IsPlainFileName(name) && name.size() <= 200) {
        const fs::path folder = fuzz::RunFolder() / "listed";
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder / "folder.wav");
        if (std::ofstream(folder / name, std::ios::binary).good() && name != "folder.wav") {
            const bool wav = name.size() > 4 && EndsWithIgnoringCase(name, ".wav");
            const std::vector<std::string> picked = ListSampleFiles(folder);
            FUZZ_CHECK(picked ==
                       (wav ? std::vector<std::string>{name} : std::vector<std::string>{}));
            const std::vector<fs::path> checked = ListWavFiles(folder);
            if (wav)
                FUZZ_CHECK(checked == std::vector<fs::path>{fs::path(name)});
            FUZZ_CHECK(checked.size() <= 1);
        }
    }

    // The sample picker: a chosen name is the entry up to a ".wav" (or ".WAV"), 1 to 8 long.
    const SampleChoice choice = ChooseSampleEntry(name);
    if (choice.kind == SampleChoice::Kind::NotWav) {
        FUZZ_CHECK(choice.Name.empty());
    } else {
        FUZZ_CHECK(!choice.Name.empty() && name.compare(0, choice.Name.size(), choice.Name) == 0);
        const std::string after = name.substr(choice.Name.size(), 4);
        FUZZ_CHECK(after == ".wav" || after == ".WAV");
        FUZZ_CHECK((choice.kind == SampleChoice::Kind::Chosen) ==
                   (choice.Name.size() <= SampleBoxLength));
    }
    const std::string played = PlayedSampleName(name);
    FUZZ_CHECK(played.empty() || played.size() + 4 == name.size());

    // Names from a line: a sample to play is a regular file directly in the samples folder; a
    // name that passes the check for Add or Rename names such a file too.
    const SoundLineRecord line = ParseSoundLine(parts[1]);
    std::vector<std::string> names = SampleNameList(line);
    names.push_back(name);
    for (const std::string& sample : names) {
        if (sample.size() > 64)
            continue;
        const SamplePlayTarget target = FindSampleToPlay(SamplesFolder(), sample);
        FUZZ_CHECK((target.kind == SamplePlayTarget::Kind::Nothing) == sample.empty());
        if (target.kind == SamplePlayTarget::Kind::Play) {
            FUZZ_CHECK(target.File.parent_path() == SamplesFolder());
            FUZZ_CHECK(fs::is_regular_file(target.File));
        }
    }
    const std::vector<std::string> listed = SampleNameList(line);
    for (const SampleNameMode mode : {SampleNameMode::Add, SampleNameMode::Rename}) {
        if (name.size() > 64)
            break;
        const SampleNameCheck result =
            ValidateSampleName(mode, name, listed, listed.empty() ? -1 : 0, SamplesFolder());
        if (result != SampleNameCheck::Ok)
            continue;
        FUZZ_CHECK(IsPlainFileName(name + ".wav"));
        FUZZ_CHECK(name.find_first_of(" \t#") == std::string::npos);
        FUZZ_CHECK(FindSampleToPlay(SamplesFolder(), name).kind == SamplePlayTarget::Kind::Play);
    }
    return 0;
}
