// Writes a demo workspace: a level-editor tree (sound table, samples, WADs with their SAM and
// WAS lists, level script) and the program's data files, so that Bruitel can be tried without
// the level editor. Everything is generated; nothing is copied from anywhere.
//
//   make_demo_workspace <folder> [--program-folder <dir>] [--force]
//
// The level-editor tree goes into <folder>/trle. The program's data files go into
// <folder>/program, or into --program-folder (the folder of the Bruitel executable, since the
// program reads its data files beside itself).

#include "FixtureBuilder.h"
#include "soundtable/HelpTexts.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;
using namespace bruitel::testing;

namespace {

// Prints the usage to standard error and returns 2, the code main gives back for wrong arguments;
// --help prints the same text but main then returns 0.
int Usage() {
    std::cerr << "usage: make_demo_workspace <folder> [--program-folder <dir>] [--force]\n"
                 "  Writes a level-editor tree into <folder>/trle and the program's data files\n"
                 "  into <folder>/program (or <dir>). Refuses a non-empty folder unless --force.\n";
    return 2;
}

// True when the folder does not exist or holds nothing.
bool IsEmptyOrMissing(const fs::path& folder, std::string& problem) {
    // Each filesystem call below takes this error code, so none throws; exists returns false when
    // it fails, so a folder that cannot be checked counts as missing.
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        return true;
    }
    // is_directory also returns false on failure, so that case is reported as "is not a folder".
    if (!fs::is_directory(folder, ec)) {
        problem = "is not a folder";
        return false;
    }
    fs::directory_iterator it(folder, ec);
    if (ec) {
        problem = "cannot be listed: " + ec.message();
        return false;
    }
    // Only the first entry is looked at: a single file or folder of any kind is enough to refuse.
    if (it != fs::directory_iterator()) {
        problem = "is not empty (use --force to write into it anyway)";
        return false;
    }
    return true;
}

