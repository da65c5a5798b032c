#pragma once

#include "soundtable/MessageText.h"
#include "soundtable/SoundLine.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

// Sample files are the sample name followed by this extension, in the samples folder.
inline constexpr std::string_view SampleFileExtension = ".wav";

enum class SampleNameMode { Add, Rename };

// The outcome of ValidateSampleName, in the order the checks run.
enum class SampleNameCheck {
    Ok,
    RestoreSelectedName, // Rename with an empty box: the box takes the selected name back, no
                         // message
    NoSelection,         // Rename with no sample selected
    Empty,               // Add with an empty box
    HasBlank,            // the name holds a blank (or a TAB, which would end the sample list)
    HasHash,             // the name holds a "#", which the line would read as a letter tag
    AlreadyListed,       // Add: the exact name is already listed
    TooLong,             // the names with one blank each would take more than 32 characters
    Missing,             // no such file in the samples folder (or the name is not a plain name)
    WrongFormat,         // the file fails the wave header test
};

// Checks the name typed for Add or Rename. `listed` is the line's sample list in order (the full
// list, see SampleNameList); `selected` is the index of the selected sample, -1 when none.
// Order: empty, blank, "#", duplicate (Add only, exact comparison), length (sum of the listed
// lengths, the selected one replaced by the new name in Rename, plus one blank per name, plus the
// new name and its blank in Add; over 32 is refused), existence of "<name>.wav" without regard to
// case, wave format.
SampleNameCheck ValidateSampleName(SampleNameMode mode, std::string_view name,
                                   const std::vector<std::string>& listed, int selected,
                                   const std::filesystem::path& samplesFolder);

// The message of a refused name (exclamation, OK, title "Rename"). `nameUtf8` and
// `samplesFolderUtf8` fill the file messages. Not for Ok and RestoreSelectedName.
MessageText SampleNameMessage(SampleNameCheck check, std::string_view nameUtf8,
                              std::string_view samplesFolderUtf8);

// The sample list operations on the main window's record. Each works on the whole list
// (SampleNameList, so names beyond the 32-character field are kept) and stores the result with
// SetSampleNames; the caller then rebuilds the line.
// Add appends the name and returns the index of the new last sample.
std::size_t AddSample(SoundLineRecord& record, std::string_view name);
// Rename gives the sample at `index` the new name; false (nothing changed) when out of range.
bool RenameSample(SoundLineRecord& record, std::size_t index, std::string_view name);

enum class SampleRemoveCheck { Ok, OnlyOne, SelectFirst };
// Remove is allowed only with more than one sample and one selected.
SampleRemoveCheck CheckRemoveSample(std::size_t sampleCount, int selected);
// Removes the sample at `index`; false (nothing changed) when out of range.
bool RemoveSample(SoundLineRecord& record, std::size_t index);

// The question asked before a removal (Yes/No); `nameUtf8` is the text of the sample box.
MessageText RemoveSampleQuestion(std::string_view nameUtf8);
// The refusal of a removal (exclamation, OK). Not for Ok.
MessageText RemoveSampleRefusal(SampleRemoveCheck check);

// What the Play buttons do with a sample name.
struct SamplePlayTarget {
    enum class Kind { Nothing, Play, Missing };
    Kind kind = Kind::Nothing;
    std::filesystem::path File; // the real file on disk when Kind::Play
};
// Nothing for an empty name; Play with the real path when "<name>.wav" is in `folder` (without
// regard to case); Missing otherwise, also for a name that would leave the folder.
SamplePlayTarget FindSampleToPlay(const std::filesystem::path& folder, std::string_view name);

// The message of a missing sample (exclamation, OK, title "Play").
MessageText SampleMissingMessage(std::string_view nameUtf8, std::string_view folderUtf8);

} // namespace bruitel
