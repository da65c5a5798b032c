#pragma once

#include "common/Display.h"
#include "common/Result.h"
#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// WAD letters on sound lines: the current reference, the letter tags of a line and the
// commands that add, remove and replace them. Lines are the sound table's current lines
// (LiText); "rows" are the rows of "Allocated WADs (letters)" (LiWAD) of the current sound.
// Tag tests are exact and case-sensitive. "Holding" a tag is a plain substring test, so a
// longer tag that begins with the letter ("#abc" for "ab") counts as holding it; taking a
// tag off, however, only ever takes off a whole tag whose letter is exactly the one asked for.
// The commands on lines look only at the line's tag area (TagAreaOfLine): a "#" inside the
// name or a sample is never a tag, and they change nothing but the tags: the name, samples,
// values, flags and kept text of the line read as before. Where the usual edit of the text
// would change that (a tag that ended the sample list or stood among a value's characters lets
// the words after it in; a line without sample must still start with a tag to keep its other
// text out of the sample list), the tag goes alone, or a blank takes its place, or the line is
// rebuilt from its record with the new tags. One case cannot be kept: a line without sample left
// without any tag has its other text where the sample list starts, and it is read as samples,
// values and flags (never dropped).

// The tag of a global sound.
inline constexpr std::string_view GlobalTag = "#g";

// ---------------------------------------------------------------------------------------
// Current reference

// The reference whose WAD name is `wadName` (the first one, from index 0), with its title and
// letter taken from the parallel lists (empty when a list is shorter); nullopt when no WAD name
// matches.
std::optional<WadReference> FindReferenceByWadName(const std::vector<std::string>& titles,
                                                   const std::vector<std::string>& letters,
                                                   const std::vector<std::string>& wadNames,
                                                   std::string_view wadName);

// The WAD selector's back colour while a WAD is chosen, and its other blink colour.
inline constexpr ColorValue WadSelectorColour = 0x80FF;
inline constexpr ColorValue WadSelectorBlinkColour = 0xC0;
// The selector's colour after a tick of the blinker: &H80FF becomes &HC0, anything else
// (&HC0, or the grey of an open dialog) becomes &H80FF.
ColorValue NextWadSelectorColour(ColorValue current);

// True when the current reference is complete: both its WAD name and its letter are set.
bool HasWadReference(std::string_view wadName, std::string_view letter);
// "Select a WAD/Letter reference first", titled with the calling button's tool tip.
MessageText NoWadReferenceMessage(const TwoLanguageText& title);

// Visibility of the SAM and WAS load buttons after a refresh of the marks that returned
// `letterUnused`: a full refresh shows them while the WAD-functions group is shown; a line
// carrying the tag (with the load-SAM preference off) hides them; a one-entry refresh never
// shows them.
bool LoadButtonsVisibleAfterRefresh(bool visibleBefore, bool fullRefresh, bool wadFunctionsShown,
                                    bool letterUnused);

// ---------------------------------------------------------------------------------------
// Tags on a line

// Position of the first whole tag "#" + letter in `text`, at or after `from`: the letter must
// be followed by "#", a blank, a TAB or the end. npos when there is none (or no letter).
std::size_t FindLetterTag(std::string_view text, std::string_view letter, std::size_t from = 0);

// The tag for the SAM and WAS loads: a line whose tag area holds "#g" or the tag "#" + letter is
// left alone; otherwise the tag is appended as AppendLetterTag does. Returns true when the line
// changed. An empty letter changes nothing.
bool AddLetterToLine(std::string& line, std::string_view letter);

// The separator before a tag or other text appended to a line: a TAB when the line ends in its
// sample list (TagAreaOfLine), one blank when it ends in any other character, none after a blank
// or a TAB.
std::string_view AppendedTagSeparator(std::string_view line);

// The words of `line` from `from` on that are no tags (a flag or a value written after the
// tags), one blank apart; a word ends at a blank, a TAB or a "#". None when `from` is past the
// line's end (npos included).
std::string WordsBesideTags(std::string_view line, std::size_t from);

// Appends the tag "#" + letter to the line, without looking at the tags it has: after a TAB when
// the line ends in its sample list (glued to the last sample it would be read as part of its
// name), after one blank when the line holds a "#", right after a blank or a TAB, else after one
// blank (glued to a flag it would hide the flag). The rest of the line keeps reading as before.
// An empty letter changes nothing.
void AppendLetterTag(std::string& line, std::string_view letter);

// The letter of a row: the text between its first character and the first " - ".
std::string LetterOfWadRow(std::string_view row);
// The row added for the current letter: "#" + letter + " - " + WAD name.
std::string MakeWadRow(std::string_view letter, std::string_view wadName);

