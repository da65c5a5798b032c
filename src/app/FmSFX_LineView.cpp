// The sound list and the line view: choosing a sound shows its installed and current line,
// its samples, values, flags and WAD letters; ticking or unticking its entry asks for the
// current letter to be added or removed.

#include "app/FmSFX.h"

#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace bruitel {

namespace {

void SetBoxText(QLineEdit* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setText(text);
}

// The flag boxes are set without their click handlers: the record they would write into is
// parsed from the line right after, so they would only write what the line already holds.
void SetFlagBox(QCheckBox* box, bool ticked) {
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

// Puts the text in the box as setPlainText does (cursor at the start, no selection, scrolled
// to the start), without laying the same text out again when the box shows it so already: the
// start-up shows the first sound twice.
void SetLineText(QPlainTextEdit* box, const QString& text) {
    const QTextCursor cursor = box->textCursor();
    if (cursor.position() == 0 && !cursor.hasSelection() &&
        box->horizontalScrollBar()->value() == 0 && box->verticalScrollBar()->value() == 0) {
        // The characters as held (toPlainText would turn no-break spaces into spaces).
        QString held = box->document()->toRawText();
        held.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (held == text)
            return;
    }
    box->setPlainText(text);
}

} // namespace

int FmSFX::soundIndex() const {
    return LiSFX->currentRow();
}

void FmSFX::setSoundIndex(int index) {
    if (index < 0 || index >= LiSFX->count())
        index = -1;
    {
        const QSignalBlocker block(LiSFX);
        LiSFX->setCurrentRow(index);
    }
    LiSFX_Click();
}

void FmSFX::setSoundTicked(int index, bool ticked) {
    if (index < 0 || static_cast<std::size_t>(index) >= Model.SoundList.size())
        return;
    Model.SoundList[static_cast<std::size_t>(index)].Ticked = ticked;
    syncSoundEntry(index);
    setSoundIndex(index);
}

void FmSFX::syncSoundList() {
    connectStartupControls();
    const QSignalBlocker block(LiSFX);
    const int current = LiSFX->currentRow();
    const int count = static_cast<int>(Model.SoundList.size());
    if (LiSFX->count() != count) {
        LiSFX->clear();
        // Each entry is made whole before it goes into the list: set in the list, each of its
        // values would be announced to the view on its own.
        for (int i = 0; i < count; ++i) {
            const SoundListItem& entry = Model.SoundList[static_cast<std::size_t>(i)];
            auto* item = new QListWidgetItem(ToQString(entry.Text));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(entry.Ticked ? Qt::Checked : Qt::Unchecked);
            LiSFX->addItem(item);
        }
    } else {
        for (int i = 0; i < count; ++i)
            syncSoundEntry(i);
    }
    LiSFX->setCurrentRow(current < count ? current : -1);
}

void FmSFX::syncSoundEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Model.SoundList.size())
        return;
    QListWidgetItem* item = LiSFX->item(index);
    if (!item)
        return;
    const SoundListItem& entry = Model.SoundList[static_cast<std::size_t>(index)];
    const QSignalBlocker block(LiSFX);
    item->setText(ToQString(entry.Text));
    item->setCheckState(entry.Ticked ? Qt::Checked : Qt::Unchecked);
}

