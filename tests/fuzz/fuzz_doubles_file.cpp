// The doubles file (Bruitel.tod): any content reads; the ApplyMarks built from it hold one
// mark per sound; what was read and can be written reads back the same after a write. The
// doubles editor's rewrite, with ticks changed as a user would: either refused, or the file it
// writes reads back as the records read with only their marks changed, and the marks in force
// then are the ticks.

#include "FuzzSupport.h"
#include "soundtable/DataFiles.h"
#include "soundtable/RecordFile.h"

using namespace bruitel;

namespace {

// The doubles editor's part: rows shown, ticks from the marks, some flipped by the input.
void CheckEditorRewrite(const std::vector<DoubleRecord>& read, std::string_view content) {
    std::vector<bool> ticked;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string row = DoubleRow(read[i]);
        FUZZ_CHECK(row.size() >= 5 + read[i].NameField.size() + 1 + read[i].SampleField.size());
        const bool flip = !content.empty() && (content[(i * 7) % content.size()] & 1) != 0;
        ticked.push_back((read[i].ApplyMark == "OK ") != flip);
    }
    FUZZ_CHECK(!WithApplyMarks(read, std::vector<bool>(read.size() + 1, true)).ok());
    const Result<std::vector<DoubleRecord>> marked = WithApplyMarks(read, ticked);
    if (!marked) {
        // Refused only for a record that could not be written back whole.
        bool quote = false;
        for (const DoubleRecord& r : read)
            for (const std::string* field :
                 {&r.ApplyMark, &r.GenMark, &r.NameField, &r.SampleField, &r.Letters})
                quote = quote || field->find('"') != std::string::npos;
        FUZZ_CHECK(quote);
        return;
    }
    FUZZ_CHECK(marked->size() == read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        DoubleRecord expected = read[i];
        expected.ApplyMark = ticked[i] ? "OK " : "   ";
        FUZZ_CHECK((*marked)[i] == expected);
    }
    const auto again = ParseDoublesFile(FormatDoublesFile(*marked));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == *marked);
    const ApplyMarkTable marks = LoadApplyMarks(*again, {});
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int id = read[i].SoundId;
        if (id < 0 || static_cast<std::size_t>(id) >= MaxSoundIds)
            continue;
        bool later = false;
        for (std::size_t j = i + 1; j < read.size(); ++j)
            later = later || read[j].SoundId == id;
        if (!later)
            FUZZ_CHECK(marks[static_cast<std::size_t>(id)] == (ticked[i] ? "OK " : "   "));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));
    const auto read = ParseDoublesFile(content);
    if (!read)
        return 0;
    const ApplyMarkTable marks = LoadApplyMarks(*read, {27, 59, 62, 110, -1, 400});
    FUZZ_CHECK(marks[27] == "   ");
    CheckEditorRewrite(*read, content);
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
