// The exchange and backup files (".tox", ".tob") as the import reads them, on any sound table:
// a file is either refused with the line that was refused, or every record it gives names a
// line of the table and holds a sound line; the records written again read back the same; both
// modes change only the lines the records name; an imported line keeps the saved line's name,
// samples, values, flags and kept text with the receiving line's text from its first tag (and the
// current letter), no tag glued to a sample; protected lines never change and their samples are
// not copied; and the sample names of the records, copied as the import copies them, never write
// outside the samples folder.
// Input parts: the file, the sound table's lines, the current letter, the file's name.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/Exchange.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

// A sandbox made once: a folder holding the file's samples folder (a few samples, one in
// capitals), the level editor's samples folder receiving the copies, and a sample beside both
// that a name leaving its folder would reach.
struct Sandbox {
    fs::path Root;
    fs::path Import;  // where the exchange file lies
    fs::path Samples; // the samples folder the import copies into
};

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const Sandbox& TheSandbox() {
    static const Sandbox sandbox = [] {
        const fs::path& root = fuzz::RunFolder();
        Sandbox s{root, root / "in", root / "samples"};
        fs::create_directories(s.Import / "guard_Samples" / "sub");
        fs::create_directories(s.Samples);
        for (const char* name : {"door1.wav", "STEP.WAV", "a.wav", "sub.wav"})
            WriteFile(s.Import / "guard_Samples" / name, std::string("RIFF") + name);
        WriteFile(s.Import / "guard_Samples" / "sub" / "deep.wav", "RIFFdeep");
        WriteFile(s.Root / "outside.wav", "RIFFoutside");
        WriteFile(s.Import / "near.wav", "RIFFnear");
        return s;
    }();
    return sandbox;
}

// Every entry under the sandbox, relative to it.
std::set<std::string> Entries(const fs::path& root) {
    std::set<std::string> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        entries.insert(it->path().lexically_relative(root).generic_string());
    return entries;
}

// True when every word of `text` that is no tag (its tokens end at a blank, a TAB or a "#")
// stands in `line`.
bool HoldsWordsBesideTags(std::string_view text, std::string_view line) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != '#' && text[j] != ' ' && text[j] != '\t')
            ++j;
        if (text[i] != '#' && line.find(text.substr(i, j - i)) == std::string_view::npos)
            return false;
        i = j;
    }
    return true;
}

using ValueKeyField = std::string SoundLineRecord::*;

bool IsBlank(const std::string& field) {
    return field.find_first_not_of(' ') == std::string::npos;
}

