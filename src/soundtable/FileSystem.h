#pragma once

#include "common/Result.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace bruitel {

// The existence test: looks for `name` in `folder` without regard to letter case (that of the
// Windows-1252 letters, names being single-byte text) and returns the real path on disk, which
// the open, copy or delete that follows must use. Only regular files are found (directly or
// through a symbolic link): a folder, a FIFO, a device or a dangling link of that name is not,
// so that nothing opens what could block or is no file. An unsafe name (see IsPlainFileName)
// is never found.
// When several names differ only in case, the exact one wins, else the first in name order.
std::optional<std::filesystem::path> FindExisting(const std::filesystem::path& folder,
                                                  std::string_view name);

// A folder listed once, for a command that looks up many names in it: Find gives the answer
// FindExisting would give for the folder as it was when listed (same case rules, exact name
// first, else the first in name order, only regular files), without listing it again. Whether
// a name is a regular file is asked at the lookup. A folder that cannot be listed finds nothing.
class FolderListing {
public:
    explicit FolderListing(std::filesystem::path folder);
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    // Why the folder could not be listed (no_such_file_or_directory for a missing folder);
    // empty when it was listed.
    std::error_code Error() const { return m_error; }

private:
    std::filesystem::path m_folder;
    std::error_code m_error;
    // Each case-folded name with the names on disk that fold to it, in name order.
    std::unordered_map<std::string, std::vector<std::string>> m_names;
};

// True when `name` is a plain file name that cannot leave the folder it is joined to:
// not empty, no "/" or "\", not "." or "..", no drive ("C:"), no control character, and no
// name of a Windows device ("CON", "NUL.wav", "COM1.txt"), whatever its extension.
bool IsPlainFileName(std::string_view name);

// True for the names Windows keeps for its devices ("CON", "nul.wav", "COM1.txt", "LPT\xb9"):
// whatever the extension, opening one reaches the device instead of a file in the folder. The
// level editor's files are Windows files, so these are refused on every system.
bool IsWindowsDeviceName(std::string_view name);

// Whole content of a regular file as bytes. Anything else (a folder, a FIFO, a device) fails at
// once instead of blocking.
Result<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes `bytes` to a temporary file, then renames it over `file`, so that a reader never sees
// a half-written file. On failure the old file is left byte-identical and the reason is returned.
// - A `file` that is a symbolic link is written through: the file it leads to is replaced (the
//   temporary file is made in that file's folder) and the link stays.
// - A file that could not be written in place is not replaced either: a read-only file (no
//   write permission bit, or one the user may not write), a folder, or anything that is not a
//   regular file fails.
// - The replaced file keeps its permissions.
// - The temporary name is short and fixed in form (TemporaryFilePrefix, 16 hexadecimal digits,
//   TemporaryFileSuffix), whatever the length of the target's name. Such files left in the
//   folder by a write that was killed, and untouched for a minute (so not one being written
//   by another instance of the program), are removed first.
Status WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

inline constexpr std::string_view TemporaryFilePrefix = ".bruitel-";
inline constexpr std::string_view TemporaryFileSuffix = ".tmp";

// Removes a file (a link itself, not what it leads to); a missing file is no failure.
Status RemoveFile(const std::filesystem::path& file);

// The steps below serve the commands that replace several files at once (ReplaceFiles.h):
// each is one step of the disk, so that a test can make any of them fail.

// Writes `bytes` to `file`, which must not exist yet, directly (no temporary file): for a file
// in a folder of the program's own that nothing else reads, such as a staging folder. The bytes
// may not be on the disk yet: FlushFiles pushes them there.
Status WriteNewFile(const std::filesystem::path& file, std::string_view bytes);

// Pushes the written content of `files` to the disk, so that a rename never lands an empty
// file. On Linux one call syncs the file system of each folder; elsewhere each file is synced.
Status FlushFiles(const std::vector<std::filesystem::path>& files);

// Moves a file, a link or a folder to another name on the same file system. Never replaces:
// fails when `to` exists.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a folder and the parents it lacks; fails when it cannot be made or a file has its name.
// `made` (when given) receives the folders made, parents first.
Status CreateFolder(const std::filesystem::path& folder,
                    std::vector<std::filesystem::path>* made = nullptr);

// Removes a folder that is empty; a missing folder is no failure.
Status RemoveEmptyFolder(const std::filesystem::path& folder);

// An entry of a folder as the listing saw it.
struct FolderEntry {
    std::filesystem::path Path;
    bool RegularFile = false; // a regular file, directly or through a link
    bool Folder = false;      // a folder, directly or through a link
};
// The entries directly in `folder`, in name order. Fails when the folder cannot be listed (a
// missing folder too).
Result<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder);

