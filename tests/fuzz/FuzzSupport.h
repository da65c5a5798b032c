#pragma once

// Shared by the fuzz targets: a property check that stops the run with a message (libFuzzer
// then keeps the input as a crash), small helpers to cut one input into several parts, and a
// temporary folder for the targets that read files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace bruitel::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of an input cut at every occurrence of the separator line the seed generator puts
// between files (PartSeparator); always at least `count` parts (missing ones are empty).
inline constexpr std::string_view PartSeparator = "\n@@@@\n";
inline std::vector<std::string> SplitParts(std::string_view input, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (parts.size() + 1 < count) {
        const std::size_t at = input.find(PartSeparator, from);
        if (at == std::string_view::npos)
            break;
        parts.emplace_back(input.substr(from, at - from));
        from = at + PartSeparator.size();
    }
    parts.emplace_back(input.substr(from));
    parts.resize(count);
    return parts;
}

// The lines of a part (LF ends a line; a CR stays in its line).
inline std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t at = text.find('\n', from);
        if (at == std::string_view::npos)
            at = text.size();
        lines.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    return lines;
}

// A folder of the run's own in the temporary folder, made at its first use and removed when the
// run ends.
inline const std::filesystem::path& RunFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bruitel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is made, so it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code error;
                                          std::filesystem::remove_all(RunFolder(), error);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

} // namespace bruitel::fuzz
