// The reference dialog's work on references and lines read from files: any inputs are checked
// without harm, a reference the check accepts can be written back, and changing or deleting a
// user reference changes nothing on the lines but the tags.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/RecordFile.h"
#include "soundtable/References.h"

#include <string>
#include <vector>

using namespace bruitel;
using fuzz::SameApartFromTags;
// A delete may take a line's last tag off: on a line without sample, the words kept behind that
// tag may then read as samples (see TagsOnly.h).
using fuzz::SameApartFromTagsOrLeftUntagged;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 5);
    const std::vector<std::string> lines = fuzz::SoundLinesOf(parts[0]);
    if (lines.size() > MaxSoundIds)
        return 0;

    FUZZ_CHECK(NormaliseLetterInput(parts[1]).size() <= 2);
    const std::string base = WadBaseName(parts[2]);
    FUZZ_CHECK(base.find_first_of("/\\") == std::string::npos);
    FUZZ_CHECK(ReferenceRow(parts[2], parts[1], parts[3]).size() >=
               ReferenceRowWadWidth + ReferenceRowLetterWidth);

    SoundTableModel model;
    model.LiText = lines;
    for (std::size_t i = 0; i < BuiltInReferenceCount; ++i) {
        model.CbWAD.push_back("Built-in " + std::to_string(i));
        model.LiLett.push_back("b" + std::to_string(i % 10));
        model.LiMap.push_back("BUILTIN" + std::to_string(i));
    }
    const std::string oldLetter = fuzz::UsableLetter(parts[4]);
    const WadReference user{parts[3], oldLetter.empty() ? "zz" : oldLetter, parts[2]};
    AddReference(model, user);
    FUZZ_CHECK(ReferenceRows(model).size() == model.LiMap.size());
    FUZZ_CHECK(ReferenceAt(model, BuiltInReferenceCount) == user);

    const WadReference inputs{parts[3], NormaliseLetterInput(parts[1]), base};
    const ReferenceCheck check = ValidateReference(ReferenceMode::Modify, inputs, user.WadName,
                                                   user.Letter, model, "/nonexistent-folder");
    FUZZ_CHECK(!check.ok()); // no ".was" or ".sam" file can be there
    (void)ReferenceRefusalMessage(check.Refusal, inputs, check.OtherLetter, "/", {"t", "t"});

    const std::string newLetter = fuzz::UsableLetter(parts[1]);
    if (!newLetter.empty() && CanWriteAsRecordText(inputs.Title) &&
        CanWriteAsRecordText(inputs.WadName)) {
        SoundTableModel modified = model;
        const WadReference changed{inputs.Title, newLetter, inputs.WadName};
        for (const std::size_t i : ModifyReference(modified, BuiltInReferenceCount, changed))
            FUZZ_CHECK(i < lines.size() && SameApartFromTags(lines[i], modified.LiText[i]));
        FUZZ_CHECK(ReferenceAt(modified, BuiltInReferenceCount) == changed);
    }
    SoundTableModel deleted = model;
    for (const std::size_t i : DeleteReference(deleted, BuiltInReferenceCount))
        FUZZ_CHECK(i < lines.size() &&
                   SameApartFromTagsOrLeftUntagged(lines[i], deleted.LiText[i]));
    FUZZ_CHECK(deleted.LiMap.size() == BuiltInReferenceCount);
    FUZZ_CHECK(DeleteReference(deleted, 0).empty()); // built-in references stay
    return 0;
}
