/*
 * Turns the edited sound table into files and back. Each current line's samples are compared with
 * its installed line, and the changed lines become records of a per-WAD changes file. Such a file
 * can be read back with checks, and its lines put back into a table. ApplyChangesToSoundTable sets
 * the order of the file work: input checks, a one-time backup of Sounds.txt, the changes file,
 * then Sounds.txt, with the changes file undone if that last write fails. The message builders
 * give the English and French texts shown around an Apply.
 */
#include "soundtable/ApplyChanges.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"
#include "soundtable/RecordFile.h"
#include "soundtable/SoundLine.h"

#include <system_error>

namespace fs = std::filesystem;

namespace bruitel {

namespace {

// A sound ID as written in a changes file: optional blanks, an optional "-", digits, optional
// blanks. Anything else is not an ID (reading it as 0 would overwrite sound 0).
std::optional<long long> StrictWholeNumber(std::string_view text) {
    // Only blanks and tabs are trimmed, and an empty or all-blank text has no ID. Example: " -12 "
    // trims to "-12", the sign is taken off, the digits give 12 and the result is -12.
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    // This cannot be npos here, because a non-blank character was found above.
    std::size_t end = text.find_last_not_of(" \t") + 1;
    std::string_view digits = text.substr(begin, end - begin);
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    // At most nine digits keeps the value below 10^9, so the later cast to int cannot overflow. A
    // lone "-" is empty once its sign is removed, and is refused.
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : digits) {
        // Any other character, such as "+" or a blank inside the number as in "1 2", refuses the
        // whole text.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Returns a static empty string, so a current line past the end of the installed list is compared
// with an empty line, and the reference stays valid after the return.
const std::string& LineOrEmpty(const std::vector<std::string>& lines, std::size_t index) {
    static const std::string empty;
    return index < lines.size() ? lines[index] : empty;
}

} // namespace

// Both lines go through ParseSoundLine, and only the sample field and the sample name list are
// compared.
bool SamplesDiffer(std::string_view current, std::string_view installed) {
    const SoundLineRecord now = ParseSoundLine(current);
    const SoundLineRecord before = ParseSoundLine(installed);
    return now.SampleField != before.SampleField || SampleNameList(now) != SampleNameList(before);
}

std::vector<WadChangeRecord> CollectWadChanges(const std::vector<std::string>& currentLines,
                                               const std::vector<std::string>& installedLines) {
    std::vector<WadChangeRecord> records;
    // The index is the sound ID, and a record keeps the whole current line, not just its samples.
    for (std::size_t i = 0; i < currentLines.size(); ++i) {
        const std::string& line = currentLines[i];
        if (!SamplesDiffer(line, LineOrEmpty(installedLines, i))) {
            continue;
        }
        // A line that CanWriteAsRecordText refuses is dropped without notice, so it cannot be put
        // back from the changes file later.
        if (!CanWriteAsRecordText(line)) {
            continue;
        }
        records.push_back({static_cast<int>(i), line});
    }
    return records;
}

// Each record is written as two fields, the number and then the text. An empty list gives an empty
// string.
std::string FormatWadChangesFile(const std::vector<WadChangeRecord>& records) {
    std::string out;
    for (const WadChangeRecord& record : records) {
        WriteRecord(out, {RecordField::Number(record.SoundId), RecordField::Text(record.Line)});
    }
    return out;
}

// The extension is added before the check, so an empty WAD name gives the bare extension.
// IsPlainFileName decides whether the name stays inside its folder.
std::optional<std::string> WadChangesFileName(std::string_view wadName) {
    std::string name(wadName);
    name += WadChangesFileExtension;
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    return name;
}

WadChangesRead ParseWadChangesFile(const std::string& content, std::size_t lineCount) {
    WadChangesRead read;
    RecordReader reader(content);
    std::vector<std::string> fields;
    while (true) {
        reader.SkipEmptyLines();
        if (reader.AtEnd()) {
            break;
        }
        // A record whose two fields cannot be read ends the parse: it counts once as skipped, and
        // nothing after it is read.
        if (!reader.ReadFields(2, fields)) {
            ++read.Skipped; // a record cut short by the end of the file
            break;
        }
        const std::optional<long long> id = StrictWholeNumber(fields[0]);
        // The range is compared unsigned only after the ID is known not to be negative. With
        // lineCount 5, ID 4 is kept and ID 5 is skipped.
        const bool inRange = id && *id >= 0 && static_cast<unsigned long long>(*id) < lineCount;
        if (!inRange || fields[1].find(':') == std::string::npos) {
            ++read.Skipped;
            continue;
        }
        read.Records.push_back({static_cast<int>(*id), fields[1]});
    }
    return read;
}

Result<WadChangesRead> ReadWadChanges(const fs::path& wadChangesFolder, std::string_view wadName,
                                      std::size_t lineCount) {
    const std::optional<std::string> name = WadChangesFileName(wadName);
    if (!name) {
        return Result<WadChangesRead>::failure("The WAD name \"" + std::string(wadName) +
                                               "\" is not a plain file name");
    }
    // A missing file is not a failure: it gives an empty read, meaning no recorded change for this
    // WAD.
    const std::optional<fs::path> file = FindExisting(wadChangesFolder, *name);
    if (!file) {
        return WadChangesRead{};
    }
    Result<std::string> content = ReadWholeFile(*file);
    if (!content) {
        return Result<WadChangesRead>::failure(content.error());
    }
    return ParseWadChangesFile(*content, lineCount);
}

std::size_t PutBackWadChanges(std::vector<std::string>& lines,
                              const std::vector<WadChangeRecord>& records, bool keepCurrentTags) {
    std::size_t count = 0;
    for (const WadChangeRecord& record : records) {
        // Records outside the table are ignored and are not counted.
        if (record.SoundId < 0 || static_cast<std::size_t>(record.SoundId) >= lines.size()) {
            continue;
        }
        std::string& line = lines[static_cast<std::size_t>(record.SoundId)];
        // The records are applied in order, so a later record for the same sound overwrites an
        // earlier one. Without keepCurrentTags the current tags are lost.
        if (!keepCurrentTags) {
            line = record.Line;
        } else {
            // These are the tags of the line as it stands now, compared with the tags inside the
            // recorded line.
            const std::string letters = ParseSoundLine(line).Letters;
            // Tags that nobody changed since the record was made: the recorded line comes back
            // byte for byte, with whatever stood after its tags as it was written.
            line = letters == ParseSoundLine(record.Line).Letters
                       ? record.Line
                       : ReplaceLineTags(record.Line, letters);
        }
        ++count;
    }
    return count;
}

ApplyOutcome ApplyChangesToSoundTable(const fs::path& soundTableFolder,
                                      const fs::path& wadChangesFolder, std::string_view wadName,
                                      const std::vector<std::string>& currentLines,
                                      const std::vector<std::string>& installedLines) {
    ApplyOutcome outcome;
    // Sets the reason and the folder to name, then returns a copy of the outcome, so
    // SoundTableFile and BackupMade, if already set, go with the failure.
    auto fail = [&outcome](const fs::path& folder, std::string reason) {
        outcome.status = Status::failure(std::move(reason));
        outcome.FailedFolder = folder;
        return outcome;
    };

    const std::optional<std::string> changesName = WadChangesFileName(wadName);
    if (!changesName) {
        return fail(wadChangesFolder,
                    "The WAD name \"" + std::string(wadName) + "\" is not a plain file name");
    }
    // An empty table (nothing loaded) or a line holding a line break would not write the table
    // back as it is: refuse before touching any file.
    if (currentLines.empty()) {
        return fail(soundTableFolder, "There is no sound line to write");
    }
    for (std::size_t i = 0; i < currentLines.size(); ++i) {
        if (currentLines[i].find_first_of("\r\n") != std::string::npos) {
            return fail(soundTableFolder,
                        "The line of sound " + std::to_string(i) + " holds a line break");
        }
    }

    // The one-time copy of Sounds.txt as it was before the program first rewrote it.
    const std::optional<fs::path> existingTable =
        FindExisting(soundTableFolder, SoundTableFileName);
    // An existing Sounds.txt keeps its real name on disk; otherwise the default name is used in
    // the folder.
    const fs::path tablePath =
        existingTable ? *existingTable : soundTableFolder / std::string(SoundTableFileName);
    outcome.SoundTableFile = tablePath;
    // The backup is made only when Orig_Sounds.txt is absent and Sounds.txt exists, so it keeps
    // the table as it was before the first rewrite and is never overwritten.
    if (!FindExisting(soundTableFolder, SoundTableBackupFileName) && existingTable) {
        Result<std::string> old = ReadWholeFile(*existingTable);
        if (!old) {
            return fail(soundTableFolder, old.error());
        }
        Status copied =
            WriteFileAtomic(soundTableFolder / std::string(SoundTableBackupFileName), *old);
        if (!copied) {
            return fail(soundTableFolder, copied.error());
        }
        outcome.BackupMade = true;
    }

    MakeFolder(wadChangesFolder);

    // The records are collected before any write, from the same lines that Sounds.txt will be
    // written from.
    const std::vector<WadChangeRecord> records = CollectWadChanges(currentLines, installedLines);
    const std::optional<fs::path> existingChanges = FindExisting(wadChangesFolder, *changesName);
    const fs::path changesPath =
        existingChanges ? *existingChanges : wadChangesFolder / PathFromTableName(*changesName);

    // The old changes file, so that it can be put back when Sounds.txt cannot be written.
    std::optional<std::string> oldChanges;
    // The old content is read before anything changes, so that it can be put back. If this read
    // fails, only the backup may have been written.
    if (existingChanges) {
        Result<std::string> old = ReadWholeFile(*existingChanges);
        if (!old) {
            return fail(wadChangesFolder, old.error());
        }
        oldChanges = std::move(old).value();
    }

    // When no sound changed, the file is removed rather than left empty, so a ChangeRecords of 0
    // means there is no file.
    if (records.empty()) {
        if (existingChanges) {
            Status removed = RemoveFile(*existingChanges);
            if (!removed) {
                return fail(wadChangesFolder, removed.error());
            }
        }
    } else {
        Status written = WriteFileAtomic(changesPath, FormatWadChangesFile(records));
        if (!written) {
            return fail(wadChangesFolder, written.error());
        }
    }

    // Sounds.txt is written last, so this is the only failure that needs the changes file undone.
    Status tableWritten = WriteFileAtomic(tablePath, JoinLinesCrLf(currentLines));
    if (!tableWritten) {
        // Put the changes file back as it was, so that it still matches the old Sounds.txt.
        Status putBack;
        // When there was no old file and no records, nothing was written in step 3, and putBack
        // stays default-constructed.
        if (oldChanges) {
            putBack = WriteFileAtomic(changesPath, *oldChanges);
        } else if (!records.empty()) {
            putBack = RemoveFile(changesPath);
        }
        // If undoing fails as well, the path is reported and both errors are joined in the reason.
        if (!putBack) {
            outcome.ChangesFileNotRestored = changesPath;
            return fail(soundTableFolder,
                        tableWritten.error() +
                            "; the changes file was not put back: " + putBack.error());
        }
        return fail(soundTableFolder, tableWritten.error());
    }

    // On success the status stays as constructed, and ChangeRecords tells how many records were
    // written.
    outcome.ChangeRecords = records.size();
    return outcome;
}

// Asked before an Apply, with Yes and No as the buttons.
MessageText ApplyConfirmationMessage() {
    return {{"Confirm modification\nAll the changes will be applied to the [sounds.txt] file",
             "Confirmer la modification\nTous les changements seront appliqués au fichier "
             "[sounds.txt]"},
            {"Modification", "Modification"},
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

// The folder stands on its own line between the two sentences, in both languages.
MessageText ApplyFailedMessage(std::string_view folderUtf8) {
    const std::string folder(folderUtf8);
    return {{"Impossible to create SFX files from folder\n" + folder +
                 "\nCheck your user authorizations for this folder",
             "Impossible de créer les SFX à partir du répertoire\n" + folder +
                 "\nVérifiez vos autorisations utilisateur concernant ce répertoire"},
            {"Apply changes", "Appliquer les modification"},
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

MessageText ApplyRollbackFailedMessage(std::string_view folderUtf8,
                                       std::string_view changesFileUtf8,
                                       std::string_view soundTableFileUtf8) {
    // Starts from the plain failure message and appends the same note to the English and French
    // texts, naming the changes file and the Sounds.txt it no longer matches.
    MessageText message = ApplyFailedMessage(folderUtf8);
    const std::string changes(changesFileUtf8);
    const std::string table(soundTableFileUtf8);
    message.Text.English += "\n\nThe WAD changes file could not be put back as it was either:\n" +
                            changes + "\nIt no longer matches\n" + table;
    message.Text.French += "\n\nLe fichier des modifications du WAD n'a pas pu non plus être "
                           "remis dans son état précédent :\n" +
                           changes + "\nIl ne correspond plus à\n" + table;
    return message;
}

} // namespace bruitel
