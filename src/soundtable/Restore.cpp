/*
 * Restores the level editor's sound files from the program's own copies and builds the
 * two-language messages that report the result. RunRestore runs the requested steps in a fixed
 * order: sound table, then samples, then SAM/SFX files. Before a step can touch the target, its
 * source is checked: the original table must be found, or the original folder must be listed and
 * measured against the plan's sizes. Each step then becomes one ReplacePlan passed to
 * ReplaceFiles, and the `done` lambda folds its outcome into the shared RestoreReport, stopping at
 * the first failure. RestoreReportMessage later reads only that report to compose what the user
 * sees.
 */
#include "soundtable/Restore.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"

#include <algorithm>
#include <system_error>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// Uses the error_code overload, so a folder that cannot be examined reads as absent instead of
// throwing; is_directory follows links.
bool FolderExists(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

// The regular files directly in `folder` (directly or through a link), in name order; a missing
// folder holds none.
Result<std::vector<fs::path>> ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An existence check that itself fails also returns false here, so such a folder is treated
    // like a missing one and yields an empty list.
    if (!fs::exists(folder, ec))
        return files;
    Result<std::vector<FolderEntry>> entries = ListFolder(folder);
    if (!entries)
        return Result<std::vector<fs::path>>::failure(entries.error());
    // Sub-folders, FIFOs and other non-regular entries are dropped, so they are neither measured
    // nor copied nor replaced.
    for (const FolderEntry& entry : entries.value())
        if (entry.RegularFile)
            files.push_back(entry.Path);
    return files;
}

// Replaces the files of `target` by those of `source` (each under its own name), taking away
// `oldFiles` and keeping everything taken away in `keepIn`.
ReplaceOutcome ReplaceFromOriginals(const std::vector<fs::path>& sources, const fs::path& target,
                                    std::vector<fs::path> oldFiles, const fs::path& keepIn) {
    ReplacePlan plan;
    for (const fs::path& file : sources)
        plan.NewFiles.push_back({target / file.filename(), file, {}});
    plan.OldFiles = std::move(oldFiles);
    plan.KeepOldIn = keepIn;
    // The whole step is one ReplaceFiles call, so its outcome covers every new and old file
    // together.
    return ReplaceFiles(plan);
}

// The samples folder: every original replaces every file there.
ReplaceOutcome ReplaceSamples(const std::vector<fs::path>& originals, const fs::path& target,
                              const fs::path& keepIn) {
    // The samples folder is never created; a missing one leaves the step unchanged with this
    // reason.
    if (!FolderExists(target))
        return UnchangedOutcome("missing folder " + PathUtf8(target));
    // Every regular file now there becomes an old file, including names absent from the originals:
    // with "a.wav" and "extra.wav" present and only "a.wav" original, both are moved to `keepIn`.
    Result<std::vector<fs::path>> old = ListFiles(target);
    if (!old)
        return UnchangedOutcome(old.error());
    return ReplaceFromOriginals(originals, target, std::move(old).value(), keepIn);
}

// The level files: the ".sam" then the ".sfx" files of the eleven levels, and any file of an
// original's name in another letter case.
ReplaceOutcome ReplaceLevelFiles(const std::vector<fs::path>& originals, const fs::path& target,
                                 const fs::path& keepIn) {
    if (!FolderExists(target))
        return UnchangedOutcome("missing folder " + PathUtf8(target));
    // The folder is listed once, and every lookup below searches that single listing.
    const FolderListing listing(target);
    if (listing.Error())
        return UnchangedOutcome("cannot list " + PathUtf8(target) + ": " +
                                listing.Error().message());
    std::vector<fs::path> old;
    // Keeps `old` free of duplicates: "city.sam" found in the level pass and found again for an
    // original named "city.sam" is taken only once.
    const auto take = [&old](const std::optional<fs::path>& file) {
        if (file && std::find(old.begin(), old.end(), *file) == old.end())
            old.push_back(*file);
    };
    // All eleven ".sam" files come before all ".sfx" files, giving the order the old files are
    // handed to ReplaceFiles.
    for (const char* extension : {".sam", ".sfx"})
        for (std::string_view level : InstalledLevels)
            take(listing.Find(std::string(level) + extension));
    for (const fs::path& original : originals)
        take(listing.Find(TableNameOf(original.filename()).value_or("")));
    return ReplaceFromOriginals(originals, target, std::move(old), keepIn);
}

