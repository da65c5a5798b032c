/*
 * Provides the file operations the sound table uses: reading whole files, replacing a file through
 * a synced temporary and a rename, making a new file that must not exist, moving without
 * overwriting, making and removing folders, listing folders, and finding a file by a name compared
 * without regard to Windows-1252 letter case. Each operation that can fail returns a Result or
 * Status whose message names the path in UTF-8. Process-wide test hooks and one counted step fault
 * are shared by all operations and guarded by one mutex. Each counted step (list, read, write,
 * flush, rename, delete, make folder) asks StepFault before it acts, so a test can make the Nth
 * such step fail or end the process. The platform blocks at the end convert between table names,
 * UTF-8 text and filesystem paths.
 */
#include "soundtable/FileSystem.h"

#include "common/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace bruitel {

namespace {

// Lower case of a Windows-1252 letter (names are single-byte text): A-Z, the accented
// capitals 0xC0-0xDE but the multiplication sign 0xD7, and the four capitals of 0x8A-0x9F.
unsigned char Fold1252(unsigned char c) {
    // Example: 'A' (0x41) becomes 'a' (0x61), and 0xC9 becomes 0xE9; bytes outside these ranges,
    // lower-case letters included, come back unchanged.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        // These three capitals have their lower case 0x10 higher, so 0x8A becomes 0x9A.
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Y diaeresis
        // The lower case of this capital lies outside both patterns, at the top of the code page.
        return 0xFF;
    default:
        return c;
    }
}

// Folding never changes a byte count, so names of different lengths can never match: "ABC" against
// "abcd" fails at once.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold1252(static_cast<unsigned char>(a[i])) !=
            Fold1252(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// One mutex guards every test hook and the counted fault. Function-local statics are built on
// first use, so the order in which static objects are set up across files does not matter.
std::mutex& FaultMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const fs::path&)>& FaultHook() {
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

// Without a hook this returns false. The hook runs while the mutex is held, so a hook must not
// call the Set...ForTesting functions, which would wait on the same mutex forever.
bool FaultInjectedFor(const fs::path& file) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    return FaultHook() && FaultHook()(file);
}

std::function<bool(const fs::path&)>& ReadFaultHook() {
    static std::function<bool(const fs::path&)> hook;
    return hook;
}

bool ReadFaultInjectedFor(const fs::path& file) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    return ReadFaultHook() && ReadFaultHook()(file);
}

// The fault set by SetFileFaultForTesting, and how many matching steps have run since it was set.
struct CountedFault {
    std::optional<FileFault> Fault;
    std::size_t Counted = 0;
};

CountedFault& StepFaultState() {
    static CountedFault state;
    return state;
}

std::function<int(const fs::path&, const fs::path&)>& RenameFaultHook() {
    static std::function<int(const fs::path&, const fs::path&)> hook;
    return hook;
}

// 0 means no fault; any other value is the errno value RenameFile fails with.
int RenameFaultFor(const fs::path& from, const fs::path& to) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    return RenameFaultHook() ? RenameFaultHook()(from, to) : 0;
}

// Ends the process at once, as a kill would.
[[noreturn]] void EndProcessNow() {
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), EndedProcessExitCode);
#else
    ::kill(::getpid(), SIGKILL);
#endif
    // std::_Exit keeps the function from returning should the kill return.
    std::_Exit(EndedProcessExitCode); // not reached
}

// Counts `step` while a counted fault is set; returns the errno value it fails with, or 0.
int StepFault(FileStep step) {
    // Example: with Steps covering Write, FailAt 3 and Lasting false, the first two write steps
    // pass, the third returns Error, and the fourth and later pass again. With Lasting true, every
    // write step from the third on fails. Steps outside the mask are neither counted nor failed.
    std::lock_guard<std::mutex> lock(FaultMutex());
    CountedFault& state = StepFaultState();
    if (!state.Fault || (state.Fault->Steps & static_cast<unsigned>(step)) == 0)
        return 0;
    ++state.Counted;
    const bool fails = state.Counted == state.Fault->FailAt ||
                       (state.Fault->Lasting && state.Counted > state.Fault->FailAt);
    // With EndProcess the process ends in place of the step failing, so a test can look at what a
    // kill at exactly that step leaves on disk.
    if (fails && state.Fault->EndProcess)
        EndProcessNow();
    return fails ? state.Fault->Error : 0;
}

