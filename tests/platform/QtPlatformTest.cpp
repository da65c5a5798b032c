/*
 * Tests for QtPlatform and its helpers on a real Qt application. ToQtFilter turns
 * "description|patterns" pairs into Qt name filters, and MakeFileDialog builds the QFileDialog
 * from a FileDialogRequest. Where FileNamesHaveCase holds, the tests show that dialog, wait for
 * its folder to load and read the names it lists. Message boxes are answered by MessageBoxReader,
 * created before ShowMessage, which presses the button with the given caption and records title,
 * text, captions and on-top state. Further tests cover language switching, sample playback through
 * a loaded library, cursor, clipboard and screens; on systems other than Windows they also start
 * `sleep` and `sh` and read back captured output.
 */
#include "platform/QtPlatform.h"

#include "WavWriter.h"
#include "qt/MessageBoxReader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bruitel {
namespace {

// One conversion case: a filter in the "description|patterns" form and the Qt filter text expected
// from it.
struct FilterCase {
    const char* filter;
    const char* expected;
};

// Lets gtest name a failing case by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.filter << '"';
}

class ToQtFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ToQtFilterTest, Converts) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(ToQtFilter(QString::fromUtf8(c.filter)).toStdString(), c.expected);
}

// Worked cases: "A|x;y" becomes "A (x y)", several pairs are joined by ";;", a missing or empty
// pattern part gives "(*)", and empty input gives empty output.
INSTANTIATE_TEST_SUITE_P(
    Filters, ToQtFilterTest,
    ::testing::Values(
        // shown as it reads, with no letter-case classes
        FilterCase{"Level editor|winroomedit.exe;ngle.exe",
                   "Level editor (winroomedit.exe ngle.exe)"},
        FilterCase{"Exchange|*.tox|Backup|*.tob", "Exchange (*.tox);;Backup (*.tob)"},
        FilterCase{"Samples|*.wav", "Samples (*.wav)"},
        FilterCase{"Digits|file_01?.t2x", "Digits (file_01?.t2x)"},
        FilterCase{"Nothing after the bar|", "Nothing after the bar (*)"},
        FilterCase{"Only a description", "Only a description (*)"}, FilterCase{"", ""}));

// Shows the dialog and returns the names it lists in its folder, once the folder has been read,
// without regard to case in alphabetical order.
std::vector<std::string> ShownNames(QFileDialog& dialog) {
    // With no file model in the dialog there is nothing to wait for, so the list is empty.
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (files == nullptr)
        return {};
    QStringList loaded;
    // Connected before show() so that the load of the first folder is not missed.
    QObject::connect(files, &QFileSystemModel::directoryLoaded,
                     [&loaded](const QString& path) { loaded << path; });
    dialog.show();
    const QString folder = dialog.directory().absolutePath();
    // Events are processed for up to 10 seconds until the dialog's own folder is reported as
    // loaded; one more pass then lets the view take in what arrived.
    QDeadlineTimer deadline(10000);
    while (!loaded.contains(folder) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();

    // Names are read through the view's model at its root index, so only the entries the view
    // shows are counted.
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (view == nullptr)
        return {};
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    // The sort ignores letter case, so the expected lists do not depend on the order of the model.
    names.sort(Qt::CaseInsensitive);
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(name.toStdString());
    return out;
}

// Waits up to `ms` milliseconds for a started process to end.
void WaitForEnd(Platform& platform, qint64 id, int ms) {
    // Polls every 20 ms and returns either when the process ends or when the deadline passes; the
    // caller checks which.
    QDeadlineTimer deadline(ms);
    while (platform.IsProcessRunning(id) && !deadline.hasExpired())
        QThread::msleep(20);
}

// The level editor's program keeps its Windows name on any system: the filter shows the plain
// names and still lists the program whatever the letter case of its file name.
TEST(QtPlatform, LevelEditorDialogShowsPlainNamesAndMatchesAnyLetterCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Under "winroomedit.exe;ngle.exe", NGLE.EXE and WinRoomEdit.exe must match despite their
    // case, ngle.exe.bak and tomb4.exe must not, and the folder graphics is listed anyway.
    for (const char* name : {"NGLE.EXE", "WinRoomEdit.exe", "ngle.exe.bak", "tomb4.exe"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("graphics")));

    FileDialogRequest request;
    request.title = QStringLiteral("Select Level editor");
    request.filter = QStringLiteral("Level editor|winroomedit.exe;ngle.exe");
    request.initialFolder = dir.path();
    request.pathMustExist = true;
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, false, nullptr);
    EXPECT_EQ(dialog->windowTitle(), request.title);
    EXPECT_EQ(dialog->nameFilters(),
              QStringList{QStringLiteral("Level editor (winroomedit.exe ngle.exe)")});
    // pathMustExist gives a dialog that accepts only an existing file.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    if (!FileNamesHaveCase())
        return; // the system's own dialog: nothing of it can be looked at here
    // not the system's dialog, which would match with letter case
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->filter().testFlag(QDir::CaseSensitive));

    // The listing shows that matching ignores case while the names keep their own case.
    const std::vector<std::string> shown = ShownNames(*dialog);
    EXPECT_EQ(shown, (std::vector<std::string>{"graphics", "NGLE.EXE", "WinRoomEdit.exe"}));
    const auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    // The type box shows only the description, although nameFilters keeps the pattern list.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Level editor")); // as the text gives it
    const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString()); // no name proposed
}

