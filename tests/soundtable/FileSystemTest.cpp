/*
 * Tests the file-system layer of the sound table: a case-folding lookup of a file in a folder and
 * its listed form, the check that a name stays inside its folder, whole-file reading, atomic
 * replacement (links, permissions, stale temporary files), line splitting and joining, single file
 * and folder steps, and injected faults. Each test builds its files in a TempFolder and calls the
 * function under test. It then checks bytes and folder contents through the helpers NamesIn,
 * TableNamesIn and Contents. The read, write and counted faults are process-wide state, so each
 * test clears any fault it sets, by hand or through a guard's destructor. Behaviour Windows cannot
 * show is skipped there with a stated reason.
 */
#include "soundtable/FileSystem.h"

#include "TempFolder.h"
#include "soundtable/Exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Lists every entry (files, folders, links and FIFOs alike) by its raw file name and sorts the
// names, so a folder compares against a sorted expected vector whatever order the system lists it
// in. The tests use it to show that no temporary file is left behind. fs::directory_iterator
// throws if the folder cannot be opened, which fails the test.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The regular files of a folder by their names as table files write them, in name order.
std::vector<std::string> TableNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(TableNameOf(entry.path()).value_or("?"));
    std::sort(names.begin(), names.end());
    return names;
}

// Reads through the function under test and records a non-fatal failure with its reason. On
// failure it returns an empty string, so the comparison that follows fails too, while the test
// goes on.
std::string Contents(const fs::path& file) {
    Result<std::string> content = ReadWholeFile(file);
    EXPECT_TRUE(content.ok()) << content.error();
    return content ? *content : std::string();
}

#ifdef _WIN32
// Why a test of POSIX file-system behaviour does not run on Windows.
constexpr const char* NoLinksOnWindows =
    "symbolic links: Windows makes them only with a privilege (Wine not at all)";
constexpr const char* CaseBlindOnWindows =
    "names that differ only in case cannot be two files in one Windows folder";
constexpr const char* NoModeOnWindows =
    "POSIX permission bits: a Windows file has only its read-only attribute";
constexpr const char* NoFifosOnWindows = "FIFOs: a Windows folder cannot hold a named pipe";
#endif

// Clears the injected write fault however the test ends.
struct WriteFaultGuard {
    // Runs on every way out of the test, including an ASSERT that returns early, so a fault left
    // set cannot fail the writes of later tests in the same process.
    ~WriteFaultGuard() { SetWriteFaultForTesting(nullptr); }
};

#ifndef _WIN32
// symlink_status does not follow a link, so this asks whether the path itself is a FIFO. The
// error_code overload keeps a missing path from throwing; such a path gives a type other than
// fifo.
bool IsFifo(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::fifo;
}

// A FIFO where a file is expected: opening it to read would wait for a writer.
fs::path MakeFifo(const fs::path& path) {
    // EXPECT rather than ASSERT: a failed mkfifo is reported, but the path is still returned to
    // the caller.
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    return path;
}
#endif

// A file name of `length` bytes ending in `extension`.
std::string NameOfLength(std::size_t length, const std::string& extension) {
    // For example, length 255 with ".tor" gives 251 'w' bytes followed by ".tor". length must be
    // at least extension.size(), since the subtraction is unsigned.
    return std::string(length - extension.size(), 'w') + extension;
}

// One of our own temporary names, as a killed write leaves it.
const std::string OurLeftover = ".bruitel-0123456789abcdef.tmp";

// An hour-old modification time makes a leftover count as stale for the cleanup WriteFileAtomic
// does. A file written without this counts as just made and is kept.
void MakeOld(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// --- Existence test ---

TEST(FindExistingTest, FindsANameInAnotherCaseAndReturnsTheRealName) {
    TempFolder scratch;
    const fs::path real = scratch.write("DOOR1.WAV", "RIFF");
    // The name asked for is in lower case. The result is the path as it is on disk, so it equals
    // the path write returned and reads the real contents.
    const std::optional<fs::path> found = FindExisting(scratch.path(), "door1.wav");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename().string(), "DOOR1.WAV");
    EXPECT_EQ(*found, real);
    EXPECT_EQ(Contents(*found), "RIFF");
}

TEST(FindExistingTest, FoldsTheCaseOfWindows1252Letters) {
    TempFolder scratch;
    // ÉTÉ_ŠŸ.WAV as a table file writes it (single bytes).
    scratch.write(PathFromTableName("\xc9T\xc9_\x8a\x9f.WAV"), "x");
    // The lower-case forms of the same letters, as single bytes. Finding the file needs case
    // folding over Windows-1252, not over ASCII only.
    const std::optional<fs::path> found = FindExisting(scratch.path(), "\xe9t\xe9_\x9a\xff.wav");
    ASSERT_TRUE(found.has_value());
    // TableNameOf turns the found path back into its single-byte name, showing that the file found
    // is the one written.
    EXPECT_EQ(TableNameOf(*found), "\xc9T\xc9_\x8a\x9f.WAV");
    // The multiplication and division signs are not a letter pair.
    scratch.write(PathFromTableName("a\xd7.wav"), "x");
    EXPECT_FALSE(FindExisting(scratch.path(), "a\xf7.wav").has_value());
}

TEST(FindExistingTest, PrefersTheExactNameWhenSeveralDifferInCaseOnly) {
#ifdef _WIN32
    GTEST_SKIP() << CaseBlindOnWindows;
#endif
    // Three files whose names differ only in case can exist together only on a case-sensitive file
    // system, hence the skip on Windows.
    TempFolder scratch;
    scratch.write("Door1.wav", "a");
    scratch.write("door1.wav", "b");
    scratch.write("DOOR1.WAV", "c");
    // When the exact name is present, it wins over the two other spellings.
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
    // The name must match in full: a shorter name is not a prefix match.
    EXPECT_FALSE(FindExisting(scratch.path(), "door1.wa").has_value());
    EXPECT_FALSE(FindExisting(scratch.path(), "samples").has_value()) << "a folder is no file";
    // A name holding a separator finds nothing, even though the file it points to exists.
    EXPECT_FALSE(FindExisting(scratch.path(), "inner/secret.txt").has_value());
    // A step up out of the folder finds nothing, though door1.wav is there one level up.
    EXPECT_FALSE(FindExisting(scratch.path() / "inner", "../door1.wav").has_value());
    EXPECT_FALSE(FindExisting(scratch.path(), "").has_value());
    // A folder that does not exist gives no result rather than an error.
    EXPECT_FALSE(FindExisting(scratch.path() / "missing", "door1.wav").has_value());
    // A regular file given as the folder gives no result either.
    EXPECT_FALSE(FindExisting(scratch.path() / "door1.wav", "x").has_value());
}

