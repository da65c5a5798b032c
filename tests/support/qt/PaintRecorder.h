#pragma once

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

namespace bruitel {

// Records the text a label holds at each of its paints, to tell what the user saw of it.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel& label) : QObject(&label), m_label(label) {
        label.installEventFilter(this);
    }

    QStringList painted; // the label's text at each paint, in order

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_label && event->type() == QEvent::Paint)
            painted << m_label.text();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel& m_label;
};

} // namespace bruitel
