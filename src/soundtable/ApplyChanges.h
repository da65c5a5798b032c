#pragma once

#include "common/Result.h"
#include "soundtable/MessageText.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

inline constexpr std::string_view SoundTableFileName = "Sounds.txt";
inline constexpr std::string_view SoundTableBackupFileName = "Orig_Sounds.txt";
inline constexpr std::string_view WadChangesFileExtension = ".tor";

// A record of a WAD changes file: a sound and its whole line as written to Sounds.txt.
struct WadChangeRecord {
    int SoundId = 0;
    std::string Line;
    bool operator==(const WadChangeRecord&) const = default;
};

// True when the sample list of `current` differs from that of `installed` (the 32-character
// sample field, and the names beyond it on over-long lists). Names, values, flags and letters
// are not compared.
bool SamplesDiffer(std::string_view current, std::string_view installed);

// One record, in sound order, for every sound whose samples differ from its installed line. A
// sound with no installed line counts as changed when it has samples. A line that a record
// could not carry whole (it holds a double quote) is left out.
std::vector<WadChangeRecord> CollectWadChanges(const std::vector<std::string>& currentLines,
                                               const std::vector<std::string>& installedLines);

// The file content: one record per line, the sound ID as a bare number, the line as text.
std::string FormatWadChangesFile(const std::vector<WadChangeRecord>& records);

// The changes file name of a WAD ("<WAD>.tor"; ".tor" for an empty name), or nullopt when the
// WAD name would take the file out of its folder.
std::optional<std::string> WadChangesFileName(std::string_view wadName);

// The records read back from a changes file. Records whose sound ID is not a whole number
// within 0..lineCount-1, or whose line holds no ":" (not a sound line), are skipped and counted.
struct WadChangesRead {
    std::vector<WadChangeRecord> Records;
    std::size_t Skipped = 0;
};
WadChangesRead ParseWadChangesFile(const std::string& content, std::size_t lineCount);

// Reads the changes file of `wadName` from `wadChangesFolder` (name looked up without regard
// to case). A missing file gives no record; an unreadable file or an unsafe WAD name fails.
Result<WadChangesRead> ReadWadChanges(const std::filesystem::path& wadChangesFolder,
                                      std::string_view wadName, std::size_t lineCount);

// Puts the lines of the records back into the table (each record replaces the line of its
// sound, in file order); records outside the table are ignored. With `keepCurrentTags`, a line
// whose tags are no longer the recorded ones gets the recorded line with its own tags instead
// (ReplaceLineTags). Returns how many were put back.
std::size_t PutBackWadChanges(std::vector<std::string>& lines,
                              const std::vector<WadChangeRecord>& records,
                              bool keepCurrentTags = false);

// What an Apply did. On failure `status` holds the reason in detail and FailedFolder the
// folder to name in the critical message; both files then keep their old content, unless
// ChangesFileNotRestored is set.
struct ApplyOutcome {
    Status status;
    std::filesystem::path FailedFolder;
    bool BackupMade = false;       // Orig_Sounds.txt was made by this Apply
    std::size_t ChangeRecords = 0; // records in the changes file (0: the file was removed)
    // Set when Sounds.txt could not be written and the changes file, already replaced or
    // removed, could not be put back either: that changes file (it no longer matches the old
    // Sounds.txt) and the Sounds.txt that was to be written.
    std::optional<std::filesystem::path> ChangesFileNotRestored;
    std::filesystem::path SoundTableFile;
    bool ok() const { return status.ok(); }
};

// The file work of "Apply changes to sounds.txt". An empty table or a line holding a line
// break is refused before any file is touched. Then:
// 1. when SoundTableFolder holds no Orig_Sounds.txt, Sounds.txt is copied to it (byte copy);
// 2. WadChangesFolder is made;
// 3. the WAD's changes file is rewritten with the records of CollectWadChanges, or removed
//    when there is none;
// 4. Sounds.txt is rewritten from `currentLines`, each line followed by CR LF.
// Every write is atomic (WriteFileAtomic: a read-only Sounds.txt is not replaced, a linked one is
// written through). A failure stops the work: nothing later is written, and a changes file
// already replaced or removed in step 3 is put back as it was, so a failed Apply leaves
// Sounds.txt and the changes file as they were (a backup made in step 1 stays: it holds the old
// Sounds.txt). When putting the changes file back fails too, the outcome says so
// (ChangesFileNotRestored). File names are looked up without regard to case and the real names
// on disk are written.
ApplyOutcome ApplyChangesToSoundTable(const std::filesystem::path& soundTableFolder,
                                      const std::filesystem::path& wadChangesFolder,
                                      std::string_view wadName,
                                      const std::vector<std::string>& currentLines,
                                      const std::vector<std::string>& installedLines);

// The confirmation asked before an Apply (Yes/No).
MessageText ApplyConfirmationMessage();
// The critical message of a failed Apply; `folderUtf8` is the folder to name.
MessageText ApplyFailedMessage(std::string_view folderUtf8);
// The same, when the changes file could not be put back either: it adds that the changes file
// (`changesFileUtf8`) no longer matches Sounds.txt (`soundTableFileUtf8`).
MessageText ApplyRollbackFailedMessage(std::string_view folderUtf8,
                                       std::string_view changesFileUtf8,
                                       std::string_view soundTableFileUtf8);

} // namespace bruitel
