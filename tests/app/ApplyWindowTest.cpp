// "Apply changes to sounds.txt" in the main window, on a generated workspace.

#include "EditWindowFixture.h"

#include "app/Wiring.h"
#include "prefs/FmDefault.h"
#include "prefs/FmParam.h"
#include "widgets/ModelMessage.h"

#include "DiskTree.h"
#include "soundtable/ApplyChanges.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <ostream>

namespace bruitel::edittest {
namespace {

// The English text of the question every Apply asks first; apply() queues this exact text with the
// answer the test gives.
const QString Confirmation = QStringLiteral(
    "Confirm modification\nAll the changes will be applied to the [sounds.txt] file");

// The failure message of an Apply, as the user must read it in each language.
MessageText FailedMessage(const fs::path& folder) {
    // The folder is shown in the same form in both languages, so it is converted once and joined
    // into both texts.
    const std::string shown = MessageFolder(folder).toStdString();
    // Built in the same order as failureAsShown builds its value (texts, titles, icon, buttons),
    // so the two compare field by field with EXPECT_EQ.
    return {{"Impossible to create SFX files from folder\n" + shown +
                 "\nCheck your user authorizations for this folder",
             "Impossible de créer les SFX à partir du répertoire\n" + shown +
                 "\nVérifiez vos autorisations utilisateur concernant ce répertoire"},
            {"Apply changes", "Appliquer les modification"},
            MessageIconKind::Critical,
            MessageButtonsKind::Ok};
}

// Native separators, since the extra paragraph of a failed put-back names the files as the user
// reads them.
std::string ShownPath(const fs::path& file) {
    return QDir::toNativeSeparators(QString::fromStdString(file.string())).toStdString();
}

// Maps the icon the fake platform recorded back to the model's kind, so a shown message can be
// compared with a MessageText; the return after the switch covers a value outside the listed ones.
MessageIconKind KindOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return MessageIconKind::None;
    case MessageIcon::Information:
        return MessageIconKind::Information;
    case MessageIcon::Exclamation:
        return MessageIconKind::Exclamation;
    case MessageIcon::Question:
        return MessageIconKind::Question;
    case MessageIcon::Critical:
        return MessageIconKind::Critical;
    }
    return MessageIconKind::None;
}

// Only the three button sets below are mapped; any other adds a test failure and falls back to Ok
// so the comparison still runs.
MessageButtonsKind KindOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageButtonsKind::Ok;
    case MessageButtons::OkCancel:
        return MessageButtonsKind::OkCancel;
    case MessageButtons::YesNo:
        return MessageButtonsKind::YesNo;
    default:
        ADD_FAILURE() << "buttons the Apply never shows";
        return MessageButtonsKind::Ok;
    }
}

// Fixture for the Apply button: SetUp loads the generated workspace without samples, and TearDown
// clears any write fault so one test's fault never reaches the next.
class ApplyWindow : public EditWindow {
protected:
    void SetUp() override { loadWithoutSamples(); }
    void TearDown() override { SetWriteFaultForTesting(nullptr); }

