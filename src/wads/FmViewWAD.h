#pragma once

#include "soundtable/DataFiles.h"
#include "soundtable/Folders.h"
#include "widgets/WindowConventions.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bruitel {

class MainWindowLink;

// The WAD view: which sounds the current WAD uses according to its ".SAM" sample list (the
// first line that names each sample) or its ".WAS" object list (the lines of each object's
// sounds). It reads its own copy of the table from Sounds.txt as last written, with the WAD's
// ".tor" lines laid over it, so edits not yet applied do not show; it changes nothing. Shown
// modally by "View SAM/WAS file"; every opening starts in the SAM view with objects without
// sounds hidden.
class FmViewWAD : public QDialog {
    Q_OBJECT

public:
    explicit FmViewWAD(MainWindowLink& main, QWidget* parent = nullptr);

    // Places the view beside CdViewWAD, reads the copy of the table and fills the SAM view. A
    // file that cannot be read leaves its part empty; the view shows no messages.
    void Form_Load();
    // Refills LiWADs and LiSamp for the view chosen in OpWAD.
    void FillWadView();
    void OpWAD_Click(int index);
    void CdHide_Click();
    void LiWADs_Click();
    void CdPlay_Click();
    void CdStopS_Click();
    void CdStop_Click();
    // Chooses the SAM (0) or WAS (1) view as a click on the option would.
    void setView(int index);

    // ---- controls ----
    QLabel* Image1 = nullptr;             // title image, by which the view is dragged
    QLabel* LbTitViewW = nullptr;         // title
    std::array<QRadioButton*, 2> OpWAD{}; // 0 "SAM", 1 "WAS"
    QLineEdit* TxWAD = nullptr;
    QLineEdit* TxTitre = nullptr;
    QLabel* LbTitre = nullptr; // column header
    QListWidget* LiWADs = nullptr;
    QPushButton* CdHide = nullptr;
    QPushButton* CdPlay = nullptr;
    QPushButton* CdStopS = nullptr;
    QPushButton* CdStop = nullptr;
    TitleDrag* Drag = nullptr;

    // ---- state ----
    std::vector<std::string> LiText; // the view's copy of the table, one line per sound ID
    std::vector<std::string> LiSamp; // the sample of each row of LiWADs ("??": none)
    std::vector<ObjectEntry> ObjectList;
    bool ShowObjectsWithoutSounds = false;
    Folders ViewFolders;

private:
    MainWindowLink& m_main;
};

} // namespace bruitel