// The number and total length of `files`.
Result<FolderSize> Measure(const std::vector<fs::path>& files) {
    FolderSize size;
    for (const fs::path& file : files) {
        std::error_code ec;
        // The first file that cannot be measured fails the whole measure, so a partial count never
        // reaches the size comparison.
        const std::uintmax_t length = fs::file_size(file, ec);
        if (ec)
            return Result<FolderSize>::failure("cannot measure " + PathUtf8(file) + ": " +
                                               ec.message());
        ++size.Files;
        size.Bytes += length;
    }
    return size;
}

// The originals of a folder, once listed and measured, and whether they are what they must be.
struct Originals {
    // Starts as a successful empty list with SizeOk false, so callers must test Files before
    // trusting SizeOk.
    Result<std::vector<fs::path>> Files = std::vector<fs::path>();
    bool SizeOk = false;
};

// A missing folder lists as empty and measures {0, 0}, which differs from any non-zero expected
// size and so ends in a size stop, not a file failure.
Originals ReadOriginals(const fs::path& folder, const FolderSize& expected) {
    Originals originals;
    originals.Files = ListFiles(folder);
    if (!originals.Files)
        return originals;
    const Result<FolderSize> size = Measure(originals.Files.value());
    if (!size)
        originals.Files = Result<std::vector<fs::path>>::failure(size.error());
    else
        originals.SizeOk = size.value() == expected;
    return originals;
}

} // namespace

Result<FolderSize> CountFolder(const fs::path& folder) {
    // Uses the same listing as ReadOriginals, so the counts it reports are the ones the restore
    // compares against.
    Result<std::vector<fs::path>> files = ListFiles(folder);
    if (!files)
        return Result<FolderSize>::failure(files.error());
    return Measure(files.value());
}

Result<fs::path> RestoreTarget(const RestorePlan& plan) {
    // The checks run in order, empty, then relative, then not a directory, and each gives its own
    // reason.
    if (plan.LevelEditorFolder.empty())
        return Result<fs::path>::failure("no level editor folder");
    const fs::path folder = PathFromSavedFolder(plan.LevelEditorFolder);
    if (!folder.is_absolute())
        return Result<fs::path>::failure("not an absolute folder: " + plan.LevelEditorFolder);
    if (!FolderExists(folder))
        return Result<fs::path>::failure("missing folder: " + plan.LevelEditorFolder);
    return folder;
}

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    // Zero-initialised, so a failing conversion returns an all-zero time rather than indeterminate
    // fields.
    std::tm local{};
#ifdef _WIN32
    // The two calls take their arguments in opposite order, which the branches mirror; their
    // results are not checked.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

fs::path RestoreBackupFolder(const fs::path& backupsFolder, const std::tm& when) {
    // The longest stamp, "Restore " plus "YYYY-MM-DD HH-MM-SS", is 27 characters plus the
    // terminator, well inside 32; hyphens replace colons, which Windows file names do not allow.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "Restore %Y-%m-%d %H-%M-%S", &when);
    fs::path folder = backupsFolder / stamp;
    std::error_code ec;
    // symlink_status counts even a dangling link as taken; a first clash gives "... (2)", and a
    // second gives "... (3)". The folder is only named here, not created.
    for (int n = 2; fs::exists(fs::symlink_status(folder, ec)); ++n)
        folder = backupsFolder / (std::string(stamp) + " (" + std::to_string(n) + ")");
    return folder;
}

