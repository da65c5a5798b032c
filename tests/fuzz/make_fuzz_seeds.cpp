// Writes the seed corpus of every fuzz target from a generated workspace (the fixture builder):
// make_fuzz_seeds <folder> makes <folder>/<target>/ with a few files each.

#include "FixtureBuilder.h"
#include "FuzzSupport.h"
#include "soundtable/Exchange.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ParameterFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace bruitel;
using namespace bruitel::testing;
namespace fs = std::filesystem;

namespace {

// Writes each seed as its own file under the root, in one folder per target; the count runs across
// all targets, so names within one folder are not consecutive.
class Seeds {
public:
    explicit Seeds(fs::path root) : m_root(std::move(root)) {}
    void Add(const std::string& target, std::string_view bytes) {
        const fs::path folder = m_root / target;
        fs::create_directories(folder);
        // The post-increment makes the first seed "seed0", and no name repeats in a run, so no
        // seed overwrites another, even for the same target. Binary mode writes "\n" bytes
        // unchanged.
        std::ofstream out(folder / ("seed" + std::to_string(m_count++)), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Parts joined with the separator the targets cut their input at.
    void AddParts(const std::string& target, const std::vector<std::string>& parts) {
        // The separator goes only between parts, so an empty part still takes its place: {tow, "",
        // tos} becomes tow, separator, separator, tos, and the target reads tos as its third part.
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                joined += fuzz::PartSeparator;
            joined += parts[i];
        }
        Add(target, joined);
    }

private:
    fs::path m_root;
    int m_count = 0;
};

// A file that cannot be read gives an empty string, so its seed is still written, as an empty
// file.
std::string Read(const fs::path& file) {
    const Result<std::string> content = ReadWholeFile(file);
    return content ? *content : std::string();
}

std::string Join(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < lines.size() && i < from + count; ++i)
        out += lines[i] + "\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // A wrong argument count ends with exit code 2, and a failed fixture build with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    Seeds seeds{fs::path(argv[1])};
    TempFolder scratch("bruitel-seeds");
    FixtureOptions options;
    options.ParameterFile = ParameterFileForm::Full;
    options.SampleFrames = 16;
    // The workspace is built in a scratch folder; only the bytes read from it are written as
    // seeds.
    const Result<FixtureReport> built = FixtureBuilder(options).BuildIn(scratch.path());
    if (!built) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", built.error().c_str());
        return 1;
    }
    const FixtureReport& r = *built;
    const std::vector<std::string> lines = r.SoundLines();

    // The line codec: the notable forms and a spread of ordinary lines.
    const NotableSounds& n = r.Notable;
    std::vector<int> ids = {n.BothRAndN,
                            n.NegativePitch,
                            n.SingleDigitValues,
                            n.TaggedTrailingBlanks,
                            n.UntaggedTrailingBlanks,
                            n.FlagEndingTag,
                            n.LastSampleEndsLine};
    // Each of these lists contributes only its first ID, and only when it is not empty.
    for (const auto* list : {&n.LongName, &n.LongSampleList, &n.NoSamples, &n.Global, &n.Doubles})
        if (!list->empty())
            ids.push_back(list->front());
    for (std::size_t i = 0; i < lines.size(); i += 23)
        ids.push_back(static_cast<int>(i));
    // Any ID outside the table, including a negative one, is dropped here, so a notable form the
    // fixture lacks adds no seed.
    for (const int id : ids)
        if (id >= 0 && static_cast<std::size_t>(id) < lines.size())
            seeds.Add("fuzz_sound_line", lines[static_cast<std::size_t>(id)]);

    const std::string tow = Read(r.BuiltInReferenceFile);
    const std::string paw = Read(r.UserReferenceFile);
    const std::string tos = Read(r.OriginalSoundTableFile);
    const std::string tod = Read(r.DoublesFile);
    const std::string too = Read(r.ObjectTableFile);
    const std::string sounds = Read(r.SoundsTxt);
    // Without a changes file, the fuzz_wad_changes seed is an empty file.
    const std::string tor = r.WadChangesFile.empty() ? std::string() : Read(r.WadChangesFile);