// generic_category turns an errno value into its portable message text, which every failure
// message here uses.
std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The name of a path as table files write it; a name the code page cannot hold comes back
// empty, which no lookup matches.
std::string NameOf(const fs::path& path) {
    return TableNameOf(path).value_or(std::string());
}

std::string Describe(const fs::path& file) {
    return PathUtf8(file);
}

// The width RandomDigits pads to; IsTemporaryName requires exactly this many digits, so the two
// must stay in step.
constexpr std::size_t TemporaryDigits = 16;

// 16 random hexadecimal digits.
std::string RandomDigits() {
    // The engine is seeded once, on first use, from the random device mixed with the clock. The
    // mutex serialises draws because one engine is shared by all threads.
    static std::mutex mutex;
    static std::mt19937_64 engine = [] {
        std::random_device device;
        const auto now = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seeds{device(), device(), static_cast<unsigned>(now),
                            static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seeds);
    }();
    unsigned long long value = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        value = engine();
    }
    std::ostringstream digits;
    // setw pads to 16 digits: a value of 0xabc prints as "0000000000000abc", so every name has the
    // same length, and a 64-bit value never needs more than 16 digits.
    digits << std::hex << std::setw(TemporaryDigits) << std::setfill('0') << value;
    return digits.str();
}

// The first of 100 random names `prefix` + digits + `suffix` in `folder` that nothing has.
fs::path FreeRandomPath(const fs::path& folder, const std::string& prefix,
                        std::string_view suffix) {
    // symlink_status does not follow links, so a dangling link with the candidate's name counts as
    // taken. After 100 taken draws the empty path tells callers that no name is free.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / (prefix + RandomDigits() + std::string(suffix));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
    return {};
}

// A name for a temporary file in `folder` that no other file has: short and of a fixed form,
// so that a long target name still leaves room for it and a leftover is recognised as ours.
fs::path TemporaryPathIn(const fs::path& folder) {
    // The temporary lies in the target's own folder, so the final rename never crosses file
    // systems.
    return FreeRandomPath(folder, std::string(TemporaryFilePrefix), TemporaryFileSuffix);
}

bool IsTemporaryName(std::string_view name) {
    // Only names RandomDigits can produce match: the prefix, exactly 16 lower-case hexadecimal
    // digits and the suffix. Fifteen digits or an upper-case "A" leave a file alone.
    if (name.size() != TemporaryFilePrefix.size() + TemporaryDigits + TemporaryFileSuffix.size() ||
        !name.starts_with(TemporaryFilePrefix) || !name.ends_with(TemporaryFileSuffix))
        return false;
    const std::string_view digits = name.substr(TemporaryFilePrefix.size(), TemporaryDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporary files that killed writes left in `folder`: only regular files whose
// name has our own form, and only those untouched for a minute, so that a write still going on
// in another instance of the program keeps its file.
void RemoveLeftoverTemporaries(const fs::path& folder) {
    std::error_code ec;
    // An empty folder path, from a bare file name, means the current folder. The sweep does its
    // best and never fails a write: a folder that cannot be listed is simply skipped.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return;
    const auto staleBefore = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::path& entry = it->path();
        // A name the code page cannot hold comes back empty, which never has the temporary form.
        if (!IsTemporaryName(NameOf(entry)))
            continue;
        std::error_code entryError;
        // A link with our name form is skipped, not followed, so only our own regular files are
        // removed.
        if (!fs::is_regular_file(fs::symlink_status(entry, entryError)))
            continue;
        const auto written = fs::last_write_time(entry, entryError);
        if (entryError || written > staleBefore)
            continue;
        // Errors are ignored; a file that cannot be removed stays for a later sweep.
        fs::remove(entry, entryError);
    }
}

// The file that writing to `file` reaches: links are followed one by one (a relative link from
// the link's own folder) until a name that is no link; the last one may not exist yet.
Result<fs::path> FollowLinks(const fs::path& file) {
    // Example: if "a/f" links to "../b/g", current becomes "a/../b/g"; if that is no link, the
    // write replaces it beside itself. The cap of 40 hops ends a cycle such as a link to itself,
    // which would otherwise loop forever.
    fs::path current = file;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        // A missing name, or one whose status cannot be read, is no link, so a file not yet made
        // ends the walk there.
        if (!fs::is_symlink(status))
            return current;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec)
            return Result<fs::path>::failure("Cannot write " + Describe(file) +
                                             ": its link cannot be read (" + ec.message() + ")");
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return Result<fs::path>::failure("Cannot write " + Describe(file) +
                                     ": too many links lead to it");
}

