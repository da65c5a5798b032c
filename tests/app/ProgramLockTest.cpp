// One running copy of the program per program folder: a second start on a folder in use is told
// so and may quit; a lock left by a copy that is no longer running does not stop a start.

#include "app/ProgramLock.h"

#include "TempFolder.h"
#include "qt/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <future>

namespace bruitel {
namespace {

namespace fs = std::filesystem;

class ProgramLockTest : public ::testing::Test {
protected:
    QString lockPath() const {
        return QString::fromStdString((temp.path() / ProgramLockFileName).string());
    }
    void writeParameterLanguage(const char* language) {
        std::ofstream(temp.path() / "Bruitel.par", std::ios::binary)
            << "\"C:\\\"\r\n\"C:\\trle\\\"\r\n\"ca\"\r\n\"CASTLE\"\r\n\"" << language << "\"\r\n";
    }
    QString expectedText(bool french) const {
        const QString folder =
            QDir::toNativeSeparators(QString::fromStdString(temp.path().string()));
        return french ? QString::fromUtf8("Une autre copie de Bruitel fonctionne déjà sur le "
                                          "répertoire\n") +
                            folder +
                            QString::fromUtf8("\nDeux copies sur le même répertoire écraseraient "
                                              "mutuellement leurs modifications.\nQuitter cette "
                                              "copie ?")
                      : "Another copy of Bruitel is already running on the folder\n" + folder +
                            "\nTwo copies on the same folder would write over each other's "
                            "changes.\nQuit this copy?";
    }

    FakePlatform platform;
    testing_support::TempFolder temp;
};

TEST_F(ProgramLockTest, TheFirstCopyHoldsTheLockUntilItEnds) {
    {
        const ProgramLock lock = LockProgramFolder(platform, temp.path());
        EXPECT_FALSE(lock.Quit);
        ASSERT_TRUE(lock.Held);
        EXPECT_TRUE(QFile::exists(lockPath()));
        EXPECT_TRUE(platform.messages.empty());
    }
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(ProgramLockTest, ASecondStartIsToldAndMayQuitOrGoOn) {
    QLockFile first(lockPath());
    ASSERT_TRUE(first.tryLock(0)); // a running copy

    platform.expectMessage(expectedText(false), MessageAnswer::Yes);
    const ProgramLock quit = LockProgramFolder(platform, temp.path());
    EXPECT_TRUE(quit.Quit);
    EXPECT_FALSE(quit.Held);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Bruitel"));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);

    // In French when the parameter file says so; No goes on without the lock.
    writeParameterLanguage("F");
    platform.expectMessage(expectedText(true), MessageAnswer::No);
    const ProgramLock goOn = LockProgramFolder(platform, temp.path());
    EXPECT_FALSE(goOn.Quit);
    EXPECT_FALSE(goOn.Held);
    EXPECT_EQ(platform.language, DisplayLanguage::French);
    EXPECT_TRUE(first.isLocked()); // the first copy keeps its lock
}

// The start tries the lock on a thread of its own while the window is built, and asks on the
// window's thread.
TEST_F(ProgramLockTest, TriedOnAnotherThreadAndAskedOnThisOne) {
    {
        ProgramLock tried = std::async(std::launch::async, TryLockProgramFolder, temp.path()).get();
        ASSERT_TRUE(tried.Held);
        EXPECT_FALSE(tried.HeldElsewhere);
        const ProgramLock lock = AskWhenHeldElsewhere(platform, temp.path(), std::move(tried));
        EXPECT_TRUE(lock.Held);
        EXPECT_FALSE(lock.Quit);
        EXPECT_TRUE(platform.messages.empty());
        QLockFile second(lockPath());
        EXPECT_FALSE(second.tryLock(0)); // held for this copy after its thread ended
    }
    EXPECT_FALSE(QFile::exists(lockPath())); // and let go on this thread

    QLockFile first(lockPath());
    ASSERT_TRUE(first.tryLock(0)); // a running copy
    ProgramLock tried = std::async(std::launch::async, TryLockProgramFolder, temp.path()).get();
    EXPECT_FALSE(tried.Held);
    EXPECT_TRUE(tried.HeldElsewhere);
    EXPECT_TRUE(platform.messages.empty()); // nothing asked off the window's thread
    platform.expectMessage(expectedText(false), MessageAnswer::Yes);
    EXPECT_TRUE(AskWhenHeldElsewhere(platform, temp.path(), std::move(tried)).Quit);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(ProgramLockTest, ALockLeftByACopyThatIsGoneDoesNotStopTheStart) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stand-in process is a POSIX shell";
#else
    // A lock as a copy writes it, naming a process that has ended since (a crash).
    QByteArray content;
    {
        QLockFile model(lockPath());
        ASSERT_TRUE(model.tryLock(0));
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    ASSERT_GT(deadPid, 0);
    QByteArray stale = content;
    stale.replace(0, stale.indexOf('\n'), QByteArray::number(deadPid));
    {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(stale);
    }

    const ProgramLock lock = LockProgramFolder(platform, temp.path());
    EXPECT_FALSE(lock.Quit);
    EXPECT_TRUE(lock.Held);
    EXPECT_TRUE(platform.messages.empty());
#endif
}

} // namespace
} // namespace bruitel