TEST(FindExistingTest, OnlyRegularFilesCountEvenThroughALink) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("real/door1.wav", "RIFF");
    fs::create_directory_symlink(scratch.path() / "real", scratch.path() / "linked");
    // A link named in another case than the lookup. The result is the link's own path, not its
    // target, and reading it reaches the target's bytes.
    fs::create_symlink(real, scratch.path() / "Door2.wav");
    // A link whose target was never made.
    fs::create_symlink(scratch.path() / "gone.wav", scratch.path() / "door3.wav");
    // A link that leads to a folder, under a name that looks like a sample file.
    fs::create_symlink(scratch.path() / "real", scratch.path() / "door4.wav");

    const std::optional<fs::path> linked = FindExisting(scratch.path(), "door2.wav");
    ASSERT_TRUE(linked.has_value()) << "a link to a file is that file";
    EXPECT_EQ(*linked, scratch.path() / "Door2.wav");
    EXPECT_EQ(Contents(*linked), "RIFF");
    EXPECT_FALSE(FindExisting(scratch.path(), "door3.wav")) << "a dangling link is no file";
    EXPECT_FALSE(FindExisting(scratch.path(), "door4.wav")) << "a link to a folder is no file";
    // The name of a link to a folder counts no more than a folder does.
    EXPECT_FALSE(FindExisting(scratch.path(), "linked"));
}

TEST(FindExistingTest, AFifoIsNoFileButARealFileInAnotherCaseIs) {
#ifdef _WIN32
    GTEST_SKIP() << NoFifosOnWindows;
#else
    TempFolder scratch;
    // A FIFO under the exact name asked for is passed over. Once a regular file in another case is
    // there, that file is found, so only regular files compete for the exact-name preference.
    MakeFifo(scratch.path() / "Sounds.txt");
    EXPECT_FALSE(FindExisting(scratch.path(), "Sounds.txt").has_value());
    scratch.write("SOUNDS.TXT", "table");
    const std::optional<fs::path> found = FindExisting(scratch.path(), "Sounds.txt");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename().string(), "SOUNDS.TXT");
#endif
}

// A name looked up and the name it finds on disk (empty for none).
struct Lookup {
    std::string name;
    std::string expected;
};

// A folder holding every kind of entry the existence test must tell apart, and the lookups
// that test it: names in another case (Windows-1252 letters too), links, a FIFO, folders and
// unsafe names.
std::vector<Lookup> WriteLookupFolder(const TempFolder& scratch) {
    // On a case-sensitive disk the lookups check several things. The exact spelling wins among
    // three cases. A file beats a folder of the same name. A link counts only when it leads to a
    // file. A FIFO gives way to a regular file. The Windows branch keeps only what such a folder
    // can hold, so both spellings there find the single DOOR1.WAV.
    const fs::path folder = scratch.path();
    scratch.write(PathFromTableName("\xc9T\xc9_\x8a\x9f.WAV"), "x"); // Windows-1252 capitals
    scratch.write(PathFromTableName("a\xd7.wav"), "x");
    scratch.write("real/door2.wav", "RIFF");
#ifdef _WIN32
    // Names that differ only in case, links and FIFOs cannot be made there.
    scratch.write("DOOR1.WAV", "c");
#else
    scratch.write("Door1.wav", "a");
    scratch.write("door1.wav", "b");
    scratch.write("DOOR1.WAV", "c");
    fs::create_directory(folder / "Samples");
    // SAMPLES the file and Samples the folder sit side by side. Both spellings must skip the
    // folder and find the file.
    scratch.write("SAMPLES", "a file beside a folder of the same name in another case");
    // Door2.wav leads into real/, so the lookup of door2.wav finds the link's own name.
    fs::create_symlink(folder / "real" / "door2.wav", folder / "Door2.wav");
    fs::create_symlink(folder / "gone.wav", folder / "door3.wav");
    fs::create_symlink(folder / "real", folder / "door4.wav");
    MakeFifo(folder / "Sounds.txt");
    scratch.write("SOUNDS.TXT", "table");
    // Names a Windows folder cannot hold: a device name and a control character.
    scratch.write("con.wav", "x");
    scratch.write("tab\there.wav", "x");
#endif
    // Each pair is the name asked for and the table name it must find. An empty expectation means
    // nothing is found, whether the entry is missing, is no regular file, or has a refused name.
    return {
#ifdef _WIN32
        {"door1.wav", "DOOR1.WAV"},
        {"dOOR1.wav", "DOOR1.WAV"},
#else
        {"door1.wav", "door1.wav"},
        {"Door1.wav", "Door1.wav"},
        {"dOOR1.wav", "DOOR1.WAV"},
        {"Samples", "SAMPLES"},
        {"samples", "SAMPLES"},
        {"door2.wav", "Door2.wav"},
        {"door3.wav", ""},
        {"door4.wav", ""},
#endif
        {"\xe9t\xe9_\x9a\xff.wav", "\xc9T\xc9_\x8a\x9f.WAV"},
        {"a\xf7.wav", ""},
        {"real", ""},
        {"real/door2.wav", ""},
        {"../door1.wav", ""},
        {"", ""},
        {"door1.wa", ""},
        {"missing.wav", ""},
        {"con.wav", ""},
#ifndef _WIN32
        {"Sounds.txt", "SOUNDS.TXT"},
        {"con.wav", ""},
        {"CON.WAV", ""},
        {"tab\there.wav", ""},
#endif
    };
}