// True when the user could not write `file` in place: it has no write permission bit at all
// (which also stops an administrator, who would otherwise write anything), or the system
// refuses the user write access to it.
bool IsReadOnly(const fs::path& file, fs::perms permissions) {
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((permissions & anyWrite) == fs::perms::none)
        return true;
#ifndef _WIN32
    // access asks whether this user may write the file, and EROFS also catches a read-only mount.
    // Other errno values leave the file treated as writable.
    if (::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return true;
#else
    (void)file;
#endif
    return false;
}

// Binary mode writes the bytes unchanged. On Windows the wide-character open takes the path's
// native UTF-16 form, so any name can be opened.
std::FILE* OpenForWriting(const fs::path& file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"wb");
#else
    return std::fopen(file.c_str(), "wb");
#endif
}

// Pushes the written bytes to the disk, so a rename never lands an empty file.
bool SyncToDisk(std::FILE* stream) {
#ifdef _WIN32
    // These force the descriptor's data to disk, and the caller must flush the stdio buffer into
    // the descriptor first, as WriteFileAtomic does.
    return _commit(_fileno(stream)) == 0;
#else
    return fsync(fileno(stream)) == 0;
#endif
}

} // namespace

// Only a regular file whose name equals `name` without regard to Windows-1252 case is returned. A
// name that is not plain, or a folder that cannot be listed, gives nullopt. Example: with
// "Boom.wav" and "boom.WAV" present, "BOOM.WAV" gets "Boom.wav", the smaller in byte order, while
// "boom.WAV" gets its exact match.
std::optional<fs::path> FindExisting(const fs::path& folder, std::string_view name) {
    if (!IsPlainFileName(name))
        return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    // Several names may differ only in case: the exact name wins, otherwise the first in name
    // order, so the choice does not depend on the order of the listing.
    std::optional<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error partway through the listing stops the walk, and the best match found so far is
        // returned; FolderListing instead drops the whole listing.
        if (ec)
            break;
        const fs::path& entry = it->path();
        const std::string entryName = NameOf(entry);
        if (!EqualsIgnoringCase(entryName, name))
            continue;
        // Only a regular file (directly or through a link) is a file to open, copy or delete.
        std::error_code typeError;
        if (!fs::is_regular_file(entry, typeError))
            continue;
        if (entryName == name)
            return entry;
        if (!found || entryName < NameOf(*found))
            found = entry;
    }
    return found;
}

namespace {

// The fold works byte by byte, so the key keeps the name's length; FolderListing groups names that
// differ only in case under it.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(Fold1252(static_cast<unsigned char>(c)));
    return folded;
}

bool IsRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

} // namespace

