#include "soundtable/Restore.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"

#include <algorithm>
#include <system_error>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// The regular files directly in `folder`, in name order.
Result<std::vector<fs::path>> ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return files;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return Result<std::vector<fs::path>>::failure("cannot list " + PathUtf8(folder) + ": " +
                                                      ec.message());
    for (const fs::directory_entry& entry : it) {
        std::error_code fileEc;
        if (entry.is_regular_file(fileEc))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A folder of our own beside the targets, emptied first.
Result<fs::path> FreshStagingFolder(const fs::path& parent, std::string_view name) {
    const fs::path staging = parent / (std::string(TemporaryFilePrefix) + std::string(name));
    std::error_code ec;
    fs::remove_all(staging, ec);
    ec.clear();
    fs::create_directories(staging, ec);
    if (ec || !fs::is_directory(staging))
        return Result<fs::path>::failure("cannot make " + PathUtf8(staging) + ": " +
                                         (ec ? ec.message() : std::string("not a folder")));
    return staging;
}

void RemoveStaging(const fs::path& staging) {
    std::error_code ec;
    fs::remove_all(staging, ec);
}

// Copies every file of `source` into `staging` (read whole, written atomically, so an injected
// or real write failure shows here).
Status CopyAllInto(const std::vector<fs::path>& sources, const fs::path& staging) {
    for (const fs::path& file : sources) {
        Result<std::string> bytes = ReadWholeFile(file);
        if (!bytes)
            return Status::failure(bytes.error());
        const Status written = WriteFileAtomic(staging / file.filename(), bytes.value());
        if (!written)
            return written;
    }
    return {};
}

// Moves the staged files into `target`, each replacing a file of the same name in any case.
Status MoveStagedInto(const std::vector<fs::path>& sources, const fs::path& staging,
                      const fs::path& target) {
    for (const fs::path& file : sources) {
        const fs::path name = file.filename();
        if (const std::optional<fs::path> old =
                FindExisting(target, TableNameOf(name).value_or(""))) {
            if (const Status removed = RemoveFile(*old); !removed)
                return removed;
        }
        std::error_code ec;
        fs::rename(staging / name, target / name, ec);
        if (ec)
            return Status::failure("cannot move " + PathUtf8(name) + " into " + PathUtf8(target) +
                                   ": " + ec.message());
    }
    return {};
}

bool TargetFolderExists(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

// Which step failed, as the restore report says it.
enum class Step { Samples, Sfx };

// The staged replacement of the samples folder or of the level files.
Status ReplaceFiles(const fs::path& source, const fs::path& target, Step step) {
    if (!TargetFolderExists(target))
        return Status::failure("missing folder " + PathUtf8(target));
    Result<std::vector<fs::path>> sources = ListFiles(source);
    if (!sources)
        return Status::failure(sources.error());
    Result<fs::path> staging =
        FreshStagingFolder(target.parent_path(), step == Step::Samples ? "samples" : "sfx");
    if (!staging)
        return Status::failure(staging.error());
    if (const Status copied = CopyAllInto(sources.value(), staging.value()); !copied) {
        RemoveStaging(staging.value());
        return copied;
    }

    if (step == Step::Samples) {
        Result<std::vector<fs::path>> old = ListFiles(target);
        if (!old) {
            RemoveStaging(staging.value());
            return Status::failure(old.error());
        }
        for (const fs::path& file : old.value()) {
            if (const Status removed = RemoveFile(file); !removed) {
                RemoveStaging(staging.value());
                return removed;
            }
        }
    } else {
        for (const char* extension : {".sam", ".sfx"}) {
            for (std::string_view level : InstalledLevels) {
                const std::optional<fs::path> file =
                    FindExisting(target, std::string(level) + extension);
                if (!file)
                    continue;
                if (const Status removed = RemoveFile(*file); !removed) {
                    RemoveStaging(staging.value());
                    return removed;
                }
            }
        }
    }
    const Status moved = MoveStagedInto(sources.value(), staging.value(), target);
    RemoveStaging(staging.value());
    return moved;
}

bool SizeMatches(const fs::path& folder, const FolderSize& expected) {
    const Result<FolderSize> size = CountFolder(folder);
    return size.ok() && size.value() == expected;
}

} // namespace

Result<FolderSize> CountFolder(const fs::path& folder) {
    Result<std::vector<fs::path>> files = ListFiles(folder);
    if (!files)
        return Result<FolderSize>::failure(files.error());
    FolderSize size;
    for (const fs::path& file : files.value()) {
        std::error_code ec;
        const std::uintmax_t length = fs::file_size(file, ec);
        if (ec)
            return Result<FolderSize>::failure("cannot measure " + PathUtf8(file) + ": " +
                                               ec.message());
        ++size.Files;
        size.Bytes += length;
    }
    return size;
}

Result<fs::path> RestoreTarget(const RestorePlan& plan) {
    if (plan.LevelEditorFolder.empty())
        return Result<fs::path>::failure("no level editor folder");
    const fs::path folder = PathFromSavedFolder(plan.LevelEditorFolder);
    if (!folder.is_absolute())
        return Result<fs::path>::failure("not an absolute folder: " + plan.LevelEditorFolder);
    if (!TargetFolderExists(folder))
        return Result<fs::path>::failure("missing folder: " + plan.LevelEditorFolder);
    return folder;
}

RestoreReport RunRestore(const RestorePlan& plan, const RestoreRequest& request) {
    RestoreReport report;
    Folders folders;
    folders.ProgramFolder = plan.ProgramFolder;
    folders.LevelEditorFolder = plan.LevelEditorFolder;
    const bool targetOk = RestoreTarget(plan).ok();

    if (request.SoundTable) {
        const std::optional<fs::path> original =
            FindExisting(plan.ProgramFolder, OriginalSoundTableFileName);
        if (!original) {
            report.Stop = RestoreStop::NoOriginalTable;
            return report;
        }
        const fs::path tableFolder = folders.SoundTableFolder();
        Result<std::string> bytes = ReadWholeFile(*original);
        Status written = Status::failure(targetOk ? std::string() : "bad level editor folder");
        if (!bytes) {
            written = Status::failure(bytes.error());
        } else if (targetOk) {
            if (!TargetFolderExists(tableFolder)) {
                written = Status::failure("missing folder " + PathUtf8(tableFolder));
            } else {
                const std::optional<fs::path> existing =
                    FindExisting(tableFolder, SoundTableFileName);
                written = WriteFileAtomic(existing ? *existing
                                                   : tableFolder / std::string(SoundTableFileName),
                                          bytes.value());
            }
        }
        if (!written) {
            report.Stop = RestoreStop::TableCopyFailed;
            report.Detail = written.error();
            return report;
        }
        report.SoundTableReplaced = true;
    }

    if (request.Samples) {
        const fs::path source = plan.ProgramFolder / std::string(OriginalSamplesFolderName);
        if (!SizeMatches(source, plan.SamplesSize)) {
            report.Stop = RestoreStop::SamplesSizeWrong;
            return report;
        }
        const Status done = targetOk ? ReplaceFiles(source, folders.SamplesFolder(), Step::Samples)
                                     : Status::failure("bad level editor folder");
        if (!done) {
            report.Stop = RestoreStop::SamplesFailed;
            report.Detail = done.error();
            return report;
        }
        report.SamplesReplaced = true;
    }

    if (request.SfxFiles) {
        const fs::path source = plan.ProgramFolder / std::string(OriginalSfxFolderName);
        if (!SizeMatches(source, plan.SfxSize)) {
            report.Stop = RestoreStop::SfxSizeWrong;
            return report;
        }
        const Status done = targetOk ? ReplaceFiles(source, folders.WadsFolder(), Step::Sfx)
                                     : Status::failure("bad level editor folder");
        if (!done) {
            report.Stop = RestoreStop::SfxFailed;
            report.Detail = done.error();
            return report;
        }
        report.SfxReplaced = true;
    }
    return report;
}

namespace {

const TwoLanguageText RestoreTitle{"Restore", "Restaurer"};
const char* const AbortedEn = "Restore function aborted";
const char* const AbortedFr = "Fonction de restauration annulée";

MessageText Critical(std::string english, std::string french) {
    return {{std::move(english), std::move(french)},
            RestoreTitle,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

std::string SizeText(const FolderSize& size, const char* filesWord, const char* bytesWord) {
    return std::to_string(size.Files) + " " + filesWord + " " + std::to_string(size.Bytes) + " " +
           bytesWord;
}

} // namespace

MessageText RestoreStopMessage(const RestorePlan& plan, RestoreStop stop) {
    switch (stop) {
    case RestoreStop::None:
        return {};
    case RestoreStop::NoOriginalTable:
        return Critical(std::string("No defaults found. Check your installation of Bruitel.\n") +
                            AbortedEn,
                        std::string("Aucun fichier d'origine trouvé. Vérifier l'installation de "
                                    "Bruitel.\n") +
                            AbortedFr);
    case RestoreStop::TableCopyFailed:
        return Critical(
            std::string("A problem occured when restoring original [Sounds.txt] file.\nThe "
                        "current file is kept.\n") +
                AbortedEn,
            std::string("Un problème a été rencontré durant la restauration du fichier "
                        "[Sounds.txt] d'origine.\nLe fichier actuel est conservé.\n") +
                AbortedFr);
    case RestoreStop::SamplesSizeWrong:
        return Critical(
            "You must have a \\Samples_ORIG directory installed in Bruitel directory with " +
                SizeText(plan.SamplesSize, "files and", "bytes.") +
                "\nCheck Your Bruitel installation.\n" + AbortedEn,
            "Vous devriez avoir un répertoire \\Samples_ORIG installé dans le même répertoire "
            "que Bruitel avec " +
                SizeText(plan.SamplesSize, "fichiers et", "octets.") +
                "\nVérifiez votre installation de Bruitel.\n" + AbortedFr);
    case RestoreStop::SamplesFailed:
        return Critical(
            std::string("A problem occured when restoring original samples directory.\nYou must "
                        "have a \\Samples_ORIG directory installed in Bruitel directory.\n") +
                AbortedEn,
            std::string("Un problème a été rencontré durant la restauration du répertoire "
                        "samples d'origine.\nVous devriez avoir un répertoire \\Samples_ORIG "
                        "installé dans le même répertoire que Bruitel\n") +
                AbortedFr);
    case RestoreStop::SfxSizeWrong:
        return Critical(
            "You must have a \\SFX_ORIG directory installed in Bruitel directory with " +
                SizeText(plan.SfxSize, "files and", "bytes.") +
                "\nCheck Your Bruitel installation.\n" + AbortedEn,
            "Vous devriez avoir un répertoire \\SFX_ORIG installé dans le même répertoire que "
            "Bruitel avec " +
                SizeText(plan.SfxSize, "fichiers et", "octets.") +
                "\nVérifiez votre installation de Bruitel.\n" + AbortedFr);
    case RestoreStop::SfxFailed:
        return Critical(
            std::string("A problem occured when restoring original SAM/SFX files.\nYou must have "
                        "a \\SFX_ORIG directory installed in Bruitel directory.\n") +
                AbortedEn,
            std::string("Un problème a été rencontré durant la restauration des fichiers SAM/SFX "
                        "d'origine.\nVous devriez avoir un répertoire \\SFX_ORIG installé dans le "
                        "même répertoire que Bruitel\n") +
                AbortedFr);
    }
    return {};
}

MessageText RestoreSummaryMessage(const RestoreRequest& request) {
    std::string english = "Restore of following elements :\n";
    std::string french = "Restauration des éléments suivants :\n";
    if (request.SoundTable) {
        english += "- [Sounds.txt] File\n";
        french += "- Fichier [Sounds.txt]\n";
    }
    if (request.Samples) {
        english += "- [\\Samples] Directory\n";
        french += "- Répertoire [\\Samples]\n";
    }
    if (request.SfxFiles) {
        english += "- [SAM/SFX] Files\n";
        french += "- Fichiers [SAM/SFX]\n";
    }
    english += "\ncomplete.";
    french += "\nTerminée.";
    return {{english, french},
            {"Restore", "Restore"},
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

MessageText NothingToRestoreMessage() {
    return Exclamation({"Choose what to restore", "Choisissez ce que vous voulez restaurer"},
                       RestoreTitle);
}

MessageText RestoreConfirmQuestion(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders)
        list += folder + "\n";
    return {
        {"The files to restore will be deleted and replaced in:\n" + list + "Go on?",
         "Les fichiers à restaurer seront supprimés et remplacés dans :\n" + list + "Continuer ?"},
        RestoreTitle,
        MessageIconKind::Question,
        MessageButtonsKind::YesNo};
}

MessageText RestoreTargetRefusal(const std::string& folder) {
    return Critical("The level editor's folder\n" + folder +
                        "\nis not an existing full path. Nothing was restored.\n" + AbortedEn,
                    "Le dossier de l'éditeur de niveaux\n" + folder +
                        "\nn'est pas un chemin complet existant. Rien n'a été restauré.\n" +
                        AbortedFr);
}

} // namespace bruitel
