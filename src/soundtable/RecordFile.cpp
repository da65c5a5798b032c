/*
 * Reads and writes record files: a record is one line of comma-separated fields, with text in
 * double quotes and numbers in decimal, and each written line ends in CR LF. WriteRecord does no
 * escaping, so text holding a quote or a line end would not read back; WritableRecordText drops
 * those characters first. ReadLineRecords splits content into lines and cuts each line into a
 * fixed number of fields. RecordReader instead streams fields over the whole content, keeping its
 * position between calls, so fields must be read in file order.
 */
#include "soundtable/RecordFile.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <utility>

namespace bruitel {

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

std::string FormatRecord(const std::vector<RecordField>& fields) {
    std::string out;
    WriteRecord(out, fields);
    return out;
}

// Example: a Text field "a" and a Number field 5 give `"a",5` followed by CR LF; an empty field
// list gives only the line end.
void WriteRecord(std::string& out, const std::vector<RecordField>& fields) {
    bool first = true;
    for (const RecordField& field : fields) {
        if (!first)
            out += ',';
        first = false;
        if (field.kind == RecordField::Kind::Text) {
            out += '"';
            out += field.text;
            out += '"';
        } else {
            out += std::to_string(field.number);
        }
    }
    out += "\r\n";
}

bool CanWriteAsRecordText(std::string_view text) {
    return text.find_first_of("\"\r\n") == std::string_view::npos;
}

// Drops quotes and line ends rather than refusing the text, so any value can be written and reads
// back as the stripped text.
std::string WritableRecordText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '"' && c != '\r' && c != '\n')
            out += c;
    return out;
}

namespace {

// The fields of one line of a record file (no line end in it), at most `fieldCount`.
std::vector<std::string> LineFields(std::string_view line, std::size_t fieldCount) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (fields.size() < fieldCount) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size())
            break;
        // The last allowed field takes the rest of the line, commas included, with its outer
        // quotes trimmed: with fieldCount 2, `"a","b,c"` gives `a` and `b,c`.
        if (fields.size() + 1 == fieldCount) {
            std::string_view rest = line.substr(pos);
            if (rest.front() == '"') {
                rest.remove_prefix(1);
                const std::size_t close = rest.find_last_of('"');
                if (close != std::string_view::npos &&
                    rest.find_first_not_of(' ', close + 1) == std::string_view::npos)
                    rest = rest.substr(0, close);
            }
            fields.emplace_back(rest);
            break;
        }
        if (line[pos] == '"') {
            // The field ends at the first quote that only blanks separate from a comma or the
            // end of the line; a field left open takes the rest of the line.
            std::size_t close = line.find('"', pos + 1);
            std::size_t next = line.size();
            // A quote followed by anything other than blanks and a comma is part of the text:
            // `"x"y",z` gives `x"y`, then `z`.
            while (close != std::string_view::npos) {
                const std::size_t after = line.find_first_not_of(' ', close + 1);
                if (after == std::string_view::npos)
                    break;
                if (line[after] == ',') {
                    next = after + 1;
                    break;
                }
                close = line.find('"', close + 1);
            }
            if (close == std::string_view::npos)
                close = line.size();
            fields.emplace_back(line.substr(pos + 1, close - pos - 1));
            pos = next;
            continue;
        }
        // Leading blanks were skipped above, but blanks before the comma stay in the field.
        const std::size_t comma = std::min(line.find(',', pos), line.size());
        fields.emplace_back(line.substr(pos, comma - pos));
        pos = comma < line.size() ? comma + 1 : line.size();
    }
    return fields;
}

} // namespace

std::vector<std::vector<std::string>> ReadLineRecords(std::string_view content,
                                                      std::size_t fieldCount) {
    std::vector<std::vector<std::string>> records;
    // Only the last non-blank line is tested, so a short line in the middle of the content is kept
    // and padded with empty fields.
    bool lastCutShort = false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view line = content.substr(start, end - start);
        // CR LF, LF or a lone CR.
        start = end;
        if (start < content.size() && content[start] == '\r')
            ++start;
        if (start < content.size() && content[start] == '\n')
            ++start;
        // Lines of blanks only are not records and leave lastCutShort as the previous line set it.
        if (line.find_first_not_of(' ') == std::string_view::npos)
            continue;
        std::vector<std::string> fields = LineFields(line, fieldCount);
        lastCutShort = fields.size() < fieldCount;
        fields.resize(fieldCount);
        records.push_back(std::move(fields));
    }
    // With fieldCount 3, the lines `"a","b","c"` and `"d"` give one record; with their order
    // swapped they give two, the first being `d` and two empty fields.
    if (lastCutShort)
        records.pop_back();
    return records;
}

RecordReader::RecordReader(std::string content) : m_content(std::move(content)) {}

bool RecordReader::AtEnd() const {
    return m_pos >= m_content.size();
}

void RecordReader::SkipLineEnd() {
    // CR LF, LF, or a lone CR.
    if (m_pos < m_content.size() && m_content[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_content.size() && m_content[m_pos] == '\n')
        ++m_pos;
}

// Stops at the start of the first line holding other text, before its leading blanks, or at the
// end of the content.
void RecordReader::SkipEmptyLines() {
    std::size_t pos = m_pos;
    while (pos < m_content.size()) {
        std::size_t scan = pos;
        while (scan < m_content.size() && m_content[scan] == ' ')
            ++scan;
        if (scan == m_content.size()) {
            m_pos = scan;
            return;
        }
        if (!IsLineEnd(m_content[scan]))
            return;
        m_pos = scan;
        SkipLineEnd();
        pos = m_pos;
    }
}

// Only blanks are skipped before a field, so a line end standing at the position reads as an empty
// field: an empty line counts as one field.
std::optional<std::string> RecordReader::ReadField() {
    const std::size_t size = m_content.size();
    while (m_pos < size && m_content[m_pos] == ' ')
        ++m_pos;
    if (m_pos >= size)
        return std::nullopt;

    if (m_content[m_pos] == '"') {
        const std::size_t start = m_pos + 1;
        // The closing quote is searched across line ends, so a quoted field may span lines.
        const std::size_t close = m_content.find('"', start);
        if (close == std::string::npos) {
            // An unterminated quote takes the rest of the file.
            m_pos = size;
            return m_content.substr(start);
        }
        std::string text = m_content.substr(start, close - start);
        // Anything between the closing quote and the separator is dropped.
        m_pos = close + 1;
        while (m_pos < size && m_content[m_pos] != ',' && !IsLineEnd(m_content[m_pos]))
            ++m_pos;
        if (m_pos < size && m_content[m_pos] == ',')
            ++m_pos;
        else
            SkipLineEnd();
        return text;
    }

    const std::size_t start = m_pos;
    while (m_pos < size && m_content[m_pos] != ',' && !IsLineEnd(m_content[m_pos]))
        ++m_pos;
    std::string text = m_content.substr(start, m_pos - start);
    if (m_pos < size && m_content[m_pos] == ',')
        ++m_pos;
    else
        SkipLineEnd();
    return text;
}

// Gives nullopt only at the end of the content; a field that is present is passed to
// WholeNumberValue as it stands.
std::optional<long long> RecordReader::ReadNumber() {
    std::optional<std::string> field = ReadField();
    if (!field)
        return std::nullopt;
    return WholeNumberValue(*field);
}

// Returns false when the content ends first; `out` then holds the fields read before that.
bool RecordReader::ReadFields(std::size_t count, std::vector<std::string>& out) {
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::string> field = ReadField();
        if (!field)
            return false;
        out.push_back(std::move(*field));
    }
    return true;
}

} // namespace bruitel
