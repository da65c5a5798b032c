#pragma once

#include <filesystem>
#include <string_view>

// Kept out of FixtureBuilder.h's namespace bruitel::testing, so that a test that needs only a
// scratch folder does not hide GoogleTest's ::testing inside namespace bruitel.
namespace bruitel::testing_support {

// A fresh folder under the system's temporary folder, with a non-ASCII character in its
// name; removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "bruitel");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // False when no folder could be made (path() is then empty).
    bool ok() const { return !m_path.empty(); }

    // Writes bytes as they are to a file in the folder (or below it, making the folders
    // between) and returns its path. Writes nothing when the folder could not be made.
    std::filesystem::path write(const std::filesystem::path& relative,
                                std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

} // namespace bruitel::testing_support
