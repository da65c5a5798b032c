/*
 * Serves the reference dialog: the rows of its list, the check of a WAD reference, the edits of
 * the model's reference lists and of the sound lines that carry a letter, and its bilingual
 * messages. LiMap (WAD names), LiLett (letters) and CbWAD (titles) are parallel lists sharing one
 * index, built-in references first, read through ItemOr so that a short list gives empty text.
 * CbTWad holds only user references, at the list index less BuiltInReferenceCount. ModifyReference
 * and DeleteReference record the reference as it stood in UnappliedReferenceEdits before changing
 * anything, and return the indexes of the LiText lines they rewrote.
 */
#include "soundtable/References.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Letters.h"

#include <algorithm>

namespace bruitel {

namespace {

// An index past the end of a list reads as the static empty string. A list shorter than LiMap
// therefore gives empty fields instead of going out of range, and the returned reference stays
// valid after the call.
const std::string& ItemOr(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// Only pads and never cuts: "ab" at width 4 gives "ab  ", while "abcde" stays whole. ReferenceRow
// cuts the WAD column itself before padding it.
std::string Padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

// The cast to unsigned char keeps bytes of 0x80 and up (UTF-8 sequences) out of the test. Only the
// bytes below 0x20 (TAB, CR, LF and the like) and DEL count as control characters.
bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool HasAny(std::string_view text, bool (*test)(char)) {
    return std::any_of(text.begin(), text.end(), test);
}

// Looks only at the first character for a plain blank. A title starting with a TAB passes here and
// is refused later by the control-character test.
bool BlankOrEmpty(std::string_view text) {
    return text.empty() || text.front() == ' ';
}

// ASCII letters only, so that ".WAD" or ".Wad" is found as ".wad". Other bytes stay as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// An index past the end is ignored, so a parallel list shorter than LiMap is left untouched.
template <class T> void EraseAt(std::vector<T>& list, std::size_t i) {
    if (i < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Grows a short list with empty values first. A list of size 2 written at index 4 becomes size 5,
// with entries 2 and 3 empty.
template <class T> void SetAt(std::vector<T>& list, std::size_t i, T value) {
    if (list.size() <= i)
        list.resize(i + 1);
    list[i] = std::move(value);
}

// The titles of the letter refusals and of the dialog's information messages.
const TwoLanguageText LetterTitle{"Letter", "Lettre"};
const TwoLanguageText ReferenceTitle{"Reference", "Référence"};

} // namespace

// ---------------------------------------------------------------------------------------
// Rows

std::string ReferenceRow(std::string_view wadName, std::string_view letter,
                         std::string_view title) {
    // Cuts the WAD name to the column: a 30-byte name keeps its first 25 bytes. After the cut the
    // size is at most the width, so the subtraction below cannot wrap; a 10-byte name gets 15
    // blanks.
    std::string row(wadName.substr(0, ReferenceRowWadWidth));
    row.append(ReferenceRowWadWidth - row.size(), ' ');
    row += Padded(letter, ReferenceRowLetterWidth);
    row += title;
    return row;
}

std::vector<std::string> ReferenceRows(const SoundTableModel& model) {
    std::vector<std::string> rows;
    rows.reserve(model.LiMap.size());
    // One row per LiMap entry, so LiLett or CbWAD entries beyond LiMap's length are never shown.
    for (std::size_t i = 0; i < model.LiMap.size(); ++i)
        rows.push_back(
            ReferenceRow(model.LiMap[i], ItemOr(model.LiLett, i), ItemOr(model.CbWAD, i)));
    return rows;
}

WadReference ReferenceAt(const SoundTableModel& model, std::size_t index) {
    return {ItemOr(model.CbWAD, index), ItemOr(model.LiLett, index), ItemOr(model.LiMap, index)};
}

// The index is an int so that a negative one, such as -1 for no picked row, fails the first test.
// The cast to size_t is only reached once the index is known to be non-negative.
bool IsUserReferenceIndex(const SoundTableModel& model, int index) {
    return index >= static_cast<int>(BuiltInReferenceCount) &&
           static_cast<std::size_t>(index) < model.LiMap.size();
}

// ---------------------------------------------------------------------------------------
// Inputs

std::string NormaliseLetterInput(std::string_view text) {
    // Only one "#" is dropped: "#ab" gives "ab", "##a" gives "#a", "#" gives "", and "abc" gives
    // "ab".
    if (!text.empty() && text.front() == '#')
        return std::string(text.substr(1, 2));
    return std::string(text.substr(0, 2));
}

std::string WadBaseName(std::string_view path) {
    // Takes the last separator of either kind, so "C:\wads\Doom.WAD" gives the file name
    // "Doom.WAD".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    // Finds the first ".wad" anywhere in the lower-cased name: "Doom.WAD" gives "Doom", with its
    // own case kept, and "a.wad.bak" gives "a". With a dot at 0, as in ".wad", nothing stands
    // before it and the result is empty.
    const std::size_t dot = lower.find(".wad");
    if (dot == std::string::npos || dot == 0)
        return {};
    return std::string(name.substr(0, dot));
}

// ---------------------------------------------------------------------------------------
// The check

ReferenceCheck ValidateReference(ReferenceMode mode, const WadReference& inputs,
                                 std::string_view selectedWad, std::string_view selectedLetter,
                                 const SoundTableModel& model,
                                 const std::filesystem::path& wadsFolder) {
    ReferenceCheck check;
    // Writes the refusal into check itself and returns a copy of it, so the OtherLetter or
    // OtherWadName set just before a call is carried out with the refusal.
    const auto refuse = [&check](ReferenceRefusal refusal, ReferenceField focus) {
        check.Refusal = refusal;
        check.Focus = focus;
        return check;
    };
    const std::string& wad = inputs.WadName;
    const std::string& letter = inputs.Letter;
    const std::string& title = inputs.Title;

    if (BlankOrEmpty(wad))
        return refuse(ReferenceRefusal::BadWadName, ReferenceField::WadName);
    // The name is written between double quotes in Bruitel.paw and looked for in the WADs
    // folder: it can hold no quote, and nothing that would lead out of that folder.
    if (wad.find('"') != std::string::npos)
        return refuse(ReferenceRefusal::WadNameCharacters, ReferenceField::WadName);
    // The name is tested with ".was" appended, the form that is looked up in the folder.
    if (!IsPlainFileName(wad + ".was")) {
        // A name Windows keeps for a device is refused with its own reason, unless it also
        // holds what no file name may hold.
        const bool device = IsWindowsDeviceName(wad) && IsPlainFileName("x" + wad + ".was");
        return refuse(device ? ReferenceRefusal::WadNameDevice
                             : ReferenceRefusal::WadNameCharacters,
                      ReferenceField::WadName);
    }
    // The ".was" file is checked before the ".sam" file, so a WAD missing both is reported as
    // missing its ".was" file.
    if (!FindExisting(wadsFolder, wad + ".was"))
        return refuse(ReferenceRefusal::NoWasFile, ReferenceField::WadName);
    if (!FindExisting(wadsFolder, wad + ".sam"))
        return refuse(ReferenceRefusal::NoSamFile, ReferenceField::WadName);

    // size() counts bytes. A leading blank is refused here as a length fault, so " a" gets
    // LetterLength and not LetterCharacters.
    if (letter.size() != 2 || letter.front() == ' ')
        return refuse(ReferenceRefusal::LetterLength, ReferenceField::Letter);
    // A tag runs to the next "#", blank or TAB, and the record files cannot carry a quote.
    if (HasAny(letter, [](char c) { return c == '"' || c == '#' || c == ' ' || IsControl(c); }))
        return refuse(ReferenceRefusal::LetterCharacters, ReferenceField::Letter);
    // Only the lower-case "g" is refused; "Ga" passes.
    if (letter.front() == 'g')
        return refuse(ReferenceRefusal::LetterStartsWithG, ReferenceField::Letter);

    if (BlankOrEmpty(title))
        return refuse(ReferenceRefusal::BadTitle, ReferenceField::Title);
    if (HasAny(title, [](char c) { return c == '"' || IsControl(c); }))
        return refuse(ReferenceRefusal::TitleCharacters, ReferenceField::Title);

    // In modify mode an unchanged WAD name is not searched, or the reference being changed would
    // find itself. The search covers built-in references too, and the first match is named.
    if (mode == ReferenceMode::Add || wad != selectedWad) {
        const auto used = std::find(model.LiMap.begin(), model.LiMap.end(), wad);
        if (used != model.LiMap.end()) {
            // Read through ItemOr: if LiLett is shorter than LiMap at that index, the named letter
            // is empty.
            check.OtherLetter =
                ItemOr(model.LiLett, static_cast<std::size_t>(used - model.LiMap.begin()));
            return refuse(ReferenceRefusal::WadNameAssigned, ReferenceField::WadName);
        }
    }
    if (mode == ReferenceMode::Add || letter != selectedLetter) {
        // Bounded by LiMap's size, so a LiLett entry beyond the last WAD name is never compared.
        const std::size_t count = model.LiMap.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (ItemOr(model.LiLett, i) == letter) {
                check.OtherWadName = model.LiMap[i];
                return refuse(ReferenceRefusal::LetterAssigned, ReferenceField::Letter);
            }
        }
    }
    return check;
}

MessageText ReferenceRefusalMessage(ReferenceRefusal refusal, const WadReference& inputsUtf8,
                                    std::string_view otherUtf8, std::string_view wadsFolderUtf8,
                                    const TwoLanguageText& title) {
    const std::string& wad = inputsUtf8.WadName;
    const std::string& letter = inputsUtf8.Letter;
    const std::string other(otherUtf8);
    const std::string folder(wadsFolderUtf8);
    // None breaks out to the empty MessageText at the end; every other case returns its own
    // message.
    switch (refusal) {
    case ReferenceRefusal::None:
        break;
    case ReferenceRefusal::BadWadName:
        return Exclamation({"Type a correct WAD name or Choose it from a directory",
                            "Tapez un nom de WAD correct ou sélectionnez-le depuis le répertoire"},
                           title);
    case ReferenceRefusal::WadNameCharacters:
        return Exclamation({"A WAD name cannot contain a double quote, a \\, a / or a :",
                            "Un nom de WAD ne peut pas contenir de guillemet, de \\, de / ou de :"},
                           title);
    case ReferenceRefusal::WadNameDevice:
        return Exclamation({"A WAD name cannot be the name of a Windows device (CON, PRN, AUX, "
                            "NUL, COM1 to COM9, LPT1 to LPT9)",
                            "Un nom de WAD ne peut pas être le nom d'un périphérique Windows (CON, "
                            "PRN, AUX, NUL, COM1 à COM9, LPT1 à LPT9)"},
                           title);
    case ReferenceRefusal::NoWasFile:
        return Exclamation({"No [" + wad + ".WAS] File\nin " + folder,
                            "Aucun Fichier [" + wad + ".WAS]\ndans " + folder},
                           title);
    case ReferenceRefusal::NoSamFile:
        return Exclamation({"No [" + wad + ".SAM] File\nin " + folder,
                            "Aucun Fichier [" + wad + ".SAM]\ndans " + folder},
                           title);
    case ReferenceRefusal::LetterLength:
        return Exclamation(
            {"The letter must be 2 characters long", "La lettre doit faire 2 caractères"},
            LetterTitle);
    // Reuses the message that LetterRefusalMessage gives for a forbidden character.
    case ReferenceRefusal::LetterCharacters:
        return LetterRefusalMessage(LetterRefusal::ForbiddenCharacter);
    case ReferenceRefusal::LetterStartsWithG:
        return Exclamation(
            {"Letter starting by [#g] not authorized", "Lettre commençant par [#g] non autorisée"},
            LetterTitle);
    case ReferenceRefusal::BadTitle:
        return Exclamation({"Type a correct Title", "Tapez un titre correct"}, title);
    case ReferenceRefusal::TitleCharacters:
        return Exclamation({"A title cannot contain a double quote or a TAB",
                            "Un titre ne peut pas contenir de guillemet ou de tabulation"},
                           title);
    case ReferenceRefusal::WadNameAssigned:
        return Exclamation({"Wad Name [" + wad + "] already assigned to [#" + other,
                            "Nom de WAD [" + wad + "] déjà assigné à [#" + other + "]"},
                           title);
    case ReferenceRefusal::LetterAssigned:
        return Exclamation({"Letter #" + letter + " already assigned to [" + other + "]",
                            "Lettre #" + letter + " déjà assignée à [" + other + "]"},
                           title);
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Edits

void AddReference(SoundTableModel& model, const WadReference& reference) {
    // The lists are parallel: a list shorter than LiMap (never made so by the program) is
    // brought to its length first, so that the new entries share one index.
    const std::size_t index = model.LiMap.size();
    // resize also cuts a list that is longer than LiMap back to LiMap's length, so the four pushes
    // below land at one index. CbTWad is only appended to.
    model.LiLett.resize(index);
    model.CbWAD.resize(index);
    model.CbTWad.push_back(reference.WadName);
    model.LiMap.push_back(reference.WadName);
    model.LiLett.push_back(reference.Letter);
    model.CbWAD.push_back(reference.Title);
}

std::vector<std::size_t> ModifyReference(SoundTableModel& model, std::size_t index,
                                         const WadReference& reference) {
    std::vector<std::size_t> changed;
    // The check guarantees index is at least BuiltInReferenceCount, so the CbTWad index computed
    // below cannot wrap.
    if (!IsUserReferenceIndex(model, static_cast<int>(index)))
        return changed;
    const std::string oldLetter = ItemOr(model.LiLett, index);
    if (reference.Letter != oldLetter) {
        // The lines on disk keep the old letter until the changes are applied.
        model.UnappliedReferenceEdits.push_back({ReferenceAt(model, index), reference.Letter, 0});
        // With no old letter there is no tag to replace, yet the edit above is still recorded.
        if (!oldLetter.empty()) {
            for (std::size_t i = 0; i < model.LiText.size(); ++i) {
                // Only the lines where ReplaceLetterTag reports a change are returned.
                if (ReplaceLetterTag(model.LiText[i], oldLetter, reference.Letter))
                    changed.push_back(i);
            }
        }
    }
    SetAt(model.LiMap, index, reference.WadName);
    SetAt(model.LiLett, index, reference.Letter);
    SetAt(model.CbWAD, index, reference.Title);
    // For example, index BuiltInReferenceCount + 2 writes CbTWad[2].
    SetAt(model.CbTWad, index - BuiltInReferenceCount, reference.WadName);
    return changed;
}

std::vector<std::size_t> DeleteReference(SoundTableModel& model, std::size_t index) {
    std::vector<std::size_t> changed;
    if (!IsUserReferenceIndex(model, static_cast<int>(index)))
        return changed;
    // The lines on disk keep the deleted letter until the changes are applied.
    model.UnappliedReferenceEdits.push_back(
        {ReferenceAt(model, index), {}, index - BuiltInReferenceCount});
    // Read before the erase below, which would shift the next reference's letter into this index.
    const std::string letter = ItemOr(model.LiLett, index);
    if (!letter.empty())
        changed = RemoveLetterFromEveryLine(model.LiText, letter);
    EraseAt(model.LiMap, index);
    EraseAt(model.LiLett, index);
    EraseAt(model.CbWAD, index);
    EraseAt(model.CbTWad, index - BuiltInReferenceCount);
    return changed;
}

std::vector<std::string> RelabelWadRows(std::vector<std::string> rows, std::string_view letter,
                                        std::string_view title) {
    for (std::string& row : rows) {
        // Only rows starting with "#" whose whole letter matches: letter "ab" with title "Doom"
        // turns such a row into "#ab - Doom", while a row of letter "abc" stays.
        if (!row.empty() && row.front() == '#' && LetterOfWadRow(row) == letter)
            row = "#" + std::string(letter) + " - " + std::string(title);
    }
    return rows;
}

// ---------------------------------------------------------------------------------------
// Messages

MessageText StartWithReferenceMessage() {
    // An information message with a single OK button.
    return {{"Start by adding a new reference of your wad.\n\n"
             "Click on the folder icon to select your wad, enter a letter and a title\n"
             "then click on [Add Reference] button.\n"
             "Close the window and select your new wad in the main window.",
             "Commencez par ajouter une référence à votre wad\n\n"
             "Cliquez sur le bouton répertoire pour sélectionner votre wad, puis entrez une "
             "lettre et un titre.\n"
             "Ensuite, fermez la fenêtre et sélectionnez votre wad dans la fenêtre principale."},
            ReferenceTitle,
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

MessageText BuiltInReferenceMessage() {
    return {{"This reference shouldn't be modified", "Cette référence ne doit pas être modifiée"},
            ReferenceTitle,
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

MessageText NothingToModifyMessage() {
    return {{"Nothing to modify", "Rien à modifier"},
            {"Modify reference", "modifier la référence"},
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

MessageText NothingToDeleteMessage() {
    return {{"Nothing to delete", "Rien à supprimer"},
            {"Delete reference", "Supprimer la référence"},
            MessageIconKind::Information,
            MessageButtonsKind::Ok};
}

// A Yes/No question that names both letters with "#" and the WAD whose sounds would be retagged.
MessageText ReplaceReferenceLetterQuestion(std::string_view oldLetterUtf8,
                                           std::string_view newLetterUtf8,
                                           std::string_view wadNameUtf8) {
    const std::string oldLetter(oldLetterUtf8);
    const std::string newLetter(newLetterUtf8);
    const std::string wad(wadNameUtf8);
    return {{"Replace letter [#" + oldLetter + "] by [#" + newLetter +
                 "]\n for all the sounds of [" + wad + "] Wad",
             "Remplacer la lettre [#" + oldLetter + "] par [#" + newLetter +
                 "]\n pour tous les sons du wad [" + wad + "]"},
            {"Modify reference", "Modifier référence"},
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

// A Yes/No question that names the reference as "wad/#letter" and warns that its letter leaves the
// sound list.
MessageText DeleteReferenceQuestion(std::string_view wadNameUtf8, std::string_view letterUtf8) {
    const std::string wad(wadNameUtf8);
    const std::string letter(letterUtf8);
    return {{"Delete [" + wad + "/#" + letter + "] reference\nRemove all [#" + letter +
                 "] from Sound ID list",
             "Supprimer la référence [" + wad + "/#" + letter + "]\nEnlever toutes les lettres [#" +
                 letter + "] de la liste ID Sons"},
            {"Delete reference", "Supprimer la référence"},
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

} // namespace bruitel
