#pragma once

// Exchange (".tox") and backup (".tob") files: one record per sound line, the sound ID as a
// quoted text and the saved line; an exchange file may have a samples folder beside it. Also the
// export's line lists, the import's merges and the export's selection by game object.

#include "common/Result.h"
#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"
#include "soundtable/ReplaceFiles.h"
#include "soundtable/SoundLine.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// ---- the export's lists ----

// 0 "Export only modified lines", 1 "Export added and modified lines", 2 "Save all lines".
enum class ExportMode { Modified = 0, AddedAndModified = 1, AllLines = 2 };

// Where a line's tags begin: its first "#" in the tag area (npos when it has none), so that a
// "#" inside a name or a sample name never cuts the line.
std::size_t FirstTagOfLine(std::string_view line);

// The saved line of an exchange file: the line with its tags replaced by `letters`
// (ReplaceLineTags: what stood after the tags stays); the line whole when it has no tag. A backup
// saves the line whole.
std::string MakeSavedLine(std::string_view current, std::string_view letters);

// True when a sample, value or flag field differs (name and letters are not compared).
bool IsModifiedLine(const SoundLineRecord& current, const SoundLineRecord& installed);

// One row of the export list.
struct ExportRow {
    int SoundId = 0;
    std::string Row;         // ID column, name, fixed fields, the mode's letters
    std::string SavedLine;   // what the file receives
    std::string SampleField; // the current line's samples (32 characters)
    bool operator==(const ExportRow&) const = default;
};

// The rows of a mode, in sound ID order. A sound without installed line counts as having an
// empty one. `letter` is the current WAD letter (a line carries it when "#" + letter occurs
// anywhere in it).
std::vector<ExportRow> ListExportRows(const std::vector<std::string>& current,
                                      const std::vector<std::string>& installed, ExportMode mode,
                                      std::string_view letter);

// The ID column and the fields of a line as both dialogs list it: a blank, the ID text padded
// with blanks (or cut) to 5 characters, NameField, the fixed fields, then `letters`.
std::string ExchangeRowText(std::string_view idText, const SoundLineRecord& record,
                            std::string_view letters);

// ---- the file ----

struct ExchangeRecord {
    int SoundId = 0;
    std::string SavedLine;
    bool operator==(const ExchangeRecord&) const = default;
};

// The file's bytes, records in the given order, CR LF after each. Fails (naming the sound ID) for
// a saved line that could not be read back: one holding a double quote, a CR, a LF or a NUL.
Result<std::string> FormatExchangeFile(const std::vector<ExchangeRecord>& records);

// Why a file was refused.
enum class ExchangeProblem {
    None,
    TooLarge,     // more than MaxExchangeFileBytes
    NotRecords,   // a line that is not two quoted fields (odd fields, a quote left open)
    BadIndex,     // an index that is not a whole number of at most 6 digits
    IndexOutside, // an index beyond the sound table
    NoColon,      // a line without ":" (no sound name)
    Unreadable,   // the file cannot be read
};
inline constexpr std::size_t MaxExchangeFileBytes = 4 * 1024 * 1024;

struct ExchangeFileRead {
    std::vector<ExchangeRecord> Records;
    std::vector<std::string> IndexTexts; // each record's index as written ("007"), same order
    ExchangeProblem Problem = ExchangeProblem::None;
    std::size_t LineNumber = 0; // 1-based line of the file where the problem was found
};

// Reads a whole file. Every non-empty line must be one record: a quoted index of digits below
// `tableSize`, a comma, a quoted line holding ":". Lines may end with CR LF or LF. On any problem
// no record is returned. Sample names are not looked at: only a copy of samples needs them to be
// plain file names (UnsafeSampleNames).
ExchangeFileRead ParseExchangeFile(std::string_view content, std::size_t tableSize);

// The refusal of a file, naming it (`fileUtf8`) and the line.
MessageText ExchangeFileRefusedMessage(std::string_view fileUtf8, const ExchangeFileRead& read);

// True for a backup file (RESTORE mode): a name ending with "tob" in any letter case.
bool IsBackupFileName(std::string_view fileName);

// The samples folder's name for a file: the name without its last four characters, followed
// by "_Samples".
std::string ExchangeSamplesFolderName(std::string_view fileName);

// The samples folder beside `folder`/`fileName` as it is on disk: an entry of that name in any
// letter case that is a folder; nullopt when there is none.
std::optional<std::filesystem::path> FindExchangeSamplesFolder(const std::filesystem::path& folder,
                                                               std::string_view fileName);

// ---- the import's merges ----

// IMPORT: the saved line before its first tag, the words it wrote after its tags (its values and
// flags), then the current line's text from its first tag, whole: its tags and whatever it wrote
// after them (FirstTagOfLine; each part after a separator that keeps it out of the sample list).
// Then, when that text does not hold "#" + letter, the tag is appended as the letter commands
// append it (AppendLetterTag). A current line without tag takes the saved line whole, tags
// included, and gains the tag.
std::string ImportMergeLine(std::string_view current, std::string_view saved,
                            std::string_view letter);

