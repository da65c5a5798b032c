// The read-only views of files: the Sounds.txt viewer and a help file read from disk. Any bytes
// give the lines of the file (the viewer drops only leading empty lines); the viewer's search
// finds every occurrence in order, each inside the text and equal to what was sought, and ends.
// Input parts: the file, the text sought, a byte choosing case-sensitivity.

#include "FuzzSupport.h"
#include "common/Windows1252.h"
#include "soundtable/FileSystem.h"
#include "soundtable/HelpTexts.h"
#include "soundtable/Search.h"
#include "soundtable/SoundsTxtView.h"

#include <string>
#include <vector>

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::SplitParts(fuzz::AsText(data, size), 3);
    const std::string& file = parts[0];
    const std::string& sought = parts[1];
    const bool caseSensitive = !parts[2].empty() && (parts[2][0] & 1) != 0;

    // The viewed text is the file's lines from the first non-empty one, one "\n" between them.
    const std::vector<std::string> lines = SplitLines(file);
    const std::string viewed = SoundsTxtViewText(file);
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty())
        ++first;
    std::string expected;
    for (std::size_t i = first; i < lines.size(); ++i)
        expected += (i > first ? "\n" : "") + lines[i];
    FUZZ_CHECK(viewed == expected);

    // The help text read from a file keeps its lines, each ending with CR LF.
    const std::string help = HelpTextFromFile(file);
    FUZZ_CHECK(SplitLines(help) == lines);
    FUZZ_CHECK(HelpTextFromFile(help) == help);

    // The search: hits in increasing order, each where the text is, every one of them (the
    // first hundred: each search upper-cases the rest of the text, as the viewer does per click).
    const std::string viewedKey = caseSensitive ? viewed : UpperCase1252(viewed);
    const std::string soughtKey = caseSensitive ? sought : UpperCase1252(sought);
    ViewerSearch search;
    std::size_t hits = 0;
    std::size_t from = 0;
    while (const std::optional<ViewerSearch::Hit> hit =
               search.FindNext(viewed, sought, caseSensitive)) {
        FUZZ_CHECK(hit->Start >= from && hit->Length == sought.size());
        FUZZ_CHECK(hit->Start + hit->Length <= viewed.size());
        FUZZ_CHECK(viewedKey.compare(hit->Start, hit->Length, soughtKey) == 0);
        FUZZ_CHECK(viewedKey.find(soughtKey, from) == hit->Start);
        FUZZ_CHECK(search.SearchPos == hit->Start + 1);
        from = search.SearchPos;
        FUZZ_CHECK(++hits <= viewed.size());
        if (hits == 100)
            return 0;
    }
    FUZZ_CHECK(from >= viewed.size() || viewedKey.find(soughtKey, from) == std::string::npos);
    FUZZ_CHECK(search.SearchPos == from);
    return 0;
}
