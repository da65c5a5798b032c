/*
 * Tests for ApplyChangesToSoundTable, which writes the edited sound lines into Sounds.txt in the
 * table folder, keeps a one-time copy of the old table as Orig_Sounds.txt, and keeps a per-WAD
 * changes file "<wad>.tor" in the changes folder. That changes file holds one record per sound
 * whose sample list differs from its installed line. Each test builds a Workspace in a scratch
 * folder, calls apply, then compares the files byte for byte. The failure tests install a
 * WriteFault to make chosen writes fail, then check that both files are left or put back as they
 * were and that the outcome names the folder that failed. The last tests cover reading and writing
 * the changes file on its own, and the dialog texts.
 */
#include "soundtable/ApplyChanges.h"

#include "TempFolder.h"
#include "soundtable/FileSystem.h"
#include "soundtable/SoundLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The installed table: index 0, 1 and 2 of Workspace::installed are these sound IDs. Each holds a
// ":", so the apply keeps it as a sound line. The tests derive edited lines from them with
// Replace.
const std::string Door = "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #cd";
const std::string Wind = "WIND:\t\t\twind1\t\t\t\tVOL20\t\t\t\t\t#g";
const std::string Step = "STEP:\t\t\tstep1 step2 step3\t\t\tVOL40\tP\t\t\t\t";

