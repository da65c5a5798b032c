// The samples panel of the main window: add, rename, remove, choose, play and stop.

#include "EditWindowFixture.h"
#include "widgets/SamplePlayback.h"

#include "platform/QtPlatform.h"
#include "qt/MessageBoxReader.h"
#include "widgets/Text1252.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include <ostream>

namespace bruitel::edittest {
namespace {

// Row index of the single line whose samples every test edits.
constexpr int Sound = 1;

// Joins the names with single blanks into the sample field of a tab-separated line. For example
// {"abc","Upper"} gives "TEST_SOUND:\tabc Upper\tVOL10\tN\t#ca", and an empty list leaves that
// field empty.
std::string LineWith(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return "TEST_SOUND:\t" + joined + "\tVOL10\tN\t#ca";
}

class SamplesWindow : public EditWindow {
protected:
    // Writes one valid sample plus one file per refusal rule. UPPER.WAV is referred to as "Upper"
    // so that finding the file ignores case. short.wav is a valid wave cut to its first 39 bytes.
    void SetUp() override {
        loadWithoutSamples();
        writeWav("abc.wav");
        writeWav("UPPER.WAV"); // named "Upper" by the lines
        writeWav("ddddddd.wav");
        writeWav("e.wav");
        testing::WavFormat withList;
        withList.ListChunkBeforeData = true;
        writeWav("badlist.wav", withList);
        testing::WavFormat eightBit;
        eightBit.BitsPerSample = 8;
        writeWav("eightbit.wav", eightBit);
        testing::WavFormat stereo;
        stereo.Channels = 2;
        writeWav("stereo.wav", stereo);
        WriteBytes(samples / "short.wav", testing::MakeWavBytes({}).substr(0, 39));
    }
    // Earlier messages are cleared so that each test sees only the ones its own actions raise.
    void show(const std::vector<std::string>& names) {
        showLine(Sound, LineWith(names));
        platform.messages.clear();
    }
    // Reads the sample names back from the line as stored, not from the list widget, so that each
    // edit is checked where it is kept.
    std::vector<std::string> lineSamples() const {
        return SampleNameList(ParseSoundLine(line(Sound)));
    }
    // A refused edit leaves the line as it was, marks nothing pending and puts the focus back on
    // the name box.
    void expectUnchanged(const std::string& before) {
        EXPECT_EQ(line(Sound), before);
        EXPECT_FALSE(form->Model.ModificationsPending);
        EXPECT_EQ(form->focusWidget(), form->TxSamp);
    }
};

struct AddCase {
    const char* name;
    std::vector<std::string> listed;
    std::string typed;
    // An empty message means the name is accepted. Any text means it is refused with that message.
    QString message; // empty: the name is added
};
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

class AddSample : public SamplesWindow, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddSample, FollowsTheNameRules) {
    const AddCase& c = GetParam();
    show(c.listed);
    const std::string before = line(Sound);
    form->TxSamp->setText(ToQString(c.typed));
    if (!c.message.isEmpty())
        platform.expectMessage(c.message, MessageAnswer::Ok);
    form->CdAddSmp_Click();