// The folder is listed once into a map from each folded name to every name with that fold, so
// later Find calls list nothing again. On a failed open or a cut listing, m_error holds the reason
// and nothing is found.
FolderListing::FolderListing(fs::path folder) : m_folder(std::move(folder)) {
    if (const int error = StepFault(FileStep::List)) {
        m_error = std::error_code(error, std::generic_category());
        return;
    }
    std::error_code ec;
    fs::directory_iterator it(m_folder, ec);
    if (ec) {
        m_error = ec;
        return;
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Names the code page cannot hold come back empty and are left out, so they are never
        // found.
        std::string name = NameOf(it->path());
        if (!name.empty())
            m_names[Folded(name)].push_back(std::move(name));
    }
    // A listing cut short finds nothing, rather than a part of the folder.
    if (ec) {
        m_error = ec;
        m_names.clear();
    }
    // Sorting lets Find binary_search for the exact name and otherwise take the first in byte
    // order, the same choice FindExisting makes.
    for (auto& [folded, names] : m_names)
        std::sort(names.begin(), names.end());
}

// An entry's type is checked when Find runs, not when the folder was listed, so a name that has
// since become a folder, or is gone, is passed over. Example: with "Boom.wav" and "BOOM.wav"
// listed, "boom.wav" has no exact match, so "BOOM.wav" is tried first, then "Boom.wav".
std::optional<fs::path> FolderListing::Find(std::string_view name) const {
    if (!IsPlainFileName(name))
        return std::nullopt;
    const auto found = m_names.find(Folded(name));
    if (found == m_names.end())
        return std::nullopt;
    const std::vector<std::string>& names = found->second;
    if (std::binary_search(names.begin(), names.end(), name)) {
        fs::path exact = m_folder / PathFromTableName(name);
        if (IsRegularFile(exact))
            return exact;
    }
    for (const std::string& candidate : names) {
        fs::path file = m_folder / PathFromTableName(candidate);
        // The exact name was already tried above and was no regular file, so it is skipped here.
        if (candidate != name && IsRegularFile(file))
            return file;
    }
    return std::nullopt;
}

// Example: "nul.txt" has the stem "nul", which upper-cases to "NUL", a device name. "COM1.wav" is
// a device name, while "COM0" and "COM10" are not. Blanks before the first dot are dropped, so
// "AUX .wav" also counts. Only ASCII letters are upper-cased.
bool IsWindowsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    std::string upper;
    for (const char c : stem)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$")
        return true;
    if (upper.size() != 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    // A digit 1 to 9, or the Windows-1252 superscripts one, two and three.
    const unsigned char last = static_cast<unsigned char>(upper[3]);
    return (last >= '1' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
}

// A plain name names one entry of one folder. It is refused when it is empty, "." or "..", or
// holds a separator, a drive colon, a control byte or DEL, or is a device name.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return !IsWindowsDeviceName(name);
}

// The hooks are asked first, so a test can fail a read before the file is touched.
Result<std::string> ReadWholeFile(const fs::path& file) {
    if (ReadFaultInjectedFor(file))
        return Result<std::string>::failure("Cannot read " + Describe(file) + ": " +
                                            ErrnoText(EIO));
    if (const int error = StepFault(FileStep::Read))
        return Result<std::string>::failure("Cannot read " + Describe(file) + ": " +
                                            ErrnoText(error));
#ifndef _WIN32
    // Opened without blocking, then checked: a FIFO would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Result<std::string>::failure(
            "Cannot open " + Describe(file) + ": " +
            std::error_code(errno, std::generic_category()).message());
    // Zero initialisation keeps S_ISDIR false when fstat itself fails, so that case reports "no
    // regular file". The check is made on the descriptor, so it judges the very file that was
    // opened.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return Result<std::string>::failure(
            "Cannot read " + Describe(file) +
            (folder ? ": it is a folder" : ": it is no regular file"));
    }
    std::string content;
    char buffer[65536];
    while (true) {
        // The loop reads until end of file rather than up to st_size, so a file that changes size
        // while being read still yields every byte received. EINTR retries the read.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            const int readErrno = errno;
            ::close(fd);
            return Result<std::string>::failure(
                "Cannot read " + Describe(file) + ": " +
                std::error_code(readErrno, std::generic_category()).message());
        }
    }
    ::close(fd);
    return content;
