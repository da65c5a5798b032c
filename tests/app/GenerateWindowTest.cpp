// "Generate SFX file" in the main window: the checks, the sample test, the batch and the
// watcher, with a fake process that plays the level editor's tool on the files.

#include "EditWindowFixture.h"
#include "widgets/ControlColors.h"

#include "platform/QtPlatform.h"
#include "widgets/Text1252.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>
#include <utility>

#ifndef Q_OS_WIN
#include <signal.h>
#endif

#include <ostream>

namespace bruitel::edittest {
namespace {

using namespace std::chrono_literals;

// Exercises the main window's CdCopy_Click path, both where it refuses to start and where it
// writes CreateSFX.bat, starts it and leaves TmSFX watching it. The refusals covered are a missing
// reference, a cancel, pending edits, bad samples, unsafe names, no Wine, write or start faults
// and leftovers that cannot be moved. The GenerateWindow fixture loads a table without samples,
// replaces both Wine lookups and dates the WADs folder's files an hour back, so any file a test
// writes there is the newer. Each test queues its expected messages on the platform double before
// the click, in the order the window asks them. BatchWatch calls TmSFX_Timer by hand, look by
// look, while GenerateWithProcess runs a shell script in Wine's place and lets the timer fire by
// itself.
const QString Confirmation = QStringLiteral(
    "Confirm generation\nCASTLE.SAM and .SFX files will be created from [sounds.txt]");
// Error expected whenever a tested sample fails the integrity check, whether or not a check dialog
// is shown.
const QString BadSample = QStringLiteral(
    "Some samples are in the wrong format\nGenerating SFX Files aborted\nPlease check the entire "
    "\\Samples directory. Click on [OK] to proceed");
// Returned by findWine in SetUp, so no Wine is needed on the machine; off Windows the batch is
// started through this path.
const QString FakeWine = QStringLiteral("/opt/wine/bin/wine");
// Id the platform double hands out for the started batch; processRunning and processOutput are
// keyed on it.
constexpr qint64 Process = 42;

// Records what LbInfo shows each time it is painted.
class InfoPaints : public QObject {
public:
    // Only a reference is kept, so the label must outlive this filter.
    explicit InfoPaints(QLabel& label) : m_label(label) { label.installEventFilter(this); }
    // One text and background pair per Paint event, in the order the label was painted.
    std::vector<std::pair<QString, ColorValue>> shown;

protected:
    // Returns the base result rather than true, so the label still paints; the text is read at the
    // moment the paint event arrives.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            shown.emplace_back(m_label.text(), ToColorValue(BackColor(&m_label)));
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel& m_label;
};

class GenerateWindow : public EditWindow {
protected:
    void SetUp() override {
        loadWithoutSamples();
        // A fixed path stands for an installed Wine.
        form->findWine = [] { return FakeWine; };
        // An empty result means Wine's console program is absent, so the batch's output is
        // captured rather than shown in a window.
        form->findWineConsole = [] { return QString(); };
        // The WAD's list as an installed level editor has it, written long before.
        for (const auto& entry : fs::directory_iterator(report.WadsFolder))
            fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - 1h);
    }
    // Clears any write fault a test installed, so it cannot reach the next test.
    void TearDown() override { SetWriteFaultForTesting(nullptr); }

