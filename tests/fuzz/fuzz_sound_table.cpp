// The files loaded at start-up, read from disk as the program reads them: the references
// (Bruitel.tow, Bruitel.paw), the installed table (Bruitel.tos), the doubles (Bruitel.tod), the
// object table (Bruitel.too) and Sounds.txt, one part of the input each. A load either fails
// with an error or gives a model whose lists agree; the letter marks and the tag stripping then
// work on whatever lines it holds.

#include "FuzzSupport.h"
#include "TagsOnly.h"
#include "soundtable/DataFiles.h"
#include "soundtable/Folders.h"
#include "soundtable/SoundTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace bruitel;
namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "bruitel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return root;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 6);

    Folders folders;
    folders.ProgramFolder = Root() / "program";
    folders.LevelEditorFolder = (Root() / "trle").string() + "/";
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

        const std::vector<std::string> before = model.LiText;
        const std::string letter = model.LiLett.empty() ? "ab" : model.LiLett.back();
        (void)RefreshLetterMarks(model, -1, letter, false);
        model.ShowGlobalSounds = true;
        (void)RefreshLetterMarks(model, 0, letter, true);
        FUZZ_CHECK(model.LiText.size() == before.size());
        for (const std::string& line : model.LiText) {
            // Stripping the tags keeps everything else of the line.
            FUZZ_CHECK(fuzz::SameApartFromTags(line, StripLetterTags(line)));
        }
    }
    return 0;
}
