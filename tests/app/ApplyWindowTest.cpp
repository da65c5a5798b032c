// "Apply changes to sounds.txt" in the main window, on a generated workspace.

#include "EditWindowFixture.h"

#include "app/FmSFX_EditSupport.h"

#include "common/qt/Text1252.h"
#include "soundtable/ApplyChanges.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <set>

#include <ostream>

namespace bruitel::edittest {
namespace {

const QString Confirmation = QStringLiteral(
    "Confirm modification\nAll the changes will be applied to the [sounds.txt] file");

QString FailureText(const fs::path& folder) {
    return "Impossible to create SFX files from folder\n" + MessageFolder(folder) +
           "\nCheck your user authorizations for this folder";
}

class ApplyWindow : public EditWindow {
protected:
    void SetUp() override { loadWithoutSamples(); }
    void TearDown() override { SetWriteFaultForTesting(nullptr); }

    // A sound that can be edited and whose line is still its installed line.
    int unchangedSound() const {
        for (int i = 1; i < static_cast<int>(form->Model.LiText.size()); ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (!IsEmptySound(form->Model, i) && form->Model.LiText[k] == form->Model.LiOrig[k] &&
                !report.Sounds[k].Samples.empty())
                return i;
        }
        ADD_FAILURE() << "no unchanged sound in the fixture";
        return 1;
    }
    fs::path tor(const std::string& wad = "CASTLE") const { return changes / (wad + ".tor"); }
    std::set<int> torIds(const std::string& wad = "CASTLE") const {
        const auto read = ReadWadChanges(changes, wad, form->Model.LiText.size());
        EXPECT_TRUE(read.ok()) << read.error();
        std::set<int> ids;
        for (const WadChangeRecord& r : read->Records)
            ids.insert(r.SoundId);
        return ids;
    }
    std::set<int> fixtureSampleChanges() const {
        std::set<int> ids;
        for (const auto& change : report.InstalledChanges)
            if (change.Kind == testing::InstalledDifference::Samples)
                ids.insert(change.Id);
        return ids;
    }
    void apply(MessageAnswer answer = MessageAnswer::Yes) {
        platform.expectMessage(Confirmation, answer);
        form->CdValidW->click();
    }
};

TEST_F(ApplyWindow, NoLeavesEveryFileUntouched) {
    ASSERT_EQ(report.WadChangesWad, "CASTLE");
    const std::string sounds = ReadBytes(report.SoundsTxt);
    const std::string changesBefore = ReadBytes(tor());
    const int id = unchangedSound();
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

TEST_F(ApplyWindow, FirstApplyMakesTheBackupAndTheSecondLeavesIt) {
    const std::string original = ReadBytes(report.SoundsTxt);
    const int id = unchangedSound();
    form->setSoundIndex(id);
    form->Model.LiText[static_cast<std::size_t>(id)] += " #zz";
    form->Model.ModificationsPending = true;

    apply();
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

TEST_F(ApplyWindow, WithoutACurrentSoundNoSoundIsSelectedAfterwards) {
    form->setSoundIndex(-1);
    apply();
    EXPECT_EQ(form->soundIndex(), -1);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
}

struct RecordCase {
    const char* name;
    std::string (*edit)(const std::string& line);
    bool recorded;
};
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplyRecords : public ApplyWindow, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ApplyRecords, OnlyChangedSamplesGiveARecord) {
    const int id = unchangedSound();
    std::string& current = form->Model.LiText[static_cast<std::size_t>(id)];
    current = GetParam().edit(current);
    apply();

    std::set<int> expected = fixtureSampleChanges();
    if (GetParam().recorded)
        expected.insert(id);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(torIds(), expected);
    if (GetParam().recorded) {
        const auto read = ReadWadChanges(changes, "CASTLE", form->Model.LiText.size());
        const auto record =
            std::find_if(read->Records.begin(), read->Records.end(),
                         [id](const WadChangeRecord& r) { return r.SoundId == id; });
        ASSERT_NE(record, read->Records.end());
        EXPECT_EQ(record->Line, line(id));
    }
}

std::string AddSampleToLine(const std::string& line) {
    SoundLineRecord record = ParseSoundLine(line);
    std::vector<std::string> names = SampleNameList(record);
    names.push_back("extra");
    SetSampleNames(record, names);
    return RebuildSoundLine(record);
}
std::string AddLetter(const std::string& line) {
    return line + " #zz";
}
std::string ChangeValues(const std::string& line) {
    SoundLineRecord record = ParseSoundLine(line);
    record.VolField = "VOL07   ";
    record.FlagL = "L ";
    return RebuildSoundLine(record);
}

INSTANTIATE_TEST_SUITE_P(Edits, ApplyRecords,
                         ::testing::Values(RecordCase{"Samples", &AddSampleToLine, true},
                                           RecordCase{"Letters", &AddLetter, false},
                                           RecordCase{"ValuesAndFlags", &ChangeValues, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyWindow, NoChangedSamplesDeletesTheChangesFile) {
    ASSERT_TRUE(fs::exists(tor()));
    form->Model.LiText = form->Model.LiOrig;
    apply();
    EXPECT_FALSE(fs::exists(tor()));
    EXPECT_FALSE(form->Model.ModificationsPending);
}

TEST_F(ApplyWindow, WithoutAWadNameTheChangesFileIsDotTor) {
    form->TxWAD->clear();
    apply();
    EXPECT_EQ(torIds(""), fixtureSampleChanges());
    EXPECT_TRUE(fs::exists(changes / ".tor"));
}

struct FailureCase {
    const char* name;
    bool tableWriteFails; // else the changes folder is really a file
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplyFailure : public ApplyWindow, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ApplyFailure, KeepsTheOldFilesAndThePendingFlag) {
    const std::string sounds = ReadBytes(report.SoundsTxt);
    const std::string changesBefore = ReadBytes(tor());
    const int id = unchangedSound();
    form->setSoundIndex(id);
    std::string& current = form->Model.LiText[static_cast<std::size_t>(id)];
    current = AddSampleToLine(current);
    form->Model.ModificationsPending = true;

    fs::path failedFolder;
    if (GetParam().tableWriteFails) {
        SetWriteFaultForTesting(
            [](const fs::path& file) { return file.filename() == "Sounds.txt"; });
        failedFolder = soundTable;
    } else {
        fs::remove_all(changes);
        WriteBytes(changes, "not a folder");
        failedFolder = changes;
    }

    platform.expectMessage(Confirmation, MessageAnswer::Yes);
    platform.expectMessage(FailureText(failedFolder), MessageAnswer::Ok);
    form->CdValidW_Click();

    const FakePlatform::Message& failure = platform.lastMessage();
    EXPECT_EQ(failure.title, QStringLiteral("Apply changes"));
    EXPECT_EQ(failure.icon, MessageIcon::Critical);
    EXPECT_EQ(failure.buttons, MessageButtons::Ok);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), sounds);
    if (GetParam().tableWriteFails) {
        EXPECT_EQ(ReadBytes(tor()), changesBefore);
    }
    EXPECT_TRUE(form->Model.ModificationsPending);
    // the line view still shows the current sound
    EXPECT_EQ(form->soundIndex(), id);
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(line(id)))));

