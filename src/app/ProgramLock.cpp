/*
 * Keeps one running copy of the program per program folder, through a QLockFile named
 * ProgramLockFileName in that folder. TryLockProgramFolder only tries the lock and records whether
 * it is held here or by another copy. AskWhenHeldElsewhere then runs on the window's thread and
 * asks, in the language read from the parameter file, whether to quit. The lock lasts as long as
 * the QLockFile in ProgramLock::Held.
 */
#include "app/ProgramLock.h"

#include "platform/Platform.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"

#include <QDir>
#include <QLockFile>

namespace bruitel {

// Defaulted here, where QLockFile is a complete type: the header only declares it, and the
// unique_ptr's deleter needs the full type.
ProgramLock::ProgramLock() = default;
ProgramLock::ProgramLock(ProgramLock&&) noexcept = default;
ProgramLock& ProgramLock::operator=(ProgramLock&&) noexcept = default;
ProgramLock::~ProgramLock() = default;

namespace {

// The language the user chose, as the parameter file holds it; English without one.
DisplayLanguage SavedLanguage(const std::filesystem::path& programFolder) {
    // Each step that fails, whether no parameter file or an unreadable one, falls back to English.
    const auto file = FindExisting(programFolder, ParameterFileName);
    if (!file)
        return DisplayLanguage::English;
    const Result<std::string> content = ReadWholeFile(*file);
    if (!content)
        return DisplayLanguage::English;
    return ReadParameterFile(content.value(), {}).French ? DisplayLanguage::French
                                                         : DisplayLanguage::English;
}

} // namespace

ProgramLock TryLockProgramFolder(const std::filesystem::path& programFolder) {
    ProgramLock result;
    auto lock =
        std::make_unique<QLockFile>(QDir(PathText(programFolder)).filePath(ProgramLockFileName));
    // Held for the whole run: never taken over for its age, only when its process is gone.
    lock->setStaleLockTime(0);
    // A timeout of 0 tries once and returns at once, without waiting for the other holder.
    if (lock->tryLock(0))
        result.Held = std::move(lock);
    else
        // Any other failure: no lock can be made here, and the start goes on without it.
        result.HeldElsewhere = lock->error() == QLockFile::LockFailedError;
    return result;
}

ProgramLock AskWhenHeldElsewhere(Platform& platform, const std::filesystem::path& programFolder,
                                 ProgramLock tried) {
    if (!tried.HeldElsewhere)
        return tried;
    // The platform gets the saved language before the question, so that the texts it writes itself
    // around the message follow the same language.
    const DisplayLanguage lang = SavedLanguage(programFolder);
    platform.SetLanguage(lang);
    const QString shown = QDir::toNativeSeparators(PathText(programFolder));
    const MessageAnswer answer = platform.ShowMessage(
        tr2(lang,
            "Another copy of Bruitel is already running on the folder\n%1\nTwo copies on the same "
            "folder would write over each other's changes.\nQuit this copy?",
            "Une autre copie de Bruitel fonctionne déjà sur le répertoire\n%1\nDeux copies sur le "
            "même répertoire écraseraient mutuellement leurs modifications.\nQuitter cette "
            "copie ?")
            .arg(shown),
        QStringLiteral("Bruitel"), MessageIcon::Exclamation, MessageButtons::YesNo);
    // No leaves Held empty and Quit false, so the start goes on without the lock.
    tried.Quit = answer == MessageAnswer::Yes;
    return tried;
}

ProgramLock LockProgramFolder(Platform& platform, const std::filesystem::path& programFolder) {
    return AskWhenHeldElsewhere(platform, programFolder, TryLockProgramFolder(programFolder));
}

} // namespace bruitel
