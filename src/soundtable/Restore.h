#pragma once

#include "common/Result.h"
#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"
#include "soundtable/ReplaceFiles.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The restore of the level editor's installed sound files from the program's own copies:
// "Sounds.txt" from Bruitel.tos, the samples folder from "Samples_ORIG", and the ".sam" and
// ".sfx" files of the eleven installed levels from "SFX_ORIG".

inline constexpr std::string_view OriginalSamplesFolderName = "Samples_ORIG";
inline constexpr std::string_view OriginalSfxFolderName = "SFX_ORIG";

// The eleven levels that come with the level editor, in the order their files are deleted.
inline constexpr std::array<std::string_view, 11> InstalledLevels = {
    "catacomb", "city",    "cleopal", "coastal", "guard", "karnak",
    "library",  "newcity", "settomb", "title",   "tut1"};

// What a source folder must hold: exactly this many files and bytes.
struct FolderSize {
    std::size_t Files = 0;
    std::uintmax_t Bytes = 0;
    bool operator==(const FolderSize&) const = default;
};
inline constexpr FolderSize OriginalSamplesSize{497, 12886344};
inline constexpr FolderSize OriginalSfxSize{22, 43145};

// The regular files directly in `folder` (no sub-folders) and their total length; a missing
// folder counts 0 files. Fails when the folder cannot be listed.
Result<FolderSize> CountFolder(const std::filesystem::path& folder);

// The user's choice in the restore dialog.
struct RestoreRequest {
    bool SoundTable = false; // "Sounds.txt"
    bool Samples = false;    // the samples folder
    bool SfxFiles = false;   // the eleven levels' ".sam" and ".sfx" files
    bool Any() const { return SoundTable || Samples || SfxFiles; }
};

// Where the restore reads and writes. The sizes are those the sources must have (injectable so
// tests can use small sources).
struct RestorePlan {
    std::filesystem::path ProgramFolder;
    std::string LevelEditorFolder; // as saved in Bruitel.par, ending with a separator
    FolderSize SamplesSize = OriginalSamplesSize;
    FolderSize SfxSize = OriginalSfxSize;
    // The dated folder that receives the files the restore replaces (RestoreBackupFolder);
    // empty: one named after the time the restore runs, in the program's Backups folder.
    std::filesystem::path BackupFolder;
};

// A folder under `backupsFolder` named after `when`, "Restore 2024-05-01 14-03-22", followed
// by " (2)", " (3)"... when that name is taken.
std::filesystem::path RestoreBackupFolder(const std::filesystem::path& backupsFolder,
                                          const std::tm& when);
// The local time now, for RestoreBackupFolder.
std::tm LocalTimeNow();

// The level editor's folder of the plan as an absolute, existing folder; fails for an empty,
// relative or missing folder, so nothing is ever deleted relative to the working folder.
Result<std::filesystem::path> RestoreTarget(const RestorePlan& plan);

enum class RestoreStop {
    None,             // every requested restore completed
    NoOriginalTable,  // Bruitel.tos missing
    TableCopyFailed,  // Sounds.txt could not be replaced; the old one is kept
    SamplesSizeWrong, // Samples_ORIG does not hold what it must; nothing touched
    SamplesFailed,    // a listing, copy or delete of the samples step failed
    SfxSizeWrong,     // SFX_ORIG does not hold what it must; nothing touched
    SfxFailed,        // a listing, copy or delete of the SAM/SFX step failed
};

struct RestoreReport {
    RestoreStop Stop = RestoreStop::None;
    bool SoundTableReplaced = false;
    bool SamplesReplaced = false;
    bool SfxReplaced = false;
    std::string Detail; // the reason of a failed file operation
    // The step that failed in its file operations (TableCopyFailed, SamplesFailed, SfxFailed):
    // what it left (Unchanged, or Mixed and where the old files are).
    ReplaceOutcome Failed;
    // After a failed sound-table step: a "Sounds.txt" (in any letter case) stands in its folder.
    // With Failed Unchanged it is the old one; with Mixed the old one is elsewhere and this is
    // the original put in its place.
    bool SoundTableFound = false;
    // The backup folder, once a step moved files there; empty while none did.
    std::filesystem::path KeptIn;
    // Folders of the program's own that completed steps could not remove.
    std::vector<std::filesystem::path> NotRemoved;
};

// Runs the requested restores in order: sound table, samples folder, SAM/SFX files, each behind
// the check of its source, and stops at the first that cannot be done; the restores done
// before a stop stay done. The target must have passed RestoreTarget (checked again here: a bad
// target gives TableCopyFailed/SamplesFailed/SfxFailed at the first requested step, and nothing
// is written).
// Each step replaces its files as one (ReplaceFiles), and the files it replaces go to the plan's
// BackupFolder, under the path they had in the level editor's folder ("sound/LevelSFX
// Creator/Sounds.txt", "sound/Samples/...", "graphics/wads/...") instead of being deleted:
//  - the sound table: Bruitel.tos becomes "Sounds.txt", replacing the table found in any letter
//    case;
//  - the samples folder: every regular file of Samples_ORIG (a FIFO, a folder or a dangling link
//    there is neither counted nor copied) replaces every regular file of the samples folder;
//  - the SAM/SFX files: every file of SFX_ORIG replaces the ".sam" and ".sfx" files of the eleven
//    levels and any file of its own name in another letter case.
// A step that fails leaves its target as it was before the step (Failed says so, or, when the
// undoing failed too, where the old files are), and no staging folder behind.
RestoreReport RunRestore(const RestorePlan& plan, const RestoreRequest& request);

// The messages of the restore, in both languages.
MessageText RestoreStopMessage(const RestorePlan& plan, RestoreStop stop);
MessageText RestoreSummaryMessage(const RestoreRequest& request);
// The message after RunRestore: the summary, or the message of the stop with the reason of a
// failed file operation and what the step left; either names `backupFolderUtf8` when files
// were moved there.
MessageText RestoreReportMessage(const RestorePlan& plan, const RestoreRequest& request,
                                 const RestoreReport& report, std::string_view backupFolderUtf8);
MessageText NothingToRestoreMessage();
// The question asked before anything is replaced, naming the folders concerned and the folder
// that will receive the files replaced.
MessageText RestoreConfirmQuestion(const std::vector<std::string>& folders,
                                   std::string_view backupFolderUtf8);
// The refusal of a level-editor folder that is not an absolute, existing folder.
MessageText RestoreTargetRefusal(const std::string& folder);

} // namespace bruitel
