// The export's side of the exchange and backup files, on any current and installed lines: the
// file written is read back by the import as the same records, or refused only for what the
// import never takes (a line without ":"); a backup saves the line byte for byte, so that a
// restore gives it back whole; an exchange file's saved line reads as the current line apart from
// its tags (what stood after the tags included) and carries the installed line's letters.
// The export's selection by object keeps only listed sounds, each in its slot. The samples an
// exchange file takes along, named by the lines, are copied only into its samples folder.
// Input parts: the current lines, the installed lines, the current letter, the mode (first
// byte), the object table.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/Exchange.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundLine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

// The level editor's samples folder of the run: a few samples that the generated lines name
// (one in capitals), beside a sample outside it.
const fs::path& SamplesFolder() {
    static const fs::path folder = [] {
        const fs::path root = fuzz::RunFolder();
        fs::create_directories(root / "Samples");
        for (const char* name :
             {"door000a.wav", "door000b.wav", "lara001a.wav", "wate002a.wav", "STEP.WAV"}) {
            std::ofstream out(root / "Samples" / name, std::ios::binary);
            out << "RIFF" << name;
        }
        std::ofstream(root / "outside.wav", std::ios::binary) << "RIFFoutside";
        return root / "Samples";
    }();
    return folder;
}

std::string SmallLetters(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The files under the run's folder and their bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(root).generic_string();
        std::error_code kind;
        if (!fs::is_regular_file(it->path(), kind)) {
            files[name + "/"] = "";
            continue;
        }
        const Result<std::string> bytes = ReadWholeFile(it->path());
        files[name] = bytes ? *bytes : std::string();
    }
    return files;
}

