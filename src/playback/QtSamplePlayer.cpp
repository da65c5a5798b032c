// The playback library: the sample player on Qt Multimedia, loaded by the program at the
// first play (see platform/SamplePlayer.h).

#include "platform/SamplePlayer.h"

#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

namespace {

class QtSamplePlayer final : public bruitel::SamplePlayer {
public:
    QtSamplePlayer() {
        QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect, [this] {
            if (m_effect.status() == QSoundEffect::Error && m_decodeFailed)
                m_decodeFailed();
        });
    }

    bool Play(const QString& file, std::function<void()> decodeFailed) override {
        m_decodeFailed = {};
        // The source is loaded afresh at every play (also the same file again), so every play
        // learns whether the file can be decoded.
        m_effect.stop();
        m_effect.setSource(QUrl());
        m_effect.setSource(QUrl::fromLocalFile(file));
        if (m_effect.status() == QSoundEffect::Error)
            return false;
        m_decodeFailed = std::move(decodeFailed);
        m_effect.play();
        return true;
    }

    void Stop() override {
        m_decodeFailed = {};
        m_effect.stop();
    }

private:
    QSoundEffect m_effect;
    std::function<void()> m_decodeFailed;
};

} // namespace

extern "C" Q_DECL_EXPORT bruitel::SamplePlayer* bruitel_make_sample_player() {
    return new QtSamplePlayer;
}
