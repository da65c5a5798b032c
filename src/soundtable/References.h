#pragma once

#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"
#include "soundtable/SoundTable.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The WAD/letter references as the reference dialog keeps them: its list rows, the check of a
// new or changed reference, and the edits of the main window's reference lists (CbWAD, LiLett,
// LiMap, CbTWad) and of the sound lines that carry the reference's letter.
//
// The reference lists stay the one source of every value: a row of the dialog's list only shows
// a reference (its WAD name cut to the column), and picking a row takes the whole WAD name,
// letter and title from the lists at the row's index, so neither a long WAD name nor a long
// title is ever cut by the list.

// ---------------------------------------------------------------------------------------
// Rows of the reference list

inline constexpr std::size_t ReferenceRowWadWidth = 25;
inline constexpr std::size_t ReferenceRowLetterWidth = 4;

// One row: the WAD name cut or padded with blanks to 25 columns, the letter padded to 4, then
// the whole title.
std::string ReferenceRow(std::string_view wadName, std::string_view letter, std::string_view title);
// The row of every reference index, built-in first; an index a list does not reach reads as
// empty there.
std::vector<std::string> ReferenceRows(const SoundTableModel& model);
// The reference at `index` as the lists hold it (fields a list does not reach are empty).
WadReference ReferenceAt(const SoundTableModel& model, std::size_t index);
// True when `index` is a user reference of the lists (42 and up, below the number of WAD names).
bool IsUserReferenceIndex(const SoundTableModel& model, int index);

// ---------------------------------------------------------------------------------------
// Inputs

// The letter box after it loses the focus: one leading "#" is dropped and the (at most two)
// characters after it kept; a longer text is cut to its first 2 characters.
std::string NormaliseLetterInput(std::string_view text);

// The base name of a chosen WAD file: the file name (after the last "/" or "\") up to its first
// ".wad", found in any letter case; empty when the file name holds no ".wad" before its end or
// nothing stands before it.
std::string WadBaseName(std::string_view path);

// ---------------------------------------------------------------------------------------
// The check of a reference

enum class ReferenceMode { Add, Modify };

enum class ReferenceRefusal {
    None,
    BadWadName,        // empty, or begins with a blank
    WadNameCharacters, // a double quote, a separator, a drive or a control character
    WadNameDevice,     // a name Windows keeps for a device ("CON", "nul", "COM1")
    NoWasFile,         // no WAD name + ".was" in the WADs folder (any letter case)
    NoSamFile,         // no WAD name + ".sam" in the WADs folder (any letter case)
    LetterLength,      // empty, not exactly 2 characters, or begins with a blank
    LetterCharacters,  // a double quote, a "#", a blank or a control character
    LetterStartsWithG, // begins with the lower-case "g"
    BadTitle,          // empty, or begins with a blank
    TitleCharacters,   // a double quote or a control character
    WadNameAssigned,   // another reference has this WAD name (OtherLetter names its letter)
    LetterAssigned,    // another reference has this letter (OtherWadName names its WAD)
};

// The input box a refusal gives the focus to.
enum class ReferenceField { WadName, Letter, Title };

struct ReferenceCheck {
    ReferenceRefusal Refusal = ReferenceRefusal::None;
    ReferenceField Focus = ReferenceField::WadName;
    std::string OtherLetter;  // WadNameAssigned: the letter of the reference that has the name
    std::string OtherWadName; // LetterAssigned: the WAD name of the reference with the letter
    bool ok() const { return Refusal == ReferenceRefusal::None; }
};

// Checks the three inputs, in this order: the WAD name (empty or beginning with a blank; a
// character that a record file or a file name in the WADs folder cannot hold; the name of a
// Windows device), its ".was" file,
// its ".sam" file, the letter (exactly 2 characters, no leading blank; no double quote, "#",
// blank or control character; not beginning with "g"), the title (empty or beginning with a
// blank; no double quote or control character), then the uniqueness: of the WAD name (in add
// mode, or when it differs from `selectedWad`) and of the letter (in add mode, or when it
// differs from `selectedLetter`) among every reference, built-in included, the first match
// named. Comparisons are exact; the files are looked for without regard to letter case.
ReferenceCheck ValidateReference(ReferenceMode mode, const WadReference& inputs,
                                 std::string_view selectedWad, std::string_view selectedLetter,
                                 const SoundTableModel& model,
                                 const std::filesystem::path& wadsFolder);

// The message of a refusal (exclamation, OK). `inputsUtf8` holds the inputs in UTF-8,
// `otherUtf8` the letter or WAD name the check names, `wadsFolderUtf8` the WADs folder as shown;
// `title` is the tool tip of the button that asked (the letter refusals have their own title).
MessageText ReferenceRefusalMessage(ReferenceRefusal refusal, const WadReference& inputsUtf8,
                                    std::string_view otherUtf8, std::string_view wadsFolderUtf8,
                                    const TwoLanguageText& title);

// ---------------------------------------------------------------------------------------
// Edits of the reference lists and the sound lines

// Appends the reference to CbTWad, LiMap, LiLett and CbWAD; no sound line changes.
void AddReference(SoundTableModel& model, const WadReference& reference);

// The user reference at `index` takes the new values (CbTWad at index - 42 the WAD name). When
// its letter changes, the first tag of the old letter in every line is replaced by the new one
// (ReplaceLetterTag: a whole tag, never the start of a longer one), and the change is added to
// UnappliedReferenceEdits (the reference before it, the new letter), even from an empty letter.
// Returns the lines that changed; nothing changes for an index that is not a user reference.
std::vector<std::size_t> ModifyReference(SoundTableModel& model, std::size_t index,
                                         const WadReference& reference);

// Removes the user reference at `index` from the four lists and the first whole tag of its letter
// from every line, with its separator (RemoveLetterTag), and adds the delete to
// UnappliedReferenceEdits (the reference, its place index - 42). Returns the lines that changed;
// nothing changes for an index that is not a user reference.
std::vector<std::size_t> DeleteReference(SoundTableModel& model, std::size_t index);

// The rows of "Allocated WADs (letters)" after a reference with this letter got this title: each
// row whose letter is exactly `letter` reads "#" + letter + " - " + title; the others stay.
std::vector<std::string> RelabelWadRows(std::vector<std::string> rows, std::string_view letter,
                                        std::string_view title);

// ---------------------------------------------------------------------------------------
// Messages of the reference dialog

// Shown when the dialog opens while the user has no reference.
MessageText StartWithReferenceMessage();
// A click on a built-in row.
MessageText BuiltInReferenceMessage();
// Modify or delete without a picked row.
MessageText NothingToModifyMessage();
MessageText NothingToDeleteMessage();
// The questions (Yes/No) before a letter replacement and before a delete (UTF-8 arguments).
MessageText ReplaceReferenceLetterQuestion(std::string_view oldLetterUtf8,
                                           std::string_view newLetterUtf8,
                                           std::string_view wadNameUtf8);
MessageText DeleteReferenceQuestion(std::string_view wadNameUtf8, std::string_view letterUtf8);

} // namespace bruitel
