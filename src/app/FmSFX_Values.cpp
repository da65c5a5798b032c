// The values and flags of the current line, "Accept values", "Restore original line" and
// "Copy line to clipboard".

#include "app/FmSFX.h"
#include "widgets/ModelMessage.h"

#include "soundtable/Values.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace bruitel {

namespace {

void LeaveBox(FmSFX& form, QLineEdit* box, ValueBox kind) {
    const std::string text = LeaveValueBox(form.LineRecord, kind, FromQString(box->text()));
    const QSignalBlocker block(box);
    box->setText(ToQString(text));
}

void SetBox(QCheckBox* box, bool ticked) {
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

void ShowFlagBoxes(FmSFX& form, const FlagBoxes& boxes) {
    SetBox(form.CkP, boxes.P);
    SetBox(form.CkV, boxes.V);
    SetBox(form.CkR, boxes.R);
    SetBox(form.CkN, boxes.N);
    SetBox(form.CkL, boxes.L);
}

// A flag box was ticked or unticked: the record's slots take the boxes as they now are, and
// R and N untick each other.
void ClickFlag(FmSFX& form, LineFlag flag, QCheckBox* box) {
    FlagBoxes boxes{form.CkP->isChecked(), form.CkV->isChecked(), form.CkR->isChecked(),
                    form.CkN->isChecked(), form.CkL->isChecked()};
    ClickFlagBox(boxes, form.LineRecord, flag, box->isChecked());
    ShowFlagBoxes(form, boxes);
}

void SetHiddenBox(QLineEdit* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setText(text);
}

} // namespace

void FmSFX::TxVOL_LostFocus() {
    LeaveBox(*this, TxVOL, ValueBox::Vol);
}

void FmSFX::TxCH_LostFocus() {
    LeaveBox(*this, TxCH, ValueBox::Ch);
}

void FmSFX::TxPIT_LostFocus() {
    LeaveBox(*this, TxPIT, ValueBox::Pit);
}

void FmSFX::TxRAD_LostFocus() {
    LeaveBox(*this, TxRAD, ValueBox::Rad);
}

void FmSFX::CkP_Click() {
    ClickFlag(*this, LineFlag::P, CkP);
}

void FmSFX::CkV_Click() {
    ClickFlag(*this, LineFlag::V, CkV);
}

void FmSFX::CkR_Click() {
    ClickFlag(*this, LineFlag::R, CkR);
}

void FmSFX::CkN_Click() {
    ClickFlag(*this, LineFlag::N, CkN);
}

void FmSFX::CkL_Click() {
    ClickFlag(*this, LineFlag::L, CkL);
}

void FmSFX::CdMajVal_Click() {
    // A value still being typed is formatted first, as leaving its box would.
    const QWidget* focused = focusWidget();
    if (focused == TxVOL)
        TxVOL_LostFocus();
    else if (focused == TxCH)
        TxCH_LostFocus();
    else if (focused == TxPIT)
        TxPIT_LostFocus();
    else if (focused == TxRAD)
        TxRAD_LostFocus();

    const std::optional<std::string> view = AcceptValues(Model.LiText, soundIndex(), LineRecord);
    if (!view)
        return;
    const QString modif = ToQString(*view);
    SetHiddenBox(TxModif, modif);
    TxLig->setPlainText(TxOrig->text() + QStringLiteral("\n") + modif);
    Model.ModificationsPending = true;
}

void FmSFX::CdRstWAD_Click() {
    const int index = soundIndex();
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= Model.LiOrig.size()) {
        // Bruitel.tos ends before this sound: there is no line to put back.
        const DisplayLanguage lang = language();
        m_platform.ShowMessage(
            tr2(lang, "Sound %1 has no installed line in Bruitel.tos: nothing to restore.",
                "Le son %1 n'a pas de ligne installée dans Bruitel.tos : rien à restaurer.")
                .arg(index),
            tr2(lang, "Line", "Ligne"), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (ShowModelMessage(m_platform, language(), RestoreLineQuestion()) != MessageAnswer::Yes)
        return;
    std::optional<RestoredLine> restored = RestoreOriginalLine(Model.LiText, Model.LiOrig, index);
    if (!restored)
        return;
    if (restored->Changed)
        Model.ModificationsPending = true;

    LineRecord = restored->Record;
    const QString orig = ToQString(restored->InstalledView);
    const QString modif = ToQString(restored->CurrentView);
    SetHiddenBox(TxOrig, orig);
    SetHiddenBox(TxModif, modif);
    TxLig->setPlainText(orig + QStringLiteral("\n") + modif);
    LbOrig->setText(ToQString(restored->NameField));

    // The view shows exactly the restored line: flags it does not carry are unticked, and a
    // line without samples leaves no sample selected.
    ShowFlagBoxes(*this, restored->Flags);
    CurrentSample.clear();
    ShowLineFields();
    if (LiSamp->count() == 0)
        LiSamp_Click();
    RefreshLetterMarks(index);
}

void FmSFX::CdClipBC_Click() {
    const std::optional<std::string> line = ClipboardLine(Model.LiText, soundIndex());
    if (!line)
        return;
    m_platform.ClipboardClear();
    m_platform.ClipboardSetText(ToQString(*line));
}

} // namespace bruitel
