#pragma once

#include "soundtable/Restore.h"
#include "widgets/DialogParts.h"
#include "widgets/Language.h"
#include "widgets/Pictures.h"
#include "widgets/WindowConventions.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bruitel {

class MainWindowLink;

// The preferences ("Parameters"): display options applied at the next start, the way the text
// editor opens Sounds.txt, the language (applied at the click), two permissions and the level
// editor's location; it opens the colours, the doubles editor and the restore of the installed
// files. Shown modally by the main window's CdParam, which acts on its results afterwards.
class FmParam : public QDialog {
    Q_OBJECT

public:
    explicit FmParam(MainWindowLink& main, QWidget* parent = nullptr);

    // Placement, the copy of the main window's settings into the controls, captions.
    void Form_Load();
    void SetCaptions();
    // English while OpLang(0) is selected, else French.
    DisplayLanguage language() const;
    // The language option: the main window takes the language at once.
    void OpLang_Click(int index);
    void CkFctE_Click();
    // "Close": applies the settings to the main window and closes.
    void CdOK_Click();
    // Esc (and a close by the window system) does what "Close" does: the changes are kept.
    void reject() override;
    // "Select Level editor": a new location is handed to the main window (LbPthL) and the
    // dialog closes asking to be opened again (ReopenRequested). A file that is not one of the
    // level editor's programs is refused with a message, and nothing changes.
    void CdSelLE_Click();
    void CdColor_Click();
    void CdDoub_Click();
    // "Restore defaults": the choice dialog, then the restore with its messages.
    void CdDefaut_Click();
    // 1 is True, any other value False.
    static bool CheckToBool(int value);

    // Sets a language option as a click would.
    void setLanguageOption(int index);

    // ---- controls ----
    TitleStrip Title;
    QLabel* Label1 = nullptr; // "Display options"
    QCheckBox* CkFctW = nullptr;
    QCheckBox* CkFctP = nullptr;
    QCheckBox* CkFctM = nullptr;
    QCheckBox* CkPlus = nullptr;
    QCheckBox* CkFctE = nullptr;
    QFrame* Picture8 = nullptr;
    QCheckBox* CkWADS = nullptr;
    QCheckBox* CkLETO = nullptr;
    QCheckBox* CkSAMP = nullptr;
    QGroupBox* Frame2 = nullptr; // Notepad
    std::array<QRadioButton*, 2> OpNotPad{};
    QGroupBox* Frame1 = nullptr; // language
    std::array<QRadioButton*, 2> OpLang{};
    QCheckBox* CkEmpty = nullptr;
    QCheckBox* CkLoadSAM = nullptr;
    QCheckBox* CkRstFile = nullptr; // RestoreRequest, hidden
    QCheckBox* CkRstDir = nullptr;
    QCheckBox* CkRstSFX = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture3 = nullptr;
    QPushButton* CdColor = nullptr;
    QPushButton* CdSelLE = nullptr;
    QPushButton* CdDoub = nullptr;
    QPushButton* CdDefaut = nullptr;
    QPushButton* CdOK = nullptr;

    // ---- state ----
    std::filesystem::path ProgramFolder;
    // The level editor's folder the restore works on: the one the main window uses, or the new
    // one chosen with "Select Level editor" (LbPthL).
    std::string LevelEditorFolder;
    // What the originals folders must hold (the installed sizes; tests give smaller ones).
    FolderSize RestoreSamplesSize = OriginalSamplesSize;
    FolderSize RestoreSfxSize = OriginalSfxSize;
    // Set by "Select Level editor": the opener shows a fresh dialog again.
    bool ReopenRequested = false;

private:
    // Runs a sub-dialog modally with the inactive look around it.
    int runSubDialog(QDialog& dialog);
    MainWindowLink& m_main;
};

} // namespace bruitel
