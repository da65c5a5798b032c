#pragma once

#include "common/Result.h"
#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"

#include <array>
#include <cstdint>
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
};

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
};

// Runs the requested restores in order: sound table, samples folder, SAM/SFX files, each behind
// the check of its source, and stops at the first that cannot be done; the restores done
// before a stop stay done. The target must have passed RestoreTarget (checked again here: a bad
// target gives SamplesFailed/TableCopyFailed/SfxFailed at the first requested step).
// Every replacement copies first and swaps after:
//  - Sounds.txt is rewritten atomically from Bruitel.tos: a failure keeps the old file;
//  - the samples and level files are first copied into a staging folder beside their target;
//    only when every copy succeeded are the old files deleted and the copies moved in. A failed
//    copy leaves the target as it was; a failed delete stops with the copies not moved in.
RestoreReport RunRestore(const RestorePlan& plan, const RestoreRequest& request);

// The messages of the restore, in both languages.
MessageText RestoreStopMessage(const RestorePlan& plan, RestoreStop stop);
MessageText RestoreSummaryMessage(const RestoreRequest& request);
MessageText NothingToRestoreMessage();
// The question asked before anything is replaced, naming the folders concerned.
MessageText RestoreConfirmQuestion(const std::vector<std::string>& folders);
// The refusal of a level-editor folder that is not an absolute, existing folder.
MessageText RestoreTargetRefusal(const std::string& folder);

} // namespace bruitel