// Saves the samples of the saved lines as the export does, into an exchange samples folder
// that already holds an old sample, and checks that nothing else changed.
void CheckSavedSamples(const std::vector<std::string>& savedLines) {
    const fs::path& samples = SamplesFolder();
    const fs::path& root = fuzz::RunFolder();
    const fs::path target = root / "Backups" / "guard_Samples";
    std::error_code ec;
    fs::remove_all(root / "Backups", ec);
    fs::create_directories(target);
    std::ofstream(target / "old.WAV", std::ios::binary) << "RIFFold";
    std::ofstream(root / "Backups" / "guard.tox", std::ios::binary) << "\"0\",\"A:\"\r\n";
    std::map<std::string, std::string> before = Tree(root);
    before.erase("Backups/guard_Samples/old.WAV");

    std::vector<std::string> told;
    const ExportedSamples saved = SaveExchangeSamples(
        samples, target, savedLines, [&told](const std::string& file) { told.push_back(file); });
    FUZZ_CHECK(saved.Outcome.ok());
    // Not copied: the samples whose name, or name with ".wav", is no plain file name (a
    // sample "." is not copied, though "..wav" would be a plain name).
    for (const std::string& file : saved.NotCopied)
        FUZZ_CHECK(!IsPlainFileName(file) || !IsPlainFileName(file.substr(0, file.size() - 4)));

    std::map<std::string, std::string> after = Tree(root);
    for (const auto& [name, bytes] : after) {
        if (before.count(name) != 0) {
            FUZZ_CHECK(before.at(name) == bytes);
            continue;
        }
        // A new file: a sample copied whole, directly in the exchange samples folder.
        const std::string prefix = "Backups/guard_Samples/";
        FUZZ_CHECK(name.compare(0, prefix.size(), prefix) == 0);
        const std::string file = name.substr(prefix.size());
        FUZZ_CHECK(IsPlainFileName(file));
        const std::optional<fs::path> source = FindExisting(samples, file);
        FUZZ_CHECK(source && ReadWholeFile(*source).value() == bytes);
        FUZZ_CHECK(std::any_of(told.begin(), told.end(), [&file](const std::string& named) {
            return SmallLetters(named) == SmallLetters(file);
        }));
    }
    for (const auto& [name, bytes] : before)
        FUZZ_CHECK(after.count(name) != 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 5);
    const std::vector<std::string> current = fuzz::LinesOf(parts[0]);
    const std::vector<std::string> installed = fuzz::LinesOf(parts[1]);
    const std::string& letter = parts[2];
    const auto mode = static_cast<ExportMode>(parts[3].empty() ? 0 : parts[3][0] % 3);
    if (current.size() > 2000)
        return 0;

    const std::vector<ExportRow> rows = ListExportRows(current, installed, mode, letter);
    std::vector<ExchangeRecord> records;
    int previous = -1;
    for (const ExportRow& row : rows) {
        FUZZ_CHECK(row.SoundId > previous);
        FUZZ_CHECK(static_cast<std::size_t>(row.SoundId) < current.size());
        previous = row.SoundId;
        const std::string& line = current[static_cast<std::size_t>(row.SoundId)];
        const SoundLineRecord now = ParseSoundLine(line);
        if (mode != ExportMode::AllLines)
            FUZZ_CHECK(!letter.empty() && line.find("#" + letter) != std::string::npos);
        // A backup keeps the line's own letters, an exchange file those of the installed line.
        const std::size_t id = static_cast<std::size_t>(row.SoundId);
        const std::string letters =
            mode == ExportMode::AllLines
                ? now.Letters
                : (id < installed.size() ? ParseSoundLine(installed[id]).Letters : std::string());
        if (mode == ExportMode::AllLines || FirstTagOfLine(line) == std::string::npos) {
            FUZZ_CHECK(row.SavedLine == line);
        } else {
            FUZZ_CHECK(ParseSoundLine(row.SavedLine).Letters == letters);
            // An installed line without tags leaves the saved line without any: on a line
            // without sample the words kept behind its tags may then read as samples.
            FUZZ_CHECK(fuzz::SameApartFromTagsOrLeftUntagged(line, row.SavedLine));
            if (!letters.empty())
                FUZZ_CHECK(fuzz::SameApartFromTags(line, row.SavedLine));
        }
        records.push_back({row.SoundId, row.SavedLine});
    }

    std::vector<int> listed;
    for (const ExchangeRecord& record : records)
        listed.push_back(record.SoundId);
    for (const bool french : {false, true}) {
        const std::vector<ExportObjectType> types =
            LoadExportObjectsByType(parts[4], listed, french);
        FUZZ_CHECK(types.size() <= MaxObjectTypes);
        for (const ExportObjectType& type : types) {
            FUZZ_CHECK(!type.Objects.empty() && type.Objects.size() <= MaxObjectsPerType);
            for (const ExportObject& object : type.Objects) {
                std::size_t used = 0;
                for (const int slot : object.Slots) {
                    if (slot == 0)
                        continue;
                    ++used;
                    const int id = slot == -1 ? 0 : slot;
                    FUZZ_CHECK(std::find(listed.begin(), listed.end(), id) != listed.end());
                }
                FUZZ_CHECK(used >= 1);
                const std::vector<std::string> texts = ObjectSoundIdTexts(object);
                FUZZ_CHECK(texts.size() == used);
            }
        }
    }

    if (records.size() <= 40) {
        std::vector<std::string> savedLines;
        for (const ExchangeRecord& record : records)
            savedLines.push_back(record.SavedLine);
        CheckSavedSamples(savedLines);
    }

    const Result<std::string> written = FormatExchangeFile(records);
    if (!written) {
        // Only a saved line that could not be read back is refused (a quote, a line end, a NUL).
        bool unwritable = false;
        for (const ExchangeRecord& record : records)
            unwritable = unwritable || record.SavedLine.find_first_of(
                                           std::string_view("\"\r\n\0", 4)) != std::string::npos;
        FUZZ_CHECK(unwritable);
        return 0;
    }
    const ExchangeFileRead read = ParseExchangeFile(*written, current.size());
    if (read.Problem == ExchangeProblem::None) {
        FUZZ_CHECK(read.Records == records);
        return 0;
    }
    std::fprintf(stderr, "refused: problem %d at line %zu\n", static_cast<int>(read.Problem),
                 read.LineNumber);
    FUZZ_CHECK(read.Problem == ExchangeProblem::NoColon);
    FUZZ_CHECK(read.LineNumber >= 1 && read.LineNumber <= records.size());
    FUZZ_CHECK(records[read.LineNumber - 1].SavedLine.find(':') == std::string::npos);
    return 0;
}