RestoreReport RunRestore(const RestorePlan& plan, const RestoreRequest& request) {
    RestoreReport report;
    Folders folders;
    folders.ProgramFolder = plan.ProgramFolder;
    folders.LevelEditorFolder = plan.LevelEditorFolder;
    // Computed once, so every step keeps its replaced files under the same backup folder.
    const fs::path backup = plan.BackupFolder.empty()
                                ? RestoreBackupFolder(folders.BackupsFolder(), LocalTimeNow())
                                : plan.BackupFolder;
    // A bad target does not stop the run here; each requested step turns it into its own failure
    // stop, after its own source check.
    const bool targetOk = RestoreTarget(plan).ok();
    // Each step: its outcome, and the stop it gives when it failed.
    const auto done = [&report, &backup](const ReplaceOutcome& outcome, RestoreStop failed) {
        // KeptIn is recorded even for a failed step, as long as it moved files to the backup.
        if (!outcome.Kept.empty())
            report.KeptIn = backup;
        if (outcome.ok()) {
            // Leftover folders are gathered only from steps that succeeded; a failure instead
            // records the stop, its reason and its outcome and returns false, so earlier Replaced
            // flags remain set.
            report.NotRemoved.insert(report.NotRemoved.end(), outcome.NotRemoved.begin(),
                                     outcome.NotRemoved.end());
            return true;
        }
        report.Stop = failed;
        report.Detail = outcome.Reason;
        report.Failed = outcome;
        return false;
    };
    // An unchanged outcome, so a bad target reads as a step that wrote nothing.
    const ReplaceOutcome badTarget = UnchangedOutcome("bad level editor folder");

    if (request.SoundTable) {
        // The missing original is checked before the target, so this stop can appear even when the
        // level editor's folder is bad.
        const std::optional<fs::path> original =
            FindExisting(plan.ProgramFolder, OriginalSoundTableFileName);
        if (!original) {
            report.Stop = RestoreStop::NoOriginalTable;
            return report;
        }
        ReplaceOutcome outcome = badTarget;
        if (targetOk) {
            const fs::path tableFolder = folders.SoundTableFolder();
            std::vector<fs::path> old;
            // The table found under its name in another letter case is the old file, so it is
            // moved to the backup instead of sitting beside the new one; with none found, the copy
            // simply creates it.
            if (const std::optional<fs::path> existing =
                    FindExisting(tableFolder, SoundTableFileName))
                old.push_back(*existing);
            ReplacePlan table;
            table.NewFiles = {{tableFolder / std::string(SoundTableFileName), *original, {}}};
            table.OldFiles = std::move(old);
            // Mirrors the file's place inside the level editor's folder within the backup.
            table.KeepOldIn = backup / "sound" / "LevelSFX Creator";
            outcome = ReplaceFiles(table);
        }
        if (!done(outcome, RestoreStop::TableCopyFailed)) {
            // What stands there now, for the message: the outcome alone does not tell whether
            // the original could be taken out again when the old file could not come back.
            report.SoundTableFound =
                targetOk && FindExisting(folders.SoundTableFolder(), SoundTableFileName);
            return report;
        }
        report.SoundTableReplaced = true;
    }

    if (request.Samples) {
        const Originals originals = ReadOriginals(
            plan.ProgramFolder / std::string(OriginalSamplesFolderName), plan.SamplesSize);
        // A wrong size stops before anything is touched; a listing or measuring error instead
        // falls through below and ends as SamplesFailed carrying its reason.
        if (originals.Files && !originals.SizeOk) {
            report.Stop = RestoreStop::SamplesSizeWrong;
            return report;
        }
        const ReplaceOutcome outcome =
            !originals.Files ? UnchangedOutcome(originals.Files.error())
            : targetOk       ? ReplaceSamples(originals.Files.value(), folders.SamplesFolder(),
                                              backup / "sound" / "Samples")
                             : badTarget;
        if (!done(outcome, RestoreStop::SamplesFailed))
            return report;
        report.SamplesReplaced = true;
    }

    if (request.SfxFiles) {
        const Originals originals =
            ReadOriginals(plan.ProgramFolder / std::string(OriginalSfxFolderName), plan.SfxSize);
        // Same checks as the samples step, against the plan's SfxSize and the SFX_ORIG folder.
        if (originals.Files && !originals.SizeOk) {
            report.Stop = RestoreStop::SfxSizeWrong;
            return report;
        }
        const ReplaceOutcome outcome =
            !originals.Files ? UnchangedOutcome(originals.Files.error())
            : targetOk       ? ReplaceLevelFiles(originals.Files.value(), folders.WadsFolder(),
                                                 backup / "graphics" / "wads")
                             : badTarget;
        if (!done(outcome, RestoreStop::SfxFailed))
            return report;
        report.SfxReplaced = true;
    }
    // Reached with Stop still None; a request naming no step returns an empty report.
    return report;
}

