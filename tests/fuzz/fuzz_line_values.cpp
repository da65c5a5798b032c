// The "Sample Values" commands on any line of the table: a value box, whatever is typed in it
// (as many characters as the box takes), gives a field of its width that the line reads back
// after "Accept values", clearing a box takes no word but that key's values, a second correction
// changes nothing, the flag boxes always show the record's flags, and "Restore original line"
// and the clipboard copy never reach past the table.
// Input parts: the current line, the installed line, the four typed values (one a line), and a
// byte of flag clicks.

#include "FuzzSupport.h"
#include "common/TextHelpers.h"
#include "soundtable/SoundLine.h"
#include "soundtable/Values.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace bruitel;

namespace {

constexpr ValueBox Boxes[] = {ValueBox::Vol, ValueBox::Ch, ValueBox::Pit, ValueBox::Rad};
constexpr std::size_t BoxLength[] = {2, 2, 3, 2};
constexpr std::string_view Keys[] = {"VOL", "CH", "PIT", "RAD"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlankField(const std::string& field) {
    return field.find_first_not_of(' ') == std::string::npos;
}

// True when every word of `words` (one blank apart) stands in `line`.
bool EveryWordIn(const std::string& words, const std::string& line) {
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        if (line.find(words.substr(at, end - at)) == std::string::npos)
            return false;
        at = end + 1;
    }
    return true;
}

// The record's kept text, its three fields' words in line order, one blank apart.
std::string KeptWords(const SoundLineRecord& record) {
    std::string words;
    for (const std::string* field :
         {&record.ExtraAfterSamples, &record.ExtraAmongFlags, &record.ExtraAfterValues})
        if (!field->empty())
            words += (words.empty() ? "" : " ") + *field;
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    const std::vector<std::string> current = {parts[0]};
    const std::vector<std::string> installed = {parts[1]};
    const std::vector<std::string> typed = fuzz::LinesOf(parts[2]);
    const unsigned char clicks = parts[3].empty() ? 0 : static_cast<unsigned char>(parts[3][0]);
    if (current[0].find_first_of("\r\n") != std::string::npos)
        return 0;

    SoundLineRecord record = ParseSoundLine(current[0]);
    const bool hasSample = !SampleNameList(record).empty();
    // The words the line keeps outside its fields that are no value ("ECHO", "ARCH1", a key
    // alone): no box takes them away.
    std::string plainWords;
    const std::string keptBefore = KeptWords(record);
    for (const std::string_view word : WordsBetweenBlanks(keptBefore))
        if (ValueKeyOfWord(word).empty())
            plainWords += (plainWords.empty() ? "" : " ") + std::string(word);
    for (std::size_t b = 0; b < 4; ++b) {
        const std::string text = b < typed.size() ? typed[b].substr(0, BoxLength[b]) : "";
        const ValueBoxResult corrected = CorrectValueBox(Boxes[b], text);
        FUZZ_CHECK(CorrectValueBox(Boxes[b], corrected.Text) == corrected);
        const std::string shown = LeaveValueBox(record, Boxes[b], text);
        FUZZ_CHECK(shown == corrected.Text);
        const std::string& field = ValueField(record, Boxes[b]);
        FUZZ_CHECK(field == corrected.Field && field.size() == ValueFieldWidth);
        if (corrected.Text.empty()) {
            FUZZ_CHECK(field == std::string(ValueFieldWidth, ' '));
            continue;
        }
        // The key, an optional sign for the pitch, two digits, blanks.
        FUZZ_CHECK(field.compare(0, Keys[b].size(), Keys[b]) == 0);
        std::size_t at = Keys[b].size();
        if (Boxes[b] == ValueBox::Pit && field[at] == '-')
            ++at;
        FUZZ_CHECK(IsDigit(field[at]) && IsDigit(field[at + 1]));
        FUZZ_CHECK(field.find_first_not_of(' ', at + 2) == std::string::npos);
    }

    // The flag boxes: clicks as a user would make them, then the boxes show the record.
    FlagBoxes boxes = FlagBoxesOf(record);
    for (int i = 0; i < 5; ++i)
        ClickFlagBox(boxes, record, static_cast<LineFlag>(i), (clicks >> i) & 1);
    FUZZ_CHECK(FlagBoxesOf(record) == boxes);
    FUZZ_CHECK(!(boxes.R && boxes.N));

    // Accept: the line, read again, holds what the record held, kept text (a repeated value, a
    // word among the flags) included. On a line without a sample the first value is written
    // where the samples begin and reads back as a sample (so values and flags are read only on a
    // line with one).
    std::vector<std::string> lines = current;
    FUZZ_CHECK(!AcceptValues(lines, 1, record) && !AcceptValues(lines, -1, record));
    FUZZ_CHECK(lines == current);
    const std::optional<std::string> view = AcceptValues(lines, 0, record);
    FUZZ_CHECK(view.has_value());
    const SoundLineRecord reread = ParseSoundLine(lines[0]);
    FUZZ_CHECK(reread.NameField == record.NameField);
    if (hasSample) {
        FUZZ_CHECK(SampleNameList(reread) == SampleNameList(record));
        FUZZ_CHECK(reread.VolField == record.VolField && reread.ChField == record.ChField &&
                   reread.PitField == record.PitField && reread.RadField == record.RadField);
        FUZZ_CHECK(FlagBoxesOf(reread) == boxes);
        // A "#" word kept before the tags stays out of them only behind a VOL value (the tags
        // are read from 3 characters after it). On a line left without VOL such words are kept
        // but read as tags; every other line keeps its tags and its kept words in order (a word
        // among the flags of a line without VOL and flags is written after the samples, so the
        // words are compared whichever field keeps them).
        if (IsBlankField(record.VolField) && KeptWords(record).find('#') != std::string::npos) {
            for (const std::string& words : {KeptWords(record), record.Letters})
                FUZZ_CHECK(EveryWordIn(words, lines[0]));
        } else {
            FUZZ_CHECK(reread.Letters == record.Letters);
            FUZZ_CHECK(KeptWords(reread) == KeptWords(record));
        }
        FUZZ_CHECK(EveryWordIn(plainWords, lines[0]));
    }

    // Restore and clipboard, in and out of the table.
    std::vector<std::string> restored = current;
    FUZZ_CHECK(!RestoreOriginalLine(restored, installed, 1));
    FUZZ_CHECK(!RestoreOriginalLine(restored, installed, -1));
    FUZZ_CHECK(!RestoreOriginalLine(restored, {}, 0));
    const std::optional<RestoredLine> back = RestoreOriginalLine(restored, installed, 0);
    FUZZ_CHECK(back && restored[0] == installed[0]);
    FUZZ_CHECK(back->Changed == (current[0] != installed[0]));
    FUZZ_CHECK(back->Flags == FlagBoxesOf(ParseSoundLine(installed[0])));
    FUZZ_CHECK(ClipboardLine(current, 0) == current[0]);
    FUZZ_CHECK(!ClipboardLine(current, 1) && !ClipboardLine(current, -1));
    return 0;
}
