#pragma once

#include "common/Result.h"
#include "soundtable/MessageText.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

inline constexpr std::string_view GenerationBatchFileName = "CreateSFX.bat";
inline constexpr std::string_view SfxFilePattern = "*.sfx";

// Background colours of the progress label LbInfo (&H00BBGGRR).
inline constexpr std::uint32_t InfoLabelDesignBack = 0x400000;
inline constexpr std::uint32_t InfoLabelPassedBack = 0x404040;
inline constexpr std::uint32_t InfoLabelFailedBack = 0x0000C0;

// The watcher: first look 3 s after the start, then every TmSFX interval, giving up after the
// bound. The level editor's tool takes seconds, but the first start of Wine on a system can take
// tens of seconds while it prepares its folder, and a console may wait for the user; the bound
// only ends a wait that never ends.
inline constexpr std::chrono::milliseconds BatchWatchInterval{3000};
inline constexpr std::chrono::milliseconds BatchWatchBound{std::chrono::minutes(5)};

// File systems that keep file times to 2 seconds (FAT) may show a file written just after the
// start of the batch as written just before it.
inline constexpr std::chrono::seconds BatchFileTimeSlack{2};

// How many of the batch's last output lines a failure message shows, when they were captured.
inline constexpr int BatchOutputTailLines = 12;

// Whether a WAD name and a letter can go on the batch's first line without changing what the
// line does. Refused: anything IsPlainFileName refuses, blanks and TABs (they would split the
// tool's arguments), the command interpreter's special characters & | < > ^ % " and line
// breaks. The letter may not be empty.
enum class BatchArgumentsCheck { Ok, UnsafeWadName, UnsafeLetter };
BatchArgumentsCheck CheckBatchArguments(std::string_view wadName, std::string_view letter);

// The six lines of CreateSFX.bat, each followed by CR LF:
// "pcwadsfx <WAD> <letter>", "copy *.sam ..\..\graphics\wads", "copy *.sfx ..\..\graphics\wads",
// "del *.sam", "del *.sfx", "pause". No check: call CheckBatchArguments first.
std::string GenerationBatchText(std::string_view wadName, std::string_view letter);

// Writes CreateSFX.bat into the sound-table folder (atomically, replacing an old one) after
// CheckBatchArguments; an unsafe name or letter writes nothing and fails.
Status WriteGenerationBatch(const std::filesystem::path& soundTableFolder, std::string_view wadName,
                            std::string_view letter);

// Deletes CreateSFX.bat (any letter case) from the sound-table folder when it is there.
Status DeleteGenerationBatch(const std::filesystem::path& soundTableFolder);

// Moves the WAD's "<WAD>.sam" and "<WAD>.sfx" (names compared without regard to letter case)
// that an interrupted generation left in the sound-table folder into a new folder
// `backupsFolder`/`folderName` (" (2)", " (3)"... appended when that name is taken), made only
// when there is something to move. The batch copies every ".sam" and ".sfx" of the sound-table
// folder over the WAD's files: when the level editor's tool then fails, such old files would
// replace the WAD's own while the watcher finds them not updated. Nothing is deleted. Returns the
// folder the files were moved to, or an empty path when there were none; on a failure the files
// already moved are put back and the reason names the file.
Result<std::filesystem::path>
MoveGenerationLeftoversAside(const std::filesystem::path& soundTableFolder,
                             std::string_view wadName, const std::filesystem::path& backupsFolder,
                             std::string_view folderName);

// True when the folder holds a file whose name ends with ".sfx" in any letter case.
bool HasSfxFile(const std::filesystem::path& folder);

// The sign that the batch has done its work: the WADs folder holds the WAD's "<WAD>.sam" and
// "<WAD>.sfx" (found without regard to case), both regular files last written at or after
// `since` (less BatchFileTimeSlack). Files left by an earlier generation do not count.
bool WadFilesUpdatedSince(const std::filesystem::path& wadsFolder, std::string_view wadName,
                          std::filesystem::file_time_type since);

// The lines that the generation tests: those holding "#" and the letter, or "#g" (plain
// substring tests, so the tag #ab counts for the letter a).
bool IsLineTestedForGeneration(std::string_view line, std::string_view letter);