namespace {

const TwoLanguageText RestoreTitle{"Restore", "Restaurer"};
const char* const AbortedEn = "Restore function aborted";
const char* const AbortedFr = "Fonction de restauration annulée";

// Every stop message shares the restore title, the critical icon and a single OK button.
MessageText Critical(std::string english, std::string french) {
    return {{std::move(english), std::move(french)},
            RestoreTitle,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

// What a failed sound-table step left: the current file kept, or, when it could not be put
// back, where it is now and what stands in its place.
TwoLanguageText SoundTableLeftText(const RestoreReport& report) {
    // Without a Mixed outcome, the target was not left half-changed, so a table standing there is
    // the old one, and no table means nothing was written.
    if (report.Failed.State != ReplaceState::Mixed) {
        if (report.SoundTableFound)
            return {"\nThe current file is kept.", "\nLe fichier actuel est conservé."};
        return {"\nNo [Sounds.txt] file was written.",
                "\nAucun fichier [Sounds.txt] n'a été écrit."};
    }
    TwoLanguageText text;
    std::vector<std::string> places;
    for (const auto& [target, where] : report.Failed.NotPutBack)
        if (!where.empty())
            places.push_back(PathUtf8(where));
    if (!places.empty()) {
        const TwoLanguageText list = ShortList(places);
        text.English += "\nThe current file could not be put back. It is now:" + list.English;
        text.French += "\nLe fichier actuel n'a pas pu être remis en place. Il se trouve "
                       "maintenant ici :" +
                       list.French;
    }
    // With a Mixed outcome, a table found there is the original put in place of the old one.
    if (report.SoundTableFound) {
        text.English += "\n[Sounds.txt] now holds the original file.";
        text.French += "\n[Sounds.txt] contient maintenant le fichier d'origine.";
    } else {
        text.English += "\nThere is no [Sounds.txt] file now.";
        text.French += "\nIl n'y a plus de fichier [Sounds.txt].";
    }
    return text;
}

std::string SizeText(const FolderSize& size, const char* filesWord, const char* bytesWord) {
    // OriginalSamplesSize with "files and" and "bytes." reads "497 files and 12886344 bytes.".
    return std::to_string(size.Files) + " " + filesWord + " " + std::to_string(size.Bytes) + " " +
           bytesWord;
}

} // namespace

MessageText RestoreStopMessage(const RestorePlan& plan, RestoreStop stop) {
    switch (stop) {
    case RestoreStop::None:
        // No stop has no message; the caller uses the summary instead.
        return {};
    case RestoreStop::NoOriginalTable:
        return Critical(std::string("No defaults found. Check your installation of Bruitel.\n") +
                            AbortedEn,
                        std::string("Aucun fichier d'origine trouvé. Vérifier l'installation de "
                                    "Bruitel.\n") +
                            AbortedFr);
    case RestoreStop::TableCopyFailed:
        return Critical(
            std::string("A problem occured when restoring original [Sounds.txt] file.\n") +
                AbortedEn,
            std::string("Un problème a été rencontré durant la restauration du fichier "
                        "[Sounds.txt] d'origine.\n") +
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
    // Reached only by a value outside the named stops.
    return {};
}

MessageText RestoreSummaryMessage(const RestoreRequest& request) {
    // Only the requested steps are listed, each as one line in both languages.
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

MessageText RestoreReportMessage(const RestorePlan& plan, const RestoreRequest& request,
                                 const RestoreReport& report, std::string_view backupFolderUtf8) {
    const std::string backup(backupFolderUtf8);
    // The base message is either the summary or the stop's own message, and the lines below are
    // appended to it.
    MessageText message = report.Stop == RestoreStop::None ? RestoreSummaryMessage(request)
                                                           : RestoreStopMessage(plan, report.Stop);
    TwoLanguageText& text = message.Text;
    // Only these stops come from a file operation, so only they carry a Detail and a Failed
    // outcome.
    const bool fileStepFailed = report.Stop == RestoreStop::TableCopyFailed ||
                                report.Stop == RestoreStop::SamplesFailed ||
                                report.Stop == RestoreStop::SfxFailed;
    if (fileStepFailed) {
        text.English += "\n\n" + report.Detail;
        text.French += "\n\n" + report.Detail;
        // A copy, so clearing NotPutBack below leaves the report untouched.
        ReplaceOutcome left = report.Failed;
        if (report.Stop == RestoreStop::TableCopyFailed) {
            const TwoLanguageText table = SoundTableLeftText(report);
            text.English += table.English;
            text.French += table.French;
            left.NotPutBack.clear(); // said just above
        } else if (report.Failed.State == ReplaceState::Unchanged) {
            if (report.Stop == RestoreStop::SamplesFailed) {
                text.English += "\nThe samples directory is as it was before the restore.";
                text.French += "\nLe répertoire samples est tel qu'il était avant la restauration.";
            } else if (report.Stop == RestoreStop::SfxFailed) {
                text.English += "\nThe SAM/SFX files are as they were before the restore.";
                text.French += "\nLes fichiers SAM/SFX sont tels qu'ils étaient avant la "
                               "restauration.";
            }
        }
        const TwoLanguageText rest = ReplaceLeftText(left);
        text.English += rest.English;
        text.French += rest.French;
    }
    if (!report.NotRemoved.empty()) {
        // Wrapped in an otherwise empty outcome, so ReplaceLeftText phrases only the folders that
        // could not be removed.
        ReplaceOutcome leftovers;
        leftovers.NotRemoved = report.NotRemoved;
        const TwoLanguageText left = ReplaceLeftText(leftovers);
        text.English += "\n" + left.English;
        text.French += "\n" + left.French;
    }
    // A stop says nothing of the steps that completed before it: they are named, so the user
    // knows which of the asked restores did happen.
    if (report.Stop != RestoreStop::None &&
        (report.SoundTableReplaced || report.SamplesReplaced || report.SfxReplaced)) {
        text.English += "\n\nRestored before the stop:";
        text.French += "\n\nRestauré avant l'arrêt :";
        if (report.SoundTableReplaced) {
            text.English += "\n- [Sounds.txt] File";
            text.French += "\n- Fichier [Sounds.txt]";
        }
        if (report.SamplesReplaced) {
            text.English += "\n- [\\Samples] Directory";
            text.French += "\n- Répertoire [\\Samples]";
        }
        if (report.SfxReplaced) {
            text.English += "\n- [SAM/SFX] Files";
            text.French += "\n- Fichiers [SAM/SFX]";
        }
    }
    if (!report.KeptIn.empty()) {
        // The path shown is the caller's `backupFolderUtf8`, not report.KeptIn; the wording only
        // changes with whether a stop cut the run short.
        if (report.Stop == RestoreStop::None) {
            text.English += "\n\nThe replaced files were moved to:\n" + backup;
            text.French += "\n\nLes fichiers remplacés ont été déplacés dans :\n" + backup;
        } else {
            text.English += "\n\nThe files replaced before the stop were moved to:\n" + backup;
            text.French +=
                "\n\nLes fichiers remplacés avant l'arrêt ont été déplacés dans :\n" + backup;
        }
    }
    return message;
}

MessageText NothingToRestoreMessage() {
    return Exclamation({"Choose what to restore", "Choisissez ce que vous voulez restaurer"},
                       RestoreTitle);
}

MessageText RestoreConfirmQuestion(const std::vector<std::string>& folders,
                                   std::string_view backupFolderUtf8) {
    std::string list;
    for (const std::string& folder : folders)
        list += folder + "\n";
    const std::string backup(backupFolderUtf8);
    return {{"The files to restore will be replaced in:\n" + list +
                 "The files they replace will be moved to:\n" + backup + "\nGo on?",
             "Les fichiers à restaurer seront remplacés dans :\n" + list +
                 "Les fichiers qu'ils remplacent seront déplacés dans :\n" + backup +
                 "\nContinuer ?"},
            RestoreTitle,
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

MessageText RestoreTargetRefusal(const std::string& folder) {
    // Used when RestoreTarget refuses the folder, before any step has run.
    return Critical("The level editor's folder\n" + folder +
                        "\nis not an existing full path. Nothing was restored.\n" + AbortedEn,
                    "Le dossier de l'éditeur de niveaux\n" + folder +
                        "\nn'est pas un chemin complet existant. Rien n'a été restauré.\n" +
                        AbortedFr);
}

} // namespace bruitel
