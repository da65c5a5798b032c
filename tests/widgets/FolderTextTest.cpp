#include "widgets/FolderText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace bruitel {
namespace {

// A level-editor folder with accented letters, as a user may have one.
const QString Chosen = QString::fromUtf8("/home/lara/Éditeur niveaux/trle ÿ/");

TEST(FolderText, ChosenFolderSurvivesTheRoundTripThroughTheParameterBytes) {
    const std::string bytes = FolderBytes(Chosen);
    EXPECT_EQ(FolderText(bytes), Chosen);
    // the bytes are the path the file system layer opens
    const std::filesystem::path path(bytes);
    EXPECT_EQ(PathText(path), Chosen);
    EXPECT_EQ(PathFromText(Chosen), path);
}

TEST(FolderText, RealFolderIsReachedFromItsText) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / PathFromText(QString::fromUtf8("brüitel_ç_test"));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromText(PathText(folder))));
    EXPECT_TRUE(std::filesystem::is_directory(FolderBytes(FolderText(folder.string()))));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace bruitel
