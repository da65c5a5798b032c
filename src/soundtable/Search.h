#pragma once

#include "soundtable/SoundTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace bruitel {

// The search of the sound list: one step from the current entry, down or up, without going
// round from the other end.

// The text the "[OK]" label puts into the search box: every marked entry ends with it.
inline constexpr std::string_view SearchOkText = ":[OK]";

enum class SearchDirection { Down, Up };

// The next entry, after `currentIndex` going down or before it going up (the current entry is
// never examined; -1 means none is selected), whose entry text holds `text`, or, when the
// number value of `text` is 0, whose line holds it. Protected sounds in force are skipped. With
// `caseSensitive` off both sides are compared in upper case. nullopt when no entry hits.
std::optional<std::size_t> FindSound(const SoundTableModel& model, int currentIndex,
                                     std::string_view text, SearchDirection direction,
                                     bool caseSensitive);

// True when the number value of a text is 0: the value of its leading number (leading blanks
// skipped, sign, digits, decimal point), 0 for a text that does not begin with a number.
bool HasZeroNumberValue(std::string_view text);

} // namespace bruitel
