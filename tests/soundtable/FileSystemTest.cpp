#include "soundtable/FileSystem.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Contents(const fs::path& file) {
    Result<std::string> content = ReadWholeFile(file);
    EXPECT_TRUE(content.ok()) << content.error();
    return content ? *content : std::string();
}

// Clears the injected write fault however the test ends.
struct WriteFaultGuard {
    ~WriteFaultGuard() { SetWriteFaultForTesting(nullptr); }
};

// --- Existence test ---

TEST(FindExistingTest, FindsANameInAnotherCaseAndReturnsTheRealName) {
    TempFolder scratch;
    const fs::path real = scratch.write("DOOR1.WAV", "RIFF");
    const std::optional<fs::path> found = FindExisting(scratch.path(), "door1.wav");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename().string(), "DOOR1.WAV");
    EXPECT_EQ(*found, real);
    EXPECT_EQ(Contents(*found), "RIFF");
}

TEST(FindExistingTest, FoldsTheCaseOfWindows1252Letters) {
    TempFolder scratch;
    scratch.write("\xc9T\xc9_\x8a\x9f.WAV", "x"); // ÉTÉ_ŠŸ.WAV as single bytes
    const std::optional<fs::path> found = FindExisting(scratch.path(), "\xe9t\xe9_\x9a\xff.wav");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename().string(), "\xc9T\xc9_\x8a\x9f.WAV");
    // The multiplication and division signs are not a letter pair.
    scratch.write("a\xd7.wav", "x");
    EXPECT_FALSE(FindExisting(scratch.path(), "a\xf7.wav").has_value());
}

TEST(FindExistingTest, PrefersTheExactNameWhenSeveralDifferInCaseOnly) {
    TempFolder scratch;
    scratch.write("Door1.wav", "a");
    scratch.write("door1.wav", "b");
    scratch.write("DOOR1.WAV", "c");
    EXPECT_EQ(FindExisting(scratch.path(), "door1.wav")->filename().string(), "door1.wav");
    // No exact match: always the same one, whatever the order of the listing.
    EXPECT_EQ(FindExisting(scratch.path(), "dOOR1.wav")->filename().string(), "DOOR1.WAV");
}

TEST(FindExistingTest, MissingNamesFoldersAndUnsafeNamesGiveNothing) {
    TempFolder scratch;
    scratch.write("door1.wav", "x");
    fs::create_directory(scratch.path() / "Samples");
    scratch.write("inner/secret.txt", "x");

    EXPECT_FALSE(FindExisting(scratch.path(), "door2.wav").has_value());
    EXPECT_FALSE(FindExisting(scratch.path(), "door1.wa").has_value());
    EXPECT_FALSE(FindExisting(scratch.path(), "samples").has_value()) << "a folder is no file";
    EXPECT_FALSE(FindExisting(scratch.path(), "inner/secret.txt").has_value());
    EXPECT_FALSE(FindExisting(scratch.path() / "inner", "../door1.wav").has_value());
    EXPECT_FALSE(FindExisting(scratch.path(), "").has_value());
    EXPECT_FALSE(FindExisting(scratch.path() / "missing", "door1.wav").has_value());
    EXPECT_FALSE(FindExisting(scratch.path() / "door1.wav", "x").has_value());
}

// --- Name check ---

struct NameCase {
    std::string name;
    bool plain;
};

class IsPlainFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(IsPlainFileNameTest, RefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(IsPlainFileName(GetParam().name), GetParam().plain) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsPlainFileNameTest,
    testing::Values(NameCase{"door1.wav", true}, NameCase{"LEVEL 1.SAM", true},
                    NameCase{"..door", true}, NameCase{"a.b.c", true},
                    NameCase{"\xe9t\xe9.wav", true}, // Windows-1252 letters
                    NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                    NameCase{"..\\x", false}, NameCase{"../x", false}, NameCase{"a/b", false},
                    NameCase{"a\\b", false}, NameCase{"/etc", false}, NameCase{"C:x", false},
                    NameCase{"C:", false}, NameCase{"name:stream", false},
                    NameCase{"tab\there", false}, NameCase{"line\nbreak", false},
                    NameCase{std::string("nul\0byte", 8), false}, NameCase{"del\x7f", false}));

// --- Reading ---

TEST(ReadWholeFileTest, ReadsEveryByte) {
    TempFolder scratch;
    const std::string bytes = std::string("a\r\nb\nc\0d\xff", 9);
    EXPECT_EQ(Contents(scratch.write("f.bin", bytes)), bytes);
    EXPECT_EQ(Contents(scratch.write("empty.txt", "")), "");
}

TEST(ReadWholeFileTest, MissingFileOrFolderFails) {
    TempFolder scratch;
    const Result<std::string> missing = ReadWholeFile(scratch.path() / "none.txt");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("none.txt"), std::string::npos) << missing.error();
    EXPECT_FALSE(ReadWholeFile(scratch.path()).ok());
}

// --- Atomic writing ---

TEST(WriteFileAtomicTest, CreatesAndReplacesWithoutLeavingATemporaryFile) {
    TempFolder scratch;
    const fs::path file = scratch.path() / "Sounds.txt";
    ASSERT_TRUE(WriteFileAtomic(file, "first\r\n").ok());
    EXPECT_EQ(Contents(file), "first\r\n");
    ASSERT_TRUE(WriteFileAtomic(file, "second, longer\r\n").ok());
    EXPECT_EQ(Contents(file), "second, longer\r\n");
    ASSERT_TRUE(WriteFileAtomic(file, "").ok());
    EXPECT_EQ(Contents(file), "");
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Sounds.txt"});
}