    // A sound that can be edited and whose line is still its installed line.
    int unchangedSound() const {
        // Starts at 1, so index 0 is never chosen; the sound must not be empty, must still equal
        // its original line, and must have samples in the report, so edits made to it are the only
        // difference a test adds.
        for (int i = 1; i < static_cast<int>(form->Model.LiText.size()); ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (!IsEmptySound(form->Model, i) && form->Model.LiText[k] == form->Model.LiOrig[k] &&
                !report.Sounds[k].Samples.empty())
                return i;
        }
        // Returns 1 after the failure so the test can go on and report its own checks.
        ADD_FAILURE() << "no unchanged sound in the fixture";
        return 1;
    }
    // With an empty WAD name the path ends in ".tor" alone, which
    // WithoutAWadNameTheChangesFileIsDotTor relies on.
    fs::path tor(const std::string& wad = "CASTLE") const { return changes / (wad + ".tor"); }
    std::set<int> torIds(const std::string& wad = "CASTLE") const {
        // Reads the changes file with the table's line count; a failed read is reported and then
        // gives an empty set of ids.
        const auto read = ReadWadChanges(changes, wad, form->Model.LiText.size());
        EXPECT_TRUE(read.ok()) << read.error();
        std::set<int> ids;
        for (const WadChangeRecord& r : read->Records)
            ids.insert(r.SoundId);
        return ids;
    }
    // The sounds the fixture installed with other samples; their records stay after any Apply, so
    // each expected set of ids starts from these.
    std::set<int> fixtureSampleChanges() const {
        std::set<int> ids;
        for (const auto& change : report.InstalledChanges)
            if (change.Kind == testing::InstalledDifference::Samples)
                ids.insert(change.Id);
        return ids;
    }
    // The answer is queued before the click, since the click shows the confirmation at once.
    void apply(MessageAnswer answer = MessageAnswer::Yes) {
        platform.expectMessage(Confirmation, answer);
        form->CdValidW->click();
    }
    // Runs an Apply that fails in English, then in French, and gathers the two messages the user
    // read into one value (the icon and buttons must be the same in both).
    MessageText failureAsShown() {
        // One message per language: the failure text is compared in English and in French from the
        // same fault.
        std::vector<FakePlatform::Message> shown;
        for (const DisplayLanguage language : {DisplayLanguage::English, DisplayLanguage::French}) {
            form->setLanguage(language);
            // Two answers in the order shown: Yes to the confirmation, then Ok to the failure
            // message.
            platform.expectMessage(MessageAnswer::Yes);
            platform.expectMessage(MessageAnswer::Ok);
            const std::size_t before = platform.messages.size();
            // Called directly rather than through click(), the same handler the button runs.
            form->CdValidW_Click();
            // Exactly two new messages: a third would mean another question or message came up
            // during the failed Apply.
            EXPECT_EQ(platform.messages.size(), before + 2) << "a confirmation and a failure";
            // The last message is the failure, the confirmation being the one before it.
            shown.push_back(platform.lastMessage());
        }
        // Back to English so the rest of the test sees the language it started with.
        form->setLanguage(DisplayLanguage::English);
        EXPECT_EQ(shown[0].icon, shown[1].icon);
        EXPECT_EQ(shown[0].buttons, shown[1].buttons);
        return {{shown[0].text.toStdString(), shown[1].text.toStdString()},
                {shown[0].title.toStdString(), shown[1].title.toStdString()},
                KindOf(shown[0].icon),
                KindOf(shown[0].buttons)};
    }
};

// Answering No must change nothing on disk: Sounds.txt and the changes file keep their bytes, no
// backup appears, and the edit stays pending.
TEST_F(ApplyWindow, NoLeavesEveryFileUntouched) {
    ASSERT_EQ(report.WadChangesWad, "CASTLE");
    const std::string sounds = ReadBytes(report.SoundsTxt);
    const std::string changesBefore = ReadBytes(tor());
    const int id = unchangedSound();
    // Text added after the line, so the line no longer equals its original.
    form->Model.LiText[static_cast<std::size_t>(id)] += " #zz";
    form->Model.ModificationsPending = true;

    apply(MessageAnswer::No);

    const FakePlatform::Message& asked = platform.lastMessage();
    EXPECT_EQ(asked.title, QStringLiteral("Modification"));
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), sounds);
    EXPECT_EQ(ReadBytes(tor()), changesBefore);
    EXPECT_FALSE(fs::exists(soundTable / "Orig_Sounds.txt"));
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// The first successful Apply copies the original Sounds.txt to Orig_Sounds.txt; a later Apply must
// keep that first copy, not the file it then replaces.
TEST_F(ApplyWindow, FirstApplyMakesTheBackupAndTheSecondLeavesIt) {
    const std::string original = ReadBytes(report.SoundsTxt);
    const int id = unchangedSound();
    form->setSoundIndex(id);
    form->Model.LiText[static_cast<std::size_t>(id)] += " #zz";
    form->Model.ModificationsPending = true;

    apply();
    // Only the confirmation: a successful Apply shows no further message.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(ReadBytes(soundTable / "Orig_Sounds.txt"), original);
    // the table as held, CR LF after every line; the header lines without ":" are gone
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
    EXPECT_EQ(ReadBytes(report.SoundsTxt).find("SOUND TABLE OF THE DEMO LEVELS"),
              std::string::npos);
    // the line view shows the current sound as written
    EXPECT_EQ(form->soundIndex(), id);
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(line(id)))));
    EXPECT_EQ(form->LbOrig->text(), ToQString(ParseSoundLine(line(id)).NameField));

    // a second Apply, after Sounds.txt was replaced by hand, leaves the backup alone
    WriteBytes(report.SoundsTxt, "RESTORED:\ta\r\n");
    form->Model.LiText[static_cast<std::size_t>(id)] += " #yy";
    apply();
    EXPECT_EQ(ReadBytes(soundTable / "Orig_Sounds.txt"), original);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
}

