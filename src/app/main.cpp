#include "app/FmSFX.h"
#include "app/Wiring.h"
#include "common/qt/FolderText.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include <filesystem>

namespace {

// The program keeps its data files beside its executable.
std::filesystem::path ProgramFolder() {
    return bruitel::PathFromText(QCoreApplication::applicationDirPath());
}

// For tools/measure-startup.sh: with BRUITEL_EXIT_ON_FIRST_PAINT set, the program ends as soon
// as its first window has been painted.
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
#if defined(__linux__)
    // Wayland does not let a program place its windows: prefer X11 unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bruitel"));
    if (qEnvironmentVariableIsSet("BRUITEL_EXIT_ON_FIRST_PAINT"))
        app.installEventFilter(new ExitOnFirstPaint(&app));

    bruitel::QtPlatform platform;
    bruitel::FmSFX form(platform, ProgramFolder());
    bruitel::WireProgram(form);
    // The start-up ends the program when the data files are missing, the first start is
    // cancelled or the sound table cannot be loaded.
    if (!form.Form_Load())
        return 0;
    // Closing the main window runs Form_Unload, which may keep it open.
    return app.exec();
}