    // once the fault is gone, the same Apply goes through
    SetWriteFaultForTesting(nullptr);
    if (!GetParam().tableWriteFails) {
        fs::remove(changes);
        fs::create_directory(changes);
    }
    apply();
    EXPECT_FALSE(form->Model.ModificationsPending);
    EXPECT_EQ(ReadBytes(report.SoundsTxt), JoinLinesCrLf(form->Model.LiText));
    EXPECT_TRUE(torIds().count(id));
}

INSTANTIATE_TEST_SUITE_P(Faults, ApplyFailure,
                         ::testing::Values(FailureCase{"SoundsTxtWriteFails", true},
                                           FailureCase{"ChangesFolderIsAFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyWindow, FrenchTexts) {
    form->setLanguage(DisplayLanguage::French);
    SetWriteFaultForTesting([](const fs::path& file) { return file.filename() == "Sounds.txt"; });
    platform.expectMessage(QString::fromUtf8("Confirmer la modification\nTous les changements "
                                             "seront appliqués au fichier [sounds.txt]"),
                           MessageAnswer::Yes);
    platform.expectMessage(
        QString::fromUtf8("Impossible de créer les SFX à partir du répertoire\n") +
            MessageFolder(soundTable) +
            QString::fromUtf8("\nVérifiez vos autorisations utilisateur concernant ce répertoire"),
        MessageAnswer::Ok);
    form->CdValidW_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Appliquer les modification"));
}

// The messages of the model reach the platform with their own icon, buttons and language.
TEST(ModelMessage, ShownWithItsIconButtonsAndLanguage) {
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
    const MessageText base{{"Line one\nline two", "Ligne une\nligne deux \xc3\xa9"},
                           {"Title", "Titre \xc3\xa9"}};
    for (const Case& c : cases) {
        const bool french = c.language == DisplayLanguage::French;
        SCOPED_TRACE(ToString(c.icon).toStdString() + " " + ToString(c.buttons).toStdString());
        const MessageAnswer answer = c.buttons == MessageButtons::YesNo      ? MessageAnswer::No
                                     : c.buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                                             : MessageAnswer::Ok;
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