// The sample test of generation, sample by sample.
struct SampleTestStep {
    enum class Stage { Checking, Passed, Failed };
    Stage stage = Stage::Checking;
    int SoundId = 0;
    std::string SampleName;
};
struct SampleTestFailure {
    int SoundId = 0;
    std::string SampleName;
    bool operator==(const SampleTestFailure&) const = default;
};
struct SampleTestResult {
    std::optional<SampleTestFailure> Failure; // the first sample that failed, if any
    std::size_t Tested = 0;                   // samples whose file was found and tested
    std::size_t Missing = 0;                  // samples with no file (neither tested nor reported)
};
// For each tested line in sound order and each of its non-empty sample names in order: reports
// Checking, then, when "<name>.wav" is in the samples folder (without regard to case), tests its
// header with CheckWavFormat and reports Passed, or Failed and stops there. A missing file (or a
// name that would leave the folder) is skipped. `progress` may be empty.
SampleTestResult TestGenerationSamples(const std::vector<std::string>& lines,
                                       std::string_view letter,
                                       const std::filesystem::path& samplesFolder,
                                       const std::function<void(const SampleTestStep&)>& progress);

// The watcher's decision on each look.
struct BatchWatchState {
    bool ProcessRunning = false;          // the batch's process still runs
    bool WadFilesUpdated = false;         // WadFilesUpdatedSince the start of the batch
    bool SfxFileLeft = false;             // the sound-table folder still holds a ".sfx" file
    std::chrono::milliseconds Elapsed{0}; // since the batch was started
};
enum class BatchWatchDecision {
    KeepWaiting,
    Done,       // the WAD's files are updated: the window comes back, the batch file goes
    NotUpdated, // the batch ended without updating the WAD's files
    TimedOut,   // the bound passed without the WAD's files updated
};
// Done when the WAD's files are updated and the batch has either ended or run its deletions
// (no ".sfx" file left; only its "pause" is left then, which is not waited for). The batch file
// is not deleted before: the command interpreter reads it line by line, and would stop before
// its deletions. At the bound, updated files are Done all the same.
// NotUpdated when the batch has ended without them; TimedOut when the bound has passed.
BatchWatchDecision DecideBatchWatch(const BatchWatchState& state,
                                    std::chrono::milliseconds bound = BatchWatchBound);

// Texts of the generation, in the user's language.
// The progress shown in LbInfo while a sample is tested.
TwoLanguageText SampleTestProgressText(std::string_view wadNameUtf8, std::string_view sampleUtf8);
// "Modifications not applied." (exclamation, OK, title "Generate SFX").
MessageText GenerationPendingWarning();
// The confirmation (OK/Cancel) naming the WAD.
MessageText GenerationConfirmation(std::string_view wadNameUtf8);
// A sample in the wrong format stopped the generation (critical, OK).
MessageText GenerationBadSampleMessage();
// The batch could not be written or started (critical, OK), naming the sound-table folder.
MessageText GenerationFailedMessage(std::string_view folderUtf8);
// The WAD name or letter cannot be passed to the level editor's tool (exclamation, OK).
MessageText GenerationUnsafeArgumentsMessage(BatchArgumentsCheck check,
                                             std::string_view wadNameUtf8,
                                             std::string_view letterUtf8);
// The level editor's tool cannot be run on this system (no Windows, no Wine) (exclamation, OK).
MessageText GenerationToolUnavailableMessage();
// The generation ended, or was given up at the bound (`stillRunning`), without the WAD's ".sam"
// and ".sfx" updated in the WADs folder (critical, OK). Names the WAD and both folders and, when
// the batch's output was captured, shows its last lines. `leftoversFolderUtf8`, when not empty,
// is where the WAD's files left by an earlier generation were moved before the batch started.
MessageText GenerationNotUpdatedMessage(std::string_view wadNameUtf8,
                                        std::string_view wadsFolderUtf8,
                                        std::string_view soundTableFolderUtf8, bool stillRunning,
                                        const std::vector<std::string>& outputTailUtf8,
                                        std::string_view leftoversFolderUtf8 = {});

} // namespace bruitel