// With no current sound (-1) the Apply still writes the whole table and leaves no sound selected.
TEST_F(ApplyWindow, WithoutACurrentSoundNoSoundIsSelectedAfterwards) {
    form->setSoundIndex(-1);
    apply();
    EXPECT_EQ(form->soundIndex(), -1);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
}

// One edit of a sound line, and whether that edit must give the sound a record in the changes
// file.
struct RecordCase {
    const char* name;
    std::string (*edit)(const std::string& line);
    bool recorded;
};
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplyRecords : public ApplyWindow, public ::testing::WithParamInterface<RecordCase> {};

// A sound gets a record only when its sample names change: values, flags or added text leave the
// record set as the fixture had it.
TEST_P(ApplyRecords, OnlyChangedSamplesGiveARecord) {
    const int id = unchangedSound();
    std::string& current = form->Model.LiText[static_cast<std::size_t>(id)];
    current = GetParam().edit(current);
    apply();

    std::set<int> expected = fixtureSampleChanges();
    if (GetParam().recorded)
        expected.insert(id);
    // Guards against comparing two empty sets, which would pass whatever the Apply wrote.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(torIds(), expected);
    if (GetParam().recorded) {
        const auto read = ReadWadChanges(changes, "CASTLE", form->Model.LiText.size());
        const auto record =
            std::find_if(read->Records.begin(), read->Records.end(),
                         [id](const WadChangeRecord& r) { return r.SoundId == id; });
        ASSERT_NE(record, read->Records.end());
        // The record holds the sound's line as it is after the Apply, including the added sample.
        EXPECT_EQ(record->Line, line(id));
    }
}

// Parses the line, appends the sample name "extra" and rebuilds it, so only the sample list
// differs from the original.
std::string AddSampleToLine(const std::string& line) {
    SoundLineRecord record = ParseSoundLine(line);
    std::vector<std::string> names = SampleNameList(record);
    names.push_back("extra");
    SetSampleNames(record, names);
    return RebuildSoundLine(record);
}
// Appends text after the fields, leaving the samples as they were.
std::string AddLetter(const std::string& line) {
    return line + " #zz";
}
// Changes the volume field and the L flag only; the sample names stay the same.
std::string ChangeValues(const std::string& line) {
    SoundLineRecord record = ParseSoundLine(line);
    record.VolField = "VOL07   ";
    record.FlagL = "L ";
    return RebuildSoundLine(record);
}