// Applies the selected records in order to `lines` (RESTORE: replaced whole; IMPORT: merged).
// Records whose index lies outside `lines`, or that `isProtected` (when set) says are protected,
// are skipped. Returns the IDs changed, in order.
std::vector<int> ApplyExchangeRecords(std::vector<std::string>& lines,
                                      const std::vector<ExchangeRecord>& records,
                                      const std::vector<bool>& selected, bool restore,
                                      std::string_view letter,
                                      const std::function<bool(int)>& isProtected = {});

// The protected sound IDs whose line a selected record would change and that ApplyExchangeRecords
// therefore skips, in ascending order, each once.
std::vector<int> SkippedProtectedLines(const std::vector<std::string>& lines,
                                       const std::vector<ExchangeRecord>& records,
                                       const std::vector<bool>& selected, bool restore,
                                       std::string_view letter,
                                       const std::function<bool(int)>& isProtected);

// The line the import's confirmation adds for them.
TwoLanguageText SkippedProtectedLinesText(const std::vector<int>& ids);

// The names among `names` that cannot name a ".wav" file in a folder (IsPlainFileName), each once.
std::vector<std::string> UnsafeSampleNames(const std::vector<std::string>& names);

// The refusal of a copy of samples that holds such names (`namesUtf8`).
MessageText UnsafeSamplesMessage(const std::vector<std::string>& namesUtf8,
                                 const TwoLanguageText& title);

// The sample names of the selected records, record by record, duplicates kept. A record that
// `isProtected` (when set) says is protected is skipped by the import, and so are its samples: a
// name it holds is listed only where a record that is applied names it too.
std::vector<std::string> SelectedSampleNames(const std::vector<ExchangeRecord>& records,
                                             const std::vector<bool>& selected,
                                             const std::function<bool(int)>& isProtected = {});

// ---- samples ----

// The import's copy of the chosen samples, all or nothing (ReplaceFiles): "<name>.wav" of each
// name, looked up in `from` without regard to case (a name not found there, or that is no plain
// file name, is skipped), replaces the file of that name in any letter case in `samplesFolder`,
// which keeps the name it has there, or is added under its name in `from`. Each folder is
// listed once; a folder that cannot be listed (a missing one aside) fails before anything is
// touched. `progress` is told each "<name>.wav", duplicates included, before it is copied.
// Outcome.Copied counts the files put in place.
ReplaceOutcome ImportSamples(const std::filesystem::path& from,
                             const std::filesystem::path& samplesFolder,
                             const std::vector<std::string>& names,
                             const std::function<void(const std::string& fileName)>& progress);

// The message of an import whose samples could not be copied: nothing was imported, and the
// samples folder is as it was (or, for a Mixed outcome, which samples could not be put back).
MessageText ImportSamplesFailedMessage(std::string_view samplesFolderUtf8,
                                       const ReplaceOutcome& outcome);
// The message of an import whose samples were copied and lines applied but that left a folder
// of the program's own behind (Outcome.NotRemoved); nullopt when there is nothing to say.
std::optional<MessageText> ImportSamplesLeftoverMessage(const ReplaceOutcome& outcome);

// What the export's copy of the samples did.
struct ExportedSamples {
    ReplaceOutcome Outcome;
    // The file names not copied ("<name>.wav"): names that are no plain file name, and, when
    // Outcome failed, every sample of the lines found in the samples folder but those that could
    // not be put back (Outcome.NotPutBack tells what they hold). Each once.
    std::vector<std::string> NotCopied;
    bool ok() const { return Outcome.ok() && NotCopied.empty(); }
};

// Saves the samples of the saved lines into the exchange samples folder `folder` (made when
// missing): its ".wav" files (any letter case; anything but a folder) are replaced as a whole by
// the samples that the lines name, each found in `samplesFolder` without regard to case and
// copied under its name there (a sample missing there is skipped). All or nothing
// (ReplaceFiles): after a failure the folder holds the files it held before. Each folder is
// listed once. `progress` is told each file name, duplicates included, before it is copied.
ExportedSamples
SaveExchangeSamples(const std::filesystem::path& samplesFolder, const std::filesystem::path& folder,
                    const std::vector<std::string>& savedLines,
                    const std::function<void(const std::string& fileName)>& progress);

// The message of an export whose file was written but whose samples were not all copied:
// which samples are missing from the samples folder and what it holds (the files it held before,
// or, on a disk that stays broken, each file not put back and what it holds); `title` is the
// export's.
MessageText ExportSamplesMessage(std::string_view fileUtf8, std::string_view folderUtf8,
                                 const ExportedSamples& saved, const TwoLanguageText& title);

// ---- the export's selection by object ----

struct ExportObject {
    std::string Name;
    // The object's listed sound IDs by slot; 0 is an empty slot, -1 the sound ID 0.
    std::array<int, MaxIdsPerObject> Slots{};
    bool Selected = true;
};
struct ExportObjectType {
    std::string Name;
    std::vector<ExportObject> Objects;
};

// The object table as the object picker reads it (ParseObjectsByType, with its bounds), kept for
// the export: only objects with a sound among `listedIds`, holding only those IDs; only types
// that hold such an object. Type names in English or French.
std::vector<ExportObjectType>
LoadExportObjectsByType(std::string_view content, const std::vector<int>& listedIds, bool french);

// The object's IDs as the hidden list shows them: "0" for the sound ID 0, in slot order.
std::vector<std::string> ObjectSoundIdTexts(const ExportObject& object);

} // namespace bruitel
