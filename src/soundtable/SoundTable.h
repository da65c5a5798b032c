#pragma once

#include "soundtable/DataFiles.h"
#include "soundtable/Folders.h"
#include "soundtable/ReferenceLineEdits.h"
#include "soundtable/SoundLine.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The "empty" and unsure sounds that are protected unless the user allows editing them.
inline constexpr std::array<int, 11> ProtectedSoundIds = {27,  59,  110, 113, 115, 163,
                                                          185, 186, 199, 270, 62};

// Appended to the entry of a sound that carries the current letter tag.
inline constexpr std::string_view LetterMark = "    :[OK]";

// Width of the name part of a sound-list entry.
inline constexpr std::size_t EntryNameWidth = 22;

// One entry of the visible sound list: its text and its check mark.
struct SoundListItem {
    std::string Text;
    bool Ticked = false;
    bool operator==(const SoundListItem&) const = default;
};

// The main window's data model: the lists that the window keeps hidden, indexed by sound ID
// (LiText, LiOrig, SoundList) or by reference index (CbWAD, LiLett, LiMap; CbTWad from index
// 42 on), and the flags that go with them.
struct SoundTableModel {
    std::vector<std::string> LiText;      // current line of each sound, as read from Sounds.txt
    std::vector<std::string> LiOrig;      // installed line of each sound (Bruitel.tos)
    std::vector<SoundListItem> SoundList; // the entries of the sound list, one per sound

    std::vector<std::string> CbWAD;  // reference titles
    std::vector<std::string> LiLett; // reference letters (without "#")
    std::vector<std::string> LiMap;  // reference WAD names
    std::vector<std::string> CbTWad; // WAD names of the user references (index - 42)

    ApplyMarkTable ApplyMarks{};
    std::array<int, 11> EmptySoundIds = ProtectedSoundIds;
    int EmptySoundIdCount = 11;

    std::vector<ObjectEntry> ObjectList;

    bool ShowGlobalSounds = false;
    bool ModificationsPending = false;
    // Sounds.txt was replaced on disk (by a restore) since LiText was read from it: the table is
    // offered to be read again, and Apply asks before writing these lines over it. Reading the
    // table and a successful Apply clear it.
    bool SoundsTxtReplaced = false;
    std::string MarkedLetter;
    // The letter changes and deletes of user references since the lines were read or applied,
    // in order: Bruitel.paw already holds them, Sounds.txt not yet (ReferencesOfAppliedLines).
    std::vector<ReferenceLineEdit> UnappliedReferenceEdits;
};

// Sets the protected sound IDs: all eleven while `ckEmpty` is off, none while it is on.
void SetEmptySoundIds(SoundTableModel& model, bool ckEmpty);
// True when `soundId` is one of the protected IDs in force.
bool IsEmptySound(const SoundTableModel& model, int soundId);
// The protected IDs in force, for building the ApplyMarks.
std::vector<int> EmptySoundIdsInForce(const SoundTableModel& model);

// A line that holds "#" loses its trailing blanks (TABs stay); other lines are kept as they are.
std::string ApplyTrailingBlankRule(std::string line);

// Lower case of single-byte (Windows-1252) text, accented capitals included.
std::string LowerCase1252(std::string_view text);

// The sound-list entry of a sound: the ID right-aligned in 3 characters, ": " and the name
// (text before the first ":") padded or cut to 22 characters; the protected form has ":" and
// five blanks and the name in lower case.
std::string SoundListEntry(int soundId, std::string_view line, bool protectedForm);

// What could not be loaded, for the window to tell in the user's language.
struct SoundTableLoadError {
    enum class Kind {
        MissingFile,           // FileName is not in Folder
        UnreadableFile,        // FileName could not be read or holds a broken record (Detail)
        BadBuiltInCount,       // Bruitel.tow holds Count records instead of Limit
        TooManySounds,         // Sounds.txt holds Count sound lines, more than Limit
        TooManyInstalledLines, // Bruitel.tos holds Count lines, more than Limit
    };
    Kind kind = Kind::MissingFile;
    std::string FileName;
    std::filesystem::path Folder;
    std::size_t Count = 0;
    std::size_t Limit = 0;
    std::string Detail;
};

// Loads the references (Bruitel.tow, Bruitel.paw when present), the installed lines
// (Bruitel.tos), the ApplyMarks (Bruitel.tod) and the sound lines of Sounds.txt. Sets the
// protected IDs from `ckEmpty` and clears ShowGlobalSounds, UnappliedReferenceEdits and
// SoundsTxtReplaced. On success the loaded lists replace those of `model` and nullopt is returned;
// on failure `model` is left as it was and the error says which file, in which folder. Reads
// only; writes nothing. Sounds.txt and Bruitel.tos may hold different numbers of sound lines (a
// line deleted or added by hand): every sound line is loaded, LiText and LiOrig then differ in
// length, and a sound with no installed line reads its installed line as empty (LineAt). Users of
// a sound ID check it against the list they index.
std::optional<SoundTableLoadError> LoadSoundTable(const Folders& folders, bool ckEmpty,
                                                  SoundTableModel& model);

// Rebuilds the ApplyMarks from Bruitel.tod and the protected IDs in force. On failure the marks
// are left as they were.
std::optional<SoundTableLoadError> LoadApplyMarks(const Folders& folders, SoundTableModel& model);

// Builds the ObjectList from Bruitel.too; a missing file gives an empty list and the error.
std::optional<SoundTableLoadError> LoadObjectTable(const Folders& folders, SoundTableModel& model);

// The tag that marks a sound: "#" and the letter, or "##" when there is no letter.
std::string CurrentLetterTag(std::string_view letter);

// Takes every letter tag off a line: the line is cut before its first tag, the first "#" after
// "VOL" (after the second character when the line holds no "VOL") that lies beyond the name and
// the sample list, as the letter commands find it. A line without a tag is returned as is.
std::string StripLetterTags(std::string_view line);

// Refreshes the letter marks of every entry (index -1) or of one entry: an entry whose line
// carries the tag of `letter` (or "#g" while global sounds are shown) gets the LetterMark and is
// ticked; a protected sound carrying it loses every tag from its line instead (without setting
// ModificationsPending) and stays unmarked. Returns LetterUnused: false when a refreshed line
// carries the tag and `ckLoadSAM` is off.
bool RefreshLetterMarks(SoundTableModel& model, int index, std::string_view letter, bool ckLoadSAM);

// True when the entry text ends with the LetterMark.
bool HasLetterMark(std::string_view entry);

// The sound shown instead of a refused protected sound.
int ProtectedSoundFallback(int index);

// The line of a per-sound list at `soundId`, or the empty text when it is out of range.
const std::string& LineAt(const std::vector<std::string>& lines, int soundId);

// The values and flags of a line as the line view shows them.
struct LineFieldValues {
    std::vector<std::string> Samples; // the sample names up to the first empty one
    std::string Vol, Ch, Pit, Rad;    // box texts, empty for a blank field
    bool P = false, V = false, R = false, N = false, L = false;
    bool operator==(const LineFieldValues&) const = default;
};
LineFieldValues LineFieldsOf(const SoundLineRecord& record);

// The rows of "Allocated WADs (letters)" for a line's Letters: "#" letter " - " and the title of
// the first reference with that letter, or the current WAD name when no reference has it and it
// is the current letter, or "**NO REF**".
std::vector<std::string> WadListRows(std::string_view letters, const SoundTableModel& model,
                                     std::string_view currentLetter, std::string_view currentWad);

// The row to select for the current letter, or -1.
int WadListSelection(const std::vector<std::string>& rows, std::string_view currentLetter);

} // namespace bruitel