// A name `folder` / ".bruitel-<kind>-<16 hexadecimal digits>" that nothing has yet: the
// staging and set-aside folders of a multi-file replace.
std::filesystem::path FreeStagingPath(const std::filesystem::path& folder, std::string_view kind);

// Test hook: while set, WriteFileAtomic, WriteNewFile and RemoveFile fail for every path the
// predicate accepts, as a failed write of the temporary file or a refused deletion would. Pass
// nullptr to clear.
void SetWriteFaultForTesting(std::function<bool(const std::filesystem::path&)> fault);
// Test hook: while set, ReadWholeFile fails for every path the predicate accepts, as a read
// error of the disk would (tests run as an administrator, who may read any file). Pass nullptr
// to clear.
void SetReadFaultForTesting(std::function<bool(const std::filesystem::path&)> fault);

// The steps of the file layer, as the counted fault below sees them.
enum class FileStep : unsigned {
    Read = 1U << 0,       // ReadWholeFile
    Write = 1U << 1,      // WriteFileAtomic (its temporary file), WriteNewFile
    Flush = 1U << 2,      // WriteFileAtomic (its sync), FlushFiles
    Rename = 1U << 3,     // WriteFileAtomic (over the old file), RenameFile
    Delete = 1U << 4,     // RemoveFile, RemoveEmptyFolder
    MakeFolder = 1U << 5, // CreateFolder (each folder made), MakeFolder
    List = 1U << 6,       // ListFolder, FolderListing
};
inline constexpr unsigned AllFileSteps = 0x7F;

// A fault of the disk at one step: the `FailAt`-th step (counted from 1) of the kinds in
// `Steps` fails with `Error`, an errno value (ENOSPC disk full, EROFS read-only, EIO...), whose
// text becomes the reason of the failure. With `Lasting`, every counted step after it fails too,
// as on a disk that stays broken. With `EndProcess`, the process ends at once at that step
// instead, before the step is done, as a kill or a machine that stops would end it: no undoing,
// no destructor, nothing flushed.
struct FileFault {
    std::size_t FailAt = 1;
    unsigned Steps = AllFileSteps;
    int Error = EIO;
    bool Lasting = false;
    bool EndProcess = false;
};
// The way a process ended by EndProcess ends: killed by SIGKILL, or on Windows terminated with
// this exit code.
inline constexpr int EndedProcessExitCode = 137;

// Test hook: while set, RenameFile fails with the errno value the function returns for a move
// (0: no fault), after the step is counted: EXDEV, for instance, makes a folder act as if it
// were on another disk. Pass nullptr to clear.
void SetRenameFaultForTesting(
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> fault);

// Test hook: sets (or, with nullopt, clears) the counted fault and restarts the count. A FailAt
// beyond every step only counts them: FileStepsCountedForTesting then tells how many an
// operation takes, so a test can fail each in turn.
void SetFileFaultForTesting(std::optional<FileFault> fault);
std::size_t FileStepsCountedForTesting();

// Splits text into lines; CR LF and LF both end a line (a CR elsewhere is part of its line,
// but a CR that ends the content ends the last line); a last line without an end is kept,
// an empty content gives no line.
std::vector<std::string> SplitLines(std::string_view bytes);
// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Makes a folder (and its parents); a failure is ignored (the folder may exist).
void MakeFolder(const std::filesystem::path& folder);

// Paths and their text. Folder texts (the parameter file's folders, a folder the user chose) are
// UTF-8 in memory on Windows, and names from table files (samples, WADs) are Windows-1252 bytes;
// both become UTF-16 paths there, so that a folder or name reaches its file whatever the
// system's code page. On other systems both are the file system's own bytes and pass unchanged.

// A folder as saved in the parameter file ("C:\trle\" on Windows, "/home/me/trle/" elsewhere)
// as a path; "\" counts as a separator on every system. On Windows the text is read as UTF-8,
// or as Windows-1252 where it is not valid UTF-8 (a folder saved in the code page).
std::filesystem::path PathFromSavedFolder(std::string_view saved);

// UTF-8 text (a name the user chose) as a path: on Windows, bytes that are not valid UTF-8 are
// read as Windows-1252; elsewhere the bytes are the path.
std::filesystem::path PathFromUtf8(std::string_view text);

// A name from a table file (a sample or WAD name, with its ending) as a path to join to a
// folder: its Windows-1252 letters on Windows, its bytes elsewhere.
std::filesystem::path PathFromTableName(std::string_view name);

// The last component of `path` as table files write names: Windows-1252 on Windows (nullopt
// when the name holds a letter that the code page cannot hold), the name's bytes elsewhere.
std::optional<std::string> TableNameOf(const std::filesystem::path& path);

// `path` as UTF-8 text for messages (elsewhere than Windows: its bytes); never throws.
std::string PathUtf8(const std::filesystem::path& path);

} // namespace bruitel
