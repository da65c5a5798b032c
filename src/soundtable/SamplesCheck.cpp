/*
 * Lists a folder's wave files, formats the fixed-width row shown for a file that fails the header
 * test, and strips the ending before Play hands a name to the player. ListWavFiles and
 * SampleNameToPlay share the ".wav" test that ignores letter case. AnomalyRow cuts only an exact
 * lower-case ".wav".
 */
#include "soundtable/SamplesCheck.h"

#include "common/TextHelpers.h"
#include "soundtable/FileSystem.h"

#include <algorithm>
#include <system_error>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view WavEnding = ".wav";

bool EndsWithWavAnyCase(std::string_view name) {
    return EndsWithIgnoringCase(name, WavEnding);
}

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a new character.
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` characters of UTF-8 text, padded with blanks to `count` characters.
std::string FitCharacters(std::string_view text, std::size_t count) {
    // The loop stops at the lead byte of character count+1, so a multi-byte character is never
    // split. For example, "é" is 2 bytes but counts as 1 character, and a 3-character name at
    // width 27 gets 24 blanks.
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsUtf8Continuation(text[i])) {
            if (characters == count)
                break;
            ++characters;
        }
        out += text[i];
    }
    out.append(count - characters, ' ');
    return out;
}

std::string Column(bool fails, std::string_view mark) {
    // The mark overwrites the left end of 9 blanks; every mark passed here is at most 5 characters
    // long.
    std::string column(9, ' ');
    if (fails)
        column.replace(0, mark.size(), mark);
    return column;
}

} // namespace

std::vector<fs::path> ListWavFiles(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code ec;
    // The error_code overloads make a missing or unreadable folder return an empty list instead of
    // throwing. An error while stepping stops the listing but keeps the files found so far.
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::path name = it->path().filename();
        if (!EndsWithWavAnyCase(PathUtf8(name)))
            continue;
        std::error_code typeError;
        // When an entry's type cannot be read, is_directory gives false and the entry is kept.
        if (it->is_directory(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string AnomalyRow(std::string_view nameUtf8, const WavCheck& check, bool french) {
    std::string_view name = nameUtf8;
    // rfind cuts at the last ".wav" wherever it stands, so "a.wav.wav" gives "a.wav".
    if (const std::size_t at = name.rfind(WavEnding); at != std::string_view::npos)
        name = name.substr(0, at);
    std::string row = FitCharacters(name, AnomalyNameWidth);
    row += ' ';
    row += Column(!check.IsMono, "  N");
    row += Column(!check.IsPcm, " N");
    row += Column(!check.Is22050Hz, "    N");
    row += Column(!check.DataAt36, french ? "   O" : "   Y");
    return row;
}

std::string SampleNameToPlay(std::string_view fileName) {
    if (EndsWithWavAnyCase(fileName))
        fileName.remove_suffix(WavEnding.size());
    return std::string(fileName);
}

} // namespace bruitel