void FmSFX::LiSFX_Click() {
    const std::array<QPushButton*, 14> lineCommands = {
        CdAddWAD, CdDel,    CdMajVal, CdRstWAD, CdClipBC, CdAddSmp, CdDelSmp,
        CdChSamp, CdRename, CdPlay,   CdStopS,  CdPlay2,  CdStopS2, CdOBJ};

    const int index = LiSFX->currentRow();
    if (index < 0 || static_cast<std::size_t>(index) >= Model.SoundList.size()) {
        for (QPushButton* command : lineCommands)
            command->setEnabled(false);
        return;
    }

    // Empty the view.
    CurrentSample.clear();
    {
        const QSignalBlocker blockSamples(LiSamp);
        LiSamp->clear();
        const QSignalBlocker blockWads(LiWAD);
        LiWAD->clear();
    }
    SetBoxText(TxSamp, {});
    for (QCheckBox* box : {CkP, CkV, CkL, CkR, CkN})
        SetFlagBox(box, false);
    for (QLineEdit* box : {TxVOL, TxCH, TxPIT, TxRAD, TxOrig, TxModif})
        SetBoxText(box, {});
    const DisplayLanguage lang = language();
    FrOrig->setText(tr2(lang, "Line in sounds.txt", "Ligne dans sounds.txt"));

    // Protected sounds are not shown: the one above is shown instead.
    if (!CkEmpty->isChecked() && IsEmptySound(Model, index)) {
        // Emptied here only: a shown line replaces the text at once below, and laying out a
        // text costs more than the other boxes.
        SetLineText(TxLig, {});
        m_platform.ShowMessage(
            tr2(lang, "This line should not be modified", "Cette ligne ne doit pas être modifiée"),
            tr2(lang, "Select", "Sélection"), MessageIcon::Exclamation, MessageButtons::Ok);
        {
            const QSignalBlocker block(LiWAD);
            LiWAD->clear();
        }
        setSoundIndex(ProtectedSoundFallback(index));
        return;
    }

    for (QPushButton* command : lineCommands)
        command->setEnabled(true);

    const SoundLineRecord installed = ParseSoundLine(LineAt(Model.LiOrig, index));
    const QString orig = ToQString(FixedFieldView(installed));
    LineRecord = ParseSoundLine(LineAt(Model.LiText, index));
    const QString modif = ToQString(FixedFieldView(LineRecord));
    SetBoxText(TxOrig, orig);
    SetBoxText(TxModif, modif);
    LbOrig->setText(ToQString(LineRecord.NameField));
    SetLineText(TxLig, orig + QStringLiteral("\n") + modif);

    ShowLineFields();

    // A check mark that differs from the letter mark is the user's tick or untick.
    const SoundListItem& entry = Model.SoundList[static_cast<std::size_t>(index)];
    const bool ticked = entry.Ticked;
    const bool marked = HasLetterMark(entry.Text);
    if (ticked == marked)
        return;

    const bool objectSelected = !TxObjet->text().isEmpty();
    const auto putMarkBack = [this, index, marked] {
        Model.SoundList[static_cast<std::size_t>(index)].Ticked = marked;
        syncSoundEntry(index);
    };
    if (objectSelected) {
        m_platform.ShowMessage(tr2(lang, "An object is selected. Modification not authorized",
                                   "Un objet est sélectionné. Modification non autorisée"),
                               ticked ? tr2(lang, "Add letter", "Ajout lettre")
                                      : tr2(lang, "Romove letter", "Suppression lettre"),
                               MessageIcon::Information, MessageButtons::Ok);
        putMarkBack();
        return;
    }
    // Unticking takes away the letter of the selected row; with none selected (a global line
    // marked while the global sounds are shown) there is nothing to take away.
    if (!ticked && LiWAD->currentRow() < 0) {
        putMarkBack();
        return;
    }
    if (!onSoundTicked) {
        putMarkBack();
        return;
    }
    onSoundTicked(index, ticked);
}

void FmSFX::ShowLineFields() {
    const LineFieldValues values = LineFieldsOf(LineRecord);

    {
        const QSignalBlocker block(LiSamp);
        LiSamp->clear();
        for (const std::string& name : values.Samples)
            LiSamp->addItem(ToQString(name));
        if (LiSamp->count() > 0)
            LiSamp->setCurrentRow(0);
    }
    if (LiSamp->count() > 0)
        LiSamp_Click();

    SetBoxText(TxVOL, ToQString(values.Vol));
    SetBoxText(TxCH, ToQString(values.Ch));
    SetBoxText(TxPIT, ToQString(values.Pit));
    SetBoxText(TxRAD, ToQString(values.Rad));

    // Only ticks: a caller unticks the boxes first.
    if (values.P)
        SetFlagBox(CkP, true);
    if (values.V)
        SetFlagBox(CkV, true);
    if (values.L)
        SetFlagBox(CkL, true);
    if (values.R)
        SetFlagBox(CkR, true);
    if (values.N)
        SetFlagBox(CkN, true);

    const QSignalBlocker block(LiWAD);
    LiWAD->clear();
    if (LineRecord.Letters.empty())
        return;
    const std::string letter = FromQString(TxLett->text());
    const std::vector<std::string> rows =
        WadListRows(LineRecord.Letters, Model, letter, FromQString(TxWAD->text()));
    for (const std::string& row : rows)
        LiWAD->addItem(ToQString(row));
    LiWAD->setCurrentRow(WadListSelection(rows, letter));
}

void FmSFX::LiSamp_Click() {
    QListWidgetItem* item = LiSamp->currentItem();
    const bool selected = item != nullptr && LiSamp->currentRow() >= 0;
    if (selected) {
        CurrentSample = FromQString(item->text());
        SetBoxText(TxSamp, item->text());
    } else {
        SetBoxText(TxSamp, {});
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{TxSamp, CdPlay, CdPlay2, CdStopS, CdStopS2, CdRename})
        control->setEnabled(selected);
}

} // namespace bruitel
