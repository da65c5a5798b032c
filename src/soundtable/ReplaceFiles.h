#pragma once

// Replacing several files as one: either every new file is in place, or every old one is.

#include "soundtable/MessageText.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {

// A file to put in place: the bytes of `Source` (a regular file, read whole), or `Bytes` when
// set, become `Target`.
struct NewFile {
    std::filesystem::path Target;
    std::filesystem::path Source;
    std::optional<std::string> Bytes;
};

struct ReplacePlan {
    std::vector<NewFile> NewFiles;
    // Files to take away besides those the new files replace (a file, link or anything but a
    // folder standing at a target's path is always taken away). Each is taken by its own name.
    std::vector<std::filesystem::path> OldFiles;
    // Where the files taken away end, under their own names (made when missing). Empty: they
    // are deleted once every new file is in place.
    std::filesystem::path KeepOldIn;
    // Told the index of each new file, in order, before it is copied.
    std::function<void(std::size_t index)> Progress;
};

enum class ReplaceState {
    Replaced,  // every new file is in place; the old ones are deleted, or in KeepOldIn
    Unchanged, // a step failed and every file is as it was before
    Mixed,     // a step failed and some files could not be put back (NotPutBack)
};

struct ReplaceOutcome {
    ReplaceState State = ReplaceState::Replaced;
    std::string Reason; // the step that failed and why; empty when none failed
    // Mixed: each target that could not be put back as it was, with the path where its old
    // file now is (empty when it had none). The target holds its whole new file, or nothing
    // when its old file could not be moved back after the new one was taken out.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> NotPutBack;
    // Folders of the program's own (named TemporaryFilePrefix...) that could not be removed (a
    // set-aside folder among them may hold old files), and copies made in KeepOldIn that could
    // not be deleted when undoing.
    std::vector<std::filesystem::path> NotRemoved;
    // Replaced with KeepOldIn: the old files where they now are.
    std::vector<std::filesystem::path> Kept;
    std::size_t Copied = 0; // new files put in place
    bool ok() const { return State == ReplaceState::Replaced; }
};

// Replaces the files of the plan. Before anything is touched it refuses (Unchanged) a target
// whose folder is missing or that is a folder, two old files of one name when they are to be
// kept, and an old file whose name KeepOldIn already holds. A later new file with the target of
// an earlier one takes its place (the last copy wins, as copying one after the other would).
// When a journal folder is set (ReplaceJournal.h), a replacement that an earlier stop left
// part-way is rolled back first, and this one refused (Unchanged) while that cannot be done;
// a KeepOldIn outside the journal folder's Backups folder is refused too
// (KeepsOldFilesInBackups); then the journal of this one is written and pushed to the disk.
// Then, in this order:
// 1. staging: each new file is written into a staging folder of its own in its target's folder
//    (TemporaryFilePrefix + "new-" + 16 hexadecimal digits), then the staged files are pushed
//    to the disk;
// 2. setting aside: each old file is moved into a set-aside folder in its own folder
//    (TemporaryFilePrefix + "old-" + digits); nothing is deleted;
// 3. moving in: each staged file is moved to its target;
// 4. keeping (with KeepOldIn): each set-aside file is moved there, or copied when it cannot be
//    moved (another disk), the copies pushed to the disk; then the journal is marked done, so
//    that a stop from here on completes the replacement instead of undoing it;
// 5. dropping: the set-aside files not moved in step 4 are deleted, and the staging and
//    set-aside folders removed; the journal goes last.
// A failure in steps 1 to 4 (or of the journal's writing) undoes the steps done, in reverse:
// copies made in KeepOldIn are deleted and files moved there come back, the new files moved in
// are deleted, the old ones moved back, and the staging and set-aside folders (and the folders
// made for KeepOldIn) removed, then the journal; the outcome is Unchanged, or Mixed when a step
// of the undoing failed too: the journal and the staging and set-aside folders then stay, for
// the next start to put back what is missing and remove them. A failure in step 5 leaves every new
// file in place (Replaced) and names what was not removed.
ReplaceOutcome ReplaceFiles(const ReplacePlan& plan);

// A failed outcome that left every file as it was (Unchanged), for `reason`.
ReplaceOutcome UnchangedOutcome(std::string reason);

// Lines for a message, each after a line feed: the first MaxListedInMessage, then "... and N
// more" ("... et N autres"), so that a message box stays on the screen.
inline constexpr std::size_t MaxListedInMessage = 20;
TwoLanguageText ShortList(const std::vector<std::string>& lines);

// What an outcome left that a message must tell, in both languages: each target not put back
// with where its old file is, and what could not be removed. Each line begins with a line feed;
// empty when there is nothing to tell.
TwoLanguageText ReplaceLeftText(const ReplaceOutcome& outcome);

} // namespace bruitel
