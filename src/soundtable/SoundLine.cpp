#include "soundtable/SoundLine.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <array>

namespace bruitel {

namespace {

constexpr std::string_view Blanks = " \t";

// Left-aligned in exactly `width` characters: cut when longer, padded with blanks.
std::string fit(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

// Every name followed by one blank, run together.
std::string joinEachWithBlank(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += name;
        joined += ' ';
    }
    return joined;
}

bool fullSampleNamesMatch(const SoundLineRecord& record) {
    const std::vector<std::string>& full = record.FullSampleNames;
    if (full.empty() || fit(joinEachWithBlank(full), SampleFieldWidth) != record.SampleField) {
        return false;
    }
    for (std::size_t k = 0; k < MaxSamplesPerLine; ++k) {
        const std::string expected = k < full.size() ? full[k] : std::string();
        if (record.SampleNames[k] != expected) {
            return false;
        }
    }
    return true;
}

} // namespace

SampleListScan ScanSampleList(std::string_view line) {
    SampleListScan scan;
    const std::size_t colon = line.find(':');
    const std::size_t c = colon == std::string_view::npos ? 0 : colon + 1;
    scan.NameEnd = c;

    // Samples: from the first character after the name that is not blank or TAB; names are
    // separated by one blank; a TAB, two blanks or the end of the line ends the list.
    std::size_t start = line.find_first_not_of(Blanks, c);
    if (start == std::string_view::npos) {
        start = c;
    }
    std::vector<std::string>& names = scan.Names;
    std::string current;
    std::size_t& e = scan.End; // 1-based position just after the last stored name, 0 when none
    bool ended = false;
    for (std::size_t i = start; i < line.size(); ++i) {
        const char ch = line[i];
        // A "#" where a sample name would begin starts the letter tags: a line with tags but
        // no sample keeps them as tags, and they are never read as samples too.
        if (ch == '#' && current.empty()) {
            ended = true;
            break;
        }
        if (ch == '\t' || (ch == ' ' && i + 1 < line.size() && line[i + 1] == ' ')) {
            if (!current.empty()) {
                names.push_back(current);
                e = i + 1;
            }
            ended = true;
            break;
        }
        if (ch == ' ') {
            names.push_back(current);
            e = i + 1;
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!ended && !current.empty()) {
        names.push_back(current);
        e = line.size() + 1;
    }
    scan.EndsTheLine = !ended && start < line.size();
    return scan;
}

namespace {

constexpr std::array<std::string_view, 4> ValueKeys = {"VOL", "CH", "PIT", "RAD"};

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool isFlagLetter(char c) {
    return c == 'P' || c == 'V' || c == 'R' || c == 'N' || c == 'L';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The index in ValueKeys of the key that `text` starts with as a value: the key followed right
// away by a sign or the start of a number (a digit, or a point and a digit); npos otherwise. So
// "CH20", "PIT-05" and "VOL.5" are values, while "ECHO", "ARCH1", "RADIO" or a key standing
// alone are words like any other.
std::size_t valueKeyAt(std::string_view text) {
    for (std::size_t k = 0; k < ValueKeys.size(); ++k) {
        const std::string_view key = ValueKeys[k];
        if (text.substr(0, key.size()) != key)
            continue;
        const std::string_view after = text.substr(key.size());
        if (after.empty())
            return std::string_view::npos;
        const char c = after[0];
        const bool number = isDigit(c) || (c == '.' && after.size() > 1 && isDigit(after[1]));
        return (c == '+' || c == '-' || number) ? k : std::string_view::npos;
    }
    return std::string_view::npos;
}

// Appends `word` to a list of words kept with one blank between them.
void appendWord(std::string& words, std::string_view word) {
    if (word.empty()) {
        return;
    }
    if (!words.empty()) {
        words += ' ';
    }
    words += word;
}

// What each character after the sample list is.
enum class Mark : unsigned char { Blank, Tag, Value, Text };

// One reading of a line: where its regions are and what each character after the sample list
// is. Values are read only when the line has a sample (End > 0).
struct LineReading {
    SampleListScan Scan;
    std::size_t RestFrom = 0; // index of the first character after the sample list
    std::size_t TagFrom = 0;  // the tag area: every "#" from here starts a tag
    std::size_t VolAt = std::string_view::npos;
    std::array<std::size_t, 4> KeyAt{};     // the value read of each key, or npos
    std::array<std::string, 4> ValueText{}; // the characters read as its value
    std::vector<Mark> Marks;                // from RestFrom to the end of the line
};

LineReading readLine(std::string_view line) {
    LineReading r;
    r.Scan = ScanSampleList(line);
    const SampleListScan& scan = r.Scan;
    r.RestFrom = scan.End > 0 ? scan.End - 1 : std::min(scan.NameEnd, line.size());
    const std::size_t from = r.RestFrom;
    const std::size_t n = line.size();
    r.Marks.assign(n - from, Mark::Text);
    const auto mark = [&r, from](std::size_t i) -> Mark& { return r.Marks[i - from]; };

    // Tags: from a "#" to the next "#", blank, TAB or the line end.
    for (std::size_t i = from; i < n; ++i) {
        if (isBlankOrTab(line[i])) {
            mark(i) = Mark::Blank;
        }
    }
    for (std::size_t q = line.find('#', from); q != std::string_view::npos;
         q = line.find('#', q + 1)) {
        for (std::size_t i = q; i < n && (i == q || (line[i] != '#' && !isBlankOrTab(line[i])));
             ++i) {
            mark(i) = Mark::Tag;
        }
    }

    // Values, read only on a line with a sample: from left to right, a key that starts a word
    // (after a blank, a TAB, a tag or the text of a value read) and is followed by a sign or a
    // number is the value of its key when it is the first such one; a key anywhere else is text.
    r.KeyAt.fill(std::string_view::npos);
    bool wordStart = true;
    for (std::size_t i = from; scan.End > 0 && i < n;) {
        if (mark(i) != Mark::Text) {
            wordStart = true;
            ++i;
            continue;
        }
        const std::size_t k = wordStart ? valueKeyAt(line.substr(i)) : std::string_view::npos;
        if (k == std::string_view::npos || r.KeyAt[k] != std::string_view::npos) {
            wordStart = false;
            ++i;
            continue;
        }
        r.KeyAt[k] = i;
        const std::size_t valueAt = i + ValueKeys[k].size();
        const std::size_t length = line[valueAt] == '-' ? 3 : 2;
        r.ValueText[k] = std::string(line.substr(valueAt, length));
        // The key and the part of its characters that reads as a number belong to the value;
        // whatever else follows stays a word of its own.
        for (; i < valueAt; ++i)
            mark(i) = Mark::Value;
        bool signAllowed = true;
        for (; i < std::min(valueAt + length, n); ++i) {
            const char c = line[i];
            const bool sign = (c == '-' || c == '+') && signAllowed;
            const bool digit = isDigit(c) || c == '.';
            if (mark(i) != Mark::Text || !(sign || digit))
                break;
            signAllowed = false;
            mark(i) = Mark::Value;
        }
        wordStart = true;
    }
    r.VolAt = r.KeyAt[0];

    // A line without a sample reads its tags from right after the name; otherwise they are read
    // from 3 characters after its VOL value (a "#" before it is kept as text).
    r.TagFrom = from;
    if (scan.End > 0 && r.VolAt != std::string_view::npos) {
        r.TagFrom = r.VolAt + 3;
    }
    return r;
}

} // namespace

LineTagArea TagAreaOfLine(std::string_view line) {
    const LineReading r = readLine(line);
    const std::vector<std::string>& names = r.Scan.Names;
    const bool hasName = std::any_of(names.begin(), names.end(),
                                     [](const std::string& name) { return !name.empty(); });
    return {r.TagFrom, r.Scan.EndsTheLine && hasName};
}

std::string_view ValueKeyOfWord(std::string_view word) {
    const std::size_t k = valueKeyAt(word);
    return k == std::string_view::npos ? std::string_view() : ValueKeys[k];
}

SoundLineRecord ParseSoundLine(std::string_view line) {
    SoundLineRecord record;

    // Name: up to and including the first ":".
    const std::size_t colon = line.find(':');
    const std::size_t c = colon == std::string_view::npos ? 0 : colon + 1;
    record.NameField = fit(line.substr(0, c), NameFieldWidth);
    if (c > NameFieldWidth) {
        record.FullName = std::string(line.substr(0, c));
    }

    const LineReading r = readLine(line);
    SetSampleNames(record, r.Scan.Names);

    std::array<std::string*, 4> fields = {&record.VolField, &record.ChField, &record.PitField,
                                          &record.RadField};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        *fields[k] = fit("", ValueFieldWidth);
        if (r.KeyAt[k] != std::string_view::npos) {
            // At most three characters are read, so the value always fits an int.
            const long long value = WholeNumberValue(r.ValueText[k]);
            *fields[k] = fit(std::string(ValueKeys[k]) + PadNumber(static_cast<int>(value), 2, "0"),
                             ValueFieldWidth);
        }
    }
    record.FlagP = fit("", FlagSlotWidth);
    record.FlagV = fit("", FlagSlotWidth);
    record.FlagRN = fit("", FlagSlotWidth);
    record.FlagL = fit("", FlagSlotWidth);

    // Words: runs of text between blanks, TABs, tags and the values read.
    struct Word {
        std::size_t At;
        std::string_view Text;
        bool Tag;
    };
    std::vector<Word> words;
    const std::size_t from = r.RestFrom;
    for (std::size_t i = from; i < line.size();) {
        const Mark m = r.Marks[i - from];
        if (m == Mark::Blank || m == Mark::Value) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (m == Mark::Tag) {
            while (j < line.size() && r.Marks[j - from] == Mark::Tag && line[j] != '#') {
                ++j;
            }
        } else {
            while (j < line.size() && r.Marks[j - from] == Mark::Text) {
                ++j;
            }
        }
        words.push_back({i, line.substr(i, j - i), m == Mark::Tag});
        i = j;
    }

    const bool readsValues = r.Scan.End > 0;
    std::size_t firstFlag = std::string_view::npos;
    bool hasR = false;
    bool hasN = false;
    for (const Word& w : words) {
        if (!readsValues || w.Tag || w.Text.size() != 1 || !isFlagLetter(w.Text[0])) {
            continue;
        }
        firstFlag = std::min(firstFlag, w.At);
        switch (w.Text[0]) {
        case 'P':
            record.FlagP = fit("P", FlagSlotWidth);
            break;
        case 'V':
            record.FlagV = fit("V", FlagSlotWidth);
            break;
        case 'R':
            hasR = true;
            break;
        case 'N':
            hasN = true;
            break;
        default:
            record.FlagL = fit("L", FlagSlotWidth);
            break;
        }
    }
    if (hasN || hasR) {
        record.FlagRN = fit(hasN ? "N" : "R", FlagSlotWidth);
    }

    // Tags of the tag area go to Letters; every other word is kept as text, by where it stood.
    const std::size_t firstVolOrFlag =
        std::min(firstFlag, readsValues ? r.KeyAt[0] : std::string_view::npos);
    std::string letters;
    for (const Word& w : words) {
        if (w.Tag && w.At >= r.TagFrom) {
            appendWord(letters, w.Text);
            continue;
        }
        if (!w.Tag && readsValues && w.Text.size() == 1 && isFlagLetter(w.Text[0])) {
            continue;
        }
        // A word that reads as a value repeats a value read before it: it follows the values, so
        // that the rebuilt line reads the value in its field first again.
        if (!w.Tag && readsValues && valueKeyAt(w.Text) != std::string_view::npos) {
            appendWord(record.ExtraAfterValues, w.Text);
        } else if (w.Tag || w.At < firstVolOrFlag) {
            appendWord(record.ExtraAfterSamples, w.Text);
        } else {
            appendWord(record.ExtraAmongFlags, w.Text);
        }
    }
    record.Letters = letters;
    return record;
}

std::string RebuildSoundLine(const SoundLineRecord& record) {
    // The name with its ":"; the whole over-long name when the record kept one.
    const std::string nameField = fit(record.NameField, NameFieldWidth);
    const std::size_t colon = nameField.find(':');
    std::string name = nameField.substr(0, colon == std::string::npos ? 0 : colon + 1);
    if (record.FullName.size() > NameFieldWidth &&
        fit(record.FullName, NameFieldWidth) == nameField) {
        name = record.FullName;
    }
    std::string line = name;
    line.append(name.size() < 8 ? 3 : name.size() < 16 ? 2 : 1, '\t');

    // The sample list; every name when the record holds more than its fixed fields show.
    std::string samples = TrimTrailingSpaces(record.SampleField);
    if (fullSampleNamesMatch(record)) {
        samples = TrimTrailingSpaces(joinEachWithBlank(record.FullSampleNames));
    }

    const auto blank = [](const std::string& field) {
        return field.find_first_not_of(' ') == std::string::npos;
    };
    // Kept text goes where the parser finds it again: text among the flags needs a VOL value or
    // a flag before it, and a line without a sample reads only tags, so its text follows them.
    std::string afterSamples = record.ExtraAfterSamples;
    std::string amongFlags = record.ExtraAmongFlags;
    std::string afterValues = record.ExtraAfterValues;
    if (blank(record.VolField) && blank(record.FlagP) && blank(record.FlagV) &&
        blank(record.FlagRN) && blank(record.FlagL)) {
        appendWord(afterSamples, amongFlags);
        amongFlags.clear();
    }
    std::string afterTags;
    if (samples.empty()) {
        appendWord(afterTags, afterSamples);
        appendWord(afterTags, amongFlags);
        appendWord(afterTags, afterValues);
        afterSamples.clear();
        amongFlags.clear();
        afterValues.clear();
    }
    if (!afterSamples.empty()) {
        samples += '\t';
        samples += afterSamples;
    }
    line += samples;
    const std::size_t n = samples.size();
    line.append(n < 8 ? 4 : n < 16 ? 3 : n < 24 ? 2 : 1, '\t');

    const auto field = [&line](const std::string& text) {
        line += TrimTrailingSpaces(text);
        line += '\t';
    };
    field(record.VolField);
    std::string flags =
        TrimTrailingSpaces(fit(record.FlagP, FlagSlotWidth) + fit(record.FlagV, FlagSlotWidth) +
                           fit(record.FlagRN, FlagSlotWidth) + fit(record.FlagL, FlagSlotWidth));
    appendWord(flags, amongFlags);
    field(flags);
    field(record.ChField);
    field(record.PitField);
    field(record.RadField);
    std::string tail = afterValues;
    appendWord(tail, TrimTrailingSpaces(record.Letters));
    appendWord(tail, afterTags);
    line += tail;
    return line;
}

std::string FixedFieldView(const SoundLineRecord& record) {
    std::string view;
    view += fit(record.SampleField, SampleFieldWidth);
    view += fit(record.VolField, ValueFieldWidth);
    view += fit(record.FlagP, FlagSlotWidth);
    view += fit(record.FlagV, FlagSlotWidth);
    view += fit(record.FlagRN, FlagSlotWidth);
    view += fit(record.FlagL, FlagSlotWidth);
    view += fit(record.ChField, ValueFieldWidth);
    view += fit(record.PitField, ValueFieldWidth);
    view += fit(record.RadField, ValueFieldWidth);
    view += record.Letters;
    return view;
}

void SetSampleNames(SoundLineRecord& record, const std::vector<std::string>& names) {
    for (std::size_t k = 0; k < MaxSamplesPerLine; ++k) {
        record.SampleNames[k] = k < names.size() ? names[k] : std::string();
    }
    const std::string joined = joinEachWithBlank(names);
    record.SampleField = fit(joined, SampleFieldWidth);
    if (joined.size() > SampleFieldWidth || names.size() > MaxSamplesPerLine) {
        record.FullSampleNames = names;
    } else {
        record.FullSampleNames.clear();
    }
}

std::vector<std::string> SampleNameList(const SoundLineRecord& record) {
    if (fullSampleNamesMatch(record)) {
        return record.FullSampleNames;
    }
    std::vector<std::string> names;
    for (const std::string& name : record.SampleNames) {
        if (name.empty()) {
            break;
        }
        names.push_back(name);
    }
    return names;
}

} // namespace bruitel