// Reads in binary mode so CR LF stays as written. A missing file inserts no characters, so the
// result is an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces only the first match. If `from` is missing, the test fails and the line comes back
// unchanged, so a mistyped case cannot pass silently as an unchanged line.
std::string Replace(std::string line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// A level editor's sound-table folder and the program's changes folder in a scratch folder.
struct Workspace {
    // Declared first because members initialize in declaration order, and table and changes are
    // built from root.path().
    TempFolder root;
    fs::path table = root.path() / "trle" / "sound" / "LevelSFX Creator";
    // Not created here. The unsafe-name test relies on this when it checks that a refused apply
    // never creates it.
    fs::path changes = root.path() / "program" / "sounds";
    // The lines the apply compares samples against; a line's index is its sound ID.
    std::vector<std::string> installed{Door, Wind, Step};
    // The header has no ":" and there is an empty line, so a written table differs from this text
    // even when every sound line is the same.
    std::string originalFile =
        "; sound table header\r\n" + Door + "\r\n\r\n" + Wind + "\r\n" + Step + "\r\n";

    // Only Sounds.txt exists at the start: no backup and no changes folder.
    Workspace() {
        fs::create_directories(table);
        root.write(table / "Sounds.txt", originalFile);
    }
    fs::path sounds() const { return table / "Sounds.txt"; }
    fs::path backup() const { return table / "Orig_Sounds.txt"; }
    // With the default WAD name, the changes file is changes/CASTLE.tor.
    ApplyOutcome apply(const std::vector<std::string>& lines, const std::string& wad = "CASTLE") {
        return ApplyChangesToSoundTable(table, changes, wad, lines, installed);
    }
};

// Clears the write fault when the test ends, whatever happens.
struct WriteFault {
    // The predicate sees each path the apply writes or removes; returning true makes that
    // operation fail.
    explicit WriteFault(std::function<bool(const fs::path&)> fault) {
        SetWriteFaultForTesting(std::move(fault));
    }
    // Reset, so that later tests in the same process write normally.
    ~WriteFault() { SetWriteFaultForTesting(nullptr); }
};

TEST(ApplyChanges, FirstApplyKeepsTheOldTableOnceAndWritesOnlySoundLines) {
    Workspace w;
    // Only a volume changes, so no samples differ; the test is about the backup and the table
    // text.
    const std::vector<std::string> lines{Door, Wind, Replace(Step, "VOL40", "VOL45")};

    const ApplyOutcome first = w.apply(lines);
    ASSERT_TRUE(first.ok()) << first.status.error();
    EXPECT_TRUE(first.BackupMade);
    EXPECT_EQ(ReadBytes(w.backup()), w.originalFile);
    // The header and the empty line had no ":" and are gone; every line ends with CR LF.
    EXPECT_EQ(ReadBytes(w.sounds()), Door + "\r\n" + Wind + "\r\n" + lines[2] + "\r\n");

    // Even after Sounds.txt was replaced by something else, the backup stays as it was.
    w.root.write(w.table / "Sounds.txt", "restored\r\n");
    // The second apply finds the backup and leaves it alone, even though Sounds.txt no longer
    // matches it.
    const ApplyOutcome second = w.apply({Door, Wind, Step});
    ASSERT_TRUE(second.ok()) << second.status.error();
    EXPECT_FALSE(second.BackupMade);
    EXPECT_EQ(ReadBytes(w.backup()), w.originalFile);
    EXPECT_EQ(ReadBytes(w.sounds()), Door + "\r\n" + Wind + "\r\n" + Step + "\r\n");
}

TEST(ApplyChanges, BackupFoundWithoutRegardToCaseIsNotMadeAgain) {
    Workspace w;
    // The backup name differs from Orig_Sounds.txt only in case.
    w.root.write(w.table / "ORIG_SOUNDS.TXT", "older\r\n");
    const ApplyOutcome outcome = w.apply({Door, Wind, Step});
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    EXPECT_FALSE(outcome.BackupMade);
    // No second backup beside it: the folder holds Sounds.txt and the old backup only.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.table), fs::directory_iterator()), 2);
    EXPECT_EQ(ReadBytes(w.table / "ORIG_SOUNDS.TXT"), "older\r\n");
}

// One edit of sound 0. `recorded` says whether the apply must write a record for ID 0.
struct ChangeCase {
    const char* what;
    std::string line; // the new line of sound 0
    bool recorded;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
    return os << c.what;
}

class ApplyChangeRecords : public testing::TestWithParam<ChangeCase> {};

TEST_P(ApplyChangeRecords, OnlyChangedSamplesGiveARecord) {
    const ChangeCase& c = GetParam();
    Workspace w;
    const ApplyOutcome outcome = w.apply({c.line, Wind, Step});
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    const fs::path tor = w.changes / "CASTLE.tor";
    if (c.recorded) {
        EXPECT_EQ(outcome.ChangeRecords, 1u);
        // A record is the ID, a comma, the whole new line in double quotes, then CR LF.
        EXPECT_EQ(ReadBytes(tor), "0,\"" + c.line + "\"\r\n");
    } else {
        EXPECT_EQ(outcome.ChangeRecords, 0u);
        // With no records, no changes file is made at all.
        EXPECT_FALSE(fs::exists(tor));
    }
}

// Renaming, adding, reordering or removing sample names gives a record. Changing only letters,
// values, flags, the sound name or the whitespace between fields does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyChangeRecords,
    testing::Values(
        ChangeCase{"sample renamed", Replace(Door, "door2", "door3"), true},
        ChangeCase{"sample added", Replace(Door, "door1 door2", "door1 door2 door4"), true},
        ChangeCase{"samples reordered", Replace(Door, "door1 door2", "door2 door1"), true},
        ChangeCase{"sample removed, letters changed too",
                   Replace(Replace(Door, "door1 door2", "door1"), "#ab #cd", "#zz"), true},
        ChangeCase{"letter added", Door + " #ef", false},
        ChangeCase{"letters removed", Replace(Door, "\t#ab #cd", ""), false},
        ChangeCase{"value changed", Replace(Door, "VOL50", "VOL60"), false},
        ChangeCase{"flag changed", Replace(Door, "P   R", "P   N"), false},
        ChangeCase{"name changed", Replace(Door, "DOOR_OPEN", "DOOR_SHUT"), false},
        ChangeCase{"layout changed only", Replace(Door, "\t\t\tVOL50", " \tVOL50"), false}));

// A sample list longer than the 32-character field: a change that the field does not show
// (past column 32) is a change of samples all the same, and reaches the changes file.
const std::string Long = "LONG:\t\tsample01 sample02 sample03 sample04 sample05\t\tVOL50";

