#pragma once

#include "widgets/WindowConventions.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace bruitel {

class MainWindowLink;

// The samples check: lists the ".wav" files of a folder (Visualize) or only those that fail the
// level editor's header test, one mark per failed criterion (Check), and plays the selected
// file. Opens collapsed on the level editor's samples folder; Visualize or Check arms its list,
// which the expansion runs. Changes no file and no shared state.
class FmCheck : public QDialog {
    Q_OBJECT

public:
    explicit FmCheck(MainWindowLink& main, QWidget* parent = nullptr);

    void Form_Load();
    // Choose the folder under test through a file-open dialog (cancel: nothing changes).
    void CdChSamp_Click();
    // Visualize / Check: arm the list, show the toggle, and run it at once when expanded.
    void CdLireSmp_Click();
    void CdLook_Click();
    // Expand (running the armed list) or collapse.
    void ImPlus_Click(int index = 0);
    void LiCheck_Click();
    void CdPlay_Click();
    void CdStopS_Click();
    void CdStop_Click();
    void ListSamples();
    void CheckSamples();

    // ---- state ----
    std::filesystem::path CheckDir; // the folder under test, ending with a separator
    bool Expanded = false;
    std::string PendingList; // "Visu", "Ctrl" or ""
    // The file name of each LiCheck row, at the same index.
    std::vector<std::filesystem::path> LiSamp;
    // The folder the rows were listed from (Play takes its files there).
    std::filesystem::path ListedDir;

    // ---- controls ----
    QLabel* Image1 = nullptr; // title image, by which the dialog is dragged
    QLabel* LbTitre = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LbCheckT = nullptr;
    QLabel* LbTRep = nullptr;
    QLabel* LbRep = nullptr;
    QPushButton* CdChSamp = nullptr;
    QPushButton* CdLireSmp = nullptr;
    QPushButton* CdLook = nullptr;
    QPushButton* CdStop = nullptr;
    std::array<QToolButton*, 3> ImPlus{}; // 0 the toggle; 1 and 2 hold its two pictures
    QFrame* Picture2 = nullptr;           // the list area
    QLabel* LbCheckL = nullptr;
    QLabel* LbCheckL2 = nullptr;
    QListWidget* LiCheck = nullptr;
    QLabel* LbIndic = nullptr;
    QPushButton* CdPlay = nullptr;
    QPushButton* CdStopS = nullptr;
    QLabel* LbTip1 = nullptr;
    TitleDrag* Drag = nullptr;

private:
    void collapse();
    void expand();
    // Empties the rows and what depends on them.
    void clearRows();
    void setIndicator(const QString& text);

    MainWindowLink& m_main;
};

} // namespace bruitel