// One case: the filter text, the type box text expected, and the file names expected in the list.
struct ShownFilterCase {
    const char* filter;
    const char* shown; // what the dialog's type box shows
    std::vector<std::string> listed;
};

void PrintTo(const ShownFilterCase& c, std::ostream* os) {
    *os << '"' << c.filter << '"';
}

class ShownFilterTest : public ::testing::TestWithParam<ShownFilterCase> {};

// The dialogs' own filter texts name their patterns already: they are shown once, as written,
// and still choose the files.
TEST_P(ShownFilterTest, DescriptionShownAsWrittenAndPatternsApplied) {
    const ShownFilterCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // level.WAD checks an upper-case pattern, and notes.txt is matched by none of the cases.
    for (const char* name : {"guard.tox", "mine.tob", "level.WAD", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Choose");
    request.filter = QString::fromUtf8(c.filter);
    request.initialFolder = dir.path();
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, false, nullptr);
    if (!FileNamesHaveCase())
        return; // the system's own dialog: nothing of it can be looked at here
    const auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText().toStdString(), c.shown);
    EXPECT_EQ(ShownNames(*dialog), c.listed);
}

// Each description already names its patterns in parentheses, so it is shown unchanged, without a
// second pattern list.
INSTANTIATE_TEST_SUITE_P(
    ProgramFilters, ShownFilterTest,
    ::testing::Values(
        ShownFilterCase{"Exchange files (*.tox)|*.tox", "Exchange files (*.tox)", {"guard.tox"}},
        ShownFilterCase{"Fichiers backup (*.tob)|*.tob", "Fichiers backup (*.tob)", {"mine.tob"}},
        ShownFilterCase{"Exchange/Backup files (*.tox,*.tob)|*.tox;*.tob",
                        "Exchange/Backup files (*.tox,*.tob)",
                        {"guard.tox", "mine.tob"}},
        ShownFilterCase{"fichier WAD (*.WAD)|*.WAD", "fichier WAD (*.WAD)", {"level.WAD"}}));

// In French, Qt's own texts of the file dialog are French too; back in English, English.
TEST(QtPlatform, FileDialogSpeaksTheProgramsLanguage) {
    if (!FileNamesHaveCase())
        GTEST_SKIP() << "the system's own dialog: its texts are the system's";
    QtPlatform platform;
    // Builds a new dialog on each call, so its labels are set in the language current at that
    // moment; a missing label gives an empty text.
    const auto texts = [] {
        FileDialogRequest request;
        request.title = QStringLiteral("Choose");
        request.filter = QStringLiteral("Exchange files (*.tox)|*.tox");
        const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, false, nullptr);
        const auto* name = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        const auto* type = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
        return std::pair{name ? name->text() : QString(), type ? type->text() : QString()};
    };
    const auto english = texts();
    EXPECT_EQ(english.first, QStringLiteral("File &name:"));

    // QtTextsInFrench tells whether Qt's French translations were loaded by the switch.
    platform.SetLanguage(DisplayLanguage::French);
    ASSERT_TRUE(platform.QtTextsInFrench())
        << "Qt's French translations (Debian's qt6-translations-l10n) are not installed";
    const auto french = texts();
    EXPECT_EQ(french.first, QStringLiteral("&Nom de fichier :"));
    // The French type label is not fixed here, only that it differs from the English one.
    EXPECT_NE(french.second, english.second);

    platform.SetLanguage(DisplayLanguage::English);
    EXPECT_FALSE(platform.QtTextsInFrench());
    // Switching back gives exactly the English texts again.
    EXPECT_EQ(texts(), english);
}

