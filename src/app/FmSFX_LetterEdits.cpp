// WAD letters on the sound lines: the reference check, the add and remove commands (on the
// current sound, by ticking its entry, or on every sound of the selected object), the removal
// from every line, the replacement of the current letter and the object name box.

#include "app/FmSFX.h"
#include "widgets/ControlColors.h"
#include "widgets/ModelMessage.h"

#include "soundtable/Letters.h"
#include "soundtable/References.h"
#include "widgets/Text1252.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <functional>
#include <utility>

namespace bruitel {

namespace {

std::vector<std::string> RowsOf(const QListWidget* list) {
    std::vector<std::string> rows;
    for (int r = 0; r < list->count(); ++r)
        rows.push_back(FromQString(list->item(r)->text()));
    return rows;
}

void SetRows(QListWidget* list, const std::vector<std::string>& rows, int selected) {
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& row : rows)
        list->addItem(ToQString(row));
    list->setCurrentRow(selected);
}

// The check mark of a sound's entry agrees with its letter mark again: a tick or an untick
// that a command refused is taken back.
void PutTickBack(FmSFX& form, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= form.Model.SoundList.size())
        return;
    SoundListItem& entry = form.Model.SoundList[static_cast<std::size_t>(index)];
    entry.Ticked = HasLetterMark(entry.Text);
    form.syncSoundEntry(index);
}

// TxModif and the comparison panel show the record after a letter edit.
void ShowEditedLine(FmSFX& form) {
    {
        const QSignalBlocker block(form.TxModif);
        form.TxModif->setText(ToQString(FixedFieldView(form.LineRecord)));
    }
    form.TxLig->setPlainText(form.TxOrig->text() + QStringLiteral("\n") + form.TxModif->text());
}

// Runs a function for chosen events of one object.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && m_handler(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

void FmSFX::connectLetterControls() {
    connect(CdShow, &QPushButton::clicked, this, [this] { CdShow_Click(); });
    connect(CdAddWAD, &QPushButton::clicked, this, [this] { CdAddWAD_Click(); });
    connect(CdDel, &QPushButton::clicked, this, [this] { CdDel_Click(); });
    connect(CdErase, &QPushButton::clicked, this, [this] { CdErase_Click(); });
    connect(CdEfface, &QPushButton::clicked, this, [this] { CdEfface_Click(); });
    connect(CdReplacL, &QPushButton::clicked, this, [this] { CdReplacL_Click(); });
    connect(TxObjet, &QLineEdit::textChanged, this, [this] { TxObjet_Change(); });

    // A tick gives the sound the current letter, an untick takes the letter of the selected
    // row away (LiSFX_Click has already refused them while an object is selected). The
    // letter commands act on a loaded table only; before that the mark is put back.
    onSoundTicked = [this](int soundId, bool ticked) {
        if (!m_loaded) {
            PutTickBack(*this, soundId);
            return;
        }
        if (ticked)
            CdAddWAD_Click();
        else
            CdDel_Click();
    };

    // The search.
    connect(CdLook, &QPushButton::clicked, this, [this] { CdLook_Click(); });
    connect(TxSearch, &QLineEdit::textChanged, this, [this] { TxSearch_Change(); });
    new EventHook(TxSearch, [this](QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
            // Switching to another window is not a loss of focus within this one.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                TxSearch_LostFocus();
        }
        return false;
    });
    new EventHook(LbFOK, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            LbFOK->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            LbFOK_Click();
            return true;
        }
        return false;
    });
    // Enter that no control of the window took runs the search while "Search" is the default
    // button, also from a check box or an option button; on another command button it is left
    // to that button.
    new EventHook(this, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (!CdLook->isDefault() || !CdLook->isEnabled())
            return false;
        QWidget* focus = QApplication::focusWidget();
        const bool otherCommand =
            focus != CdLook && (qobject_cast<QPushButton*>(focus) != nullptr ||
                                qobject_cast<QToolButton*>(focus) != nullptr);
        if (otherCommand)
            return false;
        CdLook_Click();
        return true;
    });
}