    for (const std::string* file : {&tow, &paw, &tod, &tor})
        seeds.Add("fuzz_record_file", *file);
    seeds.Add("fuzz_reference_file", tow);
    seeds.Add("fuzz_reference_file", paw);
    seeds.Add("fuzz_doubles_file", tod);
    seeds.Add("fuzz_object_table", too);
    seeds.Add("fuzz_wad_changes", tor);
    seeds.AddParts("fuzz_sound_table", {tow, paw, tos, tod, too, sounds});
    // The second table seed leaves the user references empty and uses the first 40 table lines as
    // Sounds.txt.
    seeds.AddParts("fuzz_sound_table", {tow, "", tos, tod, too, Join(lines, 0, 40)});

    // A fixed level-editor folder instead of the workspace's temporary one, so that the seeds
    // are the same bytes at every run and a run of a fixed length repeats itself; its "é"
    // (UTF-8) stands for the accent of the workspace's name.
    const std::string folder = "C:\\Program Files (x86)\\Core Design\\trle \xC3\xA9\\";
    seeds.Add("fuzz_parameter_file",
              ReplaceLevelEditorLocation(r.ParameterFileContent, DriveOfFolder(folder), folder));
    seeds.Add("fuzz_parameter_file", MakeFirstStartParameterText(folder));
    seeds.Add("fuzz_parameter_file", "C:\\Program Files\\TRLE\\NGLE.EXE");

    int wavs = 0;
    for (const SampleFileInfo& sample : r.SampleFiles) {
        const fs::path file = r.SamplesFolder / sample.FileName;
        // Missing files are skipped. A bad sample is always kept, but a good one only when the
        // count so far is 0 or a multiple of 4: good, good, bad keeps the first and the third. The
        // loop stops after 12 seeds.
        if (!fs::exists(file) || (sample.Good && wavs > 0 && wavs % 4 != 0))
            continue;
        // The first 64 bytes cover every byte the header test reads (up to offset 39).
        seeds.Add("fuzz_wav_check", Read(file).substr(0, 64));
        if (++wavs >= 12)
            break;
    }

    for (const WadFiles& wad : r.Wads) {
        if (!wad.Letter.empty())
            seeds.AddParts("fuzz_batch_arguments", {wad.WadName, wad.Letter});
        // "ca" stands in when the WAD has no letter, so the list seeds always carry a usable
        // letter part.
        const std::string letter = wad.Letter.empty() ? "ca" : wad.Letter;
        if (wad.SamFile)
            seeds.AddParts("fuzz_wad_lists",
                           {Read(*wad.SamFile), Join(lines, 0, 120), too, letter});
        if (wad.WasFile)
            seeds.AddParts("fuzz_wad_lists",
                           {Read(*wad.WasFile), Join(lines, 0, 120), too, letter});
    }