    // The batch lies in the sound-table folder; tests use its presence to tell that generation has
    // started and not yet been cleaned up.
    fs::path batch() const { return soundTable / "CreateSFX.bat"; }
    // The first line the generation tests for the letter "ca", and its first sample.
    std::pair<int, std::string> firstTestedSample() const {
        // Scans the lines in order and takes the first one naming "#ca" or "#g" with at least one
        // sample. For a line holding "#ca" with samples a and b at index 3, the result is {3,
        // "a"}.
        for (std::size_t i = 0; i < form->Model.LiText.size(); ++i) {
            const std::string& l = form->Model.LiText[i];
            const auto names = SampleNameList(ParseSoundLine(l));
            if ((l.find("#ca") != std::string::npos || l.find("#g") != std::string::npos) &&
                !names.empty())
                return {static_cast<int>(i), names.front()};
        }
        // Marks the test failed but still returns, with index 0 and an empty name, so the caller
        // goes on.
        ADD_FAILURE() << "no line tested for #ca";
        return {0, {}};
    }
    // Queues an Ok answer for the confirmation question, which every accepted click asks first.
    void confirm() { platform.expectMessage(Confirmation, MessageAnswer::Ok); }
    // Confirms and lets the batch start as process 42.
    void startGeneration() {
        confirm();
        // The next process start succeeds and reports id 42.
        platform.answerProcessStart(Process);
        form->CdCopy_Click();
        // A failing ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(fs::exists(batch()));
        ASSERT_FALSE(form->isEnabled());
    }
    // The state every refusal must leave: no batch file, no process request, the window enabled,
    // no busy cursor and the timer stopped.
    void expectNothingStarted() {
        EXPECT_FALSE(fs::exists(batch()));
        EXPECT_TRUE(platform.processes.empty());
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(platform.busyCursor);
        EXPECT_FALSE(form->TmSFX->isActive());
    }
    // What the batch leaves in the WADs folder when it has done its work.
    void writeWadFiles() {
        // The short contents let tests recognize these files later by reading them back.
        WriteBytes(report.WadsFolder / "CASTLE.sam", "sam");
        WriteBytes(report.WadsFolder / "CASTLE.sfx", "sfx");
    }
    // The message of a generation that did not update the WAD's files.
    QString notUpdated(bool stillRunning, const QStringList& output = {}) const {
        // stillRunning chooses the wording used when the watch times out. When output is given,
        // its lines follow after a blank line, joined by newlines.
        QString text = QStringLiteral("The SFX files of WAD [CASTLE] were not updated\n") +
                       (stillRunning ? QStringLiteral("The batch is still running and has not "
                                                      "written CASTLE.sam and CASTLE.sfx")
                                     : QStringLiteral("The batch ended without writing "
                                                      "CASTLE.sam and CASTLE.sfx")) +
                       " into the folder\n" + MessageFolder(report.WadsFolder) +
                       "\nCheck that the level editor's tool pcwadsfx is in the folder\n" +
                       MessageFolder(soundTable);
        if (!output.isEmpty())
            text += "\n\nLast lines shown by the batch:\n" + output.join(u'\n');
        return text;
    }
    // Unlike expectNothingStarted, process requests are not checked, since one was made; the batch
    // file must have been removed.
    void expectWatchEnded() {
        EXPECT_FALSE(form->TmSFX->isActive());
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(platform.busyCursor);
        EXPECT_FALSE(fs::exists(batch()));
    }
};

TEST_F(GenerateWindow, WithoutAReferenceNothingHappens) {
    // An empty WAD field is the missing reference.
    form->TxWAD->clear();
    platform.expectMessage(QStringLiteral("Select a WAD/Letter reference first"),
                           MessageAnswer::Ok);
    form->CdCopy_Click();
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Generate SFX file"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Exclamation);
    // The refusal comes before the busy cursor is ever set.
    EXPECT_TRUE(platform.busyCursorHistory.empty());
    expectNothingStarted();
}

TEST_F(GenerateWindow, CancelAtTheConfirmation) {
    platform.expectMessage(Confirmation, MessageAnswer::Cancel);
    // Clicking the button rather than calling the slot also checks that CdCopy is connected to it.
    form->CdCopy->click();
    const FakePlatform::Message& asked = platform.lastMessage();
    EXPECT_EQ(asked.title, QStringLiteral("Generate SFX"));
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
    // After Cancel nothing else is asked.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.busyCursorHistory.empty());
    expectNothingStarted();
}

TEST_F(GenerateWindow, PendingChangesAreWarnedFirst) {
    // A pending edit makes the warning come before the confirmation; cancelling the second message
    // stops everything.
    form->Model.ModificationsPending = true;
    form->setLanguage(DisplayLanguage::French);
    platform.expectMessage(QString::fromUtf8("Modifications non appliquées."), MessageAnswer::Ok);
    platform.expectMessage(QString::fromUtf8("Confirmer la génération\nLes fichiers CASTLE.SAM et "
                                             ".SFX seront créés en fonction de [sounds.txt]"),
                           MessageAnswer::Cancel);
    form->CdCopy_Click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Generate SFX"));
    // The warning's title stays in English while its text and the confirmation's title follow the
    // French setting.
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(platform.messages[1].title, QString::fromUtf8("Générer SFX"));
    expectNothingStarted();
}

TEST_F(GenerateWindow, ABadSampleStopsBeforeTheBatch) {
    const std::string name = firstTestedSample().second;
    // A stereo file for the first tested sample makes it fail the integrity check.
    testing::WavFormat stereo;
    stereo.Channels = 2;
    writeWav(name + ".wav", stereo);
    form->setSoundIndex(5);
    form->TxVOL->setText(QStringLiteral("33"));
    // The volume edit is left unaccepted, and the record copied next must come back unchanged
    // after the abort.
    form->TxVOL_LostFocus(); // an edit not yet accepted
    const SoundLineRecord record = form->LineRecord;
    // Paint events reach LbInfo only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*form));
    InfoPaints paints(*form->LbInfo);

    // Replaces the check dialog factory with a plain dialog named FmCheck, so dialogsShown can
    // name it.
    form->Dialogs.Check = [this](MainWindowLink&) {
        auto check = std::make_unique<QDialog>(&*form);
        check->setObjectName(QStringLiteral("FmCheck"));
        return check;
    };
    // The handler accepts the dialog, checking first that CdStop stays enabled and the busy cursor
    // is off while it shows.
    platform.onDialog([this](QDialog&) {
        EXPECT_TRUE(form->CdStop->isEnabled()); // shown without dimming the header
        EXPECT_FALSE(platform.busyCursor);
        return int(QDialog::Accepted);
    });
    confirm();
    platform.expectMessage(BadSample, MessageAnswer::Ok);
    form->CdCopy_Click();

    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Generate SFX"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    EXPECT_EQ(platform.dialogsShown, (std::vector<QString>{"FmCheck"}));
    // The busy cursor is set once for the check and cleared before the message.
    EXPECT_EQ(platform.busyCursorHistory, (std::vector<bool>{true, false}));
    expectNothingStarted();
    EXPECT_EQ(form->LbInfo->text(), QString());
    // After the abort the label is empty again on a 0x404040 background.
    EXPECT_EQ(ToColorValue(BackColor(form->LbInfo)), 0x404040u);
    EXPECT_EQ(form->LineRecord, record);

    // the progress named the failing sample, then turned red
    const QString progress = "Generating CASTLE] SFX files - checking sample integrity : [" +
                             ToQString(name) + ".wav]...";
    ASSERT_FALSE(paints.shown.empty());
    EXPECT_EQ(paints.shown.front().first, progress);
    // The first paint shows the progress text; the last shows the same text on background 0xC0.
    EXPECT_EQ(paints.shown.back(), std::make_pair(progress, ColorValue{0xC0}));
}

TEST_F(GenerateWindow, ABadSampleWithoutTheCheckDialogOnlyTellsIt) {
    const auto tested = firstTestedSample();
    // A file too short to be a WAV fails the check as well; no Dialogs.Check factory is set here.
    WriteBytes(samples / (tested.second + ".wav"), "too short");
    confirm();
    platform.expectMessage(BadSample, MessageAnswer::Ok);
    form->CdCopy_Click();
    // Without a factory, no dialog is shown, only the message.
    EXPECT_TRUE(platform.dialogsShown.empty());
    expectNothingStarted();
}

TEST_F(GenerateWindow, WritesTheSixLinesAndStartsTheBatch) {
    // good samples pass; missing ones are neither tested nor reported
    const auto tested = firstTestedSample();
    // Only the first tested sample is given a file, and it is in a valid format.
    writeWav(tested.second + ".wav");
    startGeneration();

    // Six CRLF lines: the tool with the WAD name and letter, two copies to a WADs folder relative
    // to the working folder, two deletes and a pause.
    EXPECT_EQ(ReadBytes(batch()), "pcwadsfx CASTLE ca\r\n"
                                  "copy *.sam ..\\..\\graphics\\wads\r\n"
                                  "copy *.sfx ..\\..\\graphics\\wads\r\n"
                                  "del *.sam\r\n"
                                  "del *.sfx\r\n"
                                  "pause\r\n");
    // Only the confirmation was asked.
    EXPECT_EQ(platform.messages.size(), 1u);
    ASSERT_EQ(platform.processes.size(), 1u);
    const ProcessRequest& request = platform.processes.front();
#ifdef Q_OS_WIN
    EXPECT_EQ(request.program, QStringLiteral("cmd.exe"));
    EXPECT_EQ(request.arguments, (QStringList{"/c", "CreateSFX.bat"}));
#else
    EXPECT_EQ(request.program, FakeWine);
    EXPECT_EQ(request.arguments, (QStringList{"cmd", "/c", "CreateSFX.bat"}));
#endif
    // The working folder is the sound table, where the batch and its relative paths resolve.
    EXPECT_EQ(fs::path(request.workingFolder.toStdString()), soundTable);
    EXPECT_EQ(request.style, WindowStyle::Normal);
#ifndef Q_OS_WIN
    // Without Wine's console program no window shows the batch: its output is kept for the
    // message of a failure, without Wine's own diagnostics.
    EXPECT_TRUE(request.captureOutput);
    EXPECT_EQ(request.environment, QStringList{"WINEDEBUG=-all"});
#endif
    EXPECT_TRUE(platform.busyCursor);
    EXPECT_TRUE(form->TmSFX->isActive());
    // The watcher looks every 3000 ms.
    EXPECT_EQ(form->TmSFX->interval(), 3000);
    EXPECT_EQ(form->LbInfo->text(), QString());
}

// One refused input: name labels the test, and message is the first line of the refusal.
struct UnsafeCase {
    const char* name;
    const char* wad;
    const char* letter;
    QString message;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const UnsafeCase& c, std::ostream* out) {
    *out << c.name;
}

class UnsafeArguments : public GenerateWindow, public ::testing::WithParamInterface<UnsafeCase> {};

// Only one field holds the bad value in each case; the other keeps a valid one.
TEST_P(UnsafeArguments, AreRefusedBeforeAnythingIsWritten) {
    const UnsafeCase& c = GetParam();
    form->TxWAD->setText(QString::fromLatin1(c.wad));
    form->TxLett->setText(QString::fromLatin1(c.letter));
    // The refusal adds a fixed line that lists what is forbidden.
    platform.expectMessage(c.message +
                               "\nBlanks, paths and the characters & | < > ^ % \" are not allowed",
                           MessageAnswer::Ok);
    form->CdCopy_Click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Generate SFX"));
    expectNothingStarted();
}

// Six cases: an ampersand, a blank and a relative path in the WAD name, then a pipe, a percent and
// a double quote in the letter. Each is reported with the rejected text in brackets.
INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeArguments,
    ::testing::Values(
        UnsafeCase{"Ampersand", "CAS&del", "ca",
                   "The WAD name [CAS&del] cannot be passed to the level editor's tool"},
        UnsafeCase{"Blank", "CAS TLE", "ca",
                   "The WAD name [CAS TLE] cannot be passed to the level editor's tool"},
        UnsafeCase{"Path", "..\\CASTLE", "ca",
                   "The WAD name [..\\CASTLE] cannot be passed to the level editor's tool"},
        UnsafeCase{"Pipe", "CASTLE", "c|",
                   "The letter [c|] cannot be passed to the level editor's tool"},
        UnsafeCase{"Percent", "CASTLE", "%x",
                   "The letter [%x] cannot be passed to the level editor's tool"},
        UnsafeCase{"Quote", "CASTLE", "c\"",
                   "The letter [c\"] cannot be passed to the level editor's tool"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerateWindow, WithoutWineTheToolCannotRun) {
#ifdef Q_OS_WIN
    // The test is skipped on Windows.
    GTEST_SKIP() << "the command interpreter is always there on Windows";
#else
    // An empty result means no Wine was found, so only the confirmation and the refusal are shown.
    form->findWine = [] { return QString(); };
    confirm();
    platform.expectMessage(QStringLiteral("The level editor's tool cannot be run on this "
                                          "system\nSFX files can be generated on Windows, or "
                                          "where Wine is installed"),
                           MessageAnswer::Ok);
    form->CdCopy_Click();
    expectNothingStarted();
#endif
}

#ifndef Q_OS_WIN
TEST_F(GenerateWindow, WineConsoleShowsTheBatchInAWindow) {
    const QString console = QStringLiteral("/opt/wine/bin/wineconsole");
    // When a console program is found, it runs the batch in a window instead of capturing its
    // output.
    form->findWineConsole = [console] { return console; };
    startGeneration();
    ASSERT_EQ(platform.processes.size(), 1u);
    const ProcessRequest& request = platform.processes.front();
    EXPECT_EQ(request.program, console);
    // The arguments are the same as with plain Wine; only the program changes.
    EXPECT_EQ(request.arguments, (QStringList{"cmd", "/c", "CreateSFX.bat"}));
    EXPECT_FALSE(request.captureOutput);
}

TEST_F(GenerateWindow, WineConsoleIsLookedForBesideWine) {
    const fs::path bin = temp.path() / "wine-bin";
    fs::create_directories(bin);
    for (const char* name : {"wine", "wineconsole"}) {
        WriteBytes(bin / name, "#!/bin/sh\n");
        fs::permissions(bin / name, fs::perms::owner_exec, fs::perm_options::add);
    }
    form->findWine = [bin] { return QString::fromStdString((bin / "wine").string()); };
    // With no lookup given, the window finds wineconsole in the folder of the Wine path it got.
    form->findWineConsole = nullptr;
    startGeneration();
    ASSERT_EQ(platform.processes.size(), 1u);
    EXPECT_EQ(platform.processes.front().program,
              QString::fromStdString((bin / "wineconsole").string()));
    EXPECT_FALSE(platform.processes.front().captureOutput);
}
#endif

// A batch that cannot be written and a start that fails give the same message and leave the window
// usable.
TEST_F(GenerateWindow, FailuresToWriteOrStartGiveTheWindowBack) {
    const QString failure = "Impossible to create SFX files from folder\n" +
                            MessageFolder(soundTable) +
                            "\nCheck your user authorizations for this folder";

    // The fault makes writing any file named CreateSFX.bat fail.
    SetWriteFaultForTesting(
        [](const fs::path& file) { return file.filename() == "CreateSFX.bat"; });
    confirm();
    platform.expectMessage(failure, MessageAnswer::Ok);
    form->CdCopy_Click();
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Generate SFX"));
    expectNothingStarted();

    SetWriteFaultForTesting(nullptr);
    confirm();
    // The next start is refused with this error text.
    platform.answerProcessFailure(QStringLiteral("no such program"));
    platform.expectMessage(failure, MessageAnswer::Ok);
    form->CdCopy_Click();
    // One request shows the start was attempted; the batch written before it must be gone again.
    EXPECT_EQ(platform.processes.size(), 1u);
    EXPECT_FALSE(fs::exists(batch()));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(platform.busyCursor);
    EXPECT_FALSE(form->TmSFX->isActive());
}

TEST_F(GenerateWindow, LeftoversThatCannotBeMovedAsideStopBeforeTheBatch) {
    // A leftover in the sound-table folder has to be moved aside before the batch may run.
    WriteBytes(soundTable / "CASTLE.sam", "left by an interrupted run");
    // A plain file named Backups leaves no room for the folder the leftovers would move into.
    WriteBytes(report.ProgramFolder / "Backups", "a file where the folder should be");
    confirm();
    // Only the answer is queued; the text is checked afterwards by its start.
    platform.expectMessage(MessageAnswer::Ok);
    form->CdCopy_Click();
    EXPECT_TRUE(platform.lastMessage().text.startsWith(
        "Impossible to create SFX files from folder\n" + MessageFolder(soundTable) +
        "\nCheck your user authorizations for this folder\n"));
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    expectNothingStarted();
    // The leftover is left where it was, unchanged.
    EXPECT_EQ(ReadBytes(soundTable / "CASTLE.sam"), "left by an interrupted run");
}

// One look of the watcher: whether the batch's process still runs, whether the tool's files
// lie in the sound-table folder and whether the WAD's files are in the WADs folder.
struct Look {
    bool running;
    bool toolFiles;
    bool wadFiles;
};
// Done ends without a message; NotUpdated and TimedOut end with the not-updated error, using the
// ended wording and the still-running wording.
enum class WatchEnd { Done, NotUpdated, TimedOut };
struct WatchCase {
    const char* name;
    bool oldWadFiles;        // the WADs folder holds the WAD's files of an earlier generation
    std::vector<Look> looks; // the watch ends at the last one
    WatchEnd end;
};
// Lets gtest print a case by its name.
void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.name;
}

class BatchWatch : public GenerateWindow, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(BatchWatch, AlwaysEndsAndGivesTheWindowBack) {
    const WatchCase& c = GetParam();
    // The bound is four intervals, 12000 ms at the 3000 ms interval; ConsoleWaitsForEver reaches
    // its timeout at its fourth look.
    form->BatchWatchBoundMs = 4 * form->TmSFX->interval();
    const QStringList output{"Z:\\trle\\sound\\LevelSFX Creator>pcwadsfx CASTLE ca",
                             "Can't recognize 'pcwadsfx CASTLE ca' as an internal or external "
                             "command, or batch script.",
                             "Press any key to continue..."};
    // The output the double gives for process 42 must appear in any failure message.
    platform.processOutput[Process] = output;
    if (c.oldWadFiles) {
        // Earlier files are dated an hour back, like the rest of the WADs folder.
        writeWadFiles();
        for (const char* name : {"CASTLE.sam", "CASTLE.sfx"})
            fs::last_write_time(report.WadsFolder / name, fs::file_time_type::clock::now() - 1h);
    }
    bool running = true;
    // The lambda reads running by reference, so each look changes what the watcher sees.
    platform.processRunning = [&running](qint64 id) { return id == Process && running; };
    startGeneration();

