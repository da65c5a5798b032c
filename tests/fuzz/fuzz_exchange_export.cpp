// The export's side of the exchange and backup files, on any current and installed lines: the
// file written is read back by the import as the same records, or refused only for what the
// import never takes (a line without ":", a sample name that is not a plain file name); a saved
// line keeps the current line up to its first tag and carries the letters of its mode.
// The export's selection by object keeps only listed sounds, each in its slot.
// Input parts: the current lines, the installed lines, the current letter, the mode (first
// byte), the object table.

#include "FuzzSupport.h"
#include "soundtable/Exchange.h"
#include "soundtable/SoundLine.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace bruitel;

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
        const std::size_t tag = FirstTagOfLine(line);
        if (tag == std::string::npos) {
            FUZZ_CHECK(row.SavedLine == line);
        } else {
            FUZZ_CHECK(row.SavedLine == line.substr(0, tag) + letters);
            if (now.ExtraAfterSamples.empty() && now.ExtraAmongFlags.empty() &&
                now.ExtraAfterValues.empty())
                FUZZ_CHECK(ParseSoundLine(row.SavedLine).Letters == letters);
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
    FUZZ_CHECK(read.Problem == ExchangeProblem::NoColon ||
               read.Problem == ExchangeProblem::UnsafeSample);
    FUZZ_CHECK(read.LineNumber >= 1 && read.LineNumber <= records.size());
    const std::string& refused = records[read.LineNumber - 1].SavedLine;
    if (read.Problem == ExchangeProblem::NoColon)
        FUZZ_CHECK(refused.find(':') == std::string::npos);
    return 0;
}
