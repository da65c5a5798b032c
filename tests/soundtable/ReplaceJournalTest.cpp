// The journal of a replacement as bytes, and the roll back of journals that cannot be trusted:
// one cut short or edited, one that names what it may not, one that is no file. None of them
// makes the program move or delete a file.

#include "soundtable/ReplaceJournal.h"

#include "DiskTree.h"
#include "TempFolder.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace bruitel {
namespace {

namespace fs = std::filesystem;
using testing_support::DiskTree;
using testing_support::TempFolder;

// Each test gets a fresh temporary folder holding an empty "program" folder, where the journal is
// looked for, and two files of the user's in "docs". The tests compare DiskTree snapshots of the
// whole temporary folder to show that a roll back moved or deleted nothing.
class ReplaceJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp stops the test before its body, so no test runs against a
        // folder that could not be made.
        ASSERT_TRUE(temp.ok());
        fs::create_directories(program());
        temp.write("docs/thesis.txt", "the user's");
        temp.write("docs/notes.txt", "the user's too");
    }

    fs::path program() const { return temp.path() / "program"; }
    // RollBackInterruptedReplacement is given program(), and the test that makes this very path a
    // folder is refused, so the roll back reads its journal from here.
    fs::path journalFile() const { return program() / std::string(ReplaceJournalFileName); }

    // A journal of a replacement in "docs" that keeps its old files in the program's
    // "Backups/2024".
    ReplaceJournal Journal() const {
        // Built fresh on each call, so a case may change its copy without touching another test's
        // journal.
        ReplaceJournal journal;
        journal.Folders = {{temp.path() / "docs", ".bruitel-new-0123456789abcdef",
                            ".bruitel-old-fedcba9876543210"}};
        // Each entry pairs an index into Folders with a bare file name, and index 0 is the docs
        // folder above. thesis.txt is both new and old, added.txt is only new, and notes.txt is
        // only old, so every kind of entry occurs.
        journal.NewFiles = {{0, "thesis.txt"}, {0, "added.txt"}};
        journal.OldFiles = {{0, "notes.txt"}, {0, "thesis.txt"}};
        journal.KeepOldIn = program() / "Backups/2024";
        // Listed parent first, in the order the folders would be made. Both lie under
        // program()/Backups, the only place the roll back accepts for kept old files (see the
        // reason checked in the unsafe-journal test).
        journal.KeepFoldersMade = {program() / "Backups", program() / "Backups/2024"};
        return journal;
    }

    // A formatter failure is recorded as a non-fatal failure, and an empty string is returned, so
    // the calling test goes on with bytes that cannot parse.
    std::string Bytes(const ReplaceJournal& journal) const {
        const Result<std::string> bytes = FormatReplaceJournal(journal);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes ? bytes.value() : std::string();
    }

    TempFolder temp;
};

TEST_F(ReplaceJournalTest, ReadsBackWhatItWroteWhateverTheNames) {
    ReplaceJournal journal = Journal();
    // Set so that the flag is part of what must survive the round trip.
    journal.Done = true;
    // A line end, a tab and "%" in names (all allowed on Linux), letters beyond ASCII.
    journal.Folders.push_back({temp.path() / "d\xC3\xA9j\xC3\xA0 %41\tvu",
                               ".bruitel-new-00000000000000ff", ".bruitel-old-ff00000000000000"});
    // Index 1 refers to the folder pushed just above, so a second folder is read back with its own
    // files.
    journal.NewFiles.push_back({1, "caf\xC3\xA9 100%.wav"});
#ifndef _WIN32
    // Only off Windows, where a file name cannot hold a line end.
    journal.OldFiles.push_back({1, "two\nlines\r.wav"});
#endif
    const Result<ReplaceJournal> read = ParseReplaceJournal(Bytes(journal));
    ASSERT_TRUE(read.ok()) << read.error();
    // Compares the whole struct, so every field, every order and every byte of every name must
    // come back as written.
    EXPECT_EQ(read.value(), journal);
}

