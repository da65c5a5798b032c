#pragma once

// The counts of the statistics dialog over the level editor's script file "script.txt".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bruitel {

inline constexpr std::string_view ScriptFileName = "script.txt";

// The four counts of one level.
struct ScriptCounts {
    int TriggerGroups = 0;  // lines holding "triggergroup="
    int GlobalTriggers = 0; // lines holding "globaltrigger="
    int Organizers = 0;     // lines holding "organizer="
    int TriggerValues = 0;  // occurrences of "$2000", "$5000", "$8000" and "$9000"

    bool operator==(const ScriptCounts&) const = default;
};

// The dialog's three columns: levels 1 and 2 (empty when the script has no such level) and
// their total (an empty level counts 0).
struct ScriptStatistics {
    std::array<std::optional<ScriptCounts>, 2> Levels;
    ScriptCounts Total;

    bool operator==(const ScriptStatistics&) const = default;
};

// Counts the script's lines, compared in small letters; a line starting with ";" is a comment.
// A "[level]" line (its first 7 characters) closes the level before it and is counted with it;
// the lines before the first "[level]" line count with level 1. Only the first two levels
// are shown: a third level and later ones are counted nowhere, and a script without any
// "[level]" line (an empty one included) fills no level column, so the totals are 0.
ScriptStatistics CountScriptLevels(const std::vector<std::string>& lines);

} // namespace bruitel
