#pragma once

#include "widgets/WindowConventions.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// "List of Unknown Samples": the samples of the WAD's ".SAM" file that the last SAM load found
// in no sound line (the main window's UnknownSamples), shown modally beside "Import SAM
// (samples) file". Close (or Enter) unloads it.
class FmSplInc : public QDialog {
    Q_OBJECT

public:
    explicit FmSplInc(MainWindowLink& main, QWidget* parent = nullptr);

    // Places the dialog beside CdLoadSAM, captions it in the main window's language, colours
    // and fills the list.
    void Form_Load();
    void CdCancel_Click();

    QLabel* Image1 = nullptr; // title image, by which the dialog is dragged
    QLabel* Label3 = nullptr; // title
    QListWidget* LiSample = nullptr;
    QPushButton* CdCancel = nullptr;
    TitleDrag* Drag = nullptr;

private:
    MainWindowLink& m_main;
};

} // namespace bruitel
