/*
 * Writes, deletes and watches for the batch file that runs the level editor's tool on a WAD, and
 * prepares the folders and samples around it. CheckBatchArguments guards GenerationBatchText,
 * which does no checking, and WriteGenerationBatch runs both before writing the file atomically.
 * MoveGenerationLeftoversAside clears the WAD's old ".sam" and ".sfx" out of the sound-table
 * folder, and TestGenerationSamples checks the WAV headers of the samples named by the tested
 * lines. While the batch runs, HasSfxFile and WadFilesUpdatedSince supply the state that
 * DecideBatchWatch turns into a decision. The remaining functions only build the two-language
 * messages shown during generation.
 */
#include "soundtable/Batch.h"

#include "common/TextHelpers.h"
#include "common/WavCheck.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Samples.h"
#include "soundtable/SoundLine.h"

#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace bruitel {

namespace {

// Characters that make the command interpreter do something else with a line, and blanks,
// which would split the tool's arguments.
bool IsSafeOnBatchLine(std::string_view text) {
    // IsPlainFileName is asked first, so whatever it refuses is refused before the characters are
    // looked at.
    if (!IsPlainFileName(text)) {
        return false;
    }
    // The set also holds CR and LF, because a line break would end the pcwadsfx line and the rest
    // would run as a command of its own.
    return text.find_first_of("&|<>^%\" \t\r\n") == std::string_view::npos;
}

// Shared title of the messages below; GenerationPendingWarning builds its own title pair instead.
const TwoLanguageText GenerateTitle{"Generate SFX", "Générer SFX"};

// Renames a file, or copies it and deletes the original when a rename cannot (another disk).
Status MoveOneFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing, so a failed rename
    // falls through to the copy.
    fs::rename(from, to, ec);
    if (!ec) {
        return {};
    }
    // With copy_options::none, copy_file fails when `to` already exists, so a file already at the
    // destination is never overwritten.
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) {
        return Status::failure("Cannot move " + PathUtf8(from) + " to " + PathUtf8(to) + ": " +
                               ec.message());
    }
    // When the source cannot be removed, the copy is deleted again so the file does not stay in
    // both places, and the removal's failure is returned.
    if (Status removed = RemoveFile(from); !removed) {
        std::error_code ignored;
        fs::remove(to, ignored);
        return removed;
    }
    return {};
}

} // namespace

// The WAD name is checked first, so when both are unsafe the result is UnsafeWadName.
BatchArgumentsCheck CheckBatchArguments(std::string_view wadName, std::string_view letter) {
    if (!IsSafeOnBatchLine(wadName)) {
        return BatchArgumentsCheck::UnsafeWadName;
    }
    if (!IsSafeOnBatchLine(letter)) {
        return BatchArgumentsCheck::UnsafeLetter;
    }
    return BatchArgumentsCheck::Ok;
}

// For wadName "CITY" and letter "a" the first line is "pcwadsfx CITY a" followed by CR LF; the
// copy and del lines use paths relative to the folder the batch runs in.
std::string GenerationBatchText(std::string_view wadName, std::string_view letter) {
    std::string text = "pcwadsfx ";
    text += wadName;
    text += ' ';
    text += letter;
    text += "\r\n"
            "copy *.sam ..\\..\\graphics\\wads\r\n"
            "copy *.sfx ..\\..\\graphics\\wads\r\n"
            "del *.sam\r\n"
            "del *.sfx\r\n"
            "pause\r\n";
    return text;
}