struct LongCase {
    const char* what;
    std::string line;
    bool differs;
};

std::ostream& operator<<(std::ostream& os, const LongCase& c) {
    return os << c.what;
}

class SamplesPastTheField : public testing::TestWithParam<LongCase> {};

// Each case differs from Long only past the fixed sample field, so only a full comparison of the
// names can tell them apart.
TEST_P(SamplesPastTheField, CountAsChangedSamples) {
    const LongCase& c = GetParam();
    // The 32-character field alone would not tell the two apart.
    ASSERT_EQ(ParseSoundLine(c.line).SampleField, ParseSoundLine(Long).SampleField);
    EXPECT_EQ(SamplesDiffer(c.line, Long), c.differs);

    Workspace w;
    // Long becomes sound 0, so a record, when one is written, starts with "0,".
    w.installed = {Long};
    const ApplyOutcome outcome = w.apply({c.line});
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    if (c.differs) {
        EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), "0,\"" + c.line + "\"\r\n");
    } else {
        EXPECT_FALSE(fs::exists(w.changes / "CASTLE.tor"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplesPastTheField,
    testing::Values(LongCase{"fifth name renamed", Replace(Long, "sample05", "sample06"), true},
                    LongCase{"fifth name removed", Replace(Long, " sample05", ""), true},
                    LongCase{"sixth name added", Replace(Long, "sample05", "sample05 sample06"),
                             true},
                    LongCase{"names past the field reordered",
                             Replace(Long, "sample04 sample05", "sample05 sample04"), true},
                    LongCase{"same names, value changed", Replace(Long, "VOL50", "VOL60"), false}));

// Sound 0 (door9) and sound 2 (step4) change and sound 1 does not. The file lists ID 0 then ID 2,
// even though only Door carries letters.
TEST(ApplyChanges, RecordsComeInSoundOrderWhateverTheirLetters) {
    Workspace w;
    const std::vector<std::string> lines{Replace(Door, "door2", "door9"), Wind,
                                         Replace(Step, "step3", "step4")};
    ASSERT_TRUE(w.apply(lines).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"),
              "0,\"" + lines[0] + "\"\r\n2,\"" + lines[2] + "\"\r\n");
}

// The lower-case WAD name still finds CASTLE.TOR. A volume change alone gives no records, so the
// old file is deleted; the folder itself stays, now empty.
TEST(ApplyChanges, NoChangedSampleDeletesTheWadFileFoundWithoutRegardToCase) {
    Workspace w;
    const fs::path old = w.root.write(w.changes / "CASTLE.TOR", "0,\"DOOR_OPEN: x\"\r\n");
    const ApplyOutcome outcome = w.apply({Replace(Door, "VOL50", "VOL10"), Wind, Step}, "castle");
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::is_empty(w.changes));
}

// The file keeps its upper-case name instead of gaining a second "castle.tor" beside it, as the
// count of one shows.
TEST(ApplyChanges, AnExistingWadFileIsRewrittenUnderItsOwnName) {
    Workspace w;
    w.root.write(w.changes / "CASTLE.TOR", "0,\"DOOR_OPEN: x\"\r\n");
    const std::string changed = Replace(Wind, "wind1", "wind2");
    ASSERT_TRUE(w.apply({Door, changed, Step}, "castle").ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.TOR"), "1,\"" + changed + "\"\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(w.changes), fs::directory_iterator()), 1);
}

// An empty WAD name is accepted and gives a file named ".tor".
TEST(ApplyChanges, EmptyWadNameGivesTheBareExtension) {
    Workspace w;
    ASSERT_TRUE(w.apply({Replace(Door, "door2", "door3"), Wind, Step}, "").ok());
    EXPECT_TRUE(fs::exists(w.changes / ".tor"));
}

// Index 3 has no installed line but has a sample, so it gets record "3,". Index 4, "EMPTY:", has
// no samples and gets none.
TEST(ApplyChanges, ASoundWithoutInstalledLineCountsAsChangedWhenItHasSamples) {
    Workspace w;
    const std::string added = "NEW_SOUND:\t\tnew1\t\t\t\tVOL10\t\t\t\t\t";
    ASSERT_TRUE(w.apply({Door, Wind, Step, added, "EMPTY:"}).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), "3,\"" + added + "\"\r\n");
}

// Names with a parent step, a backslash, a drive prefix or a line break are refused. The table,
// the backup and the changes folder stay untouched.
TEST(ApplyChanges, UnsafeWadNameWritesNothing) {
    for (const std::string wad : {"../CASTLE", "a\\b", "C:CASTLE", "x\ny"}) {
        Workspace w;
        const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step}, wad);
        EXPECT_FALSE(outcome.ok()) << wad;
        EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile) << wad;
        EXPECT_FALSE(fs::exists(w.backup())) << wad;
        EXPECT_FALSE(fs::exists(w.changes)) << wad;
    }
}

