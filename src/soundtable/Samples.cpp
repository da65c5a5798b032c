/*
 * Checks names typed for adding or renaming a sample, edits a sound line's sample list, and builds
 * the two-language messages for refused names, removals and missing samples. Each list edit reads
 * the whole list with SampleNameList, changes a copy and stores it back with SetSampleNames, so
 * names beyond the fixed field are kept. FindSampleFile is the one place where a name becomes a
 * file path. Both ValidateSampleName and FindSampleToPlay use it. ValidateSampleName runs its text
 * rules first, so it looks at the folder only for a name that passes every one of them.
 */
#include "soundtable/Samples.h"

#include "common/WavCheck.h"
#include "soundtable/FileSystem.h"

#include <optional>

namespace fs = std::filesystem;

namespace bruitel {

namespace {

// Appends ".wav" to the name and returns whatever FindExisting finds in the folder, nullopt when
// it finds nothing.
std::optional<fs::path> FindSampleFile(const fs::path& folder, std::string_view name) {
    std::string fileName(name);
    fileName += SampleFileExtension;
    return FindExisting(folder, fileName);
}

// The sign test runs before the cast, so -1 (no selection) never becomes a huge unsigned value.
// For example, selected 3 with count 3 is out of range.
bool InRange(int selected, std::size_t count) {
    return selected >= 0 && static_cast<std::size_t>(selected) < count;
}

const TwoLanguageText RenameTitle{"Rename", "Renommer"};
const TwoLanguageText RemoveTitle{"Remove sample", "Retirer un sample"};

} // namespace

SampleNameCheck ValidateSampleName(SampleNameMode mode, std::string_view name,
                                   const std::vector<std::string>& listed, int selected,
                                   const fs::path& samplesFolder) {
    // In Rename a selection is required before anything else, so an empty box with nothing
    // selected gives NoSelection rather than RestoreSelectedName.
    const bool adding = mode == SampleNameMode::Add;
    if (!adding && !InRange(selected, listed.size())) {
        return SampleNameCheck::NoSelection;
    }
    if (name.empty()) {
        return adding ? SampleNameCheck::Empty : SampleNameCheck::RestoreSelectedName;
    }
    // A TAB would end the sample list when the line is read back, so it is refused like a blank.
    if (name.find_first_of(" \t") != std::string_view::npos) {
        return SampleNameCheck::HasBlank;
    }
    if (name.find('#') != std::string_view::npos) {
        return SampleNameCheck::HasHash;
    }

    // Sums every listed length plus one blank each. With {"kick","snare"}: 5 + 6 = 11. Adding
    // "hat" makes 15. Renaming index 1 to "clap" makes 5 + 5 = 10. Anything over SampleFieldWidth
    // is refused.
    std::size_t total = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // This is an exact byte comparison made only in Add, so "Kick" beside "kick" passes. The
        // loop returns at the first duplicate, before the sum is complete.
        if (adding && listed[i] == name) {
            return SampleNameCheck::AlreadyListed;
        }
        // In Rename the selected entry's length is replaced by the new name's length instead of
        // being added to it.
        const bool replaced = !adding && static_cast<int>(i) == selected;
        total += (replaced ? name.size() : listed[i].size()) + 1;
    }
    if (adding) {
        total += name.size() + 1;
    }
    if (total > SampleFieldWidth) {
        return SampleNameCheck::TooLong;
    }

    // The disk is touched only after every text rule has passed.
    const std::optional<fs::path> file = FindSampleFile(samplesFolder, name);
    if (!file) {
        return SampleNameCheck::Missing;
    }
    // Only the result's ok() is used here; which header criterion failed does not matter for this
    // check.
    if (!CheckWavFormat(*file).ok()) {
        return SampleNameCheck::WrongFormat;
    }
    return SampleNameCheck::Ok;
}

