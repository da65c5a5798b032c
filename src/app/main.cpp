#include "app/FmSFX.h"
#include "app/ProgramLock.h"
#include "app/Wiring.h"
#include "platform/QtPlatform.h"
#include "soundtable/ReplaceJournal.h"
#include "widgets/FolderText.h"
#include "widgets/Pictures.h"
#include "widgets/StylePictures.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include <filesystem>
#include <future>
#include <thread>

#if defined(__linux__)
#include <dlfcn.h>
#endif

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

// Qt reads the font configuration (fontconfig's many XML files) on the main thread, the first
// time a widget needs a font. Read on a second thread while QApplication connects to the
// display, it is ready when the main window is built. fontconfig's initialisation is
// thread-safe; where the library is not in the process, nothing is done.
class FontConfigWarmUp {
public:
    FontConfigWarmUp() {
#if defined(__linux__)
        if (auto* init = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
            m_thread = std::thread(init);
#endif
    }
    ~FontConfigWarmUp() {
        wait();
    }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Before the first font is asked for: read twice at once, it would be read twice over.
    void wait() {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace

int main(int argc, char* argv[]) {
#if defined(__linux__)
    // Wayland does not let a program place its windows: prefer X11 unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bruitel"));
    if (qEnvironmentVariableIsSet("BRUITEL_EXIT_ON_FIRST_PAINT"))
        app.installEventFilter(new ExitOnFirstPaint(&app));

    bruitel::QtPlatform platform;
    // One running copy per program folder; the lock goes with this process. Its file is written
    // through to the disk, which a busy disk may take milliseconds to do: it is taken on a thread
    // of its own while the main window is built, and a second copy's question comes before any
    // window shows.
    std::future<bruitel::ProgramLock> locking =
        std::async(std::launch::async, bruitel::TryLockProgramFolder, ProgramFolder());
    // Work that needs no font, done while the font configuration is still being read.
    bruitel::PreloadGroupBoxFrame();
    bruitel::DecodeStoredPictures();
    fontConfig.wait();
    bruitel::FmSFX form(platform, ProgramFolder());
    bruitel::WireProgram(form);
    const bruitel::ProgramLock lock =
        bruitel::AskWhenHeldElsewhere(platform, ProgramFolder(), locking.get());
    if (lock.Quit)
        return 0;
    // The copy that holds the lock keeps the journal of its replacements of files in the program
    // folder, and puts back at its start what one stopped part-way left. A copy without the lock
    // does neither, since the copy that holds it may be in the middle of one.
    if (lock.Held)
        bruitel::SetReplaceJournalFolder(ProgramFolder());
    // The start-up ends the program when the data files are missing, the first start is
    // cancelled or the sound table cannot be loaded.
    if (!form.Form_Load())
        return 0;
    // Closing the main window runs Form_Unload, which may keep it open.
    return app.exec();
}