TEST(ApplyChanges, TableThatWouldNotReadBackWritesNothing) {
    // An empty list, and a line carrying its own CR LF, which would read back as two lines. Both
    // must fail on the table folder with nothing written.
    const std::vector<std::vector<std::string>> tables{{}, {Door, "BROKEN: a\r\nb", Step}};
    for (const std::vector<std::string>& lines : tables) {
        Workspace w;
        const ApplyOutcome outcome = w.apply(lines);
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.FailedFolder, w.table);
        EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
        EXPECT_FALSE(fs::exists(w.backup()));
    }
}

// The changes file is handled before the table. When the table write fails, the old .tor (a record
// for ID 2) must come back byte for byte instead of the new record for ID 0.
TEST(ApplyChanges, FailedTableWriteKeepsBothFilesByteIdentical) {
    Workspace w;
    const std::string oldTor = "2,\"" + Replace(Step, "step3", "old") + "\"\r\n";
    w.root.write(w.changes / "CASTLE.tor", oldTor);
    WriteFault fault([](const fs::path& p) { return p.filename() == "Sounds.txt"; });

    const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.status.error().empty());
    EXPECT_EQ(outcome.FailedFolder, w.table);
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), oldTor);
}

// A .tor made by this apply is deleted again when the table write fails.
TEST(ApplyChanges, FailedTableWriteRemovesTheNewWadFileAgain) {
    Workspace w;
    WriteFault fault([](const fs::path& p) { return p.filename() == "Sounds.txt"; });
    EXPECT_FALSE(w.apply({Replace(Door, "door2", "door3"), Wind, Step}).ok());
    EXPECT_FALSE(fs::exists(w.changes / "CASTLE.tor"));
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
}

// The samples match here, so the apply removes the old .tor; the failed table write must restore
// it.
TEST(ApplyChanges, FailedTableWriteBringsBackADeletedWadFile) {
    Workspace w;
    const std::string oldTor = "0,\"" + Replace(Door, "door2", "old") + "\"\r\n";
    w.root.write(w.changes / "CASTLE.tor", oldTor);
    WriteFault fault([](const fs::path& p) { return p.filename() == "Sounds.txt"; });
    EXPECT_FALSE(w.apply({Door, Wind, Step}).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), oldTor);
}

// The changes path is a regular file. The outcome names the changes folder, and Sounds.txt is
// never written.
TEST(ApplyChanges, ChangesFolderThatIsAFileStopsBeforeTheTable) {
    Workspace w;
    w.root.write(w.changes, "not a folder");
    const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, w.changes);
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
}

// The table path is a regular file: it stays as it was, and no changes file is made.
TEST(ApplyChanges, TableFolderThatIsAFileFails) {
    TempFolder root;
    const fs::path table = root.write("LevelSFX Creator", "not a folder");
    const fs::path changes = root.path() / "sounds";
    const std::vector<std::string> lines{Replace(Door, "door2", "door3")};
    const ApplyOutcome outcome = ApplyChangesToSoundTable(table, changes, "CASTLE", lines, {Door});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, table);
    EXPECT_EQ(ReadBytes(table), "not a folder");
    EXPECT_FALSE(fs::exists(changes / "CASTLE.tor"));
}

