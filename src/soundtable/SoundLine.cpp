#include "soundtable/SoundLine.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <climits>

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

// "VOL05" from the two characters after "VOL" (three when the pitch has a sign).
std::string valueField(std::string_view line, std::size_t from, std::string_view key) {
    const std::size_t p = line.find(key, from);
    if (p == std::string_view::npos) {
        return fit("", ValueFieldWidth);
    }
    const std::size_t valueAt = p + key.size();
    const std::size_t length =
        (key == "PIT" && valueAt < line.size() && line[valueAt] == '-') ? 3 : 2;
    const long long value = WholeNumberValue(line.substr(valueAt, length));
    // At most three characters are read, so the value always fits an int.
    return fit(std::string(key) + PadNumber(static_cast<int>(value), 2, "0"), ValueFieldWidth);
}

// A flag letter: its first occurrence from `e` (1-based) followed by a blank or a TAB and not
// after "#". A letter standing alone at the very end of the line (after a blank or a TAB) is
// taken too when the letter occurs nowhere else as a flag candidate, so a hand-written line
// ending with its flag keeps it.
bool hasFlag(std::size_t e, char letter, std::string_view line) {
    if (e > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const std::string_view token(&letter, 1);
    if (HasFlagToken(static_cast<int>(e), token, line)) {
        return true;
    }
    const std::size_t from = e - 1;
    const std::string withBlank{letter, ' '};
    const std::string withTab{letter, '\t'};
    if (line.find(withBlank, from) != std::string_view::npos ||
        line.find(withTab, from) != std::string_view::npos) {
        return false; // found, but as part of a tag: only the first occurrence is judged
    }
    const std::size_t n = line.size();
    return n >= 2 && line[n - 1] == letter && n - 1 >= from &&
           (line[n - 2] == ' ' || line[n - 2] == '\t');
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

// Tags are read from 3 characters after the first "VOL" of the line (the 3rd character when
// there is none), but never inside the name or the sample list, so that a "#" in a name or a
// sample is not copied into the tags again on every rebuild.
std::size_t tagsFrom(std::string_view line, const SampleListScan& scan) {
    const std::size_t vol = line.find("VOL");
    const std::size_t from = vol == std::string_view::npos ? 2 : vol + 3;
    return std::max({from, scan.NameEnd, scan.End > 0 ? scan.End - 1 : 0});
}

} // namespace

LineTagArea TagAreaOfLine(std::string_view line) {
    const SampleListScan scan = ScanSampleList(line);
    return {tagsFrom(line, scan), scan.EndsTheLine};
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

    const SampleListScan scan = ScanSampleList(line);
    const std::vector<std::string>& names = scan.Names;
    const std::size_t e = scan.End;
    SetSampleNames(record, names);

    // Values and flags: plain searches from the end of the sample list.
    record.VolField = fit("", ValueFieldWidth);
    record.ChField = fit("", ValueFieldWidth);
    record.PitField = fit("", ValueFieldWidth);
    record.RadField = fit("", ValueFieldWidth);
    record.FlagP = fit("", FlagSlotWidth);
    record.FlagV = fit("", FlagSlotWidth);
    record.FlagRN = fit("", FlagSlotWidth);
    record.FlagL = fit("", FlagSlotWidth);
    if (e > 0) {
        const std::size_t from = e - 1;
        record.VolField = valueField(line, from, "VOL");
        record.ChField = valueField(line, from, "CH");
        record.PitField = valueField(line, from, "PIT");
        record.RadField = valueField(line, from, "RAD");
        if (hasFlag(e, 'P', line)) {
            record.FlagP = fit("P", FlagSlotWidth);
        }
        if (hasFlag(e, 'V', line)) {
            record.FlagV = fit("V", FlagSlotWidth);
        }
        if (hasFlag(e, 'R', line)) {
            record.FlagRN = fit("R", FlagSlotWidth);
        }
        if (hasFlag(e, 'N', line)) {
            record.FlagRN = fit("N", FlagSlotWidth);
        }
        if (hasFlag(e, 'L', line)) {
            record.FlagL = fit("L", FlagSlotWidth);
        }
    }

    const std::size_t tagFrom = tagsFrom(line, scan);
    std::string letters;
    for (std::size_t q = line.find('#', tagFrom); q != std::string_view::npos;
         q = line.find('#', q + 1)) {
        const std::size_t end = line.find_first_of("# \t", q + 1);
        letters += '#';
        letters += line.substr(q + 1, end == std::string_view::npos ? end : end - q - 1);
        letters += ' ';
    }
    if (!letters.empty()) {
        letters.pop_back();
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
    line += samples;
    const std::size_t n = samples.size();
    line.append(n < 8 ? 4 : n < 16 ? 3 : n < 24 ? 2 : 1, '\t');

    const auto field = [&line](const std::string& text) {
        line += TrimTrailingSpaces(text);
        line += '\t';
    };
    field(record.VolField);
    field(fit(record.FlagP, FlagSlotWidth) + fit(record.FlagV, FlagSlotWidth) +
          fit(record.FlagRN, FlagSlotWidth) + fit(record.FlagL, FlagSlotWidth));
    field(record.ChField);
    field(record.PitField);
    field(record.RadField);
    line += TrimTrailingSpaces(record.Letters);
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
