// The reference files (Bruitel.tow, Bruitel.paw): any content reads; what was read and can be
// written reads back the same after a write.

#include "FuzzSupport.h"
#include "soundtable/DataFiles.h"
#include "soundtable/RecordFile.h"

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));
    const auto read = ParseReferenceFile(content);
    if (!read)
        return 0;
    for (const WadReference& r : *read)
        if (!CanWriteAsRecordText(r.Title) || !CanWriteAsRecordText(r.Letter) ||
            !CanWriteAsRecordText(r.WadName))
            return 0;
    const auto again = ParseReferenceFile(FormatReferenceFile(*read));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == *read);
    return 0;
}
