#pragma once

#include "soundtable/Exchange.h"
#include "soundtable/Folders.h"
#include "widgets/WindowConventions.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bruitel {

class MainWindowLink;

// The export dialog: lists the lines of one of three modes (modified lines of the current
// letter, all its lines, every line), lets the user choose the lines to save (by row or, in the
// first mode, by game object) and saves them to an exchange file (".tox", with copies of their
// samples when asked) or a backup file (".tob"). It only reads the main window's table. Shown
// modally by "Export/Backup modifications"; it closes after a save or with Close.
class FmExport : public QDialog {
    Q_OBJECT

public:
    explicit FmExport(MainWindowLink& main, QWidget* parent = nullptr);

    void Form_Load();
    // Docks beside CdExport and gives LiLine the focus (each time the dialog becomes active).
    void Form_Activate();
    // Chooses a mode as a click on its option would (0, 1 or 2).
    void setMode(int mode);
    void OpExport_Click(int index);
    void FillLineList();
    void ShowLineCount();
    void LiLine_Click();
    void LiLine_DblClick();
    void TmLine_Timer();
    void CdPlay2_Click();
    void CdStopS2_Click();
    void CdSave_Click();
    void CdStop_Click();
    // The object panel.
    void LoadObjectsByType();
    void CdOBJ_Click();
    void CbType_Click();
    void LiOBJ_Click();
    void CdSelect_Click();
    void CdEfface_Click();
    // What a user's click on the check box of a row or an object does: the tick changes, the
    // entry becomes current and the list's click handler runs.
    void clickLineTick(int row);
    void clickObjectTick(int row);
    // The chosen mode (0 to 2).
    int mode() const;

    // ---- controls ----
    QLabel* Image1 = nullptr; // title strip, by which the dialog is dragged
    QLabel* LbTitRefW = nullptr;
    QPushButton* CdStop = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 3> OpExport{};
    QLabel* Label3 = nullptr; // explanation of the mode
    QLabel* Label4 = nullptr; // column header
    QListWidget* LiLine = nullptr;
    QLabel* LbIndic = nullptr;
    QLabel* Label2 = nullptr; // "INFO"
    QLabel* LbInfo = nullptr;
    QPushButton* CdPlay2 = nullptr;
    QPushButton* CdStopS2 = nullptr;
    QCheckBox* CkSamp = nullptr;
    QPushButton* CdSave = nullptr;
    QFrame* Picture4 = nullptr; // holds CdOBJ
    QPushButton* CdOBJ = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* CbType = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* LiOBJ = nullptr;
    QFrame* Picture6 = nullptr; // holds CdSelect and CdEfface
    QPushButton* CdSelect = nullptr;
    QPushButton* CdEfface = nullptr;
    QTimer* TmLine = nullptr;
    TitleDrag* Drag = nullptr;

    // ---- state ----
    std::vector<std::string> LiIndice; // sound ID of each row, as decimal text
    std::vector<std::string> LiSvLine; // saved line of each row
    std::vector<std::string> LiSamp;   // SampleField of each row
    std::vector<std::string> LiSID;    // sound IDs of the object clicked last
    std::vector<ExportObjectType> ObjectsByType;
    int CurrentType = 0; // 1-based; 0: none
    bool ObjectPanelShown = false;
    Folders ExportFolders;

protected:
    bool event(QEvent* event) override;

private:
    void setCaptions();
    // Shows or hides the object panel's five controls and sets the list widths.
    void showObjectPanel(bool shown);
    QString modeTitle() const;

    MainWindowLink& m_main;
    bool m_activated = false;
};

} // namespace bruitel
