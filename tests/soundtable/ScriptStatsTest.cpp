// The statistics over the level script: what each line counts, and which column each level
// fills.

#include "soundtable/ScriptStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bruitel {
namespace {

using Lines = std::vector<std::string>;

// Builds a ScriptCounts by aggregate order, so the four arguments must follow its members. The
// fourth is the TriggerValues count that the last test reads.
ScriptCounts Counts(int groups, int globals, int organizers, int values) {
    return {groups, globals, organizers, values};
}

// level1 and level2 are nullopt where the script has no such level; total is expected over the two
// shown levels only.
struct StatsCase {
    const char* what;
    Lines script;
    std::optional<ScriptCounts> level1;
    std::optional<ScriptCounts> level2;
    ScriptCounts total;
};

// In "four levels" the levels hold 1, 2, 1 and 1 values, yet Total is 3 = 1+2: counts past the
// second level appear nowhere. Lines before the first [Level] go to level 1, but with no [Level]
// line at all nothing is counted. A line starting with ";" is skipped only when the ";" comes
// first. Each keyword counts at most once per line, while every value occurrence counts.
TEST(CountScriptLevels, FillsOnlyItsThreeColumns) {
    const std::vector<StatsCase> cases = {
        {"an empty file", {}, std::nullopt, std::nullopt, {}},
        {"no [level] line",
         {"TriggerGroup=1", "Organizer=2,$2000"},
         std::nullopt,
         std::nullopt,
         {}},
        {"one level",
         {"[Level]", "TriggerGroup= 1,$2000,2", "GlobalTrigger= 3", "Organizer= 4,$9000"},
         Counts(1, 1, 1, 2),
         std::nullopt,
         Counts(1, 1, 1, 2)},
        {"two levels; the lines before the first count with level 1",
         {"triggergroup=0", "[Level]", "TriggerGroup=1", "[Level]", "Organizer=1", "Organizer=2"},
         Counts(2, 0, 0, 0),
         Counts(0, 0, 2, 0),
         Counts(2, 0, 2, 0)},
        {"three levels: the third is shown nowhere",
         {"[Level]", "TriggerGroup=1", "[Level]", "GlobalTrigger=1", "[Level]", "TriggerGroup=1",
          "TriggerGroup=2", "Organizer=9"},
         Counts(1, 0, 0, 0),
         Counts(0, 1, 0, 0),
         Counts(1, 1, 0, 0)},
        {"four levels",
         {"[Level]", "$5000", "[Level]", "$8000 $8000", "[Level]", "$2000", "[Level]", "$9000"},
         Counts(0, 0, 0, 1),
         Counts(0, 0, 0, 2),
         Counts(0, 0, 0, 3)},
        {"comments, capitals and two values on one line",
         {"[LEVEL]", "; TriggerGroup=1 $2000", "TRIGGERGROUP=5,$2000,$2000",
          "  ;not a comment: organizer=1", "GlobalTrigger=$5000$5000"},
         Counts(1, 1, 1, 4),
         std::nullopt,
         Counts(1, 1, 1, 4)},
        {"a [level] line counts with the level before it",
         {"[Level]", "Organizer=1", "[Level] organizer=2 $2000", "TriggerGroup=1"},
         Counts(0, 0, 2, 1),
         Counts(1, 0, 0, 0),
         Counts(1, 0, 2, 1)},
        {"[level] inside a line or after a blank starts no level",
         {"[Level]", "Name= My [Level] pack", "TriggerGroup=1", "  [Level]", "Organizer=1"},
         Counts(1, 0, 1, 0),
         std::nullopt,
         Counts(1, 0, 1, 0)},
        {"one line counts each kind once",
         {"[Level]", "triggergroup=1 triggergroup=2 globaltrigger=3 organizer=4"},
         Counts(1, 1, 1, 0),
         std::nullopt,
         Counts(1, 1, 1, 0)},
    };
    // Compares both level columns and the total for each case, labelled by what, so one failing
    // case does not hide the others.
    for (const StatsCase& c : cases) {
        const ScriptStatistics stats = CountScriptLevels(c.script);
        EXPECT_EQ(stats.Levels[0], c.level1) << c.what;
        EXPECT_EQ(stats.Levels[1], c.level2) << c.what;
        EXPECT_EQ(stats.Total, c.total) << c.what;
    }
}

// A search that skipped past each whole hit would find the same two here; overlap shows only in a
// case like "$2000$200" versus a pattern sharing characters with itself.
TEST(CountScriptLevels, OverlappingValuesAreFoundFromOneCharacterOn) {
    // "$2000$2000" holds two; the search goes on one character after each hit.
    EXPECT_EQ(CountScriptLevels({"[level]", "$2000$2000"}).Total.TriggerValues, 2);
}

} // namespace
} // namespace bruitel
