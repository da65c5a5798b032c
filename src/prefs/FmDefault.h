#pragma once

#include "prefs/FmParam.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace bruitel {

class MainWindowLink;

// The restore's choice: what to put back as installed. "Restore" writes the choice into the
// preferences' RestoreRequest boxes (and the sound-table box into the main window's reload
// request); "Close" clears them. The restore itself runs in the preferences afterwards.
class FmDefault : public QDialog {
    Q_OBJECT

public:
    // `param` is the preferences dialog it docks beside, whose language it speaks and whose
    // RestoreRequest boxes it writes.
    FmDefault(MainWindowLink& main, FmParam& param, QWidget* parent = nullptr);

    void Form_Load();
    // "Restore": refused with a message when nothing is ticked.
    void CdOK_Click();
    void CdClose_Click();

    TitleStrip Title;
    QLabel* LbDefault = nullptr;
    QGroupBox* FrDefault = nullptr;
    QCheckBox* CkDefFile = nullptr;
    QCheckBox* CkDefDir = nullptr;
    QCheckBox* CkDefSFX = nullptr;
    QPushButton* CdOK = nullptr;
    QPushButton* CdClose = nullptr;

private:
    MainWindowLink& m_main;
    FmParam& m_param;
};

} // namespace bruitel
