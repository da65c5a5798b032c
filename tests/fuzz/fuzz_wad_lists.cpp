// The SAM and WAS lists beside a WAD, read and loaded on any lines and object table: the loads
// change nothing but the tags, a line put back from the WAD's changes file takes the recorded
// line's name, samples, values, flags and kept text with the tags it has now, and the WAD view
// shows every item.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/WadFiles.h"

#include <string>
#include <vector>

using namespace bruitel;
using fuzz::SameApartFromTags;
using fuzz::SameApartFromTagsOrLeftUntagged;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    const std::vector<std::string> items = ReadWadListItems(parts[0]);
    const std::vector<std::string> lines = fuzz::SoundLinesOf(parts[1]);
    const std::vector<ObjectEntry> objects = LoadObjectTable(parts[2]);
    const std::string letter = fuzz::UsableLetter(parts[3]);
    if (lines.size() > MaxSoundIds)
        return 0;

    for (const std::string& item : items) {
        if (const auto name = SampleNameOfItem(item))
            FUZZ_CHECK(!name->empty() && item.compare(0, name->size(), *name) == 0);
        (void)SampleToPlay(item);
        if (const auto text = ObjectTextOfItem(item))
            FUZZ_CHECK(text->find(':') == std::string::npos);
    }
    for (const WadListKind kind : {WadListKind::Sam, WadListKind::Was})
        if (const auto name = WadListFileName(parts[3], kind))
            FUZZ_CHECK(IsPlainFileName(*name));
    for (const ObjectEntry& object : objects)
        for (const std::size_t id : ObjectSoundIdsInTable(object, lines.size()))
            FUZZ_CHECK(id < lines.size());

    const std::vector<WadViewRow> sam = SamViewRows(lines, items);
    FUZZ_CHECK(sam.size() == items.size());
    (void)WasViewRows(lines, objects, items, true);

    if (letter.empty())
        return 0;
    ApplyMarkTable marks;
    marks.fill("OK ");
    std::vector<std::string> samLines = lines;
    const WadLoadOutcome samLoad = LoadSamItems(samLines, items, marks, letter);
    for (const std::size_t i : samLoad.Tagged)
        FUZZ_CHECK(i < lines.size());
    std::vector<std::string> wasLines = lines;
    const WadLoadOutcome wasLoad = LoadWasItems(wasLines, items, objects, letter);
    for (const std::size_t i : wasLoad.Tagged)
        FUZZ_CHECK(i < lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(SameApartFromTags(lines[i], samLines[i]));
        FUZZ_CHECK(SameApartFromTags(lines[i], wasLines[i]));
    }

    // Each line put back from a record holding the next line of the table (the last from the
    // first). A line without tag takes the record's line without its tags: on a recorded line
    // without sample the words kept behind those tags may then read as samples.
    std::vector<WadChangeRecord> records;
    for (std::size_t i = 0; i < lines.size(); ++i)
        records.push_back({static_cast<int>(i), lines[(i + 1) % lines.size()]});
    records.push_back({static_cast<int>(lines.size()), "OUT:"});
    std::vector<std::string> putBack = lines;
    FUZZ_CHECK(PutBackRecordedLines(putBack, records) == lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(ParseSoundLine(putBack[i]).Letters == ParseSoundLine(lines[i]).Letters);
        FUZZ_CHECK(SameApartFromTagsOrLeftUntagged(records[i].Line, putBack[i]));
    }
    return 0;
}
