/*
 * Moves sound lines between the sound table and exchange or backup files, whose records are two
 * quoted fields, the sound ID and the saved line, each record ended by CR LF. On export,
 * ListExportRows picks and parses the lines a mode lists, FormatExchangeFile writes their saved
 * lines, and SaveExchangeSamples copies the .wav files those lines name into a folder. On import,
 * ParseExchangeFile reads every record or refuses the whole file, FindExchangeSamplesFolder and
 * ImportSamples bring the samples in, and ApplyExchangeRecords writes the ticked records into the
 * lines, whole for a restore or merged by ImportMergeLine. Protected IDs are passed over by the
 * appliers and listed by SkippedProtectedLines, and each failing step has a two-language message
 * builder.
 */
#include "soundtable/Exchange.h"

#include "common/TextHelpers.h"
#include "common/Windows1252.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

// Width of the ID column in an exchange row: a longer ID text is cut to it and a shorter one
// padded with blanks, so "7" becomes "7" and four blanks.
constexpr std::size_t IdColumnWidth = 5;
// An index is read only with 1 to 6 digits, so the largest, 999999, converts with std::stoul and
// fits an int.
constexpr std::size_t MaxIndexDigits = 6;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A line past the end reads as the empty string, so an installed table shorter than the current
// one gives empty installed lines and no out-of-range access.
const std::string& At(const std::vector<std::string>& lines, std::size_t i) {
    static const std::string empty;
    return i < lines.size() ? lines[i] : empty;
}

// A sample name that names a file in the samples folder, alone and with its ".wav".
bool IsPlainSampleName(const std::string& name) {
    // The name is checked alone and with ".wav" because the file copied is the name plus that
    // extension; both must pass IsPlainFileName.
    return IsPlainFileName(name) && IsPlainFileName(name + ".wav");
}

// The path's UTF-8 bytes as a plain string, for comparing and showing file names.
std::string FileText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

// Only a '#' at or after the start of the area TagAreaOfLine gives counts as a tag; npos when that
// area starts at or past the line end or holds no '#'.
std::size_t FirstTagOfLine(std::string_view line) {
    const LineTagArea area = TagAreaOfLine(line);
    if (area.From >= line.size())
        return std::string_view::npos;
    return line.find('#', area.From);
}

std::string MakeSavedLine(std::string_view current, std::string_view letters) {
    // A line without tags is saved as it stands; otherwise ReplaceLineTags puts `letters` in place
    // of its tags.
    if (FirstTagOfLine(current) == std::string_view::npos)
        return std::string(current);
    return ReplaceLineTags(current, letters);
}

// Compares the sample field, the Vol, Ch, Pit and Rad fields and the P, V, RN and L flags; the
// name field and the letters are not compared, so a line whose tags alone differ is not modified.
bool IsModifiedLine(const SoundLineRecord& current, const SoundLineRecord& installed) {
    return current.SampleField != installed.SampleField || current.VolField != installed.VolField ||
           current.ChField != installed.ChField || current.PitField != installed.PitField ||
           current.RadField != installed.RadField || current.FlagP != installed.FlagP ||
           current.FlagV != installed.FlagV || current.FlagRN != installed.FlagRN ||
           current.FlagL != installed.FlagL;
}

std::string ExchangeRowText(std::string_view idText, const SoundLineRecord& record,
                            std::string_view letters) {
    std::string id(idText.substr(0, IdColumnWidth));
    id.resize(IdColumnWidth, ' ');
    // A copy whose letters are cleared before FixedFieldView renders it; the row's letters are the
    // `letters` appended after it.
    SoundLineRecord fields = record;
    fields.Letters.clear();
    return " " + id + record.NameField + FixedFieldView(fields) + std::string(letters);
}