#else
    // On Windows the type is checked by name before opening. A missing file passes this check and
    // then fails at the open.
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status))
        return Result<std::string>::failure("Cannot read " + Describe(file) + ": it is a folder");
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Result<std::string>::failure("Cannot read " + Describe(file) +
                                            ": it is no regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Result<std::string>::failure("Cannot open " + Describe(file));
    std::string content;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read is short and sets the stream's fail state, but gcount still gives the
        // bytes received, so they are appended before the loop ends. bad() then tells a real error
        // from plain end of file.
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return Result<std::string>::failure("Cannot read " + Describe(file));
    return content;
#endif
}

// All bytes go to a new temporary beside the real target, which is flushed, synced, given the old
// permissions and renamed over it. A reader therefore sees either the old file or the whole new
// one. Any failure removes the temporary and leaves the target as it was. The sync must come
// before the rename; otherwise a crash could leave the new name on an empty file.
Status WriteFileAtomic(const fs::path& file, std::string_view bytes) {
    const std::string target = Describe(file);
    std::error_code ec;
    // For example, "folder/" has no file name.
    if (file.filename().empty())
        return Status::failure("Cannot write " + target + ": no file name");

    // A link is written through: the file it leads to is replaced, beside itself.
    const Result<fs::path> followed = FollowLinks(file);
    if (!followed)
        return Status::failure(followed.error());
    const fs::path& real = *followed;

    const fs::file_status oldStatus = fs::symlink_status(real, ec);
    // A missing target, or one whose status cannot be read, is written as a new file, without the
    // type and permission checks.
    const bool replacing = !ec && fs::exists(oldStatus);
    if (replacing) {
        if (fs::is_directory(oldStatus))
            return Status::failure("Cannot write " + target + ": a folder has that name");
        if (!fs::is_regular_file(oldStatus))
            return Status::failure("Cannot write " + target + ": it is no regular file");
        // The rename would replace a read-only file that writing in place could not change.
        if (IsReadOnly(real, oldStatus.permissions()))
            return Status::failure("Cannot write " + target + ": the file is read-only");
    }

    const fs::path folder = real.parent_path();
    // Leftovers from killed writes are swept before a name is drawn, so they do not pile up in the
    // folder.
    RemoveLeftoverTemporaries(folder);
    const fs::path temporary = TemporaryPathIn(folder);
    if (temporary.empty())
        return Status::failure("Cannot write " + target + ": no temporary name is free");

    std::FILE* stream = OpenForWriting(temporary);
    if (!stream) {
        return Status::failure("Cannot write " + target + ": " +
                               std::error_code(errno, std::generic_category()).message());
    }
    // errno is cleared so a value left by an earlier call is not reported as this write's cause; a
    // failure that leaves it 0 is reported as EIO.
    errno = 0;
    bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = written && std::fflush(stream) == 0;
    int writeErrno = errno;
    if (written) {
        // The Write step is counted only after the real write succeeded, so a counted fault always
        // fails a write that would otherwise have gone through.
        if (const int error = StepFault(FileStep::Write)) {
            written = false;
            writeErrno = error;
        }
    }
    if (written) {
        errno = 0;
        written = SyncToDisk(stream);
        writeErrno = errno;
        if (const int error = written ? StepFault(FileStep::Flush) : 0) {
            written = false;
            writeErrno = error;
        }
    }
    // fclose runs in every case to release the stream, and its own failure also fails the write.
    written = (std::fclose(stream) == 0) && written;
    // The write hook is asked with the path as given, not with the link target.
    if (written && FaultInjectedFor(file))
        written = false;
    if (!written) {
        fs::remove(temporary, ec);
        return Status::failure("Cannot write " + target + ": " +
                               ErrnoText(writeErrno ? writeErrno : EIO));
    }

    // Keep the permissions of the file being replaced.
    if (replacing)
        fs::permissions(temporary, oldStatus.permissions(), fs::perm_options::replace, ec);

    // Counted after the temporary is complete but before the target changes, so a test can stop
    // exactly between the two.
    if (const int error = StepFault(FileStep::Rename)) {
        fs::remove(temporary, ec);
        return Status::failure("Cannot write " + target + ": " + ErrnoText(error));
    }
    // fs::rename replaces an existing target in one step; this is where the new content becomes
    // visible.
    fs::rename(temporary, real, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Status::failure("Cannot write " + target + ": " + reason);
    }
    return {};
}

