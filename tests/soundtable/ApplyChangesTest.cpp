#include "soundtable/ApplyChanges.h"

#include "TempFolder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const std::string Door = "DOOR_OPEN:\t\tdoor1 door2\t\t\tVOL50\tP   R\tCH02\t\tRAD10\t#ab #cd";
const std::string Wind = "WIND:\t\t\twind1\t\t\t\tVOL20\t\t\t\t\t#g";
const std::string Step = "STEP:\t\t\tstep1 step2 step3\t\t\tVOL40\tP\t\t\t\t";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Replace(std::string line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// A level editor's sound-table folder and the program's changes folder in a scratch folder.
struct Workspace {
    TempFolder root;
    fs::path table = root.path() / "trle" / "sound" / "LevelSFX Creator";
    fs::path changes = root.path() / "program" / "sounds";
    std::vector<std::string> installed{Door, Wind, Step};
    std::string originalFile =
        "; sound table header\r\n" + Door + "\r\n\r\n" + Wind + "\r\n" + Step + "\r\n";

    Workspace() {
        fs::create_directories(table);
        root.write(table / "Sounds.txt", originalFile);
    }
    fs::path sounds() const { return table / "Sounds.txt"; }
    fs::path backup() const { return table / "Orig_Sounds.txt"; }
    ApplyOutcome apply(const std::vector<std::string>& lines, const std::string& wad = "CASTLE") {
        return ApplyChangesToSoundTable(table, changes, wad, lines, installed);
    }
};

// Clears the write fault when the test ends, whatever happens.
struct WriteFault {
    explicit WriteFault(std::function<bool(const fs::path&)> fault) {
        SetWriteFaultForTesting(std::move(fault));
    }
    ~WriteFault() { SetWriteFaultForTesting(nullptr); }
};

TEST(ApplyChanges, FirstApplyKeepsTheOldTableOnceAndWritesOnlySoundLines) {
    Workspace w;
    const std::vector<std::string> lines{Door, Wind, Replace(Step, "VOL40", "VOL45")};

    const ApplyOutcome first = w.apply(lines);
    ASSERT_TRUE(first.ok()) << first.status.error();
    EXPECT_TRUE(first.BackupMade);
    EXPECT_EQ(ReadBytes(w.backup()), w.originalFile);
    // The header and the empty line had no ":" and are gone; every line ends with CR LF.
    EXPECT_EQ(ReadBytes(w.sounds()), Door + "\r\n" + Wind + "\r\n" + lines[2] + "\r\n");

    // Even after Sounds.txt was replaced by something else, the backup stays as it was.
    w.root.write(w.table / "Sounds.txt", "restored\r\n");
    const ApplyOutcome second = w.apply({Door, Wind, Step});
    ASSERT_TRUE(second.ok()) << second.status.error();
    EXPECT_FALSE(second.BackupMade);
    EXPECT_EQ(ReadBytes(w.backup()), w.originalFile);
    EXPECT_EQ(ReadBytes(w.sounds()), Door + "\r\n" + Wind + "\r\n" + Step + "\r\n");
}

TEST(ApplyChanges, BackupFoundWithoutRegardToCaseIsNotMadeAgain) {
    Workspace w;
    w.root.write(w.table / "ORIG_SOUNDS.TXT", "older\r\n");
    const ApplyOutcome outcome = w.apply({Door, Wind, Step});
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    EXPECT_FALSE(outcome.BackupMade);
    // No second backup beside it: the folder holds Sounds.txt and the old backup only.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.table), fs::directory_iterator()), 2);
    EXPECT_EQ(ReadBytes(w.table / "ORIG_SOUNDS.TXT"), "older\r\n");
}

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
        EXPECT_EQ(ReadBytes(tor), "0,\"" + c.line + "\"\r\n");
    } else {
        EXPECT_EQ(outcome.ChangeRecords, 0u);
        EXPECT_FALSE(fs::exists(tor));
    }
}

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

TEST(ApplyChanges, RecordsComeInSoundOrderWhateverTheirLetters) {
    Workspace w;
    const std::vector<std::string> lines{Replace(Door, "door2", "door9"), Wind,
                                         Replace(Step, "step3", "step4")};
    ASSERT_TRUE(w.apply(lines).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"),
              "0,\"" + lines[0] + "\"\r\n2,\"" + lines[2] + "\"\r\n");
}

TEST(ApplyChanges, NoChangedSampleDeletesTheWadFileFoundWithoutRegardToCase) {
    Workspace w;
    const fs::path old = w.root.write(w.changes / "CASTLE.TOR", "0,\"DOOR_OPEN: x\"\r\n");
    const ApplyOutcome outcome = w.apply({Replace(Door, "VOL50", "VOL10"), Wind, Step}, "castle");
    ASSERT_TRUE(outcome.ok()) << outcome.status.error();
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::is_empty(w.changes));
}

