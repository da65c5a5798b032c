/*
 * Backs the read-only Sounds.txt viewer. It turns the file's bytes into the text a box shows and
 * searches that text forward from a stored position. It also reads the level editor folders from
 * the parameter file for a dialog and builds the message shown when the file cannot be read.
 */
#include "soundtable/SoundsTxtView.h"

#include "common/Windows1252.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/Search.h"

namespace bruitel {

std::string SoundsTxtViewText(std::string_view fileBytes) {
    std::string text;
    for (const std::string& line : SplitLines(fileBytes)) {
        // Text stays empty until a non-empty line arrives, so leading empty lines are assigned and
        // vanish, while later empty lines each add a bare "\n".
        if (text.empty()) {
            text = line;
        } else {
            text += '\n';
            text += line;
        }
    }
    return text;
}

std::optional<ViewerSearch::Hit> ViewerSearch::FindNext(std::string_view viewed,
                                                        std::string_view text, bool caseSensitive) {
    // This also stops an empty search text at the end: with "abc" and SearchPos 3, no hit is
    // returned.
    if (SearchPos >= viewed.size())
        return std::nullopt;
    const std::string_view part = viewed.substr(SearchPos);
    std::size_t found = std::string_view::npos;
    if (caseSensitive) {
        found = part.find(text);
    } else {
        // Both sides are uppercased with the Windows-1252 helper, so letter case is ignored.
        found = UpperCase1252(part).find(UpperCase1252(text));
    }
    if (found == std::string_view::npos)
        return std::nullopt;
    const Hit hit{SearchPos + found, text.size()};
    // Moving only one past the start finds overlaps: "aa" in "aaa" hits at 0, then at 1, then
    // returns nullopt.
    SearchPos = hit.Start + 1;
    return hit;
}

Folders ReadDialogFolders(const Folders& current) {
    Folders folders = current;
    const auto parFile = FindExisting(current.ProgramFolder, ParameterFileName);
    if (!parFile)
        return folders;
    const auto content = ReadWholeFile(*parFile);
    if (!content)
        return folders;
    // The main window's drive and folder are passed as defaults. An empty Folder in the result
    // leaves both as they were.
    const LevelEditorLocation location = ReadLevelEditorFolder(
        content.value(), {current.LevelEditorDrive, current.LevelEditorFolder});
    if (location.Folder.empty())
        return folders;
    folders.LevelEditorDrive = location.Drive;
    folders.LevelEditorFolder = location.Folder;
    return folders;
}

MessageText SoundsTxtUnreadableMessage(std::string_view folderUtf8, std::string_view reasonUtf8) {
    const std::string folder(folderUtf8);
    std::string english = "The file [sounds.txt] cannot be read\nin " + folder;
    std::string french = "Le fichier [sounds.txt] ne peut pas être lu\ndans " + folder;
    // An empty reason adds no line, so the text then ends with the folder.
    if (!reasonUtf8.empty()) {
        english += "\n" + std::string(reasonUtf8);
        french += "\n" + std::string(reasonUtf8);
    }
    return Exclamation({english, french}, {"sounds.txt", "sounds.txt"});
}

} // namespace bruitel
