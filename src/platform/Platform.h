#pragma once

#include "common/Language.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace bruitel {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;
    QString filter; // "Description|pattern;pattern" as the program's texts give it
    QString initialFolder;
    QString initialName;
    bool pathMustExist = false;
};

enum class WindowStyle { Normal, Maximized };

// A screen of the desktop, in the desktop's pixels: all of it, and its available area (the
// screen without its task bars and docks), where windows are placed.
struct ScreenGeometry {
    QRect whole;
    QRect available;
    bool operator==(const ScreenGeometry&) const = default;
};

struct ProcessRequest {
    QString program;
    QStringList arguments;
    QString workingFolder;
    WindowStyle style = WindowStyle::Normal;
    // Keeps what the program writes (its output and errors, in one stream) for
    // ProcessOutputTail instead of letting it reach this program's own output; its input is
    // then empty, so a prompt that waits for a key goes on at once.
    bool captureOutput = false;
    // Variables added to the program's environment, as "NAME=value".
    QStringList environment{};
};

struct ProcessStart {
    bool started = false;
    qint64 id = 0; // handle for IsProcessRunning
    QString error; // why it could not be started
};

// Everything the program takes from the operating system goes through this interface, so
// windows can be tested with a scripted fake.
class Platform {
public:
    virtual ~Platform() = default;

    // A message box; returns the button pressed. Its buttons speak the program's language.
    virtual MessageAnswer ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons) = 0;
    // The program's language, for the texts the platform writes itself (message-box buttons);
    // the main window sets it whenever its language changes. English until set.
    virtual void SetLanguage(DisplayLanguage language) = 0;

    // File dialogs; nullopt when the user cancels.
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;

    // The colour chooser; cancelling returns `initial`.
    virtual QColor ChooseColor(const QColor& initial) = 0;

    // Starts a program without waiting for it.
    virtual ProcessStart StartProcess(const ProcessRequest& request) = 0;
    // True while a process started by StartProcess still runs.
    virtual bool IsProcessRunning(qint64 id) = 0;
    // The last `maxLines` non-blank lines that a process started with captureOutput has
    // written so far; empty for any other process, and where nothing is captured.
    virtual QStringList ProcessOutputTail([[maybe_unused]] qint64 id,
                                          [[maybe_unused]] int maxLines) {
        return {};
    }

    // Opens a text file in the system's text editor without waiting for it: Notepad on Windows,
    // in the given window style; elsewhere the desktop's default editor for text files (the
    // style is a wish the system may ignore). The file goes to the editor as one argument, never
    // through a shell. Not started, with the reason, when no editor can be started.
    virtual ProcessStart StartTextEditor(const QString& file, WindowStyle style) = 0;

    // Plays a ".wav" file asynchronously; StopSample stops it at once. Never waits on the file
    // or the audio system. False when it is known at once that the file cannot be played (a
    // missing file, no playback library). The file is read and played after the call has
    // returned: when that gives no sound (a file that holds no playable wave sound, a system
    // without audio output, an output that fails), `unplayable` is called, once, from the
    // window's event loop. A new play or StopSample drops the handler of the play before it.
    using SampleFailure = std::function<void()>;
    virtual bool PlaySample(const QString& file, SampleFailure unplayable) = 0;
    virtual void StopSample() = 0;

    virtual void ClipboardClear() = 0;
    virtual void ClipboardSetText(const QString& text) = 0;

    // The screens of the desktop, the primary first; never empty.
    virtual std::vector<ScreenGeometry> Screens() = 0;

    // The hourglass pointer on (true) or off.
    virtual void SetBusyCursor(bool busy) = 0;

    // Every modal dialog a command opens goes through here, so a test can drive it.
    // Returns the dialog's result code (QDialog::Accepted or Rejected).
    virtual int ExecDialog(QDialog& dialog) = 0;
};

} // namespace bruitel
