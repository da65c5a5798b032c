#include "soundtable/DataFiles.h"

#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"
#include "soundtable/RecordFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>

namespace bruitel {

namespace {

// Reads records of `fieldCount` fields until the end of the content. A record cut short by
// the end of the file (a file that was truncated) ends the reading: the complete records
// before it are kept and the partial one is dropped. Lines holding only blanks between
// records are passed over.
template <class Record, class Make>
std::vector<Record> ReadRecords(const std::string& content, std::size_t fieldCount, Make make) {
    std::vector<Record> records;
    RecordReader reader(content);
    std::vector<std::string> fields;
    for (;;) {
        reader.SkipEmptyLines();
        if (reader.AtEnd())
            break;
        if (!reader.ReadFields(fieldCount, fields))
            break;
        records.push_back(make(fields));
    }
    return records;
}

int ToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr std::size_t ObjectNameWidth = 25;
constexpr std::size_t ObjectCountColumn = 26; // 1-based
constexpr std::size_t ObjectFirstIdColumn = 30;
constexpr std::size_t ObjectIdStep = 4;

// The characters of `text` from 1-based `column`, at most `length`; empty beyond its end.
std::string_view Columns(std::string_view text, std::size_t column, std::size_t length) {
    if (column - 1 >= text.size())
        return {};
    return text.substr(column - 1, length);
}

// A fixed-column number field of the object table: blanks are ignored; nullopt when the
// field holds no digit (a blank field).
std::optional<long long> NumberField(std::string_view field) {
    std::string packed;
    for (char c : field)
        if (c != ' ' && c != '\t')
            packed += c;
    if (std::none_of(packed.begin(), packed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return WholeNumberValue(packed);
}

constexpr std::size_t TypeNameColumn = 3;
constexpr std::size_t FrenchTypeNameWidth = 30;

ObjectType ReadTypeHeader(std::string_view record) {
    ObjectType type;
    const std::size_t slash =
        record.size() > TypeNameColumn - 1 ? record.find('/', TypeNameColumn - 1) : record.npos;
    if (slash == record.npos) {
        type.EnglishName = TrimTrailingSpaces(Columns(record, TypeNameColumn, record.size()));
        type.FrenchName = type.EnglishName;
        return type;
    }
    // "* English / French": the English name ends at the blank before the "/" (blanks before
    // the "/" are not part of it, also when there is none or more than one); the French name
    // starts after the blank that follows the "/".
    type.EnglishName =
        TrimTrailingSpaces(record.substr(TypeNameColumn - 1, slash - (TypeNameColumn - 1)));
    std::size_t french = slash + 1;
    if (french < record.size() && record[french] == ' ')
        ++french;
    type.FrenchName = std::string(record.substr(french, FrenchTypeNameWidth));
    return type;
}

TypedObject ReadTypedObject(std::string_view record) {
    TypedObject object;
    object.Name = TrimTrailingSpaces(Columns(record, 1, ObjectNameWidth));
    const long long count = NumberField(Columns(record, ObjectCountColumn, 2)).value_or(0);
    const auto slots = static_cast<std::size_t>(std::clamp<long long>(count, 0, MaxIdsPerObject));
    for (std::size_t k = 0; k < slots; ++k) {
        if (const auto id = NumberField(Columns(record, ObjectFirstIdColumn + ObjectIdStep * k, 3)))
            object.SoundIds.push_back(ToInt(*id));
    }
    return object;
}

} // namespace

std::vector<std::string> ObjectType::ListedNames() const {
    std::vector<std::string> names;
    for (const TypedObject& object : Objects) {
        if (object.Name.empty())
            break;
        names.push_back(object.Name);
    }
    return names;
}

bool ObjectType::IsLara() const {
    return TrimTrailingSpaces(EnglishName) == "Lara" || TrimTrailingSpaces(FrenchName) == "Lara";
}

std::vector<ObjectType> ParseObjectsByType(const std::string& content) {
    std::vector<ObjectType> types;
    // Objects are stored only while the current type is one that is kept.
    bool inKeptType = false;
    // Whole lines, leading blanks kept: the fields stand at fixed columns.
    for (const std::string& line : SplitLines(content)) {
        const std::string_view record = line;
        if (record.find_first_not_of(" \t") == record.npos)
            continue;
        if (record.starts_with("* ")) {
            inKeptType = types.size() < MaxObjectTypes;
            if (inKeptType)
                types.push_back(ReadTypeHeader(record));
            continue;
        }
        if (record.starts_with('*'))
            continue; // a comment
        if (!inKeptType || types.back().Objects.size() >= MaxObjectsPerType)
            continue;
        types.back().Objects.push_back(ReadTypedObject(record));
    }
    return types;
}

Result<std::vector<WadReference>> ParseReferenceFile(const std::string& content) {
    // A field read without quotes may hold a double quote, and one read between quotes a line
    // end; neither can be written back in place, so both are left out on reading.
    return ReadRecords<WadReference>(content, 3, [](const std::vector<std::string>& f) {
        return WadReference{WritableRecordText(f[0]), WritableRecordText(f[1]),
                            WritableRecordText(f[2])};
    });
}

std::string FormatReferenceFile(const std::vector<WadReference>& references) {
    std::string out;
    for (const WadReference& r : references) {
        WriteRecord(out, {RecordField::Text(r.Title), RecordField::Text(r.Letter),
                          RecordField::Text(r.WadName)});
    }
    return out;
}

Result<std::vector<DoubleRecord>> ParseDoublesFile(const std::string& content) {
    // One record per line, and no field keeps a double quote typed into it: the doubles editor
    // shows the records aligned and writes back what it shows.
    std::vector<DoubleRecord> records;
    for (const std::vector<std::string>& f : ReadLineRecords(content, 6))
        records.push_back({ToInt(WholeNumberValue(WritableRecordText(f[0]))),
                           WritableRecordText(f[1]), WritableRecordText(f[2]),
                           WritableRecordText(f[3]), WritableRecordText(f[4]),
                           WritableRecordText(f[5])});
    return records;
}

std::string FormatDoublesFile(const std::vector<DoubleRecord>& records) {
    std::string out;
    for (const DoubleRecord& r : records) {
        WriteRecord(out, {RecordField::Number(r.SoundId), RecordField::Text(r.ApplyMark),
                          RecordField::Text(r.GenMark), RecordField::Text(r.NameField),
                          RecordField::Text(r.SampleField), RecordField::Text(r.Letters)});
    }
    return out;
}

Result<std::vector<DoubleRecord>> WithApplyMarks(const std::vector<DoubleRecord>& records,
                                                 const std::vector<bool>& ticked) {
    if (records.size() != ticked.size())
        return Result<std::vector<DoubleRecord>>::failure("the list does not match the file");
    std::vector<DoubleRecord> out = records;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].ApplyMark = ticked[i] ? "OK " : "   ";
    return out;
}

std::string PadSoundId(int soundId) {
    const long long magnitude = soundId < 0 ? -static_cast<long long>(soundId) : soundId;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

std::string DoubleRow(const DoubleRecord& record) {
    return PadSoundId(record.SoundId) + ": " + record.NameField + " " + record.SampleField;
}

ApplyMarkTable LoadApplyMarks(const std::vector<DoubleRecord>& doubles,
                              const std::vector<int>& emptySoundIdsInForce) {
    ApplyMarkTable marks;
    marks.fill("OK ");
    for (const DoubleRecord& record : doubles) {
        if (record.SoundId >= 0 && static_cast<std::size_t>(record.SoundId) < MaxSoundIds)
            marks[static_cast<std::size_t>(record.SoundId)] = record.ApplyMark;
    }
    for (int id : emptySoundIdsInForce) {
        if (id >= 0 && static_cast<std::size_t>(id) < MaxSoundIds)
            marks[static_cast<std::size_t>(id)] = "   ";
    }
    return marks;
}

std::vector<ObjectEntry> LoadObjectTable(const std::string& content) {
    std::vector<ObjectEntry> objects;
    RecordReader reader(content);
    while (objects.size() < MaxObjects && !reader.AtEnd()) {
        const std::optional<std::string> item = reader.ReadField();
        if (!item)
            break;
        if (!item->empty() && item->front() == '*')
            continue;
        ObjectEntry entry;
        entry.Name = TrimTrailingSpaces(Columns(*item, 1, ObjectNameWidth));
        // An empty line would otherwise become an object without a name.
        if (entry.Name.empty())
            continue;
        if (entry.Name.find('(') != std::string::npos ||
            entry.Name.find("LOOP") != std::string::npos)
            continue;
        const long long count = WholeNumberValue(Columns(*item, ObjectCountColumn, 2));
        entry.Count = static_cast<int>(std::clamp<long long>(count, 0, MaxIdsPerObject));
        for (int k = 0; k < entry.Count; ++k) {
            const std::size_t column =
                ObjectFirstIdColumn + ObjectIdStep * static_cast<std::size_t>(k);
            entry.SoundIds[static_cast<std::size_t>(k)] =
                ToInt(WholeNumberValue(Columns(*item, column, 3)));
        }
        objects.push_back(std::move(entry));
    }
    return objects;
}

std::string FormatObjectLine(std::string_view name, const std::vector<int>& soundIds) {
    std::string line(name.substr(0, ObjectNameWidth));
    line.resize(ObjectNameWidth, ' ');
    const std::size_t count = std::min(soundIds.size(), MaxIdsPerObject);
    char number[16];
    std::snprintf(number, sizeof number, "%2zu", count);
    line += number;
    line += "  ";
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0)
            line += ' ';
        std::snprintf(number, sizeof number, "%03d", soundIds[k]);
        line += number;
    }
    return line;
}

Result<std::vector<std::string>> ReadLineFile(const std::filesystem::path& file) {
    Result<std::string> content = ReadWholeFile(file);
    if (!content)
        return Result<std::vector<std::string>>::failure(content.error());
    return SplitLines(*content);
}

} // namespace bruitel