// The name and the folder are copied into std::string so that they can be joined with "+".
MessageText SampleNameMessage(SampleNameCheck check, std::string_view nameUtf8,
                              std::string_view samplesFolderUtf8) {
    const std::string name(nameUtf8);
    const std::string folder(samplesFolderUtf8);
    switch (check) {
    case SampleNameCheck::NoSelection:
        return Exclamation({"Select a sample first", "Selectionnez d'abord un sample"},
                           RenameTitle);
    case SampleNameCheck::Empty:
        return Exclamation(
            {"You must enter a sample name to add", "Entrez un nom de sample à ajouter"},
            RenameTitle);
    case SampleNameCheck::HasBlank:
        return Exclamation(
            {"Incorrect sample name : no space", "Nom de sample incorrect : pas d'espace"},
            RenameTitle);
    case SampleNameCheck::HasHash:
        return Exclamation({"Incorrect sample name : no #", "Nom de sample incorrect : pas de #"},
                           RenameTitle);
    case SampleNameCheck::AlreadyListed:
        return Exclamation({"Sample name already in the list", "Nom de sample déjà dans la liste"},
                           RenameTitle);
    case SampleNameCheck::TooLong:
        return Exclamation({"Sample name too long", "Nom de sample trop long"}, RenameTitle);
    case SampleNameCheck::Missing:
        return Exclamation({"The sample [" + name + ".wav] doesn't exist\nin " + folder,
                            "Le sample [" + name + ".wav] n'existe pas\ndans " + folder},
                           RenameTitle);
    case SampleNameCheck::WrongFormat:
        return Exclamation(
            {"The sample [" + name +
                 ".wav] must be\nWindows PCM 22050Hz 16bits Mono w/o header informations",
             "Le sample [" + name +
                 ".wav] doit être au format\nWindows PCM 22050Hhz 16bits Mono sans "
                 "informations d'en-tête"},
            RenameTitle);
    // These two outcomes show no message and fall through to a default MessageText.
    case SampleNameCheck::Ok:
    case SampleNameCheck::RestoreSelectedName:
        break;
    }
    return {};
}

// The returned index is the old count. For example, a 3-name list gives index 3 for the new name.
std::size_t AddSample(SoundLineRecord& record, std::string_view name) {
    std::vector<std::string> names = SampleNameList(record);
    names.emplace_back(name);
    SetSampleNames(record, names);
    return names.size() - 1;
}

bool RenameSample(SoundLineRecord& record, std::size_t index, std::string_view name) {
    std::vector<std::string> names = SampleNameList(record);
    // The copy is changed and stored only when the index is valid, so a failed rename leaves the
    // record untouched.
    if (index >= names.size()) {
        return false;
    }
    names[index] = std::string(name);
    SetSampleNames(record, names);
    return true;
}

// OnlyOne is tested before the selection, so a one-sample list is refused with OnlyOne even when
// nothing is selected. A count of 0 gives SelectFirst, because no index is in range.
SampleRemoveCheck CheckRemoveSample(std::size_t sampleCount, int selected) {
    if (sampleCount == 1) {
        return SampleRemoveCheck::OnlyOne;
    }
    if (!InRange(selected, sampleCount)) {
        return SampleRemoveCheck::SelectFirst;
    }
    return SampleRemoveCheck::Ok;
}

bool RemoveSample(SoundLineRecord& record, std::size_t index) {
    std::vector<std::string> names = SampleNameList(record);
    if (index >= names.size()) {
        return false;
    }
    // The cast to ptrdiff_t is needed for iterator arithmetic. The index was already checked
    // against the size.
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    SetSampleNames(record, names);
    return true;
}

MessageText RemoveSampleQuestion(std::string_view nameUtf8) {
    const std::string name(nameUtf8);
    // A Question icon with Yes/No buttons, unlike the OK-only exclamations used elsewhere in this
    // file.
    return {{"Remove sample [" + name + "]", "Confirmez la suppression du sample [" + name + "]"},
            RemoveTitle,
            MessageIconKind::Question,
            MessageButtonsKind::YesNo};
}

MessageText RemoveSampleRefusal(SampleRemoveCheck check) {
    switch (check) {
    case SampleRemoveCheck::OnlyOne:
        return Exclamation({"Only one sample in the list. Remove unauthorized",
                            "Plus qu'un sample dans la liste. Suppression non autorisée"},
                           RemoveTitle);
    case SampleRemoveCheck::SelectFirst:
        return Exclamation({"Select a sample first", "Selectionnez d'abord un sample"},
                           RemoveTitle);
    case SampleRemoveCheck::Ok:
        break;
    }
    // Ok has no refusal text and gets an empty MessageText.
    return {};
}

SamplePlayTarget FindSampleToPlay(const fs::path& folder, std::string_view name) {
    // An empty name gives Kind::Nothing without any lookup on disk.
    if (name.empty()) {
        return {};
    }
    const std::optional<fs::path> file = FindSampleFile(folder, name);
    if (!file) {
        return {SamplePlayTarget::Kind::Missing, {}};
    }
    return {SamplePlayTarget::Kind::Play, *file};
}

MessageText SampleMissingMessage(std::string_view nameUtf8, std::string_view folderUtf8) {
    const std::string name(nameUtf8);
    const std::string folder(folderUtf8);
    // This uses the same wording as the Missing refusal, but under the title "Play".
    return Exclamation({"The sample [" + name + ".wav] doesn't exist\nin " + folder,
                        "Le sample [" + name + ".wav] n'existe pas\ndans " + folder},
                       {"Play", "Jouer"});
}

} // namespace bruitel