// A listed folder answers as FindExisting does, for every kind of entry and name.
TEST(FolderListingTest, GivesTheAnswersOfTheExistenceTest) {
    TempFolder scratch;
    const std::vector<Lookup> lookups = WriteLookupFolder(scratch);
    // The listing is built from the folder once. Each Find after that must agree with
    // FindExisting, which goes to the disk on every call.
    const FolderListing listing(scratch.path());
    for (const Lookup& lookup : lookups) {
        const std::optional<fs::path> listed = listing.Find(lookup.name);
        const std::optional<fs::path> existing = FindExisting(scratch.path(), lookup.name);
        // Comparing the two optionals checks both whether anything is found and which path is
        // returned.
        EXPECT_EQ(listed, existing) << lookup.name;
        // The found path is turned back into its table name, so the Windows-1252 entries compare
        // as single bytes with the expectation.
        EXPECT_EQ(listed ? TableNameOf(*listed).value() : std::string(), lookup.expected)
            << lookup.name;
    }
}

// The export's and the import's copies of the samples, which list each folder once, copy the
// file the existence test finds, under its name on disk, and nothing for a name it does not find.
TEST(FolderListingTest, ExportAndImportCopyWhatTheExistenceTestFinds) {
    TempFolder scratch;
    const std::vector<Lookup> lookups = WriteLookupFolder(scratch);
    for (const Lookup& lookup : lookups) {
        // Only names ending in .wav stand for samples. Folders, "real" and the empty name are
        // skipped here.
        if (!lookup.name.ends_with(".wav"))
            continue;
        // The sample is the name without its four-byte extension: "door1.wav" gives "door1".
        const std::string sample = lookup.name.substr(0, lookup.name.size() - 4);
        std::vector<std::string> expected;
        if (!lookup.expected.empty())
            expected.push_back(lookup.expected);

        // A fresh destination for each lookup means the expected folder content is one file or
        // none.
        TempFolder into;
        const ReplaceOutcome imported =
            ImportSamples(scratch.path(), into.path(), {sample}, nullptr);
        EXPECT_TRUE(imported.ok()) << lookup.name << ": " << imported.Reason;
        // The import must copy exactly the file FindExisting finds, under its name on disk, or
        // nothing at all.
        EXPECT_EQ(TableNamesIn(into.path()), expected) << lookup.name;

        // A line cannot name a sample holding a blank or a TAB: its sample list ends there.
        if (sample.find_first_of(" \t") != std::string::npos)
            continue;
        const fs::path out = into.path() / "guard_Samples";
        const ExportedSamples exported =
            SaveExchangeSamples(scratch.path(), out, {"S:\t" + sample + "\t"}, nullptr);
        EXPECT_TRUE(exported.Outcome.ok()) << lookup.name << ": " << exported.Outcome.Reason;
        EXPECT_EQ(TableNamesIn(out), expected) << lookup.name;
        for (const std::string& name : expected) {
            // The source is found again by its expected disk name, which matches exactly. Both
            // copies must hold its bytes.
            const std::string source = Contents(*FindExisting(scratch.path(), name));
            EXPECT_EQ(Contents(into.path() / PathFromTableName(name)), source) << lookup.name;
            EXPECT_EQ(Contents(out / PathFromTableName(name)), source) << lookup.name;
        }
        // A name that could leave the folder is said to be missing from the export.
        EXPECT_EQ(exported.NotCopied, IsPlainFileName(lookup.name)
                                          ? std::vector<std::string>{}
                                          : std::vector<std::string>{lookup.name})
            << lookup.name;
    }
}

TEST(FolderListingTest, AFolderThatCannotBeListedFindsNothing) {
    TempFolder scratch;
    const fs::path file = scratch.write("door1.wav", "x");
    // A missing folder, and a path that is a regular file, each give a listing in which nothing is
    // found, without throwing.
    EXPECT_FALSE(FolderListing(scratch.path() / "missing").Find("door1.wav"));
    EXPECT_FALSE(FolderListing(file).Find("x"));
}

// --- Name check ---

struct NameCase {
    std::string name;
    // What IsPlainFileName must answer for the name.
    bool plain;
};

class IsPlainFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(IsPlainFileNameTest, RefusesNamesThatLeaveTheFolder) {
    // The name goes with the failure message, so a failing case can be told apart from the others.
    EXPECT_EQ(IsPlainFileName(GetParam().name), GetParam().plain) << GetParam().name;
}

// The cases cover both separators, drive prefixes and any colon, control characters including DEL,
// an embedded NUL, and device names in any case with or without extension or a blank before it.
// Only "." and ".." themselves are refused, so "..door" passes. CONSOLE, COM10 and a device name
// that is only a prefix or an extension also pass. The NUL case passes its length, 8, because a
// literal stops at the first zero.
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
                    NameCase{std::string("nul\0byte", 8), false}, NameCase{"del\x7f", false},
                    // Windows device names, whatever the case and extension
                    NameCase{"CON", false}, NameCase{"nul.wav", false}, NameCase{"Aux .wav", false},
                    NameCase{"com1.txt", false}, NameCase{"LPT\xb9.wav", false},
                    NameCase{"conout$.wav", false}, NameCase{"CONSOLE.wav", true},
                    NameCase{"COM10.wav", true}, NameCase{"nul_door.wav", true},
                    NameCase{"door.nul", true}));

// --- Reading ---

TEST(ReadWholeFileTest, ReadsEveryByte) {
    TempFolder scratch;
    // Nine bytes holding CR, LF, an embedded NUL and a high byte. The explicit length keeps
    // everything after the NUL. The check shows there is no line-ending translation and no stop at
    // zero.
    const std::string bytes = std::string("a\r\nb\nc\0d\xff", 9);
    EXPECT_EQ(Contents(scratch.write("f.bin", bytes)), bytes);
    // An empty file is a successful read of an empty string, not a failure.
    EXPECT_EQ(Contents(scratch.write("empty.txt", "")), "");
}

