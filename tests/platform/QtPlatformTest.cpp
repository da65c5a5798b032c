#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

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

// What a message box showed, read while it is open; then the button captioned `press` is
// clicked (or the box closed when none is).
struct ShownBox {
    QString title;
    QStringList buttons; // captions without their "&", sorted
};

ShownBox ShowAndPress(QtPlatform& platform, MessageButtons buttons, const QString& press,
                      MessageAnswer& answer) {
    ShownBox shown;
    QTimer poll;
    poll.setInterval(10);
    QDeadlineTimer deadline(10000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            if (deadline.hasExpired() && modal != nullptr)
                modal->close();
            return;
        }
        poll.stop();
        shown.title = box->windowTitle();
        QAbstractButton* toPress = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            const QString caption = button->text().remove(u'&');
            shown.buttons << caption;
            if (caption == press)
                toPress = button;
        }
        shown.buttons.sort();
        if (toPress != nullptr)
            toPress->click();
        else
            box->close();
    });
    poll.start();
    answer = platform.ShowMessage(QStringLiteral("Remove sample [door1]"),
                                  QStringLiteral("Remove sample"), MessageIcon::Question, buttons);
    return shown;
}

struct ButtonsCase {
    DisplayLanguage language;
    MessageButtons buttons;
    QStringList captions; // sorted
    const char* press;
    MessageAnswer answer;
};

class MessageBoxButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(MessageBoxButtonsTest, ButtonsSpeakTheProgramsLanguage) {
    const ButtonsCase& c = GetParam();
    QtPlatform platform;
    platform.SetLanguage(c.language);
    MessageAnswer answer = MessageAnswer::Ok;
    const ShownBox shown = ShowAndPress(platform, c.buttons, QString::fromUtf8(c.press), answer);
    EXPECT_EQ(shown.title, QStringLiteral("Remove sample"));
    EXPECT_EQ(shown.buttons, c.captions);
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
                    MessageAnswer::Ok}));

TEST(QtPlatform, MessageBoxButtonsFollowALanguageChange) {
    QtPlatform platform;
    MessageAnswer answer = MessageAnswer::Ok;
    platform.SetLanguage(DisplayLanguage::French);
    EXPECT_EQ(ShowAndPress(platform, MessageButtons::YesNo, QStringLiteral("Oui"), answer).buttons,
              (QStringList{"Non", "Oui"}));
    EXPECT_EQ(answer, MessageAnswer::Yes);
    platform.SetLanguage(DisplayLanguage::English);
    EXPECT_EQ(ShowAndPress(platform, MessageButtons::YesNo, QStringLiteral("Yes"), answer).buttons,
              (QStringList{"No", "Yes"}));
    EXPECT_EQ(answer, MessageAnswer::Yes);
}

TEST(QtPlatform, PlaySampleOfMissingFileFails) {
    QtPlatform platform;
    QTemporaryDir dir;
    EXPECT_FALSE(platform.PlaySample(dir.filePath(QStringLiteral("missing.wav"))));
    platform.StopSample(); // stopping with nothing loaded is harmless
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
