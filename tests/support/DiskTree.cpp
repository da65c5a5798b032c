/*
 * Snapshots a folder tree as a map from relative path to contents and lists the program's
 * temporary entries, so that a test can check what an operation left on disk.
 */
#include "DiskTree.h"

#include "soundtable/FileSystem.h"

#include <algorithm>
#include <system_error>

namespace bruitel::testing_support {

namespace fs = std::filesystem;

namespace {

// The generic form gives "/" separators on every platform; its UTF-8 bytes are copied into a plain
// string.
std::string Text(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

} // namespace

std::map<std::string, std::string> DiskTree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    std::error_code ec;
    // Errors land in ec and end the walk instead of throwing, so a failure cuts the map short
    // rather than stopping the test.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = Text(fs::relative(path, root, ec));
        // symlink_status looks at a link itself, so a link is recorded by its target and not read
        // through.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (fs::is_symlink(status))
            tree[name] = "<link to " + Text(fs::read_symlink(path, ec)) + ">";
        else if (fs::is_directory(status))
            tree[name + "/"] = "<folder>";
        else if (fs::is_regular_file(status)) {
            const Result<std::string> bytes = bruitel::ReadWholeFile(path);
            // A file that cannot be read is marked rather than left out, so it still shows in the
            // comparison.
            tree[name] = bytes ? bytes.value() : "<unreadable>";
        } else
            tree[name] = "<other>";
    }
    return tree;
}

std::vector<fs::path> OurLeftovers(const fs::path& root) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (Text(it->path().filename()).starts_with(bruitel::TemporaryFilePrefix)) {
            found.push_back(it->path());
            // A matching folder is listed once and not entered, so what it holds is left out.
            it.disable_recursion_pending();
        }
    }
    // Sorted, so the result does not depend on the order the directory walk gives.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace bruitel::testing_support