    for (std::size_t i = 0; i < c.looks.size(); ++i) {
        SCOPED_TRACE(i);
        const Look& look = c.looks[i];
        running = look.running;
        // The tool's files are written or removed at each look to match the case.
        if (look.toolFiles) {
            WriteBytes(soundTable / "CASTLE.sam", "sam");
            WriteBytes(soundTable / "CASTLE.sfx", "sfx");
        } else {
            fs::remove(soundTable / "CASTLE.sam");
            fs::remove(soundTable / "CASTLE.sfx");
        }
        // Once written, the WAD's files are never removed, so later looks still find them.
        if (look.wadFiles)
            writeWadFiles();
        const bool last = i + 1 == c.looks.size();
        // The failure message is queued only before the last look; TimedOut uses the still-running
        // wording.
        if (last && c.end != WatchEnd::Done)
            platform.expectMessage(notUpdated(c.end == WatchEnd::TimedOut, output),
                                   MessageAnswer::Ok);
        form->TmSFX_Timer();
        // Before the last look the watch must still hold the window: it stays disabled and busy,
        // the batch is kept and the timer runs.
        if (!last) {
            EXPECT_FALSE(form->isEnabled());
            EXPECT_TRUE(platform.busyCursor);
            EXPECT_TRUE(fs::exists(batch()));
            EXPECT_TRUE(form->TmSFX->isActive());
        }
    }
    expectWatchEnded();
    if (c.end == WatchEnd::Done) {
        EXPECT_EQ(platform.messages.size(), 1u); // the confirmation only
    } else {
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.lastMessage().title, QStringLiteral("Generate SFX"));
        EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Critical);
    }
}