Status WriteGenerationBatch(const fs::path& soundTableFolder, std::string_view wadName,
                            std::string_view letter) {
    // Only Ok reaches the write, so an unsafe argument never leaves a new batch file behind.
    switch (CheckBatchArguments(wadName, letter)) {
    case BatchArgumentsCheck::UnsafeWadName:
        return Status::failure("The WAD name \"" + std::string(wadName) +
                               "\" cannot be passed on a batch line");
    case BatchArgumentsCheck::UnsafeLetter:
        return Status::failure("The letter \"" + std::string(letter) +
                               "\" cannot be passed on a batch line");
    case BatchArgumentsCheck::Ok:
        break;
    }
    // Reusing the file FindExisting returns keeps its existing name, so a differently cased batch
    // file is replaced rather than joined by a second one.
    const std::optional<fs::path> existing =
        FindExisting(soundTableFolder, GenerationBatchFileName);
    const fs::path file =
        existing ? *existing : soundTableFolder / std::string(GenerationBatchFileName);
    return WriteFileAtomic(file, GenerationBatchText(wadName, letter));
}

Status DeleteGenerationBatch(const fs::path& soundTableFolder) {
    const std::optional<fs::path> existing =
        FindExisting(soundTableFolder, GenerationBatchFileName);
    // No batch file to delete counts as success.
    if (!existing) {
        return {};
    }
    std::error_code ec;
    fs::remove(*existing, ec);
    if (ec) {
        return Status::failure("Cannot delete " + std::string(GenerationBatchFileName) + ": " +
                               ec.message());
    }
    return {};
}

// Any error opening or advancing the listing gives false, the same answer as a folder with no
// ".sfx" file.
bool HasSfxFile(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return false;
        }
        const std::string name = PathUtf8(it->path().filename());
        std::error_code typeError;
        // typeError is ignored: when the type cannot be read, is_directory gives false and the
        // entry counts as a file.
        if (EndsWithIgnoringCase(name, ".sfx") && !fs::is_directory(it->path(), typeError)) {
            return true;
        }
    }
    return false;
}

// Lists the folder once, picks the WAD's two files, finds an unused folder name, then moves the
// files one by one and undoes the moves on the first failure.
Result<fs::path> MoveGenerationLeftoversAside(const fs::path& soundTableFolder,
                                              std::string_view wadName,
                                              const fs::path& backupsFolder,
                                              std::string_view folderName) {
    const Result<std::vector<FolderEntry>> entries = ListFolder(soundTableFolder);
    if (!entries) {
        return Result<fs::path>::failure(entries.error());
    }
    std::vector<fs::path> leftovers; // in name order, as listed
    for (const FolderEntry& entry : entries.value()) {
        const std::optional<std::string> name = TableNameOf(entry.Path);
        // The length test and the suffix test together require the whole name to be the WAD name
        // plus the extension: for wadName "CITY", "city.SFX" (8 characters) matches but
        // "OLDCITY.sfx" (11) does not.
        if (!name || name->size() != wadName.size() + 4 || !entry.RegularFile) {
            continue;
        }
        // A name can end with only one of the two extensions, so each file is pushed at most once.
        for (const char* extension : {".sam", ".sfx"}) {
            if (EndsWithIgnoringCase(*name, std::string(wadName) + extension)) {
                leftovers.push_back(entry.Path);
            }
        }
    }
    // An empty path tells the caller nothing was moved; no folder is created in that case.
    if (leftovers.empty()) {
        return fs::path();
    }

    // A folder of its own: an earlier one of the same name is never mixed with this one.
    std::error_code ec;
    fs::path aside = backupsFolder / PathFromUtf8(folderName);
    // For folderName "Old": "Old" is tried, then "Old (2)", "Old (3)" and so on until one does not
    // exist. The `|| ec` enters the loop on an exists error so that it fails rather than use a
    // folder whose existence is unknown.
    for (int n = 2; fs::exists(aside, ec) || ec; ++n) {
        if (ec) {
            return Result<fs::path>::failure("Cannot use " + PathUtf8(aside) + ": " + ec.message());
        }
        aside =
            backupsFolder / PathFromUtf8(std::string(folderName) + " (" + std::to_string(n) + ")");
    }
    // create_directories also creates backupsFolder itself when it is absent.
    fs::create_directories(aside, ec);
    if (ec) {
        return Result<fs::path>::failure("Cannot make " + PathUtf8(aside) + ": " + ec.message());
    }
    std::vector<fs::path> moved;
    for (const fs::path& file : leftovers) {
        const Status status = MoveOneFile(file, aside / file.filename());
        if (!status) {
            // Files go back in reverse order of moving. Their results are ignored, so the error
            // returned is always the one that stopped the moves.
            for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
                (void)MoveOneFile(aside / back->filename(), *back);
            }
            std::error_code ignored;
            fs::remove(aside, ignored); // only when it is empty again
            return Result<fs::path>::failure(status.error());
        }
        moved.push_back(file);
    }
    return aside;
}