TEST(ReadWholeFileTest, MissingFileOrFolderFails) {
    TempFolder scratch;
    const Result<std::string> missing = ReadWholeFile(scratch.path() / "none.txt");
    EXPECT_FALSE(missing.ok());
    // The error message names the file that is missing.
    EXPECT_NE(missing.error().find("none.txt"), std::string::npos) << missing.error();
    // A folder cannot be read as a file.
    EXPECT_FALSE(ReadWholeFile(scratch.path()).ok());
}

TEST(ReadWholeFileTest, AFifoFailsAtOnceInsteadOfWaiting) {
#ifdef _WIN32
    GTEST_SKIP() << NoFifosOnWindows;
#else
    TempFolder scratch;
    const fs::path fifo = MakeFifo(scratch.path() / "Sounds.txt");
    // A blocking open for reading would wait for a writer and hang the test. The read must fail
    // instead, with the file's name in the message.
    const Result<std::string> read = ReadWholeFile(fifo);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error().find("Sounds.txt"), std::string::npos) << read.error();
    // Through a link too.
    fs::create_symlink(fifo, scratch.path() / "linked.txt");
    // A link to the FIFO is refused as well, so the check looks at what the link leads to.
    EXPECT_FALSE(ReadWholeFile(scratch.path() / "linked.txt").ok());
#endif
}

TEST(ReadWholeFileTest, InjectedFaultFailsTheReadOfThatFileOnly) {
    TempFolder scratch;
    const fs::path par = scratch.write("Bruitel.par", "\"C:\\\"\r\n");
    const fs::path other = scratch.write("Bruitel.paw", "x");
    // The predicate picks out a single path. The read of any other path goes on normally.
    SetReadFaultForTesting([&](const fs::path& p) { return p == par; });
    const Result<std::string> read = ReadWholeFile(par);
    const Result<std::string> otherRead = ReadWholeFile(other);
    // Cleared before Contents(par) below, which would otherwise meet the same fault.
    SetReadFaultForTesting(nullptr);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error().find("Bruitel.par"), std::string::npos) << read.error();
    EXPECT_TRUE(otherRead.ok());
    // The failed read left the file's bytes as they were.
    EXPECT_EQ(Contents(par), "\"C:\\\"\r\n");
}

TEST(ReadWholeFileTest, ReadsThroughALink) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("real/Sounds.txt", "table\r\n");
    fs::create_symlink(real, scratch.path() / "Sounds.txt");
    // Reading through the link gives the target's bytes.
    EXPECT_EQ(Contents(scratch.path() / "Sounds.txt"), "table\r\n");
}

// --- Atomic writing ---

TEST(WriteFileAtomicTest, CreatesAndReplacesWithoutLeavingATemporaryFile) {
    TempFolder scratch;
    const fs::path file = scratch.path() / "Sounds.txt";
    ASSERT_TRUE(WriteFileAtomic(file, "first\r\n").ok());
    EXPECT_EQ(Contents(file), "first\r\n");
    ASSERT_TRUE(WriteFileAtomic(file, "second, longer\r\n").ok());
    EXPECT_EQ(Contents(file), "second, longer\r\n");
    // Empty content also replaces the file, leaving a zero-length file rather than an error.
    ASSERT_TRUE(WriteFileAtomic(file, "").ok());
    EXPECT_EQ(Contents(file), "");
    // Only the target remains: no temporary file is left after any of the three writes.
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Sounds.txt"});
}

TEST(WriteFileAtomicTest, KeepsThePermissionsOfTheReplacedFile) {
#ifdef _WIN32
    GTEST_SKIP() << NoModeOnWindows;
#endif
    TempFolder scratch;
    const fs::path file = scratch.write("Sounds.txt", "old\r\n");
    // Unusual on purpose: no default mode of a new file looks like it.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                           fs::perms::others_read;
    // replace sets exactly these bits rather than adding them to the existing ones.
    fs::permissions(file, mode, fs::perm_options::replace);

    ASSERT_TRUE(WriteFileAtomic(file, "new\r\n").ok());
    EXPECT_EQ(Contents(file), "new\r\n");
    // The replaced file ends with the old mode exactly, not the default mode a new file would get.
    EXPECT_EQ(fs::status(file).permissions(), mode);
}

struct ReadOnlyCase {
    const char* what;
    fs::perms mode;
};

// Lets gtest print a failing parameter by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadOnlyCase& c) {
    return os << c.what;
}

class WriteFileAtomicReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