// A generation counts as Done once the WAD's files appear, even if the batch is still running or
// the tool's own files remain. It is NotUpdated when the batch ends with no new WAD files, even if
// the tool's files were written or older WAD files are there. It is TimedOut when the batch keeps
// running without them.
INSTANTIATE_TEST_SUITE_P(
    Tool, BatchWatch,
    ::testing::Values(
        // the tool ends before the first look; the batch then waits on "pause" for a key
        WatchCase{"ToolDoneAtOnceThenPause", false, {{true, false, true}}, WatchEnd::Done},
        // the tool writes its files, the batch copies them, deletes its own, waits on "pause"
        WatchCase{
            "ToolRunsThenPause",
            false,
            {{true, false, false}, {true, true, false}, {true, true, true}, {true, false, true}},
            WatchEnd::Done},
        WatchCase{"BatchEndsAfterItsWork",
                  false,
                  {{true, true, false}, {false, false, true}},
                  WatchEnd::Done},
        WatchCase{"BatchClosedAfterItsCopies",
                  false,
                  {{true, true, true}, {false, true, true}},
                  WatchEnd::Done},
        // the tool is not found: the batch ends without writing anything
        WatchCase{"ToolWritesNothing",
                  false,
                  {{true, false, false}, {false, false, false}},
                  WatchEnd::NotUpdated},
        WatchCase{"ToolFilesNeverCopied",
                  false,
                  {{true, true, false}, {false, true, false}},
                  WatchEnd::NotUpdated},
        WatchCase{"OnlyAnEarlierGenerationsFiles",
                  true,
                  {{true, false, false}, {false, false, false}},
                  WatchEnd::NotUpdated},
        // a console shows the tool's error and waits on "pause" for a key that never comes
        WatchCase{"ConsoleWaitsForEver",
                  false,
                  {{true, false, false},
                   {true, false, false},
                   {true, false, false},
                   {true, false, false}},
                  WatchEnd::TimedOut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenerateWindow, TheTimerGivesTheWindowBackOnceTheWadFilesAreThere) {
    // A 5 ms interval lets the real timer fire many times within the waits.
    form->TmSFX->setInterval(5);
    platform.processRunning = [](qint64) { return true; }; // the batch waits on "pause"
    startGeneration();
    // Several ticks pass with the batch running and no WAD files, and the window must stay held.
    QTest::qWait(50);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(platform.busyCursor);
    writeWadFiles();
    // Once the files appear, the next tick gives the window back without a message.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isEnabled(); }, 5000));
    expectWatchEnded();
    EXPECT_EQ(platform.messages.size(), 1u);
}

#ifndef Q_OS_WIN
// A real process in the place of Wine running CreateSFX.bat through its cmd: it notes its
// arguments, Wine's debug setting and the batch's first line in "<script>.log", then plays the
// level editor's tool and the batch as `body` says ($wad is the WAD's name).
fs::path WriteBatchStandIn(const fs::path& folder, const std::string& body) {
    // The log is the script's own path with ".log" appended, written through $0.
    const fs::path script = folder / "wine-standin";
    // The script logs its arguments and WINEDEBUG and exits with 2 unless called as cmd /c. It
    // logs the batch's first line without its CR and splits it, so $2 becomes the WAD name:
    // "pcwadsfx CASTLE ca" gives wad=CASTLE.
    WriteBytes(script, "#!/bin/sh\n"
                       "printf '%s\\n' \"$@\" \"$WINEDEBUG\" > \"$0.log\"\n"
                       "[ \"$1\" = cmd ] && [ \"$2\" = /c ] || exit 2\n"
                       "tool=$(head -n 1 \"$3\" | tr -d '\\r')\n"
                       "printf '%s\\n' \"$tool\" >> \"$0.log\"\n"
                       "set -- $tool\n"
                       "wad=$2\n" +
                           body);
    // The script must be executable to be started as Wine.
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    return script;
}

class GenerateWithProcess : public GenerateWindow {
protected:
    // Bodies ending in "exec sleep 60" still run when the test ends, so every started id that is
    // still alive is killed.
    void TearDown() override {
        // Ends a stand-in that still waits.
        for (const qint64 id : platform.startedIds)
            if (real.IsProcessRunning(id))
                ::kill(static_cast<pid_t>(id), SIGKILL);
        GenerateWindow::TearDown();
    }
    // Any expected message must be queued after this returns, since the real process answers only
    // later.
    void run(const std::string& body) {
        const fs::path script = WriteBatchStandIn(temp.path(), body);
        log = script;
        log += ".log";
        // Process calls go through the real QtPlatform, whose ids land in startedIds.
        platform.realProcesses = &real;
        form->findWine = [script] { return QString::fromStdString(script.string()); };
        // The watcher looks every 50 ms so the waits below stay short.
        form->TmSFX->setInterval(50);
        confirm();
        form->CdCopy_Click();
        ASSERT_EQ(platform.startedIds.size(), 1u);
        ASSERT_FALSE(form->isEnabled());
        EXPECT_TRUE(platform.busyCursor);
    }

    QtPlatform real;
    fs::path log;
};

// The tool finishes at once; the batch copies and deletes its files, then waits on its
// "pause" as a console would: the window comes back all the same.
TEST_F(GenerateWithProcess, TheWindowComesBackWhileTheBatchWaitsOnPause) {
    // The body plays a tool that succeeds: it writes both files, copies them up to the WADs
    // folder, deletes them and then sleeps as a batch on "pause" would.
    run("printf sam > \"$wad.sam\"\n"
        "printf sfx > \"$wad.sfx\"\n"
        "cp \"$wad.sam\" \"$wad.sfx\" ../../graphics/wads/\n"
        "rm -f \"$wad.sam\" \"$wad.sfx\"\n"
        "exec sleep 60\n");
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isEnabled(); }, 20000));
    expectWatchEnded();
    // The window came back while the process still runs; TearDown ends it.
    EXPECT_TRUE(real.IsProcessRunning(platform.startedIds.front())); // still on "pause"
    EXPECT_EQ(platform.messages.size(), 1u);                         // the confirmation only
    // The log holds the three arguments, then WINEDEBUG, then the batch's first line.
    EXPECT_EQ(ReadBytes(log), "cmd\n/c\nCreateSFX.bat\n-all\npcwadsfx CASTLE ca\n");
    EXPECT_EQ(ReadBytes(report.WadsFolder / "CASTLE.sfx"), "sfx");
    EXPECT_FALSE(fs::exists(soundTable / "CASTLE.sfx"));
}