bool WadFilesUpdatedSince(const fs::path& wadsFolder, std::string_view wadName,
                          fs::file_time_type since) {
    // With `since` at 100 s, a file written at 98 s still counts as updated and one written at
    // 97.9 s does not.
    const fs::file_time_type earliest = since - BatchFileTimeSlack;
    // Both files must pass; the first one that is missing, not a regular file, unreadable or too
    // old gives false.
    for (const char* extension : {".sam", ".sfx"}) {
        const std::optional<fs::path> file =
            FindExisting(wadsFolder, std::string(wadName) + extension);
        if (!file) {
            return false;
        }
        std::error_code ec;
        if (!fs::is_regular_file(*file, ec)) {
            return false;
        }
        const fs::file_time_type written = fs::last_write_time(*file, ec);
        if (ec || written < earliest) {
            return false;
        }
    }
    return true;
}

// For letter "a" the tag is "#a". A "#g" tag marks a line for every letter, and an empty letter
// leaves the tag "#", which any '#' matches.
bool IsLineTestedForGeneration(std::string_view line, std::string_view letter) {
    std::string tag(1, '#');
    tag.append(letter);
    return line.find(tag) != std::string_view::npos || line.find("#g") != std::string_view::npos;
}

// Tested and Missing count every use of a sample on a tested line, not each distinct sample: a
// sample that passes and is used on three lines adds three to Tested.
SampleTestResult TestGenerationSamples(const std::vector<std::string>& lines,
                                       std::string_view letter, const fs::path& samplesFolder,
                                       const std::function<void(const SampleTestStep&)>& progress) {
    SampleTestResult result;
    // A sample used by many lines is looked up and tested once.
    enum class Known { Missing, Passed };
    // Only Missing and Passed are remembered, because a failed check returns at once and is never
    // looked up again.
    std::map<std::string, Known> known;
    // The samples folder is listed once for the whole test, not once per sample.
    std::optional<FolderListing> samples;
    // Calling an empty std::function would throw, so reports are skipped when no progress callback
    // is given.
    auto report = [&progress](SampleTestStep::Stage stage, int id, const std::string& name) {
        if (progress) {
            progress({stage, id, name});
        }
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsLineTestedForGeneration(lines[i], letter)) {
            continue;
        }
        // The sound id reported is the index of the line in `lines`.
        const int id = static_cast<int>(i);
        for (const std::string& name : SampleNameList(ParseSoundLine(lines[i]))) {
            if (name.empty()) {
                continue;
            }
            report(SampleTestStep::Stage::Checking, id, name);
            auto cached = known.find(name);
            if (cached == known.end()) {
                // The listing is made on the first name not yet known, so a test with no sample
                // names never lists the folder.
                if (!samples)
                    samples.emplace(samplesFolder);
                std::optional<fs::path> file =
                    samples->Find(name + std::string(SampleFileExtension));
                if (!file) {
                    cached = known.emplace(name, Known::Missing).first;
                } else if (CheckWavFormat(*file).ok()) {
                    cached = known.emplace(name, Known::Passed).first;
                } else {
                    // The failing sample counts as tested. Later names and lines are not examined,
                    // so the counts cover only the steps up to the failure.
                    ++result.Tested;
                    report(SampleTestStep::Stage::Failed, id, name);
                    result.Failure = SampleTestFailure{id, name};
                    return result;
                }
            }
            // A missing sample is counted but gets no Passed or Failed report after its Checking
            // step.
            if (cached->second == Known::Missing) {
                ++result.Missing;
                continue;
            }
            ++result.Tested;
            report(SampleTestStep::Stage::Passed, id, name);
        }
    }
    return result;
}

