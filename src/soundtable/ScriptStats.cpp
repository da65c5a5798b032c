/*
 * Tallies keyword lines for each level of the script. Each line is lower-cased, comment lines are
 * skipped, and the rest are counted into one running ScriptCounts. A "[level]" line moves the
 * running counts into the next column. The close lambda stores and resets the counts, and the
 * total sums the filled columns.
 */
#include "soundtable/ScriptStats.h"

#include <cstddef>

namespace bruitel {

namespace {

// Only ASCII letters are lowered; other bytes are left as they are.
std::string SmallLetters(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Occurrences of `what` in `text`, each search going on one character after the previous hit.
int Occurrences(std::string_view text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++count;
    return count;
}

void CountLine(std::string_view line, ScriptCounts& counts) {
    const auto holds = [line](std::string_view what) {
        return line.find(what) != std::string_view::npos;
    };
    if (holds("triggergroup="))
        ++counts.TriggerGroups;
    if (holds("globaltrigger="))
        ++counts.GlobalTriggers;
    if (holds("organizer="))
        ++counts.Organizers;
    for (std::string_view value : {"$2000", "$5000", "$8000", "$9000"})
        counts.TriggerValues += Occurrences(line, value);
}

ScriptCounts Sum(const ScriptCounts& a, const ScriptCounts& b) {
    return {a.TriggerGroups + b.TriggerGroups, a.GlobalTriggers + b.GlobalTriggers,
            a.Organizers + b.Organizers, a.TriggerValues + b.TriggerValues};
}

} // namespace

ScriptStatistics CountScriptLevels(const std::vector<std::string>& lines) {
    ScriptStatistics statistics;
    ScriptCounts counts;
    int levelColumn = -1; // the column the level being read fills; -1 before the first level
    // A column index of 2 or more is outside Levels, so the counts of a third or later level are
    // dropped when it is closed.
    const auto close = [&] {
        if (levelColumn >= 0 && levelColumn < static_cast<int>(statistics.Levels.size()))
            statistics.Levels[static_cast<std::size_t>(levelColumn)] = counts;
        counts = {};
    };
    for (const std::string& raw : lines) {
        const std::string line = SmallLetters(raw);
        if (!line.empty() && line.front() == ';')
            continue;
        // Counting happens before the "[level]" test, so the "[level]" line belongs to the level
        // it closes.
        CountLine(line, counts);
        if (line.starts_with("[level]")) {
            // The first "[level]" closes nothing. Lines read so far stay in the running counts and
            // go into column 0. So for A, [level], B, [level], C, level 1 holds A to the second
            // [level], and level 2 holds C.
            if (levelColumn != -1)
                close();
            ++levelColumn;
        }
    }
    // The last level is closed here. When no "[level]" line was seen, the column is still -1 and
    // nothing is stored.
    close();
    for (const std::optional<ScriptCounts>& level : statistics.Levels) {
        if (level)
            statistics.Total = Sum(statistics.Total, *level);
    }
    return statistics;
}

} // namespace bruitel
