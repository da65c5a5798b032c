#pragma once

// Small helpers shared by the export and import dialogs: their fixed-pitch lists whose entries
// carry a check box (a ticked entry is a selected entry), and the progress of a copy of samples.

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QWidget;

namespace bruitel {

// A list box with a check box on each entry.
QListWidget* MakeCheckList(QWidget* parent, const char* name);
// Adds a ticked or unticked entry (no signal).
void AddCheckRow(QListWidget& list, const std::string& text, bool ticked);
bool IsTicked(const QListWidget& list, int row);
// Ticks or unticks an entry (no signal); a row outside the list does nothing.
void SetTicked(QListWidget& list, int row, bool ticked);
void SetAllTicked(QListWidget& list, bool ticked);
int TickedCount(const QListWidget& list);
// Makes `row` the current entry (-1: none) without a signal.
void SetCurrentRowQuietly(QListWidget& list, int row);
// Sizes the entries of a filled list at once, so that laying it out does not measure the text of
// each (the export lists every line of the table at its opening). An entry whose characters all
// come from the list's font with one and the same width is as wide as its text is long: only the
// longest of these is measured and all of them take its size, which lays the list out just as
// measuring each does (every entry is drawn as wide as the widest). Any other entry is measured
// as before. An entry whose text changes afterwards keeps that size: size the list again.
void SizeRowsAtOnce(QListWidget& list);

// The progress of a copy of samples, told each file name before it is copied: `info` shows
// "Copying sample [<file>]..." (French: "Copie du sample [<file>] en cours..."), repainted at once
// at most every RepaintThrottle::IntervalMs and otherwise at the next paint.
std::function<void(const std::string& fileName)> SampleCopyProgress(QLabel& info, bool french);

// Twips as the dialogs' pixels (15 twips per pixel).
constexpr int Px(int twips) {
    return twips / 15;
}

} // namespace bruitel