struct ButtonsCase {
    DisplayLanguage language;
    MessageButtons buttons;
    QStringList captions; // sorted
    const char* press;
    MessageAnswer answer;
};

class MessageBoxButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

MessageAnswer ShowQuestion(QtPlatform& platform, MessageButtons buttons) {
    return platform.ShowMessage(QStringLiteral("Remove sample [door1]"),
                                QStringLiteral("Remove sample"), MessageIcon::Question, buttons);
}

TEST_P(MessageBoxButtonsTest, ButtonsSpeakTheProgramsLanguage) {
    const ButtonsCase& c = GetParam();
    QtPlatform platform;
    platform.SetLanguage(c.language);
    // The reader must exist before the box is shown, so that it presses the caption c.press and
    // records what the box showed.
    const MessageBoxReader box(QString::fromUtf8(c.press));
    const MessageAnswer answer = ShowQuestion(platform, c.buttons);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Remove sample"));
    EXPECT_EQ(box.text, QStringLiteral("Remove sample [door1]"));
    EXPECT_EQ(box.buttons, c.captions);
    EXPECT_EQ(answer, c.answer);
}

// A message with no window of the program under it (at start-up, or a second copy's question)
// is kept on top, so that a window manager cannot open it behind another program's windows; one
// over a shown window is not.
TEST(MessageBoxPlacement, OnTopOnlyWithNoWindowShown) {
    // No window of the program is shown yet, so this box must be kept on top.
    QtPlatform platform;
    {
        const MessageBoxReader box(QStringLiteral("OK"));
        platform.ShowMessage(QStringLiteral("Program aborted"), QStringLiteral("Bruitel"),
                             MessageIcon::Critical, MessageButtons::Ok);
        ASSERT_TRUE(box.seen);
        EXPECT_TRUE(box.onTop);
    }
    // Once a window is shown, the next box must not be kept on top.
    QWidget window;
    window.show();
    {
        const MessageBoxReader box(QStringLiteral("OK"));
        platform.ShowMessage(QStringLiteral("Remove sample [door1]"),
                             QStringLiteral("Remove sample"), MessageIcon::Information,
                             MessageButtons::Ok);
        ASSERT_TRUE(box.seen);
        EXPECT_FALSE(box.onTop);
    }
}

// Each case presses one caption and checks which answer it maps to in that language.
INSTANTIATE_TEST_SUITE_P(
    Languages, MessageBoxButtonsTest,
    ::testing::Values(
        ButtonsCase{DisplayLanguage::French,
                    MessageButtons::YesNo,
                    {"Non", "Oui"},
                    "Non",
                    MessageAnswer::No},
        ButtonsCase{DisplayLanguage::French,
                    MessageButtons::YesNoCancel,
                    {"Annuler", "Non", "Oui"},
                    "Oui",
                    MessageAnswer::Yes},
        ButtonsCase{DisplayLanguage::French,
                    MessageButtons::OkCancel,
                    {"Annuler", "OK"},
                    "Annuler",
                    MessageAnswer::Cancel},
        ButtonsCase{DisplayLanguage::French, MessageButtons::Ok, {"OK"}, "OK", MessageAnswer::Ok},
        ButtonsCase{DisplayLanguage::English,
                    MessageButtons::YesNoCancel,
                    {"Cancel", "No", "Yes"},
                    "No",
                    MessageAnswer::No},
        ButtonsCase{DisplayLanguage::English,
                    MessageButtons::OkCancel,
                    {"Cancel", "OK"},
                    "OK",
                    MessageAnswer::Ok}),
    [](const ::testing::TestParamInfo<ButtonsCase>& info) {
        // Builds a unique gtest name from language, captions and pressed caption, for example
        // "FrenchNonOuiPressNon".
        const ButtonsCase& c = info.param;
        std::string name = c.language == DisplayLanguage::French ? "French" : "English";
        for (const QString& caption : c.captions)
            name += caption.toStdString();
        return name + "Press" + c.press;
    });