std::vector<ExportRow> ListExportRows(const std::vector<std::string>& current,
                                      const std::vector<std::string>& installed, ExportMode mode,
                                      std::string_view letter) {
    std::vector<ExportRow> rows;
    // The tag searched for is "#" and the letter; with an empty letter no line is listed outside
    // AllLines mode.
    const std::string tag = "#" + std::string(letter);
    for (std::size_t i = 0; i < current.size(); ++i) {
        const std::string& line = current[i];
        // Only the lines the mode may list are parsed, and the installed line only where the
        // mode reads it: every line is parsed once when the dialog opens on "Save all lines".
        if (mode != ExportMode::AllLines && (letter.empty() || !Contains(line, tag)))
            continue;
        const SoundLineRecord now = ParseSoundLine(line);
        SoundLineRecord before;
        if (mode != ExportMode::AllLines)
            before = ParseSoundLine(At(installed, i));
        // In Modified mode a line that differs from its installed line only in its name or letters
        // is left out.
        if (mode == ExportMode::Modified && !IsModifiedLine(now, before))
            continue;
        // AllLines is the backup and carries the current line's own letters; the other modes carry
        // the installed line's letters, so the saved line gets the tags the installed table has.
        const bool backup = mode == ExportMode::AllLines;
        const std::string& letters = backup ? now.Letters : before.Letters;
        ExportRow row;
        row.SoundId = static_cast<int>(i);
        row.Row = ExchangeRowText(std::to_string(i), now, letters);
        // A backup restores the line byte for byte.
        row.SavedLine = backup ? line : MakeSavedLine(line, letters);
        row.SampleField = now.SampleField;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Records are written in the order given; nothing escapes a quote, so a saved line holding one
// cannot be written. The failure's text is the sound ID of the first record refused, and no part
// of the file is returned with it.
Result<std::string> FormatExchangeFile(const std::vector<ExchangeRecord>& records) {
    std::string out;
    for (const ExchangeRecord& record : records) {
        // What the reader refuses in a saved line: a quote ends the field, a CR or LF the
        // record, and a NUL byte is no text.
        if (record.SavedLine.find_first_of(std::string_view("\"\r\n\0", 4)) != std::string::npos)
            return Result<std::string>::failure(std::to_string(record.SoundId));
        out += "\"" + std::to_string(record.SoundId) + "\",\"" + record.SavedLine + "\"\r\n";
    }
    return out;
}

namespace {

// One quoted field at `pos`: its text, and `pos` moved past the closing quote.
std::optional<std::string_view> QuotedField(std::string_view line, std::size_t& pos) {
    // Without an opening quote at `pos`, or with `pos` at the end, there is no field and `pos` is
    // left unchanged.
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    // The field ends at the next quote: from pos 0, "12","a:b" gives 12 and moves pos to 4, the
    // comma.
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = line.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// The file is taken whole or not at all: the first bad line clears every record read so far and
// names the problem with its line number counted from 1. Records keep file order, and duplicate
// IDs are kept.
ExchangeFileRead ParseExchangeFile(std::string_view content, std::size_t tableSize) {
    ExchangeFileRead read;
    auto refuse = [&read](ExchangeProblem problem, std::size_t line) {
        read.Records.clear();
        read.IndexTexts.clear();
        read.Problem = problem;
        read.LineNumber = line;
        return read;
    };
    // The size is checked before any line is split.
    if (content.size() > MaxExchangeFileBytes)
        return refuse(ExchangeProblem::TooLarge, 0);
    const std::vector<std::string> lines = SplitLines(content);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        // Trailing blanks, tabs and CR are dropped, so a line ended by CR LF reads as one ended by
        // LF.
        while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r'))
            line.remove_suffix(1);
        std::size_t pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        // A line of blanks only is passed over but still counts in the line numbers.
        if (pos == line.size())
            continue;
        const std::optional<std::string_view> index = QuotedField(line, pos);
        // The comma must follow the index field at once; a blank between the fields refuses the
        // line.
        if (!index || pos >= line.size() || line[pos] != ',')
            return refuse(ExchangeProblem::NotRecords, n + 1);
        ++pos;
        const std::optional<std::string_view> saved = QuotedField(line, pos);
        // The saved field must end the line, and a CR or NUL inside it refuses the line, as
        // FormatExchangeFile never writes them.
        if (!saved || pos != line.size() ||
            saved->find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos)
            return refuse(ExchangeProblem::NotRecords, n + 1);
        // Only ASCII digits form an index: a sign, a blank or "1.5" is BadIndex, while leading
        // zeros are allowed, so "007" is sound 7.
        if (index->empty() || index->size() > MaxIndexDigits ||
            !std::all_of(index->begin(), index->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return refuse(ExchangeProblem::BadIndex, n + 1);
        // Cannot throw or overflow, since the text is 1 to 6 digits.
        const std::size_t id = std::stoul(std::string(*index));
        // tableSize is the number of sound lines: with 370 lines, ID 369 is kept and 370 refused.
        if (id >= tableSize)
            return refuse(ExchangeProblem::IndexOutside, n + 1);
        if (saved->find(':') == std::string_view::npos)
            return refuse(ExchangeProblem::NoColon, n + 1);
        read.Records.push_back({static_cast<int>(id), std::string(*saved)});
        // The index text as the file wrote it, leading zeros included, kept at the same position
        // as its record.
        read.IndexTexts.emplace_back(*index);
    }
    return read;
}

// With the problem None the reason stays empty, so the message holds only the file name and the
// closing sentence.
MessageText ExchangeFileRefusedMessage(std::string_view fileUtf8, const ExchangeFileRead& read) {
    const std::string file(fileUtf8);
    const std::string line = std::to_string(read.LineNumber);
    TwoLanguageText why;
    switch (read.Problem) {
    case ExchangeProblem::None:
        break;
    case ExchangeProblem::TooLarge:
        why = {"It is too large to be an exchange or backup file.",
               "Il est trop grand pour être un fichier d'échange ou de sauvegarde."};
        break;
    case ExchangeProblem::Unreadable:
        why = {"It cannot be read.", "Il ne peut pas être lu."};
        break;
    case ExchangeProblem::NotRecords:
        why = {"Line " + line + " is not a record of two quoted fields (ID and line).",
               "La ligne " + line +
                   " n'est pas un enregistrement de deux champs entre guillemets (ID et ligne)."};
        break;
    case ExchangeProblem::BadIndex:
        why = {"Line " + line + ": the sound ID is not a whole number.",
               "Ligne " + line + " : l'ID du son n'est pas un nombre entier."};
        break;
    case ExchangeProblem::IndexOutside:
        why = {"Line " + line + ": the sound ID is beyond the sound table.",
               "Ligne " + line + " : l'ID du son dépasse la table des sons."};
        break;
    case ExchangeProblem::NoColon:
        why = {"Line " + line + ": the sound line has no \":\".",
               "Ligne " + line + " : la ligne de son n'a pas de \":\"."};
        break;
    }
    return Exclamation(
        {"The file [" + file + "] cannot be used.\n" + why.English + "\nNothing was changed.",
         "Le fichier [" + file + "] ne peut pas être utilisé.\n" + why.French +
             "\nRien n'a été modifié."},
        {"Import/Restore a backup", "Importer/Restaurer une sauvegarde"});
}

// Compared without case and without a dot: "Sounds.TOB" is a backup.
bool IsBackupFileName(std::string_view fileName) {
    return EndsWithIgnoringCase(fileName, "tob");
}

std::string ExchangeSamplesFolderName(std::string_view fileName) {
    // The last four characters are dropped as the extension: "Door.tob" gives Door_Samples, and a
    // name of four characters or fewer gives _Samples alone.
    const std::size_t keep = fileName.size() > 4 ? fileName.size() - 4 : 0;
    return std::string(fileName.substr(0, keep)) + "_Samples";
}

// Matches entries of `folder` by their Windows-1252 upper case and passes over those that are not
// folders. A listing error ends the search with what was found so far; no match gives nullopt.
std::optional<fs::path> FindExchangeSamplesFolder(const fs::path& folder,
                                                  std::string_view fileName) {
    const std::string wanted = UpperCase1252(ExchangeSamplesFolderName(fileName));
    std::error_code error;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (UpperCase1252(FileText(it->path().filename())) != wanted)
            continue;
        std::error_code kind;
        if (!fs::is_directory(it->path(), kind))
            continue;
        // The exact name wins, else the first in name order.
        if (FileText(it->path().filename()) == ExchangeSamplesFolderName(fileName))
            return it->path();
        // Among names that match only without case, the one that sorts first as a path is kept.
        if (!found || it->path().filename() < found->filename())
            found = it->path();
    }
    return found;
}

namespace {

// `text` appended to `line` after AppendedTagSeparator; nothing when it is empty.
void AppendText(std::string& line, std::string_view text) {
    if (text.empty())
        return;
    line += AppendedTagSeparator(line);
    line += text;
}

} // namespace

// The receiving line's tags are kept and the importing letter's tag added when they lack it; a
// receiving line without tags takes the saved line as it stands, with the letter's tag appended.
std::string ImportMergeLine(std::string_view current, std::string_view saved,
                            std::string_view letter) {
    const std::size_t receiving = FirstTagOfLine(current);
    // Everything the receiving line holds from its first tag on: its tags and whatever it wrote
    // after them.
    const std::string_view tags =
        receiving == std::string_view::npos ? std::string_view() : current.substr(receiving);
    std::string merged(saved);
    if (!tags.empty()) {
        // The saved line before its tags, then what it wrote after them (its values and flags
        // come before the receiving line's), then the receiving line's text from its first tag.
        // A saved line without sample holds other text only behind a tag: that text follows the
        // receiving line's, which starts with a tag.
        const std::size_t first = FirstTagOfLine(saved);
        const std::string after = WordsBesideTags(saved, first);
        // The saved line is cut at its first tag, so its own tags give way to the receiving
        // line's, while its text beside them is kept by the appends below.
        merged = std::string(saved.substr(0, first));
        const bool hasSample = !ScanSampleList(saved).Names.empty();
        AppendText(merged, hasSample ? after : std::string());
        AppendText(merged, tags);
        AppendText(merged, hasSample ? std::string() : after);
    }
    // Only the receiving line's tags count: a sample "door#ab" is not the tag "#ab".
    if (!Contains(tags, "#" + std::string(letter)))
        AppendLetterTag(merged, letter);
    return merged;
}

namespace {

// An ID is in the table only when it indexes `lines`: negative and too large IDs are passed over.
bool InTable(const std::vector<std::string>& lines, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < lines.size();
}

} // namespace

// Applies records in order where their tick is set, a record past the end of `selected` counting
// as unticked, their ID is in the table and not protected; a null isProtected protects nothing.
// Two records for one ID both apply, and the returned IDs follow record order with such repeats.
std::vector<int> ApplyExchangeRecords(std::vector<std::string>& lines,
                                      const std::vector<ExchangeRecord>& records,
                                      const std::vector<bool>& selected, bool restore,
                                      std::string_view letter,
                                      const std::function<bool(int)>& isProtected) {
    std::vector<int> changed;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r >= selected.size() || !selected[r])
            continue;
        const ExchangeRecord& record = records[r];
        if (!InTable(lines, record.SoundId) || (isProtected && isProtected(record.SoundId)))
            continue;
        std::string& line = lines[static_cast<std::size_t>(record.SoundId)];
        // A restore puts the saved line in whole; an import merges it onto the line as it now
        // stands, which for a repeated ID is the earlier record's result.
        line = restore ? record.SavedLine : ImportMergeLine(line, record.SavedLine, letter);
        changed.push_back(record.SoundId);
    }
    return changed;
}

// Lists the protected IDs the same selection would change, leaving `lines` as they are; a record
// whose result equals the current line is not listed. Each ID appears once, in ascending order,
// and a null isProtected lists none.
std::vector<int> SkippedProtectedLines(const std::vector<std::string>& lines,
                                       const std::vector<ExchangeRecord>& records,
                                       const std::vector<bool>& selected, bool restore,
                                       std::string_view letter,
                                       const std::function<bool(int)>& isProtected) {
    std::vector<int> skipped;
    for (std::size_t r = 0; r < records.size() && r < selected.size(); ++r) {
        const ExchangeRecord& record = records[r];
        if (!selected[r] || !InTable(lines, record.SoundId) || !isProtected ||
            !isProtected(record.SoundId))
            continue;
        const std::string& line = lines[static_cast<std::size_t>(record.SoundId)];
        // Each record is merged onto the line as it stands, not onto an earlier record's result.
        const std::string applied =
            restore ? record.SavedLine : ImportMergeLine(line, record.SavedLine, letter);
        if (applied != line &&
            std::find(skipped.begin(), skipped.end(), record.SoundId) == skipped.end())
            skipped.push_back(record.SoundId);
    }
    std::sort(skipped.begin(), skipped.end());
    return skipped;
}

// The IDs are joined with a comma and a blank: {3, 12} gives "3, 12".
TwoLanguageText SkippedProtectedLinesText(const std::vector<int>& ids) {
    std::string list;
    for (const int id : ids)
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    return {"These protected sound IDs will not be changed: " + list,
            "Ces ID de sons protégés ne seront pas modifiés : " + list};
}

// Each name failing IsPlainSampleName appears once, in order of first appearance.
std::vector<std::string> UnsafeSampleNames(const std::vector<std::string>& names) {
    std::vector<std::string> unsafe;
    for (const std::string& name : names)
        if (!IsPlainSampleName(name) &&
            std::find(unsafe.begin(), unsafe.end(), name) == unsafe.end())
            unsafe.push_back(name);
    return unsafe;
}

MessageText UnsafeSamplesMessage(const std::vector<std::string>& namesUtf8,
                                 const TwoLanguageText& title) {
    std::string list;
    for (const std::string& name : namesUtf8)
        list += "\n" + name;
    return Exclamation({"These sample names cannot name a file in the samples folder:" + list +
                            "\nUntick them or the Samples Files. Nothing was changed.",
                        "Ces noms de samples ne peuvent pas nommer un fichier du dossier des "
                        "samples :" +
                            list + "\nDécochez-les ou les Fichiers Samples. Rien n'a été modifié."},
                       title);
}

// Sample names of the ticked, unprotected records in record order; empty names are dropped and
// duplicates kept.
std::vector<std::string> SelectedSampleNames(const std::vector<ExchangeRecord>& records,
                                             const std::vector<bool>& selected,
                                             const std::function<bool(int)>& isProtected) {
    std::vector<std::string> names;
    for (std::size_t r = 0; r < records.size() && r < selected.size(); ++r) {
        if (!selected[r] || (isProtected && isProtected(records[r].SoundId)))
            continue;
        for (const std::string& name : ParseSoundLine(records[r].SavedLine).SampleNames)
            if (!name.empty())
                names.push_back(name);
    }
    return names;
}

namespace {

// A listing that failed for another reason than a missing folder.
bool ListingFailed(const FolderListing& listing) {
    // A folder that does not exist does not count as failed, so the caller goes on with that
    // listing.
    return listing.Error() && listing.Error() != std::errc::no_such_file_or_directory;
}

// The outcome's reason names the folder and the listing's error message.
ReplaceOutcome ListingFailure(const fs::path& folder, const FolderListing& listing) {
    return UnchangedOutcome("Cannot list " + PathUtf8(folder) + ": " + listing.Error().message());
}

// Names in order, each once.
struct NameList {
    std::vector<std::string> Names;
    std::unordered_set<std::string> Seen;
    void Add(const std::string& name) {
        if (Seen.insert(name).second)
            Names.push_back(name);
    }
};

} // namespace

// Both folders are listed before anything is planned, so a failed listing returns before any file
// is touched. A name whose .wav file is not in `from` is passed over.
ReplaceOutcome ImportSamples(const fs::path& from, const fs::path& samplesFolder,
                             const std::vector<std::string>& names,
                             const std::function<void(const std::string& fileName)>& progress) {
    const FolderListing sources(from);
    if (ListingFailed(sources))
        return ListingFailure(from, sources);
    const FolderListing targets(samplesFolder);
    if (ListingFailed(targets))
        return ListingFailure(samplesFolder, targets);
    ReplacePlan plan;
    std::vector<std::string> told;
    for (const std::string& name : names) {
        const std::string fileName = name + ".wav";
        const std::optional<fs::path> source = sources.Find(fileName);
        if (!source)
            continue;
        const std::optional<fs::path> existing = targets.Find(fileName);
        // A file the samples folder already holds is replaced at the path its listing gives; a new
        // one takes the source's file name.
        plan.NewFiles.push_back(
            {existing ? *existing : samplesFolder / source->filename(), *source, {}});
        told.push_back(fileName);
    }
    // told[i] is the file name of the plan's i-th new file; the lambda refers to `progress` and
    // `told`, which live until ReplaceFiles returns.
    if (progress)
        plan.Progress = [&progress, &told](std::size_t i) { progress(told[i]); };
    return ReplaceFiles(plan);
}

MessageText ImportSamplesFailedMessage(std::string_view samplesFolderUtf8,
                                       const ReplaceOutcome& outcome) {
    const std::string where(samplesFolderUtf8);
    const TwoLanguageText left = ReplaceLeftText(outcome);
    TwoLanguageText text{
        "The samples could not be copied into [" + where + "]:\n" + outcome.Reason + "\n",
        "Les samples n'ont pas pu être copiés dans [" + where + "] :\n" + outcome.Reason + "\n"};
    // A Mixed outcome has changed some samples, so only the lines are said not imported.
    if (outcome.State == ReplaceState::Mixed) {
        text.English += "No line was imported.";
        text.French += "Aucune ligne n'a été importée.";
    } else {
        text.English += "No sample was replaced and no line was imported.";
        text.French += "Aucun sample n'a été remplacé et aucune ligne n'a été importée.";
    }
    text.English += left.English;
    text.French += left.French;
    return {
        std::move(text), {"Import", "Importer"}, MessageIconKind::Critical, MessageButtonsKind::Ok};
}

// Only a success that left files not removed gets a message; a failure, or a success with nothing
// left, gives nullopt.
std::optional<MessageText> ImportSamplesLeftoverMessage(const ReplaceOutcome& outcome) {
    if (!outcome.ok() || outcome.NotRemoved.empty())
        return std::nullopt;
    const TwoLanguageText left = ReplaceLeftText(outcome);
    return Exclamation({"The samples were copied and the lines imported." + left.English,
                        "Les samples ont été copiés et les lignes importées." + left.French},
                       {"Import", "Importer"});
}

// Names that cannot name a plain file are reported not copied at once, and a plain name whose file
// the samples folder lacks is passed over. The target folder is made and listed only after the
// samples folder was listed without failure.
ExportedSamples
SaveExchangeSamples(const fs::path& samplesFolder, const fs::path& folder,
                    const std::vector<std::string>& savedLines,
                    const std::function<void(const std::string& fileName)>& progress) {
    ExportedSamples saved;
    const FolderListing sources(samplesFolder);
    ReplacePlan plan;
    std::vector<std::string> told;
    NameList notCopied;
    NameList wanted; // every plain name, for a listing that failed
    for (const std::string& line : savedLines) {
        for (const std::string& name : ParseSoundLine(line).SampleNames) {
            if (name.empty())
                continue;
            const std::string fileName = name + ".wav";
            if (!IsPlainSampleName(name)) {
                notCopied.Add(fileName);
                continue;
            }
            wanted.Add(fileName);
            const std::optional<fs::path> source = sources.Find(fileName);
            if (!source)
                continue;
            plan.NewFiles.push_back({folder / source->filename(), *source, {}});
            told.push_back(fileName);
        }
    }
    // On a failed listing every plain name is reported not copied, found or not.
    if (ListingFailed(sources)) {
        saved.Outcome = ListingFailure(samplesFolder, sources);
        for (const std::string& fileName : wanted.Names)
            notCopied.Add(fileName);
    } else if (const Status made = CreateFolder(folder); !made) {
        saved.Outcome = UnchangedOutcome(made.error());
    } else if (Result<std::vector<FolderEntry>> old = ListFolder(folder); !old) {
        saved.Outcome = UnchangedOutcome(old.error());
    } else {
        for (const FolderEntry& entry : old.value()) {
            // Only files whose name ends in .wav, in any case, go into the plan's old files;
            // subfolders and other files are not put in the plan.
            if (!entry.Folder && EndsWithIgnoringCase(FileText(entry.Path.filename()), ".wav"))
                plan.OldFiles.push_back(entry.Path);
        }
        if (progress)
            plan.Progress = [&progress, &told](std::size_t i) { progress(told[i]); };
        saved.Outcome = ReplaceFiles(plan);
    }
    if (!saved.Outcome.ok()) {
        // A failure puts every target back as it was, but on a disk that stays broken (Mixed)
        // some could not be: each of those holds its new file or nothing, as the outcome tells,
        // so none of them is said not copied.
        const auto putBack = [&saved](const fs::path& target) {
            const auto& left = saved.Outcome.NotPutBack;
            return std::none_of(left.begin(), left.end(),
                                [&target](const auto& entry) { return entry.first == target; });
        };
        // Each planned target not named in NotPutBack is reported not copied, by its file name.
        for (const NewFile& file : plan.NewFiles)
            if (putBack(file.Target))
                notCopied.Add(FileText(file.Target.filename()));
    }
    saved.NotCopied = std::move(notCopied.Names);
    return saved;
}

MessageText ExportSamplesMessage(std::string_view fileUtf8, std::string_view folderUtf8,
                                 const ExportedSamples& saved, const TwoLanguageText& title) {
    const std::string file(fileUtf8);
    const std::string folder(folderUtf8);
    const TwoLanguageText names = ShortList(saved.NotCopied);
    TwoLanguageText text;
    // Three cases: all written; written with some samples not copied; or the copy failed, told
    // further by whether the outcome is Unchanged.
    if (saved.Outcome.ok() && saved.NotCopied.empty()) {
        text = {"The file [" + file + "] and its samples were written.",
                "Le fichier [" + file + "] et ses samples ont été écrits."};
    } else if (saved.Outcome.ok()) {
        text = {"The file [" + file + "] was written, but these samples are missing from [" +
                    folder + "]:" + names.English,
                "Le fichier [" + file + "] a été écrit, mais ces samples manquent dans [" + folder +
                    "] :" + names.French};
    } else {
        text = {"The file [" + file + "] was written, but its samples could not be copied into [" +
                    folder + "]:\n" + saved.Outcome.Reason,
                "Le fichier [" + file +
                    "] a été écrit, mais ses samples n'ont pas pu être copiés "
                    "dans [" +
                    folder + "] :\n" + saved.Outcome.Reason};
        if (saved.Outcome.State == ReplaceState::Unchanged) {
            text.English += "\nThe samples folder holds the files it held before.";
            text.French += "\nLe dossier des samples contient les fichiers qu'il contenait avant.";
        } else {
            text.English += "\nThe samples folder is not as it was: each file that could not be "
                            "put back holds its new sample or nothing.";
            text.French += "\nLe dossier des samples n'est plus comme avant : chaque fichier qui "
                           "n'a pas pu être remis contient son nouveau sample ou rien.";
        }
        if (!saved.NotCopied.empty()) {
            text.English += "\nThese samples were not copied:" + names.English;
            text.French += "\nCes samples n'ont pas été copiés :" + names.French;
        }
    }
    const TwoLanguageText left = ReplaceLeftText(saved.Outcome);
    text.English += left.English;
    text.French += left.French;
    return Exclamation(std::move(text), title);
}

// Only sounds in `listedIds` are kept; an object with none of them and a type left without objects
// are dropped. The type name is the French one when `french` is set.
std::vector<ExportObjectType>
LoadExportObjectsByType(std::string_view content, const std::vector<int>& listedIds, bool french) {
    const auto isListed = [&listedIds](int id) {
        return std::find(listedIds.begin(), listedIds.end(), id) != listedIds.end();
    };
    std::vector<ExportObjectType> types;
    for (const ObjectType& type : ParseObjectsByType(std::string(content))) {
        ExportObjectType kept{type.DisplayName(!french), {}};
        for (const TypedObject& object : type.Objects) {
            ExportObject exported;
            exported.Name = object.Name;
            bool any = false;
            // Each kept ID stays in slot k, its place in the object, so the slots of IDs not
            // listed are not set.
            for (std::size_t k = 0; k < object.SoundIds.size() && k < MaxIdsPerObject; ++k) {
                const int id = object.SoundIds[k];
                if (!isListed(id))
                    continue;
                // A slot holding 0 counts as empty, so the sound 0 is stored as -1: IDs {0, 15, 7}
                // with 0 and 7 listed set slot 0 to -1 and slot 2 to 7.
                exported.Slots[k] = id == 0 ? -1 : id;
                any = true;
            }
            if (any)
                kept.Objects.push_back(std::move(exported));
        }
        if (!kept.Objects.empty())
            types.push_back(std::move(kept));
    }
    return types;
}

// Reads the slots back: 0 is skipped and -1 reads as "0", so the slots -1, 0, 7 give "0" and "7".
std::vector<std::string> ObjectSoundIdTexts(const ExportObject& object) {
    std::vector<std::string> texts;
    for (const int slot : object.Slots) {
        if (slot == 0)
            continue;
        texts.push_back(slot == -1 ? "0" : std::to_string(slot));
    }
    return texts;
}

} // namespace bruitel