bool EntryWithin(const std::string& entry, std::string_view folder) {
    return entry.size() > folder.size() + 1 && entry.compare(0, folder.size(), folder) == 0 &&
           entry[folder.size()] == '/' && entry.find('/', folder.size() + 1) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    const std::vector<std::string> table = fuzz::LinesOf(parts[1]);
    const std::string& letter = parts[2];
    const std::string& fileName = parts[3];

    const ExchangeFileRead read = ParseExchangeFile(parts[0], table.size());
    (void)ExchangeFileRefusedMessage(fileName, read);
    if (read.Problem != ExchangeProblem::None) {
        FUZZ_CHECK(read.Records.empty());
        FUZZ_CHECK(read.Problem == ExchangeProblem::TooLarge || read.LineNumber >= 1);
        FUZZ_CHECK(read.LineNumber <= parts[0].size() + 1);
        return 0;
    }
    for (const ExchangeRecord& record : read.Records) {
        FUZZ_CHECK(record.SoundId >= 0 && static_cast<std::size_t>(record.SoundId) < table.size());
        FUZZ_CHECK(record.SavedLine.find(':') != std::string::npos);
    }
    // The names a copy refuses are exactly those that cannot name a file in the samples folder.
    const std::vector<bool> all(read.Records.size(), true);
    const std::vector<std::string> unsafe =
        UnsafeSampleNames(SelectedSampleNames(read.Records, all));
    for (const std::string& name : SelectedSampleNames(read.Records, all)) {
        const bool refused = std::find(unsafe.begin(), unsafe.end(), name) != unsafe.end();
        FUZZ_CHECK(refused == !(IsPlainFileName(name) && IsPlainFileName(name + ".wav")));
        if (!refused)
            FUZZ_CHECK((TheSandbox().Samples / (name + ".wav")).parent_path() ==
                       TheSandbox().Samples);
    }

    // The import's rows: a blank, the ID in 5 columns, the name and the fixed fields.
    for (const ExchangeRecord& record : read.Records) {
        const SoundLineRecord fields = ParseSoundLine(record.SavedLine);
        const std::string row =
            ExchangeRowText(std::to_string(record.SoundId), fields, fields.Letters);
        std::string id = std::to_string(record.SoundId);
        id.resize(5, ' ');
        FUZZ_CHECK(row.compare(0, 6, " " + id) == 0);
        FUZZ_CHECK(row.compare(6, fields.NameField.size(), fields.NameField) == 0);
    }

    // Written again, the records read back the same.
    const Result<std::string> written = FormatExchangeFile(read.Records);
    FUZZ_CHECK(written.ok());
    const ExchangeFileRead again = ParseExchangeFile(*written, table.size());
    FUZZ_CHECK(again.Problem == ExchangeProblem::None);
    FUZZ_CHECK(again.Records == read.Records);

    // Both modes, every record selected: only the named lines change; a restored line is the
    // last saved line of its ID. A line named once reads, in IMPORT mode:
    // - when the receiving line has a tag: the saved line's text before its tags, then every word
    //   the saved line wrote after them, then the receiving line's text from its first tag,
    //   whole; the saved line's name, samples, values and flags; the receiving line's tags;
    // - when it has none: as the saved line apart from its tags (no tag glued to a sample,
    //   nothing written after the tags lost), with the saved line's tags;
    // followed by the current tag when the receiving line's text from its first tag did not hold
    // it.
    const std::vector<bool> selected(read.Records.size(), true);
    std::vector<std::string> restored = table;
    const std::vector<int> restoredIds =
        ApplyExchangeRecords(restored, read.Records, selected, true, letter);
    std::vector<std::string> imported = table;
    const std::vector<int> importedIds =
        ApplyExchangeRecords(imported, read.Records, selected, false, letter);
    FUZZ_CHECK(restoredIds.size() == read.Records.size());
    FUZZ_CHECK(importedIds.size() == read.Records.size());
    std::vector<int> named(table.size(), 0);
    for (const ExchangeRecord& record : read.Records)
        ++named[static_cast<std::size_t>(record.SoundId)];
    for (std::size_t i = 0; i < table.size(); ++i)
        if (named[i] == 0)
            FUZZ_CHECK(restored[i] == table[i] && imported[i] == table[i]);
    // The letter as the import gets it: the current reference's, which the letter checks allow.
    const std::string usable = fuzz::UsableLetter(letter);
    std::vector<std::string> merged = table;
    (void)ApplyExchangeRecords(merged, read.Records, selected, false, usable);
    for (const ExchangeRecord& record : read.Records) {
        const auto id = static_cast<std::size_t>(record.SoundId);
        const ExchangeRecord* last = &record;
        for (const ExchangeRecord& later : read.Records)
            if (later.SoundId == record.SoundId)
                last = &later;
        FUZZ_CHECK(restored[id] == last->SavedLine);
        if (named[id] != 1 || usable.empty())
            continue;
        const std::string& saved = record.SavedLine;
        const std::string& line = merged[id];
        const std::size_t receivingTag = FirstTagOfLine(table[id]);
        const std::string tail =
            receivingTag == std::string::npos ? std::string() : table[id].substr(receivingTag);
        std::string tags = receivingTag != std::string::npos ? ParseSoundLine(table[id]).Letters
                                                             : ParseSoundLine(saved).Letters;
        if (tail.find("#" + usable) == std::string::npos)
            tags += (tags.empty() ? "#" : " #") + usable;
        const SoundLineRecord now = ParseSoundLine(line);
        if (receivingTag == std::string::npos) {
            FUZZ_CHECK(now.Letters == tags);
            // The merged line always carries a tag, so the exact check applies.
            FUZZ_CHECK(fuzz::SameApartFromTags(saved, line));
            continue;
        }
        const std::size_t savedTag = FirstTagOfLine(saved);
        const std::string before = saved.substr(0, savedTag);
        FUZZ_CHECK(line.compare(0, before.size(), before) == 0);
        FUZZ_CHECK(line.find(tail, before.size()) != std::string::npos);
        if (savedTag != std::string::npos)
            FUZZ_CHECK(HoldsWordsBesideTags(saved.substr(savedTag), line));
        const SoundLineRecord was = ParseSoundLine(saved);
        FUZZ_CHECK(now.NameField == was.NameField && now.FullName == was.FullName);
        FUZZ_CHECK(SampleNameList(now) == SampleNameList(was));
        for (const ValueKeyField field :
             {&SoundLineRecord::VolField, &SoundLineRecord::ChField, &SoundLineRecord::PitField,
              &SoundLineRecord::RadField, &SoundLineRecord::FlagP, &SoundLineRecord::FlagV,
              &SoundLineRecord::FlagL})
            FUZZ_CHECK(IsBlank(was.*field) || now.*field == was.*field);
        FUZZ_CHECK(IsBlank(was.FlagRN) || !IsBlank(now.FlagRN));
        // The tags are read from 3 characters after the VOL value: a saved line without one
        // takes a VOL value the receiving line wrote after its tags, and the tags before it are
        // then kept as text (they stand in the line, checked above).
        if (!IsBlank(was.VolField) || IsBlank(now.VolField))
            FUZZ_CHECK(now.Letters == tags);
    }

    // Protected lines: never changed, and listed exactly when a record would have changed them.
    const auto isProtected = [](int id) { return id % 2 == 1; };
    for (const bool restore : {true, false}) {
        std::vector<std::string> kept = table;
        const std::vector<int> skipped =
            SkippedProtectedLines(table, read.Records, selected, restore, usable, isProtected);
        (void)ApplyExchangeRecords(kept, read.Records, selected, restore, usable, isProtected);
        const std::vector<std::string>& unprotected = restore ? restored : merged;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const bool listed =
                std::find(skipped.begin(), skipped.end(), static_cast<int>(i)) != skipped.end();
            if (isProtected(static_cast<int>(i))) {
                FUZZ_CHECK(kept[i] == table[i]);
                // Named once, a protected line is listed exactly when the record would change it.
                if (named[i] == 1)
                    FUZZ_CHECK(listed == (unprotected[i] != table[i]));
            } else {
                FUZZ_CHECK(!listed && kept[i] == unprotected[i]);
            }
        }
    }

    // The samples of the protected lines are not listed: the names are those of the records
    // that are applied.
    {
        const auto isProtected = [](int id) { return id % 2 == 1; };
        std::vector<ExchangeRecord> applied;
        for (const ExchangeRecord& record : read.Records)
            if (!isProtected(record.SoundId))
                applied.push_back(record);
        FUZZ_CHECK(SelectedSampleNames(read.Records, selected, isProtected) ==
                   SelectedSampleNames(applied, std::vector<bool>(applied.size(), true)));
    }

    // The import's copy of the samples: whatever the names, nothing is written but plain files
    // directly in the samples folder.
    if (!IsPlainFileName(fileName) || read.Records.size() > 40)
        return 0;
    const Sandbox& sandbox = TheSandbox();
    std::error_code ec;
    fs::remove_all(sandbox.Samples, ec);
    fs::create_directories(sandbox.Samples);
    const std::set<std::string> before = Entries(sandbox.Root);
    const std::optional<fs::path> from = FindExchangeSamplesFolder(sandbox.Import, fileName);
    if (from)
        FUZZ_CHECK(from->parent_path() == sandbox.Import);
    std::vector<std::string> names = SelectedSampleNames(read.Records, selected);
    if (names.size() > 200)
        names.resize(200);
    const ReplaceOutcome copied = ImportSamples(from ? *from : sandbox.Import / "guard_Samples",
                                                sandbox.Samples, names, nullptr);
    FUZZ_CHECK(copied.ok());
    for (const std::string& entry : Entries(sandbox.Root)) {
        if (before.count(entry) != 0)
            continue;
        FUZZ_CHECK(EntryWithin(entry, "samples"));
        std::error_code kind;
        FUZZ_CHECK(fs::is_regular_file(sandbox.Root / entry, kind));
    }
    return 0;
}