// A failed backup leaves the table as it was, makes no backup and no changes file.
TEST(ApplyChanges, FailedBackupLeavesEverythingAsItWas) {
    Workspace w;
    WriteFault fault([](const fs::path& p) { return p.filename() == "Orig_Sounds.txt"; });
    const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, w.table);
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
    EXPECT_FALSE(fs::exists(w.backup()));
    EXPECT_FALSE(fs::exists(w.changes / "CASTLE.tor"));
}

// The put-back succeeds here, so ChangesFileNotRestored stays empty and the error names the
// read-only table.
TEST(ApplyChanges, ReadOnlySoundsTxtIsNotReplacedAndTheWadFileIsPutBack) {
    Workspace w;
    const std::string oldTor = "2,\"" + Replace(Step, "step3", "old") + "\"\r\n";
    w.root.write(w.changes / "CASTLE.tor", oldTor);
    // Read-only for everybody; the tests run as an administrator, who could write it anyway.
    fs::permissions(w.sounds(), fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);

    const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.status.error().find("read-only"), std::string::npos)
        << outcome.status.error();
    EXPECT_EQ(outcome.FailedFolder, w.table);
    EXPECT_FALSE(outcome.ChangesFileNotRestored.has_value());
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), oldTor);
}

// The apply writes the table the link points to and leaves the link in place.
TEST(ApplyChanges, LinkedSoundsTxtIsWrittenThroughAndStaysALink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links: Windows makes them only with a privilege (Wine not at all)";
#endif
    Workspace w;
    const fs::path shared = w.root.write("shared/Sounds.txt", w.originalFile);
    fs::remove(w.sounds());
    fs::create_symlink(shared, w.sounds());
    const std::vector<std::string> lines{Door, Wind, Replace(Step, "VOL40", "VOL45")};

    const ApplyOutcome outcome = w.apply(lines);
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    EXPECT_TRUE(fs::is_symlink(w.sounds()));
    EXPECT_EQ(fs::read_symlink(w.sounds()), shared);
    EXPECT_EQ(ReadBytes(shared), JoinLinesCrLf(lines));
    // The backup is a copy of the table the link led to, not a link.
    EXPECT_FALSE(fs::is_symlink(w.backup()));
    EXPECT_EQ(ReadBytes(w.backup()), w.originalFile);
}

// A FIFO in the table's place must make the apply fail without blocking on opening it.
TEST(ApplyChanges, AFifoNamedSoundsTxtFailsWithoutWaitingAndIsLeftAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs: a Windows folder cannot hold a named pipe";
#else
    Workspace w;
    fs::remove(w.sounds());
    ASSERT_EQ(::mkfifo(w.sounds().c_str(), 0644), 0);

    // Run apart, so that a fault shows as a failed test instead of a test run that never ends.
    auto running = std::async(std::launch::async, [&w] {
        return w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    });
    // Ten seconds is the limit for the apply before it counts as stuck.
    if (running.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening and closing the writing end lets a reader that waits on the FIFO go on.
        const int writer = ::open(w.sounds().c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        FAIL() << "Apply waits on the FIFO";
    }
    const ApplyOutcome outcome = running.get();
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, w.table);
    // symlink_status checks the entry itself, which must still be a FIFO.
    EXPECT_EQ(fs::symlink_status(w.sounds()).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(w.backup()));
    EXPECT_FALSE(fs::exists(w.changes / "CASTLE.tor"));
#endif
}

