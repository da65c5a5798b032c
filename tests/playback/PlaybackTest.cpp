// The playback library through its player and through the real platform: files that hold no
// playable sound are reported, whatever their bytes, and no file, no sequence of plays and stops
// and no missing audio output holds up the window's thread. These tests run under a ctest
// timeout, so a play that blocks fails them instead of hanging the run.

#include "app/FmSFX.h"
#include "platform/QtPlatform.h"
#include "platform/SamplePlayer.h"
#include "widgets/SamplePlayback.h"

#include "TempFolder.h"
#include "WavWriter.h"
#include "qt/MessageBoxReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bruitel {

void PrintTo(PlayFailure why, std::ostream* os) {
    switch (why) {
    case PlayFailure::File:
        *os << "File";
        return;
    case PlayFailure::NoAudioOutput:
        *os << "NoAudioOutput";
        return;
    case PlayFailure::Output:
        *os << "Output";
        return;
    }
    *os << "PlayFailure " << static_cast<int>(why);
}

namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` or `ms` have passed; true when done.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

QString PlaybackLibrary() {
    return QStringLiteral(BRUITEL_PLAYBACK_LIBRARY);
}

QString QtPath(const fs::path& file) {
    return QString::fromStdString(file.string());
}

std::string WithBytes(std::string bytes, std::size_t at, const std::string& replacement) {
    bytes.replace(at, replacement.size(), replacement);
    return bytes;
}

struct SampleCase {
    const char* name;
    std::string bytes;
    bool playable; // holds a sound the player can play
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

// A generated sample in the level editor's format: a 44-byte header, then 1102 frames.
const std::string Good = testing::MakeWavBytes({});

std::vector<SampleCase> SampleCases() {
    const std::string fmt = Good.substr(12, 24);
    const std::string data = Good.substr(36);
    return {
        {"empty", "", false},
        {"tiny", "RI", false},
        {"short001", Good.substr(0, 20), false}, // the demo's 20-byte sample
        {"header_only", WithBytes(Good.substr(0, 44), 40, std::string(4, '\0')), false},
        {"cut_in_header", Good.substr(0, 42), false},
        {"huge_format_chunk", WithBytes(Good, 16, "\xF0\xFF\xFF\xFF"), false},
        {"huge_chunk_before_data",
         Good.substr(0, 36) + "LIST\xFF\xFF\xFF\x7F" + "INFO" + Good.substr(36), false},
        {"text", std::string(300, 'x'), false},
        {"riff_not_wave", WithBytes(Good, 8, "AVI "), false},
        {"adpcm", WithBytes(Good, 20, "\x02"), false},
        {"cut_in_data", Good.substr(0, 44 + 101), true},
        {"data_stated_as_4_gib", WithBytes(Good, 40, "\xFF\xFF\xFF\xFF"), true},
        {"data_before_format", Good.substr(0, 12) + data + fmt, true},
        {"list_chunk", testing::MakeWavBytes({.ListChunkBeforeData = true}), true},
        {"stereo_44100", testing::MakeWavBytes({.Channels = 2, .SampleRate = 44100}), true},
    };
}

// What a play gave: no report, or the one report's reason.
struct Outcome {
    int reports = 0;
    std::optional<PlayFailure> reason;
};

// Plays `file` and waits for its report; a play with no report after `quietMs` has sound.
Outcome PlayAndWait(SamplePlayer& player, const QString& file, int quietMs = 500) {
    Outcome outcome;
    player.Play(file, [&outcome](PlayFailure why) {
        ++outcome.reports;
        outcome.reason = why;
    });
    ProcessEventsUntil([&] { return outcome.reports > 0; }, quietMs);
    ProcessEventsUntil([] { return false; }, 50); // and no second report
    player.Stop();
    return outcome;
}

// What a good sample gives on this machine: no report where there is an audio output, or the
// report that there is none.
const std::optional<PlayFailure>& GoodSampleOutcome() {
    static const std::optional<PlayFailure> outcome = [] {
        const testing_support::TempFolder folder("bruitel_playback");
        const fs::path file = folder.write("good.wav", Good);
        const std::unique_ptr<SamplePlayer> player = LoadSamplePlayer(PlaybackLibrary());
        return player ? PlayAndWait(*player, QtPath(file), 3000).reason
                      : std::optional<PlayFailure>(PlayFailure::Output);
    }();
    return outcome;
}

TEST(Playback, AGoodSamplePlaysOrIsReportedForWantOfAnAudioOutput) {
    const std::optional<PlayFailure>& outcome = GoodSampleOutcome();
    EXPECT_TRUE(!outcome || *outcome == PlayFailure::NoAudioOutput);
}

class PlaybackFiles : public ::testing::TestWithParam<SampleCase> {
protected:
    testing_support::TempFolder m_folder{"bruitel_playback"};
};

TEST_P(PlaybackFiles, PlaysOrReportsTheFileOnce) {
    const SampleCase& c = GetParam();
    const fs::path file = m_folder.write(std::string(c.name) + ".wav", c.bytes);
    const std::unique_ptr<SamplePlayer> player = LoadSamplePlayer(PlaybackLibrary());
    ASSERT_NE(player, nullptr);
    const Outcome outcome = PlayAndWait(*player, QtPath(file), c.playable ? 500 : 5000);
    if (c.playable) {
        EXPECT_EQ(outcome.reason, GoodSampleOutcome());
    } else {
        EXPECT_EQ(outcome.reason, PlayFailure::File);
    }
    EXPECT_LE(outcome.reports, 1);
}

INSTANTIATE_TEST_SUITE_P(Samples, PlaybackFiles, ::testing::ValuesIn(SampleCases()),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                             return std::string(info.param.name);
                         });

// Files for the sequences below: every case, and the good sample.
class PlaybackSequence : public ::testing::Test {
protected:
    void SetUp() override {
        for (const SampleCase& c : SampleCases())
            m_files.push_back(QtPath(m_folder.write(std::string(c.name) + ".wav", c.bytes)));
        m_good = QtPath(m_folder.write("good.wav", Good));
    }

    testing_support::TempFolder m_folder{"bruitel_playback"};
    std::vector<QString> m_files;
    QString m_good;
};

// Every file in turn, as fast as a user could click, with Stop between some of them: no call
// waits, only the last play's failure is reported, and the player still plays afterwards.
TEST_F(PlaybackSequence, BadFilesOneAfterAnotherWithStopsNeverHoldUpTheCaller) {
    QtPlatform platform(PlaybackLibrary());
    int earlier = 0;
    // The first play loads the library, which may take a moment; it is not timed.
    ASSERT_TRUE(platform.PlaySample(m_files.front(), [&] { ++earlier; }));

    qint64 slowest = 0;
    const auto timed = [&slowest](const std::function<void()>& call) {
        QElapsedTimer timer;
        timer.start();
        call();
        slowest = std::max(slowest, timer.elapsed());
    };
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            timed([&] { EXPECT_TRUE(platform.PlaySample(m_files[i], [&] { ++earlier; })); });
            if (i % 3 == round)
                timed([&] { platform.StopSample(); });
            QCoreApplication::processEvents(QEventLoop::AllEvents, i % 2 == 0 ? 0 : 5);
        }
    }
    int last = 0;
    timed([&] { EXPECT_TRUE(platform.PlaySample(m_files.front(), [&] { ++last; })); });
    EXPECT_TRUE(ProcessEventsUntil([&] { return last > 0; }, 5000));
    ProcessEventsUntil([] { return false; }, 300);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(earlier, 0);
    EXPECT_LT(slowest, 100) << "a play or a stop waited on the file or the audio system";

    // a stop right after a bad file drops its report
    timed([&] { EXPECT_TRUE(platform.PlaySample(m_files.front(), [&] { ++earlier; })); });
    timed([&] { platform.StopSample(); });
    ProcessEventsUntil([] { return false; }, 500);
    EXPECT_EQ(earlier, 0);

    // and the good sample plays as it did before the sequence
    int good = 0;
    EXPECT_TRUE(platform.PlaySample(m_good, [&] { ++good; }));
    ProcessEventsUntil([&] { return good > 0; }, 3000);
    EXPECT_EQ(good, GoodSampleOutcome() ? 1 : 0);
    platform.StopSample();
}

// A bad file, then at once a good one: the bad play's failure is no one's any more, whether the
// player finds it before the good play is asked for, meanwhile, or after. The good play gives
// what a good sample gives on this machine (sound, or the want of an audio output), never the
// bad file's fault. The event loop does not run between the two plays (a busy window), so a
// report of the bad play arrives only once the good play has started.
TEST_F(PlaybackSequence, ABadPlaysFailureIsNotHandedToTheGoodPlayAfterIt) {
    // A file found bad at once, and one that takes the player a while to read before it turns
    // out to hold no wave sound (32 MiB of zeros, a hole on the disk).
    const fs::path slow = m_folder.write("slow.wav", "");
    fs::resize_file(slow, 32u << 20);
    const QString badFiles[] = {QtPath(m_folder.write("bad.wav", std::string(300, 'x'))),
                                QtPath(slow)};
    const std::optional<PlayFailure>& goodOutcome = GoodSampleOutcome();
    const std::unique_ptr<SamplePlayer> player = LoadSamplePlayer(PlaybackLibrary());
    ASSERT_NE(player, nullptr);
    for (const QString& bad : badFiles) {
        // How long the bad play has before the good one: from none to long after its failure
        // was found and sent.
        for (const int gapMs : {0, 1, 2, 5, 20, 300}) {
            SCOPED_TRACE(::testing::Message() << QFileInfo(bad).fileName().toStdString() << ", "
                                              << gapMs << " ms before the good play");
            int badReports = 0;
            player->Play(bad, [&badReports](PlayFailure) { ++badReports; });
            QThread::msleep(static_cast<unsigned long>(gapMs));
            const Outcome good = PlayAndWait(*player, m_good, goodOutcome ? 5000 : 500);
            EXPECT_EQ(good.reason, goodOutcome);
            EXPECT_LE(good.reports, 1);
            EXPECT_EQ(badReports, 0);
        }
    }
}

// Several players at once, each dropped while its plays are still under way: the program's
// end never waits on a play either.
TEST_F(PlaybackSequence, APlayerDroppedDuringItsPlaysEndsAtOnce) {
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < 4; ++k) {
        QtPlatform platform(PlaybackLibrary());
        for (const QString& file : m_files)
            platform.PlaySample(file, [] { FAIL() << "report after the player was dropped"; });
        platform.PlaySample(m_good, [] {});
    }
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_LT(timer.elapsed(), 5000);
}

// The window's play command with the real platform: the last of a run of bad files, and a good
// file on a machine with no audio output, are said to be unplayable, in the window's language.
TEST_F(PlaybackSequence, TheWindowSaysThatASampleCannotBePlayed) {
    const fs::path folder = m_folder.path();
    // the folder as messages name it: the system's path with a closing separator
    const QString shownFolder = QDir::toNativeSeparators(QtPath(folder)) + QDir::separator();
    QtPlatform platform(PlaybackLibrary());
    for (const char* name : {"empty", "tiny", "huge_format_chunk"})
        PlaySample(platform, DisplayLanguage::English, folder, name);
    platform.StopSample();
    {
        const MessageBoxReader box(QStringLiteral("OK"));
        PlaySample(platform, DisplayLanguage::English, folder, "text");
        PlaySample(platform, DisplayLanguage::English, folder, "short001");
        ASSERT_TRUE(ProcessEventsUntil([&] { return box.seen; }, 10000));
        EXPECT_EQ(box.text,
                  QStringLiteral("The sample [short001.wav] cannot be played\nin ") + shownFolder);
        EXPECT_EQ(box.title, QStringLiteral("Play"));
        EXPECT_EQ(box.buttons, QStringList{"OK"});
    }
    {
        platform.SetLanguage(DisplayLanguage::French);
        const MessageBoxReader box(QStringLiteral("OK"), 1500);
        PlaySample(platform, DisplayLanguage::French, folder, "good");
        ProcessEventsUntil([&] { return box.seen; }, 1500);
        if (GoodSampleOutcome()) {
            EXPECT_TRUE(box.seen);
            EXPECT_EQ(box.text,
                      QString::fromUtf8("Le sample [good.wav] ne peut pas être joué\ndans ") +
                          shownFolder);
            EXPECT_EQ(box.title, QStringLiteral("Jouer"));
        } else {
            EXPECT_FALSE(box.seen) << box.text.toStdString();
        }
    }
    platform.StopSample();
}

} // namespace
} // namespace bruitel