// fs::remove with an error code reports no error for a missing file, so deleting a file that is
// not there succeeds.
Status RemoveFile(const fs::path& file) {
    if (FaultInjectedFor(file))
        return Status::failure("Cannot delete " + Describe(file) + ": refused");
    if (const int error = StepFault(FileStep::Delete))
        return Status::failure("Cannot delete " + Describe(file) + ": " + ErrnoText(error));
    std::error_code ec;
    fs::remove(file, ec);
    if (ec)
        return Status::failure("Cannot delete " + Describe(file) + ": " + ec.message());
    return {};
}

// O_EXCL makes creation fail with EEXIST when anything has the name, dangling links included, so
// an existing file is never overwritten. Mode 0666 is reduced by the umask. If the write then
// fails, the half-written file is removed.
Status WriteNewFile(const fs::path& file, std::string_view bytes) {
    const auto failure = [&file](int error) {
        return Status::failure("Cannot write " + Describe(file) + ": " + ErrnoText(error));
    };
#ifndef _WIN32
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure(errno);
    int error = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // EINTR retries, and a write of zero bytes counts as EIO, so the loop cannot spin forever.
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = wrote < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // A close error is reported only when writing itself did not fail, so the first cause is the
    // one kept.
    if (::close(fd) != 0 && error == 0)
        error = errno;
#else
    std::error_code ec;
    // Anything with the name, a dangling link too, is refused with EEXIST before the file is
    // opened.
    if (fs::exists(fs::symlink_status(file, ec)))
        return failure(EEXIST);
    std::FILE* stream = _wfopen(file.c_str(), L"wb");
    if (!stream)
        return failure(errno);
    int error = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        error = errno ? errno : EIO;
    if (std::fclose(stream) != 0 && error == 0)
        error = errno ? errno : EIO;
#endif
    // An injected fault fails once the file is made, as a full disk would.
    if (error == 0)
        error = StepFault(FileStep::Write);
    if (error == 0 && FaultInjectedFor(file))
        error = EIO;
    if (error != 0) {
        std::error_code ignored;
        fs::remove(file, ignored);
        return failure(error);
    }
    return {};
}

// On Linux, one syncfs per distinct parent folder pushes the whole file system that holds it.
// Elsewhere each file is reopened for update and synced one by one. The first failure stops the
// work and is returned; an empty list succeeds.
Status FlushFiles(const std::vector<fs::path>& files) {
#ifdef __linux__
    std::vector<fs::path> folders;
    for (const fs::path& file : files) {
        // A linear search keeps the folders in the order first seen.
        if (std::find(folders.begin(), folders.end(), file.parent_path()) == folders.end())
            folders.push_back(file.parent_path());
    }
    for (const fs::path& folder : folders) {
        const auto failure = [&folder](int error) {
            return Status::failure("Cannot push the files of " + Describe(folder) +
                                   " to the disk: " + ErrnoText(error));
        };
        if (const int error = StepFault(FileStep::Flush))
            return failure(error);
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return failure(errno);
        const bool synced = ::syncfs(fd) == 0;
        // errno is read before close, which could change it.
        const int error = errno;
        ::close(fd);
        if (!synced)
            return failure(error);
    }
#else
    for (const fs::path& file : files) {
        const auto failure = [&file](int error) {
            return Status::failure("Cannot push " + Describe(file) +
                                   " to the disk: " + ErrnoText(error));
        };
        if (const int error = StepFault(FileStep::Flush))
            return failure(error);
#ifdef _WIN32
        // "r+b" opens an existing file without emptying it, and a missing file fails the open.
        std::FILE* stream = _wfopen(file.c_str(), L"r+b");
#else
        std::FILE* stream = std::fopen(file.c_str(), "r+b");
#endif
        if (!stream)
            return failure(errno);
        const bool synced = SyncToDisk(stream);
        const int error = errno;
        std::fclose(stream);
        if (!synced)
            return failure(error ? error : EIO);
    }
#endif
    return {};
}