TEST(WriteFileAtomicTest, FolderThatIsReallyAFileFailsWithAReason) {
    TempFolder scratch;
    const fs::path notAFolder = scratch.write("sounds", "I am a file");
    const Status status = WriteFileAtomic(notAFolder / "LEVEL1.tor", "data");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error().find("LEVEL1.tor"), std::string::npos) << status.error();
    EXPECT_EQ(Contents(notAFolder), "I am a file");
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"sounds"});
}

TEST(WriteFileAtomicTest, TargetThatIsAFolderIsLeftAlone) {
    TempFolder scratch;
    scratch.write("Bruitel.par/inside.txt", "keep");
    EXPECT_FALSE(WriteFileAtomic(scratch.path() / "Bruitel.par", "data").ok());
    EXPECT_EQ(Contents(scratch.path() / "Bruitel.par" / "inside.txt"), "keep");
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Bruitel.par"});
}

TEST(WriteFileAtomicTest, InjectedFaultLeavesTheOldFileByteIdentical) {
    TempFolder scratch;
    WriteFaultGuard guard;
    const std::string old = std::string("\"old\",\"content\"\r\nwith\0zero", 27);
    const fs::path file = scratch.write("Bruitel.paw", old);
    const fs::path other = scratch.path() / "other.txt";
    SetWriteFaultForTesting([&](const fs::path& p) { return p == file; });

    const Status status = WriteFileAtomic(file, "new content");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().empty());
    EXPECT_EQ(Contents(file), old);
    // Other files are still written, and no temporary file is left behind.
    EXPECT_TRUE(WriteFileAtomic(other, "fine").ok());
    EXPECT_EQ(NamesIn(scratch.path()), (std::vector<std::string>{"Bruitel.paw", "other.txt"}));

    SetWriteFaultForTesting(nullptr);
    EXPECT_TRUE(WriteFileAtomic(file, "new content").ok());
    EXPECT_EQ(Contents(file), "new content");
}

TEST(WriteFileAtomicTest, InjectedFaultOnANewFileCreatesNothing) {
    TempFolder scratch;
    WriteFaultGuard guard;
    SetWriteFaultForTesting([](const fs::path&) { return true; });
    EXPECT_FALSE(WriteFileAtomic(scratch.path() / "new.txt", "x").ok());
    EXPECT_TRUE(NamesIn(scratch.path()).empty());
}

// --- Lines ---

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, AcceptsCrLfAndLf) {
    EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                    SplitCase{"a\n", {"a"}}, SplitCase{"a\r\nb\nc", {"a", "b", "c"}},
                    SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\n", {""}},
                    SplitCase{"\r\n\r\n", {"", ""}},
                    SplitCase{"x\ty  \r\n", {"x\ty  "}}, // blanks and TABs kept
                    SplitCase{"a\rb\r\n", {"a\rb"}},     // a lone CR is part of the line
                    SplitCase{"a\r\nb\r", {"a", "b"}},   // cut between CR and LF
                    SplitCase{"\r", {""}}));

TEST(JoinLinesTest, EndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinLinesCrLf({}), "");
    EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b  "}), "a\r\n\r\nb  \r\n");
    const std::vector<std::string> lines{"GUN_SHOT:\tgun1 gun2\tVOL80", "", "#g"};
    EXPECT_EQ(SplitLines(JoinLinesCrLf(lines)), lines);
}

TEST(SplitLinesTest, HandlesAVeryLongLine) {
    const std::string longLine(1 << 20, 'y');
    EXPECT_EQ(SplitLines(longLine + "\r\nz"), (std::vector<std::string>{longLine, "z"}));
}

// --- Folders on disk ---

TEST(MakeFolderTest, MakesParentsAndIgnoresFailures) {
    TempFolder scratch;
    const fs::path nested = scratch.path() / "Backups" / "a" / "b";
    MakeFolder(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    MakeFolder(nested); // exists already
    EXPECT_TRUE(fs::is_directory(nested));
    const fs::path file = scratch.write("sounds", "file");
    MakeFolder(file); // a file has that name: no throw, file untouched
    MakeFolder(file / "below");
    EXPECT_EQ(Contents(file), "file");
}

TEST(PathFromSavedFolderTest, TakesBackslashAsASeparator) {
    const fs::path level = PathFromSavedFolder("C:\\Program Files (x86)\\Core Design\\trle\\");
    const fs::path sounds = level / "sound" / "LevelSFX Creator";
#ifdef _WIN32
    EXPECT_EQ(sounds,
              fs::path("C:\\Program Files (x86)\\Core Design\\trle\\sound\\LevelSFX Creator"));
#else
    EXPECT_EQ(sounds.string(), "C:/Program Files (x86)/Core Design/trle/sound/LevelSFX Creator");
    EXPECT_EQ((PathFromSavedFolder("/home/me/trle/") / "script").string(), "/home/me/trle/script");
#endif
    EXPECT_TRUE(PathFromSavedFolder("").empty());
}

TEST(PathFromSavedFolderTest, ReachesAFolderOnDisk) {
    TempFolder scratch;
    scratch.write("trle/sound/Samples/door1.wav", "x");
    std::string saved = scratch.path().string();
    std::replace(saved.begin(), saved.end(), '/', '\\');
    saved += "\\trle\\";
    EXPECT_TRUE(FindExisting(PathFromSavedFolder(saved) / "sound" / "Samples", "DOOR1.wav"));
}

} // namespace
} // namespace bruitel
