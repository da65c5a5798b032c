// The WAD changes file ("<WAD>.tor"): any content reads; every record kept names a line of the
// table and holds a sound line; the records kept, written again, read back the same.

#include "FuzzSupport.h"
#include "soundtable/ApplyChanges.h"
#include "soundtable/RecordFile.h"

#include <string>
#include <vector>

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));
    constexpr std::size_t lineCount = 370;
    const WadChangesRead read = ParseWadChangesFile(content, lineCount);
    for (const WadChangeRecord& r : read.Records) {
        FUZZ_CHECK(r.SoundId >= 0 && static_cast<std::size_t>(r.SoundId) < lineCount);
        FUZZ_CHECK(r.Line.find(':') != std::string::npos);
    }

    std::vector<std::string> lines(lineCount, "X:");
    FUZZ_CHECK(PutBackWadChanges(lines, read.Records) == read.Records.size());
    FUZZ_CHECK(lines.size() == lineCount);

    std::vector<WadChangeRecord> writable;
    for (const WadChangeRecord& r : read.Records)
        if (CanWriteAsRecordText(r.Line))
            writable.push_back(r);
    const WadChangesRead again = ParseWadChangesFile(FormatWadChangesFile(writable), lineCount);
    FUZZ_CHECK(again.Records == writable);
    FUZZ_CHECK(again.Skipped == 0);
    return 0;
}