// Unlike WriteFileAtomic, this refuses with EEXIST when anything already has the target name,
// links included, so a move never replaces a file.
Status RenameFile(const fs::path& from, const fs::path& to) {
    const auto failure = [&from, &to](const std::string& why) {
        return Status::failure("Cannot move " + Describe(from) + " to " + Describe(to) + ": " +
                               why);
    };
    // The counted step is checked before the per-path rename hook, so both can fail the same move.
    if (const int error = StepFault(FileStep::Rename))
        return failure(ErrnoText(error));
    if (const int error = RenameFaultFor(from, to))
        return failure(ErrnoText(error));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)))
        return failure(ErrnoText(EEXIST));
    fs::rename(from, to, ec);
    if (ec)
        return failure(ec.message());
    return {};
}

// The loop walks up from `folder`, collecting the missing ancestors, then makes them from the top
// down and records each in `made`, so a caller can remove exactly what was made. Example: with "a"
// present, "a/b/c" gives missing {a/b/c, a/b}, made as a/b then a/b/c. After a failure, `made`
// holds those already made.
Status CreateFolder(const fs::path& folder, std::vector<fs::path>* made) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        if (fs::exists(fs::status(at, ec)))
            break;
        missing.push_back(at);
        // A root's parent is itself, so a missing root ends the walk here.
        if (at == at.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (const int error = StepFault(FileStep::MakeFolder))
            return Status::failure("Cannot make the folder " + Describe(*it) + ": " +
                                   ErrnoText(error));
        fs::create_directory(*it, ec);
        if (ec)
            return Status::failure("Cannot make the folder " + Describe(*it) + ": " + ec.message());
        if (made)
            made->push_back(*it);
    }
    // This catches a name held by a file, which the walk above took for an existing folder.
    if (!fs::is_directory(folder, ec))
        return Status::failure("Cannot make the folder " + Describe(folder) +
                               ": a file has that name");
    return {};
}

// A missing folder counts as success. fs::remove fails on a folder that is not empty, so only an
// empty one goes. symlink_status makes a link to a folder fail as "no folder".
Status RemoveEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status))
        return {};
    if (!fs::is_directory(status))
        return Status::failure("Cannot remove the folder " + Describe(folder) +
                               ": it is no folder");
    if (const int error = StepFault(FileStep::Delete))
        return Status::failure("Cannot remove the folder " + Describe(folder) + ": " +
                               ErrnoText(error));
    fs::remove(folder, ec);
    if (ec)
        return Status::failure("Cannot remove the folder " + Describe(folder) + ": " +
                               ec.message());
    return {};
}

// Unlike FolderListing, each entry keeps its type, following links, and a listing cut short fails
// as a whole. Entries are sorted by path, so the order does not depend on the file system. An
// entry whose type cannot be read has both flags false.
Result<std::vector<FolderEntry>> ListFolder(const fs::path& folder) {
    using Listing = Result<std::vector<FolderEntry>>;
    if (const int error = StepFault(FileStep::List))
        return Listing::failure("Cannot list " + Describe(folder) + ": " + ErrnoText(error));
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return Listing::failure("Cannot list " + Describe(folder) + ": " + ec.message());
    std::vector<FolderEntry> entries;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        FolderEntry entry;
        entry.Path = it->path();
        std::error_code kind;
        entry.RegularFile = fs::is_regular_file(entry.Path, kind);
        entry.Folder = fs::is_directory(entry.Path, kind);
        entries.push_back(std::move(entry));
    }
    if (ec)
        return Listing::failure("Cannot list " + Describe(folder) + ": " + ec.message());
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.Path < b.Path; });
    return entries;
}