TEST(ApplyChanges, AWadNameAsLongAsAFileNameMayBeIsWritten) {
    Workspace w;
    // 251 characters and ".tor": the longest file name most systems take.
    const std::string wad(251, 'W');
    const std::vector<std::string> lines{Replace(Door, "door2", "door3"), Wind, Step};
    ASSERT_TRUE(w.apply(lines, wad).ok());
    // The second apply rewrites the existing file in place; still one file in the folder.
    ASSERT_TRUE(w.apply(lines, wad).ok()) << "and rewritten";
    EXPECT_EQ(ReadBytes(w.changes / (wad + ".tor")), "0,\"" + lines[0] + "\"\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(w.changes), fs::directory_iterator()), 1);
}

// Sounds.txt cannot be written, and then neither can the changes file be put back: whether it
// was rewritten, newly made or removed before, the outcome names it and Sounds.txt.
struct RollbackCase {
    const char* what;
    std::optional<std::string> oldTor; // the changes file before the Apply
    bool samplesChanged;               // else the Apply removes the changes file
};

std::ostream& operator<<(std::ostream& os, const RollbackCase& c) {
    return os << c.what;
}

class FailedRollback : public testing::TestWithParam<RollbackCase> {};

TEST_P(FailedRollback, IsReportedWithBothFiles) {
    const RollbackCase& c = GetParam();
    Workspace w;
    const fs::path tor = w.changes / "CASTLE.tor";
    // Without an old file, the apply's first .tor operation makes a new one.
    if (c.oldTor)
        w.root.write(tor, *c.oldTor);
    // The table fails; the changes file fails from its second write or removal (the put-back).
    int torCalls = 0;
    WriteFault fault([&torCalls](const fs::path& p) {
        if (p.filename() == "Sounds.txt")
            return true;
        // The first .tor operation (the apply's own write or removal) succeeds; the second, the
        // put-back, fails.
        return p.filename() == "CASTLE.tor" && ++torCalls >= 2;
    });
    const std::string door = c.samplesChanged ? Replace(Door, "door2", "door3") : Door;

    const ApplyOutcome outcome = w.apply({door, Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, w.table);
    ASSERT_TRUE(outcome.ChangesFileNotRestored.has_value());
    EXPECT_EQ(*outcome.ChangesFileNotRestored, tor);
    EXPECT_EQ(outcome.SoundTableFile, w.sounds());
    // Exactly two .tor operations: one change and one attempted put-back.
    EXPECT_EQ(torCalls, 2);
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
}

// One case for each way the .tor could have changed: rewritten, newly made, or removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRollback,
    testing::Values(RollbackCase{"old file rewritten", "2,\"STEP: old\"\r\n", true},
                    RollbackCase{"new file made", std::nullopt, true},
                    RollbackCase{"old file removed", "2,\"STEP: old\"\r\n", false}));

TEST(ApplyChanges, ARecordNeverCarriesADoubleQuote) {
    const std::string quoted = "ODD:\t\t\"odd1\t\t\t\tVOL10\t\t\t\t\t";
    // The samples differ from the installed line, yet no record is made, because a record wraps
    // the line in double quotes.
    EXPECT_TRUE(CollectWadChanges({quoted}, {"ODD:\t\tother\t\t\t\t"}).empty());
}

struct ReadCase {
    const char* what;
    std::string content;
    std::vector<WadChangeRecord> records;
    std::size_t skipped;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.what;
}

class ReadWadChangesFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadWadChangesFile, KeepsOnlyRecordsOfTheTable) {
    const ReadCase& c = GetParam();
    // Table size 3: IDs 0 to 2 are kept, and any other record is counted in Skipped.
    const WadChangesRead read = ParseWadChangesFile(c.content, 3);
    EXPECT_EQ(read.Records, c.records);
    EXPECT_EQ(read.Skipped, c.skipped);
}

// Commas inside the quotes stay part of the line. "3,..." is skipped as past the table while the
// next record is kept, and a trailing "2" without quotes counts as one skipped record.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWadChangesFile,
    testing::Values(ReadCase{"empty file", "", {}, 0},
                    ReadCase{"two records, LF and CR LF",
                             "0,\"A: a, b\"\n2,\"C:\tc\"\r\n",
                             {{0, "A: a, b"}, {2, "C:\tc"}},
                             0},
                    ReadCase{
                        "empty lines between records", "\r\n1,\"B: b\"\r\n\r\n", {{1, "B: b"}}, 0},
                    ReadCase{"ID past the table", "3,\"D: d\"\r\n1,\"B: b\"\r\n", {{1, "B: b"}}, 1},
                    ReadCase{"negative ID", "-1,\"D: d\"\r\n", {}, 1},
                    ReadCase{"ID that is not a number", "x,\"D: d\"\r\n", {}, 1},
                    ReadCase{"huge ID", "99999999999999999999,\"D: d\"\r\n", {}, 1},
                    ReadCase{"line without colon", "1,\"no colon\"\r\n", {}, 1},
                    ReadCase{"record cut short", "1,\"B: b\"\r\n2", {{1, "B: b"}}, 1}));

