#pragma once

#include "soundtable/MessageText.h"
#include "soundtable/SoundLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// The four value boxes of the "Sample Values" panel.
enum class ValueBox { Vol, Ch, Pit, Rad };

// The record field a value box writes.
std::string& ValueField(SoundLineRecord& record, ValueBox box);
const std::string& ValueField(const SoundLineRecord& record, ValueBox box);

// A value box after it lost the focus: its corrected text and the 8-character record field it
// writes ("VOL05", "CH02", "PIT-05", "RAD10", or blanks).
struct ValueBoxResult {
    std::string Text;
    std::string Field;
    bool operator==(const ValueBoxResult&) const = default;
};

// The correction of a box's text and its field. The number value of a text is that of its
// leading number (leading blanks skipped, 0 when it starts with no number); the field's two
// digits are the nearest whole number (a half goes to the even one).
//   Vol: a non-empty text worth 0 or less becomes "1"; then a text that is empty or starts with a
//        blank becomes empty.
//   Ch, Rad: a text worth 0 or less is emptied.
//   Pit: a text worth exactly 0 is emptied; one worth more than 99 becomes "99"; a negative
//        value writes "-" before its digits.
// An empty text gives a blank field.
ValueBoxResult CorrectValueBox(ValueBox box, std::string_view text);

// Leaving a value box: corrects the text, stores the field in the record, returns the text the
// box shows afterwards. A box left empty also takes off the record's kept text the repeats of its
// value (a second "RAD20"), so that the rebuilt line reads no value for it; every other word, one
// holding the key included ("RADIO"), is kept.
std::string LeaveValueBox(SoundLineRecord& record, ValueBox box, std::string_view text);

// The five flag boxes P, V, R, N and L. R and N share one slot of the record.
enum class LineFlag { P, V, R, N, L };
struct FlagBoxes {
    bool P = false;
    bool V = false;
    bool R = false;
    bool N = false;
    bool L = false;
    bool operator==(const FlagBoxes&) const = default;
};

// A flag box ticked or unticked: ticking R unticks N and the other way round; the record's slots
// then hold exactly the ticked letters ("R" or "N" in the shared slot, blank when neither).
void ClickFlagBox(FlagBoxes& boxes, SoundLineRecord& record, LineFlag flag, bool ticked);

// The flag boxes that show a record exactly: each box ticked when its flag is in the record and
// unticked when it is not (the shared slot ticks R for "R" and N for any other letter).
FlagBoxes FlagBoxesOf(const SoundLineRecord& record);

// The comparison panel: the installed view, CR LF, the current view.
std::string ComparisonText(std::string_view installedView, std::string_view currentView);

// "Accept values": the line rebuilt from the record replaces line `index`. Returns the record's
// fixed-field view for the comparison panel, or nullopt (nothing changed) when `index` is not a
// line of the table. The caller then sets ModificationsPending.
std::optional<std::string> AcceptValues(std::vector<std::string>& currentLines, int index,
                                        const SoundLineRecord& record);

// "Restore original line": line `index` takes its installed line whole (letter tags included).
struct RestoredLine {
    bool Changed = false;      // the line differed from the installed one: set ModificationsPending
    SoundLineRecord Record;    // the main window's record, now on the restored line
    std::string InstalledView; // for TxOrig
    std::string CurrentView;   // for TxModif
    std::string Comparison;    // for TxLig
    std::string NameField;     // for LbOrig
    FlagBoxes Flags;           // the flag boxes to show: exactly the restored line's flags
};
// nullopt (nothing changed) when `index` is not a line of both tables.
std::optional<RestoredLine> RestoreOriginalLine(std::vector<std::string>& currentLines,
                                                const std::vector<std::string>& installedLines,
                                                int index);

// The question asked before the restore (Yes/No).
MessageText RestoreLineQuestion();

// "Copy line to clipboard": the text the clipboard receives, nullopt when no sound is selected.
std::optional<std::string> ClipboardLine(const std::vector<std::string>& currentLines, int index);

} // namespace bruitel
