#pragma once

// Small builders of table text for tests: lines as the program writes them, and object lines
// with their fields at their columns.

#include <string>
#include <vector>

namespace bruitel::testing {

// Each line followed by CR LF.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// An object line with its fields at their columns: name (1-25), count (26-27), then the ID
// fields exactly as given, one every 4 columns from 30.
inline std::string ObjectLine(std::string name, const std::string& count,
                              const std::vector<std::string>& fields) {
    name.resize(25, ' ');
    std::string line = name + count + "  ";
    for (std::size_t k = 0; k < fields.size(); ++k)
        line += (k > 0 ? " " : "") + fields[k];
    return line;
}

} // namespace bruitel::testing