// ---- reference checks ----

bool FmSFX::RequireWadReference(const QString& title) {
    if (HasWadReference(FromQString(TxWAD->text()), FromQString(TxLett->text())))
        return true;
    const std::string t = Utf8Of(title);
    ShowModelMessage(m_platform, language(), NoWadReferenceMessage({t, t}));
    return false;
}

bool FmSFX::ValidateLetter(const QString& letter) {
    const LetterCheck check = bruitel::ValidateLetter(
        FromQString(letter), FromQString(TxLett->text()), Model.LiLett, Model.CbWAD);
    {
        const QSignalBlocker block(TxReplacL);
        TxReplacL->setText(ToQString(check.InputText));
    }
    for (const LetterRefusal refusal : check.Messages)
        ShowModelMessage(
            m_platform, language(),
            LetterRefusalMessage(refusal, Utf8Of(check.Letter), Utf8Of(check.UsedByTitle)));
    return check.Ok;
}

// ---- letter replacement ----

void FmSFX::CdReplacL_Click() {
    if (!RequireWadReference(CdReplacL->toolTip()))
        return;
    if (!ValidateLetter(TxReplacL->text())) {
        TxReplacL->setFocus();
        return;
    }
    const std::string oldLetter = FromQString(TxLett->text());
    const std::string newLetter = FromQString(TxReplacL->text());
    const MessageAnswer answer = ShowModelMessage(
        m_platform, language(),
        ReplaceLetterQuestion(Utf8Of(oldLetter), Utf8Of(newLetter), Utf8Of(TxWAD->text())));
    if (answer != MessageAnswer::Yes) {
        const QSignalBlocker block(TxReplacL);
        TxReplacL->clear();
        return;
    }

    LetterReplacement replacement =
        ReplaceLetter(Model.LiText, Model.CbWAD, Model.LiLett, Model.LiMap, oldLetter, newLetter);
    // The references are saved first: when they cannot be, nothing changes, so the lines
    // never carry a letter that Bruitel.paw does not know.
    if (!SaveUserReferences(m_platform, language(), AppFolders.ProgramFolder,
                            replacement.UserReferenceFile, {"Replace", "Remplacer"}))
        return;

    // The lines on disk keep the old letter until the changes are applied.
    for (std::size_t i = BuiltInReferenceCount; i < Model.LiLett.size(); ++i) {
        if (Model.LiLett[i] == oldLetter)
            Model.UnappliedReferenceEdits.push_back({ReferenceAt(Model, i), newLetter, 0});
    }
    Model.LiText = std::move(replacement.Lines);
    Model.LiLett = std::move(replacement.Letters);
    Model.ModificationsPending = true;
    setSoundIndex(0);
    setLetterText(ToQString(newLetter)); // marks the sounds of the new letter, shows sound 0
    {
        const QSignalBlocker block(TxReplacL);
        TxReplacL->clear();
    }
    Model.MarkedLetter = FromQString(TxLett->text());
}

// ---- letters on the current sound ----

bool FmSFX::AddLetterToLine(std::string& line, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Model.LiText.size())
        return false;
    if (!bruitel::AddLetterToLine(line, FromQString(TxLett->text())))
        return false;
    Model.LiText[static_cast<std::size_t>(index)] = line;
    return true;
}

void FmSFX::ApplyWadListToLine() {
    const int index = soundIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= Model.LiText.size())
        return;
    std::string& line = Model.LiText[static_cast<std::size_t>(index)];
    TaggedLine tagged = bruitel::ApplyWadListToLine(line, RowsOf(LiWAD));
    line = std::move(tagged.Line);
    LineRecord.Letters = std::move(tagged.Letters);
}

