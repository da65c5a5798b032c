#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bruitel {

// The program's folders. The level editor's folders are derived from LevelEditorFolder as
// saved in the parameter file (a text ending with the separator).
struct Folders {
    std::filesystem::path ProgramFolder;
    std::string LevelEditorDrive;  // first two characters of the folder and "\"
    std::string LevelEditorFolder; // text ending with "\" (or "/")

    std::filesystem::path LevelEditor() const;      // LevelEditorFolder as a path
    std::filesystem::path SoundTableFolder() const; // sound/LevelSFX Creator
    std::filesystem::path SamplesFolder() const;    // sound/Samples
    std::filesystem::path WadsFolder() const;       // graphics/wads
    std::filesystem::path ScriptFolder() const;     // script
    std::filesystem::path WadChangesFolder() const; // <program>/sounds
    std::filesystem::path BackupsFolder() const;    // <program>/Backups
};

// LevelEditorDrive of a folder: its first two characters and "\".
std::string DriveOfFolder(std::string_view folder);
// The folder text with "\" appended when it ends with neither "\" nor "/"; empty stays empty.
std::string WithTrailingSeparator(std::string_view folder);

} // namespace bruitel
