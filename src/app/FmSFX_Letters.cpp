// The current reference (WAD selector, letter, title), the letter marks of the sound list, the
// global-sounds view and the blinking of the selector while no WAD is chosen.

#include "app/FmSFX.h"
#include "widgets/ControlColors.h"

#include "soundtable/Letters.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace bruitel {

void FmSFX::setLetterText(const QString& letter) {
    if (TxLett->text() == letter)
        return;
    {
        const QSignalBlocker block(TxLett);
        TxLett->setText(letter);
    }
    TxLett_Change();
}

bool FmSFX::setWadSelectorText(const QString& wadName) {
    const int entry = CbTWad->findText(wadName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return false;
    {
        const QSignalBlocker block(CbTWad);
        CbTWad->setCurrentIndex(entry);
    }
    CbTWad_Click();
    return true;
}

void FmSFX::CbTWad_Click() {
    TmWAD->stop();
    SetBackColor(CbTWad, ToQColor(WadSelectorColour));

    const QString wad = CbTWad->currentText();
    {
        const QSignalBlocker block(TxWAD);
        TxWAD->setText(wad);
    }
    const std::string wadName = FromQString(wad);
    const auto found = std::find(Model.LiMap.begin(), Model.LiMap.end(), wadName);
    if (found != Model.LiMap.end()) {
        const auto i = static_cast<std::size_t>(found - Model.LiMap.begin());
        setLetterText(ToQString(LineAt(Model.LiLett, static_cast<int>(i))));
        const QSignalBlocker block(TxTitre);
        TxTitre->setText(ToQString(LineAt(Model.CbWAD, static_cast<int>(i))));
    }
    // Marks the sounds of the letter shown, also when its text did not change.
    TxLett_Change();
}

void FmSFX::TxLett_Change() {
    const std::string letter = FromQString(TxLett->text());
    if (letter == Model.MarkedLetter)
        return;
    Model.MarkedLetter = letter;
    if (m_startingUp)
        return; // the start-up marks the sounds and shows sound 0 once, at its end
    RefreshLetterMarks(-1);
    setSoundIndex(0);
}

void FmSFX::RefreshLetterMarks(int index) {
    const bool full = index == -1;
    // A full refresh touches every entry: the lists and the line view are not repainted entry
    // by entry.
    const std::initializer_list<QWidget*> repainted = {LiSFX, LiWAD, LiSamp, CkP,  CkV,
                                                       CkR,   CkN,   CkL,    TxLig};
    if (full) {
        for (QWidget* control : repainted)
            control->setUpdatesEnabled(false);
    }

    LetterUnused = bruitel::RefreshLetterMarks(Model, index, FromQString(TxLett->text()),
                                               CkLoadSAM->isChecked());
    // Offered while no line carries the letter (always with the load-SAM preference), and
    // only made visible by a full refresh while the WAD functions are shown.
    const bool loadButtons = LoadButtonsVisibleAfterRefresh(
        !CdLoadSAM->isHidden(), full, CurrentDisplay.WadFunctions, LetterUnused);
    CdLoadSAM->setVisible(loadButtons);
    CdLoadWAS->setVisible(loadButtons);

    if (full)
        syncSoundList();
    else
        syncSoundEntry(index);
    for (QWidget* control : repainted)
        control->setUpdatesEnabled(true);
}

void FmSFX::CdShow_Click() {
    if (!RequireWadReference(CdShow->toolTip()))
        return;
    Model.ShowGlobalSounds = !Model.ShowGlobalSounds;
    const int current = soundIndex();
    RefreshLetterMarks(-1);
    setSoundIndex(current);
}

void FmSFX::TmWAD_Timer() {
    SetBackColor(CbTWad, ToQColor(NextWadSelectorColour(ToColorValue(BackColor(CbTWad)))));
}

} // namespace bruitel