TEST(QtPlatform, MessageBoxButtonsFollowALanguageChange) {
    QtPlatform platform;
    platform.SetLanguage(DisplayLanguage::French);
    {
        // The scope ends this reader before the next box is shown, so each box is read by its own
        // reader.
        const MessageBoxReader box(QStringLiteral("Oui"));
        EXPECT_EQ(ShowQuestion(platform, MessageButtons::YesNo), MessageAnswer::Yes);
        EXPECT_EQ(box.buttons, (QStringList{"Non", "Oui"}));
    }
    platform.SetLanguage(DisplayLanguage::English);
    const MessageBoxReader box(QStringLiteral("Yes"));
    EXPECT_EQ(ShowQuestion(platform, MessageButtons::YesNo), MessageAnswer::Yes);
    EXPECT_EQ(box.buttons, (QStringList{"No", "Yes"}));
}

TEST(QtPlatform, PlaySampleOfMissingFileFails) {
    QtPlatform platform;
    QTemporaryDir dir;
    bool reported = false;
    // A missing file fails at once, and its report callback is never called.
    EXPECT_FALSE(
        platform.PlaySample(dir.filePath(QStringLiteral("missing.wav")), [&] { reported = true; }));
    platform.StopSample(); // stopping with nothing loaded is harmless
    EXPECT_FALSE(reported);
}

// The playback library of the build.
QString PlaybackLibrary() {
    // The library's name is fixed when the build defines BRUITEL_PLAYBACK_LIBRARY.
    return QStringLiteral(BRUITEL_PLAYBACK_LIBRARY);
}

TEST(QtPlatform, PlaybackLibraryGivesAPlayer) {
    const std::unique_ptr<SamplePlayer> player = LoadSamplePlayer(PlaybackLibrary());
    ASSERT_NE(player, nullptr);
    player->Stop(); // stopping with nothing loaded is harmless
    // A library name that does not exist gives no player.
    EXPECT_EQ(LoadSamplePlayer(PlaybackLibrary() + QStringLiteral("-missing")), nullptr);
}

TEST(QtPlatform, WithoutThePlaybackLibraryNothingPlays) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("good.wav"));
    // The file exists and is a valid WAV, so only the missing library can make the play fail.
    ASSERT_TRUE(testing::WriteWavFile(file.toStdString(), {}).ok());
    // The platform is given a library path that does not exist.
    QtPlatform platform(dir.filePath(QStringLiteral("no-library")));
    EXPECT_FALSE(platform.PlaySample(file, [] {}));
}

TEST(QtPlatform, BusyCursorIsAStateNotAStack) {
    QtPlatform platform;
    // Two true calls followed by one false leave no override cursor, so repeated calls do not
    // stack up.
    platform.SetBusyCursor(true);
    platform.SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A second false, with nothing to remove, changes nothing.
    platform.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPlatform, ClipboardTakesText) {
    QtPlatform platform;
    // Clearing first means the text read back can only come from ClipboardSetText.
    platform.ClipboardClear();
    platform.ClipboardSetText(QStringLiteral("DOOR_OPEN:   door1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DOOR_OPEN:   door1"));
}

TEST(QtPlatform, ScreensBeginWithThePrimary) {
    QtPlatform platform;
    // The first entry must be the primary screen and must have a usable area.
    const std::vector<ScreenGeometry> screens = platform.Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_GT(screens.front().available.width(), 0);
    EXPECT_GT(screens.front().available.height(), 0);
    // When Qt reports no primary screen, only the comparison with it is skipped.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        EXPECT_EQ(screens.front().whole, screen->geometry());
        EXPECT_EQ(screens.front().available, screen->availableGeometry());
    }
}

TEST(QtPlatform, ProcessThatCannotStartReportsWhy) {
    QtPlatform platform;
    QTemporaryDir dir;
    ProcessRequest request;
    // A program that does not exist must give started false and a non-empty error.
    request.program = dir.filePath(QStringLiteral("no-such-program"));
    const ProcessStart start = platform.StartProcess(request);
    EXPECT_FALSE(start.started);
    EXPECT_FALSE(start.error.isEmpty());
    EXPECT_FALSE(platform.IsProcessRunning(0));
}