// A line and its letter field after the rows were written back into it.
struct TaggedLine {
    std::string Line;
    std::string Letters; // the new Letters of the record (its other fields are unchanged)
    bool operator==(const TaggedLine&) const = default;
};
// Writes the rows back into a line: the line is cut before its first tag (the first "#" of its
// tag area, as the line codec reads tags, so never inside the name or the sample list), then
// each row's tag (from its "#" up to " - ") is appended, the first one directly after a blank or
// a TAB, after a TAB at the end of the sample list, else after one blank, each later one after
// one blank. Words that stood after the first tag and are no tags (a flag or a value written
// after the tags) follow the new tags, one blank apart, so the line keeps them. When that would
// change how the rest of the line reads, the line is rebuilt from its record with the new tags.
TaggedLine ApplyWadListToLine(std::string_view line, const std::vector<std::string>& rows);

// The line with its tags replaced by `letters` (tags one blank apart, as a record's Letters),
// written as ApplyWadListToLine writes rows: the name, samples, values, flags and kept text of
// the line, wherever they stood (also after the tags), read as before. A line without tag gets
// the tags at its end; empty `letters` take every tag off.
std::string ReplaceLineTags(std::string_view line, std::string_view letters);

enum class LetterEditRefusal {
    None,
    NoWadReference,        // no current letter: NoWadReferenceMessage
    AlreadyAllocated,      // AlreadyAllocatedMessage
    NoRowSelected,         // SelectLetterInListMessage
    GlobalTagNotRemovable, // GlobalTagNotRemovableMessage
};

// The outcome of adding or removing a letter on the current sound by hand.
struct HandLetterEdit {
    LetterEditRefusal Refusal = LetterEditRefusal::None;
    bool UntickEntry = false;      // a refused add met a "g" row: untick the sound's entry
    std::vector<std::string> Rows; // the rows after the edit (unchanged when refused)
    int SelectedRow = -1;          // the row to select afterwards (-1: none)
    TaggedLine Result;             // the new line and Letters; empty when refused
};

// "Add Letter or Object" on the current sound: refused with AlreadyAllocated at the first row
// whose letter is "g" (the entry is then unticked) or whose tag part holds "#" + letter;
// otherwise the row MakeWadRow(letter, wadName) is appended and selected, and the rows are
// written back into the line.
HandLetterEdit AddLetterByHand(std::string_view line, const std::vector<std::string>& rows,
                               std::string_view letter, std::string_view wadName);

// "Remove Letter or Object" on the current sound: refused when no row (or a row out of range)
// is selected, or when the selected row's tag part holds "#g"; otherwise that row is removed
// and the rest written back into the line. (With no sound selected the window keeps only the
// new Rows.)
HandLetterEdit RemoveLetterByHand(std::string_view line, const std::vector<std::string>& rows,
                                  int selectedRow);

// ---------------------------------------------------------------------------------------
// Letters on the sounds of the selected object

// The sound IDs of the object's list (LiOK items, decimal text), in order. An item that is not
// a whole decimal number, or that names no loaded line (outside 0 .. lineCount - 1), is left
// out.
std::vector<std::size_t> ObjectSoundIds(const std::vector<std::string>& items,
                                        std::size_t lineCount);

struct ObjectLinesEdit {
    std::vector<std::size_t> Ids;     // the valid IDs, in order (the window selects the first)
    std::vector<std::size_t> Changed; // the IDs whose line was rewritten
};

// For every valid ID: the line is parsed; when its Letters do not hold "#" + letter, " #" +
// letter is appended to them and the line rebuilt from the record. No test for "#g" or for the
// protected sounds (the next refresh of the marks strips those). An empty letter changes nothing.
ObjectLinesEdit AddLetterToObjectLines(std::vector<std::string>& lines,
                                       const std::vector<std::string>& items,
                                       std::string_view letter);

// For every valid ID: the line is parsed; the first whole tag "#" + letter in its Letters is
// taken off with the blank on each side of it (so the tags around it touch), trailing blanks
// are dropped and the line rebuilt. A longer tag beginning with the letter is never cut. An
// empty letter changes nothing.
ObjectLinesEdit RemoveLetterFromObjectLines(std::vector<std::string>& lines,
                                            const std::vector<std::string>& items,
                                            std::string_view letter);

// ---------------------------------------------------------------------------------------
// "Remove letter from every lines"

// Takes the first whole tag "#" + letter of the line's tag area (never one inside the name or a
// sample) off the line with one separator: the blank just before it, or, when a TAB stands before
// it (the line's own TAB), the blank after it; the TAB stays. A tag followed directly by another
// ("#ab#cd"), or glued to a value ("RAD10#ab") or a word, loses only itself. When taking the
// separator would change how the rest reads (after the last sample and one blank, the blanks
// on both sides end the sample list), the tag goes alone; when that would too (a tag glued to a
// value key kept the next word out of the value), a blank takes its place; a line without
// sample whose first tag goes is rebuilt with its next tag first. Returns true when the line
// changed.
bool RemoveLetterTag(std::string& line, std::string_view letter);

