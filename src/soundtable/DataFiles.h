#pragma once

#include "common/Result.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

inline constexpr std::size_t MaxSoundIds = 370;
inline constexpr std::size_t BuiltInReferenceCount = 42;
inline constexpr std::size_t MaxObjects = 100;
inline constexpr std::size_t MaxIdsPerObject = 20;

// File names in the program folder.
inline constexpr std::string_view BuiltInReferenceFileName = "Bruitel.tow";
inline constexpr std::string_view UserReferenceFileName = "Bruitel.paw";
inline constexpr std::string_view OriginalSoundTableFileName = "Bruitel.tos";
inline constexpr std::string_view DoublesFileName = "Bruitel.tod";
inline constexpr std::string_view ObjectTableFileName = "Bruitel.too";
inline constexpr std::string_view ParameterFileName = "Bruitel.par";

struct WadReference {
    std::string Title;
    std::string Letter; // without "#"
    std::string WadName;
    bool operator==(const WadReference&) const = default;
};

// Reference files (Bruitel.tow, Bruitel.paw): three text fields per record. The record files
// below are read to their end; a last record cut short by the end of the file is dropped and
// the complete records before it are kept. A reference file's fields are read without double
// quotes and line ends (a hand-edited field may hold them), so that what is read is what a
// rewrite of the file writes: `"Castle","ab",CASTLE"2` reads as the WAD name CASTLE2.
Result<std::vector<WadReference>> ParseReferenceFile(const std::string& content);
std::string FormatReferenceFile(const std::vector<WadReference>& references);

// A record of the doubles file Bruitel.tod. The file is read one record per line
// (ReadLineRecords), its fields without double quotes and line ends: a quote typed into a field
// by hand is dropped from it (`"DOOR"OPEN:"` reads as DOOROPEN:), a line edited by hand shifts
// no record after it, and what is read is what a rewrite of the file writes.
struct DoubleRecord {
    int SoundId = 0;
    std::string ApplyMark;   // "OK " or "   "
    std::string GenMark;     // "GEN" or "   "
    std::string NameField;   // 24 characters
    std::string SampleField; // 32 characters
    std::string Letters;
    bool operator==(const DoubleRecord&) const = default;
};
Result<std::vector<DoubleRecord>> ParseDoublesFile(const std::string& content);
std::string FormatDoublesFile(const std::vector<DoubleRecord>& records);

// The doubles editor's rewrite: the records as read with the apply mark of each set from its
// tick ("OK " ticked, three blanks not); every other field goes back as it was read. Fails
// when the number of ticks differs from that of the records.
Result<std::vector<DoubleRecord>> WithApplyMarks(const std::vector<DoubleRecord>& records,
                                                 const std::vector<bool>& ticked);
// The row the doubles editor shows for a record: the ID on 3 characters, ": ", the name, one
// blank and the samples.
std::string DoubleRow(const DoubleRecord& record);
// The ID as 3 characters: its absolute value right-aligned with blanks.
std::string PadSoundId(int soundId);

// ApplyMarks: "OK " for every sound, then each doubles record's mark (records outside the
// sound IDs are ignored), then "   " for each protected ID in force.
using ApplyMarkTable = std::array<std::string, MaxSoundIds>;
ApplyMarkTable LoadApplyMarks(const std::vector<DoubleRecord>& doubles,
                              const std::vector<int>& emptySoundIdsInForce);

// An object of the object table Bruitel.too.
struct ObjectEntry {
    std::string Name;
    int Count = 0; // as read from columns 26-27, kept within 0..20
    // Slots after the last ID hold 0. IDs are kept as read: users check them against their
    // own table, which may hold fewer sounds than MaxSoundIds.
    std::array<int, MaxIdsPerObject> SoundIds{};
    bool operator==(const ObjectEntry&) const = default;
};
// The ObjectList: objects in file order without type headers, comments, empty lines and
// objects whose name holds "(" or "LOOP"; the first MaxObjects are kept, the rest ignored.
std::vector<ObjectEntry> LoadObjectTable(const std::string& content);
// One object line in the fixed-column layout (name to column 25, count in 26-27, IDs from 30
// as three digits, one every 4 columns); a longer name is cut, at most MaxIdsPerObject IDs.
std::string FormatObjectLine(std::string_view name, const std::vector<int>& soundIds);

// The object table grouped by type, for the object picker. Every size is bounded: records
// beyond a bound are ignored, never stored.
inline constexpr std::size_t MaxObjectTypes = 9;
inline constexpr std::size_t MaxObjectsPerType = 40;

struct TypedObject {
    std::string Name; // empty for a record whose name columns are blank
    // The object's sounds in file order (0 is the sound 0). A blank ID field is no sound and
    // takes no place; at most MaxIdsPerObject.
    std::vector<int> SoundIds;
    bool operator==(const TypedObject&) const = default;
};

struct ObjectType {
    std::string EnglishName;
    std::string FrenchName;
    std::vector<TypedObject> Objects; // at most MaxObjectsPerType, in file order
    bool operator==(const ObjectType&) const = default;

    // The name shown for the type in the given language (English when `english`).
    const std::string& DisplayName(bool english) const {
        return english ? EnglishName : FrenchName;
    }
    // The names listed for the type: its objects up to the first one without a name.
    std::vector<std::string> ListedNames() const;
    // Objects of the type "Lara" (in either language, trailing blanks aside) can be browsed
    // but not selected.
    bool IsLara() const;
};

// Reads Bruitel.too line by line (CR LF or LF; leading blanks are part of the columns).
// "* English / French" starts a type; "**" (and any other line starting with "*") is a
// comment; a line of blanks only is passed over; every other record is an object of the
// current type: name in columns 1-25 (trailing blanks dropped), count in 26-27 (blanks
// ignored, at most MaxIdsPerObject), then one 3-column ID field every 4 columns from 30.
// The English name of a type is the text from column 3 up to the first "/" at or after
// column 3, trailing blanks dropped; the French name is at most 30 characters after that "/"
// and the blank that follows it (trailing blanks kept). A header without "/" takes the text from
// column 3, trailing blanks dropped, in both languages. Objects before the first header, types
// after the ninth and objects after a type's fortieth are ignored.
std::vector<ObjectType> ParseObjectsByType(const std::string& content);

// Whole-line files (Sounds.txt, Bruitel.tos): lines as read, CR LF or LF.
Result<std::vector<std::string>> ReadLineFile(const std::filesystem::path& file);

} // namespace bruitel
