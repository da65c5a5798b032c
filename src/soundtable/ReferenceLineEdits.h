#pragma once

#include "soundtable/DataFiles.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bruitel {

// A change of a user reference that the sound lines follow: a new letter, or the reference
// deleted. The reference edits reach Bruitel.paw at once, but the lines they rewrote reach
// Sounds.txt only with "Apply changes to sounds.txt"; until then the lines on disk still carry
// the letter of Before.
struct ReferenceLineEdit {
    WadReference Before;      // the reference as the lines on disk know it
    std::string NewLetter;    // the letter it was given; empty when it was deleted
    std::size_t Position = 0; // deleted: its place among the user references (from 0)
    bool operator==(const ReferenceLineEdit&) const = default;
};

// The user references that agree with the lines on disk again: `current` with the edits undone,
// the last one first.
// - A new letter: the reference holding it takes back its old letter (title and WAD name stay
//   as they are now).
// - A delete: the reference comes back at its place.
// A reference added after an edit and holding the letter (or, for a delete, the WAD name) that
// the undone edit gives back is left out: the lines on disk give that letter to the other WAD.
std::vector<WadReference> ReferencesOfAppliedLines(std::vector<WadReference> current,
                                                   const std::vector<ReferenceLineEdit>& edits);

} // namespace bruitel