// The third argument names each instance after its case, so a failure shows "Samples", "Letters"
// or "ValuesAndFlags".
INSTANTIATE_TEST_SUITE_P(Edits, ApplyRecords,
                         ::testing::Values(RecordCase{"Samples", &AddSampleToLine, true},
                                           RecordCase{"Letters", &AddLetter, false},
                                           RecordCase{"ValuesAndFlags", &ChangeValues, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the whole table back to its original lines, no sound has changed samples, so the Apply
// deletes the changes file instead of writing an empty one.
TEST_F(ApplyWindow, NoChangedSamplesDeletesTheChangesFile) {
    ASSERT_TRUE(fs::exists(tor()));
    form->Model.LiText = form->Model.LiOrig;
    apply();
    EXPECT_FALSE(fs::exists(tor()));
    EXPECT_FALSE(form->Model.ModificationsPending);
}

// Without a WAD name the changes file is still written, as ".tor", holding the fixture's sample
// changes.
TEST_F(ApplyWindow, WithoutAWadNameTheChangesFileIsDotTor) {
    form->TxWAD->clear();
    apply();
    EXPECT_EQ(torIds(""), fixtureSampleChanges());
    EXPECT_TRUE(fs::exists(changes / ".tor"));
}

// The three ways an Apply is made to fail; the last one fails at the changes folder, which the
// failure message then names.
enum class Fault {
    SoundsTxtWriteFails, // the write of the table's temporary file fails
    SoundsTxtReadOnly,   // the table is marked read-only (no write permission bit)
    ChangesFolderIsAFile,
};

struct FailureCase {
    const char* name;
    Fault fault;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplyFailure : public ApplyWindow, public ::testing::WithParamInterface<FailureCase> {};

// A failed Apply leaves Sounds.txt and the changes file as they were, keeps the edit pending and
// keeps the line view; once the fault is removed the same edit applies.
TEST_P(ApplyFailure, KeepsTheOldFilesAndThePendingFlag) {
    const std::string sounds = ReadBytes(report.SoundsTxt);
    const std::string changesBefore = ReadBytes(tor());
    const int id = unchangedSound();
    form->setSoundIndex(id);
    std::string& current = form->Model.LiText[static_cast<std::size_t>(id)];
    current = AddSampleToLine(current);
    form->Model.ModificationsPending = true;

    // The folder the failure message names: the sound table's folder, except when the changes
    // folder is the fault.
    fs::path failedFolder = soundTable;
    switch (GetParam().fault) {
    case Fault::SoundsTxtWriteFails:
        SetWriteFaultForTesting(
            [](const fs::path& file) { return file.filename() == "Sounds.txt"; });
        break;
    case Fault::SoundsTxtReadOnly:
        // The tests run as an administrator, whom the system would let write it anyway.
        fs::permissions(report.SoundsTxt, fs::perms::owner_read | fs::perms::others_read,
                        fs::perm_options::replace);
        break;
    case Fault::ChangesFolderIsAFile:
        // The changes folder is removed and a file put at its path, so nothing can be written
        // inside it.
        fs::remove_all(changes);
        WriteBytes(changes, "not a folder");
        failedFolder = changes;
        break;
    }

    EXPECT_EQ(failureAsShown(), FailedMessage(failedFolder));

    EXPECT_EQ(ReadBytes(report.SoundsTxt), sounds);
    // Not compared for the folder fault: the changes file went away with the folder.
    if (GetParam().fault != Fault::ChangesFolderIsAFile) {
        EXPECT_EQ(ReadBytes(tor()), changesBefore);
    }
    EXPECT_TRUE(form->Model.ModificationsPending);
    // the line view still shows the current sound
    EXPECT_EQ(form->soundIndex(), id);
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(line(id)))));

    // once the fault is gone, the same Apply goes through
    switch (GetParam().fault) {
    case Fault::SoundsTxtWriteFails:
        SetWriteFaultForTesting(nullptr);
        break;
    case Fault::SoundsTxtReadOnly:
        fs::permissions(report.SoundsTxt, fs::perms::owner_write, fs::perm_options::add);
        break;
    case Fault::ChangesFolderIsAFile:
        // The file is removed and an empty folder made again, so the last check can only find the
        // id in a file this Apply wrote.
        fs::remove(changes);
        fs::create_directory(changes);
        break;
    }
    apply();
    // Five messages: two for each language of failureAsShown, then the confirmation of this Apply.
    EXPECT_EQ(platform.messages.size(), 5u) << "no failure this time";
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
    EXPECT_TRUE(torIds().count(id));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ApplyFailure,
    ::testing::Values(FailureCase{"SoundsTxtWriteFails", Fault::SoundsTxtWriteFails},
                      FailureCase{"SoundsTxtReadOnly", Fault::SoundsTxtReadOnly},
                      FailureCase{"ChangesFolderIsAFile", Fault::ChangesFolderIsAFile}),
    [](const auto& info) { return std::string(info.param.name); });

// When Sounds.txt fails after the changes file was written, the Apply tries to put the changes
// file back; if that fails too, the message adds a paragraph naming both files.
TEST_F(ApplyWindow, AChangesFileThatCannotBePutBackIsNamedWithSoundsTxt) {
    ASSERT_TRUE(fs::exists(tor()));
    const std::string sounds = ReadBytes(report.SoundsTxt);
    const int id = unchangedSound();
    std::string& current = form->Model.LiText[static_cast<std::size_t>(id)];
    current = AddSampleToLine(current);
    form->Model.ModificationsPending = true;
    // Sounds.txt cannot be written; the changes file is written, but putting it back fails.
    int torWrites = 0;
    // Sounds.txt always fails; CASTLE.tor fails on every second write: writes 1 and 3 succeed and
    // writes 2 and 4, the put-backs, fail.
    SetWriteFaultForTesting([&torWrites](const fs::path& file) {
        if (file.filename() == "Sounds.txt")
            return true;
        return file.filename() == "CASTLE.tor" && ++torWrites % 2 == 0;
    });

    MessageText expected = FailedMessage(soundTable);
    const std::string changesFile = ShownPath(tor());
    const std::string table = ShownPath(report.SoundsTxt);
    expected.Text.English += "\n\nThe WAD changes file could not be put back as it was either:\n" +
                             changesFile + "\nIt no longer matches\n" + table;
    expected.Text.French += "\n\nLe fichier des modifications du WAD n'a pas pu non plus être "
                            "remis dans son état précédent :\n" +
                            changesFile + "\nIl ne correspond plus à\n" + table;
    EXPECT_EQ(failureAsShown(), expected);
    // Two failed Applies, each writing the changes file once and trying once to put it back: 4
    // writes.
    EXPECT_EQ(torWrites, 4);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), sounds);
    EXPECT_TRUE(form->Model.ModificationsPending);
}

