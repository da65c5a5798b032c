#pragma once

#include "soundtable/Folders.h"
#include "soundtable/MessageText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bruitel {

// The read-only view of Sounds.txt, without widgets.

// The viewed text of the file's bytes: its lines from the first non-empty one on (leading
// empty lines are dropped, later ones stay), every line whatever it holds, joined by "\n" (one
// character per line end, as a text box counts positions) and with no line end after the last.
std::string SoundsTxtViewText(std::string_view fileBytes);

// The search through the viewed text. SearchPos is the 0-based position the next search starts
// from; it only moves forward with each hit, is set by a click and goes back to 0.
struct ViewerSearch {
    std::size_t SearchPos = 0;

    struct Hit {
        std::size_t Start = 0;
        std::size_t Length = 0;
        bool operator==(const Hit&) const = default;
    };
    // The first occurrence of `text` in `viewed` at or after SearchPos (in capitals on both
    // sides unless `caseSensitive`); SearchPos then moves one character past the hit's start,
    // so overlapping occurrences are all found. An empty text is found at SearchPos while that
    // is inside the text. nullopt (SearchPos unchanged) when there is none.
    std::optional<Hit> FindNext(std::string_view viewed, std::string_view text, bool caseSensitive);
};

// The level editor's folders as a dialog reads them when it opens: items 1 and 2 of
// Bruitel.par in the program folder over `current` (the main window's folders), which stay
// when the file is missing, cannot be read or lacks the items.
Folders ReadDialogFolders(const Folders& current);

// The viewer cannot show the file (exclamation, OK, title "sounds.txt"): it is missing or
// cannot be read in `folderUtf8`; `reasonUtf8` (may be empty) says why.
MessageText SoundsTxtUnreadableMessage(std::string_view folderUtf8, std::string_view reasonUtf8);

} // namespace bruitel
