// The parameter file (Bruitel.par): any content reads; what was read, written and read again is
// what was read; replacing the level editor's folders keeps every later item; the restore takes
// the level editor's folder read only when it is an absolute, existing folder.

#include "FuzzSupport.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/Restore.h"

#include <filesystem>

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));

    ParameterFile start;
    start.LevelEditorDrive = "C:\\";
    start.LevelEditorFolder = "C:\\TRLE\\";
    const ParameterFile read = ReadParameterFile(content, start);
    FUZZ_CHECK(read.NotepadMode == "NOR" || read.NotepadMode == "MAX");
    FUZZ_CHECK(read.WadName.empty() || IsPlainFileName(read.WadName));

    const std::string written = FormatParameterFile(read);
    FUZZ_CHECK(ReadParameterFile(written, start) == read);

    const std::string replaced = ReplaceLevelEditorLocation(content, "D:\\", "D:\\Levels\\");
    const LevelEditorLocation location = ReadLevelEditorFolder(replaced);
    FUZZ_CHECK(location.Drive == "D:\\");
    FUZZ_CHECK(location.Folder == "D:\\Levels\\");

    RestorePlan plan;
    plan.LevelEditorFolder = ReadLevelEditorFolder(content).Folder;
    if (const Result<std::filesystem::path> target = RestoreTarget(plan)) {
        FUZZ_CHECK(target->is_absolute());
        std::error_code error;
        FUZZ_CHECK(std::filesystem::is_directory(*target, error));
    }

    const auto folders = FirstStartFolders(content);
    if (folders)
        FUZZ_CHECK(!folders->Folder.empty());
    return 0;
}