// "Restore defaults" put the original Sounds.txt back while the table in memory held edits
// that were not applied. What the user then does, and what the next Apply does with it.
struct RestoredCase {
    const char* name;
    MessageAnswer reload; // to "Reload the sound table now?" when the preferences close
    bool reloadWindow;    // the main window is reloaded afterwards (as after Notepad)
    std::optional<MessageAnswer> overIt; // to the Apply's question; none: it must not ask
    DisplayLanguage language;
};
void PrintTo(const RestoredCase& c, std::ostream* out) {
    *out << c.name;
}

// Restores Sounds.txt through the preferences, then checks how the next Apply treats the table
// held in memory.
class ApplyOverRestored : public ApplyWindow, public ::testing::WithParamInterface<RestoredCase> {
protected:
    // Restores Sounds.txt through the preferences and answers the question of reading the table
    // again when they close.
    void restoreSoundsTxt(MessageAnswer reload) {
        // Wired so that the CdParam click opens the preferences through the platform.
        WireProgram(*form);
        // Handlers nest in the order dialogs open: the preferences first, then, from their
        // defaults button, the restore dialog, where the sound file box is checked and OK pressed.
        platform.onDialog([this, reload](QDialog& shown) {
            auto& param = dynamic_cast<FmParam&>(shown);
            platform.onDialog([](QDialog& choice) {
                auto& restore = dynamic_cast<FmDefault&>(choice);
                restore.CkDefFile->setChecked(true);
                restore.CdOK_Click();
                return restore.result();
            });
            platform.expectMessage(MessageAnswer::Yes); // the question naming the folders
            platform.expectMessage(MessageAnswer::Ok);  // the summary
            param.CdDefaut_Click();
            param.CdOK_Click();
            // Asked once the preferences have closed.
            platform.expectMessage(QStringLiteral("[Sounds.txt] was restored.\nModifications "
                                                  "not applied will be lost.\nReload the sound "
                                                  "table now?"),
                                   reload);
            return param.result();
        });
        form->CdParam->click();
        // Every queued answer was used: none of the expected questions was skipped.
        EXPECT_TRUE(platform.messageAnswers.empty());
    }
};

