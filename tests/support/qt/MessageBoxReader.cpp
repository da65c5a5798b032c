/*
 * Polls every 10 ms for the active modal widget. Once it is a QMessageBox, polling stops and the
 * box's text, title, stay-on-top flag and sorted captions (with "&" removed) are recorded. Then
 * the button whose caption matches is clicked, or the box is closed when none matches.
 */
#include "qt/MessageBoxReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace bruitel {

namespace {
constexpr int PollMs = 10;
}

MessageBoxReader::MessageBoxReader(QString press, int timeoutMs)
    : m_press(std::move(press)), m_ticksLeft(timeoutMs / PollMs) {
    m_poll.setInterval(PollMs);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
}

void MessageBoxReader::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        if (--m_ticksLeft <= 0) {
            m_poll.stop();
            if (modal != nullptr)
                modal->close();
        }
        return;
    }
    m_poll.stop();
    seen = true;
    text = box->text();
    title = box->windowTitle();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    QAbstractButton* toPress = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        const QString caption = button->text().remove(u'&');
        buttons << caption;
        if (caption == m_press)
            toPress = button;
    }
    buttons.sort();
    if (toPress != nullptr)
        toPress->click();
    else
        box->close();
}

} // namespace bruitel
