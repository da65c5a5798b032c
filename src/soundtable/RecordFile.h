#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// One field of a record: text is written between double quotes (unchanged, an inner quote
// is not escaped), a number bare in decimal.
struct RecordField {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::string text;
    long long number = 0;

    static RecordField Text(std::string value) { return {Kind::Text, std::move(value), 0}; }
    static RecordField Number(long long value) { return {Kind::Number, {}, value}; }
};

// One record on one line: fields separated by a comma with no blank, then CR LF.
std::string FormatRecord(const std::vector<RecordField>& fields);
// Appends FormatRecord(fields) to out.
void WriteRecord(std::string& out, const std::vector<RecordField>& fields);
// True when a text field holding `text` reads back whole: no double quote and no line end.
// Callers that take text from the user refuse the rest before writing it.
bool CanWriteAsRecordText(std::string_view text);
// `text` without its double quotes and line ends: what a text field can hold and read back in
// place. Readers of hand-edited files keep only this, so that what the program holds is what
// its next rewrite of the file writes.
std::string WritableRecordText(std::string_view text);

// Reads a record file whose records stand one to a line, as WriteRecord puts them, so that a
// line edited by hand cannot shift the records after it. Lines end with CR LF, LF or a lone CR;
// lines of blanks only are passed over. On a line, blanks before a field are skipped; a field
// that starts with a double quote runs to the first double quote followed by nothing but blanks
// and then a comma or the line's end, so that a quote typed inside the field stays in it, and
// the reader moves past that comma; any other field runs to the next comma or the line's end.
// The last of `fieldCount` fields takes the rest of the line (without its opening quote, and
// without its closing one when nothing but blanks follows it). A line with fewer fields gives
// empty ones for the rest, but the file's last line is then a record cut short by the end of
// the file and is dropped. The fields come as they stand between their quotes: quotes typed
// inside them stay (WritableRecordText drops them).
std::vector<std::vector<std::string>> ReadLineRecords(std::string_view content,
                                                      std::size_t fieldCount);

// Reads fields one at a time from the whole content of a record file, across line ends.
// Blanks before a field are skipped; a field starting with a double quote runs to the next
// double quote (commas and blanks included) and the reader then moves past the next comma or
// line end; any other field runs to the next comma or line end. CR LF, LF and a lone CR end
// a line. A quote left open takes the rest of the file.
class RecordReader {
public:
    explicit RecordReader(std::string content);

    // True when no byte is left to read: readers test this before each record.
    bool AtEnd() const;
    // Moves past lines that hold nothing but blanks, so that a stray empty line between
    // records (or at the end of the file) is not taken as a field.
    void SkipEmptyLines();
    // The next field as text (quotes dropped); nullopt when the end of the file is met.
    std::optional<std::string> ReadField();
    // The next field as a whole number (numeric value of its text); nullopt at the end.
    std::optional<long long> ReadNumber();
    // Reads count fields into out (replacing its content); false when the end is met first.
    bool ReadFields(std::size_t count, std::vector<std::string>& out);
    // Where the next field begins: the offset in the content of the first byte not yet read.
    std::size_t Position() const { return m_pos; }

private:
    void SkipLineEnd();

    std::string m_content;
    std::size_t m_pos = 0;
};

} // namespace bruitel
