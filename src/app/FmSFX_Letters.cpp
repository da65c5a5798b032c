// The current reference (WAD selector, letter, title), the letter marks of the sound list and
// the blinking of the selector while no WAD is chosen.

#include "app/FmSFX.h"

#include "common/qt/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace bruitel {

namespace {

constexpr ColorValue SelectorColour = 0x80FF;
constexpr ColorValue SelectorBlinkColour = 0xC0;

} // namespace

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
    SetBackColor(CbTWad, ToQColor(SelectorColour));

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

    const std::string letter = FromQString(TxLett->text());
    if (letter != Model.MarkedLetter) {
        Model.MarkedLetter = letter;
        RefreshLetterMarks(-1);
        setSoundIndex(0);
    }
}

void FmSFX::TxLett_Change() {
    const std::string letter = FromQString(TxLett->text());
    if (letter == Model.MarkedLetter)
        return;
    Model.MarkedLetter = letter;
    RefreshLetterMarks(-1);
    setSoundIndex(0);
}

void FmSFX::RefreshLetterMarks(int index) {
    LetterUnused = true;
    if (index == -1 && CurrentDisplay.WadFunctions) {
        CdLoadSAM->setVisible(true);
        CdLoadWAS->setVisible(true);
    }
    LetterUnused = bruitel::RefreshLetterMarks(Model, index, FromQString(TxLett->text()),
                                               CkLoadSAM->isChecked());
    if (!LetterUnused) {
        CdLoadSAM->setVisible(false);
        CdLoadWAS->setVisible(false);
    }
    if (index == -1)
        syncSoundList();
    else
        syncSoundEntry(index);
}

void FmSFX::TmWAD_Timer() {
    const bool lit = ToColorValue(BackColor(CbTWad)) == SelectorColour;
    SetBackColor(CbTWad, ToQColor(lit ? SelectorBlinkColour : SelectorColour));
}

} // namespace bruitel
