/*
 * Loads the sound table into a SoundTableModel and derives the views built from it: the visible
 * sound list, its letter marks and the values and tag rows shown for one line. LoadSoundTable
 * reads every file into a local model first and copies it into the caller's model only after the
 * last check passes, so any error leaves the caller's model as it was. Whether a sound is
 * protected depends on EmptySoundIds and EmptySoundIdCount, set by SetEmptySoundIds. That setting
 * drives the entry form, the ApplyMarks and the tag stripping in RefreshLetterMarks. File errors
 * carry the file name and folder so the window can word the message.
 */
#include "soundtable/SoundTable.h"

#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"

#include <algorithm>
#include <utility>

namespace bruitel {

namespace {

// Count and Limit stay 0 here; only the callers reporting a count set them afterwards.
SoundTableLoadError MakeError(SoundTableLoadError::Kind kind, std::string_view fileName,
                              const std::filesystem::path& folder, std::string detail = {}) {
    SoundTableLoadError e;
    e.kind = kind;
    e.FileName = std::string(fileName);
    e.Folder = folder;
    e.Detail = std::move(detail);
    return e;
}

// Finds and reads a whole file; the error names the file and its folder.
std::optional<SoundTableLoadError> ReadNamedFile(const std::filesystem::path& folder,
                                                 std::string_view name, std::string& content) {
    // A file that is not found is MissingFile, while one that is found but cannot be read is
    // UnreadableFile with the reader's text as Detail. LoadSoundTable relies on this split to
    // tolerate a missing user reference file.
    auto found = FindExisting(folder, name);
    if (!found)
        return MakeError(SoundTableLoadError::Kind::MissingFile, name, folder);
    auto bytes = ReadWholeFile(*found);
    if (!bytes)
        return MakeError(SoundTableLoadError::Kind::UnreadableFile, name, folder, bytes.error());
    // `content` is written only on success, so on error the caller's string is left untouched.
    content = std::move(bytes).value();
    return std::nullopt;
}

std::optional<SoundTableLoadError> ReadReferences(const std::filesystem::path& folder,
                                                  std::string_view name,
                                                  std::vector<WadReference>& out) {
    std::string content;
    if (auto error = ReadNamedFile(folder, name, content))
        return error;
    // A broken record is reported as UnreadableFile against the same file, with the parser's
    // message as Detail.
    auto parsed = ParseReferenceFile(content);
    if (!parsed)
        return MakeError(SoundTableLoadError::Kind::UnreadableFile, name, folder, parsed.error());
    out = std::move(parsed).value();
    return std::nullopt;
}

std::optional<SoundTableLoadError> ReadLines(const std::filesystem::path& folder,
                                             std::string_view name, std::vector<std::string>& out) {
    std::string content;
    if (auto error = ReadNamedFile(folder, name, content))
        return error;
    out = SplitLines(content);
    return std::nullopt;
}

std::optional<SoundTableLoadError> BuildApplyMarks(const std::filesystem::path& programFolder,
                                                   const std::vector<int>& emptyIds,
                                                   ApplyMarkTable& marks) {
    std::string content;
    if (auto error = ReadNamedFile(programFolder, DoublesFileName, content))
        return error;
    auto doubles = ParseDoublesFile(content);
    if (!doubles)
        return MakeError(SoundTableLoadError::Kind::UnreadableFile, DoublesFileName, programFolder,
                         doubles.error());
    // The marks depend on which protected IDs are in force, so they must be rebuilt whenever
    // SetEmptySoundIds changes them.
    marks = LoadApplyMarks(doubles.value(), emptyIds);
    return std::nullopt;
}

} // namespace

void SetEmptySoundIds(SoundTableModel& model, bool ckEmpty) {
    // When editing is allowed only the count drops to 0; the array keeps its IDs, and every reader
    // clamps to the count.
    if (!ckEmpty) {
        model.EmptySoundIds = ProtectedSoundIds;
        model.EmptySoundIdCount = static_cast<int>(ProtectedSoundIds.size());
    } else {
        model.EmptySoundIdCount = 0;
    }
}

bool IsEmptySound(const SoundTableModel& model, int soundId) {
    // Clamping keeps a count outside 0..11 from reading past the array. With a count of 0, nothing
    // is protected and this always returns false.
    const int count =
        std::clamp(model.EmptySoundIdCount, 0, static_cast<int>(model.EmptySoundIds.size()));
    for (int k = 0; k < count; ++k)
        if (model.EmptySoundIds[static_cast<std::size_t>(k)] == soundId)
            return true;
    return false;
}

std::vector<int> EmptySoundIdsInForce(const SoundTableModel& model) {
    const int count =
        std::clamp(model.EmptySoundIdCount, 0, static_cast<int>(model.EmptySoundIds.size()));
    return {model.EmptySoundIds.begin(), model.EmptySoundIds.begin() + count};
}

// Only lines holding "#" are trimmed, and only of ' ' characters: "A: x #ab  " becomes "A: x #ab",
// while a line without "#" keeps its blanks.
std::string ApplyTrailingBlankRule(std::string line) {
    if (line.find('#') == std::string::npos)
        return line;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string LowerCase1252(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        // Each byte is compared as unsigned, so bytes above 0x7F compare by their value; bytes
        // outside the listed ranges pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            ch = static_cast<char>(c + 0x20);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            ch = static_cast<char>(c + 0x10);
        else if (c == 0x9F)
            ch = static_cast<char>(0xFF);
    }
    return out;
}

std::string SoundListEntry(int soundId, std::string_view line, bool protectedForm) {
    // Without a ":" the find gives npos, the min turns it into the line's size, and the whole line
    // becomes the name.
    std::string name(line.substr(0, std::min(line.find(':'), line.size())));
    // Pads with blanks or cuts to 22, so every entry has the same width, e.g. id 5 and "Door:x"
    // give "  5: Door" followed by 18 blanks.
    name.resize(EntryNameWidth, ' ');
    const std::string id = PadNumber(soundId, 3, " ");
    if (protectedForm)
        return id + ":     " + LowerCase1252(name);
    return id + ": " + name;
}

std::optional<SoundTableLoadError> LoadSoundTable(const Folders& folders, bool ckEmpty,
                                                  SoundTableModel& model) {
    using Kind = SoundTableLoadError::Kind;
    const std::filesystem::path& program = folders.ProgramFolder;

    SoundTableModel loaded;
    // Must come before BuildApplyMarks and before the entries are built, since both read the
    // protected IDs in force.
    SetEmptySoundIds(loaded, ckEmpty);

    std::vector<WadReference> builtIn;
    if (auto error = ReadReferences(program, BuiltInReferenceFileName, builtIn))
        return error;
    // The built-in file must hold exactly BuiltInReferenceCount records; both more and fewer are
    // errors.
    if (builtIn.size() != BuiltInReferenceCount) {
        auto error = MakeError(Kind::BadBuiltInCount, BuiltInReferenceFileName, program);
        error.Count = builtIn.size();
        error.Limit = BuiltInReferenceCount;
        return error;
    }
    std::vector<WadReference> user;
    // Bruitel.paw may be missing: then the user has no reference yet.
    if (auto error = ReadReferences(program, UserReferenceFileName, user);
        error && error->kind != Kind::MissingFile)
        return error;
    // Built-in references come first and user references follow, so all three lists share one
    // reference index. CbTWad holds the user references alone.
    for (const auto* list : {&builtIn, &user}) {
        for (const WadReference& r : *list) {
            loaded.CbWAD.push_back(r.Title);
            loaded.LiLett.push_back(r.Letter);
            loaded.LiMap.push_back(r.WadName);
        }
    }
    for (const WadReference& r : user)
        loaded.CbTWad.push_back(r.WadName);

    std::vector<std::string> installed;
    if (auto error = ReadLines(program, OriginalSoundTableFileName, installed))
        return error;
    // Installed lines are checked against the limit before the trailing-blank rule is applied.
    // Lines without ":" count toward this limit, unlike in Sounds.txt.
    if (installed.size() > MaxSoundIds) {
        auto error = MakeError(Kind::TooManyInstalledLines, OriginalSoundTableFileName, program);
        error.Count = installed.size();
        error.Limit = MaxSoundIds;
        return error;
    }
    for (std::string& line : installed)
        loaded.LiOrig.push_back(ApplyTrailingBlankRule(std::move(line)));

    if (auto error = BuildApplyMarks(program, EmptySoundIdsInForce(loaded), loaded.ApplyMarks))
        return error;

    const std::filesystem::path soundFolder = folders.SoundTableFolder();
    std::vector<std::string> lines;
    if (auto error = ReadLines(soundFolder, "Sounds.txt", lines))
        return error;
    // Only lines holding ":" are sound lines, so blank or comment lines in Sounds.txt do not shift
    // the sound IDs; the limit is checked after filtering.
    for (std::string& raw : lines) {
        std::string line = ApplyTrailingBlankRule(std::move(raw));
        if (line.find(':') != std::string::npos)
            loaded.LiText.push_back(std::move(line));
    }
    if (loaded.LiText.size() > MaxSoundIds) {
        auto error = MakeError(Kind::TooManySounds, "Sounds.txt", soundFolder);
        error.Count = loaded.LiText.size();
        error.Limit = MaxSoundIds;
        return error;
    }
    // The sound ID is the position among the kept lines, and protected sounds get the lower-case
    // form.
    for (std::size_t i = 0; i < loaded.LiText.size(); ++i) {
        const int id = static_cast<int>(i);
        loaded.SoundList.push_back(
            {SoundListEntry(id, loaded.LiText[i], IsEmptySound(loaded, id)), false});
    }

    // Copying field by field leaves ObjectList, ModificationsPending and MarkedLetter of the model
    // untouched.
    model.LiText = std::move(loaded.LiText);
    model.LiOrig = std::move(loaded.LiOrig);
    model.SoundList = std::move(loaded.SoundList);
    model.CbWAD = std::move(loaded.CbWAD);
    model.LiLett = std::move(loaded.LiLett);
    model.LiMap = std::move(loaded.LiMap);
    model.CbTWad = std::move(loaded.CbTWad);
    model.ApplyMarks = loaded.ApplyMarks;
    model.EmptySoundIds = loaded.EmptySoundIds;
    model.EmptySoundIdCount = loaded.EmptySoundIdCount;
    model.ShowGlobalSounds = false;
    model.UnappliedReferenceEdits.clear();
    model.SoundsTxtReplaced = false;
    return std::nullopt;
}

std::optional<SoundTableLoadError> LoadApplyMarks(const Folders& folders, SoundTableModel& model) {
    ApplyMarkTable marks;
    // Built in a local table so the model's marks change only on success.
    if (auto error = BuildApplyMarks(folders.ProgramFolder, EmptySoundIdsInForce(model), marks))
        return error;
    model.ApplyMarks = marks;
    return std::nullopt;
}

std::optional<SoundTableLoadError> LoadObjectTable(const Folders& folders, SoundTableModel& model) {
    // Cleared first, so a missing or unreadable file leaves an empty list as well as the error.
    model.ObjectList.clear();
    std::string content;
    if (auto error = ReadNamedFile(folders.ProgramFolder, ObjectTableFileName, content))
        return error;
    model.ObjectList = LoadObjectTable(content);
    return std::nullopt;
}

std::string CurrentLetterTag(std::string_view letter) {
    // Example: letter "ab" gives "#ab", and the empty letter gives "##".
    return letter.empty() ? std::string("##") : "#" + std::string(letter);
}

std::string StripLetterTags(std::string_view line) {
    // Writing no rows back cuts the line before its first tag, found by the letter commands'
    // own rule.
    return ApplyWadListToLine(line, {}).Line;
}

bool HasLetterMark(std::string_view entry) {
    // The entry must be strictly longer than the mark, so an entry that is only the mark is not
    // counted as marked.
    return entry.size() > LetterMark.size() &&
           entry.substr(entry.size() - LetterMark.size()) == LetterMark;
}

// Must run after LiText changes or after the letter changes, so the marks and ticks follow the
// lines.
bool RefreshLetterMarks(SoundTableModel& model, int index, std::string_view letter,
                        bool ckLoadSAM) {
    const std::string tag = CurrentLetterTag(letter);
    bool letterUnused = true;
    for (std::size_t i = 0; i < model.SoundList.size(); ++i) {
        // Index -1 visits every entry; any other index visits only that entry.
        if (index != -1 && static_cast<int>(i) != index)
            continue;
        SoundListItem& item = model.SoundList[i];
        // The old mark and tick are removed first, so repeated refreshes never stack marks.
        // Entries without a line stay cleared.
        if (HasLetterMark(item.Text))
            item.Text.resize(item.Text.size() - LetterMark.size());
        item.Ticked = false;

        if (i >= model.LiText.size())
            continue;
        std::string& line = model.LiText[i];
        // Tags are looked for in the tag area only: a "#" inside a sample or the name is no tag.
        const std::size_t tagsFrom = TagAreaOfLine(line).From;
        // Only the current letter's own tag can clear LetterUnused; a match on the global tag
        // below does not.
        bool carries = line.find(tag, tagsFrom) != std::string::npos;
        if (carries && !ckLoadSAM)
            letterUnused = false;
        if (!carries && model.ShowGlobalSounds)
            carries = line.find(GlobalTag, tagsFrom) != std::string::npos;
        if (!carries)
            continue;
        // A protected sound keeps no tags: its line in LiText is cut before the first tag and its
        // entry stays unticked.
        if (IsEmptySound(model, static_cast<int>(i))) {
            line = StripLetterTags(line);
            continue;
        }
        item.Text += LetterMark;
        item.Ticked = true;
    }
    return letterUnused;
}

int ProtectedSoundFallback(int index) {
    // Example: 186 falls back to 184, and any other index such as 27 falls back to 26.
    return index == 186 ? 184 : index - 1;
}

const std::string& LineAt(const std::vector<std::string>& lines, int soundId) {
    // A function-local static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (soundId < 0 || static_cast<std::size_t>(soundId) >= lines.size())
        return empty;
    return lines[static_cast<std::size_t>(soundId)];
}

namespace {

// Characters `from` (1-based) on, `count` of them, of a fixed field; blanks beyond its end.
std::string FieldPart(const std::string& field, std::size_t from, std::size_t count) {
    // `from` counts from 1. A start beyond the field yields blanks only, e.g. VolField "VOL05   "
    // with from 4 and count 2 gives "05".
    std::string part = from - 1 < field.size() ? field.substr(from - 1, count) : std::string();
    part.resize(count, ' ');
    return part;
}

std::string BoxValue(std::string text) {
    // A field of two blanks means no value, and the box shows it empty.
    return text == "  " ? std::string() : text;
}

bool SlotSet(const std::string& slot) {
    // An empty slot and a two-blank slot both count as unset.
    return !slot.empty() && slot != "  ";
}

} // namespace

LineFieldValues LineFieldsOf(const SoundLineRecord& record) {
    LineFieldValues v;
    // The names stop at the first empty slot, so names kept only in FullSampleNames are not
    // listed.
    for (const std::string& name : record.SampleNames) {
        if (name.empty())
            break;
        v.Samples.push_back(name);
    }
    v.Vol = BoxValue(FieldPart(record.VolField, 4, 2));
    v.Ch = BoxValue(FieldPart(record.ChField, 3, 2));
    // PIT takes three characters to hold a sign: "PIT-05" gives "-05", while "PIT05   " gives "05
    // " and is then trimmed to "05".
    v.Pit = BoxValue(TrimTrailingSpaces(FieldPart(record.PitField, 4, 3)));
    v.Rad = BoxValue(FieldPart(record.RadField, 4, 2));
    v.P = SlotSet(record.FlagP);
    v.V = SlotSet(record.FlagV);
    v.L = SlotSet(record.FlagL);
    if (SlotSet(record.FlagRN)) {
        // Any set RN slot other than "R " reads as N.
        if (record.FlagRN == "R ")
            v.R = true;
        else
            v.N = true;
    }
    return v;
}

std::vector<std::string> WadListRows(std::string_view letters, const SoundTableModel& model,
                                     std::string_view currentLetter, std::string_view currentWad) {
    std::vector<std::string> rows;
    std::size_t p = letters.find('#');
    while (p != std::string_view::npos) {
        // A tag ends at the next "#" or blank, so "#ab#cd" and "#ab #cd" both give the letters
        // "ab" and "cd".
        std::size_t end = letters.find_first_of("# ", p + 1);
        if (end == std::string_view::npos)
            end = letters.size();
        const std::string_view letter = letters.substr(p + 1, end - p - 1);
        std::string row = "#" + std::string(letter) + " - ";
        auto found = std::find(model.LiLett.begin(), model.LiLett.end(), letter);
        const auto at = static_cast<std::size_t>(found - model.LiLett.begin());
        // The first reference with the letter is used, but only when its index also has a title in
        // CbWAD.
        if (found != model.LiLett.end() && at < model.CbWAD.size())
            row += model.CbWAD[at];
        else if (letter == currentLetter)
            row += currentWad;
        else
            row += "**NO REF**";
        rows.push_back(std::move(row));
        // Searching again from p+1 moves on to the next "#", which is where the tag just read
        // ended when tags are written back to back.
        p = letters.find('#', p + 1);
    }
    return rows;
}

int WadListSelection(const std::vector<std::string>& rows, std::string_view currentLetter) {
    // Without a current letter, no row is selected.
    if (currentLetter.empty())
        return -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        // Compares the characters just after the row's leading "#", so the letter "ab" selects
        // "#ab - Title"; the first matching row wins.
        if (row.size() >= currentLetter.size() &&
            std::string_view(row).substr(1, currentLetter.size()) == currentLetter)
            return static_cast<int>(r);
    }
    return -1;
}

} // namespace bruitel
