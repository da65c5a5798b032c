#pragma once

// The journal of a replacement of several files (ReplaceFiles.h). It is written and pushed to
// the disk before the replacement touches any file, so that a replacement stopped part-way (the
// program killed, the machine stopped) is undone at the next start, or before the next
// replacement: every file as it was, no staging folder left.

#include "common/Result.h"
#include "soundtable/MessageText.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bruitel {

// The journal's name in the folder that holds it (the program folder).
inline constexpr std::string_view ReplaceJournalFileName = "Bruitel.journal";

// The folder where ReplaceFiles keeps its journal: the program folder, set by a run once it
// holds the program's lock, so that no other running copy can be in the middle of the
// replacement that a journal there describes. Empty (the default): ReplaceFiles writes no
// journal and undoes none.
void SetReplaceJournalFolder(std::filesystem::path folder);
std::filesystem::path ReplaceJournalFolder();

// What a replacement is about to do. Every file it names is a plain name in one of its folders;
// staging and set-aside folders have the program's own names (".bruitel-new-" or ".bruitel-old-"
// and 16 hexadecimal digits) inside their folder.
struct ReplaceJournal {
    struct Folder {
        std::filesystem::path Path; // absolute
        std::string Staging;        // the staging folder's name in Path
        std::string Aside;          // the set-aside folder's name in Path
        bool operator==(const Folder&) const = default;
    };
    struct File {
        std::size_t Folder = 0; // index in Folders
        std::filesystem::path Name;
        bool operator==(const File&) const = default;
    };
    // Every new file was in place and every old one kept: only the dropping was left.
    bool Done = false;
    std::vector<Folder> Folders;
    // Targets: each staged as <folder>/<Staging>/<name>, then moved to <folder>/<name>.
    std::vector<File> NewFiles;
    // Files that may be set aside, each to <folder>/<Aside>/<name>: those the plan names, then
    // each target that existed when the journal was written.
    std::vector<File> OldFiles;
    // Where the old files end (empty: they are dropped), as <KeepOldIn>/<name>, and the folders
    // the replacement makes for it, parents first.
    std::filesystem::path KeepOldIn;
    std::vector<std::filesystem::path> KeepFoldersMade;
    bool operator==(const ReplaceJournal&) const = default;
};

// The journal as bytes: a line per item, names escaped so that any name fits on its line, and a
// last line with a checksum of all the others, so that a journal cut short or edited is known.
Result<std::string> FormatReplaceJournal(const ReplaceJournal& journal);
// Reads a journal back; refuses one that is cut short, whose checksum does not match, or that
// names a path it may not (a name that leaves its folder, a folder that is not absolute, a
// staging or set-aside folder not named as the program names them, a folder made for KeepOldIn
// that is neither it nor one of its parents).
Result<ReplaceJournal> ParseReplaceJournal(std::string_view bytes);

// True when the journal keeps no old file, or keeps them in a folder inside the Backups folder
// of `journalFolder` (the program's own backups) and names no folder made for them outside that
// Backups folder. A roll back takes a file in KeepOldIn for one the replacement put there, and
// deletes or moves it: a journal that names another folder is refused, and a replacement that
// keeps a journal keeps its old files nowhere else.
bool KeepsOldFilesInBackups(const ReplaceJournal& journal,
                            const std::filesystem::path& journalFolder);

enum class RollBackState {
    NoJournal,   // no replacement was interrupted
    Undone,      // every file is as it was before the interrupted replacement
    Completed,   // the replacement had put every new file in place: what it left was dropped
    NotFinished, // some old files could not be put back (NotPutBack): the journal stays
    Refused,     // the journal cannot be used (Reason): nothing was touched, the journal stays
};

struct RollBackReport {
    RollBackState State = RollBackState::NoJournal;
    std::filesystem::path Journal;
    std::string Reason; // why the journal was refused, or the first step that failed
    // Undone: the old files moved back to their place, and the new files taken away from a
    // place that held nothing before.
    std::vector<std::filesystem::path> PutBack;
    std::vector<std::filesystem::path> Removed;
    // Each place whose old file could not be put back, with where that file is (empty when the
    // new file could not be taken away from a place that held nothing before).
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> NotPutBack;
    // Folders of the program's own, copies in KeepOldIn, or the journal, that could not be
    // removed.
    std::vector<std::filesystem::path> NotRemoved;
    // True when no journal is left and every file is whole (old, or new for Completed).
    bool ok() const {
        return State == RollBackState::NoJournal || State == RollBackState::Undone ||
               State == RollBackState::Completed;
    }
};

// Undoes the replacement that the journal in `journalFolder` describes, in the order the
// replacement's own undoing follows: copies in KeepOldIn deleted and files moved there moved
// back, the new files taken out of the places whose old file is still set aside (or that held
// nothing), the old files moved back, then the staging and set-aside folders and the folders
// made for KeepOldIn removed, and the journal last. A journal marked Done is completed instead:
// the set-aside files not kept are deleted and the folders removed.
// Safe to run again on what a stopped or failed run left: a file is moved or deleted only while
// the staging or set-aside folder of its folder is still there, a target is taken away only
// while its old file waits in that folder (or held nothing and its staged file is gone), and an
// old file is moved back only to a free place. Without a journal it costs one existence test.
RollBackReport RollBackInterruptedReplacement(const std::filesystem::path& journalFolder);

// What the user is told about a roll back, in both languages; nullopt when there is nothing to
// tell (no journal, or a replacement undone or completed without a file to put back).
std::optional<MessageText> RollBackMessage(const RollBackReport& report);

} // namespace bruitel
