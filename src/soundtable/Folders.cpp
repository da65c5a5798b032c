/*
 * Turns the saved level editor folder text into paths by joining the editor's fixed subfolders to
 * it, and joins the program's own folders to ProgramFolder; two helpers shape a folder text.
 */
#include "soundtable/Folders.h"

#include "soundtable/FileSystem.h"

namespace bruitel {

std::filesystem::path Folders::LevelEditor() const {
    return PathFromSavedFolder(LevelEditorFolder);
}

std::filesystem::path Folders::SoundTableFolder() const {
    // Each level editor folder is rebuilt from LevelEditorFolder at every call, so a change to
    // that text shows at once.
    return LevelEditor() / "sound" / "LevelSFX Creator";
}

std::filesystem::path Folders::SamplesFolder() const {
    return LevelEditor() / "sound" / "Samples";
}

std::filesystem::path Folders::WadsFolder() const {
    return LevelEditor() / "graphics" / "wads";
}

std::filesystem::path Folders::ScriptFolder() const {
    return LevelEditor() / "script";
}

std::filesystem::path Folders::WadChangesFolder() const {
    return ProgramFolder / "sounds";
}

std::filesystem::path Folders::BackupsFolder() const {
    return ProgramFolder / "Backups";
}

// Takes at most two characters: "C:\trle\" gives "C:\", and an empty text gives "\".
std::string DriveOfFolder(std::string_view folder) {
    return std::string(folder.substr(0, 2)) + "\\";
}

std::string WithTrailingSeparator(std::string_view folder) {
    std::string text(folder);
    if (!text.empty() && text.back() != '\\' && text.back() != '/')
        text += '\\';
    return text;
}

} // namespace bruitel