// The order of the tests matters. Updated, still running and a ".sfx" left at 10 s gives
// KeepWaiting while the batch copies and deletes; the same with no ".sfx" left gives Done. Not
// updated and ended gives NotUpdated. Not updated, running at 5 min with the default bound gives
// TimedOut.
BatchWatchDecision DecideBatchWatch(const BatchWatchState& state, std::chrono::milliseconds bound) {
    if (state.WadFilesUpdated && (!state.ProcessRunning || !state.SfxFileLeft)) {
        return BatchWatchDecision::Done;
    }
    if (!state.ProcessRunning) {
        return BatchWatchDecision::NotUpdated;
    }
    if (state.Elapsed >= bound) {
        return state.WadFilesUpdated ? BatchWatchDecision::Done : BatchWatchDecision::TimedOut;
    }
    return BatchWatchDecision::KeepWaiting;
}

TwoLanguageText SampleTestProgressText(std::string_view wadNameUtf8, std::string_view sampleUtf8) {
    const std::string wad(wadNameUtf8);
    const std::string sample(sampleUtf8);
    return {"Generating " + wad + "] SFX files - checking sample integrity : [" + sample +
                ".wav]...",
            "Génération des fichiers SFX de [" + wad + "] - contrôle de l'intégrité du sample : [" +
                sample + ".wav]..."};
}

MessageText GenerationPendingWarning() {
    return {{"Modifications not applied.", "Modifications non appliquées."},
            {"Generate SFX", "Generate SFX"},
            MessageIconKind::Exclamation,
            MessageButtonsKind::Ok};
}

MessageText GenerationConfirmation(std::string_view wadNameUtf8) {
    const std::string wad(wadNameUtf8);
    return {{"Confirm generation\n" + wad + ".SAM and .SFX files will be created from [sounds.txt]",
             "Confirmer la génération\nLes fichiers " + wad +
                 ".SAM et .SFX seront créés en fonction de [sounds.txt]"},
            GenerateTitle,
            MessageIconKind::Question,
            MessageButtonsKind::OkCancel};
}