#ifndef Q_OS_WIN
TEST(QtPlatform, StartedProcessRunsThenEnds) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "no sleep program";
    QtPlatform platform;
    // The test's own pid counts as running, so IsProcessRunning also answers for processes the
    // platform did not start.
    EXPECT_TRUE(platform.IsProcessRunning(QCoreApplication::applicationPid()));
    ProcessRequest request;
    request.program = sleep;
    // A 0.3 s sleep lasts long enough to be seen running before it ends.
    request.arguments = {QStringLiteral("0.3")};
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_TRUE(platform.IsProcessRunning(start.id));
    WaitForEnd(platform, start.id, 10000);
    EXPECT_FALSE(platform.IsProcessRunning(start.id));
}
TEST(QtPlatform, StartedProcessGetsItsArgumentsAndWorkingFolder) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sh program";
    QtPlatform platform;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProcessRequest request;
    request.program = shell;
    // sh takes where.txt as $0; pwd is written to a temporary file and moved into place, so
    // where.txt appears only once it is complete.
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("pwd > \"$0\".tmp && mv \"$0\".tmp \"$0\""),
                         QStringLiteral("where.txt")};
    request.workingFolder = dir.path();
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    QFile where(dir.filePath(QStringLiteral("where.txt")));
    QDeadlineTimer deadline(10000);
    // Polls for up to 10 seconds until the file appears.
    while (!where.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(where.open(QIODevice::ReadOnly));
    // Canonical paths are compared, so the check still holds when the folder is reached through a
    // link.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(where.readAll()).trimmed()).canonicalPath(),
              QDir(dir.path()).canonicalPath());
}

// A shell script in the place of a batch whose output is captured: its output and errors
// arrive in order, blank lines are left out, its input is empty, and the variables asked for
// are set.
TEST(QtPlatform, CapturedOutputGivesItsLastLines) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sh program";
    QtPlatform platform;
    ProcessRequest request;
    request.program = shell;
    // The script writes 20 lines, a line holding only \r, a blank line, one line on stderr, a read
    // from empty input, a line ending in \r\n and the variable, then sleeps so that it is still
    // running at the first check.
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("i=1; while [ $i -le 20 ]; do echo \"line $i\"; "
                                        "i=$((i+1)); done\n"
                                        "printf '\\r\\n\\n'\n"
                                        "echo 'not found' >&2\n"
                                        "read key; echo \"key [$key] $?\"\n"
                                        "printf 'Press any key\\r\\n'\n"
                                        "echo \"$BRUITEL_WITNESS\"\n"
                                        "sleep 0.3\n")};
    request.captureOutput = true;
    // Only the first "=" separates name and value, so the variable's value is "set=yes".
    request.environment = {QStringLiteral("BRUITEL_WITNESS=set=yes")};
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_TRUE(platform.IsProcessRunning(start.id));
    WaitForEnd(platform, start.id, 10000);
    ASSERT_FALSE(platform.IsProcessRunning(start.id));

    // The \r-only line and the blank line give nothing; read fails at end of input, so key is
    // empty with status 1; the \r after "Press any key" is removed.
    EXPECT_EQ(
        platform.ProcessOutputTail(start.id, 6),
        (QStringList{"line 19", "line 20", "not found", "key [] 1", "Press any key", "set=yes"}));
    // 20 numbered lines plus the four lines after them make 24.
    EXPECT_EQ(platform.ProcessOutputTail(start.id, 100).size(), 24);
    EXPECT_EQ(platform.ProcessOutputTail(start.id, 100).front(), QStringLiteral("line 1"));
    // A count of zero gives an empty list.
    EXPECT_TRUE(platform.ProcessOutputTail(start.id, 0).isEmpty());
}

TEST(QtPlatform, LongCapturedOutputStillGivesWholeLastLines) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sh program";
    QtPlatform platform;
    ProcessRequest request;
    request.program = shell;
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("i=1; while [ $i -le 12000 ]; do echo \"output line $i\"; "
                                        "i=$((i+1)); done")};
    request.captureOutput = true;
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    // The longer run gets 20 seconds before the test gives up.
    WaitForEnd(platform, start.id, 20000);
    ASSERT_FALSE(platform.IsProcessRunning(start.id));
    EXPECT_EQ(platform.ProcessOutputTail(start.id, 2),
              (QStringList{"output line 11999", "output line 12000"}));
    // Only whole lines, even where the end of a long output begins inside one.
    for (const QString& line : platform.ProcessOutputTail(start.id, 100000))
        EXPECT_TRUE(line.startsWith(QStringLiteral("output line "))) << line.toStdString();
}

TEST(QtPlatform, OnlyCapturedProcessesHaveOutput) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sh program";
    QtPlatform platform;
    ProcessRequest request;
    request.program = shell;
    request.arguments = {QStringLiteral("-c"), QStringLiteral(": nothing to say")};
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    // Without captureOutput no output is kept, and an id never started gives an empty list too.
    EXPECT_TRUE(platform.ProcessOutputTail(start.id, 5).isEmpty());
    EXPECT_TRUE(platform.ProcessOutputTail(12345678, 5).isEmpty());
}
#endif

} // namespace
} // namespace bruitel