TEST_F(ReplaceJournalTest, RefusesAJournalCutShortOrChanged) {
    const std::string bytes = Bytes(Journal());
    // Sizes run from 0 (empty input) up to one byte short, so the whole journal is never passed
    // and every proper prefix must be refused.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseReplaceJournal(bytes.substr(0, size)).ok()) << "cut at " << size;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        // XOR with 0x01 flips the lowest bit, so each byte takes another value, e.g. '0' (0x30)
        // becomes '1' (0x31). Every position is refused, the checksum bytes included.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_FALSE(ParseReplaceJournal(changed).ok()) << "byte " << i << " changed";
    }
}

// Journals with a good checksum (written through the formatter) that name what a journal of the
// program never names: each is refused, and at the start nothing moves, the journal stays and
// the message says so. Some read well and are refused only for where the journal lies.
struct UnsafeJournal {
    // Shown as the test's name, through PrintTo and the name generator of the instantiation.
    const char* label;
    // Changes the default journal in place. The temporary root is passed for the cases that need
    // absolute paths inside it.
    std::function<void(ReplaceJournal&, const fs::path& root)> change;
    // True when ParseReplaceJournal accepts the bytes, so that only the roll back's own checks can
    // refuse them.
    bool readsWell = false;
};

// Lets gtest print the label instead of the raw bytes of the struct and its std::function.
void PrintTo(const UnsafeJournal& c, std::ostream* os) {
    *os << c.label;
}

class ReplaceJournalUnsafe : public ReplaceJournalTest,
                             public ::testing::WithParamInterface<UnsafeJournal> {};

TEST_P(ReplaceJournalUnsafe, IsRefusedAndNothingMoves) {
    ReplaceJournal journal = Journal();
    // The change is made before formatting, so the bytes carry a valid checksum for the changed
    // journal.
    GetParam().change(journal, temp.path());
    // What a replacement stopped part-way would have left, for the journal to act on.
    temp.write("docs/.bruitel-old-fedcba9876543210/notes.txt", "old notes");
    temp.write("docs/.bruitel-new-0123456789abcdef/thesis.txt", "new thesis");
    temp.write("program/Backups/2024/thesis.txt", "kept");
    const std::string bytes = Bytes(journal);
    // Given relative to the temporary folder, like every other write to it.
    temp.write(journalFile().lexically_relative(temp.path()), bytes);
    // Taken after the journal is written, so the check below also requires the refused journal to
    // stay where it is.
    const auto before = DiskTree(temp.path());

    // Each case must fail or pass the parse exactly as its readsWell says, so a case refused by
    // the parser is not mistaken for one refused later.
    EXPECT_EQ(ParseReplaceJournal(bytes).ok(), GetParam().readsWell);
    const RollBackReport report = RollBackInterruptedReplacement(program());
    EXPECT_EQ(report.State, RollBackState::Refused);
    if (GetParam().readsWell) {
        // Only a journal that parses reaches this check, and every such case here moves KeepOldIn
        // outside the program's Backups folder.
        EXPECT_EQ(report.Reason, "it keeps old files outside " + PathUtf8(program() / "Backups"));
    }
    // A refused roll back is not ok(), unlike NoJournal (checked further down).
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(DiskTree(temp.path()), before);
    // The message shows the journal's path in UTF-8, between the fixed text and the report's
    // reason.
    const std::string shown = PathUtf8(journalFile());
    EXPECT_EQ(
        RollBackMessage(report),
        (MessageText{
            {"Bruitel did not finish replacing files the last time, and the journal it kept of "
             "that replacement cannot be used:\n" +
                 shown + "\n" + report.Reason +
                 "\nNothing was moved back. Old files may still be in folders named "
                 "\".bruitel-old-...\" beside the files that were being replaced.\nNo files can "
                 "be replaced until that journal is deleted: delete it once these files are "
                 "checked.",
             "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois, et le journal "
             "qu'il tenait de ce remplacement est inutilisable :\n" +
                 shown + "\n" + report.Reason +
                 "\nRien n'a été remis en place. D'anciens fichiers peuvent encore se trouver "
                 "dans des dossiers nommés \".bruitel-old-...\" à côté des fichiers qui étaient "
                 "remplacés.\nAucun fichier ne peut être remplacé tant que ce journal existe : "
                 "supprimez-le une fois ces fichiers vérifiés."},
            {"Bruitel", "Bruitel"},
            MessageIconKind::Critical,
            MessageButtonsKind::Ok}));
}

