#pragma once

#include "prefs/FmParam.h"
#include "soundtable/DataFiles.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// The doubles editor: one row per record of Bruitel.tod, ticked when its apply mark is "OK ".
// "Apply Modifications" rewrites the file atomically with the new marks, every other field as
// read; "Close" writes nothing.
class FmDoub : public QDialog {
    Q_OBJECT

public:
    // `param` is the preferences dialog it docks beside, whose language it speaks.
    FmDoub(MainWindowLink& main, FmParam& param, QWidget* parent = nullptr);

    // Placement, captions, the list from Bruitel.tod. A file that cannot be read is said so;
    // the list then stays empty and nothing can be applied.
    void Form_Load();
    // Writes the marks; a failed write is said so and the dialog stays open.
    void CdOK_Click();
    void CdClose_Click();

    TitleStrip Title;
    QLabel* Label11 = nullptr; // column heading
    QLabel* Label1 = nullptr;  // explanation
    QListWidget* LiDoub = nullptr;
    QPushButton* CdOK = nullptr;
    QPushButton* CdClose = nullptr;

    // The records as read (LiGEN and LiLETT kept whole with them), parallel to LiDoub.
    std::vector<DoubleRecord> Records;
    std::filesystem::path DoublesFile;

private:
    MainWindowLink& m_main;
    FmParam& m_param;
};

} // namespace bruitel
