// Timings of the work the program repeats on the whole table: the line codec over every line
// of the demo table, the loading of the program's data files, "Apply changes to sounds.txt",
// the sample test of the SFX generation, and the export's and the import's sample copies.

#include "FixtureBuilder.h"

#include "WavWriter.h"

#include "common/WavCheck.h"
#include "soundtable/ApplyChanges.h"
#include "soundtable/Batch.h"
#include "soundtable/DataFiles.h"
#include "soundtable/Exchange.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A workspace of its own for the benchmark that writes into it.
Workspace& ApplyDemo() {
    static Workspace workspace;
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

// "Apply changes to sounds.txt" on the 370-line demo table: the one-time backup is made by the
// first run; every run rewrites Sounds.txt and the WAD changes file (the demo has lines whose
// samples differ from the installed ones, so the changes file is written, not deleted).
void BM_ApplyDemoTable(benchmark::State& state) {
    const Workspace& demo = ApplyDemo();
    const std::vector<std::string> lines = demo.Report.SoundLines();
    std::size_t records = 0;
    for (auto _ : state) {
        const ApplyOutcome outcome =
            ApplyChangesToSoundTable(demo.Dirs.SoundTableFolder(), demo.Dirs.WadChangesFolder(),
                                     "CASTLE", lines, demo.Report.InstalledLines);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.status.error().c_str());
            break;
        }
        records = outcome.ChangeRecords;
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ApplyDemoTable)->Unit(benchmark::kMillisecond);

// The sample test of "Generate SFX file" for the current letter of the demo: every line tagged
// "#ca" or "#g", each existing sample looked up (without regard to case) and its header read.
void BM_GenerationSampleTest(benchmark::State& state) {
    const Workspace& demo = Demo();
    const std::vector<std::string> lines = demo.Report.SoundLines();
    SampleTestResult result;
    std::size_t steps = 0;
    const auto progress = [&steps](const SampleTestStep&) { ++steps; };
    for (auto _ : state) {
        result = TestGenerationSamples(lines, "ca", demo.Dirs.SamplesFolder(), progress);
        benchmark::DoNotOptimize(result);
    }
    state.counters["tested"] = static_cast<double>(result.Tested);
    state.counters["missing"] = static_cast<double>(result.Missing);
    state.counters["stopped"] = result.Failure ? 1.0 : 0.0;
}
BENCHMARK(BM_GenerationSampleTest)->Unit(benchmark::kMillisecond);

// A samples folder of `count` generated wave files, half named in capitals on disk, and sound
// lines tagged "#ca" that use each of them once, by its name in small letters (three a line).
struct SampleFolder {
    TempFolder Temp{"bruitel-bench-samples"};
    std::vector<std::string> Lines;
    // The sample names the lines hold, in their order.
    std::vector<std::string> Names;

    explicit SampleFolder(int count) {
        bruitel::testing::WavFormat format;
        format.FrameCount = 16;
        const std::string wav = bruitel::testing::MakeWavBytes(format);
        std::string line;
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "smp%05d", i);
            std::string file = std::string(name) + ".wav";
            if (i % 2 == 1)
                for (char& c : file)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            Temp.write(file, wav);
            line += line.empty() ? "" : " ";
            line += name;
            Names.push_back(name);
            if (i % 3 == 2 || i == count - 1) {
                Lines.push_back("S" + std::to_string(i) + ":\t\t\t" + line +
                                "\t\t\tVOL10\t\t\t\t\t#ca");
                line.clear();
            }
        }
    }
};

const SampleFolder& SamplesOf(int count) {
    static std::map<int, std::unique_ptr<SampleFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<SampleFolder>(count);
    return *folder;
}

