#include "soundtable/ParameterFile.h"

#include "common/TextHelpers.h"
#include "common/Windows1252.h"

#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/RecordFile.h"

#include <algorithm>
#include <array>
#include <optional>

namespace bruitel {

namespace {

constexpr long long NoColor = -1;
constexpr long long MaxColor = 0xFFFFFF;

// The eight display flags in the order of items 9 to 16.
constexpr std::array<bool DisplayOptions::*, 8> DisplayItems = {
    &DisplayOptions::WadFunctions,  &DisplayOptions::PgmFunctions,
    &DisplayOptions::Modifications, &DisplayOptions::EditFunctions,
    &DisplayOptions::Wads,          &DisplayOptions::LettersObjects,
    &DisplayOptions::Samples,       &DisplayOptions::LineInSoundsTxt};

// Items 17 to 28: Back 0, Text 0, Back 1, Text 1, ...
ColorValue& ColorItem(ColorPairs& colors, std::size_t index) {
    ColorPair& pair = colors[index / 2];
    return index % 2 == 0 ? pair.Back : pair.Text;
}
ColorValue ColorItem(const ColorPairs& colors, std::size_t index) {
    const ColorPair& pair = colors[index / 2];
    return index % 2 == 0 ? pair.Back : pair.Text;
}

const char* YesNo(bool value) {
    return value ? "O" : "N";
}

void AddText(std::string& out, std::string_view text) {
    WriteRecord(out, {RecordField::Text(WritableRecordText(text))});
}

// The folder items (1 and 2). The file is single-byte text and holds a folder in Windows-1252,
// as it always did; on Windows the program holds folders in UTF-8, so they are converted there.
// A folder with a letter that Windows-1252 cannot hold is written in UTF-8, the one form that
// reaches it, and so is one whose Windows-1252 bytes would read back as other UTF-8 text. On
// reading, text that is valid UTF-8 is taken as such and anything else as Windows-1252, so
// every file written before reads as it did. Elsewhere folders are the file system's bytes and
// pass unchanged.
std::string FolderFromFile(std::string bytes) {
#ifdef _WIN32
    if (!IsValidUtf8(bytes))
        return Utf8FromWindows1252(bytes);
#endif
    return bytes;
}

std::string FolderForFile(std::string_view folder) {
#ifdef _WIN32
    const std::optional<std::string> codePage = Windows1252FromUtf8(folder);
    if (codePage && (*codePage == folder || !IsValidUtf8(*codePage)))
        return *codePage;
#endif
    return std::string(folder);
}

void AddFolder(std::string& out, std::string_view folder) {
    AddText(out, FolderForFile(WritableRecordText(folder)));
}

} // namespace

ParameterFile ReadParameterFile(const std::string& content, ParameterFile startingValues) {
    ParameterFile p = std::move(startingValues);
    RecordReader reader(content);

    // Text items hold only what can be written back: a double quote (an unquoted field may
    // hold one) or a line end (a quoted field may) is left out as it is on writing, so that the
    // values read are the values the next save writes.
    if (std::optional<std::string> drive = reader.ReadField())
        p.LevelEditorDrive = FolderFromFile(WritableRecordText(*drive));
    if (std::optional<std::string> folder = reader.ReadField())
        p.LevelEditorFolder = FolderFromFile(WritableRecordText(*folder));

    // Items 3 to 16 share one running text: a missing item leaves it as it was.
    std::string value;
    auto readItem = [&] {
        if (std::optional<std::string> field = reader.ReadField())
            value = std::move(*field);
    };

    readItem(); // 3
    p.Letter = WritableRecordText(value);
    readItem(); // 4
    p.WadName = WritableRecordText(value);
    if (!p.WadName.empty() && !IsPlainFileName(p.WadName))
        p.WadName.clear();
    readItem(); // 5
    p.French = value == "F";
    readItem(); // 6
    p.CkEmpty = value == "O";
    readItem(); // 7
    p.NotepadMode = value == "NOR" ? "NOR" : "MAX";
    readItem(); // 8
    p.CkLoadSAM = value == "O";

    for (std::size_t i = 0; i < DisplayItems.size(); ++i) {
        const int item = static_cast<int>(9 + i);
        if (item == 9)
            value = "O";
        else if (item == 10 || item == 16)
            value.clear();
        readItem();
        const bool on = item == 11 ? (value == "O" || value.empty()) : value == "O";
        p.StartupDisplay.*DisplayItems[i] = on;
        p.CurrentDisplay.*DisplayItems[i] = on;
    }

    // Items 17 to 28 share one running number, set to -1 once.
    long long number = NoColor;
    for (std::size_t i = 0; i < 2 * ColorPairCount; ++i) {
        if (std::optional<long long> read = reader.ReadNumber())
            number = *read;
        if (number != NoColor && number >= 0 && number <= MaxColor)
            ColorItem(p.Colors, i) = static_cast<ColorValue>(number);
    }
    return p;
}

LevelEditorLocation ReadLevelEditorFolder(const std::string& content,
                                          LevelEditorLocation startingValues) {
    RecordReader reader(content);
    if (std::optional<std::string> drive = reader.ReadField())
        startingValues.Drive = FolderFromFile(WritableRecordText(*drive));
    if (std::optional<std::string> folder = reader.ReadField())
        startingValues.Folder = FolderFromFile(WritableRecordText(*folder));
    return startingValues;
}

std::string FormatParameterFile(const ParameterFile& p) {
    std::string out;
    AddFolder(out, p.LevelEditorDrive);
    AddFolder(out, p.LevelEditorFolder);
    AddText(out, p.Letter);
    AddText(out, p.WadName);
    AddText(out, p.French ? "F" : "E");
    AddText(out, YesNo(p.CkEmpty));
    AddText(out, p.NotepadMode);
    AddText(out, YesNo(p.CkLoadSAM));
    for (bool DisplayOptions::*flag : DisplayItems)
        AddText(out, YesNo(p.StartupDisplay.*flag));
    for (std::size_t i = 0; i < 2 * ColorPairCount; ++i)
        WriteRecord(out, {RecordField::Number(ColorItem(p.Colors, i))});
    return out;
}

std::string FormatFirstStartParameterFile(const std::string& drive, const std::string& folder) {
    std::string out;
    AddFolder(out, drive);
    AddFolder(out, folder);
    return out;
}

std::string ReplaceLevelEditorLocation(const std::string& content, const std::string& drive,
                                       const std::string& folder) {
    RecordReader reader(content);
    reader.ReadField();
    reader.ReadField();
    return FormatFirstStartParameterFile(drive, folder) +
           content.substr(std::min(reader.Position(), content.size()));
}

Result<LevelEditorLocation> FirstStartFolders(std::string_view chosenPath) {
    const std::size_t cut = EndsWithIgnoringCase(chosenPath, "NGLE.EXE") ? 8 : 15;
    if (chosenPath.size() <= cut)
        return Result<LevelEditorLocation>::failure("The path \"" + std::string(chosenPath) +
                                                    "\" holds no folder.");
    LevelEditorLocation location;
    location.Drive = DriveOfFolder(chosenPath);
    location.Folder = std::string(chosenPath.substr(0, chosenPath.size() - cut));
    const bool slashOnly = chosenPath.find('/') != std::string_view::npos &&
                           chosenPath.find('\\') == std::string_view::npos;
    const char last = location.Folder.back();
    if (last != '\\' && last != '/')
        location.Folder += slashOnly ? '/' : '\\';
    return location;
}

bool IsLevelEditorProgram(std::string_view chosenPath) {
    const std::size_t slash = chosenPath.find_last_of("\\/");
    const std::string_view name =
        slash == std::string_view::npos ? chosenPath : chosenPath.substr(slash + 1);
    constexpr std::array<std::string_view, 2> Programs = {"winroomedit.exe", "ngle.exe"};
    for (const std::string_view program : Programs)
        if (name.size() == program.size() && EndsWithIgnoringCase(name, program))
            return true;
    return false;
}

} // namespace bruitel
