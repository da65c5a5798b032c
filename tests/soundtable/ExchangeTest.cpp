// Exchange and backup files: the saved lines, the export lists, reading (and refusing) files,
// the import merges, the samples folder and the export's selection by object.

#include "soundtable/Exchange.h"

#include "DiskTree.h"
#include "TempFolder.h"
#include "soundtable/DataFiles.h"
#include "soundtable/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

// The file is opened in binary mode so the bytes reach the disk exactly as given, with no line-end
// translation.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}
// Reads the whole file as raw bytes, so tests can compare contents exactly.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This is a tab-separated line with two tags. The tests below swap its tags for other letters.
const std::string Door = "DOOR_OPEN:\tdoor1\tVOL80\t#ab #g";

TEST(SavedLine, ExchangeTakesInstalledLettersBackupItsOwn) {
    const std::string installed = "DOOR_OPEN:\tdoor1\tVOL80\t#g";
    // The saved line keeps Door's body and replaces its "#ab #g" with the installed line's "#g".
    EXPECT_EQ(MakeSavedLine(Door, ParseSoundLine(installed).Letters),
              "DOOR_OPEN:\tdoor1\tVOL80\t#g");
    // Passing the line's own letters gives the line back unchanged, which is what a backup stores.
    EXPECT_EQ(MakeSavedLine(Door, ParseSoundLine(Door).Letters), Door);
    // No "#": the line whole; an installed line without tags gives none.
    EXPECT_EQ(MakeSavedLine("A:\tx\tVOL10", "#g"), "A:\tx\tVOL10");
    EXPECT_EQ(MakeSavedLine("A:\tx\tVOL10\t#ab", ""), "A:\tx\tVOL10\t");
    // Blanks after the tags and several blanks between them are normalised.
    const std::string spaced = "A:\tx\tVOL10\t#ab   #cd  \t";
    // The extra blanks are dropped: the tags are rebuilt from the parsed letters, joined by single
    // blanks, with nothing after them.
    EXPECT_EQ(MakeSavedLine(spaced, ParseSoundLine(spaced).Letters), "A:\tx\tVOL10\t#ab #cd");
}

// Values, flags and words written after the tags stay in an exchange file's saved line, after
// the installed letters; a backup saves every line byte for byte.
TEST(SavedLine, KeepsWhatStandsAfterTheTags) {
    // current is the table line, installed is the line shipped with the table, and exchange is the
    // saved line expected in an exchange file made for the letter "ab".
    struct Case {
        std::string current, installed, exchange;
    };
    const std::vector<Case> cases = {
        {"X:\ts1\t#ca\tCH50", "X:\ts1\t", "X:\ts1\tCH50"},
        {"X:\ts1\t#ca\tCH50", "X:\ts1\t#g", "X:\ts1\t#g CH50"},
        {"WIND:\twind\tVOL40\t#ab #cd L", "WIND:\twind\tVOL40\t#g", "WIND:\twind\tVOL40\t#g L"},
        {"A:\ts\tVOL10\t#ab\tP CH05 #cd", "A:\ts\tVOL10", "A:\ts\tVOL10\tP CH05"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> current = {c.current};
        const std::vector<std::string> installed = {c.installed};
        // The exchange list is built for the letter "ab"; the backup list holds every line.
        const std::vector<ExportRow> exchange =
            ListExportRows(current, installed, ExportMode::AddedAndModified, "ab");
        const std::vector<ExportRow> backup =
            ListExportRows(current, installed, ExportMode::AllLines, "ab");
        ASSERT_EQ(backup.size(), 1U) << c.current;
        EXPECT_EQ(backup[0].SavedLine, c.current);
        SoundLineRecord kept = ParseSoundLine(c.current);
        // Only lines holding "#ab" are listed in the exchange list for "ab", so the first case is
        // checked only as a backup.
        if (c.current.find("#ab") != std::string::npos) {
            ASSERT_EQ(exchange.size(), 1U) << c.current;
            EXPECT_EQ(exchange[0].SavedLine, c.exchange);
            // Everything but the tags reads as on the current line.
            SoundLineRecord saved = ParseSoundLine(exchange[0].SavedLine);
            EXPECT_EQ(saved.Letters, ParseSoundLine(c.installed).Letters);
            // Clearing the letters on both records leaves only the body and what follows the tags
            // to compare.
            saved.Letters = kept.Letters = "";
            EXPECT_EQ(saved, kept) << c.current;
        }
    }
    // Odd blanks around the tags reach a backup as they are.
    const std::vector<std::string> spaced = {"A:\tx\tVOL10\t#ab   #cd  \t"};
    // Even with no installed lines and an empty letter, the backup copies the line byte for byte.
    EXPECT_EQ(ListExportRows(spaced, {}, ExportMode::AllLines, "").at(0).SavedLine, spaced[0]);
}

// Each record becomes a quoted index, a comma and the quoted line, ended by CR LF. A tab or comma
// inside the line needs no escaping.
TEST(ExportFile, IndexIsAQuotedTextAndLinesEndWithCrLf) {
    const Result<std::string> bytes =
        FormatExchangeFile({{0, "ZERO:\ta, b\t"}, {369, "LAST:\tz\t#g"}});
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), "\"0\",\"ZERO:\ta, b\t\"\r\n\"369\",\"LAST:\tz\t#g\"\r\n");
    // A double quote inside a line cannot be framed, so the whole file is refused, and the error
    // names the index of the first bad record.
    const Result<std::string> quoted = FormatExchangeFile({{0, "A:"}, {7, "Q:\t\"x\""}});
    ASSERT_FALSE(quoted.ok());
    EXPECT_EQ(quoted.error(), "7");
}

