// One running copy of the program per program folder: a second start on a folder in use is told
// so and may quit; a lock left by a copy that is no longer running does not stop a start.

#include "app/ProgramLock.h"

#include "TempFolder.h"
#include "qt/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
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

// A lock as another copy wrote it a minute before this start (a copy that has been running for
// a while): it names the copy's process, by its id and its program's name. No process holds the
// file open here, as on a disk that keeps no native file locks, so what the lock says is all
// that protects it: its age must not make it look left behind.
TEST_F(ProgramLockTest, ALockOfARunningCopyIsKeptHoweverOldAndOneOfAnEndedCopyIsTakenOver) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the stand-in copy is found by its process's program under /proc";
#else
    // The lock's form, as this system's lock files write it.
    QByteArray model;
    {
        QLockFile lock(lockPath());
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        model = file.readAll();
    }
    // The lock of a copy running as process `pid` of the program named `program`, last written
    // a minute ago.
    const auto writeLockOf = [&](qint64 pid, const QByteArray& program) {
        QList<QByteArray> lines = model.split('\n');
        ASSERT_GE(lines.size(), 3);
        lines[0] = QByteArray::number(pid);
        lines[1] = program;
        {
            QFile file(lockPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lines.join('\n'));
        }
        const fs::path path = temp.path() / ProgramLockFileName;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(60));
    };

    // The other copy: a process that runs for the whole test, with its program's name as the
    // system gives it.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("300")});
    ASSERT_TRUE(running.waitForStarted(10000));
    const QByteArray program = QFile::encodeName(
        QFileInfo(
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(running.processId())).symLinkTarget())
            .fileName());
    ASSERT_FALSE(program.isEmpty());
    // A copy that ended since it wrote its lock (a crash).
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));

    struct Case {
        const char* copy;
        qint64 pid;
        bool running;
    };
    for (const Case& c :
         {Case{"running", running.processId(), true}, Case{"ended", endedPid, false}}) {
        SCOPED_TRACE(c.copy);
        writeLockOf(c.pid, program);
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        file.close();

        FakePlatform second;
        if (c.running)
            second.expectMessage(expectedText(false), MessageAnswer::No);
        const ProgramLock lock = LockProgramFolder(second, temp.path());
        EXPECT_FALSE(lock.Quit);
        if (c.running) {
            EXPECT_FALSE(lock.Held) << "the running copy's lock was taken over";
            ASSERT_EQ(second.messages.size(), 1u);
            // The running copy's lock stays as it wrote it.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), written);
            file.close();
        } else {
            EXPECT_TRUE(lock.Held);
            EXPECT_TRUE(second.messages.empty());
        }
    }
    running.kill();
    running.waitForFinished(10000);
#endif
}

} // namespace
} // namespace bruitel
