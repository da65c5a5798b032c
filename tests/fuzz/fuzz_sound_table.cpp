// The files loaded at start-up, read from disk as the program reads them: the references
// (Bruitel.tow, Bruitel.paw), the installed table (Bruitel.tos), the doubles (Bruitel.tod), the
// object table (Bruitel.too) and Sounds.txt, one part of the input each. A load either fails
// with an error or gives a model whose lists agree; the letter marks and the tag stripping then
// work on whatever lines it holds; the search of the sound list finds the same sounds going
// down as going up, each holding the text sought, never a protected one.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "common/Windows1252.h"
#include "soundtable/DataFiles.h"
#include "soundtable/Folders.h"
#include "soundtable/Search.h"
#include "soundtable/SoundTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

// Every sound the search stops at, walking the whole list down (or up, then put in list order).
std::vector<std::size_t> SearchWalk(const SoundTableModel& model, std::string_view text,
                                    SearchDirection direction, bool caseSensitive) {
    std::vector<std::size_t> found;
    const int count = static_cast<int>(model.SoundList.size());
    int at = direction == SearchDirection::Down ? -1 : count;
    while (const std::optional<std::size_t> hit =
               FindSound(model, at, text, direction, caseSensitive)) {
        const int next = static_cast<int>(*hit);
        FUZZ_CHECK(next >= 0 && next < count);
        FUZZ_CHECK(direction == SearchDirection::Down ? next > at : next < at);
        FUZZ_CHECK(!IsEmptySound(model, next));
        const auto holds = [&](std::string_view where) {
            return caseSensitive
                       ? where.find(text) != std::string_view::npos
                       : UpperCase1252(where).find(UpperCase1252(text)) != std::string::npos;
        };
        FUZZ_CHECK(holds(model.SoundList[*hit].Text) ||
                   (HasZeroNumberValue(text) && holds(model.LiText[*hit])));
        found.push_back(*hit);
        at = next;
    }
    if (direction == SearchDirection::Up)
        std::reverse(found.begin(), found.end());
    return found;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 6);

    Folders folders;
    folders.ProgramFolder = fuzz::RunFolder() / "program";
    folders.LevelEditorFolder = (fuzz::RunFolder() / "trle").string() + "/";
    folders.LevelEditorDrive = DriveOfFolder(folders.LevelEditorFolder);
    fs::create_directories(folders.ProgramFolder);
    fs::create_directories(folders.SoundTableFolder());
    Write(folders.ProgramFolder / BuiltInReferenceFileName, parts[0]);
    Write(folders.ProgramFolder / UserReferenceFileName, parts[1]);
    Write(folders.ProgramFolder / OriginalSoundTableFileName, parts[2]);
    Write(folders.ProgramFolder / DoublesFileName, parts[3]);
    Write(folders.ProgramFolder / ObjectTableFileName, parts[4]);
    Write(folders.SoundTableFolder() / "Sounds.txt", parts[5]);

    for (const bool ckEmpty : {false, true}) {
        SoundTableModel model;
        if (LoadSoundTable(folders, ckEmpty, model))
            continue;
        FUZZ_CHECK(model.LiText.size() <= MaxSoundIds);
        FUZZ_CHECK(model.LiOrig.size() <= MaxSoundIds);
        FUZZ_CHECK(model.SoundList.size() == model.LiText.size());
        FUZZ_CHECK(model.CbWAD.size() == model.LiLett.size());
        FUZZ_CHECK(model.LiMap.size() == model.LiLett.size());
        FUZZ_CHECK(model.CbWAD.size() == BuiltInReferenceCount + model.CbTWad.size());
        (void)LoadObjectTable(folders, model);
        FUZZ_CHECK(model.ObjectList.size() <= MaxObjects);
        (void)LoadApplyMarks(folders, model);

        // Texts sought: a word of the first line, texts worth 0 (searched in the lines too), the
        // mark's text and nothing.
        std::string word = model.LiText.empty() ? std::string("a") : model.LiText.front();
        word = word.substr(0, std::min<std::size_t>(word.find_first_of(" \t:"), 6));
        for (const std::string& text :
             {word, std::string("0"), std::string("VOL0"), std::string(SearchOkText),
              std::string("Vol"), std::string()})
            for (const bool caseSensitive : {false, true})
                FUZZ_CHECK(SearchWalk(model, text, SearchDirection::Down, caseSensitive) ==
                           SearchWalk(model, text, SearchDirection::Up, caseSensitive));

        const std::vector<std::string> before = model.LiText;
        const std::string letter = model.LiLett.empty() ? "ab" : model.LiLett.back();
        (void)RefreshLetterMarks(model, -1, letter, false);
        model.ShowGlobalSounds = true;
        (void)RefreshLetterMarks(model, 0, letter, true);
        FUZZ_CHECK(model.LiText.size() == before.size());
        for (const std::string& line : model.LiText) {
            // Stripping the tags keeps everything else of the line (the words behind the tag of a
            // line without sample may then read as samples, see TagsOnly.h).
            FUZZ_CHECK(fuzz::SameApartFromTagsOrLeftUntagged(line, StripLetterTags(line)));
        }
    }
    return 0;
}
