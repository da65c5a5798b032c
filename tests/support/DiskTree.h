#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bruitel::testing_support {

// Everything under `root`, to compare a tree before and after an operation: each entry by its
// path relative to `root` ("/" separators), a folder ending with "/" and holding "<folder>", a
// file its bytes, a link "<link to " and its target ">", anything else "<other>".
std::map<std::string, std::string> DiskTree(const std::filesystem::path& root);

// The staging and set-aside folders and files of the program's own (".bruitel-...") anywhere
// under `root`, in name order, without what they hold.
std::vector<std::filesystem::path> OurLeftovers(const std::filesystem::path& root);

} // namespace bruitel::testing_support
