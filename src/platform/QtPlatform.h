#pragma once

#include "platform/Platform.h"
#include "platform/SamplePlayer.h"

#include <map>
#include <memory>

class QFileDialog;
class QTemporaryFile;
class QTranslator;
class QWidget;

namespace bruitel {

// Turns the program's filter text "Description|a;b" (several pairs may follow one another:
// "Text|*.txt|All|*.*") into Qt's name filters "Description (a b);;...". The file dialogs show
// only the descriptions, as the program's texts give them.
QString ToQtFilter(const QString& filter);

// True where file names have letter case (every system but Windows and macOS).
bool FileNamesHaveCase();

// The file dialog of a request, not yet shown: its title, folder, name and filter. Where file
// names have case it is Qt's own dialog, whose filter matches names in any letter case (the
// level editor's files are named as on Windows: "NGLE.EXE", "WinRoomEdit.exe"); elsewhere the
// system's dialog.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, bool save,
                                            QWidget* parent);

// How the system's text editor is started on `file`: Notepad from the Windows folder on
// Windows; "open -t" on macOS; elsewhere "xdg-open", the desktop's opener, which hands a text
// file to the default editor for text files. The file is the last argument, as it is.
ProcessRequest TextEditorRequest(const QString& file, WindowStyle style);

// The player of the playback library `library` (its path without the system's suffix); null
// when the library cannot be loaded.
std::unique_ptr<SamplePlayer> LoadSamplePlayer(const QString& library);

// The Platform of the real program, on Qt.
class QtPlatform : public Platform {
public:
    // `playbackLibrary`: the playback library's path without the system's suffix; by default
    // the one beside the executable.
    explicit QtPlatform(QString playbackLibrary = {});
    ~QtPlatform() override;

    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) override;
    // Also gives Qt's own texts (file and colour dialogs, edit menus) the language: in French,
    // Qt's French translations (Debian's qt6-translations-l10n, or a "translations" folder
    // beside the program), when they are installed.
    void SetLanguage(DisplayLanguage language) override;
    // True while Qt's own texts are in French.
    bool QtTextsInFrench() const;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    QColor ChooseColor(const QColor& initial) override;
    ProcessStart StartProcess(const ProcessRequest& request) override;
    ProcessStart StartTextEditor(const QString& file, WindowStyle style) override;
    bool IsProcessRunning(qint64 id) override;
    QStringList ProcessOutputTail(qint64 id, int maxLines) override;
    bool PlaySample(const QString& file, SampleFailure unplayable) override;
    void StopSample() override;
    void ClipboardClear() override;
    void ClipboardSetText(const QString& text) override;
    std::vector<ScreenGeometry> Screens() override;
    void SetBusyCursor(bool busy) override;
    int ExecDialog(QDialog& dialog) override;

private:
    std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save);

    DisplayLanguage m_language = DisplayLanguage::English;
    std::unique_ptr<QTranslator> m_qtTranslation; // Qt's French texts, once loaded
    bool m_qtTranslationInstalled = false;
    QString m_playbackLibrary;
    std::unique_ptr<SamplePlayer> m_player; // loaded at the first play
    // The file that holds the output of each process started with captureOutput; removed
    // with the platform, or at the next such start once its process has ended.
    std::map<qint64, std::unique_ptr<QTemporaryFile>> m_outputs;
    bool m_busy = false;
};

} // namespace bruitel