TEST(WadChanges, WrittenRecordsReadBack) {
    const std::vector<WadChangeRecord> records{{0, "A:\t\ta1, b\tVOL10"}, {2, "C: c #ab"}};
    // Formatting then parsing gives back the same records, tabs and commas included.
    EXPECT_EQ(ParseWadChangesFile(FormatWadChangesFile(records), 3).Records, records);
}

TEST(WadChanges, ReadFromFolderAndPutBack) {
    TempFolder root;
    // The lower-case name with an upper-case extension is found for "CASTLE". ID 9 lies past a
    // table of 3, so only record 1 is read.
    root.write("sounds/castle.TOR", "1,\"B: new\"\r\n9,\"Z: z\"\r\n");
    const Result<WadChangesRead> read = ReadWadChanges(root.path() / "sounds", "CASTLE", 3);
    ASSERT_TRUE(read.ok()) << read.error();
    std::vector<std::string> lines{"A: a", "B: b", "C: c"};
    EXPECT_EQ(PutBackWadChanges(lines, read->Records), 1u);
    EXPECT_EQ(lines, (std::vector<std::string>{"A: a", "B: new", "C: c"}));

    // A WAD with no file reads as success with no records.
    const Result<WadChangesRead> none = ReadWadChanges(root.path() / "sounds", "OTHER", 3);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->Records.empty());
    // A name holding a path is refused.
    EXPECT_FALSE(ReadWadChanges(root.path() / "sounds", "../sounds/castle", 3).ok());
}

TEST(ApplyMessages, TextsInBothLanguages) {
    // Each message carries English and French text, a title pair, an icon kind and a button kind.
    EXPECT_EQ(ApplyConfirmationMessage(),
              (MessageText{{"Confirm modification\nAll the changes will be applied to the "
                            "[sounds.txt] file",
                            "Confirmer la modification\nTous les changements seront appliqués "
                            "au fichier [sounds.txt]"},
                           {"Modification", "Modification"},
                           MessageIconKind::Question,
                           MessageButtonsKind::YesNo}));

    const std::string folder = "C:\\trle\\sound\\LevelSFX Creator\\";
    const MessageText failed{{"Impossible to create SFX files from folder\n" + folder +
                                  "\nCheck your user authorizations for this folder",
                              "Impossible de créer les SFX à partir du répertoire\n" + folder +
                                  "\nVérifiez vos autorisations utilisateur concernant ce "
                                  "répertoire"},
                             {"Apply changes", "Appliquer les modification"},
                             MessageIconKind::Critical,
                             MessageButtonsKind::Ok};
    EXPECT_EQ(ApplyFailedMessage(folder), failed);

    const std::string tor = "C:\\Bruitel\\sounds\\CASTLE.tor";
    const std::string table = folder + "Sounds.txt";
    // The rollback message is the failure message plus a paragraph naming the changes file and the
    // table it no longer matches.
    MessageText rollback = failed;
    rollback.Text.English += "\n\nThe WAD changes file could not be put back as it was "
                             "either:\n" +
                             tor + "\nIt no longer matches\n" + table;
    rollback.Text.French += "\n\nLe fichier des modifications du WAD n'a pas pu non plus être "
                            "remis dans son état précédent :\n" +
                            tor + "\nIl ne correspond plus à\n" + table;
    EXPECT_EQ(ApplyRollbackFailedMessage(folder, tor, table), rollback);
}

} // namespace
} // namespace bruitel
