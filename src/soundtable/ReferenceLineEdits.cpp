/*
 * Rolls the user references back to what the sound lines on disk still name, undoing the edits
 * from the newest to the oldest. A letter change is undone on the reference that now holds the new
 * letter, and any other reference holding the old letter is dropped. A delete, or a letter change
 * whose holder has since gone, removes every reference sharing Before's letter or WAD name and
 * then puts Before back.
 */
#include "soundtable/ReferenceLineEdits.h"

#include <algorithm>

namespace bruitel {

std::vector<WadReference> ReferencesOfAppliedLines(std::vector<WadReference> current,
                                                   const std::vector<ReferenceLineEdit>& edits) {
    // Newest first, because each edit was made on the list as the earlier edits left it.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        const WadReference& before = edit->Before;
        if (!edit->NewLetter.empty()) {
            const auto holder =
                std::find_if(current.begin(), current.end(),
                             [&](const WadReference& r) { return r.Letter == edit->NewLetter; });
            if (holder != current.end()) {
                const auto index = static_cast<std::size_t>(holder - current.begin());
                std::vector<WadReference> undone;
                for (std::size_t i = 0; i < current.size(); ++i) {
                    if (i == index) {
                        undone.push_back(current[i]);
                        undone.back().Letter = before.Letter;
                    } else if (current[i].Letter != before.Letter) {
                        undone.push_back(current[i]);
                    }
                }
                current = std::move(undone);
                continue;
            }
            // The reference is no longer there: it comes back as the lines on disk know it.
        }
        std::erase_if(current, [&](const WadReference& r) {
            return r.Letter == before.Letter || r.WadName == before.WadName;
        });
        // A delete goes back at its Position, clamped to the list: Position 3 with two references
        // left inserts at 2, the end. A letter change whose holder is gone is always appended.
        const std::size_t at =
            edit->NewLetter.empty() ? std::min(edit->Position, current.size()) : current.size();
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), before);
    }
    return current;
}

} // namespace bruitel
