#pragma once

#include "platform/Platform.h"

#include <memory>

class QSoundEffect;

namespace bruitel {

// Turns the program's filter text "Description|a;b" (several pairs may follow one another:
// "Text|*.txt|All|*.*") into Qt's name filters "Description (a b);;...". With
// caseInsensitivePatterns every letter of a pattern becomes a class such as "[nN]", so the
// patterns match names in any letter case on systems whose file names have case.
QString ToQtFilter(const QString& filter, bool caseInsensitivePatterns);

// True where file names have letter case (every system but Windows and macOS).
bool FileNamesHaveCase();

// The Platform of the real program, on Qt.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) override;
    void SetLanguage(DisplayLanguage language) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    QColor ChooseColor(const QColor& initial) override;
    ProcessStart StartProcess(const ProcessRequest& request) override;
    bool IsProcessRunning(qint64 id) override;
    bool PlaySample(const QString& file, SampleFailure unplayable) override;
    void StopSample() override;
    void ClipboardClear() override;
    void ClipboardSetText(const QString& text) override;
    QSize ScreenSize() override;
    void SetBusyCursor(bool busy) override;
    int ExecDialog(QDialog& dialog) override;

private:
    std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save);
    // Reports a play that Qt Multimedia could not decode to its handler.
    void sampleStatusChanged();

    DisplayLanguage m_language = DisplayLanguage::English;
    std::unique_ptr<QSoundEffect> m_player;
    SampleFailure m_sampleFailure; // the handler of the play under way
    quint64 m_playCount = 0;       // plays and stops so far
    bool m_busy = false;
};

} // namespace bruitel
