// The statistics over the level script (script.txt), read as the dialog reads it: any bytes
// give counts that agree with a plain count of the lines (a line counts at most once for each
// of the three words, a trigger value takes five characters), the total is the sum of the two
// level columns, letter case and comment lines change nothing, and a script with one or two
// levels loses no line from the total.

#include "FuzzSupport.h"
#include "common/Windows1252.h"
#include "soundtable/FileSystem.h"
#include "soundtable/ScriptStats.h"
#include "soundtable/Search.h"
#include "soundtable/SoundTable.h"

#include <string>
#include <vector>

using namespace bruitel;

namespace {

// The counts of every line that is not a comment, level lines included, by a plain scan.
ScriptCounts PlainCount(const std::vector<std::string>& lines, int& levelLines) {
    ScriptCounts counts;
    levelLines = 0;
    for (const std::string& raw : lines) {
        const std::string line = LowerCase1252(raw);
        if (!line.empty() && line[0] == ';')
            continue;
        counts.TriggerGroups += line.find("triggergroup=") != std::string::npos;
        counts.GlobalTriggers += line.find("globaltrigger=") != std::string::npos;
        counts.Organizers += line.find("organizer=") != std::string::npos;
        for (std::size_t i = 0; i + 5 <= line.size(); ++i) {
            const std::string_view five(line.data() + i, 5);
            counts.TriggerValues +=
                five == "$2000" || five == "$5000" || five == "$8000" || five == "$9000";
        }
        levelLines += line.compare(0, 7, "[level]") == 0;
    }
    return counts;
}

bool Within(const ScriptCounts& part, const ScriptCounts& whole) {
    return part.TriggerGroups >= 0 && part.GlobalTriggers >= 0 && part.Organizers >= 0 &&
           part.TriggerValues >= 0 && part.TriggerGroups <= whole.TriggerGroups &&
           part.GlobalTriggers <= whole.GlobalTriggers && part.Organizers <= whole.Organizers &&
           part.TriggerValues <= whole.TriggerValues;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const std::vector<std::string> lines = SplitLines(bytes);
    const ScriptStatistics statistics = CountScriptLevels(lines);

    int levelLines = 0;
    const ScriptCounts all = PlainCount(lines, levelLines);
    FUZZ_CHECK(all.TriggerGroups <= static_cast<int>(lines.size()));
    FUZZ_CHECK(all.TriggerValues <= static_cast<int>(bytes.size() / 5));

    // The columns: level 1 is filled when the script has a level line, level 2 when it has two.
    FUZZ_CHECK(statistics.Levels[0].has_value() == (levelLines >= 1));
    FUZZ_CHECK(statistics.Levels[1].has_value() == (levelLines >= 2));
    ScriptCounts sum;
    for (const auto& level : statistics.Levels) {
        if (!level)
            continue;
        FUZZ_CHECK(Within(*level, all));
        sum.TriggerGroups += level->TriggerGroups;
        sum.GlobalTriggers += level->GlobalTriggers;
        sum.Organizers += level->Organizers;
        sum.TriggerValues += level->TriggerValues;
    }
    FUZZ_CHECK(statistics.Total == sum);
    FUZZ_CHECK(Within(statistics.Total, all));
    if (levelLines == 1 || levelLines == 2)
        FUZZ_CHECK(statistics.Total == all);

    // Letter case and comment lines change nothing.
    std::vector<std::string> changed;
    for (const std::string& line : lines)
        changed.push_back(UpperCase1252(line));
    for (const std::string& line : lines)
        changed.push_back(";" + line);
    FUZZ_CHECK(CountScriptLevels(changed) == statistics);

    // A script without level line, put under one, is one level holding every count.
    if (levelLines == 0) {
        std::vector<std::string> led = lines;
        led.insert(led.begin(), "[Level]");
        const ScriptStatistics one = CountScriptLevels(led);
        FUZZ_CHECK(one.Levels[0] == all && !one.Levels[1] && one.Total == all);
    }
    return 0;
}