MessageText GenerationBadSampleMessage() {
    return {{"Some samples are in the wrong format\nGenerating SFX Files aborted\nPlease check "
             "the entire \\Samples directory. Click on [OK] to proceed",
             "Certains samples ne sont pas au bon format\nGénération des Fichiers SFX "
             "annulée\nVeuillez analyser le répertoire \\Samples entièrement. Cliquez sur [OK] "
             "pour ce faire"},
            GenerateTitle,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

MessageText GenerationFailedMessage(std::string_view folderUtf8) {
    const std::string folder(folderUtf8);
    return {{"Impossible to create SFX files from folder\n" + folder +
                 "\nCheck your user authorizations for this folder",
             "Impossible de créer les SFX à partir du répertoire\n" + folder +
                 "\nVérifiez vos autorisations utilisateur concernant ce répertoire"},
            GenerateTitle,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

MessageText GenerationUnsafeArgumentsMessage(BatchArgumentsCheck check,
                                             std::string_view wadNameUtf8,
                                             std::string_view letterUtf8) {
    const std::string wad(wadNameUtf8);
    const std::string letter(letterUtf8);
    // These texts list the characters that IsSafeOnBatchLine refuses; they do not change when that
    // set changes.
    const std::string rule = "Blanks, paths and the characters & | < > ^ % \" are not allowed";
    const std::string regle =
        "Les espaces, les chemins et les caractères & | < > ^ % \" ne sont pas autorisés";
    // Any value other than UnsafeLetter, Ok included, selects the WAD-name text.
    TwoLanguageText text =
        check == BatchArgumentsCheck::UnsafeLetter
            ? TwoLanguageText{"The letter [" + letter +
                                  "] cannot be passed to the level editor's tool\n" + rule,
                              "La lettre [" + letter +
                                  "] ne peut pas être transmise à l'outil de l'éditeur de "
                                  "niveaux\n" +
                                  regle}
            : TwoLanguageText{"The WAD name [" + wad +
                                  "] cannot be passed to the level editor's tool\n" + rule,
                              "Le nom de WAD [" + wad +
                                  "] ne peut pas être transmis à l'outil de l'éditeur de "
                                  "niveaux\n" +
                                  regle};
    return {std::move(text), GenerateTitle, MessageIconKind::Exclamation, MessageButtonsKind::Ok};
}

MessageText GenerationToolUnavailableMessage() {
    return {{"The level editor's tool cannot be run on this system\nSFX files can be generated "
             "on Windows, or where Wine is installed",
             "L'outil de l'éditeur de niveaux ne peut pas être lancé sur ce système\nLes "
             "fichiers SFX peuvent être générés sous Windows, ou là où Wine est installé"},
            GenerateTitle,
            MessageIconKind::Exclamation,
            MessageButtonsKind::Ok};
}

MessageText GenerationNotUpdatedMessage(std::string_view wadNameUtf8,
                                        std::string_view wadsFolderUtf8,
                                        std::string_view soundTableFolderUtf8, bool stillRunning,
                                        const std::vector<std::string>& outputTailUtf8,
                                        std::string_view leftoversFolderUtf8) {
    const std::string wad(wadNameUtf8);
    const std::string wads(wadsFolderUtf8);
    const std::string soundTable(soundTableFolderUtf8);
    const std::string files = wad + ".sam" + " and " + wad + ".sfx";
    const std::string fichiers = wad + ".sam" + " et " + wad + ".sfx";
    TwoLanguageText text{
        "The SFX files of WAD [" + wad + "] were not updated\n" +
            (stillRunning ? "The batch is still running and has not written " + files
                          : "The batch ended without writing " + files) +
            " into the folder\n" + wads +
            "\nCheck that the level editor's tool pcwadsfx is in the folder\n" + soundTable,
        "Les fichiers SFX du WAD [" + wad + "] n'ont pas été mis à jour\n" +
            (stillRunning ? "Le batch est toujours en cours et n'a pas écrit " + fichiers
                          : "Le batch s'est terminé sans écrire " + fichiers) +
            " dans le répertoire\n" + wads +
            "\nVérifiez que l'outil de l'éditeur de niveaux pcwadsfx se trouve dans le "
            "répertoire\n" +
            soundTable};
    // An empty folder string matches the empty path that MoveGenerationLeftoversAside returns when
    // nothing was moved.
    if (!leftoversFolderUtf8.empty()) {
        const std::string aside(leftoversFolderUtf8);
        text.English += "\n\nThe files of WAD [" + wad +
                        "] that an earlier generation had left in that folder were moved to\n" +
                        aside;
        text.French += "\n\nLes fichiers du WAD [" + wad +
                       "] qu'une génération précédente avait laissés dans ce répertoire ont été "
                       "déplacés dans\n" +
                       aside;
    }
    if (!outputTailUtf8.empty()) {
        text.English += "\n\nLast lines shown by the batch:";
        text.French += "\n\nDernières lignes affichées par le batch :";
        // The batch's output lines are added unchanged to both languages.
        for (const std::string& line : outputTailUtf8) {
            text.English += "\n" + line;
            text.French += "\n" + line;
        }
    }
    return {std::move(text), GenerateTitle, MessageIconKind::Critical, MessageButtonsKind::Ok};
}

} // namespace bruitel