// The sample test of the generation on a samples folder of 500, 5,000 and 20,000 files, each
// sample found without regard to case and its header read...
void BM_SampleTestOfFolder(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    SampleTestResult result;
    for (auto _ : state) {
        result = TestGenerationSamples(folder.Lines, "ca", folder.Temp.path(), nullptr);
        benchmark::DoNotOptimize(result);
    }
    state.counters["tested"] = static_cast<double>(result.Tested);
    state.counters["missing"] = static_cast<double>(result.Missing);
    if (result.Tested != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("not every sample was found and tested");
}
BENCHMARK(BM_SampleTestOfFolder)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ...against the least that work can cost: list the folder once and read every header.
void BM_RawListingAndHeaders(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    std::size_t passed = 0;
    for (auto _ : state) {
        passed = 0;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder.Temp.path(), ec), end; !ec && it != end;
             it.increment(ec))
            passed += CheckWavFormat(it->path()).ok() ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    state.counters["tested"] = static_cast<double>(passed);
}
BENCHMARK(BM_RawListingAndHeaders)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The copies of "Export/Backup modifications" with its samples: every sample of the lines of a
// folder of 500, 5,000 and 20,000 small files copied into the exchange file's samples folder,
// replacing those of an earlier export...
void BM_ExportSampleCopies(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-export"};
    const std::filesystem::path target = out.path() / "guard_Samples";
    // Every timed export replaces the samples of the one before, as a second export does.
    bool copied = SaveExchangeSamples(folder.Temp.path(), target, folder.Lines, nullptr).ok();
    for (auto _ : state) {
        copied = SaveExchangeSamples(folder.Temp.path(), target, folder.Lines, nullptr).ok();
        benchmark::DoNotOptimize(copied);
    }
    if (!copied)
        state.SkipWithError("a sample was not copied");
}
BENCHMARK(BM_ExportSampleCopies)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ...the import's copies of the same samples from an exchange samples folder into the level
// editor's samples folder, each replacing the file there...
void BM_ImportSampleCopies(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-import"};
    const std::vector<std::string>& names = folder.Names;
    // Every timed import replaces the samples that the one before copied.
    ReplaceOutcome copied = ImportSamples(folder.Temp.path(), out.path(), names, nullptr);
    for (auto _ : state) {
        copied = ImportSamples(folder.Temp.path(), out.path(), names, nullptr);
        benchmark::DoNotOptimize(copied);
    }
    if (!copied.ok() || copied.Copied != names.size())
        state.SkipWithError("a sample was not copied");
}
BENCHMARK(BM_ImportSampleCopies)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ...the same export and import into folders that hold none of the samples yet (a first export
// under a new name, samples new to the level editor)...
void BM_ExportSampleCopiesIntoANewFolder(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-export"};
    const std::filesystem::path target = out.path() / "guard_Samples";
    bool copied = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
        copied = SaveExchangeSamples(folder.Temp.path(), target, folder.Lines, nullptr).ok();
        benchmark::DoNotOptimize(copied);
    }
    if (!copied)
        state.SkipWithError("a sample was not copied");
}
BENCHMARK(BM_ExportSampleCopiesIntoANewFolder)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void BM_ImportSampleCopiesIntoANewFolder(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-import"};
    const std::filesystem::path target = out.path() / "Samples";
    const std::vector<std::string>& names = folder.Names;
    ReplaceOutcome copied;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        state.ResumeTiming();
        copied = ImportSamples(folder.Temp.path(), target, names, nullptr);
        benchmark::DoNotOptimize(copied);
    }
    if (!copied.ok() || copied.Copied != names.size())
        state.SkipWithError("a sample was not copied");
}
BENCHMARK(BM_ImportSampleCopiesIntoANewFolder)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// ...against `cp` of the same files over the copies of the run before...
void BM_CpOfTheSameFiles(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-cp"};
    const std::string command =
        "cp -r '" + folder.Temp.path().string() + "/.' '" + out.path().string() + "/'";
    int status = std::system(command.c_str());
    for (auto _ : state) {
        status = std::system(command.c_str());
        benchmark::DoNotOptimize(status);
    }
    if (status != 0)
        state.SkipWithError("cp failed");
}
BENCHMARK(BM_CpOfTheSameFiles)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ...and `cp` of the same files into an empty folder (a file system may sync a file that is
// truncated and rewritten in place, as `cp` does over an earlier copy).
void BM_CpIntoAnEmptyFolder(benchmark::State& state) {
    const SampleFolder& folder = SamplesOf(static_cast<int>(state.range(0)));
    TempFolder out{"bruitel-bench-cp"};
    const std::filesystem::path target = out.path() / "copy";
    const std::string command =
        "cp -r '" + folder.Temp.path().string() + "' '" + target.string() + "'";
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
        status = std::system(command.c_str());
        benchmark::DoNotOptimize(status);
    }
    if (status != 0)
        state.SkipWithError("cp failed");
}
BENCHMARK(BM_CpIntoAnEmptyFolder)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