// The tests run as an administrator, who may write any file: the check is on the permission
// bits, not on a refusal of the system.
TEST_P(WriteFileAtomicReadOnlyTest, AReadOnlyFileIsNotReplaced) {
    TempFolder scratch;
    const fs::path file = scratch.write("Sounds.txt", "old table\r\n");
    // Every case clears all write bits.
    fs::permissions(file, GetParam().mode, fs::perm_options::replace);

    // The refusal must come from the mode bits, checked before anything is written. The message
    // names the file and says read-only.
    const Status status = WriteFileAtomic(file, "new table\r\n");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error().find("Sounds.txt"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("read-only"), std::string::npos) << status.error();
    EXPECT_EQ(Contents(file), "old table\r\n");
#ifdef _WIN32
    // The mode is the read-only attribute there: it must still be set.
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    EXPECT_EQ(fs::status(file).permissions() & anyWrite, fs::perms::none);
#else
    // The mode is left exactly as it was set.
    EXPECT_EQ(fs::status(file).permissions(), GetParam().mode);
#endif
    // No temporary file is left beside it.
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Sounds.txt"});

    // Once the user gives write permission back, the file is replaced.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(WriteFileAtomic(file, "new table\r\n").ok());
    EXPECT_EQ(Contents(file), "new table\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileAtomicReadOnlyTest,
    testing::Values(ReadOnlyCase{"read for all", fs::perms::owner_read | fs::perms::group_read |
                                                     fs::perms::others_read},
                    ReadOnlyCase{"read for the owner only", fs::perms::owner_read},
                    ReadOnlyCase{"read and execute", fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read},
                    ReadOnlyCase{"no permission at all", fs::perms::none}));

// The link and the file it leads to are in different folders, and the target has an unusual mode.
// A write through the link must replace the target's contents and keep that mode. It must also
// leave the link a link with the same text, and leave no temporary file in either folder.
TEST(WriteFileAtomicTest, ALinkIsWrittenThroughAndStays) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("shared/Sounds.txt", "old\r\n");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(real, mode, fs::perm_options::replace);
    fs::create_directories(scratch.path() / "trle" / "sound");
    const fs::path link = scratch.path() / "trle" / "sound" / "Sounds.txt";
    // A relative target is resolved from the link's own folder, trle/sound, two levels up and then
    // into shared.
    fs::create_symlink(fs::path("..") / ".." / "shared" / "Sounds.txt", link); // relative

    ASSERT_TRUE(WriteFileAtomic(link, "new\r\n").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    // The link keeps its relative text rather than being replaced by a file or rewritten as an
    // absolute path.
    EXPECT_EQ(fs::read_symlink(link), fs::path("..") / ".." / "shared" / "Sounds.txt");
    EXPECT_EQ(Contents(real), "new\r\n");
    EXPECT_EQ(fs::status(real).permissions(), mode);
    // No temporary file is left in either folder.
    EXPECT_EQ(NamesIn(scratch.path() / "shared"), std::vector<std::string>{"Sounds.txt"});
    EXPECT_EQ(NamesIn(scratch.path() / "trle" / "sound"), std::vector<std::string>{"Sounds.txt"});
}

TEST(WriteFileAtomicTest, AChainOfLinksReachesTheFileAndADanglingLinkMakesIt) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("real.txt", "old");
    fs::create_symlink(real, scratch.path() / "first.txt"); // absolute
    // The relative target first.txt is itself a link, so the write follows two hops to real.txt.
    fs::create_symlink("first.txt", scratch.path() / "second.txt");
    ASSERT_TRUE(WriteFileAtomic(scratch.path() / "second.txt", "new").ok());
    EXPECT_EQ(Contents(real), "new");
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "second.txt"));
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "first.txt"));

    // As a write in place would, writing through a dangling link makes the file it names.
    fs::create_symlink("made.txt", scratch.path() / "dangling.txt");
    ASSERT_TRUE(WriteFileAtomic(scratch.path() / "dangling.txt", "made").ok());
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "dangling.txt"));
    EXPECT_EQ(Contents(scratch.path() / "made.txt"), "made");
}

TEST(WriteFileAtomicTest, ALinkToAReadOnlyFileOrALoopFails) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("real.txt", "old");
    // Only the owner read bit is set, so the write through the link must be refused by the
    // target's mode.
    fs::permissions(real, fs::perms::owner_read, fs::perm_options::replace);
    fs::create_symlink(real, scratch.path() / "Sounds.txt");
    EXPECT_FALSE(WriteFileAtomic(scratch.path() / "Sounds.txt", "new").ok());
    EXPECT_EQ(Contents(real), "old");
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "Sounds.txt"));

    // Two links that lead to each other never reach a file. The write fails, names loop1.txt, and
    // leaves it a link.
    fs::create_symlink("loop2.txt", scratch.path() / "loop1.txt");
    fs::create_symlink("loop1.txt", scratch.path() / "loop2.txt");
    const Status loop = WriteFileAtomic(scratch.path() / "loop1.txt", "new");
    EXPECT_FALSE(loop.ok());
    EXPECT_NE(loop.error().find("loop1.txt"), std::string::npos) << loop.error();
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "loop1.txt"));
}

TEST(WriteFileAtomicTest, AFifoIsNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << NoFifosOnWindows;
#else
    TempFolder scratch;
    const fs::path fifo = MakeFifo(scratch.path() / "Sounds.txt");
    // A FIFO is not swapped for a regular file. The call fails with its name, and the FIFO stays
    // the only entry.
    const Status status = WriteFileAtomic(fifo, "new");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error().find("Sounds.txt"), std::string::npos) << status.error();
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Sounds.txt"});
#endif
}

