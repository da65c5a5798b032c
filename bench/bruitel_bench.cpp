// Timings of the work the program repeats on the whole table: the line codec over every line
// of the demo table, and the loading of the program's data files.

#include "FixtureBuilder.h"

#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

using namespace bruitel;
using bruitel::testing::FixtureBuilder;
using bruitel::testing::FixtureOptions;
using bruitel::testing::FixtureReport;
using bruitel::testing::ParameterFileForm;
using bruitel::testing::TempFolder;

// One demo workspace for the whole run, removed at exit.
struct Workspace {
    TempFolder Temp{"bruitel-bench"};
    FixtureReport Report;
    Folders Dirs;

    Workspace() {
        FixtureOptions options;
        options.ParameterFile = ParameterFileForm::Full;
        auto built = FixtureBuilder(options).BuildIn(Temp.path());
        if (!Temp.ok() || !built.ok()) {
            std::cerr << "cannot build the demo workspace: " << built.error() << "\n";
            std::exit(1);
        }
        Report = std::move(built).value();
        Dirs.ProgramFolder = Report.ProgramFolder;
        Dirs.LevelEditorFolder = Report.LevelEditorFolderText;
        Dirs.LevelEditorDrive = DriveOfFolder(Report.LevelEditorFolderText);
    }
};

const Workspace& Demo() {
    static const Workspace workspace;
    return workspace;
}

std::string Read(const std::filesystem::path& file) {
    auto content = ReadWholeFile(file);
    if (!content.ok()) {
        std::cerr << content.error() << "\n";
        std::exit(1);
    }
    return std::move(content).value();
}

void BM_ParseEveryLine(benchmark::State& state) {
    const std::vector<std::string> lines = Demo().Report.SoundLines();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            benchmark::DoNotOptimize(ParseSoundLine(line));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ParseEveryLine);

void BM_ParseAndRebuildEveryLine(benchmark::State& state) {
    const std::vector<std::string> lines = Demo().Report.SoundLines();
    for (auto _ : state) {
        for (const std::string& line : lines) {
            benchmark::DoNotOptimize(RebuildSoundLine(ParseSoundLine(line)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ParseAndRebuildEveryLine);

void BM_LoadReferences(benchmark::State& state) {
    const FixtureReport& report = Demo().Report;
    for (auto _ : state) {
        auto builtIn = ParseReferenceFile(Read(report.BuiltInReferenceFile));
        auto user = ParseReferenceFile(Read(report.UserReferenceFile));
        benchmark::DoNotOptimize(builtIn);
        benchmark::DoNotOptimize(user);
    }
}
BENCHMARK(BM_LoadReferences);

void BM_LoadInstalledLines(benchmark::State& state) {
    const FixtureReport& report = Demo().Report;
    for (auto _ : state) {
        auto lines = ReadLineFile(report.OriginalSoundTableFile);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LoadInstalledLines);

void BM_LoadDoublesAndApplyMarks(benchmark::State& state) {
    const FixtureReport& report = Demo().Report;
    const std::vector<int> protectedIds(report.ProtectedIds.begin(), report.ProtectedIds.end());
    for (auto _ : state) {
        auto doubles = ParseDoublesFile(Read(report.DoublesFile));
        if (!doubles.ok()) {
            state.SkipWithError(doubles.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(LoadApplyMarks(doubles.value(), protectedIds));
    }
}
BENCHMARK(BM_LoadDoublesAndApplyMarks);

void BM_LoadObjectTable(benchmark::State& state) {
    const FixtureReport& report = Demo().Report;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadObjectTable(Read(report.ObjectTableFile)));
    }
}
BENCHMARK(BM_LoadObjectTable);

// Everything the start-up reads for the sound table, through the model's own loader.
void BM_LoadSoundTable(benchmark::State& state) {
    const Workspace& demo = Demo();
    for (auto _ : state) {
        SoundTableModel model;
        if (LoadSoundTable(demo.Dirs, false, model).has_value()) {
            state.SkipWithError("the demo sound table did not load");
            break;
        }
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_LoadSoundTable);

} // namespace

BENCHMARK_MAIN();