// RemoveLetterTag on every line; returns the indexes of the lines that changed.
std::vector<std::size_t> RemoveLetterFromEveryLine(std::vector<std::string>& lines,
                                                   std::string_view letter);

// The confirmation asked first (OK/Cancel); `letterUtf8` is the current letter.
MessageText RemoveAllQuestion(std::string_view letterUtf8);

// ---------------------------------------------------------------------------------------
// Messages of the hand and object commands

MessageText AlreadyAllocatedMessage();      // add refused
MessageText SelectLetterInListMessage();    // remove without a selected row
MessageText GlobalTagNotRemovableMessage(); // remove of the "#g" row
// A tick (adding true) or an untick (adding false) of a sound while an object is selected.
MessageText ObjectSelectedMessage(bool adding);
// The message of a refused hand edit (NoWadReference uses `noReferenceTitle`).
MessageText HandEditMessage(LetterEditRefusal refusal, const TwoLanguageText& noReferenceTitle);

// ---------------------------------------------------------------------------------------
// Letter replacement

enum class LetterRefusal {
    EmptyLetter,        // "Type a 'Replace by' letter"
    TooShort,           // "The letter must be 2 characters long"
    ForbiddenCharacter, // a double quote, "#", a blank, a TAB or another control character
    StartsWithG,        // "Letter starting by [#g] not authorized"
    SameAsCurrent,      // "Same Replace letter as Wad letter"
    AlreadyUsed,        // "The letter [#..] is already used for [..]"
};

struct LetterCheck {
    bool Ok = false;
    std::string Letter;                  // the normalised letter (what the messages name)
    std::string InputText;               // the text the replacement box keeps afterwards
    std::vector<LetterRefusal> Messages; // shown in this order
    std::string UsedByTitle;             // the title named by AlreadyUsed
};

// Checks a letter typed for the current reference. Normalising first: a text beginning with a
// blank becomes empty, one beginning with "#" becomes its next two characters, a longer one its
// first two. Then: empty; shorter than 2; a double quote, "#", blank, TAB or other control
// character inside (the record files and the tag grammar cannot hold them; the box is emptied);
// beginning with a lower-case "g" (emptied); equal to the current letter (a warning only: the
// next check runs, and refuses it whenever a reference has it); the letter of a reference,
// built-in or user (the first one names its title; emptied).
LetterCheck ValidateLetter(std::string_view typed, std::string_view currentLetter,
                           const std::vector<std::string>& letters,
                           const std::vector<std::string>& titles);

// The message of one refusal; `letterUtf8` and `titleUtf8` are used by AlreadyUsed.
MessageText LetterRefusalMessage(LetterRefusal refusal, std::string_view letterUtf8 = {},
                                 std::string_view titleUtf8 = {});

// The question asked before a replacement (Yes/No).
MessageText ReplaceLetterQuestion(std::string_view oldLetterUtf8, std::string_view newLetterUtf8,
                                  std::string_view wadNameUtf8);

// Replaces the first occurrence of "#" + oldLetter in the line's tag area (a plain substring, so
// the start of a longer tag is replaced too) by "#" + newLetter; the rest of the line is kept
// whole.
bool ReplaceFirstLetterTag(std::string& line, std::string_view oldLetter,
                           std::string_view newLetter);

// Replaces the first whole tag "#" + oldLetter in the line's tag area (never the start of a
// longer tag) by "#" + newLetter; the rest of the line is kept whole.
bool ReplaceLetterTag(std::string& line, std::string_view oldLetter, std::string_view newLetter);

// Everything a replacement changes, computed without changing anything.
struct LetterReplacement {
    std::vector<std::string> Lines;   // LiText after the replacement
    std::vector<std::string> Letters; // LiLett: every item equal to the old letter replaced
    std::vector<std::size_t> ChangedLines;
    std::string UserReferenceFile; // the new content of Bruitel.paw
};
LetterReplacement ReplaceLetter(const std::vector<std::string>& lines,
                                const std::vector<std::string>& titles,
                                const std::vector<std::string>& letters,
                                const std::vector<std::string>& wadNames,
                                std::string_view oldLetter, std::string_view newLetter);

// The content of Bruitel.paw: one record (title, letter, WAD name) per reference index from 42
// to the last WAD name, in index order; a field a list does not hold is written empty.
std::string UserReferenceFileContent(const std::vector<std::string>& titles,
                                     const std::vector<std::string>& letters,
                                     const std::vector<std::string>& wadNames);

// Replaces Bruitel.paw in the program folder (its real name on disk when it exists) through a
// temporary file; on failure the old file is left whole and the reason returned.
Status WriteUserReferenceFile(const std::filesystem::path& programFolder, std::string_view content);
// The message of a failed WriteUserReferenceFile; `fileUtf8` is the file to name.
MessageText UserReferencesNotSavedMessage(std::string_view fileUtf8, const TwoLanguageText& title);

} // namespace bruitel