TEST(WriteFileAtomicTest, AFileNameOfTheLongestLengthIsWrittenAndReplaced) {
    TempFolder scratch;
    // The lengths reach 255 bytes, the usual limit for one name on common file systems. Both
    // creating and replacing must work at each length.
    for (const std::size_t length : {200u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = NameOfLength(length, ".tor");
        const fs::path file = scratch.path() / name;
        ASSERT_TRUE(WriteFileAtomic(file, "first").ok());
        ASSERT_TRUE(WriteFileAtomic(file, "second").ok());
        EXPECT_EQ(Contents(file), "second");
        // Removing the file each round keeps the next round's empty-folder check meaningful.
        fs::remove(file);
        EXPECT_TRUE(NamesIn(scratch.path()).empty());
    }
}

TEST(WriteFileAtomicTest, RemovesOnlyOurOwnStaleLeftoversInItsFolder) {
    TempFolder scratch;
    const fs::path table = scratch.path() / "table";
    // Ours, left by a killed write an hour ago: removed.
    MakeOld(scratch.write("table/" + OurLeftover, "half a table"));
    // Both stale names have exactly sixteen lower-case hexadecimal digits between ".bruitel-" and
    // ".tmp". Each kept name departs from that form in one way, or is not a regular file, or is
    // fresh.
    MakeOld(scratch.write("table/.bruitel-fedcba9876543210.tmp", "another"));
    // Not ours, or not left over: kept.
    const std::vector<std::string> kept{
        ".bruitel-0000000000ABCDEF.tmp",      // upper-case digits: not our form
        ".bruitel-0123456789abcde.tmp",       // one digit short
        ".bruitel-0123456789abcdef.tmp.keep", // more after our suffix
        ".bruitel-notours.tmp",
        "bruitel-0123456789abcdef.tmp",
        "Sounds.txt.tmp",
        "notes.tmp",
    };
    for (const std::string& name : kept)
        MakeOld(scratch.write("table/" + name, "user's"));
    fs::create_directory(table / ".bruitel-00000000000000ff.tmp"); // a folder is never ours
    // Ours but written just now: another instance may still be writing it.
    scratch.write("table/.bruitel-1111111111111111.tmp", "being written");
    // Ours, but in another folder: not this write's business.
    MakeOld(scratch.write("other/" + OurLeftover, "elsewhere"));

    // The cleanup happens as part of writing a file in table/. Only that folder is scanned.
    ASSERT_TRUE(WriteFileAtomic(table / "Sounds.txt", "table").ok());

    // Expected: the kept names, the folder, the fresh leftover and the written file. The two old
    // leftovers of our form are gone.
    std::vector<std::string> expected = kept;
    expected.push_back(".bruitel-00000000000000ff.tmp");
    expected.push_back(".bruitel-1111111111111111.tmp");
    expected.push_back("Sounds.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(table), expected);
    EXPECT_EQ(NamesIn(scratch.path() / "other"), std::vector<std::string>{OurLeftover});
}

TEST(WriteFileAtomicTest, LeftoversGoFromTheFolderALinkLeadsTo) {
#ifdef _WIN32
    GTEST_SKIP() << NoLinksOnWindows;
#endif
    TempFolder scratch;
    const fs::path real = scratch.write("shared/Sounds.txt", "old");
    MakeOld(scratch.write("shared/" + OurLeftover, "half"));
    fs::create_directory(scratch.path() / "trle");
    fs::create_symlink(real, scratch.path() / "trle" / "Sounds.txt");
    // The write goes through trle/Sounds.txt, but the old leftover beside the real file in shared/
    // is the one removed.
    ASSERT_TRUE(WriteFileAtomic(scratch.path() / "trle" / "Sounds.txt", "new").ok());
    EXPECT_EQ(NamesIn(scratch.path() / "shared"), std::vector<std::string>{"Sounds.txt"});
}

TEST(RemoveFileTest, RemovesAFileOrALinkAndReportsAFault) {
    TempFolder scratch;
    WriteFaultGuard guard;
    const fs::path real = scratch.write("real.tor", "x");
#ifndef _WIN32 // no links there
    fs::create_symlink(real, scratch.path() / "link.tor");
    // Removing a link removes the link only. The file it leads to stays.
    EXPECT_TRUE(RemoveFile(scratch.path() / "link.tor").ok());
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"real.tor"});
#endif
    // A missing file counts as removed.
    EXPECT_TRUE(RemoveFile(scratch.path() / "missing.tor").ok());

    // The write fault also covers removal. RemoveFile fails with the file's name and leaves the
    // file in place.
    SetWriteFaultForTesting([&](const fs::path& p) { return p == real; });
    const Status refused = RemoveFile(real);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("real.tor"), std::string::npos) << refused.error();
    EXPECT_TRUE(fs::exists(real));
    // Cleared by hand so the next removal runs. The guard clears it again when the test ends.
    SetWriteFaultForTesting(nullptr);
    EXPECT_TRUE(RemoveFile(real).ok());
    EXPECT_TRUE(NamesIn(scratch.path()).empty());
}

TEST(WriteFileAtomicTest, FolderThatIsReallyAFileFailsWithAReason) {
    TempFolder scratch;
    const fs::path notAFolder = scratch.write("sounds", "I am a file");
    // The parent is a regular file, so nothing can be made below it. The error names the target,
    // and the file is untouched.
    const Status status = WriteFileAtomic(notAFolder / "LEVEL1.tor", "data");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error().find("LEVEL1.tor"), std::string::npos) << status.error();
    EXPECT_EQ(Contents(notAFolder), "I am a file");
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"sounds"});
}

TEST(WriteFileAtomicTest, TargetThatIsAFolderIsLeftAlone) {
    TempFolder scratch;
    scratch.write("Bruitel.par/inside.txt", "keep");
    // A folder under the target's name is neither replaced nor emptied, and no temporary file is
    // left beside it.
    EXPECT_FALSE(WriteFileAtomic(scratch.path() / "Bruitel.par", "data").ok());
    EXPECT_EQ(Contents(scratch.path() / "Bruitel.par" / "inside.txt"), "keep");
    EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Bruitel.par"});
}

TEST(WriteFileAtomicTest, InjectedFaultLeavesTheOldFileByteIdentical) {
    TempFolder scratch;
    WriteFaultGuard guard;
    // 27 bytes with an embedded NUL, so the byte-for-byte check would catch a truncated or partly
    // rewritten file.
    const std::string old = std::string("\"old\",\"content\"\r\nwith\0zero", 27);
    const fs::path file = scratch.write("Bruitel.paw", old);
    const fs::path other = scratch.path() / "other.txt";
    // Faulting only this path lets the write of other.txt below still succeed.
    SetWriteFaultForTesting([&](const fs::path& p) { return p == file; });

    const Status status = WriteFileAtomic(file, "new content");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().empty());
    EXPECT_EQ(Contents(file), old);
    // Other files are still written, and no temporary file is left behind.
    EXPECT_TRUE(WriteFileAtomic(other, "fine").ok());
    // The parentheses around the braced vector keep its comma from splitting the macro arguments.
    EXPECT_EQ(NamesIn(scratch.path()), (std::vector<std::string>{"Bruitel.paw", "other.txt"}));

    SetWriteFaultForTesting(nullptr);
    // Once the fault is cleared, the same write succeeds, so the failure left nothing in the way.
    EXPECT_TRUE(WriteFileAtomic(file, "new content").ok());
    EXPECT_EQ(Contents(file), "new content");
}

