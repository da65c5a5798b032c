#pragma once

#include "soundtable/DataFiles.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace bruitel {

class MainWindowLink;
class TitleDrag;

// The object picker: the game objects of Bruitel.too by type, the sound IDs of one object
// (choosing one makes it the main window's current sound) and the hand-over of one object as
// the main window's selected object (TxObjet and LiOK). The program's only modeless dialog:
// the main window shows and hides it and it stays loaded, lists and choices included, until
// the main window reloads or ends. A tool window of the main window (kept above it), frameless,
// dragged by its title image; it docks beside the main window's CdOBJ each time it becomes the
// active window.
class FmObjet : public QDialog {
    Q_OBJECT

public:
    // Loads the picker (Form_Load): the object table is read in the main window's language.
    explicit FmObjet(MainWindowLink& main);
    ~FmObjet() override;

    // ---- handlers ----
    // Reads the object table and fills CbType; then the first type is chosen.
    void Form_Load();
    // Docking beside CdOBJ, captions and tool tips in the main window's language, LiOBJ's
    // colours (pair 3). Runs when the picker is shown and each time it becomes active.
    void Form_Activate();
    void CbType_Click();
    void LiOBJ_Click();
    void LiOBJ_DblClick();
    void LiSID_Click();
    void CdOK_Click();
    void CdEfface_Click();
    void CdPlay_Click();
    void CdStop_Click();
    // Fills ObjectsByType and CbType from Bruitel.too (nothing when it cannot be read).
    void LoadObjectsByType();

    // ---- what a user's choice does: set the list and run its handler ----
    void setTypeIndex(int index);
    void setObjectIndex(int index); // -1: no object selected
    void setSoundIdIndex(int index);

    // ---- state ----
    std::vector<ObjectType> ObjectsByType; // type n is ObjectsByType[n - 1]
    int CurrentType = 0;                   // 0: none shown

    // ---- controls ----
    QLabel* Image1 = nullptr; // the title strip: dragging it moves the window
    QLabel* Label3 = nullptr; // the title
    QLabel* Label1 = nullptr; // "Object type"
    QComboBox* CbType = nullptr;
    QLabel* Label2 = nullptr; // "Object name"
    QListWidget* LiOBJ = nullptr;
    QLabel* Label4 = nullptr; // "ID"
    QListWidget* LiSID = nullptr;
    QPushButton* CdOK = nullptr;
    QPushButton* CdPlay = nullptr;
    QPushButton* CdStop = nullptr;
    QPushButton* CdEfface = nullptr;

    // True when the windowing system lets a program place its windows (not on Wayland).
    static bool CanPlaceWindows();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void createControls();
    const ObjectType* currentType() const;
    bool currentTypeIsLara() const;
    void enablePlay(bool enabled);

    MainWindowLink& m_main;
    TitleDrag* m_drag = nullptr;
};

} // namespace bruitel
