// The search panel: one step down or up the sound list, without going round, past the
// protected sounds.

#include "app/FmSFX.h"

#include "soundtable/Search.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bruitel {

void FmSFX::CdLook_Click() {
    const SearchDirection direction =
        OpSens[0]->isChecked() ? SearchDirection::Down : SearchDirection::Up;
    const auto hit =
        FindSound(Model, soundIndex(), FromQString(TxSearch->text()), direction, CkUL->isChecked());
    if (hit)
        setSoundIndex(static_cast<int>(*hit));
}

void FmSFX::LbFOK_Click() {
    {
        const QSignalBlocker block(TxSearch);
        TxSearch->setText(ToQString(SearchOkText));
    }
    TxSearch_Change();
}

void FmSFX::TxSearch_Change() {
    CdLook->setDefault(true);
}

void FmSFX::TxSearch_LostFocus() {
    CdLook->setDefault(false);
}

} // namespace bruitel
