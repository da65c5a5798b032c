/*
 * Checks how Folders derives the level editor's sound, sample, WAD and script folders from the
 * saved folder text, and the changes and backup folders from the program folder. It also pins down
 * what DriveOfFolder and WithTrailingSeparator make of short, empty and Unix-style texts.
 */
#include "soundtable/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

TEST(FoldersTest, DerivesTheLevelEditorFoldersFromTheSavedFolder) {
    Folders folders;
    folders.ProgramFolder = fs::path("/opt/bruitel");
    folders.LevelEditorFolder = "C:\\Program Files (x86)\\Core Design\\trle\\";
    folders.LevelEditorDrive = DriveOfFolder(folders.LevelEditorFolder);

    const fs::path level = folders.LevelEditor();
    EXPECT_EQ(folders.LevelEditorDrive, "C:\\");
    EXPECT_EQ(folders.SoundTableFolder(), level / "sound" / "LevelSFX Creator");
    EXPECT_EQ(folders.SamplesFolder(), level / "sound" / "Samples");
    EXPECT_EQ(folders.WadsFolder(), level / "graphics" / "wads");
    EXPECT_EQ(folders.ScriptFolder(), level / "script");
    EXPECT_EQ(folders.WadChangesFolder(), fs::path("/opt/bruitel") / "sounds");
    EXPECT_EQ(folders.BackupsFolder(), fs::path("/opt/bruitel") / "Backups");
#ifndef _WIN32
    // Outside Windows the saved backslashes become '/' separators in the derived path.
    EXPECT_EQ(folders.SoundTableFolder().string(),
              "C:/Program Files (x86)/Core Design/trle/sound/LevelSFX Creator");
#endif
}

TEST(FoldersTest, AUnixFolderWorksAsSaved) {
    Folders folders;
    folders.LevelEditorFolder = "/home/me/trle/";
#ifndef _WIN32
    EXPECT_EQ(folders.WadsFolder().string(), "/home/me/trle/graphics/wads");
#endif
    // The expectations show DriveOfFolder takes the first two characters and adds a backslash, so
    // a Unix folder gives "/h\".
    EXPECT_EQ(DriveOfFolder(folders.LevelEditorFolder), "/h\\");
}

TEST(FoldersTest, DriveAndTrailingSeparator) {
    EXPECT_EQ(DriveOfFolder("D:\\Games\\trle\\"), "D:\\");
    // With fewer than two characters, what there is is kept: "D" gives "D\" and "" gives "\".
    EXPECT_EQ(DriveOfFolder("D"), "D\\");
    EXPECT_EQ(DriveOfFolder(""), "\\");

    EXPECT_EQ(WithTrailingSeparator("C:\\trle"), "C:\\trle\\");
    EXPECT_EQ(WithTrailingSeparator("C:\\trle\\"), "C:\\trle\\");
    // A '/' already at the end counts as a trailing separator, and an empty text stays empty.
    EXPECT_EQ(WithTrailingSeparator("/home/me/trle/"), "/home/me/trle/");
    EXPECT_EQ(WithTrailingSeparator(""), "");
}

} // namespace
} // namespace bruitel
