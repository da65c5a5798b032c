// The start of the system's text editor: the file as one argument, never through a shell.

#include "platform/QtPlatform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace bruitel {
namespace {

// The path holds spaces, a single quote, a command substitution, an ampersand and double quotes; a
// shell would split or act on any of them, so the path arriving unchanged shows it never went
// through one.
const QString AwkwardFile =
    QStringLiteral("/tmp/level editor/sound/LevelSFX Creator/it's $(true); a&b \"x\"/Sounds.txt");

TEST(TextEditorRequest, TheFileIsTheLastArgumentAsItIs) {
    // The window style is passed through to the request, but it must not change the program or its
    // arguments.
    for (const WindowStyle style : {WindowStyle::Normal, WindowStyle::Maximized}) {
        const ProcessRequest request = TextEditorRequest(AwkwardFile, style);
        EXPECT_EQ(request.style, style);
        ASSERT_FALSE(request.arguments.isEmpty());
        // On Windows the slashes become backslashes; elsewhere the path comes back unchanged,
        // which is why the other two branches compare with AwkwardFile itself.
        EXPECT_EQ(request.arguments.back(), QDir::toNativeSeparators(AwkwardFile));
        EXPECT_FALSE(request.captureOutput);
#if defined(Q_OS_WIN)
        // Only the file name is fixed; the folder in front of notepad.exe is not compared.
        EXPECT_TRUE(request.program.endsWith(QStringLiteral("\\notepad.exe"), Qt::CaseInsensitive));
        EXPECT_EQ(request.arguments.size(), 1);
#elif defined(Q_OS_MACOS)
        EXPECT_EQ(request.program, QStringLiteral("open"));
        EXPECT_EQ(request.arguments, (QStringList{QStringLiteral("-t"), AwkwardFile}));
#else
        EXPECT_EQ(request.program, QStringLiteral("xdg-open"));
        EXPECT_EQ(request.arguments, QStringList{AwkwardFile});
#endif
    }
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)

// PATH replaced for one test, and put back.
class PathOverride {
public:
    // Saving in the constructor and restoring in the destructor puts PATH back even when an ASSERT
    // leaves the test early.
    explicit PathOverride(const QString& path) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// With PATH naming only an empty folder, xdg-open cannot be found, and the start must fail with a
// message instead of running anything.
TEST(QtPlatformTextEditor, NoEditorOnThePathIsSaidPlainly) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const PathOverride path(empty.path());
    QtPlatform platform;
    const ProcessStart started = platform.StartTextEditor(AwkwardFile, WindowStyle::Maximized);
    EXPECT_FALSE(started.started);
    EXPECT_EQ(started.error, QStringLiteral("No text editor was found (xdg-open)."));
    // The language is read at each call: the same failure, asked again after the switch, is said
    // in French.
    platform.SetLanguage(DisplayLanguage::French);
    EXPECT_EQ(platform.StartTextEditor(AwkwardFile, WindowStyle::Normal).error,
              QStringLiteral("Aucun éditeur de texte n'a été trouvé (xdg-open)."));
}

TEST(QtPlatformTextEditor, TheEditorGetsThePathAsOneArgument) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString record = bin.filePath(QStringLiteral("arguments.txt"));
    // A stand-in for the desktop's opener that writes down what it was given.
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The script writes its argument count and its first argument, one per line, to a temporary
    // file beside itself and then renames it, so the record appears only once it is complete and
    // the wait below never reads half of it.
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" '" +
                 QFile::encodeName(record) + "'\n");
    opener.close();
    // Without the owner's execute bit the start could not run the script.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The script's folder comes first so its xdg-open is the one found; /usr/bin and /bin stay so
    // that mv, which the script calls, can still be found.
    const PathOverride path(bin.path() + QStringLiteral(":/usr/bin:/bin"));
    QtPlatform platform;
    const ProcessStart started = platform.StartTextEditor(AwkwardFile, WindowStyle::Normal);
    ASSERT_TRUE(started.started) << started.error.toStdString();

    // The editor starts on its own, so the record is polled every 20 ms for up to 10 s.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile written(record);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A count of 1 shows the whole path came as one argument, not split at its spaces.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("1\n") + AwkwardFile + "\n");
}

#endif

} // namespace
} // namespace bruitel