// Each case changes one thing in the default journal. The lambda at the end names each instance
// after its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceJournalUnsafe,
    ::testing::Values(
        UnsafeJournal{"NameUpAFolder", [](auto& j, auto&) { j.OldFiles[0].Name = ".."; }},
        UnsafeJournal{"NameIntoAFolder",
                      [](auto& j, auto&) { j.NewFiles[0].Name = fs::path("sub") / "x.txt"; }},
        UnsafeJournal{"NameThatIsAPath",
                      [](auto& j, auto& root) { j.OldFiles[0].Name = root / "docs/notes.txt"; }},
        UnsafeJournal{"EmptyName", [](auto& j, auto&) { j.NewFiles[1].Name.clear(); }},
        UnsafeJournal{"RelativeFolder", [](auto& j, auto&) { j.Folders[0].Path = "docs"; }},
        UnsafeJournal{"StagingNotOurs",
                      [](auto& j, auto&) { j.Folders[0].Staging = ".bruitel-new-XYZ"; }},
        UnsafeJournal{"StagingUpFolders", [](auto& j, auto&) { j.Folders[0].Staging = "../.."; }},
        UnsafeJournal{"AsideOfTheWrongKind",
                      [](auto& j, auto&) { j.Folders[0].Aside = ".bruitel-new-fedcba9876543210"; }},
        UnsafeJournal{"UnknownFolder", [](auto& j, auto&) { j.NewFiles[0].Folder = 7; }},
        UnsafeJournal{"RelativeKeptFolder", [](auto& j, auto&) { j.KeepOldIn = "kept/2024"; }},
        UnsafeJournal{"MadeFolderElsewhere",
                      [](auto& j, auto& root) { j.KeepFoldersMade.push_back(root / "docs"); }},
        UnsafeJournal{"MadeFolderWithoutKept", [](auto& j, auto&) { j.KeepOldIn.clear(); }},
        // The system reads a path up to a NUL: this folder would be the user's empty folder, and
        // its set-aside folder that folder too, removed as ours.
        UnsafeJournal{"FolderWithANul",
                      [](auto& j, auto& root) {
                          // Made so that the part of the path before the NUL names a real, empty
                          // folder of the user's.
                          fs::create_directories(root / "empty");
                          j.Done = true;
                          // The NUL is appended to the string itself, so it stays inside the path.
                          // A system call would stop reading there and reach the folder above.
                          j.Folders[0].Path = fs::path((root / "empty").string() + '\0');
                      }},
        UnsafeJournal{"NameWithANul",
                      [](auto& j, auto&) { j.OldFiles[0].Name = std::string("..\0", 3); }},
        // A user's file there would be taken for a copy of an old file and deleted.
        UnsafeJournal{"KeptFolderOutsideTheBackups",
                      [](auto& j, auto& root) {
                          // KeepFoldersMade is emptied too, so the journal parses (readsWell is
                          // true) and only the check of where old files are kept can refuse it.
                          j.KeepOldIn = root / "docs";
                          j.KeepFoldersMade.clear();
                      },
                      true}
#ifdef _WIN32
        ,
        UnsafeJournal{"NameWithADrive", [](auto& j, auto&) { j.OldFiles[0].Name = "C:notes.txt"; }},
        UnsafeJournal{"DeviceName", [](auto& j, auto&) { j.OldFiles[0].Name = "CON"; }},
        UnsafeJournal{"NameThatTheSystemCutsToUpAFolder",
                      [](auto& j, auto&) { j.OldFiles[0].Name = "..."; }}
#endif
        ),
    [](const auto& info) { return info.param.label; });

// The journal's path is a folder, and the roll back refuses it with a reason of its own without
// touching the tree.
TEST_F(ReplaceJournalTest, AJournalThatIsNoFileIsRefused) {
    fs::create_directories(journalFile());
    const auto before = DiskTree(temp.path());
    const RollBackReport report = RollBackInterruptedReplacement(program());
    EXPECT_EQ(report.State, RollBackState::Refused);
    EXPECT_EQ(report.Reason, "it is no regular file");
    EXPECT_EQ(DiskTree(temp.path()), before);
}

