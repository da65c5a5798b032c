#pragma once

#include "soundtable/Exchange.h"
#include "soundtable/Folders.h"
#include "widgets/WindowConventions.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace bruitel {

class MainWindowLink;

// The import dialog: reads an exchange file (IMPORT: the lines bring their samples, values and
// flags, the receiving lines keep their letters and gain the current one) or a backup file
// (RESTORE: the lines replace the current ones whole), lists its lines, all selected, and for an
// exchange file with a samples folder beside it offers to copy the samples of the selected lines.
// On confirmation the selected lines are written into the main window's table and ImportDone is
// raised. Shown modally by "Import/Restore a backup".
class FmImport : public QDialog {
    Q_OBJECT

public:
    explicit FmImport(MainWindowLink& main, QWidget* parent = nullptr);

    void Form_Load();
    void ImPlus_Click(int index = 0);
    void CdFile_Click();
    // Reads a chosen file into the lists, as CdFile_Click does after the open dialog; false
    // (with a message naming the file) when it is refused: the lists are then left as they were.
    bool ReadFile(const std::filesystem::path& path);
    void CdOpen_Click();
    void CdSelect_Click();
    void CdEfface_Click();
    void ShowLineCount();
    void FillSampleList();
    void ShowSampleCount();
    void SelectLineSample();
    void LiLine_Click();
    void LiLine_DblClick();
    void LiLine_GotFocus();
    void TmLine_Timer();
    void CkSamp_Click();
    void Label6_Click();
    void LiIncluS_Click();
    void LiIncluS_DblClick();
    void LiIncluS_GotFocus();
    void TmSamp_Timer();
    void CdPlay2_Click();
    void CdStopS2_Click();
    void CdStop_Click();
    // What a user's click on the check box of an entry does: the tick changes, the entry
    // becomes current and the list's click handler runs.
    void clickLineTick(int row);
    void clickSampleTick(int row);
    // Ticks or unticks CkSamp as the user would (its click handler runs).
    void setSamplesTicked(bool ticked);
    // True while the file read is applied in RESTORE mode.
    bool restoreMode() const { return RestoreMode; }

    // ---- controls ----
    QLabel* Image1 = nullptr;
    QLabel* LbTitRefW = nullptr;
    QPushButton* CdStop = nullptr;
    QLabel* Label1 = nullptr; // "File name"
    QPushButton* CdFile = nullptr;
    QLabel* LbRep = nullptr;    // the chosen file's path
    QFrame* Picture6 = nullptr; // holds Label5
    QLabel* Label5 = nullptr;   // the mode word
    std::array<QToolButton*, 3> ImPlus{};
    QFrame* Picture5 = nullptr; // the body
    QLabel* Label4 = nullptr;
    QListWidget* LiLine = nullptr;
    QLabel* LbIndic = nullptr;
    QPushButton* CdSelect = nullptr;
    QPushButton* CdEfface = nullptr;
    QPushButton* CdPlay2 = nullptr;
    QPushButton* CdStopS2 = nullptr;
    QFrame* Picture9 = nullptr;
    QCheckBox* CkSamp = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr; // "Samples"
    QListWidget* LiIncluS = nullptr;
    QLabel* LbIncluS = nullptr;
    QPushButton* CdOpen = nullptr;
    QLabel* Label2 = nullptr; // "INFO"
    QLabel* LbInfo = nullptr;
    QLabel* Label3 = nullptr; // the warning
    QTimer* TmLine = nullptr;
    QTimer* TmSamp = nullptr;
    TitleDrag* Drag = nullptr;

    // ---- state ----
    std::vector<ExchangeRecord> Records; // one per row of LiLine (LiIndice and LiSvLine)
    std::vector<std::string> LiSamp;     // SampleField of each row
    std::string ImportFileName;
    std::filesystem::path ImportFolder;
    bool RestoreMode = false;
    bool WindowExpanded = false;
    bool PlayFromLines = false;
    Folders ImportFolders;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCaptions();
    void setLineWidths(int twips);

    MainWindowLink& m_main;
};

} // namespace bruitel