// The Apply asks before writing over a restored Sounds.txt only when the table was not read again;
// after a No nothing changes, after a Yes the table is written and nothing asks again.
TEST_P(ApplyOverRestored, AsksBeforeWritingTheTableInMemoryOverTheRestoredFile) {
    const RestoredCase& c = GetParam();
    const int id = unchangedSound();
    form->Model.LiText[static_cast<std::size_t>(id)] += " #zz";
    form->Model.ModificationsPending = true;
    const std::vector<std::string> edited = form->Model.LiText;
    restoreSoundsTxt(c.reload);
    // The restore put the original table's bytes back in Sounds.txt.
    ASSERT_EQ(ReadBytes(report.SoundsTxt), ReadBytes(report.OriginalSoundTableFile));
    if (c.reloadWindow) {
        ASSERT_TRUE(form->ReloadMainForm());
    }
    // The table in memory is read again when the user answered Yes when the preferences closed, or
    // when the main window was reloaded; only then does it lose the edit.
    const bool readAgain = c.reload == MessageAnswer::Yes || c.reloadWindow;
    EXPECT_EQ(form->Model.LiText == edited, !readAgain);
    const std::vector<std::string> held = form->Model.LiText;
    const bool pending = form->Model.ModificationsPending;

    form->setLanguage(c.language);
    const bool english = c.language == DisplayLanguage::English;
    platform.messages.clear();
    // Snapshot of every file in the workspace, so a No answer can be checked to write not a byte
    // anywhere.
    const std::map<std::string, std::string> disk = testing_support::DiskTree(temp.path());
    platform.expectMessage(english ? Confirmation
                                   : QStringLiteral("Confirmer la modification\nTous les "
                                                    "changements seront appliqués au fichier "
                                                    "[sounds.txt]"),
                           MessageAnswer::Yes);
    // Only the cases that keep the edited table give an answer here; the two that read the table
    // again have none.
    const bool asks = c.overIt.has_value();
    if (asks)
        platform.expectMessage(
            english ? QStringLiteral("[Sounds.txt] was restored since the sound table was "
                                     "read.\nApplying will write the table in memory over the "
                                     "restored file.\nApply anyway?")
                    : QStringLiteral("[Sounds.txt] a été restauré depuis la lecture de la table "
                                     "des sons.\nAppliquer écrira la table en mémoire par-dessus "
                                     "le fichier restauré.\nAppliquer quand même ?"),
            *c.overIt);
    form->CdValidW->click();
    EXPECT_TRUE(platform.messageAnswers.empty());
    // The confirmation, plus the restored-file question when it was asked.
    ASSERT_EQ(platform.messages.size(), asks ? 2u : 1u);
    if (asks) {
        EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Modification"));
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Question);
        EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);
    }
    if (c.overIt == MessageAnswer::No) {
        // Not a byte written, and the table and its state as they were: the next Apply asks
        // again.
        EXPECT_EQ(testing_support::DiskTree(temp.path()), disk);
        EXPECT_EQ(form->Model.LiText, held);
        EXPECT_EQ(form->Model.ModificationsPending, pending);
        // The restored state stays marked, so the next Apply asks again.
        EXPECT_TRUE(form->Model.SoundsTxtReplaced);
        return;
    }
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(held));
    EXPECT_FALSE(form->Model.ModificationsPending);
    // Once the file holds the table, an Apply asks nothing more, nor do the preferences.
    platform.messages.clear();
    platform.expectMessage(MessageAnswer::Yes);
    form->CdValidW->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    // Pending again, so closing the preferences with OK would have a reason to ask; they must show
    // no message and leave the table as held.
    form->Model.ModificationsPending = true;
    platform.onDialog([](QDialog& shown) {
        auto& param = dynamic_cast<FmParam&>(shown);
        param.CdOK_Click();
        return param.result();
    });
    form->CdParam->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(form->Model.LiText, held);
}

