// The doubles file (Bruitel.tod): any content reads, one record to a line; no field holds what a
// rewrite could not write back; a line, whatever it holds, shifts no record after it; the
// ApplyMarks built from it hold one mark per sound. The doubles editor's rewrite, with ticks
// changed as a user would: the file it writes reads back as the records read with only their
// marks changed, and the marks in force then are the ticks.

#include "FuzzSupport.h"
#include "soundtable/DataFiles.h"
#include "soundtable/RecordFile.h"

#include <array>

using namespace bruitel;

namespace {

// The lines of the content that hold more than blanks (CR LF, LF and a lone CR end a line).
std::size_t FilledLines(std::string_view content) {
    std::size_t count = 0;
    bool filled = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
            count += filled ? 1 : 0;
            filled = false;
        } else if (c != ' ') {
            filled = true;
        }
    }
    return count + (filled ? 1 : 0);
}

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
    // Whatever the file held, the editor can write back what it shows.
    const Result<std::vector<DoubleRecord>> marked = WithApplyMarks(read, ticked);
    FUZZ_CHECK(marked.ok());
    FUZZ_CHECK(marked->size() == read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        DoubleRecord expected = read[i];
        expected.ApplyMark = ticked[i] ? "OK " : "   ";
        FUZZ_CHECK((*marked)[i] == expected);
    }
    const auto again = ParseDoublesFile(FormatDoublesFile(*marked));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == *marked);
    // The mark of a sound is that of its last record (a file holds one record per line, so
    // a long input holds many: the last of each sound is found in one pass).
    const ApplyMarkTable marks = LoadApplyMarks(*again, {});
    std::array<std::size_t, MaxSoundIds> lastOf;
    lastOf.fill(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int id = read[i].SoundId;
        if (id >= 0 && static_cast<std::size_t>(id) < MaxSoundIds)
            lastOf[static_cast<std::size_t>(id)] = i;
    }
    for (std::size_t id = 0; id < MaxSoundIds; ++id)
        if (lastOf[id] < read.size())
            FUZZ_CHECK(marks[id] == (ticked[lastOf[id]] ? "OK " : "   "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));
    const auto read = ParseDoublesFile(content);
    if (!read)
        return 0;
    // One record per filled line; only a last line too short for a record is left out.
    const std::size_t lines = FilledLines(content);
    FUZZ_CHECK(read->size() == lines || read->size() + 1 == lines);
    for (const DoubleRecord& r : *read)
        for (const std::string* field :
             {&r.ApplyMark, &r.GenMark, &r.NameField, &r.SampleField, &r.Letters})
            FUZZ_CHECK(CanWriteAsRecordText(*field));
    const ApplyMarkTable marks = LoadApplyMarks(*read, {27, 59, 62, 110, -1, 400});
    FUZZ_CHECK(marks[27] == "   ");
    CheckEditorRewrite(*read, content);

    // A record written after the content, on a line of its own, reads back whole and last,
    // after one record for each filled line of the content.
    const DoubleRecord after{369, "   ", "GEN", "AFTER:", "after1", "#zz"};
    const auto followed = ParseDoublesFile(content + "\r\n" + FormatDoublesFile({after}));
    FUZZ_CHECK(followed.ok());
    FUZZ_CHECK(followed->size() == lines + 1);
    FUZZ_CHECK(followed->back() == after);
    FUZZ_CHECK(LoadApplyMarks(*followed, {})[369] == "   ");
    return 0;
}
