#pragma once

#include "TempFolder.h"
#include "common/Display.h"
#include "common/Result.h"
#include "soundtable/DataFiles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bruitel::testing {

// The sound IDs the program protects unless the "empty" lines are allowed.
inline constexpr std::array<int, 11> FixtureProtectedIds = {27,  59,  62,  110, 113, 115,
                                                            163, 185, 186, 199, 270};

using testing_support::TempFolder;

// One generated sound line, with the parts it was written from.
struct GeneratedSound {
    int Id = 0;
    std::string Name; // before ":"
    std::vector<std::string> Samples;
    std::optional<int> Vol, Ch, Pit, Rad;
    std::string Flags;             // the flag letters written on the line, in line order
    std::vector<std::string> Tags; // letter tags without "#"; "g" marks a global line
    std::string Line;              // the line as written in Sounds.txt
    bool Protected = false;        // one of FixtureProtectedIds written as an empty line

    bool IsGlobal() const;
    bool HasTag(std::string_view letter) const;
};

// How an installed line (Bruitel.tos) differs from the line in Sounds.txt.
enum class InstalledDifference { Samples, Values, Letters };
struct InstalledChange {
    int Id = 0;
    InstalledDifference Kind = InstalledDifference::Samples;
    std::string InstalledLine;
};

// A sample file in the samples folder.
struct SampleFileInfo {
    std::string Name;     // as the lines name it, without ".wav"
    std::string FileName; // on disk; differs in letter case for some
    bool Good = true;     // passes the level editor's format test
    std::string Fault;    // what is wrong when not good
    bool Referenced = false;
};

// The lists of one WAD in the WADs folder.
struct WadFiles {
    std::string WadName;
    std::string Letter; // of its user reference; empty when none
    std::filesystem::path WadFile;
    std::optional<std::filesystem::path> SamFile, WasFile;
    std::vector<std::string> SamItems; // as written, with extension
    std::vector<std::string> WasItems; // as written ("Torch:1"; a header item has no ":")
};

// An object of the object table, with the type it is listed under.
struct GeneratedObject {
    std::string EnglishType, FrenchType;
    std::string Name;
    std::vector<int> SoundIds;
    bool Listed = true; // false for names holding "(" or "LOOP"
};

// A generated originals folder: this many files, totalling this many bytes.
struct OriginalFolderSize {
    std::size_t Files = 0;
    std::uintmax_t Bytes = 0;
};
// The sizes the restore expects of the real originals.
inline constexpr OriginalFolderSize FullOriginalSamples{497, 12886344};
inline constexpr OriginalFolderSize FullOriginalSfx{22, 43145};

enum class ParameterFileForm {
    None,       // no Bruitel.par: the program makes a first start
    FirstStart, // the two items written at first start
    Full,       // all 28 items, with the current reference of the options
};

struct FixtureOptions {
    int SoundCount = 370;
    // The protected IDs are written as lines with a name and nothing else; otherwise they
    // are ordinary sound lines.
    bool ProtectedAsEmpty = true;
    ParameterFileForm ParameterFile = ParameterFileForm::None;
    std::string CurrentLetter = "ca"; // items 3 and 4 of the full parameter file
    std::string CurrentWad = "CASTLE";
    // Items 9 to 16 of the full parameter file, the display at the start; unset, every flag on.
    std::optional<DisplayOptions> StartupDisplay;
    bool WriteUserReferences = true; // Bruitel.paw
    bool WriteDoubles = true;        // Bruitel.tod (its absence starts the data installer)
    bool WriteWadChanges = true;     // a ".tor" file for the first user WAD
    bool WriteSamples = true;        // the ".wav" files
    std::uint32_t SampleFrames = 1102;
    std::uint64_t Seed = 0x5EED;
    // The program's originals of the installed files, "Samples_ORIG" and "SFX_ORIG", with the
    // file count and total size given (the restore checks both); unset, not written. The
    // level files of "SFX_ORIG" are named after the installed levels (".sam" then ".sfx").
    std::optional<OriginalFolderSize> OriginalSamples;
    std::optional<OriginalFolderSize> OriginalSfx;
};