// The four answers: No leaves the restored file; Yes writes the table over it; reading again when
// the preferences close, or with the window, means no question.
INSTANTIATE_TEST_SUITE_P(
    Answers, ApplyOverRestored,
    ::testing::Values(RestoredCase{"NoLeavesTheRestoredFile", MessageAnswer::No, false,
                                   MessageAnswer::No, DisplayLanguage::French},
                      RestoredCase{"YesWritesTheTableInMemory", MessageAnswer::No, false,
                                   MessageAnswer::Yes, DisplayLanguage::English},
                      RestoredCase{"ReadAgainWhenThePreferencesClose", MessageAnswer::Yes, false,
                                   std::nullopt, DisplayLanguage::English},
                      RestoredCase{"ReadAgainWithTheWindow", MessageAnswer::No, true, std::nullopt,
                                   DisplayLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

// The messages of the model reach the platform with their own icon, buttons and language.
TEST(ModelMessage, ShownWithItsIconButtonsAndLanguage) {
    // The model's icon and button kinds next to the platform values each must reach, and the
    // language the text is taken in.
    struct Case {
        MessageIconKind kind;
        MessageIcon icon;
        MessageButtonsKind buttonsKind;
        MessageButtons buttons;
        DisplayLanguage language;
    };
    const Case cases[] = {
        {MessageIconKind::None, MessageIcon::None, MessageButtonsKind::Ok, MessageButtons::Ok,
         DisplayLanguage::English},
        {MessageIconKind::Information, MessageIcon::Information, MessageButtonsKind::Ok,
         MessageButtons::Ok, DisplayLanguage::French},
        {MessageIconKind::Exclamation, MessageIcon::Exclamation, MessageButtonsKind::Ok,
         MessageButtons::Ok, DisplayLanguage::English},
        {MessageIconKind::Question, MessageIcon::Question, MessageButtonsKind::YesNo,
         MessageButtons::YesNo, DisplayLanguage::French},
        {MessageIconKind::Question, MessageIcon::Question, MessageButtonsKind::OkCancel,
         MessageButtons::OkCancel, DisplayLanguage::English},
        {MessageIconKind::Critical, MessageIcon::Critical, MessageButtonsKind::Ok,
         MessageButtons::Ok, DisplayLanguage::French},
    };
    // The French texts hold a non-ASCII letter as UTF-8 bytes; the shown text is compared with the
    // same bytes decoded as UTF-8.
    const MessageText base{{"Line one\nline two", "Ligne une\nligne deux \xc3\xa9"},
                           {"Title", "Titre \xc3\xa9"}};
    for (const Case& c : cases) {
        const bool french = c.language == DisplayLanguage::French;
        SCOPED_TRACE(ToString(c.icon).toStdString() + " " + ToString(c.buttons).toStdString());
        // The answer queued follows the buttons (No for YesNo, Cancel for OkCancel, else Ok), and
        // ShowModelMessage must return it.
        const MessageAnswer answer = c.buttons == MessageButtons::YesNo      ? MessageAnswer::No
                                     : c.buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                                             : MessageAnswer::Ok;
        // A new platform for each case, so lastMessage can only be the message of this case.
        FakePlatform platform;
        platform.expectMessage(answer);
        MessageText message = base;
        message.Icon = c.kind;
        message.Buttons = c.buttonsKind;
        EXPECT_EQ(ShowModelMessage(platform, c.language, message), answer);
        const FakePlatform::Message& shown = platform.lastMessage();
        EXPECT_EQ(shown.text, french ? QString::fromUtf8("Ligne une\nligne deux é")
                                     : QStringLiteral("Line one\nline two"));
        EXPECT_EQ(shown.title, french ? QString::fromUtf8("Titre é") : QStringLiteral("Title"));
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, c.buttons);
    }
}

} // namespace
} // namespace bruitel::edittest
