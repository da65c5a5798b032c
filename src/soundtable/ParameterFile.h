#pragma once

#include "common/Display.h"
#include "common/Result.h"

#include <string>
#include <string_view>

namespace bruitel {

// The 28 items of the parameter file Bruitel.par, one field per line:
//  1 LevelEditorDrive, 2 LevelEditorFolder, 3 Letter (TxLett), 4 WadName (TxWAD),
//  5 language "E"/"F", 6 CkEmpty "O"/"N", 7 Notepad mode (caption of LbNotpad),
//  8 CkLoadSAM "O"/"N", 9-16 StartupDisplay WadFunctions, PgmFunctions, Modifications,
//  EditFunctions, Wads, LettersObjects, Samples, LineInSoundsTxt ("O"/"N"),
//  17-28 the colours Back 0, Text 0, ..., Back 5, Text 5 as decimal numbers.
struct ParameterFile {
    std::string LevelEditorDrive;
    std::string LevelEditorFolder;
    std::string Letter;
    std::string WadName;
    bool French = false; // OpLang(1); English otherwise
    bool CkEmpty = false;
    std::string NotepadMode = "MAX"; // "NOR" or "MAX" once read; written as the caption holds it
    bool CkLoadSAM = false;
    DisplayOptions StartupDisplay;
    DisplayOptions CurrentDisplay; // what is shown; reading sets it like StartupDisplay
    ColorPairs Colors = DefaultColorPairs();

    bool operator==(const ParameterFile&) const = default;
};

// Reads the parameter file's content over `startingValues` (what the program holds before:
// the folders and the colours of a missing item keep these values). Never fails: a shorter
// file, or one that ends inside the colour block, gives what the reading rules give:
//  - items 1 and 2 are taken when present;
//  - items 3 to 16 are read into one running text, which a missing item leaves unchanged; it
//    is set to "O" before item 9 and emptied before items 10 and 16. Item 5 "F" is French,
//    anything else English; items 6 and 8 "O" are ticked; item 7 "NOR" is "NOR", anything
//    else "MAX"; items 9, 10 and 12 to 16 "O" are on; item 11 is off only when the text is
//    neither "O" nor empty. Each display flag goes into StartupDisplay and CurrentDisplay;
//  - items 17 to 28 are read into one running number, -1 before item 17; after each read it
//    becomes that colour unless it is -1 (or not a colour value at all), so the colours after
//    the end of the file take the last colour read.
// The folders (items 1 and 2) are Windows-1252 in the file; on Windows they are held in UTF-8,
// and an item that is valid UTF-8 (a folder the code page cannot hold) is read as UTF-8.
// A WAD name that could leave its folder (separators, "..", a drive) is read as empty. The text
// items (1 to 4) are read without double quotes and line ends, which the file cannot hold, so
// that writing what was read and reading it again gives the same values.
ParameterFile ReadParameterFile(const std::string& content, ParameterFile startingValues);

// The folders only (items 1 and 2), as the dialogs that need the level editor read them (read
// as ReadParameterFile reads them).
struct LevelEditorLocation {
    std::string Drive;
    std::string Folder;
    bool operator==(const LevelEditorLocation&) const = default;
};
LevelEditorLocation ReadLevelEditorFolder(const std::string& content,
                                          LevelEditorLocation startingValues = {});

// All 28 items as written at shut-down and reload (items 9 to 16 from StartupDisplay).
// A double quote or line end in a text item is left out, so every item reads back in place.
// On Windows a folder is written in Windows-1252, or in UTF-8 when that cannot hold it (or its
// Windows-1252 bytes would read back as other UTF-8 text), so that it reads back the same.
std::string FormatParameterFile(const ParameterFile& parameters);

// The two items written at first start.
std::string FormatFirstStartParameterFile(const std::string& drive, const std::string& folder);

// The parameter file `content` with items 1 and 2 replaced by the level editor's `drive` and
// `folder` (written as at first start) and every later item kept byte for byte. A file of
// fewer than two items gives the two-item file.
std::string ReplaceLevelEditorLocation(const std::string& content, const std::string& drive,
                                       const std::string& folder);

// The level editor's folders from the program chosen at first start: the drive is the first
// two characters of the path and "\"; the folder is the path without its last 8 characters
// when it ends with "NGLE.EXE" in any letter case, else without its last 15 (the length of
// "winroomedit.exe"), with a separator appended when it has none ("\" unless the path uses
// "/" only). Fails when the path is too short to leave a folder.
Result<LevelEditorLocation> FirstStartFolders(std::string_view chosenPath);

// True when the chosen path names one of the level editor's programs: its file name (after the
// last "\" or "/") is "winroomedit.exe" or "ngle.exe" in any letter case, as the file dialog's
// filter offers them.
bool IsLevelEditorProgram(std::string_view chosenPath);

} // namespace bruitel
