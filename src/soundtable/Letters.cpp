#include "soundtable/Letters.h"

#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <algorithm>

namespace bruitel {

namespace {

constexpr std::string_view RowSeparator = " - ";

bool IsTagEnd(char c) {
    return c == '#' || c == ' ' || c == '\t';
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string Tag(std::string_view letter) {
    return "#" + std::string(letter);
}

// The row up to its first " - " (the "#" and the letter), or the whole row.
std::string_view TagPartOfRow(std::string_view row) {
    return row.substr(0, row.find(RowSeparator));
}

const std::string& ItemOr(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

const TwoLanguageText LetterTitle{"Letter", "Lettre"};

// The position of the first tag of a line, in its tag area as the line codec reads it (never
// inside the name or the sample list); npos when it holds none.
std::size_t FirstTagPosition(std::string_view line) {
    const std::size_t from = TagAreaOfLine(line).From;
    return from >= line.size() ? std::string_view::npos : line.find('#', from);
}

} // namespace

std::string_view AppendedTagSeparator(std::string_view line) {
    // Glued to the last sample, or after a blank, a tag would be read as a sample name by the
    // level editor's tool; glued to a flag it would hide the flag.
    if (TagAreaOfLine(line).EndsInSampleList)
        return "\t";
    if (!line.empty() && !IsBlankOrTab(line.back()))
        return " ";
    return {};
}

std::string WordsBesideTags(std::string_view line, std::size_t from) {
    std::string words;
    for (std::size_t i = from; i < line.size();) {
        if (IsBlankOrTab(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < line.size() && !IsTagEnd(line[j]))
            ++j;
        if (line[i] != '#') {
            if (!words.empty())
                words += ' ';
            words += line.substr(i, j - i);
        }
        i = j;
    }
    return words;
}

namespace {

// The separator before a tag that the SAM and WAS loads and the import append: a TAB when the
// line ends in its sample list (as AppendedTagSeparator), one blank when the line holds a "#"
// (so after a TAB too), none after a blank or a TAB, else one blank (glued to a flag it would
// hide the flag).
std::string_view AddedTagSeparator(std::string_view line) {
    if (TagAreaOfLine(line).EndsInSampleList)
        return "\t";
    if (line.find('#') != std::string_view::npos)
        return " ";
    return AppendedTagSeparator(line);
}

// True when the tag area of the line holds `text` (a plain substring test there).
bool TagAreaHolds(std::string_view line, std::string_view text) {
    const std::size_t from = TagAreaOfLine(line).From;
    return from < line.size() && line.substr(from).find(text) != std::string_view::npos;
}

// A record without its letter tags: what a letter command must leave as it was.
SoundLineRecord Untagged(SoundLineRecord record) {
    record.Letters.clear();
    return record;
}

// The first of the ways to write a letter edit into the line read as `record` that leaves
// everything but the tags reading as before: the edits of the raw text in order, then the line
// rebuilt from its record with `letters` as its tags. A raw edit can change how the text around
// the tag reads: a tag that ended the sample list or stood among a value's characters lets the
// words after it into them, and a line without sample must go on starting with a tag to keep its
// other text out of the sample list. When no way keeps the rest (a line without sample left
// without any tag: its text then stands where the sample list starts), the first raw edit.
std::string KeepingTheRest(const SoundLineRecord& record, const std::vector<std::string>& edits,
                           const std::string& letters) {
    const SoundLineRecord rest = Untagged(record);
    for (const std::string& edit : edits) {
        if (Untagged(ParseSoundLine(edit)) == rest)
            return edit;
    }
    SoundLineRecord retagged = record;
    retagged.Letters = letters;
    std::string rebuilt = RebuildSoundLine(retagged);
    if (Untagged(ParseSoundLine(rebuilt)) == rest)
        return rebuilt;
    return edits.front();
}

// A Letters field without the first whole tag "#" + letter and one blank beside it.
std::string WithoutTag(std::string letters, std::string_view letter) {
    const std::size_t p = FindLetterTag(letters, letter);
    if (p == std::string::npos)
        return letters;
    std::size_t start = p;
    std::size_t end = p + 1 + letter.size();
    if (end < letters.size() && letters[end] == ' ')
        ++end;
    else if (start > 0 && letters[start - 1] == ' ')
        --start;
    letters.erase(start, end - start);
    return letters;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Current reference

std::optional<WadReference> FindReferenceByWadName(const std::vector<std::string>& titles,
                                                   const std::vector<std::string>& letters,
                                                   const std::vector<std::string>& wadNames,
                                                   std::string_view wadName) {
    const auto it = std::find(wadNames.begin(), wadNames.end(), wadName);
    if (it == wadNames.end())
        return std::nullopt;
    const auto i = static_cast<std::size_t>(it - wadNames.begin());
    return WadReference{ItemOr(titles, i), ItemOr(letters, i), *it};
}

ColorValue NextWadSelectorColour(ColorValue current) {
    return current == WadSelectorColour ? WadSelectorBlinkColour : WadSelectorColour;
}

bool HasWadReference(std::string_view wadName, std::string_view letter) {
    return !wadName.empty() && !letter.empty();
}

MessageText NoWadReferenceMessage(const TwoLanguageText& title) {
    return Exclamation(
        {"Select a WAD/Letter reference first", "Sélectionnez d'abord une référence WAD/Lettre"},
        title);
}

bool LoadButtonsVisibleAfterRefresh(bool visibleBefore, bool fullRefresh, bool wadFunctionsShown,
                                    bool letterUnused) {
    bool visible = visibleBefore;
    if (fullRefresh && wadFunctionsShown)
        visible = true;
    if (!letterUnused)
        visible = false;
    return visible;
}

// ---------------------------------------------------------------------------------------
// Tags on a line

std::size_t FindLetterTag(std::string_view text, std::string_view letter, std::size_t from) {
    if (letter.empty())
        return std::string_view::npos;
    for (std::size_t p = text.find('#', from); p != std::string_view::npos;
         p = text.find('#', p + 1)) {
        const std::size_t end = p + 1 + letter.size();
        if (text.substr(p + 1, letter.size()) == letter &&
            (end == text.size() || IsTagEnd(text[end])))
            return p;
    }
    return std::string_view::npos;
}

bool AddLetterToLine(std::string& line, std::string_view letter) {
    if (letter.empty())
        return false;
    if (TagAreaHolds(line, GlobalTag) || TagAreaHolds(line, Tag(letter)))
        return false;
    AppendLetterTag(line, letter);
    return true;
}

void AppendLetterTag(std::string& line, std::string_view letter) {
    if (letter.empty())
        return;
    const std::string tag = Tag(letter);
    const SoundLineRecord record = ParseSoundLine(line);
    const std::string usual = line + std::string(AddedTagSeparator(line)) + tag;
    line =
        KeepingTheRest(record, {usual}, record.Letters.empty() ? tag : record.Letters + " " + tag);
}

std::string LetterOfWadRow(std::string_view row) {
    if (row.empty())
        return {};
    const std::size_t d = row.find(RowSeparator, 1);
    return std::string(row.substr(1, d == std::string_view::npos ? std::string_view::npos : d - 1));
}

std::string MakeWadRow(std::string_view letter, std::string_view wadName) {
    return Tag(letter) + std::string(RowSeparator) + std::string(wadName);
}

namespace {

// The line cut before its first tag, `tags` written in their place (the first after the
// separator of AppendedTagSeparator, the others one blank apart), then the words that stood
// after the first tag and are no tags; the rest of the line is kept as ApplyWadListToLine says.
TaggedLine WithTags(std::string_view line, const std::vector<std::string>& tags) {
    const std::size_t firstTag = FirstTagPosition(line);
    TaggedLine out{std::string(line.substr(0, firstTag)), {}};
    // The words after the first tag that are no tags (a flag or a value written after the tags)
    // are kept, after the new tags.
    const std::string words = WordsBesideTags(line, firstTag);
    bool first = true;
    for (const std::string& tag : tags) {
        if (first) {
            out.Line += AppendedTagSeparator(out.Line);
        } else {
            out.Line += ' ';
            out.Letters += ' ';
        }
        out.Line += tag;
        out.Letters += tag;
        first = false;
    }
    if (!words.empty()) {
        out.Line += AppendedTagSeparator(out.Line);
        out.Line += words;
    }
    out.Line = KeepingTheRest(ParseSoundLine(line), {out.Line}, out.Letters);
    return out;
}

} // namespace

TaggedLine ApplyWadListToLine(std::string_view line, const std::vector<std::string>& rows) {
    std::vector<std::string> tags;
    for (const std::string& row : rows) {
        const std::size_t h = row.find('#');
        if (h == std::string::npos)
            continue;
        const std::size_t d = row.find(RowSeparator, h);
        tags.push_back(row.substr(h, d == std::string::npos ? 2 : d - h));
    }
    return WithTags(line, tags);
}

std::string ReplaceLineTags(std::string_view line, std::string_view letters) {
    const std::vector<std::string_view> words = WordsBetweenBlanks(letters);
    return WithTags(line, std::vector<std::string>(words.begin(), words.end())).Line;
}

HandLetterEdit AddLetterByHand(std::string_view line, const std::vector<std::string>& rows,
                               std::string_view letter, std::string_view wadName) {
    HandLetterEdit edit;
    edit.Rows = rows;
    if (letter.empty()) {
        edit.Refusal = LetterEditRefusal::NoWadReference;
        return edit;
    }
    const std::string tag = Tag(letter);
    for (const std::string& row : rows) {
        const bool global = LetterOfWadRow(row) == "g";
        // Only the tag part is tested, so a title that happens to hold "#ab" does not count.
        if (global || TagPartOfRow(row).find(tag) != std::string_view::npos) {
            edit.Refusal = LetterEditRefusal::AlreadyAllocated;
            edit.UntickEntry = global;
            return edit;
        }
    }
    edit.Rows.push_back(MakeWadRow(letter, wadName));
    edit.SelectedRow = static_cast<int>(edit.Rows.size()) - 1;
    edit.Result = ApplyWadListToLine(line, edit.Rows);
    return edit;
}

HandLetterEdit RemoveLetterByHand(std::string_view line, const std::vector<std::string>& rows,
                                  int selectedRow) {
    HandLetterEdit edit;
    edit.Rows = rows;
    if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= rows.size()) {
        edit.Refusal = LetterEditRefusal::NoRowSelected;
        return edit;
    }
    const auto selected = static_cast<std::size_t>(selectedRow);
    if (TagPartOfRow(rows[selected]).find(GlobalTag) != std::string_view::npos) {
        edit.Refusal = LetterEditRefusal::GlobalTagNotRemovable;
        edit.SelectedRow = selectedRow;
        return edit;
    }
    edit.Rows.erase(edit.Rows.begin() + static_cast<std::ptrdiff_t>(selected));
    edit.Result = ApplyWadListToLine(line, edit.Rows);
    return edit;
}

// ---------------------------------------------------------------------------------------
// Letters on the sounds of the selected object

std::vector<std::size_t> ObjectSoundIds(const std::vector<std::string>& items,
                                        std::size_t lineCount) {
    std::vector<std::size_t> ids;
    for (const std::string& item : items) {
        std::size_t i = 0;
        while (i < item.size() && item[i] == ' ')
            ++i;
        // The value stops growing once it names no loaded line, so a long item cannot overflow.
        const std::size_t cap = lineCount;
        std::size_t value = 0;
        std::size_t digits = 0;
        for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i, ++digits)
            value = std::min(cap, value * 10 + static_cast<std::size_t>(item[i] - '0'));
        while (i < item.size() && item[i] == ' ')
            ++i;
        if (digits == 0 || i != item.size() || value >= lineCount)
            continue;
        ids.push_back(value);
    }
    return ids;
}

ObjectLinesEdit AddLetterToObjectLines(std::vector<std::string>& lines,
                                       const std::vector<std::string>& items,
                                       std::string_view letter) {
    ObjectLinesEdit edit{ObjectSoundIds(items, lines.size()), {}};
    if (letter.empty())
        return edit;
    const std::string tag = Tag(letter);
    for (std::size_t id : edit.Ids) {
        SoundLineRecord record = ParseSoundLine(lines[id]);
        if (record.Letters.find(tag) != std::string::npos)
            continue;
        record.Letters += " " + tag;
        lines[id] = RebuildSoundLine(record);
        edit.Changed.push_back(id);
    }
    return edit;
}

ObjectLinesEdit RemoveLetterFromObjectLines(std::vector<std::string>& lines,
                                            const std::vector<std::string>& items,
                                            std::string_view letter) {
    ObjectLinesEdit edit{ObjectSoundIds(items, lines.size()), {}};
    for (std::size_t id : edit.Ids) {
        SoundLineRecord record = ParseSoundLine(lines[id]);
        std::string& letters = record.Letters;
        const std::size_t p = FindLetterTag(letters, letter);
        if (p == std::string::npos)
            continue;
        std::size_t start = p;
        std::size_t end = p + 1 + letter.size();
        if (start > 0 && letters[start - 1] == ' ')
            --start;
        if (end < letters.size() && letters[end] == ' ')
            ++end;
        letters.erase(start, end - start);
        letters = TrimTrailingSpaces(letters);
        lines[id] = RebuildSoundLine(record);
        edit.Changed.push_back(id);
    }
    return edit;
}

// ---------------------------------------------------------------------------------------
// "Remove letter from every lines"

bool RemoveLetterTag(std::string& line, std::string_view letter) {
    const std::size_t p = FindLetterTag(line, letter, TagAreaOfLine(line).From);
    if (p == std::string::npos)
        return false;
    std::size_t start = p;
    std::size_t end = p + 1 + letter.size();
    const bool tagFollows = end < line.size() && line[end] == '#';
    // One separator goes with the tag: the blank before it, or, after the line's own TAB, the
    // blank after it. A tag glued to a word or followed by another tag leaves no separator.
    const char before = start > 0 ? line[start - 1] : '\t';
    if (!tagFollows) {
        if (before == ' ')
            --start;
        else if (before == '\t' && end < line.size() && line[end] == ' ')
            ++end;
    }
    std::string usual = line;
    usual.erase(start, end - start);
    std::string alone = line;
    alone.erase(p, 1 + letter.size());
    std::string blank = line;
    blank.replace(p, 1 + letter.size(), " ");
    const SoundLineRecord record = ParseSoundLine(line);
    line = KeepingTheRest(record, {usual, alone, blank}, WithoutTag(record.Letters, letter));
    return true;
}

std::vector<std::size_t> RemoveLetterFromEveryLine(std::vector<std::string>& lines,
                                                   std::string_view letter) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (RemoveLetterTag(lines[i], letter))
            changed.push_back(i);
    }
    return changed;
}

MessageText RemoveAllQuestion(std::string_view letterUtf8) {
    const std::string letter(letterUtf8);
    return {{"Remove all [#" + letter + "] from Sound ID list",
             "Enlever toutes les lettres [#" + letter + "] de la liste ID Sons"},
            {"Remove all", "Enlever tout"},
            MessageIconKind::Question,
            MessageButtonsKind::OkCancel};
}

// ---------------------------------------------------------------------------------------
// Messages of the hand and object commands

MessageText AlreadyAllocatedMessage() {
    return Exclamation(
        {"WAD (letter) already allocated to this sound", "WAD (lettre) déjà assigné à ce son"},
        {"Add", "Ajouter"});
}

MessageText SelectLetterInListMessage() {
    return Exclamation(
        {"Select a letter in the [Assigned WADs] list", "Sélectionner une lettre dans la liste"},
        {"Remove", "Enlever"});
}

MessageText GlobalTagNotRemovableMessage() {
    return Exclamation(
        {"Letter [#g] shoudn't be removed", "La Lettre [#g] ne peut pas être retirée"},
        {"Remove", "Enlever"});
}

MessageText ObjectSelectedMessage(bool adding) {
    return {{"An object is selected. Modification not authorized",
             "Un objet est sélectionné. Modification non autorisée"},
            adding ? TwoLanguageText{"Add letter", "Ajout lettre"}
                   : TwoLanguageText{"Romove letter", "Suppression lettre"},
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

MessageText HandEditMessage(LetterEditRefusal refusal, const TwoLanguageText& noReferenceTitle) {
    switch (refusal) {
    case LetterEditRefusal::NoWadReference:
        return NoWadReferenceMessage(noReferenceTitle);
    case LetterEditRefusal::AlreadyAllocated:
        return AlreadyAllocatedMessage();
    case LetterEditRefusal::NoRowSelected:
        return SelectLetterInListMessage();
    case LetterEditRefusal::GlobalTagNotRemovable:
        return GlobalTagNotRemovableMessage();
    case LetterEditRefusal::None:
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Letter replacement

LetterCheck ValidateLetter(std::string_view typed, std::string_view currentLetter,
                           const std::vector<std::string>& letters,
                           const std::vector<std::string>& titles) {
    LetterCheck check;
    std::string letter(typed);
    if (!letter.empty()) {
        if (letter[0] == ' ')
            letter.clear();
        else if (letter[0] == '#')
            letter = letter.substr(1, 2);
        else if (letter.size() > 2)
            letter.resize(2);
    }
    check.Letter = letter;
    check.InputText = letter;

    if (letter.empty()) {
        check.Messages.push_back(LetterRefusal::EmptyLetter);
        return check;
    }
    if (letter.size() < 2) {
        check.Messages.push_back(LetterRefusal::TooShort);
        return check;
    }
    const bool forbidden = std::any_of(letter.begin(), letter.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '"' || c == '#' || c == ' ' || u < 0x20 || u == 0x7F;
    });
    if (forbidden) {
        check.Messages.push_back(LetterRefusal::ForbiddenCharacter);
        check.InputText.clear();
        return check;
    }
    if (letter[0] == 'g') {
        check.Messages.push_back(LetterRefusal::StartsWithG);
        check.InputText.clear();
        return check;
    }
    // The same letter is only a warning: the current letter is normally a reference's letter,
    // which the next check refuses.
    if (letter == currentLetter)
        check.Messages.push_back(LetterRefusal::SameAsCurrent);
    const auto used = std::find(letters.begin(), letters.end(), letter);
    if (used != letters.end()) {
        check.Messages.push_back(LetterRefusal::AlreadyUsed);
        check.UsedByTitle = ItemOr(titles, static_cast<std::size_t>(used - letters.begin()));
        check.InputText.clear();
        return check;
    }
    check.Ok = true;
    return check;
}

MessageText LetterRefusalMessage(LetterRefusal refusal, std::string_view letterUtf8,
                                 std::string_view titleUtf8) {
    switch (refusal) {
    case LetterRefusal::EmptyLetter:
        return Exclamation({"Type a 'Replace by' letter", "Entrer une lettre de remplacement"},
                           {"Replace", "Remplacer"});
    case LetterRefusal::TooShort:
        return Exclamation(
            {"The letter must be 2 characters long", "La lettre doit faire 2 caractères"},
            LetterTitle);
    case LetterRefusal::ForbiddenCharacter:
        return Exclamation({"The letter cannot contain a double quote, a #, a blank or a TAB",
                            "La lettre ne peut pas contenir de guillemet, de #, d'espace ou de "
                            "tabulation"},
                           LetterTitle);
    case LetterRefusal::StartsWithG:
        return Exclamation(
            {"Letter starting by [#g] not authorized", "Lettre commençant par [#g] non autorisée"},
            LetterTitle);
    case LetterRefusal::SameAsCurrent:
        return Exclamation({"Same Replace letter as Wad letter",
                            "Lettre de remplacement identique à la lettre du Wad"},
                           LetterTitle);
    case LetterRefusal::AlreadyUsed: {
        const std::string letter(letterUtf8);
        const std::string title(titleUtf8);
        return Exclamation({"The letter [#" + letter + "] is already used for [" + title + "]",
                            "La lettre [#" + letter + "] est déjà assignée à [" + title + "]"},
                           LetterTitle);
    }
    }
    return {};
}

MessageText ReplaceLetterQuestion(std::string_view oldLetterUtf8, std::string_view newLetterUtf8,
                                  std::string_view wadNameUtf8) {
    const std::string oldLetter(oldLetterUtf8);
    const std::string newLetter(newLetterUtf8);
    const std::string wad(wadNameUtf8);
    return {{"Replace #" + oldLetter + " letter by #" + newLetter +
                 " for all the sounds of the wad [" + wad + "]\n" +
                 "Don't forget to apply modifications to sounds.txt to validate the new letter",
             "Remplacer la lettre #" + oldLetter + " par #" + newLetter +
                 " pour tous les sons du wad [" + wad + "]\n" +
                 "N'oubliez pas d'appliquer les modifications à sounds.txt pour valider la "
                 "nouvelle lettre"},
            {"Replace", "Remplacer"},
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

bool ReplaceFirstLetterTag(std::string& line, std::string_view oldLetter,
                           std::string_view newLetter) {
    if (oldLetter.empty())
        return false;
    const std::string oldTag = Tag(oldLetter);
    const std::size_t from = TagAreaOfLine(line).From;
    const std::size_t p = from < line.size() ? line.find(oldTag, from) : std::string::npos;
    if (p == std::string::npos)
        return false;
    line.replace(p, oldTag.size(), Tag(newLetter));
    return true;
}

bool ReplaceLetterTag(std::string& line, std::string_view oldLetter, std::string_view newLetter) {
    const std::size_t p = FindLetterTag(line, oldLetter, TagAreaOfLine(line).From);
    if (p == std::string::npos)
        return false;
    line.replace(p, 1 + oldLetter.size(), Tag(newLetter));
    return true;
}

LetterReplacement ReplaceLetter(const std::vector<std::string>& lines,
                                const std::vector<std::string>& titles,
                                const std::vector<std::string>& letters,
                                const std::vector<std::string>& wadNames,
                                std::string_view oldLetter, std::string_view newLetter) {
    LetterReplacement out{lines, letters, {}, {}};
    if (!oldLetter.empty()) {
        for (std::size_t i = 0; i < out.Lines.size(); ++i) {
            if (ReplaceFirstLetterTag(out.Lines[i], oldLetter, newLetter))
                out.ChangedLines.push_back(i);
        }
        for (std::string& letter : out.Letters) {
            if (letter == oldLetter)
                letter = std::string(newLetter);
        }
    }
    out.UserReferenceFile = UserReferenceFileContent(titles, out.Letters, wadNames);
    return out;
}

std::string UserReferenceFileContent(const std::vector<std::string>& titles,
                                     const std::vector<std::string>& letters,
                                     const std::vector<std::string>& wadNames) {
    std::vector<WadReference> user;
    for (std::size_t i = BuiltInReferenceCount; i < wadNames.size(); ++i)
        user.push_back({ItemOr(titles, i), ItemOr(letters, i), wadNames[i]});
    return FormatReferenceFile(user);
}

Status WriteUserReferenceFile(const std::filesystem::path& programFolder,
                              std::string_view content) {
    const std::filesystem::path file =
        FindExisting(programFolder, UserReferenceFileName)
            .value_or(programFolder / std::string(UserReferenceFileName));
    return WriteFileAtomic(file, content);
}

MessageText UserReferencesNotSavedMessage(std::string_view fileUtf8, const TwoLanguageText& title) {
    const std::string file(fileUtf8);
    return {{"The WAD references could not be saved to the file\n" + file,
             "Les références WAD n'ont pas pu être enregistrées dans le fichier\n" + file},
            title,
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

} // namespace bruitel