TEST(WriteFileAtomicTest, InjectedFaultOnANewFileCreatesNothing) {
    TempFolder scratch;
    WriteFaultGuard guard;
    // Every path is faulted. When the target did not exist, neither it nor a temporary file may be
    // left.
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

// The cases show the rules. A CRLF or an LF ends a line, and a final terminator adds no empty
// line. A lone CR inside a line stays part of it, while a CR at the very end is dropped as half of
// a cut CRLF. For example, "a\r\n\r\n" gives "a" and "", not a third empty line.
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
    // Every line, the last one too, gets CRLF, so an empty list gives nothing and {""} gives a
    // single CRLF.
    EXPECT_EQ(JoinLinesCrLf({}), "");
    EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b  "}), "a\r\n\r\nb  \r\n");
    const std::vector<std::string> lines{"GUN_SHOT:\tgun1 gun2\tVOL80", "", "#g"};
    // SplitLines gives back what JoinLinesCrLf joined, for lines holding no CR or LF. Blanks and
    // TABs survive the round trip.
    EXPECT_EQ(SplitLines(JoinLinesCrLf(lines)), lines);
}

TEST(SplitLinesTest, HandlesAVeryLongLine) {
    // 1 << 20 is 1,048,576 bytes of 'y' with no break before the CRLF.
    const std::string longLine(1 << 20, 'y');
    EXPECT_EQ(SplitLines(longLine + "\r\nz"), (std::vector<std::string>{longLine, "z"}));
}

// --- Folders on disk ---

TEST(MakeFolderTest, MakesParentsAndIgnoresFailures) {
    TempFolder scratch;
    const fs::path nested = scratch.path() / "Backups" / "a" / "b";
    // Every missing folder on the way is made.
    MakeFolder(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    // A second call on an existing folder changes nothing.
    MakeFolder(nested); // exists already
    EXPECT_TRUE(fs::is_directory(nested));
    const fs::path file = scratch.write("sounds", "file");
    // MakeFolder returns nothing. A failure, such as a file in the way, is dropped without
    // throwing and leaves the file's bytes alone.
    MakeFolder(file); // a file has that name: no throw, file untouched
    MakeFolder(file / "below");
    EXPECT_EQ(Contents(file), "file");
}

TEST(PathFromSavedFolderTest, TakesBackslashAsASeparator) {
    // The saved folder uses backslashes and ends with one. Each backslash becomes a separator, so
    // joining further parts after the trailing one adds no second separator.
    const fs::path level = PathFromSavedFolder("C:\\Program Files (x86)\\Core Design\\trle\\");
    const fs::path sounds = level / "sound" / "LevelSFX Creator";
#ifdef _WIN32
    EXPECT_EQ(sounds,
              fs::path("C:\\Program Files (x86)\\Core Design\\trle\\sound\\LevelSFX Creator"));
#else
    EXPECT_EQ(sounds.string(), "C:/Program Files (x86)/Core Design/trle/sound/LevelSFX Creator");
    // A POSIX path with forward slashes passes through unchanged.
    EXPECT_EQ((PathFromSavedFolder("/home/me/trle/") / "script").string(), "/home/me/trle/script");
#endif
    // An empty saved folder gives an empty path.
    EXPECT_TRUE(PathFromSavedFolder("").empty());
}

TEST(PathFromSavedFolderTest, ReachesAFolderOnDisk) {
    TempFolder scratch;
    scratch.write("trle/sound/Samples/door1.wav", "x");
    // The scratch path as UTF-8, turned into the backslash form a saved setting holds, with a
    // trailing trle folder added.
    std::string saved = PathUtf8(scratch.path());
    std::replace(saved.begin(), saved.end(), '/', '\\');
    saved += "\\trle\\";
    // The converted path must lead to the real folder, where the case-folding lookup finds the
    // file.
    EXPECT_TRUE(FindExisting(PathFromSavedFolder(saved) / "sound" / "Samples", "DOOR1.wav"));
}

// --- The steps of a multi-file replace, and the counted fault ---

// Clears the counted fault however the test ends.
struct FileFaultGuard {
    // After clearing with nullopt, the step counter reads zero, so the next test starts with no
    // fault and no count.
    ~FileFaultGuard() { SetFileFaultForTesting(std::nullopt); }
};

TEST(FileStepsTest, MoveNeverReplacesAndFoldersAreMadeAndRemovedOneByOne) {
    TempFolder scratch;
    const fs::path a = scratch.write("a.wav", "a");
    const fs::path b = scratch.write("b.wav", "b");
    // RenameFile never replaces. The target b.wav exists, so the call fails, names b.wav, and
    // leaves b's bytes as they were.
    const Status refused = RenameFile(a, b);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("b.wav"), std::string::npos) << refused.error();
    EXPECT_EQ(Contents(b), "b");
    ASSERT_TRUE(RenameFile(a, scratch.path() / "c.wav").ok());
    EXPECT_EQ(NamesIn(scratch.path()), (std::vector<std::string>{"b.wav", "c.wav"}));

    // WriteNewFile likewise refuses a name that is already taken.
    EXPECT_FALSE(WriteNewFile(b, "again").ok());
    EXPECT_EQ(Contents(b), "b");
    ASSERT_TRUE(WriteNewFile(scratch.path() / "d.wav", "d").ok());
    // FlushFiles takes several paths in one call.
    ASSERT_TRUE(FlushFiles({scratch.path() / "d.wav", b}).ok());
    EXPECT_EQ(Contents(scratch.path() / "d.wav"), "d");

    std::vector<fs::path> made;
    // made receives each folder actually created, parent first. Removing them in reverse order
    // with RemoveEmptyFolder undoes the step, as the lines below do.
    ASSERT_TRUE(CreateFolder(scratch.path() / "x" / "y", &made).ok());
    EXPECT_EQ(made, (std::vector<fs::path>{scratch.path() / "x", scratch.path() / "x" / "y"}));
    EXPECT_FALSE(CreateFolder(b / "z").ok());                   // under a file
    EXPECT_FALSE(CreateFolder(b).ok());                         // a file has the name
    // Only an empty folder is removed. A folder with contents, or a file, is refused.
    EXPECT_FALSE(RemoveEmptyFolder(scratch.path() / "x").ok()); // not empty
    EXPECT_FALSE(RemoveEmptyFolder(b).ok());                    // a file
    EXPECT_TRUE(RemoveEmptyFolder(scratch.path() / "x" / "y").ok());
    EXPECT_TRUE(RemoveEmptyFolder(scratch.path() / "x").ok());
    // A folder already gone counts as done.
    EXPECT_TRUE(RemoveEmptyFolder(scratch.path() / "x").ok()); // missing: nothing to do
    EXPECT_TRUE(fs::exists(b));
}

