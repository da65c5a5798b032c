// The playback library: the sample player on Qt Multimedia, loaded by the program at the
// first play (see platform/SamplePlayer.h).
//
// A play reads the file with the program's own wave reader and feeds the sound from memory to a
// QAudioSink. Both happen on the player's own thread: opening an audio output can wait on the
// system's sound server, and a file can be large or on a slow disk, and neither may hold up the
// window. The caller's thread only posts requests and receives failure reports.

#include "common/WavReader.h"
#include "platform/SamplePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

using bruitel::PlayFailure;

// What the player and its thread share. It outlives the player when the thread does.
struct Shared {
    // The number of the newest Play or Stop: a request with another number is out of date.
    std::atomic<quint64> latest{0};
    std::mutex mutex; // guards receiver
    // Lives on the caller's thread and receives the failure reports; null once the player is
    // gone.
    QObject* receiver = nullptr;
    // Called on the receiver's thread with the number of the failed play.
    std::function<void(quint64, PlayFailure)> deliver;
};

std::filesystem::path PathOf(const QString& file) {
#ifdef Q_OS_WIN
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

// The samples as the bytes of `format`'s sample format (16-bit or float; native byte order, as
// Qt Multimedia takes them). Empty for any other sample format.
QByteArray SampleBytes(const std::vector<std::int16_t>& samples, const QAudioFormat& format) {
    if (format.sampleFormat() == QAudioFormat::Int16) {
        return QByteArray(reinterpret_cast<const char*>(samples.data()),
                          static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    }
    if (format.sampleFormat() == QAudioFormat::Float) {
        std::vector<float> values(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            values[i] = static_cast<float>(samples[i]) / 32768.0f;
        return QByteArray(reinterpret_cast<const char*>(values.data()),
                          static_cast<qsizetype>(values.size() * sizeof(float)));
    }
    return {};
}

// Lives on the playback thread: reads the file, opens the audio output and plays.
class PlaybackWorker final : public QObject {
public:
    explicit PlaybackWorker(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    // The thread deletes what release() left for deletion when it finishes.
    ~PlaybackWorker() override { release(); }

    void play(quint64 id, const QString& file) {
        if (!current(id))
            return; // a newer play or a stop came meanwhile
        release();
        const bruitel::WavRead read = bruitel::ReadWavFile(PathOf(file));
        if (!read.ok())
            return report(id, PlayFailure::File);
        if (!current(id))
            return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return report(id, PlayFailure::NoAudioOutput);

        QAudioFormat format;
        format.setSampleRate(static_cast<int>(read.Sound.SampleRate));
        format.setChannelCount(read.Sound.Channels);
        format.setSampleFormat(QAudioFormat::Int16);
        QByteArray bytes;
        if (device.isFormatSupported(format)) {
            bytes = SampleBytes(read.Sound.Samples, format);
        } else {
            // An output that cannot take the file's rate or channels gets its own format, in
            // 16-bit or float samples where it takes them.
            format = device.preferredFormat();
            for (const QAudioFormat::SampleFormat sampleFormat :
                 {QAudioFormat::Int16, QAudioFormat::Float}) {
                QAudioFormat candidate = format;
                candidate.setSampleFormat(sampleFormat);
                if (device.isFormatSupported(candidate)) {
                    format = candidate;
                    break;
                }
            }
            const std::optional<bruitel::WavSound> converted = bruitel::ConvertWavSound(
                read.Sound, static_cast<std::uint32_t>(format.sampleRate()),
                static_cast<std::uint16_t>(format.channelCount()));
            if (converted)
                bytes = SampleBytes(converted->Samples, format);
        }
        if (bytes.isEmpty())
            return report(id, PlayFailure::Output);

        // No parent: Qt gives the sink's parent to the sink's own back end as well, which a
        // parent's deletion then deletes twice. release() deletes the sink.
        auto* sink = new QAudioSink(device, format);
        auto* buffer = new QBuffer(sink);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        connect(sink, &QAudioSink::stateChanged, this,
                [this, sink, id](QAudio::State state) { stateChanged(sink, id, state); });
        m_sink = sink;
        sink->start(buffer);
        if (m_sink == sink && sink->state() == QAudio::StoppedState)
            stateChanged(sink, id, QAudio::StoppedState);
    }

    void stop() { release(); }

private:
    bool current(quint64 id) const { return m_shared->latest.load() == id; }

    void report(quint64 id, PlayFailure why) {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->receiver == nullptr)
            return;
        QMetaObject::invokeMethod(
            m_shared->receiver, [shared = m_shared, id, why] { shared->deliver(id, why); },
            Qt::QueuedConnection);
    }

    void stateChanged(QAudioSink* sink, quint64 id, QAudio::State state) {
        // The sink stops by itself only on an error; at the end of the sound it goes idle and
        // is kept until the next play or stop, so the output plays what it still holds.
        if (sink != m_sink || state != QAudio::StoppedState || sink->error() == QAudio::NoError)
            return;
        release();
        report(id, PlayFailure::Output);
    }

    // Silences and drops the sink of the play under way.
    void release() {
        QAudioSink* sink = std::exchange(m_sink, nullptr);
        if (sink == nullptr)
            return;
        sink->disconnect(this);
        sink->reset(); // drops what the output still holds, so the sound ends now
        sink->stop();
        sink->deleteLater(); // it may be inside its own signal
    }

    std::shared_ptr<Shared> m_shared;
    QAudioSink* m_sink = nullptr;
};

// The playback thread: runs its event loop, then deletes the worker on this same thread.
class PlaybackThread final : public QThread {
public:
    explicit PlaybackThread(PlaybackWorker* worker) : m_worker(worker) {}

protected:
    void run() override {
        exec();
        delete m_worker;
    }

private:
    PlaybackWorker* m_worker;
};

class QtSamplePlayer final : public bruitel::SamplePlayer {
public:
    QtSamplePlayer() : m_shared(std::make_shared<Shared>()) {
        m_shared->receiver = &m_receiver;
        m_shared->deliver = [this](quint64 id, PlayFailure why) { reported(id, why); };
        m_worker = new PlaybackWorker(m_shared);
        m_thread = new PlaybackThread(m_worker);
        m_thread->setObjectName(QStringLiteral("Bruitel playback"));
        m_worker->moveToThread(m_thread);
        m_thread->start();
    }

    ~QtSamplePlayer() override {
        {
            const std::lock_guard lock(m_shared->mutex);
            m_shared->receiver = nullptr;
        }
        ++m_shared->latest; // what is still queued plays no more
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
        m_thread->quit();
        // A thread held up by the audio system is left to the end of the process rather than
        // holding up this one.
        if (m_thread->wait(QDeadlineTimer(2000)))
            delete m_thread;
    }

    void Play(const QString& file, std::function<void(PlayFailure)> failed) override {
        const quint64 id = ++m_shared->latest;
        m_failed = std::move(failed);
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, id, file] { worker->play(id, file); },
            Qt::QueuedConnection);
    }

    void Stop() override {
        ++m_shared->latest;
        m_failed = {};
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
    }

private:
    void reported(quint64 id, PlayFailure why) {
        if (id != m_shared->latest.load() || !m_failed)
            return;
        const std::function<void(PlayFailure)> failed = std::exchange(m_failed, {});
        failed(why);
    }

    std::shared_ptr<Shared> m_shared;
    QObject m_receiver;
    PlaybackWorker* m_worker = nullptr;
    PlaybackThread* m_thread = nullptr;
    std::function<void(PlayFailure)> m_failed;
};

} // namespace

extern "C" Q_DECL_EXPORT bruitel::SamplePlayer* bruitel_make_sample_player_2() {
    return new QtSamplePlayer;
}