TEST_F(ReplaceJournalTest, AHandMadeJournalMovesNoFileOfAFolderWithoutTheProgramsFolders) {
    // Well formed, but the staging and set-aside folders it names are not there: the user's
    // files in that folder are none of a replacement's.
    temp.write(journalFile().lexically_relative(temp.path()), Bytes(Journal()));
    // The kept copy must still be there afterwards, since the expected tree loses only the
    // journal.
    temp.write("program/Backups/2024/thesis.txt", "kept");
    auto expected = DiskTree(temp.path());
    const RollBackReport report = RollBackInterruptedReplacement(program());
    // Undone with nothing put back or removed: the absent staging and set-aside folders give the
    // roll back nothing to act on.
    EXPECT_EQ(report.State, RollBackState::Undone) << report.Reason;
    EXPECT_TRUE(report.PutBack.empty());
    EXPECT_TRUE(report.Removed.empty());
    EXPECT_FALSE(RollBackMessage(report));
    // A finished roll back deletes its journal, and that is the only change expected on disk.
    expected.erase("program/" + std::string(ReplaceJournalFileName));
    EXPECT_EQ(DiskTree(temp.path()), expected);
}

TEST_F(ReplaceJournalTest, WithoutAJournalNothingIsDoneOrSaid) {
    // There is no journal under program(), so the report is NoJournal, counts as ok() and produces
    // no message.
    const RollBackReport report = RollBackInterruptedReplacement(program());
    EXPECT_EQ(report.State, RollBackState::NoJournal);
    EXPECT_TRUE(report.ok());
    EXPECT_FALSE(RollBackMessage(report));
}

// The report is built by hand: one file put back, and two not put back with the reason each one
// gives.
TEST(ReplaceJournalMessages, ARollBackNotFinishedSaysWhereEachOldFileIs) {
    RollBackReport report;
    report.State = RollBackState::NotFinished;
    report.Reason = "Cannot move A to B: Input/output error";
    report.PutBack = {"/trle/sound/Samples/door.wav"};
    report.NotPutBack = {
        {"/trle/sound/Samples/bell.wav", "/trle/sound/Samples/.bruitel-old-1/bell.wav"},
        {"/trle/sound/Samples/new.wav", ""}};
    const std::optional<MessageText> message = RollBackMessage(report);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Text.English,
              "Bruitel did not finish replacing files the last time (it was stopped, or the disk "
              "failed), and could not undo that replacement fully:\n"
              "Cannot move A to B: Input/output error\nThese files were put "
              "back:\n- /trle/sound/Samples/door.wav\nThese files could not be put back as they "
              "were:\n- /trle/sound/Samples/bell.wav: its old file is in "
              "/trle/sound/Samples/.bruitel-old-1/bell.wav\n- /trle/sound/Samples/new.wav: it "
              "holds the new file\nBruitel tries again at its next start, and before it replaces "
              "files again.");
    EXPECT_EQ(
        message->Text.French,
        "Bruitel n'a pas terminé de remplacer des fichiers la dernière fois (il a été arrêté, ou "
        "le disque a connu une erreur), et n'a pas pu annuler entièrement ce remplacement :\n"
        "Cannot move A to B: Input/output error\nCes "
        "fichiers ont été remis en place :\n- /trle/sound/Samples/door.wav\nCes fichiers "
        "n'ont pas pu être remis comme avant :\n- /trle/sound/Samples/bell.wav : son ancien "
        "fichier est dans /trle/sound/Samples/.bruitel-old-1/bell.wav\n- "
        "/trle/sound/Samples/new.wav : il contient le nouveau fichier\nBruitel réessaiera "
        "à son prochain démarrage, et avant de remplacer de nouveau des fichiers.");
    // An unfinished roll back uses the Exclamation icon, where a refused journal uses Critical.
    EXPECT_EQ(message->Icon, MessageIconKind::Exclamation);
}

} // namespace
} // namespace bruitel