    // Each 60-line block becomes two seeds of 30 lines each: the first with letter "ca" and tag
    // "#zz", the second with "g" and "ab".
    for (std::size_t from = 0; from < lines.size(); from += 60) {
        seeds.AddParts("fuzz_letters", {Join(lines, from, 30), "ca", "#zz"});
        seeds.AddParts("fuzz_letters", {Join(lines, from + 30, 30), "g", "ab"});
    }
    // The exchange and backup files of each export mode, and the export's own inputs.
    const std::string letter = r.UserReferences.empty() ? "ab" : r.UserReferences.front().Letter;
    const std::vector<std::string> installed = SplitLines(tos);
    for (const ExportMode mode :
         {ExportMode::Modified, ExportMode::AddedAndModified, ExportMode::AllLines}) {
        std::vector<ExchangeRecord> records;
        // Every mode's rows are listed, but at most 60 of them become records.
        for (const ExportRow& row : ListExportRows(lines, installed, mode, letter))
            if (records.size() < 60)
                records.push_back({row.SoundId, row.SavedLine});
        const Result<std::string> file = FormatExchangeFile(records);
        // When formatting fails, only the export seed is written for that mode.
        if (file)
            seeds.AddParts("fuzz_exchange_file",
                           {*file, Join(lines, 0, lines.size()), letter,
                            mode == ExportMode::AllLines ? "guard.tob" : "guard.tox"});
        seeds.AddParts("fuzz_exchange_export",
                       {Join(lines, 0, 120), Join(installed, 0, 120), letter,
                        std::string(1, static_cast<char>(mode)), too});
    }
    // Lines naming the samples beside the file (one of them in capitals on disk), a line that
    // repeats an ID, and a file the import refuses.
    const std::string small = "DOOR_OPEN:\tdoor1 step\tVOL80\t#ab #g\nSTEP:\ta\tP\nNONE:\n";
    // Line ID "1" appears twice, which gives the repeated ID.
    seeds.AddParts("fuzz_exchange_file",
                   {"\"0\",\"DOOR_OPEN:\tdoor1 step\tVOL80\t#g\"\r\n"
                    "\"1\",\"STEP:\ta door1\tP\t\"\r\n\"1\",\"STEP:\tsub\"\r\n",
                    small, "cd", "guard.tox"});
    // The sample path leading out of the folder is the one the import refuses; the guard name is
    // in capitals.
    seeds.AddParts("fuzz_exchange_file",
                   {"\"0\",\"X:\t../outside\"\r\n", small, "cd", "GUARD.TOX"});

    const std::vector<std::string> typed = {"5\n0\n-5\n10", "ab\n \n150\n.5", "\n-1\n-.6\n99",
                                            " 5\n2.5\n0\n+3"};
    // Every 37th line gets a seed. The typed values cycle through the four sets, and the last part
    // is one byte from 0 to 31. For i = 74 these are typed[2] and byte 10.
    for (std::size_t i = 0; i < lines.size(); i += 37)
        seeds.AddParts("fuzz_line_values",
                       {lines[i], i < installed.size() ? installed[i] : std::string(),
                        typed[(i / 37) % typed.size()], std::string(1, static_cast<char>(i % 32))});

    seeds.Add("fuzz_script_stats", Read(r.ScriptFile));
    // Mixes the three letter cases of the level line and a comment line, and puts two trigger
    // values in one word.
    seeds.Add("fuzz_script_stats", "[Level]\nTriggerGroup= 1, $2000$2000\n;Organizer=\n"
                                   "[level]\n[LEVEL]\nglobaltrigger=$9000\n");

    // The target reads the low bit of the first byte of the last part, so "\1" asks for a
    // case-sensitive search and "" for a case-insensitive one.
    seeds.AddParts("fuzz_sounds_txt_view", {sounds, "door", "\1"});
    // The leading "\r\n\n" gives empty lines, which the viewer drops.
    seeds.AddParts("fuzz_sounds_txt_view", {"\r\n\n" + Join(lines, 0, 30), "vol", ""});
    seeds.AddParts("fuzz_sounds_txt_view", {Read(r.ScriptFile), "", ""});

    int names = 0;
    for (const SampleFileInfo& sample : r.SampleFiles) {
        if (names++ % 5 != 0)
            continue;
        const std::string line = lines.empty() ? std::string() : lines[names % lines.size()];
        seeds.AddParts("fuzz_sample_names",
                       {sample.FileName, line, std::string(1, static_cast<char>(names % 32))});
    }
    seeds.AddParts("fuzz_sample_names", {"door1.wav", "DOOR:\tdoor1 STEP\tVOL80", "\x10"});
    seeds.AddParts("fuzz_sample_names",
                   {"caf\xc3\xa9 tr\xc3\xa8s long nom de sample.wav", "X:\tsub", "\x0f"});

    // Each user reference gives one seed, joining its tag, WAD path, title and letter with the
    // first 60 lines.
    for (const WadReference& user : r.UserReferences)
        seeds.AddParts("fuzz_references",
                       {Join(lines, 0, 60), "#" + user.Letter, "C:\\wads\\" + user.WadName + ".wad",
                        user.Title, user.Letter});
    return 0;
}