// The tool is not there: the batch says so and ends without writing anything. The message
// shows what it said.
TEST_F(GenerateWithProcess, ABatchThatWritesNothingIsReportedWithItsLastLines) {
    // Three lines go to stdout and one to stderr, with an empty echo among them.
    run("echo \"Z:\\\\LevelSFX Creator>pcwadsfx $wad ca\"\n"
        "echo \"Can't recognize 'pcwadsfx $wad ca' as an internal or external command\" >&2\n"
        "echo\n"
        "echo 'Press any key to continue...'\n");
    // The expected lines keep the stderr line and leave out the empty one.
    platform.expectMessage(notUpdated(false, {"Z:\\LevelSFX Creator>pcwadsfx CASTLE ca",
                                              "Can't recognize 'pcwadsfx CASTLE ca' as an "
                                              "internal or external command",
                                              "Press any key to continue..."}),
                           MessageAnswer::Ok);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isEnabled(); }, 20000));
    expectWatchEnded();
    EXPECT_EQ(platform.messages.size(), 2u);
}

// An interrupted run left the WAD's ".sam" and ".sfx" in the sound-table folder. The tool now
// fails, and the batch copies what lies there (keeping its time, as "copy" does) and deletes it.
// The leftovers were moved aside before the batch started: the WAD's own files stay as they
// were, as the message says, and the leftovers are kept where it says.
TEST_F(GenerateWithProcess, FilesLeftByAnInterruptedRunNeverReplaceTheWadsFiles) {
    // The WAD's files and the leftovers are all dated two hours back.
    writeWadFiles();
    const auto old = fs::file_time_type::clock::now() - 2h;
    for (const char* name : {"CASTLE.sam", "CASTLE.sfx"}) {
        fs::last_write_time(report.WadsFolder / name, old);
        WriteBytes(soundTable / name, std::string("left by an interrupted run: ") + name);
        fs::last_write_time(soundTable / name, old);
    }
    // The body copies whatever .sam and .sfx files lie there, keeping their times, then deletes
    // them; the leftovers were already moved aside, so nothing reaches the WADs folder.
    run("for f in *.sam *.sfx; do [ -f \"$f\" ] && cp -p \"$f\" ../../graphics/wads/; done\n"
        "rm -f *.sam *.sfx\n");
    // The text is checked below, once the backup folder's name is known.
    platform.expectMessage(MessageAnswer::Ok);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isEnabled(); }, 20000));
    expectWatchEnded();

    EXPECT_EQ(ReadBytes(report.WadsFolder / "CASTLE.sam"), "sam");
    EXPECT_EQ(ReadBytes(report.WadsFolder / "CASTLE.sfx"), "sfx");
    const fs::path backups = report.ProgramFolder / "Backups";
    ASSERT_TRUE(fs::is_directory(backups));
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // The leftovers' folder name starts with "Generation leftovers ".
    EXPECT_EQ(kept[0].filename().string().rfind("Generation leftovers ", 0), 0u);
    EXPECT_EQ(ReadBytes(kept[0] / "CASTLE.sfx"), "left by an interrupted run: CASTLE.sfx");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.lastMessage().text,
              notUpdated(false) +
                  "\n\nThe files of WAD [CASTLE] that an earlier generation had left in that "
                  "folder were moved to\n" +
                  MessageFolder(kept[0]));
}

TEST_F(GenerateWithProcess, TheWatchGivesUpWhenTheBatchNeverEnds) {
    // The watch gives up after 1500 ms, well inside the 20000 ms wait.
    form->BatchWatchBoundMs = 1500;
    // Only the .sfx is written, and the process then stays alive.
    run("echo 'preparing'\n"
        "printf sfx > \"$wad.sfx\"\n"
        "exec sleep 60\n");
    platform.expectMessage(notUpdated(true, {"preparing"}), MessageAnswer::Ok);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isEnabled(); }, 20000));
    expectWatchEnded();
    EXPECT_EQ(platform.messages.size(), 2u);
    // The tool's file is left in the sound-table folder when the watch ends.
    EXPECT_TRUE(fs::exists(soundTable / "CASTLE.sfx"));
}
#endif

} // namespace
} // namespace bruitel::edittest
