#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

namespace bruitel {

// Reads the next message box that the real platform opens, without blocking the test: from its
// construction it watches for a modal QMessageBox, records its texts and buttons, then clicks
// the button captioned `press` (compared without its "&"), or closes the box when no button is
// captioned so. It gives up watching after `timeoutMs`; a modal window that is not a message box
// is closed at that time, so a test never hangs on it.
class MessageBoxReader {
public:
    explicit MessageBoxReader(QString press = {}, int timeoutMs = 10000);

    bool seen = false;
    QString text;
    QString title;
    QStringList buttons; // captions without "&", sorted
    bool onTop = false;  // kept above other windows

private:
    void poll();

    QString m_press;
    QTimer m_poll;
    int m_ticksLeft;
};

} // namespace bruitel
