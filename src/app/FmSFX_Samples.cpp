// The samples of the current line: add, rename, remove, choose, and playback.

#include "app/FmSFX.h"
#include "widgets/ModelMessage.h"

#include "soundtable/Samples.h"
#include "widgets/FolderText.h"
#include "widgets/SamplePlayback.h"
#include "widgets/Text1252.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace bruitel {

namespace {

// LiSamp shows the record's sample names (as the line view does) and selects `row`, which
// runs LiSamp_Click.
void ShowSampleList(FmSFX& form, int row) {
    {
        // Signals stay blocked while the list is refilled, so LiSamp_Click runs once below and not
        // for each change.
        const QSignalBlocker block(form.LiSamp);
        form.LiSamp->clear();
        for (const std::string& name : LineFieldsOf(form.LineRecord).Samples)
            form.LiSamp->addItem(ToQString(name));
        // A row past the end selects nothing; for example, row 0 on a record with no samples gives
        // -1, so TxSamp is emptied and the sample commands are disabled.
        form.LiSamp->setCurrentRow(row < form.LiSamp->count() ? row : -1);
    }
    form.LiSamp_Click();
}

} // namespace

// Any mode but "ADD" is checked as a rename. It returns true only on Ok. On RestoreSelectedName,
// the selected entry's name goes back into TxSamp without a message. Any failure puts the focus
// back on TxSamp.
bool FmSFX::ValidateSampleName(const QString& mode) {
    const bool adding = mode == QStringLiteral("ADD");
    const std::string name = FromQString(TxSamp->text());
    const int selected = LiSamp->currentRow();
    const SampleNameCheck check = bruitel::ValidateSampleName(
        adding ? SampleNameMode::Add : SampleNameMode::Rename, name, SampleNameList(LineRecord),
        selected, AppFolders.SamplesFolder());
    switch (check) {
    case SampleNameCheck::Ok:
        return true;
    case SampleNameCheck::RestoreSelectedName: {
        const QSignalBlocker block(TxSamp);
        TxSamp->setText(LiSamp->item(selected)->text());
        break;
    }
    default:
        ShowModelMessage(m_platform, language(),
                         SampleNameMessage(check, Utf8Of(name),
                                           Utf8Of(FolderForMessage(AppFolders.SamplesFolder()))));
        break;
    }
    TxSamp->setFocus();
    return false;
}

// Writes the rebuilt record into the current sound's line and refreshes the modified field and the
// line view; the installed line in TxOrig is left as it is.
void FmSFX::RebuildSampleField() {
    const int index = soundIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= Model.LiText.size())
        return;
    Model.LiText[static_cast<std::size_t>(index)] = RebuildSoundLine(LineRecord);
    const QString modif = ToQString(FixedFieldView(LineRecord));
    {
        const QSignalBlocker block(TxModif);
        TxModif->setText(modif);
    }
    TxLig->setPlainText(TxOrig->text() + QStringLiteral("\n") + modif);
}

void FmSFX::CdAddSmp_Click() {
    if (soundIndex() < 0 || !ValidateSampleName(QStringLiteral("ADD")))
        return;
    const std::string name = FromQString(TxSamp->text());
    CurrentSample = name;
    // AddSample returns the new name's position; selecting it runs LiSamp_Click, which shows that
    // name again.
    const std::size_t added = AddSample(LineRecord, name);
    ShowSampleList(*this, static_cast<int>(added));
    RebuildSampleField();
    Model.ModificationsPending = true;
}

void FmSFX::CdRename_Click() {
    if (soundIndex() < 0 || !ValidateSampleName(QStringLiteral("REN")))
        return;
    const std::string name = FromQString(TxSamp->text());
    const int selected = LiSamp->currentRow();
    // If the record refuses the rename, nothing changes and nothing is marked as modified.
    if (!RenameSample(LineRecord, static_cast<std::size_t>(selected), name))
        return;
    CurrentSample = name;
    {
        const QSignalBlocker block(LiSamp);
        // Renamed in place, so the selection and the text in TxSamp stay as they are.
        LiSamp->item(selected)->setText(ToQString(name));
    }
    RebuildSampleField();
    Model.ModificationsPending = true;
}

void FmSFX::CdDelSmp_Click() {
    if (soundIndex() < 0)
        return;
    const DisplayLanguage lang = language();
    const int selected = LiSamp->currentRow();
    // A refusal is shown without asking anything; the question comes only after the count and the
    // selection have passed.
    const SampleRemoveCheck check =
        CheckRemoveSample(static_cast<std::size_t>(LiSamp->count()), selected);
    if (check != SampleRemoveCheck::Ok) {
        ShowModelMessage(m_platform, lang, RemoveSampleRefusal(check));
        return;
    }
    if (ShowModelMessage(m_platform, lang, RemoveSampleQuestion(Utf8Of(TxSamp->text()))) !=
        MessageAnswer::Yes)
        return;
    if (!RemoveSample(LineRecord, static_cast<std::size_t>(selected)))
        return;
    // After a removal the first remaining sample is selected.
    ShowSampleList(*this, 0);
    RebuildSampleField();
    Model.ModificationsPending = true;
}

void FmSFX::CdChSamp_Click() {
    // The picker writes its choice into TxSamp; nothing is added until Add or Rename.
    if (!Dialogs.Samp)
        return;
    if (const std::unique_ptr<QDialog> picker = Dialogs.Samp(Link))
        RunModal(*picker);
}

// The two play commands differ only in where the focus goes back: the sample list here, the sound
// list in CdPlay2_Click.
void FmSFX::CdPlay_Click() {
    PlaySample(m_platform, language(), AppFolders.SamplesFolder(), CurrentSample);
    LiSamp->setFocus();
}

void FmSFX::CdPlay2_Click() {
    PlaySample(m_platform, language(), AppFolders.SamplesFolder(), CurrentSample);
    LiSFX->setFocus();
}

// The two stop commands also differ only in the list that gets the focus back.
void FmSFX::CdStopS_Click() {
    m_platform.StopSample();
    LiSamp->setFocus();
}

void FmSFX::CdStopS2_Click() {
    m_platform.StopSample();
    LiSFX->setFocus();
}

} // namespace bruitel