// Notable lines, so that tests can find an example of each form (-1 when the table is too
// small to hold it).
struct NotableSounds {
    std::vector<int> LongName;       // name of more than 23 characters
    std::vector<int> LongSampleList; // sample list of more than 32 characters
    std::vector<int> NoSamples;      // name and ":" only (besides the protected lines)
    std::vector<int> Global;         // "#g"
    std::vector<int> Doubles;        // sharing samples with another sound
    int BothRAndN = -1;
    int NegativePitch = -1;
    int SingleDigitValues = -1;      // "VOL8" and "PIT7" written with one digit
    int TaggedTrailingBlanks = -1;   // tags followed by three blanks
    int UntaggedTrailingBlanks = -1; // values followed by three blanks, no tag
    int FlagEndingTag = -1;          // a tag ending in a flag letter, then another tag
    int LastSampleEndsLine = -1;     // nothing after the last sample name
};

// Everything a build made, for tests to assert on.
struct FixtureReport {
    std::filesystem::path LevelEditorFolder;
    std::string LevelEditorFolderText; // as saved in Bruitel.par (ends with a separator)
    std::filesystem::path ProgramFolder;
    std::filesystem::path SoundTableFolder, SamplesFolder, WadsFolder, ScriptFolder;
    std::filesystem::path WadChangesFolder;
    std::filesystem::path SoundsTxt, ScriptFile, LevelEditorProgram;
    std::filesystem::path BuiltInReferenceFile, UserReferenceFile, OriginalSoundTableFile,
        DoublesFile, ObjectTableFile, ParameterFile;

    std::vector<std::string> SoundsTxtLines; // every line as written, header lines included
    std::vector<GeneratedSound> Sounds;      // the sound lines, in sound-ID order
    std::vector<std::string> InstalledLines; // Bruitel.tos
    std::vector<InstalledChange> InstalledChanges;
    std::vector<int> ProtectedIds; // the protected IDs below SoundCount
    bool ProtectedAsEmpty = true;
    NotableSounds Notable;

    std::vector<SampleFileInfo> SampleFiles;
    std::vector<std::string> MissingSamples; // named by lines, no file

    std::vector<WadReference> BuiltInReferences; // 42
    std::vector<WadReference> UserReferences;
    std::vector<DoubleRecord> Doubles;
    std::vector<GeneratedObject> Objects;
    std::vector<std::string> ObjectTableLines;
    std::vector<WadFiles> Wads;
    std::string WadChangesWad; // the WAD whose ".tor" file was written; empty when none
    std::filesystem::path WadChangesFile;
    std::vector<std::pair<int, std::string>> WadChanges;             // its records
    std::string ParameterFileContent;                                // empty when none was written
    std::filesystem::path OriginalSamplesFolder, OriginalSfxFolder;  // empty when not written
    std::vector<std::string> OriginalSamplesFiles, OriginalSfxFiles; // names written

    // The sound lines as written (the lines of Sounds.txt holding ":").
    std::vector<std::string> SoundLines() const;
    // Sample names (as the lines write them) whose file is good / bad.
    std::vector<std::string> GoodSamples() const;
    std::vector<std::string> BadSamples() const;
    const SampleFileInfo* FindSample(std::string_view name) const;
    const WadFiles* FindWad(std::string_view wadName) const;
};

// Lays out a level-editor tree and a program folder, all generated.
class FixtureBuilder {
public:
    explicit FixtureBuilder(FixtureOptions options = {});

    // The content alone, with no file written (paths empty).
    FixtureReport Plan() const;
    // Writes the level-editor tree into levelEditorFolder and the program's data files into
    // programFolder; both are made when missing.
    Result<FixtureReport> Build(const std::filesystem::path& levelEditorFolder,
                                const std::filesystem::path& programFolder) const;
    // Build into root/"trle" and root/"program".
    Result<FixtureReport> BuildIn(const std::filesystem::path& root) const;

private:
    FixtureOptions m_options;
};

// The sound lines alone (what Sounds.txt holds, header lines left out of the sounds).
std::vector<GeneratedSound> GenerateSounds(const FixtureOptions& options);
// The lines of Sounds.txt: header and empty lines without ":" around the sound lines.
std::vector<std::string> GenerateSoundsTxtLines(const std::vector<GeneratedSound>& sounds);

// The 42 built-in references and the user references (2-character letters).
std::vector<WadReference> GenerateBuiltInReferences();
std::vector<WadReference> GenerateUserReferences();

// The parameter file as written at first start (items 1 and 2) and in full (28 items:
// English, nothing ticked, Notepad "MAX", every display group on, default colours).
std::string MakeFirstStartParameterText(const std::string& levelEditorFolderText);
std::string MakeFullParameterText(const std::string& levelEditorFolderText,
                                  const std::string& letter, const std::string& wadName);

} // namespace bruitel::testing
