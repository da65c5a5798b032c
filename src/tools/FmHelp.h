#pragma once

#include "widgets/WindowConventions.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// The help window: the help text of the interface language, read-only, in a fixed-pitch font.
// Shown modally by the Help command; every opening reads the file anew.
class FmHelp : public QDialog {
    Q_OBJECT

public:
    explicit FmHelp(MainWindowLink& main, QWidget* parent = nullptr);

    // Centres the window, deletes the obsolete help file and reads the help of the language.
    // False when a step fails (the obsolete file cannot be deleted, the help file is missing or
    // unreadable): the text box is then left as far as it got and the window must not be shown.
    bool Form_Load();
    bool loaded() const { return m_loaded; }
    void CdClose_Click();
    // A click on the window's own surface closes it.
    void Form_Click();

    // The text as read: every line of the file followed by CR LF.
    std::string HelpText;

    // ---- controls ----
    QLabel* Image1 = nullptr; // title image, by which the window is dragged
    QPlainTextEdit* TxHlp = nullptr;
    QPushButton* CdClose = nullptr;
    QLabel* Label3 = nullptr; // program name and version
    TitleDrag* Drag = nullptr;

    std::filesystem::path ProgramFolder;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    MainWindowLink& m_main;
    bool m_loaded = false;
};

} // namespace bruitel