    if (!c.message.isEmpty()) {
        const FakePlatform::Message& shown = platform.lastMessage();
        // Refusals from Add carry the title "Rename" and an exclamation icon.
        EXPECT_EQ(shown.title, QStringLiteral("Rename"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        expectUnchanged(before);
        EXPECT_EQ(form->LiSamp->count(), static_cast<int>(c.listed.size()));
        return;
    }
    EXPECT_TRUE(platform.messages.empty());
    std::vector<std::string> expected = c.listed;
    expected.push_back(c.typed);
    EXPECT_EQ(lineSamples(), expected);
    EXPECT_EQ(form->LiSamp->count(), static_cast<int>(expected.size()));
    // An added name becomes the last row and is selected, and the box and CurrentSample follow it.
    EXPECT_EQ(form->LiSamp->currentRow(), form->LiSamp->count() - 1);
    EXPECT_EQ(form->TxSamp->text(), ToQString(c.typed));
    EXPECT_EQ(form->CurrentSample, c.typed);
    // The fixed-field view is refreshed from the edited line.
    EXPECT_EQ(form->TxModif->text(), ToQString(FixedFieldView(ParseSoundLine(line(Sound)))));
    EXPECT_TRUE(form->Model.ModificationsPending);
    // the rest of the line is kept
    EXPECT_NE(line(Sound).find("VOL10"), std::string::npos);
    EXPECT_NE(line(Sound).find("#ca"), std::string::npos);
}

// Each name counts with one blank. Three seven-letter names take 24, and adding "ddddddd" makes
// 32, the most accepted. FourOfSeven already takes 32, so adding "e" brings it to 34.
const std::vector<std::string> ThreeOfSeven = {"aaaaaaa", "bbbbbbb", "ccccccc"};
const std::vector<std::string> FourOfSeven = {"aaaaaaa", "bbbbbbb", "ccccccc", "fffffff"};

INSTANTIATE_TEST_SUITE_P(
    Rules, AddSample,
    ::testing::Values(
        AddCase{"Empty", {"abc"}, "", "You must enter a sample name to add"},
        AddCase{"Blank", {"abc"}, "a b", "Incorrect sample name : no space"},
        AddCase{"Hash", {"abc"}, "#ab", "Incorrect sample name : no #"},
        AddCase{"AlreadyListed", {"abc"}, "abc", "Sample name already in the list"},
        // the duplicate test is exact; the file is found without regard to case
        AddCase{"OtherCaseIsNoDuplicate", {"abc"}, "ABC", {}},
        AddCase{"FileInUpperCase", {"abc"}, "Upper", {}},
        AddCase{"ExactlyThirtyTwo", ThreeOfSeven, "ddddddd", {}},
        AddCase{"ThirtyFour", FourOfSeven, "e", "Sample name too long"},
        AddCase{"ListChunk",
                {"abc"},
                "badlist",
                "The sample [badlist.wav] must be\nWindows PCM 22050Hz 16bits Mono w/o header "
                "informations"},
        AddCase{"Stereo",
                {"abc"},
                "stereo",
                "The sample [stereo.wav] must be\nWindows PCM 22050Hz 16bits Mono w/o header "
                "informations"},
        AddCase{"ShorterThan40Bytes",
                {"abc"},
                "short",
                "The sample [short.wav] must be\nWindows PCM 22050Hz 16bits Mono w/o header "
                "informations"},
        AddCase{"EightBitPasses", {"abc"}, "eightbit", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The missing-file message names the samples folder, known once the workspace is built.
TEST_F(SamplesWindow, MissingFileMessageNamesTheSamplesFolder) {
    show({"abc"});
    form->TxSamp->setText(QStringLiteral("nofile"));
    // The folder in the message comes from the workspace's samples path, passed through
    // MessageFolder.
    platform.expectMessage("The sample [nofile.wav] doesn't exist\nin " + MessageFolder(samples),
                           MessageAnswer::Ok);
    form->CdAddSmp_Click();
    EXPECT_EQ(form->LiSamp->count(), 1);
}

TEST_F(SamplesWindow, RenameWithAnEmptyBoxPutsTheNameBack) {
    show({"abc", "Upper"});
    form->LiSamp->setCurrentRow(1);
    const std::string before = line(Sound);
    form->TxSamp->clear();
    // Renaming with an empty box asks nothing and puts the selected name back in the box.
    form->CdRename_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("Upper"));
    expectUnchanged(before);
}

TEST_F(SamplesWindow, RenameTakesAListedNameInPlace) {
    show({"abc", "Upper", "e"});
    form->LiSamp->setCurrentRow(1);
    form->TxSamp->setText(QStringLiteral("abc"));
    // Rename does not apply Add's duplicate rule: the name "abc" is taken in place and now appears
    // twice.
    form->CdRename_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(lineSamples(), (std::vector<std::string>{"abc", "abc", "e"}));
    EXPECT_EQ(sampleRows(), (QStringList{"abc", "abc", "e"}));
    EXPECT_EQ(form->LiSamp->currentRow(), 1);
    EXPECT_EQ(form->CurrentSample, "abc");
    EXPECT_TRUE(form->Model.ModificationsPending);
}

TEST_F(SamplesWindow, RenameCountsTheNewLength) {
    show(FourOfSeven); // 32 with their blanks
    form->LiSamp->setCurrentRow(2);
    const std::string before = line(Sound);
    // Replacing the seven-letter name with "eightbit" makes 8+1+3*8 = 33, so the rename is
    // refused. Replacing it with "e" gives 2+24 = 26, which is accepted.
    form->TxSamp->setText(QStringLiteral("eightbit"));
    platform.expectMessage(QStringLiteral("Sample name too long"), MessageAnswer::Ok);
    form->CdRename_Click();
    expectUnchanged(before);

    form->TxSamp->setText(QStringLiteral("e"));
    form->CdRename_Click();
    EXPECT_EQ(lineSamples(), (std::vector<std::string>{"aaaaaaa", "bbbbbbb", "e", "fffffff"}));
}

TEST_F(SamplesWindow, RemoveRefusals) {
    // A list of one sample cannot lose it.
    show({"abc"});
    platform.expectMessage(QStringLiteral("Only one sample in the list. Remove unauthorized"),
                           MessageAnswer::Ok);
    form->CdDelSmp_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Remove sample"));

    show({"abc", "Upper"});
    // Clearing the selection empties the box and disables Rename and Play, and Remove then asks
    // for a selection.
    form->LiSamp->setCurrentRow(-1);
    EXPECT_EQ(form->TxSamp->text(), QString());
    EXPECT_FALSE(form->CdRename->isEnabled());
    EXPECT_FALSE(form->CdPlay->isEnabled());
    platform.expectMessage(QStringLiteral("Select a sample first"), MessageAnswer::Ok);
    form->CdDelSmp_Click();
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_EQ(lineSamples(), (std::vector<std::string>{"abc", "Upper"}));
    EXPECT_FALSE(form->Model.ModificationsPending);
}

TEST_F(SamplesWindow, RemoveAsksAndSelectsTheFirstSample) {
    show({"abc", "Upper", "e"});
    form->LiSamp->setCurrentRow(1);
    // Answering No keeps all three samples and marks nothing pending.
    platform.expectMessage(QStringLiteral("Remove sample [Upper]"), MessageAnswer::No);
    form->CdDelSmp_Click();
    EXPECT_EQ(platform.lastMessage().buttons, MessageButtons::YesNo);
    EXPECT_EQ(lineSamples().size(), 3u);
    EXPECT_FALSE(form->Model.ModificationsPending);

    platform.expectMessage(QStringLiteral("Remove sample [Upper]"), MessageAnswer::Yes);
    form->CdDelSmp_Click();
    EXPECT_EQ(lineSamples(), (std::vector<std::string>{"abc", "e"}));
    EXPECT_EQ(sampleRows(), (QStringList{"abc", "e"}));
    // After a removal the first row is selected, whichever row was removed.
    EXPECT_EQ(form->LiSamp->currentRow(), 0);
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("abc"));
    EXPECT_EQ(form->CurrentSample, "abc");
    EXPECT_TRUE(form->Model.ModificationsPending);
}

TEST_F(SamplesWindow, LongSampleListsAreNeverCut) {
    // Six names of seven letters with their blanks take 48, over the 32 limit.
    const std::vector<std::string> six = {"s1aaaaa", "s2bbbbb", "s3ccccc",
                                          "s4ddddd", "s5eeeee", "s6fffff"}; // 48 characters
    show(six);
    ASSERT_EQ(sampleRows().size(), 6);

    // renaming keeps the list's length rule: refused, nothing cut
    form->LiSamp->setCurrentRow(5);
    // The list would still be 5*8+2 = 42, so the rename is refused and the line stays whole.
    form->TxSamp->setText(QStringLiteral("e"));
    platform.expectMessage(QStringLiteral("Sample name too long"), MessageAnswer::Ok);
    form->CdRename_Click();
    EXPECT_EQ(lineSamples(), six);

    // removing one keeps all the others, also those beyond the 32-character field
    form->LiSamp->setCurrentRow(1);
    platform.expectMessage(QStringLiteral("Remove sample [s2bbbbb]"), MessageAnswer::Yes);
    // Removal is allowed while the list is over the limit, and it keeps every other name,
    // including those past the 32-character field.
    form->CdDelSmp_Click();
    const std::vector<std::string> five = {"s1aaaaa", "s3ccccc", "s4ddddd", "s5eeeee", "s6fffff"};
    EXPECT_EQ(lineSamples(), five);
    EXPECT_EQ(sampleRows(), (QStringList{"s1aaaaa", "s3ccccc", "s4ddddd", "s5eeeee", "s6fffff"}));
    EXPECT_NE(line(Sound).find("s6fffff"), std::string::npos);
}

TEST_F(SamplesWindow, ChooseOpensThePickerDimmedAndAddsNothing) {
    show({"abc"});
    const std::string before = line(Sound);
    // Without a picker factory in Dialogs.Samp, the button shows nothing.
    form->CdChSamp_Click(); // no picker yet: nothing happens
    EXPECT_TRUE(platform.dialogsShown.empty());

    // The factory gets the main window's link and returns the dialog to show. The object name is
    // what dialogsShown records.
    form->Dialogs.Samp = [this](MainWindowLink&) {
        auto picker = std::make_unique<QDialog>(&*form);
        picker->setObjectName(QStringLiteral("FmSamp"));
        return picker;
    };
    platform.onDialog([this](QDialog&) {
        EXPECT_FALSE(form->CdStop->isEnabled()); // the header is dimmed around the picker
        form->TxSamp->setText(QStringLiteral("picked12345"));
        return int(QDialog::Accepted);
    });
    form->CdChSamp_Click();
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmSamp"}));
    EXPECT_TRUE(form->CdStop->isEnabled());
    // Only the name box changes, cut to at most 8 characters. Adding the name still needs Add, so
    // the line and the list stay as they were.
    EXPECT_EQ(form->TxSamp->text(), QStringLiteral("picked12")); // at most 8 characters
    EXPECT_EQ(line(Sound), before);
    EXPECT_EQ(sampleRows(), (QStringList{"abc"}));
}

TEST_F(SamplesWindow, PlayAndStop) {
    show({"abc", "Upper"});
    form->LiSamp->setCurrentRow(1);
    ASSERT_EQ(form->CurrentSample, "Upper");
    // Both play buttons play CurrentSample, and the path passed on is the file as stored on disk,
    // UPPER.WAV.
    form->CdPlay->click();
    form->CdPlay2->click();
    ASSERT_EQ(platform.playedSamples.size(), 2u);
    EXPECT_EQ(platform.playedSamples[0], QString::fromStdString((samples / "UPPER.WAV").string()));
    EXPECT_TRUE(platform.messages.empty());

    // Both stop buttons stop the sample, one call each.
    form->CdStopS->click();
    form->CdStopS2->click();
    EXPECT_EQ(platform.stopSampleCount, 2);

    // no sample: nothing
    form->CurrentSample.clear();
    // With no current sample, Play neither plays nor shows a message.
    form->CdPlay_Click();
    EXPECT_EQ(platform.playedSamples.size(), 2u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SamplesWindow, PlayOfAMissingOrUnplayableSample) {
    show({"abc"});
    form->CurrentSample = "nofile";
    platform.expectMessage("The sample [nofile.wav] doesn't exist\nin " + MessageFolder(samples),
                           MessageAnswer::Ok);
    form->CdPlay2_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Play"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(platform.playedSamples.empty());

    // The message text and title follow the display language set on the window.
    form->setLanguage(DisplayLanguage::French);
    platform.expectMessage(QString::fromUtf8("Le sample [nofile.wav] n'existe pas\ndans ") +
                               MessageFolder(samples),
                           MessageAnswer::Ok);
    form->CdPlay_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Jouer"));

    // a file the system cannot play is said so
    form->setLanguage(DisplayLanguage::English);
    form->CurrentSample = "abc";
    // The fake player refuses every file, which gives the "cannot be played" message instead of
    // playing.
    platform.sampleResult = [](const QString&) { return false; };
    platform.expectMessage("The sample [abc.wav] cannot be played\nin " + MessageFolder(samples),
                           MessageAnswer::Ok);
    form->CdPlay_Click();
}

// The player finds out after the play has started that it cannot decode the file.
TEST_F(SamplesWindow, SampleThePlayerCannotDecodeIsSaidSoWhenItFindsOut) {
    show({"abc"});
    form->setLanguage(DisplayLanguage::French);
    form->CdPlay_Click();
    EXPECT_TRUE(platform.messages.empty()); // the play has started
    platform.expectMessage(QString::fromUtf8("Le sample [abc.wav] ne peut pas être joué\ndans ") +
                               MessageFolder(samples),
                           MessageAnswer::Ok);
    // The decode failure arrives after the play has started. failSamplePlay returns true when a
    // play was running to fail.
    ASSERT_TRUE(platform.failSamplePlay());
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Jouer"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);

    // a play that was stopped, or replaced by another, says nothing
    form->CdPlay2_Click();
    // Once that play is stopped there is nothing left to fail, so no second message appears.
    form->CdStopS2_Click();
    EXPECT_FALSE(platform.failSamplePlay());
    EXPECT_EQ(platform.messages.size(), 1u);
}

// The same through the real player: a file named ".wav" that holds no wave.
TEST_F(SamplesWindow, RealPlayerReportsAFileItCannotDecode) {
    WriteBytes(samples / "notwave.wav", "ID3 this is no wave at all, but a tagged sound file");
    // A real platform over the playback library, set to French. The message box it raises is read
    // by MessageBoxReader.
    QtPlatform player(QStringLiteral(BRUITEL_PLAYBACK_LIBRARY));
    player.SetLanguage(DisplayLanguage::French);
    const MessageBoxReader box(QStringLiteral("OK"));
    PlaySample(player, DisplayLanguage::French, samples, "notwave");
    QDeadlineTimer deadline(10000);
    // The failure is reported asynchronously, so events are pumped in 20 ms steps until the box
    // appears or 10 seconds pass.
    while (!box.seen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, QString::fromUtf8("Le sample [notwave.wav] ne peut pas être joué\ndans ") +
                            MessageFolder(samples));
    EXPECT_EQ(box.title, QStringLiteral("Jouer"));
    EXPECT_EQ(box.buttons, QStringList{"OK"});
}

} // namespace
} // namespace bruitel::edittest