TEST(FileStepsTest, ListingGivesEveryEntryInNameOrderWithItsKind) {
    TempFolder scratch;
    scratch.write("b.wav", "b");
    scratch.write("A.WAV", "a");
    fs::create_directory(scratch.path() / "sub");
    // Each entry carries its kind. A regular file sets RegularFile, a folder sets Folder, and
    // neither flag is shown twice.
    const Result<std::vector<FolderEntry>> listed = ListFolder(scratch.path());
    ASSERT_TRUE(listed.ok()) << listed.error();
    std::vector<std::string> shown;
    for (const FolderEntry& entry : listed.value())
        shown.push_back(entry.Path.filename().string() + (entry.RegularFile ? " file" : "") +
                        (entry.Folder ? " folder" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"A.WAV file", "b.wav file", "sub folder"}));
    // A missing folder is a failure with a reason, not an empty list.
    EXPECT_FALSE(ListFolder(scratch.path() / "missing").ok());
}

TEST(FileStepsTest, StagingNamesAreOursAndFree) {
    TempFolder scratch;
    // The name is ".bruitel-", the given tag, a dash and 16 more characters, placed in the given
    // folder. No entry has that name yet.
    const fs::path staging = FreeStagingPath(scratch.path(), "new");
    const std::string name = staging.filename().string();
    EXPECT_EQ(staging.parent_path(), scratch.path());
    EXPECT_TRUE(name.starts_with(".bruitel-new-")) << name;
    // With the tag "new", the prefix is 13 bytes, so the whole name is 29 bytes.
    EXPECT_EQ(name.size(), std::string(".bruitel-new-").size() + 16);
    EXPECT_FALSE(fs::exists(staging));
}

// The counted fault fails exactly the step it names, with the reason it names, and counts only
// the kinds of step it is given.
TEST(FileFaultTest, FailsTheCountedStepWithItsReason) {
    TempFolder scratch;
    FileFaultGuard guard;
    const fs::path file = scratch.write("Sounds.txt", "old");
    // A count of the largest size_t is never reached, so this write only counts its steps.
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
    ASSERT_TRUE(WriteFileAtomic(file, "new").ok());
    // The temporary file written, pushed to the disk, renamed over the old one.
    EXPECT_EQ(FileStepsCountedForTesting(), 3U);

    struct Case {
        FileStep step;
        int error;
    };
    // Each case fails the first counted step of a single kind. The message must hold the system
    // text for the chosen errno, and the file and folder must stay as they were.
    for (const Case& c : {Case{FileStep::Write, ENOSPC}, Case{FileStep::Flush, EIO},
                          Case{FileStep::Rename, EROFS}}) {
        // The fields are the number of the counted step that fails, the kinds of step counted
        // (here one kind), and the errno it fails with.
        SetFileFaultForTesting(FileFault{1, static_cast<unsigned>(c.step), c.error});
        const Status failed = WriteFileAtomic(file, "newer");
        ASSERT_FALSE(failed.ok()) << c.error;
        EXPECT_NE(failed.error().find(std::error_code(c.error, std::generic_category()).message()),
                  std::string::npos)
            << failed.error();
        EXPECT_EQ(Contents(file), "new");
        EXPECT_EQ(NamesIn(scratch.path()), std::vector<std::string>{"Sounds.txt"});
    }

    // Only the second delete fails; with Lasting, the ones after it too.
    const fs::path one = scratch.write("1.wav", "1");
    const fs::path two = scratch.write("2.wav", "2");
    const fs::path three = scratch.write("3.wav", "3");
    // Only Delete steps count, so the read is skipped. The first removal is step one, the second
    // is step two and fails, and the third is step three and succeeds, giving the count of three.
    SetFileFaultForTesting(FileFault{2, static_cast<unsigned>(FileStep::Delete), EIO});
    EXPECT_TRUE(ReadWholeFile(one).ok()); // not counted
    EXPECT_TRUE(RemoveFile(one).ok());
    EXPECT_FALSE(RemoveFile(two).ok());
    EXPECT_TRUE(RemoveFile(three).ok());
    EXPECT_EQ(FileStepsCountedForTesting(), 3U);
    scratch.write("3.wav", "3");
    // AllFileSteps counts every kind, reads included. Lasting keeps failing every counted step
    // from the first one on.
    SetFileFaultForTesting(FileFault{1, AllFileSteps, EIO, /*Lasting=*/true});
    EXPECT_FALSE(RemoveFile(two).ok());
    EXPECT_FALSE(RemoveFile(three).ok());
    EXPECT_FALSE(ReadWholeFile(file).ok());
    SetFileFaultForTesting(std::nullopt);
    // With the fault cleared, steps succeed again and nothing is counted.
    EXPECT_TRUE(RemoveFile(two).ok());
    EXPECT_EQ(FileStepsCountedForTesting(), 0U);
}

TEST(FileFaultTest, AListingThatFailsFindsNothingAndSaysWhy) {
    TempFolder scratch;
    FileFaultGuard guard;
    scratch.write("door1.wav", "x");
    // The listing's first step fails, so Error() holds EIO and Find finds nothing, even though the
    // file is there.
    SetFileFaultForTesting(FileFault{1, static_cast<unsigned>(FileStep::List), EIO});
    const FolderListing listing(scratch.path());
    EXPECT_EQ(listing.Error(), std::error_code(EIO, std::generic_category()));
    EXPECT_FALSE(listing.Find("door1.wav"));
    // Only the first counted List step fails, so a second listing works.
    EXPECT_FALSE(FolderListing(scratch.path()).Error()); // the second listing works
    // A missing folder reports no_such_file_or_directory. The error_code compares equal to the
    // errc through its generic condition.
    EXPECT_EQ(FolderListing(scratch.path() / "missing").Error(),
              std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace bruitel