// The name is the temporary prefix, `kind`, "-" and 16 digits, with no suffix. It is empty when
// 100 tries find no free name.
fs::path FreeStagingPath(const fs::path& folder, std::string_view kind) {
    return FreeRandomPath(folder, std::string(TemporaryFilePrefix) + std::string(kind) + "-", "");
}

// Setting a hook replaces any earlier one, and an empty function turns it off.
void SetWriteFaultForTesting(std::function<bool(const fs::path&)> fault) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    FaultHook() = std::move(fault);
}

void SetReadFaultForTesting(std::function<bool(const fs::path&)> fault) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    ReadFaultHook() = std::move(fault);
}

void SetRenameFaultForTesting(std::function<int(const fs::path& from, const fs::path& to)> fault) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    RenameFaultHook() = std::move(fault);
}

// Setting or clearing the fault resets the counter, so FailAt counts from this call.
void SetFileFaultForTesting(std::optional<FileFault> fault) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    StepFaultState().Fault = fault;
    StepFaultState().Counted = 0;
}

std::size_t FileStepsCountedForTesting() {
    std::lock_guard<std::mutex> lock(FaultMutex());
    return StepFaultState().Counted;
}

// Lines are split on LF, dropping one CR before each LF. A final line without LF is kept, empty
// input gives no lines, and a trailing LF adds no empty line. Example: "a\r\nb\n\nc" gives "a",
// "b", "" and "c".
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            // A file cut between the CR and the LF of its last line end.
            std::size_t end = bytes.size();
            // end - 1 is a valid index because start < size.
            if (bytes[end - 1] == '\r')
                --end;
            lines.emplace_back(bytes.substr(start, end - start));
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

// Each line gets CR LF, the last one included, so SplitLines gives the same lines back. Example:
// {"a", "b"} becomes "a\r\nb\r\n", 6 bytes. The size is reserved first, so appending never
// reallocates.
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Unlike CreateFolder, errors are dropped here, and a counted MakeFolder fault silently skips
// creation.
void MakeFolder(const fs::path& folder) {
    if (StepFault(FileStep::MakeFolder) != 0)
        return;
    std::error_code ec;
    fs::create_directories(folder, ec);
}

#ifdef _WIN32
fs::path PathFromUtf8(std::string_view text) {
    // Text that is not valid UTF-8 is taken as Windows-1252 and converted, so a path saved in
    // either encoding opens.
    const std::string utf8 = IsValidUtf8(text) ? std::string(text) : Utf8FromWindows1252(text);
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

fs::path PathFromSavedFolder(std::string_view saved) {
    return PathFromUtf8(saved);
}

// Table names are always Windows-1252 and are converted to UTF-8 before they become a path.
fs::path PathFromTableName(std::string_view name) {
    return PathFromUtf8(Utf8FromWindows1252(name));
}

std::optional<std::string> TableNameOf(const fs::path& path) {
    try {
        // u8string throws when the native name cannot be converted, and that case gives nullopt.
        const std::u8string name = path.filename().u8string();
        return Windows1252FromUtf8(std::string(name.begin(), name.end()));
    } catch (...) {
        return std::nullopt; // not even UTF-16
    }
}

std::string PathUtf8(const fs::path& path) {
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (...) {
        return "(unnamed file)";
    }
}
#else
fs::path PathFromUtf8(std::string_view text) {
    return fs::path(std::string(text));
}

fs::path PathFromSavedFolder(std::string_view saved) {
    std::string text(saved);
    // A saved folder may hold backslashes; they become slashes so that such a path splits into
    // folders here.
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    return fs::path(text);
}

fs::path PathFromTableName(std::string_view name) {
    return fs::path(std::string(name));
}

// Here the name is taken as the bytes it is, with no code-page conversion.
std::optional<std::string> TableNameOf(const fs::path& path) {
    return path.filename().string();
}

std::string PathUtf8(const fs::path& path) {
    return path.string();
}
#endif

} // namespace bruitel
