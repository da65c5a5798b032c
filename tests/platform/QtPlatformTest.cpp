#include "platform/QtPlatform.h"

#include "WavWriter.h"
#include "qt/MessageBoxReader.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace bruitel {
namespace {

struct FilterCase {
    const char* filter;
    bool caseInsensitive;
    const char* expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.filter << (c.caseInsensitive ? "\" any case" : "\"");
}

class ToQtFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ToQtFilterTest, Converts) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(ToQtFilter(QString::fromUtf8(c.filter), c.caseInsensitive).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ToQtFilterTest,
    ::testing::Values(
        FilterCase{"Level editor|winroomedit.exe;ngle.exe", false,
                   "Level editor (winroomedit.exe ngle.exe)"},
        FilterCase{"Level editor|winroomedit.exe;ngle.exe", true,
                   "Level editor ([wW][iI][nN][rR][oO][oO][mM][eE][dD][iI][tT].[eE][xX][eE] "
                   "[nN][gG][lL][eE].[eE][xX][eE])"},
        FilterCase{"Exchange|*.tox|Backup|*.tob", false, "Exchange (*.tox);;Backup (*.tob)"},
        FilterCase{"Samples|*.wav", true, "Samples (*.[wW][aA][vV])"},
        FilterCase{"Digits|file_01?.t2x", true, "Digits ([fF][iI][lL][eE]_01?.[tT]2[xX])"},
        FilterCase{"Nothing after the bar|", false, "Nothing after the bar (*)"},
        FilterCase{"Only a description", false, "Only a description (*)"},
        FilterCase{"", true, ""}));

// The case-insensitive pattern must work in Qt's own wildcard matching, which the file
// dialog uses to filter names.
TEST(ToQtFilter, CaseInsensitivePatternMatchesEveryLetterCase) {
    const QString filter = ToQtFilter(QStringLiteral("Level editor|ngle.exe"), true);
    const QRegularExpression parts(QStringLiteral("\\((.*)\\)$"));
    const QString pattern = parts.match(filter).captured(1);
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const char* name : {"ngle.exe", "NGLE.EXE", "Ngle.Exe"})
        EXPECT_TRUE(re.match(QString::fromUtf8(name)).hasMatch()) << name;
    EXPECT_FALSE(re.match(QStringLiteral("ngle.exe.bak")).hasMatch());
    EXPECT_FALSE(re.match(QStringLiteral("tomb4.exe")).hasMatch());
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
    const MessageBoxReader box(QString::fromUtf8(c.press));
    const MessageAnswer answer = ShowQuestion(platform, c.buttons);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Remove sample"));
    EXPECT_EQ(box.text, QStringLiteral("Remove sample [door1]"));
    EXPECT_EQ(box.buttons, c.captions);
    EXPECT_EQ(answer, c.answer);
}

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
    EXPECT_FALSE(
        platform.PlaySample(dir.filePath(QStringLiteral("missing.wav")), [&] { reported = true; }));
    platform.StopSample(); // stopping with nothing loaded is harmless
    EXPECT_FALSE(reported);
}

// Runs the event loop until `done` or `ms` have passed; true when done.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Sample files for the player: a wave file it plays, and files it cannot decode.
class QtPlatformPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testing::WriteWavFile(path("good.wav"), {}).ok());
        ASSERT_TRUE(testing::WriteBytesFile(path("text.wav"), std::string(200, 'x')).ok());
        // a RIFF file that is not a wave
        std::string riff = testing::MakeWavBytes({});
        riff.replace(8, 4, "AVI ");
        ASSERT_TRUE(testing::WriteBytesFile(path("movie.wav"), riff).ok());
    }
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Plays a file; true when the player says, at once or later, that it cannot play it.
    bool reportedUnplayable(const char* name) {
        int reports = 0;
        const bool played = platform.PlaySample(file(name), [&] { ++reports; });
        if (!played)
            return true;
        const bool reported = ProcessEventsUntil([&] { return reports > 0; }, 5000);
        ProcessEventsUntil([] { return false; }, 100); // and no second report
        EXPECT_LE(reports, 1) << name;
        return reported;
    }

    QTemporaryDir dir;
    QtPlatform platform;
};

TEST_F(QtPlatformPlayback, FileTheSystemCannotDecodeIsReported) {
    for (const char* name : {"text.wav", "movie.wav"})
        EXPECT_TRUE(reportedUnplayable(name)) << name;
    // the same file again is decoded again, and reported again
    EXPECT_TRUE(reportedUnplayable("text.wav"));
}

TEST_F(QtPlatformPlayback, WaveFilePlaysWithoutAReport) {
    int reports = 0;
    EXPECT_TRUE(platform.PlaySample(file("good.wav"), [&] { ++reports; }));
    ProcessEventsUntil([] { return false; }, 500);
    EXPECT_EQ(reports, 0);
    platform.StopSample();
}

TEST_F(QtPlatformPlayback, NewPlayOrStopDropsTheReportOfThePlayBefore) {
    int dropped = 0;
    int kept = 0;
    ASSERT_TRUE(platform.PlaySample(file("text.wav"), [&] { ++dropped; }));
    EXPECT_TRUE(platform.PlaySample(file("good.wav"), [&] { ++kept; }));
    ASSERT_TRUE(platform.PlaySample(file("movie.wav"), [&] { ++dropped; }));
    platform.StopSample();
    ProcessEventsUntil([] { return false; }, 500);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(kept, 0);
}

TEST(QtPlatform, BusyCursorIsAStateNotAStack) {
    QtPlatform platform;
    platform.SetBusyCursor(true);
    platform.SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    platform.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPlatform, ClipboardTakesText) {
    QtPlatform platform;
    platform.ClipboardClear();
    platform.ClipboardSetText(QStringLiteral("DOOR_OPEN:   door1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DOOR_OPEN:   door1"));
}

TEST(QtPlatform, ScreenSizeIsPositive) {
    QtPlatform platform;
    const QSize size = platform.ScreenSize();
    EXPECT_GT(size.width(), 0);
    EXPECT_GT(size.height(), 0);
}

TEST(QtPlatform, ProcessThatCannotStartReportsWhy) {
    QtPlatform platform;
    QTemporaryDir dir;
    ProcessRequest request;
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
    EXPECT_TRUE(platform.IsProcessRunning(QCoreApplication::applicationPid()));
    ProcessRequest request;
    request.program = sleep;
    request.arguments = {QStringLiteral("0.3")};
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    EXPECT_TRUE(platform.IsProcessRunning(start.id));
    QDeadlineTimer deadline(10000);
    while (platform.IsProcessRunning(start.id) && !deadline.hasExpired())
        QThread::msleep(20);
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
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("pwd > \"$0\".tmp && mv \"$0\".tmp \"$0\""),
                         QStringLiteral("where.txt")};
    request.workingFolder = dir.path();
    const ProcessStart start = platform.StartProcess(request);
    ASSERT_TRUE(start.started) << start.error.toStdString();
    QFile where(dir.filePath(QStringLiteral("where.txt")));
    QDeadlineTimer deadline(10000);
    while (!where.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(where.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(where.readAll()).trimmed()).canonicalPath(),
              QDir(dir.path()).canonicalPath());
}
#endif

} // namespace
} // namespace bruitel