TEST(ExportFile, RefusesEveryLineTheImportWouldRefuseToFrame) {
    // The length of 8 keeps the embedded NUL; the plain literal would stop the string at
    // "NUL:\ta".
    const std::vector<std::string> unreadable = {"Q:\t\"x\"", "CR:\ta\rb", "LF:\ta\nb",
                                                 std::string("NUL:\ta\0b", 8)};
    for (const std::string& line : unreadable) {
        // The good record at index 0 comes first, so the error text "5" shows that the refusal
        // names the bad record's index, not its position.
        const Result<std::string> bytes = FormatExchangeFile({{0, "A:"}, {5, line}});
        ASSERT_FALSE(bytes.ok()) << line;
        EXPECT_EQ(bytes.error(), "5");
    }
}

class ExportRows : public ::testing::Test {
protected:
    std::vector<std::string> current = {
        "ZERO:\tz\tVOL10\t#ab",     // 0 unchanged, tagged
        "ONE:\tnew\tVOL10\t#ab #g", // 1 sample changed
        "RENAMED:\to\tVOL10\t#ab",  // 2 name only
        "FOUR:\tf\tVOL10\t#abc",    // 3 longer tag, volume changed
        "FIVE:\tv\tVOL20\t",        // 4 changed, not tagged
        "SIX:\ts\tVOL10\t#ab",      // 5 no installed line
    };
    std::vector<std::string> installed = {
        "ZERO:\tz\tVOL10\t#g", "ONE:\told\tVOL10\t#g", "TWO:\to\tVOL10\t",
        "FOUR:\tf\tVOL90\t",   "FIVE:\tv\tVOL10\t",
    };
    // Reduces rows to their sound IDs, so that tests can compare which lines a mode lists.
    static std::vector<int> Ids(const std::vector<ExportRow>& rows) {
        std::vector<int> ids;
        for (const ExportRow& row : rows)
            ids.push_back(row.SoundId);
        return ids;
    }
};