// An empty path prints nothing, so a report entry left empty adds no line.
void PrintFile(const fs::path& file, std::string_view what) {
    if (!file.empty()) {
        std::cout << "  " << file.string() << "  (" << what << ")\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder;
    fs::path programFolder;
    bool force = false;
    // Options may come before or after the one folder argument. A second positional argument, any
    // other word starting with '-' (a lone "-" included), or --program-folder as the last word
    // ends with the usage and code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--force") {
            force = true;
        } else if (arg == "--program-folder") {
            if (i + 1 >= argc) {
                return Usage();
            }
            programFolder = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg.front() == '-') {
            std::cerr << "unknown option " << arg << "\n";
            return Usage();
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) {
        return Usage();
    }

    std::error_code ec;
    // Both folders are made absolute here, so the comparison with folder / "program" at the end
    // compares paths of the same form.
    folder = fs::absolute(folder, ec);
    const fs::path levelEditorFolder = folder / "trle";
    programFolder = programFolder.empty() ? folder / "program" : fs::absolute(programFolder, ec);

    // With --force neither the workspace folder nor the program folder's data files are checked.
    if (!force) {
        std::string problem;
        if (!IsEmptyOrMissing(folder, problem)) {
            std::cerr << "make_demo_workspace: " << folder.string() << " " << problem << "\n";
            return 1;
        }
        // A program folder outside the workspace may hold the executable; only its data
        // files would be replaced.
        for (std::string_view name :
             {bruitel::BuiltInReferenceFileName, bruitel::UserReferenceFileName,
              bruitel::OriginalSoundTableFileName, bruitel::DoublesFileName,
              bruitel::ObjectTableFileName, bruitel::ParameterFileName}) {
            // An error from exists leaves it false, so an entry that cannot be checked does not
            // stop the run.
            if (fs::exists(programFolder / name, ec)) {
                std::cerr << "make_demo_workspace: " << (programFolder / name).string()
                          << " exists (use --force to replace the data files)\n";
                return 1;
            }
        }
    }

    FixtureOptions options;
    // 370 sounds; the sounds line below also counts the protected IDs written as empty lines.
    options.SoundCount = 370;
    options.ProtectedAsEmpty = true;
    options.ParameterFile = ParameterFileForm::Full;
    // The parameter file's current letter and WAD are those of the first generated user reference,
    // so the generated list must hold at least one, as front() is read without a check.
    const std::vector<bruitel::WadReference> users = GenerateUserReferences();
    options.CurrentLetter = users.front().Letter;
    options.CurrentWad = users.front().WadName;

    // Build gives either the report or an error text; on error nothing else is printed and main
    // returns 1.
    const auto built = FixtureBuilder(options).Build(levelEditorFolder, programFolder);
    if (!built.ok()) {
        std::cerr << "make_demo_workspace: " << built.error() << "\n";
        return 1;
    }
    const FixtureReport& report = built.value();

    std::cout << "Level editor folder: " << report.LevelEditorFolder.string() << "\n";
    PrintFile(report.SoundsTxt, std::to_string(report.Sounds.size()) + " sounds, " +
                                    std::to_string(report.ProtectedIds.size()) +
                                    " protected IDs as empty lines");
    // One pass counts good and wrong-format samples for the summary; the next loop names only the
    // wrong ones with their fault.
    int good = 0, bad = 0;
    for (const SampleFileInfo& sample : report.SampleFiles) {
        (sample.Good ? good : bad) += 1;
    }
    std::cout << "  " << report.SamplesFolder.string() << "  (" << good << " good samples, " << bad
              << " in a wrong format:";
    for (const SampleFileInfo& sample : report.SampleFiles) {
        if (!sample.Good) {
            std::cout << " " << sample.FileName << " [" << sample.Fault << "]";
        }
    }
    // Samples named by sound lines but absent from the folder are listed after the format faults,
    // inside the same bracket.
    std::cout << "; named by lines but missing:";
    for (const std::string& name : report.MissingSamples) {
        std::cout << " " << name;
    }
    std::cout << ")\n";
    // A WAD line names its letter only when it has one and tells whether a SAM and a WAS file came
    // with it, for example "WAD x, letter #A, 12 SAM items, no WAS".
    for (const WadFiles& wad : report.Wads) {
        std::string what = "WAD " + wad.WadName;
        if (!wad.Letter.empty()) {
            what += ", letter #" + wad.Letter;
        }
        what +=
            wad.SamFile ? ", " + std::to_string(wad.SamItems.size()) + " SAM items" : ", no SAM";
        what +=
            wad.WasFile ? ", " + std::to_string(wad.WasItems.size()) + " WAS items" : ", no WAS";
        PrintFile(wad.WadFile, what);
    }
    PrintFile(report.ScriptFile, "level script");
    PrintFile(report.LevelEditorProgram, "stand-in to choose at first start");

    std::cout << "Program folder: " << report.ProgramFolder.string() << "\n";
    PrintFile(report.BuiltInReferenceFile,
              std::to_string(report.BuiltInReferences.size()) + " built-in references");
    PrintFile(report.UserReferenceFile,
              std::to_string(report.UserReferences.size()) + " user references");
    PrintFile(report.OriginalSoundTableFile,
              std::to_string(report.InstalledLines.size()) + " installed lines, " +
                  std::to_string(report.InstalledChanges.size()) + " differing from Sounds.txt");
    PrintFile(report.DoublesFile, std::to_string(report.Doubles.size()) + " doubles records");
    PrintFile(report.ObjectTableFile, std::to_string(report.Objects.size()) + " objects");
    // These two paths are joined here rather than read from the report, so they are never empty
    // and are always printed.
    PrintFile(report.ProgramFolder / bruitel::EnglishHelpFileName, "help in English");
    PrintFile(report.ProgramFolder / bruitel::FrenchHelpFileName, "help in French");
    PrintFile(report.ParameterFile,
              "current WAD " + options.CurrentWad + ", letter #" + options.CurrentLetter);
    PrintFile(report.WadChangesFile, std::to_string(report.WadChanges.size()) +
                                         " applied lines of " + report.WadChangesWad);
    // The closing hint depends only on whether the program folder differs from the workspace's own
    // "program" folder; a --program-folder that names that same folder gets the copy hint.
    if (programFolder != folder / "program") {
        std::cout << "The program reads its data files beside its executable: run Bruitel from "
                  << programFolder.string() << ".\n";
    } else {
        std::cout << "Copy the program folder's files beside the Bruitel executable, or run "
                     "again with --program-folder <folder of Bruitel>.\n";
    }
    return 0;
}