void FmSFX::CdAddWAD_Click() {
    const int index = soundIndex();
    if (index < 0)
        return;
    if (!RequireWadReference(CdAddWAD->toolTip())) {
        PutTickBack(*this, index);
        return;
    }
    if (!TxObjet->text().isEmpty()) {
        AddLetterToObjectLines();
        Model.ModificationsPending = true;
        return;
    }

    const HandLetterEdit edit =
        AddLetterByHand(LineAt(Model.LiText, index), RowsOf(LiWAD), FromQString(TxLett->text()),
                        FromQString(TxWAD->text()));
    if (edit.Refusal != LetterEditRefusal::None) {
        ShowModelMessage(m_platform, language(), HandEditMessage(edit.Refusal, {}));
        // A refused tick is taken back; the check mark keeps agreeing with the letter mark, so
        // that a later click on the entry is not read as an untick.
        PutTickBack(*this, index);
        return;
    }
    SetRows(LiWAD, edit.Rows, -1);
    ApplyWadListToLine();
    ShowEditedLine(*this);
    {
        const QSignalBlocker block(LiWAD);
        LiWAD->setCurrentRow(edit.SelectedRow);
    }
    RefreshLetterMarks(index);
    Model.ModificationsPending = true;
}

void FmSFX::CdDel_Click() {
    const int index = soundIndex();
    if (!TxObjet->text().isEmpty()) {
        // Without a current letter there is no tag to take off the object's sounds.
        if (TxLett->text().isEmpty()) {
            RequireWadReference(CdDel->toolTip());
            return;
        }
        RemoveLetterFromObjectLines();
        Model.ModificationsPending = true;
        return;
    }

    const HandLetterEdit edit =
        RemoveLetterByHand(LineAt(Model.LiText, index), RowsOf(LiWAD), LiWAD->currentRow());
    if (edit.Refusal != LetterEditRefusal::None) {
        ShowModelMessage(m_platform, language(), HandEditMessage(edit.Refusal, {}));
        PutTickBack(*this, index);
        return;
    }
    SetRows(LiWAD, edit.Rows, -1);
    if (index < 0 || static_cast<std::size_t>(index) >= Model.LiText.size())
        return;
    ApplyWadListToLine();
    ShowEditedLine(*this);
    RefreshLetterMarks(index);
    Model.ModificationsPending = true;
}

// ---- letters on the sounds of the selected object ----

void FmSFX::AddLetterToObjectLines() {
    // Protected sounds of the object are tagged like the others; the refresh that follows takes
    // every tag off them again.
    const ObjectLinesEdit edit =
        bruitel::AddLetterToObjectLines(Model.LiText, LiOK, FromQString(TxLett->text()));
    RefreshLetterMarks(-1);
    // An object without a sound of this table leaves the current sound shown.
    setSoundIndex(edit.Ids.empty() ? soundIndex() : static_cast<int>(edit.Ids.front()));
}

void FmSFX::RemoveLetterFromObjectLines() {
    const ObjectLinesEdit edit =
        bruitel::RemoveLetterFromObjectLines(Model.LiText, LiOK, FromQString(TxLett->text()));
    RefreshLetterMarks(-1);
    setSoundIndex(edit.Ids.empty() ? soundIndex() : static_cast<int>(edit.Ids.front()));
}

// ---- every line ----

void FmSFX::CdErase_Click() {
    if (!RequireWadReference(CdErase->toolTip()))
        return;
    const std::string letter = FromQString(TxLett->text());
    if (ShowModelMessage(m_platform, language(), RemoveAllQuestion(Utf8Of(letter))) !=
        MessageAnswer::Ok)
        return;
    RemoveLetterFromEveryLine(Model.LiText, letter);
    Model.ModificationsPending = true;
    RefreshLetterMarks(-1);
    setSoundIndex(0);
}

// ---- the selected object's name ----

void FmSFX::CdEfface_Click() {
    setObjectText({});
}

void FmSFX::setObjectText(const QString& name) {
    {
        const QSignalBlocker block(TxObjet);
        TxObjet->setText(name);
    }
    TxObjet_Change();
}

void FmSFX::TxObjet_Change() {
    if (TxObjet->text().isEmpty()) {
        TxObjet->setPalette(QPalette()); // the system's window and window-text colours
        return;
    }
    SetBackColor(TxObjet, ToQColor(0x8000));
    SetTextColor(TxObjet, QApplication::palette().color(QPalette::Base));
}

} // namespace bruitel
