#pragma once

#include "soundtable/ApplyChanges.h"
#include "soundtable/DataFiles.h"
#include "soundtable/MessageText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The level editor's lists beside a WAD: the ".SAM" list of the sample files the WAD uses and
// the ".WAS" list of its objects. The SAM and WAS loads tag the sounds the WAD needs with the
// current letter; the WAD view shows them. Everything here works on bytes (single-byte text),
// never fails on odd input and never changes a line it is not asked to.

enum class WadListKind { Sam, Was };

// "<WAD>.SAM" or "<WAD>.WAS"; nullopt when the WAD name would take the file out of its folder
// (a separator, a drive, a control character) or is empty.
std::optional<std::string> WadListFileName(std::string_view wadName, WadListKind kind);

// The items of a list file, in file order: every comma-separated piece of every line (LF, CR LF
// or a lone CR end a line), blanks before an item skipped, a quoted item read to its closing
// quote. An empty line gives an empty item.
std::vector<std::string> ReadWadListItems(const std::string& content);

// The sample name of a ".SAM" item: the item cut before its first ".wav" in any letter case;
// an item without ".wav" loses its last 4 characters (its extension). nullopt when that leaves
// nothing (an empty item, ".wav", an item of 4 characters or fewer).
std::optional<std::string> SampleNameOfItem(std::string_view item);

// The sample file name to play for a WAD-view entry: the entry cut before its first ".wav" in
// any letter case, or the whole entry when it holds none.
std::string SampleToPlay(std::string_view entry);

// The object name of a ".WAS" item: its text before the first ":"; nullopt without ":".
std::optional<std::string> ObjectTextOfItem(std::string_view item);

// True when an object of the table and a ".WAS" object text name each other: the object's name
// contains the text or the text contains the name (exact, case-sensitive; an empty text or an
// empty name matches every object).
bool ObjectMatches(std::string_view objectName, std::string_view objectText);

// The sound IDs of an object in order, up to its first 0 (sound 0 is never one of them) and at
// most MaxIdsPerObject; IDs that name no line of a table of `lineCount` lines are left out.
std::vector<std::size_t> ObjectSoundIdsInTable(const ObjectEntry& object, std::size_t lineCount);

// The SAM load's test of one line: some occurrence of `name` in the raw line (exact,
// case-sensitive) has a blank or a TAB just before it and a blank, a TAB or the line end just
// after it. An occurrence at the very start of the line (where the sound's name stands), or only
// inside a longer word, does not match. An empty name matches nothing.
bool SampleMatchesLine(std::string_view line, std::string_view name);

// What a SAM or WAS load puts back first: each record of the WAD's changes file, in file order,
// gives the line of its sound the recorded name, samples, values, flags and kept text, while the
// line keeps its own tags (ReplaceLineTags), so the letters that other WADs gave it since the
// record was made stay; a line whose tags are still the recorded ones gets the recorded line
// whole. Records outside the table are ignored. Returns how many were put back.
std::size_t PutBackRecordedLines(std::vector<std::string>& lines,
                                 const std::vector<WadChangeRecord>& records);

// The sound the WAS load always tags.
inline constexpr std::size_t WasLoadExtraSound = 60;

// What a SAM or WAS load did to the lines.
struct WadLoadOutcome {
    bool Matched = false;                    // at least one item matched (marks to refresh)
    std::vector<std::size_t> Tagged;         // lines that received the tag, in tagging order
    std::vector<std::string> UnknownSamples; // SAM: the items that matched no line, in order
};

// The SAM load on the lines: for every item in order, every line that names the item's sample
// (SampleMatchesLine) is found; a found line gets the tag of
// `letter` (AddLetterToLine: never a "#g" line, nor one that has it) when its ApplyMark is
// "OK " (lines past the marks have none and are not tagged). Items found in no line are listed
// by their sample name (an item without a sample name, but not empty, by its text); empty items
// are passed over.
WadLoadOutcome LoadSamItems(std::vector<std::string>& lines, const std::vector<std::string>& items,
                            const ApplyMarkTable& applyMarks, std::string_view letter);

// The WAS load on the lines: for every item holding ":", in order, every object of the table
// that matches its object text gives each of its sound IDs (ObjectSoundIdsInTable) the tag.
// No ApplyMark is consulted. Then sound 60 gets the tag, matched or not, when the table has it.
WadLoadOutcome LoadWasItems(std::vector<std::string>& lines, const std::vector<std::string>& items,
                            const std::vector<ObjectEntry>& objects, std::string_view letter);

// ---------------------------------------------------------------------------------------
// The WAD view

// One row of the WAD view and the sample its Play button plays ("??": nothing to play).
struct WadViewRow {
    std::string Text;
    std::string Sample;
    bool operator==(const WadViewRow&) const = default;
};
inline constexpr std::string_view NothingToPlay = "??";
// Width of the item column of a row (a longer item keeps its full length).
inline constexpr std::size_t WadViewItemWidth = 20;

// The view's copy of the sound table: the lines of Sounds.txt that hold ":", as read, with the
// records of the WAD's changes file put in place of the lines they name.
std::vector<std::string> WadViewTable(const std::vector<std::string>& soundsTxtLines,
                                      const std::vector<WadChangeRecord>& changes);

// The SAM view: one row per item; a found item shows the first line (by sound ID) that holds
// its sample name anywhere, padded item, "- ", NameField and FixedFieldView; an item found in
// the line shown just before it shows only its indented name; an item found nowhere (or with
// no sample name) shows the padded item alone. The sample of a row is the item as read.
std::vector<WadViewRow> SamViewRows(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& items);

// The WAS view: for every item holding ":" and not "_MIP", a row per sound ID of every object
// that matches its object text; only the first row of an object text that differs from the one
// shown before carries it, the others start with 22 blanks. The sample of a row is the line's
// first sample name and ".wav". An item that gave no row is listed bare, with "??", when
// `showObjectsWithoutSounds`.
std::vector<WadViewRow> WasViewRows(const std::vector<std::string>& lines,
                                    const std::vector<ObjectEntry>& objects,
                                    const std::vector<std::string>& items,
                                    bool showObjectsWithoutSounds);

// ---------------------------------------------------------------------------------------
// Messages of the load and view commands (`wadUtf8` the WAD name, `folderUtf8` the WADs
// folder, `letterUtf8` the current letter, `title` the tool tip of the command's button)

// "No [<WAD>.SAM] File" / "in <folder>" (or ".WAS").
MessageText WadListMissingMessage(WadListKind kind, std::string_view wadUtf8,
                                  std::string_view folderUtf8, const TwoLanguageText& title);
// The OK/Cancel question before a load.
MessageText LoadWadListQuestion(WadListKind kind, std::string_view wadUtf8,
                                std::string_view letterUtf8);
// A WAD name that cannot name a file in its folder.
MessageText WadNameNotPlainMessage(std::string_view wadUtf8, const TwoLanguageText& title);
// A list or changes file that is there but cannot be read; `detail` says why.
MessageText WadFileUnreadableMessage(std::string_view fileUtf8, std::string_view detail,
                                     const TwoLanguageText& title);

} // namespace bruitel
