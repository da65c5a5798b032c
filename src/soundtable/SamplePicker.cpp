/*
 * Lists the ".wav" files of a samples folder in case-insensitive name order, and turns an entry
 * picked from that list into a sample name or a refusal with its message. Only regular files whose
 * names the table files can write are listed. Choosing keeps the part before ".wav" and checks it
 * against SampleBoxLength.
 */
#include "soundtable/SamplePicker.h"

#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace bruitel {

namespace {

constexpr std::string_view LowerExtension = ".wav";
constexpr std::string_view UpperExtension = ".WAV";

// ASCII lower case: the extension test and the sort (names are the system's bytes).
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A ".wav" ending in any letter case after at least one character.
bool EndsWithWavAnyCase(std::string_view name) {
    // The length test rejects a bare ".wav", so at least one character must precede the extension.
    return name.size() > LowerExtension.size() && EndsWithIgnoringCase(name, LowerExtension);
}

bool LessByName(const std::string& a, const std::string& b) {
    // Names are compared folded to lower case, and equal folds fall back to the raw bytes, so
    // "A.wav" sorts before "a.wav" and the order stays fixed.
    const auto folded = [](const std::string& s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
        return out;
    };
    const std::string fa = folded(a);
    const std::string fb = folded(b);
    return fa != fb ? fa < fb : a < b;
}

// A regular file, directly or through a link; no failure escapes.
bool IsRegularFile(const fs::directory_entry& entry) {
    std::error_code error;
    // Follows links; any error counts as not a regular file, so one bad entry is skipped instead
    // of failing the listing.
    return entry.is_regular_file(error) && !error;
}

} // namespace

std::vector<std::string> ListSampleFiles(const fs::path& samplesFolder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(samplesFolder, error);
    // A folder that cannot be opened gives an empty list; an error while stepping keeps the names
    // gathered so far.
    if (error)
        return names;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        if (!IsRegularFile(*it))
            continue;
        // A name that table files cannot write (a letter outside their code page) is left out.
        std::optional<std::string> name = TableNameOf(it->path());
        if (name && EndsWithWavAnyCase(*name))
            names.push_back(std::move(*name));
    }
    std::sort(names.begin(), names.end(), LessByName);
    return names;
}

SampleChoice ChooseSampleEntry(std::string_view entry) {
    // Only ".wav" or ".WAV" is searched, at its first place: "drum.Wav" reads as NotWav, and
    // "a.wav.wav" cuts after "a".
    std::size_t cut = entry.find(LowerExtension);
    if (cut == std::string_view::npos)
        cut = entry.find(UpperExtension);
    if (cut == std::string_view::npos || cut == 0)
        return {SampleChoice::Kind::NotWav, {}};
    std::string name(entry.substr(0, cut));
    const SampleChoice::Kind kind =
        name.size() > SampleBoxLength ? SampleChoice::Kind::TooLong : SampleChoice::Kind::Chosen;
    return {kind, std::move(name)};
}

std::string PlayedSampleName(std::string_view entry) {
    // Drops the last four characters whatever they are; an entry of four characters or fewer gives
    // an empty name.
    if (entry.size() <= LowerExtension.size())
        return {};
    return std::string(entry.substr(0, entry.size() - LowerExtension.size()));
}

MessageText NotWavSampleMessage() {
    return Exclamation({"Select a .wav file", "Sélectionnez un fichier .wav"},
                       {"Choose a Sample", "Choisir un Sample"});
}

MessageText SampleNameTooLongMessage(std::string_view nameUtf8) {
    const std::string name(nameUtf8);
    return Exclamation(
        {"The sample name [" + name + "] is longer than 8 characters\n" + "and cannot be used",
         "Le nom du sample [" + name + "] dépasse 8 caractères\n" + "et ne peut pas être utilisé"},
        {"Choose a Sample", "Choisir un Sample"});
}

} // namespace bruitel
