#pragma once

#include "soundtable/SoundsTxtView.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bruitel {

class MainWindowLink;
class TitleDrag;

// The read-only view of Sounds.txt as it is on disk, opened instead of the text editor while the
// main window has changes not applied; with a search from SearchPos, with or without letter
// case. Loads itself when made: centred on the screen, the file read from the level editor's
// folder in Bruitel.par, texts in the main window's language, colour pair 5.
class FmVisu : public QDialog {
    Q_OBJECT

public:
    explicit FmVisu(MainWindowLink& main);
    ~FmVisu() override;

    // The viewer for CdEdit; nullptr when Sounds.txt cannot be read, which has been said.
    static std::unique_ptr<QDialog> Open(MainWindowLink& main);

    // False (with a message) when Sounds.txt is missing or cannot be read; the text is then
    // empty.
    bool Form_Load();
    // Selects the next occurrence of TxSearch from SearchPos; nothing when there is none.
    void CdLook_Click();
    // Caret and SearchPos back to the start of the text; TxSound takes the focus.
    void CdDebut_Click();
    // From the first change of the search text on, Enter searches.
    void TxSearch_Change();
    // The next search starts at the caret (at the start of a selection made by dragging).
    void TxSound_Click();
    void CdClose_Click();

    bool Loaded() const { return m_loaded; }
    // SearchPos lives here.
    ViewerSearch Search;

    QLabel* Image1 = nullptr; // title strip, drags the dialog
    QLabel* LbTitre = nullptr;
    QLabel* Label2 = nullptr; // "INFO"
    QLabel* Label1 = nullptr; // why the file is only shown
    QPlainTextEdit* TxSound = nullptr;
    QLabel* Frame1 = nullptr; // "Search"
    QLabel* Label3 = nullptr; // "Text"
    QLineEdit* TxSearch = nullptr;
    QCheckBox* CkUL = nullptr;
    QPushButton* CdLook = nullptr;
    QPushButton* CdDebut = nullptr;
    QPushButton* CdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindowLink& m_main;
    TitleDrag* m_drag = nullptr;
    std::string m_viewed; // the text of TxSound as single-byte text, position for position
    bool m_loaded = false;
};

} // namespace bruitel
