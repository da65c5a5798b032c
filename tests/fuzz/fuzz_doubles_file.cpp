// The doubles file (Bruitel.tod): any content reads; the ApplyMarks built from it hold one
// mark per sound; what was read and can be written reads back the same after a write.

#include "FuzzSupport.h"
#include "soundtable/DataFiles.h"
#include "soundtable/RecordFile.h"

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));
    const auto read = ParseDoublesFile(content);
    if (!read)
        return 0;
    const ApplyMarkTable marks = LoadApplyMarks(*read, {27, 59, 62, 110, -1, 400});
    FUZZ_CHECK(marks[27] == "   ");
    for (const DoubleRecord& r : *read)
        if (!CanWriteAsRecordText(r.ApplyMark) || !CanWriteAsRecordText(r.GenMark) ||
            !CanWriteAsRecordText(r.NameField) || !CanWriteAsRecordText(r.SampleField) ||
            !CanWriteAsRecordText(r.Letters))
            return 0;
    const auto again = ParseDoublesFile(FormatDoublesFile(*read));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == *read);
    return 0;
}
