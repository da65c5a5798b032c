#pragma once

// Small helpers shared by the export and import dialogs: their fixed-pitch lists whose entries
// carry a check box (a ticked entry is a selected entry).

#include <string>
#include <vector>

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

// Twips as the dialogs' pixels (15 twips per pixel).
constexpr int Px(int twips) {
    return twips / 15;
}

} // namespace bruitel