TEST_F(ExportRows, ModesListTheirLines) {
    // Mode 0 ignores name-only changes, counts "#abc" for "ab", and a missing installed line
    // counts as empty.
    EXPECT_EQ(Ids(ListExportRows(current, installed, ExportMode::Modified, "ab")),
              (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Ids(ListExportRows(current, installed, ExportMode::AddedAndModified, "ab")),
              (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(Ids(ListExportRows(current, installed, ExportMode::AllLines, "ab")),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ExportRows, LettersOfTheModeInRowAndSavedLine) {
    const std::vector<ExportRow> tagged =
        ListExportRows(current, installed, ExportMode::AddedAndModified, "ab");
    // The saved line carries the installed line's "#g", while the row shows the ID, the name and
    // those letters.
    EXPECT_EQ(tagged[1].SavedLine, "ONE:\tnew\tVOL10\t#g");
    EXPECT_TRUE(tagged[1].Row.ends_with("#g"));
    EXPECT_TRUE(tagged[1].Row.starts_with(" 1    ONE:"));
    // The sample field is padded to 32 characters.
    EXPECT_EQ(tagged[1].SampleField.size(), 32U);
    // With AllLines and no letter, the saved line and row keep the current tags.
    const std::vector<ExportRow> all = ListExportRows(current, installed, ExportMode::AllLines, "");
    EXPECT_EQ(all[1].SavedLine, current[1]);
    EXPECT_TRUE(all[1].Row.ends_with("#ab #g"));
}

TEST_F(ExportRows, ATableLongerThanTheInstalledOneDoesNotCrash) {
    // With no installed lines, every current line counts as changed against an empty one, so all
    // five "ab"-tagged lines are listed.
    installed.clear();
    EXPECT_EQ(ListExportRows(current, installed, ExportMode::Modified, "ab").size(), 5U);
}

TEST(ReadFile, ReadsWhatTheExportWrites) {
    const std::vector<ExchangeRecord> records = {{3, "A:\ta b\tVOL10\t#g"}, {0, "Z:"}};
    // The second argument bounds the index: with 10, index "10" is refused as IndexOutside, while
    // 370 admits 3 and 0.
    const ExchangeFileRead read = ParseExchangeFile(FormatExchangeFile(records).value(), 370);
    EXPECT_EQ(read.Problem, ExchangeProblem::None);
    EXPECT_EQ(read.Records, records);
    // LF-only line ends and a last line without end read the same.
    const ExchangeFileRead lf =
        ParseExchangeFile("\"3\",\"A:\ta b\tVOL10\t#g\"\n\"0\",\"Z:\"", 370);
    EXPECT_EQ(lf.Problem, ExchangeProblem::None);
    EXPECT_EQ(lf.Records, records);
}

// line is the line number reported for the problem; it is 0 for a file refused as a whole for its
// size.
struct HostileCase {
    const char* label;
    std::string content;
    ExchangeProblem problem;
    std::size_t line;
};

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

// A refusal drops every record, including the good ones read before the bad line.
TEST_P(HostileFile, IsRefusedWholeNamingTheLine) {
    const ExchangeFileRead read = ParseExchangeFile(GetParam().content, 10);
    EXPECT_EQ(read.Problem, GetParam().problem);
    EXPECT_EQ(read.LineNumber, GetParam().line);
    EXPECT_TRUE(read.Records.empty());
}

const std::string Good = "\"1\",\"A:\ta\t\"\r\n";

// Each case holds one fault. A bare number without quotes, a wrong field count, a missing closing
// quote, a CR or NUL inside a field, and a line with no ':' all fail framing or reading, before
// any line is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    ::testing::Values(
        HostileCase{"negative", Good + "\"-1\",\"A:\"\r\n", ExchangeProblem::BadIndex, 2},
        HostileCase{"fraction", "\"1.5\",\"A:\"\r\n", ExchangeProblem::BadIndex, 1},
        HostileCase{"empty", "\"\",\"A:\"\r\n", ExchangeProblem::BadIndex, 1},
        HostileCase{"letters", "\"x1\",\"A:\"\r\n", ExchangeProblem::BadIndex, 1},
        HostileCase{"huge index", "\"99999999999999999999\",\"A:\"", ExchangeProblem::BadIndex, 1},
        HostileCase{"beyond", Good + "\"10\",\"A:\"\r\n", ExchangeProblem::IndexOutside, 2},
        HostileCase{"bare number", "1,\"A:\"\r\n", ExchangeProblem::NotRecords, 1},
        HostileCase{"one field", Good + "\"1\"\r\n", ExchangeProblem::NotRecords, 2},
        HostileCase{"three fields", "\"1\",\"A:\",\"B\"\r\n", ExchangeProblem::NotRecords, 1},
        HostileCase{"truncated", Good + "\"2\",\"A:\tab", ExchangeProblem::NotRecords, 2},
        HostileCase{"lone CR", "\"1\",\"A:\rB:\"\r\n", ExchangeProblem::NotRecords, 1},
        HostileCase{"NUL", std::string("\"1\",\"A:\0\"", 9), ExchangeProblem::NotRecords, 1},
        HostileCase{"no colon", "\"1\",\"NONAME\tx\"\r\n", ExchangeProblem::NoColon, 1},
        HostileCase{"huge", std::string(MaxExchangeFileBytes + 1, ' '), ExchangeProblem::TooLarge,
                    0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // Each label becomes the test's name; blanks are turned into underscores so it reads as
        // one word.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// Sample names are looked at only where samples are copied: a backup of lines whose samples
// are named like a device or hold ":" or a path reads and restores; the copy refuses them.
TEST(ReadFile, SampleNamesThatNameNoFileStillRead) {
    // The first sample is named like a device, and the second line holds a drive-style name, a
    // relative path and a subfolder path.
    const std::string content = "\"1\",\"A:\taux door\t#ab\"\r\n"
                                "\"2\",\"B:\tC:x ..\\..\\x sub/x\t\"\r\n";
    const ExchangeFileRead read = ParseExchangeFile(content, 10);
    ASSERT_EQ(read.Problem, ExchangeProblem::None);
    ASSERT_EQ(read.Records.size(), 2U);
    std::vector<std::string> lines(3, "X:\told\t#cd");
    // Restoring replaces each selected line whole, so the odd sample names go in as written.
    ApplyExchangeRecords(lines, read.Records, {true, true}, true, "ab");
    EXPECT_EQ(lines[1], "A:\taux door\t#ab");
    EXPECT_EQ(lines[2], "B:\tC:x ..\\..\\x sub/x\t");
    // The checker returns the refused names in the order the selected records give them.
    EXPECT_EQ(UnsafeSampleNames(SelectedSampleNames(read.Records, {true, true})),
              (std::vector<std::string>{"aux", "C:x", "..\\..\\x", "sub/x"}));
    // "aux_door" passes, so a device name counts only as a whole sample name.
    EXPECT_TRUE(UnsafeSampleNames({"door", "aux_door", "step"}).empty());
    const MessageText refused = UnsafeSamplesMessage({"aux", "C:x"}, {"Import", "Importer"});
    EXPECT_EQ(refused.Text.English,
              "These sample names cannot name a file in the samples folder:\naux\nC:x\n"
              "Untick them or the Samples Files. Nothing was changed.");
    EXPECT_EQ(refused.Text.French,
              "Ces noms de samples ne peuvent pas nommer un fichier du dossier des samples :\naux"
              "\nC:x\nDécochez-les ou les Fichiers Samples. Rien n'a été modifié.");
    EXPECT_EQ(refused.Icon, MessageIconKind::Exclamation);
}

TEST(ReadFile, RefusalNamesTheFileInBothLanguages) {
    const ExchangeFileRead read = ParseExchangeFile("\"1\",\"A:\"\r\n\"x\",\"B:\"", 10);
    const MessageText message = ExchangeFileRefusedMessage("guard.tox", read);
    EXPECT_NE(message.Text.English.find("[guard.tox]"), std::string::npos);
    EXPECT_NE(message.Text.English.find("Line 2"), std::string::npos);
    EXPECT_NE(message.Text.French.find("[guard.tox]"), std::string::npos);
    EXPECT_NE(message.Text.French.find("Ligne 2"), std::string::npos);
}

// The check is case-blind ("TOB" counts) and looks only at the last three letters, so "mytob"
// counts. "ob" is too short to count.
TEST(FileKind, BackupByTheLastThreeLettersOfTheName) {
    EXPECT_TRUE(IsBackupFileName("guard.TOB"));
    EXPECT_TRUE(IsBackupFileName("mytob"));
    EXPECT_FALSE(IsBackupFileName("guard.tox"));
    EXPECT_FALSE(IsBackupFileName("guard.txt"));
    EXPECT_FALSE(IsBackupFileName("ob"));
    // The folder name is what the file name gives without its extension, plus "_Samples":
    // "guard.tox" gives "guard", and "tox" gives nothing, leaving "_Samples".
    EXPECT_EQ(ExchangeSamplesFolderName("guard.tox"), "guard_Samples");
    EXPECT_EQ(ExchangeSamplesFolderName("tox"), "_Samples");
}

// current is the receiving line, saved is the line from the file, letter is the importer's tag,
// and expected is the merged line.
struct MergeCase {
    std::string current, saved, letter, expected;
};

TEST(ImportMerge, KeepsTheReceiversTagsAndAddsTheLetter) {
    const std::vector<MergeCase> cases = {
        {"OLD:\told\tVOL10\t#ab #g", "NEW:\tnew\tVOL50\t#g", "cd", "NEW:\tnew\tVOL50\t#ab #g #cd"},
        {"OLD:\told\tVOL10\t#ab #g", "NEW:\tnew\tVOL50\t#g", "ab", "NEW:\tnew\tVOL50\t#ab #g"},
        // A receiving line without "#" takes the saved line whole, tags included.
        {"OLD:\told\tVOL10\t", "NEW:\tnew\tVOL50\t#g", "cd", "NEW:\tnew\tVOL50\t#g #cd"},
        // A saved line without tags gives its whole text as the body.
        {"OLD:\told\t#ab", "NEW:\tnew\t", "ab", "NEW:\tnew\t#ab"},
        // "#abc" holds "#ab": nothing added.
        {"OLD:\told\t#abc", "NEW:\tnew\t#g", "ab", "NEW:\tnew\t#abc"},
        // A saved line ending in its sample list: the tags never glue to its last sample.
        {"DOOR_OPEN:\t\tdoor1\t\t\tVOL50\t#ab #g", "DOOR_OPEN:\t\tdoor1 door2", "ab",
         "DOOR_OPEN:\t\tdoor1 door2\t#ab #g"},
        {"OLD:\told", "NEW:\tnew", "ab", "NEW:\tnew\t#ab"},
        // Only the receiving line's tags count as holding the letter, not a sample "door#ab" of
        // the receiving line or of the saved one.
        {"A:\tdoor#ab\tVOL10\t#cd", "A:\tnew\tVOL10\t#g", "ab", "A:\tnew\tVOL10\t#cd #ab"},
        {"A:\told\tVOL10\t#cd", "A:\tdoor#ab\tVOL10\t#g", "ab", "A:\tdoor#ab\tVOL10\t#cd #ab"},
        // The receiving line keeps everything from its first tag, as it was written.
        {"W:\tw1\tVOL50\t#ab L", "W:\tw2\tVOL60\t#g", "Zq", "W:\tw2\tVOL60\t#ab L #Zq"},
        {"W:\tw1\tVOL50\t#ab\tCH20  #cd\tP", "W:\tw2\tVOL60\t#g", "cd",
         "W:\tw2\tVOL60\t#ab\tCH20  #cd\tP"},
        // What the saved line wrote after its tags comes with its body, before the receiving
        // line's tags.
        {"X:\told\t#ab", "X:\ts1\t#ca\tCH50", "ab", "X:\ts1\tCH50 #ab"},
        {"W:\tw\tVOL40\t#ab #cd", "W:\tw\tVOL40\t#g L", "ef", "W:\tw\tVOL40\tL #ab #cd #ef"},
        {"X:\told\t#ab", "X:\ts1 #g CH50", "cd", "X:\ts1 \tCH50 #ab #cd"},
        // A saved line without sample keeps its words behind the tags.
        {"X:\told\t#ab", "X:#g W", "cd", "X: #ab W #cd"},
    };
    // The receiving line is printed on failure, to tell the cases apart.
    for (const MergeCase& c : cases)
        EXPECT_EQ(ImportMergeLine(c.current, c.saved, c.letter), c.expected) << c.current;
}

TEST(ImportApply, RestoreReplacesWholeAndDuplicatesApplyInTurn) {
    std::vector<std::string> lines = {"A:\ta\t#ab #cd", "B:\tb\t#g", "C:\tc\t"};
    const std::vector<ExchangeRecord> records = {
        {0, "A:\told\t#g"}, {2, "C:\tfirst\t#g"}, {2, "C:\tsecond\t"}, {1, "B:\tskip\t"}};
    std::vector<std::string> restored = lines;
    // Restore (true) replaces each selected line whole. The returned IDs list every applied record
    // in turn, so index 2 appears twice and the second record's text wins.
    EXPECT_EQ(ApplyExchangeRecords(restored, records, {true, true, true, false}, true, "ab"),
              (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(restored, (std::vector<std::string>{"A:\told\t#g", "B:\tb\t#g", "C:\tsecond\t"}));

    // IMPORT: the second record works on the result of the first.
    std::vector<std::string> imported = lines;
    // Import mode merges each record. The first C record goes onto "C:\tc\t", which has no "#",
    // giving "C:\tfirst\t#g #ab". The second record keeps that line's tags from its first "#",
    // giving "C:\tsecond\t#g #ab".
    ApplyExchangeRecords(imported, records, {false, true, true, false}, false, "ab");
    EXPECT_EQ(imported[2], "C:\tsecond\t#g #ab");
    // An index outside the table is skipped.
    std::vector<std::string> small = {"A:"};
    // Index 5 lies outside a one-line table, so nothing is applied and nothing is returned.
    EXPECT_TRUE(ApplyExchangeRecords(small, {{5, "X:"}}, {true}, true, "ab").empty());
    EXPECT_EQ(small, std::vector<std::string>{"A:"});
}

// Protected lines are never changed by an import or a restore; only those a record would have
// changed are listed as skipped.
TEST(ImportApply, ProtectedLinesAreSkippedAndListed) {
    const std::vector<std::string> original = {"A:\ta\t#ab", "B:\tb\t#g", "C:\tc\t", "D:\td\t"};
    const std::vector<ExchangeRecord> records = {
        {1, "B:\tnew\t#g"}, {3, "D:\td\t"}, {2, "C:\tnew\t"}, {1, "B:\tother\t"}};
    const auto isProtected = [](int id) { return id == 1 || id == 3; };
    const std::vector<bool> all(records.size(), true);
    for (const bool restore : {true, false}) {
        std::vector<std::string> lines = original;
        EXPECT_EQ(SkippedProtectedLines(lines, records, all, restore, "ab", isProtected),
                  (restore ? std::vector<int>{1} : std::vector<int>{1, 3}));
        EXPECT_EQ(ApplyExchangeRecords(lines, records, all, restore, "ab", isProtected),
                  std::vector<int>{2});
        EXPECT_EQ(lines[1], original[1]);
        EXPECT_EQ(lines[3], original[3]);
        EXPECT_NE(lines[2], original[2]);
    }
    // An unselected record is not listed.
    EXPECT_TRUE(SkippedProtectedLines(original, records, {false, true, true, false}, true, "ab",
                                      isProtected)
                    .empty());
    // The IDs are listed in the order given, separated by commas.
    const TwoLanguageText text = SkippedProtectedLinesText({27, 59});
    EXPECT_EQ(text.English, "These protected sound IDs will not be changed: 27, 59");
    EXPECT_EQ(text.French, "Ces ID de sons protégés ne seront pas modifiés : 27, 59");
}

TEST(ImportSamples, SelectedRowsInOrderWithDuplicates) {
    const std::vector<ExchangeRecord> records = {
        {0, "A:\ts1 s2\tVOL10"}, {1, "B:\ts3\t"}, {2, "C:\ts1\t#g"}};
    // The samples are collected in record order with duplicates kept; "VOL10" and "#g" after the
    // sample list are not taken as samples.
    EXPECT_EQ(SelectedSampleNames(records, {true, true, true}),
              (std::vector<std::string>{"s1", "s2", "s3", "s1"}));
    EXPECT_EQ(SelectedSampleNames(records, {true, false, true}),
              (std::vector<std::string>{"s1", "s2", "s1"}));
    // A protected line is skipped by the import: its samples only where another line names them.
    const auto isProtected = [](int id) { return id == 0; };
    EXPECT_EQ(SelectedSampleNames(records, {true, true, true}, isProtected),
              (std::vector<std::string>{"s3", "s1"}));
}

class SamplesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before it touches a missing folder.
        ASSERT_TRUE(temp.ok());
        samples = temp.path() / "Samples";
        fs::create_directories(samples);
    }
    testing_support::TempFolder temp;
    fs::path samples;
};

TEST_F(SamplesOnDisk, SamplesFolderFoundInAnyCaseAndOnlyAFolder) {
#ifdef _WIN32
    // Windows folders are case-blind, so the file and folder below cannot both exist there.
    GTEST_SKIP() << "a file and a folder whose names differ only in case cannot be in one "
                    "Windows folder";
#endif
    Write(temp.path() / "guard_samples", "a plain file");
    // A plain file with the folder's name does not count as the samples folder.
    EXPECT_FALSE(FindExchangeSamplesFolder(temp.path(), "guard.tox"));
    fs::create_directories(temp.path() / "GUARD_SAMPLES");
    ASSERT_TRUE(FindExchangeSamplesFolder(temp.path(), "guard.tox"));
    // The lookup matches names regardless of case, and returns the folder with its name as found
    // on disk.
    EXPECT_EQ(FindExchangeSamplesFolder(temp.path(), "guard.tox")->filename(), "GUARD_SAMPLES");
}

TEST_F(SamplesOnDisk, ExportEmptiesThenFillsTheFolder) {
    Write(samples / "s1.wav", "one");
    Write(samples / "S2.WAV", "two");
    const fs::path out = temp.path() / "guard_Samples";
    fs::create_directories(out);
    Write(out / "old.wav", "old");
    Write(out / "keep.txt", "kept");
    std::vector<std::string> shown;
    const ExportedSamples saved =
        SaveExchangeSamples(samples, out, {"A:\ts1 s2 missing\t", "B:\ts1\t"},
                            [&shown](const std::string& f) { shown.push_back(f); });
    EXPECT_TRUE(saved.ok());
    // "missing" has no file in the samples folder, yet it is not reported as not copied.
    EXPECT_TRUE(saved.NotCopied.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"s1.wav", "s2.wav", "s1.wav"}));
    // The old .wav is emptied out of the folder, while "keep.txt" stays.
    EXPECT_FALSE(fs::exists(out / "old.wav"));
    EXPECT_TRUE(fs::exists(out / "keep.txt"));
    EXPECT_EQ(Read(out / "s1.wav"), "one");
    EXPECT_EQ(Read(out / "S2.WAV"), "two");
}

TEST_F(SamplesOnDisk, ImportReplacesInAnyCaseAndAFailedCopyKeepsTheOld) {
    const fs::path from = temp.path() / "from";
    fs::create_directories(from);
    Write(from / "door.wav", "new");
    Write(samples / "DOOR.WAV", "old");
    std::vector<std::string> shown;
    const ReplaceOutcome copied =
        ImportSamples(from, samples, {"door", "missing", "../door", "DOOR"},
                      [&shown](const std::string& f) { shown.push_back(f); });
    ASSERT_TRUE(copied.ok()) << copied.Reason;
    EXPECT_EQ(copied.Copied, 1U);
    EXPECT_EQ(shown, (std::vector<std::string>{"door.wav", "DOOR.wav"}));
    EXPECT_EQ(Read(samples / "DOOR.WAV"), "new");
    // Replaced under its own name: no second file in another case, nothing outside the folder.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(samples))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"DOOR.WAV"});
    EXPECT_FALSE(fs::exists(temp.path() / "door.wav"));

    Write(from / "door.wav", "newer");
    // With every write failing, the import must leave the old file in place and report Unchanged.
    // The fault is cleared right after the call, since this fixture has no TearDown to clear it.
    SetWriteFaultForTesting([](const fs::path&) { return true; });
    const ReplaceOutcome failed = ImportSamples(from, samples, {"door"}, nullptr);
    SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(failed.State, ReplaceState::Unchanged);
    EXPECT_EQ(Read(samples / "DOOR.WAV"), "new");
}

TEST_F(SamplesOnDisk, ExportingTwiceToOneFolderKeepsTheSharedSampleWithItsNewBytes) {
    Write(samples / "shared.wav", "first");
    Write(samples / "only.wav", "only");
    const fs::path out = temp.path() / "guard_Samples";
    // The first export puts both samples in the folder.
    ASSERT_TRUE(SaveExchangeSamples(samples, out, {"A:\tshared only\t"}, nullptr).ok());
    Write(samples / "shared.wav", "second");
    // The second export names only "shared": its new bytes replace the old copy, and "only.wav" is
    // removed because no line names it.
    ASSERT_TRUE(SaveExchangeSamples(samples, out, {"A:\tshared\t"}, nullptr).ok());
    EXPECT_EQ(Read(out / "shared.wav"), "second");
    EXPECT_FALSE(fs::exists(out / "only.wav"));
}

// The samples of an import and of an export, with each step of the disk failing in turn:
// afterwards the folder holds all its old files or all the new ones, as the outcome says, and
// nothing of ours is left but what the outcome names.
class SamplesEveryStep : public SamplesOnDisk {
protected:
    // Clears any injected fault even when a test stops part way, so later tests start with a
    // working disk.
    void TearDown() override { SetFileFaultForTesting(std::nullopt); }

    // Rebuilds the whole temp tree from nothing before each run, so every failing step starts from
    // the same disk. The import's names differ in case from the files they replace, and "mine.wav"
    // is a file the import must leave alone.
    void WriteImport() {
        fs::remove_all(temp.path());
        fs::create_directories(samples);
        fs::create_directories(from);
        Write(from / "n1.wav", "new n1");
        Write(from / "N2.WAV", "new n2");
        Write(from / "n3.wav", "new n3");
        Write(samples / "N1.WAV", "old n1");
        Write(samples / "n2.wav", "old n2");
        Write(samples / "mine.wav", "the user's");
    }
    // The "out" folder starts with an older s1, an old sample the export must remove, and a text
    // file it must keep.
    void WriteExport() {
        fs::remove_all(temp.path());
        fs::create_directories(samples);
        fs::create_directories(out);
        Write(samples / "s1.wav", "one");
        Write(samples / "S2.WAV", "two");
        Write(out / "s1.wav", "older one");
        Write(out / "old.WAV", "old");
        Write(out / "keep.txt", "kept");
    }

    // Runs `operation` failing at each step in turn (with one of three reasons); `check` gets
    // the step, whether the new files are in place, and the tree without what the outcome
    // names as left behind.
    template <class Operation, class Check>
    void EveryStep(const std::function<void()>& write, Operation operation, Check check) {
        write();
        // A fault at the largest step number never fires, so this first run succeeds and counts
        // how many file steps the operation takes.
        SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max()});
        ASSERT_TRUE(operation().ok());
        const std::size_t steps = FileStepsCountedForTesting();
        const int reasons[] = {ENOSPC, EROFS, EIO};
        // Run k fails exactly at step k. The reason cycles on k % 3: step 1 gets EROFS, step 2
        // EIO, step 3 ENOSPC.
        for (std::size_t k = 1; k <= steps; ++k) {
            write();
            SetFileFaultForTesting(FileFault{k, AllFileSteps, reasons[k % 3]});
            const ReplaceOutcome outcome = operation();
            SetFileFaultForTesting(std::nullopt);
            std::vector<fs::path> named = outcome.NotRemoved;
            // The names are sorted before being compared with the leftovers found on disk.
            std::sort(named.begin(), named.end());
            EXPECT_EQ(testing_support::OurLeftovers(temp.path()), named) << "step " << k;
            std::map<std::string, std::string> tree = testing_support::DiskTree(temp.path());
            // Entries under "/.bruitel-" are dropped from the tree. They have just been checked
            // against NotRemoved, so the rest of the tree shows only the samples' state.
            std::erase_if(tree, [](const auto& entry) {
                return entry.first.find("/.bruitel-") != std::string::npos;
            });
            // A single failing step must leave the folder all old or all new, never mixed.
            EXPECT_NE(outcome.State, ReplaceState::Mixed) << "step " << k;
            check(k, outcome, tree);
        }
    }

    // temp is a base-class member, so it is built before these paths are set.
    fs::path from = temp.path() / "guard_Samples";
    fs::path out = temp.path() / "out_Samples";
};

TEST_F(SamplesEveryStep, ImportReplacesEveryChosenSampleOrNone) {
    WriteImport();
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    std::map<std::string, std::string> after = before;
    // Each new file keeps the name the folder already used (N1.WAV, n2.wav), and n3 is added.
    // mine.wav is untouched.
    after["Samples/N1.WAV"] = "new n1";
    after["Samples/n2.wav"] = "new n2";
    after["Samples/n3.wav"] = "new n3";
    const auto import = [this] {
        // "n1" is named twice, to check that a repeat does not copy or count the file twice.
        return ImportSamples(from, samples, {"n1", "n2", "n3", "n1"}, nullptr);
    };
    EveryStep([this] { WriteImport(); }, import,
              [&](std::size_t k, const ReplaceOutcome& outcome, const auto& tree) {
                  // On success the tree must hold every new sample. On failure it must hold
                  // exactly what it held before, and the message must carry the reason.
                  if (outcome.ok()) {
                      EXPECT_EQ(tree, after) << "step " << k;
                      return;
                  }
                  EXPECT_EQ(tree, before) << "step " << k;
                  const MessageText message = ImportSamplesFailedMessage("S", outcome);
                  EXPECT_EQ(message.Text.English, "The samples could not be copied into [S]:\n" +
                                                      outcome.Reason +
                                                      "\nNo sample was replaced and no line "
                                                      "was imported.")
                      << "step " << k;
              });
}

TEST_F(SamplesEveryStep, ExportReplacesTheFoldersSamplesAllOrNone) {
    WriteExport();
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    std::map<std::string, std::string> after = before;
    // After a successful export, the folder holds the new s1 and S2 and has lost old.WAV; keep.txt
    // stays.
    after["out_Samples/s1.wav"] = "one";
    after["out_Samples/S2.WAV"] = "two";
    after.erase("out_Samples/old.WAV");
    const auto exportSamples = [this] {
        return SaveExchangeSamples(samples, out, {"A:\ts1 s2 missing\t", "B:\ts1\t"}, nullptr)
            .Outcome;
    };
    EveryStep([this] { WriteExport(); }, exportSamples,
              [&](std::size_t k, const ReplaceOutcome& outcome, const auto& tree) {
                  // Each failing step must leave the tree fully new when the export reports
                  // success, and exactly as before otherwise.
                  EXPECT_EQ(tree, outcome.ok() ? after : before) << "step " << k;
              });

    // What the message of a failed export says: the samples not copied, the reason, and that
    // the folder holds what it held.
    WriteExport();
    // Only the first write fails, with a full-disk error, so no sample reaches the folder.
    SetFileFaultForTesting(FileFault{1, static_cast<unsigned>(FileStep::Write), ENOSPC});
    const ExportedSamples saved =
        SaveExchangeSamples(samples, out, {"A:\ts1 s2 ../x\t", "B:\ts1\t"}, nullptr);
    SetFileFaultForTesting(std::nullopt);
    // The not-copied list holds the unsafe name first, then each wanted sample once, in its
    // on-disk case.
    EXPECT_EQ(saved.NotCopied, (std::vector<std::string>{"../x.wav", "s1.wav", "S2.WAV"}));
    const MessageText message = ExportSamplesMessage("g.tox", "g_Samples", saved, {"T", "T"});
    EXPECT_EQ(message.Text.English,
              "The file [g.tox] was written, but its samples could not be copied into "
              "[g_Samples]:\n" +
                  saved.Outcome.Reason +
                  "\nThe samples folder holds the files it held before.\nThese samples were not "
                  "copied:\n../x.wav\ns1.wav\nS2.WAV");
    EXPECT_EQ(message.Text.French,
              "Le fichier [g.tox] a été écrit, mais ses samples n'ont pas pu être copiés dans "
              "[g_Samples] :\n" +
                  saved.Outcome.Reason +
                  "\nLe dossier des samples contient les fichiers qu'il contenait avant.\nCes "
                  "samples n'ont pas été copiés :\n../x.wav\ns1.wav\nS2.WAV");
    // A name that cannot be copied, every other sample in place.
    const ExportedSamples unsafe = SaveExchangeSamples(samples, out, {"A:\ts1 ../x\t"}, nullptr);
    EXPECT_TRUE(unsafe.Outcome.ok());
    EXPECT_EQ(ExportSamplesMessage("g.tox", "g_Samples", unsafe, {"T", "T"}).Text.English,
              "The file [g.tox] was written, but these samples are missing from "
              "[g_Samples]:\n../x.wav");
    // The reason of the failed write names the file it failed on.
    EXPECT_NE(saved.Outcome.Reason.find("S2.WAV"), std::string::npos) << saved.Outcome.Reason;
}

// The export's samples on a disk that stays broken: from each move and delete on, every one
// fails, the undoing's too. Whatever the outcome, the message says what the samples folder holds,
// and the disk bears it out: the files it held before only when it does; a sample said not copied
// is not in it; and a folder left mixed is said to be so, each file not put back named with where
// its old file is.
TEST_F(SamplesEveryStep, ExportMessageOnADiskThatStaysBrokenSaysWhatTheFolderHolds) {
    // The fault mask covers moves and deletes only, so writes and reads still work.
    constexpr unsigned movesAndDeletes =
        static_cast<unsigned>(FileStep::Rename) | static_cast<unsigned>(FileStep::Delete);
    const std::vector<std::string> lines = {"A:\ts1 s2 missing\t", "B:\ts1\t"};
    WriteExport();
    const std::map<std::string, std::string> before = testing_support::DiskTree(temp.path());
    // As in EveryStep, a fault that never fires first counts the steps, here only those of the
    // masked kinds.
    SetFileFaultForTesting(FileFault{std::numeric_limits<std::size_t>::max(), movesAndDeletes});
    ASSERT_TRUE(SaveExchangeSamples(samples, out, lines, nullptr).ok());
    const std::size_t steps = FileStepsCountedForTesting();
    const std::map<std::string, std::string> newBytes = {{"s1.wav", "one"}, {"S2.WAV", "two"}};
    const std::map<std::string, std::string> oldBytes = {{"s1.wav", "older one"},
                                                         {"old.WAV", "old"}};
    std::size_t mixed = 0;
    for (std::size_t k = 1; k <= steps; ++k) {
        WriteExport();
        // A lasting fault makes step k and every later move or delete fail too, the steps that
        // undo the change included.
        SetFileFaultForTesting(FileFault{k, movesAndDeletes, EIO, /*Lasting=*/true});
        const ExportedSamples saved = SaveExchangeSamples(samples, out, lines, nullptr);
        SetFileFaultForTesting(std::nullopt);
        const std::string text =
            ExportSamplesMessage("g.tox", "g_Samples", saved, {"T", "T"}).Text.English;
        std::map<std::string, std::string> tree = testing_support::DiskTree(temp.path());
        std::erase_if(tree, [](const auto& entry) {
            return entry.first.find("/.bruitel-") != std::string::npos;
        });
        // When the export reports Unchanged, the tree must equal the one taken before.
        if (saved.Outcome.State == ReplaceState::Unchanged) {
            EXPECT_EQ(tree, before) << "step " << k;
        }
        std::string notCopied;
        for (const std::string& name : saved.NotCopied) {
            const auto held = tree.find("out_Samples/" + name);
            // A sample reported as not copied must either be absent from the folder or hold
            // something other than its new bytes.
            EXPECT_TRUE(held == tree.end() || held->second != newBytes.at(name))
                << "step " << k << ": " << name << " is said not copied\n"
                << text;
            notCopied += "\n" + name;
        }
        if (saved.Outcome.ok())
            continue;
        std::string left;
        // In a mixed folder, each file not put back must hold its new bytes or nothing. Where the
        // outcome names a place for the old file, that file must hold the old bytes.
        if (saved.Outcome.State == ReplaceState::Mixed) {
            ++mixed;
            left = "\nThese files could not be put back as they were:";
            for (const auto& [target, where] : saved.Outcome.NotPutBack) {
                const std::string name = target.filename().string();
                const auto held = tree.find("out_Samples/" + name);
                EXPECT_TRUE(held == tree.end() || held->second == newBytes.at(name))
                    << "step " << k << ": " << name;
                if (where.empty()) {
                    left += "\n- " + PathUtf8(target) + ": it holds the new file";
                } else {
                    EXPECT_EQ(ReadWholeFile(where).value(), oldBytes.at(name))
                        << "step " << k << ": " << name;
                    left += "\n- " + PathUtf8(target) + ": its old file is in " + PathUtf8(where);
                }
            }
        }
        // Files the export could not remove are listed after the mixed-folder part.
        if (!saved.Outcome.NotRemoved.empty()) {
            left += "\nThese could not be removed:";
            for (const fs::path& path : saved.Outcome.NotRemoved)
                left += "\n- " + PathUtf8(path);
        }
        // The expected text is rebuilt piece by piece from the outcome: the reason, then whether
        // the folder is as before or mixed, then the samples not copied, then the files left as
        // they are.
        EXPECT_EQ(text,
                  "The file [g.tox] was written, but its samples could not be copied into "
                  "[g_Samples]:\n" +
                      saved.Outcome.Reason +
                      (saved.Outcome.State == ReplaceState::Unchanged
                           ? "\nThe samples folder holds the files it held before."
                           : "\nThe samples folder is not as it was: each file that could not "
                             "be put back holds its new sample or nothing.") +
                      (notCopied.empty() ? "" : "\nThese samples were not copied:" + notCopied) +
                      left)
            << "step " << k;
    }
    // At least two steps must leave a mixed folder, so the mixed-folder branch above is actually
    // exercised.
    EXPECT_GE(mixed, 2U);
}

TEST(ExportObjects, OnlyListedIdsObjectsAndTypes) {
    // The table has a "**" comment, an object before any type header, and headers written as "*
    // English / French".
    const std::string table = "** comment\r\n" + FormatObjectLine("BEFORE", {1}) + "\r\n" +
                              "* Doors / Portes\r\n" + FormatObjectLine("DOOR", {1, 7, 2}) +
                              "\r\n" + FormatObjectLine("FAR", {9}) + "\r\n" +
                              "* Empty / Vide\r\n" + FormatObjectLine("NONE", {8}) + "\r\n" +
                              "* Traps / Pieges\r\n" + FormatObjectLine("ZERO", {0, 2}) + "\r\n";
    // Only sound IDs 0, 1 and 2 are wanted. FAR's 9 and NONE's 8 are not, so FAR, the Empty type
    // and BEFORE (which has no header) are all dropped.
    const std::vector<ExportObjectType> types = LoadExportObjectsByType(table, {0, 1, 2}, false);
    ASSERT_EQ(types.size(), 2U);
    EXPECT_EQ(types[0].Name, "Doors");
    ASSERT_EQ(types[0].Objects.size(), 1U);
    EXPECT_EQ(types[0].Objects[0].Name, "DOOR");
    EXPECT_EQ(ObjectSoundIdTexts(types[0].Objects[0]), (std::vector<std::string>{"1", "2"}));
    // DOOR's unwanted ID 7 is kept in place as a 0 in its slot, so the listed IDs are only "1" and
    // "2".
    EXPECT_EQ(types[0].Objects[0].Slots[1], 0);
    EXPECT_EQ(types[1].Name, "Traps");
    // ID 0 is a real sound when written, so ZERO is listed under Traps.
    EXPECT_EQ(ObjectSoundIdTexts(types[1].Objects[0]), (std::vector<std::string>{"0", "2"}));
    // Passing true gives each type's French name.
    EXPECT_EQ(LoadExportObjectsByType(table, {0, 1, 2}, true)[1].Name, "Pieges");
    EXPECT_TRUE(LoadExportObjectsByType(table, {50}, false).empty());
}

// The export reads the object table as the object picker does: a blank ID field is no sound
// (never the sound 0), and a type header glued to its "/" keeps its whole English name.
TEST(ExportObjects, ReadAsThePickerReadsThem) {
    // FormatObjectLine writes the ID fields at fixed positions, so the blanks overwrite GATE's
    // second ID in place.
    std::string gate = FormatObjectLine("GATE", {1, 2});
    gate.replace(33, 3, "   "); // the second ID field left blank
    const std::string table = "* Lights/Lumieres\r\n" + gate + "\r\n";
    const std::vector<ExportObjectType> types = LoadExportObjectsByType(table, {0, 1}, false);
    ASSERT_EQ(types.size(), 1U);
    EXPECT_EQ(types[0].Name, "Lights");
    ASSERT_EQ(types[0].Objects.size(), 1U);
    // The blank field gives no ID at all, though sound 0 is among the wanted ones.
    EXPECT_EQ(ObjectSoundIdTexts(types[0].Objects[0]), (std::vector<std::string>{"1"}));
}

} // namespace
} // namespace bruitel
