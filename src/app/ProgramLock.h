#pragma once

#include <filesystem>
#include <memory>

class QLockFile;

namespace bruitel {

class Platform;

// The lock file of the program folder, "Bruitel.lock": held by one running copy of the program,
// so that a second copy on the same folder (its parameter file, references and the level
// editor's files it points to) does not write over the first one's work. A copy that ended
// without removing it (a crash, a kill) does not keep it: the lock names its process, and a lock
// whose process is gone is taken over.
inline constexpr const char* ProgramLockFileName = "Bruitel.lock";

struct ProgramLock {
    std::unique_ptr<QLockFile> Held; // empty when the lock is not held
    bool HeldElsewhere = false;      // another running copy holds it
    bool Quit = false;               // the user chose to end this copy
    ProgramLock();
    ProgramLock(ProgramLock&&) noexcept;
    ProgramLock& operator=(ProgramLock&&) noexcept;
    ~ProgramLock();
};

// Takes the lock of the program folder for the run. When another running copy holds it, says so
// (in the language of Bruitel.par, English without one) and asks whether to quit: Yes sets Quit,
// No goes on without the lock. A lock that cannot be made (a folder without write access) does
// not stop the start: the program then goes on as before, without it.
ProgramLock LockProgramFolder(Platform& platform, const std::filesystem::path& programFolder);

// The two halves of LockProgramFolder. The first tries the lock and asks nothing, so it may run
// on a thread of its own: the lock file is written through to the disk, which on a busy disk
// takes milliseconds the start need not wait for. The second asks the question when the first
// found the lock held by another running copy, and must run on the window's thread.
ProgramLock TryLockProgramFolder(const std::filesystem::path& programFolder);
ProgramLock AskWhenHeldElsewhere(Platform& platform, const std::filesystem::path& programFolder,
                                 ProgramLock tried);

} // namespace bruitel
