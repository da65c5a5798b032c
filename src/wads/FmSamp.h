#pragma once

#include "soundtable/Folders.h"

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace bruitel {

class MainWindowLink;
class TitleDrag;

// "Choose a Sample": the ".wav" files of the samples folder, sorted by name, to listen to and
// to choose one, whose name (without extension) goes to the main window's sample box TxSamp.
// Loads itself when made (placed against the main window's right edge, texts in the main
// window's language, the folder listed afresh). Select (or a double-click) takes the selected
// entry and closes with Accepted; Close, Enter and Escape close with Rejected and change
// nothing. A name the sample box cannot hold whole is refused, never cut.
class FmSamp : public QDialog {
    Q_OBJECT

public:
    explicit FmSamp(MainWindowLink& main);
    ~FmSamp() override;

    // Placement, texts, the list of the samples folder, colours.
    void Form_Load();
    // Play, Stop and Select are enabled while an entry is selected.
    void LiSamp_Click();
    void LiSamp_DblClick();
    void CdPlay_Click();
    void CdStopS_Click();
    void CdOK_Click();
    void CdCancel_Click();

    // The samples folder listed at load (from the level editor's folder in Bruitel.par).
    std::filesystem::path SamplesFolder;

    QLabel* Image1 = nullptr; // title strip, drags the dialog
    QLabel* Label3 = nullptr; // "Choose a Sample"
    QListWidget* LiSamp = nullptr;
    QPushButton* CdPlay = nullptr;
    QPushButton* CdStopS = nullptr;
    QPushButton* CdOK = nullptr;
    QPushButton* CdCancel = nullptr; // the default button

private:
    // The file name of the selected entry as the system gives it; empty when none.
    std::string selectedEntry() const;

    MainWindowLink& m_main;
    TitleDrag* m_drag = nullptr;
    std::vector<std::string> m_entries; // file names on disk, one per row of LiSamp
};

} // namespace bruitel
