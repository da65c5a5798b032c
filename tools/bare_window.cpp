// A bare Qt Widgets window with a 370-row list: the yardstick the program's start-up is
// measured against (tools/measure-startup.sh). With BRUITEL_EXIT_ON_FIRST_PAINT set it ends
// as soon as its window has been painted once, as the program does.

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <cstdlib>

namespace {

class ExitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the whole window is painted and flushed, not inside the first paint event.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QListWidget list;
    for (int row = 0; row < 370; ++row)
        list.addItem(QStringLiteral("Sound %1").arg(row));
    // The size of the window, "WIDTHxHEIGHT" as first argument (640x480 by default).
    QSize size(640, 480);
    if (argc > 1) {
        const QStringList parts = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('x'));
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    list.resize(size);
    if (qEnvironmentVariableIsSet("BRUITEL_EXIT_ON_FIRST_PAINT"))
        app.installEventFilter(new ExitOnFirstPaint(&app));
    list.show();
    return app.exec();
}