TEST(ApplyChanges, AnExistingWadFileIsRewrittenUnderItsOwnName) {
    Workspace w;
    w.root.write(w.changes / "CASTLE.TOR", "0,\"DOOR_OPEN: x\"\r\n");
    const std::string changed = Replace(Wind, "wind1", "wind2");
    ASSERT_TRUE(w.apply({Door, changed, Step}, "castle").ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.TOR"), "1,\"" + changed + "\"\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(w.changes), fs::directory_iterator()), 1);
}

TEST(ApplyChanges, EmptyWadNameGivesTheBareExtension) {
    Workspace w;
    ASSERT_TRUE(w.apply({Replace(Door, "door2", "door3"), Wind, Step}, "").ok());
    EXPECT_TRUE(fs::exists(w.changes / ".tor"));
}

TEST(ApplyChanges, ASoundWithoutInstalledLineCountsAsChangedWhenItHasSamples) {
    Workspace w;
    const std::string added = "NEW_SOUND:\t\tnew1\t\t\t\tVOL10\t\t\t\t\t";
    ASSERT_TRUE(w.apply({Door, Wind, Step, added, "EMPTY:"}).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), "3,\"" + added + "\"\r\n");
}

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

TEST(ApplyChanges, FailedTableWriteRemovesTheNewWadFileAgain) {
    Workspace w;
    WriteFault fault([](const fs::path& p) { return p.filename() == "Sounds.txt"; });
    EXPECT_FALSE(w.apply({Replace(Door, "door2", "door3"), Wind, Step}).ok());
    EXPECT_FALSE(fs::exists(w.changes / "CASTLE.tor"));
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
}

TEST(ApplyChanges, FailedTableWriteBringsBackADeletedWadFile) {
    Workspace w;
    const std::string oldTor = "0,\"" + Replace(Door, "door2", "old") + "\"\r\n";
    w.root.write(w.changes / "CASTLE.tor", oldTor);
    WriteFault fault([](const fs::path& p) { return p.filename() == "Sounds.txt"; });
    EXPECT_FALSE(w.apply({Door, Wind, Step}).ok());
    EXPECT_EQ(ReadBytes(w.changes / "CASTLE.tor"), oldTor);
}

TEST(ApplyChanges, ChangesFolderThatIsAFileStopsBeforeTheTable) {
    Workspace w;
    w.root.write(w.changes, "not a folder");
    const ApplyOutcome outcome = w.apply({Replace(Door, "door2", "door3"), Wind, Step});
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.FailedFolder, w.changes);
    EXPECT_EQ(ReadBytes(w.sounds()), w.originalFile);
}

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

TEST(ApplyChanges, ARecordNeverCarriesADoubleQuote) {
    const std::string quoted = "ODD:\t\t\"odd1\t\t\t\tVOL10\t\t\t\t\t";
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
    const WadChangesRead read = ParseWadChangesFile(c.content, 3);
    EXPECT_EQ(read.Records, c.records);
    EXPECT_EQ(read.Skipped, c.skipped);
}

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
    EXPECT_EQ(ParseWadChangesFile(FormatWadChangesFile(records), 3).Records, records);
}

TEST(WadChanges, ReadFromFolderAndPutBack) {
    TempFolder root;
    root.write("sounds/castle.TOR", "1,\"B: new\"\r\n9,\"Z: z\"\r\n");
    const Result<WadChangesRead> read = ReadWadChanges(root.path() / "sounds", "CASTLE", 3);
    ASSERT_TRUE(read.ok()) << read.error();
    std::vector<std::string> lines{"A: a", "B: b", "C: c"};
    EXPECT_EQ(PutBackWadChanges(lines, read->Records), 1u);
    EXPECT_EQ(lines, (std::vector<std::string>{"A: a", "B: new", "C: c"}));

    const Result<WadChangesRead> none = ReadWadChanges(root.path() / "sounds", "OTHER", 3);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->Records.empty());
    EXPECT_FALSE(ReadWadChanges(root.path() / "sounds", "../sounds/castle", 3).ok());
}

TEST(ApplyMessages, TextsInBothLanguages) {
    const MessageText confirm = ApplyConfirmationMessage();
    EXPECT_EQ(confirm.Text.English,
              "Confirm modification\nAll the changes will be applied to the [sounds.txt] file");
    EXPECT_EQ(confirm.Text.French, "Confirmer la modification\nTous les changements seront "
                                   "appliqués au fichier [sounds.txt]");
    EXPECT_EQ(confirm.Title, (TwoLanguageText{"Modification", "Modification"}));
    EXPECT_EQ(confirm.Buttons, MessageButtonsKind::YesNo);

    const MessageText failed = ApplyFailedMessage("C:\\trle\\sound\\LevelSFX Creator\\");
    EXPECT_EQ(failed.Text.English, "Impossible to create SFX files from folder\nC:\\trle\\sound\\"
                                   "LevelSFX Creator\\\nCheck your user authorizations for this "
                                   "folder");
    EXPECT_EQ(failed.Title.French, "Appliquer les modification");
    EXPECT_EQ(failed.Icon, MessageIconKind::Critical);
}

} // namespace
} // namespace bruitel
