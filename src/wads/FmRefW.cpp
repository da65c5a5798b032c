/*
 * Builds and runs the reference dialog, a fixed-size frameless modal window whose list shows the
 * rows ReferenceRows gives for the main window's model, with boxes for WAD name, letter and title
 * and buttons to add, modify, delete and clear. The constructor lays out the controls and then
 * calls Form_Load, which fills the captions and the list. The first setVisible(true) runs
 * Form_Activate once; every later activation only docks the dialog again. Selection changes go
 * through LiRefW_Click or LiRefW_KeyMove, which fill SelectedLetter and SelectedWadName; the edits
 * check the inputs, then change the model, the list row and the main window's WAD selector
 * together, and done runs Form_Unload once to save.
 */
#include "wads/FmRefW.h"

#include "platform/Platform.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/Letters.h"
#include "soundtable/References.h"
#include "soundtable/SoundTable.h"
#include "widgets/ControlColors.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderText.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"
#include "widgets/Pictures.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>
#include <utility>

namespace bruitel {

namespace {

// Every control is placed by absolute geometry from these pixel sizes: the list runs from 36 to
// 336, the labels start at 344, the boxes at 362 and the command buttons at 398, so 34-pixel
// buttons end at 432, inside the 446-pixel height.
constexpr int DialogWidth = 700;
constexpr int DialogHeight = 446;
constexpr int TitleHeight = 28;

// A text box whose caret goes after its last character, nothing selected, when it gets the
// focus, and which reports a loss of the focus to another control of its window.
class InputBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Called only when the focus goes to another control of this window; left empty, a focus loss
    // does nothing.
    std::function<void()> lostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        deselect();
        // Clearing the selection first and then moving to the end without marking means a box
        // entered by Tab shows its caret after the text rather than selecting it all.
        end(false);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A focus loss because the whole window deactivated or a popup opened is not reported, so
        // opening a message box does not normalise the letter mid-edit.
        const Qt::FocusReason reason = event->reason();
        if (lostFocus && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lostFocus();
    }
};

// The reference list: it tells whether its selection is being moved by a key, and hands Enter
// (or Return) to the dialog as a pick of the current row.
class ReferenceList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> enterPressed;
    // True only while the base key handling runs, so a selection change fired from inside it is
    // known to come from a key and not from the mouse.
    bool movingByKey = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterPressed) {
            // The key is consumed here so it never reaches the dialog; an Enter on the list always
            // acts as a pick of the current row.
            event->accept();
            enterPressed();
            return;
        }
        // Every other key, including letters typed to jump to a row, counts as a key move.
        movingByKey = true;
        QListWidget::keyPressEvent(event);
        movingByKey = false;
    }
};

void SetupButton(QPushButton* button, CommandGlyph glyph, int size) {
    // The icon is 10 pixels smaller than the square button, e.g. 14 x 14 in the 24-pixel close
    // button.
    button->setIcon(CommandIcon(glyph));
    button->setIconSize(QSize(size - 10, size - 10));
    button->setFixedSize(size, size);
    // No button is ever default, so Enter in an input box presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
}

// Takes the fields as WAD, letter, title but builds the WadReference in its member order title,
// letter, WAD name, the same order ValidateReference uses for the inputs.
WadReference Utf8Reference(const std::string& wad, const std::string& letter,
                           const std::string& title) {
    return {Utf8Of(title), Utf8Of(letter), Utf8Of(wad)};
}

} // namespace

FmRefW::FmRefW(MainWindowLink& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("FmRefW"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setModal(true);
    setFixedSize(DialogWidth, DialogHeight);
    // The controls must exist before Form_Load, which writes their captions and fills the list.
    createControls();
    Form_Load();
}

FmRefW::~FmRefW() = default;

void FmRefW::createControls() {
    Image1 = MakeNamed<QLabel>(this, "Image1");
    Image1->setGeometry(0, 0, DialogWidth, TitleHeight);
    Image1->setAutoFillBackground(true);
    SetBackColor(Image1, ToQColor(0x40C0));
    Image1->setCursor(Qt::SizeAllCursor);
    Drag = new TitleDrag(*Image1);

    LbTitRefW = MakeNamed<QLabel>(Image1, "LbTitRefW");
    LbTitRefW->setGeometry(10, 0, DialogWidth - 60, TitleHeight);
    // Mouse presses go through the caption to Image1, so dragging anywhere on the strip moves the
    // dialog.
    LbTitRefW->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont titleFont = LbTitRefW->font();
    titleFont.setBold(true);
    LbTitRefW->setFont(titleFont);
    SetTextColor(LbTitRefW, Qt::white);

    CdStop = MakeNamed<QPushButton>(this, "CdStop");
    SetupButton(CdStop, CommandGlyph::Close, 24);
    // 28 pixels from the right edge puts the 24-pixel close button 4 pixels inside it, 2 pixels
    // below the top.
    CdStop->move(DialogWidth - 28, 2);

    auto* list = new ReferenceList(this);
    list->setObjectName(QStringLiteral("LiRefW"));
    // Enter runs the click handler directly, so Enter on a built-in row shows the same refusal a
    // click shows.
    list->enterPressed = [this] { LiRefW_Click(); };
    LiRefW = list;
    LiRefW->setGeometry(8, TitleHeight + 8, DialogWidth - 16, 300);
    LiRefW->setSelectionMode(QAbstractItemView::SingleSelection);
    LiRefW->setFont(FixedFont());

    const int labelTop = TitleHeight + 316;
    const int inputTop = labelTop + 18;
    Label4 = MakeNamed<QLabel>(this, "Label4");
    Label4->setGeometry(8, labelTop, 200, 16);
    Label5 = MakeNamed<QLabel>(this, "Label5");
    Label5->setGeometry(262, labelTop, 60, 16);
    Label6 = MakeNamed<QLabel>(this, "Label6");
    Label6->setGeometry(330, labelTop, 200, 16);

    auto* wad = new InputBox(this);
    wad->setObjectName(QStringLiteral("TxWAD"));
    wad->setGeometry(8, inputTop, 216, 26);
    TxWAD = wad;
    CdChoix = MakeNamed<QPushButton>(this, "CdChoix");
    SetupButton(CdChoix, CommandGlyph::Folder, 28);
    CdChoix->move(228, inputTop - 1);
    auto* letter = new InputBox(this);
    letter->setObjectName(QStringLiteral("TxLett"));
    letter->setGeometry(262, inputTop, 60, 26);
    // Only the letter box is normalised when it loses the focus.
    letter->lostFocus = [this] { TxLett_LostFocus(); };
    TxLett = letter;
    auto* title = new InputBox(this);
    title->setObjectName(QStringLiteral("TxTitre"));
    title->setGeometry(330, inputTop, DialogWidth - 338, 26);
    TxTitre = title;

    const int commandTop = inputTop + 36;
    int left = 8;
    for (auto [button, name, glyph] :
         {std::tuple{&CdNew, "CdNew", CommandGlyph::Add},
          std::tuple{&CdMaj, "CdMaj", CommandGlyph::Accept},
          std::tuple{&CdDel, "CdDel", CommandGlyph::Remove},
          std::tuple{&CdEfface, "CdEfface", CommandGlyph::EraseObject}}) {
        *button = MakeNamed<QPushButton>(this, name);
        SetupButton(*button, glyph, 34);
        (*button)->move(left, commandTop);
        // Buttons 34 pixels wide, 42 apart, land at x = 8, 50, 92 and 134.
        left += 42;
    }

    // The selection, not the current row: a click makes the row current before it selects it.
    // A key that moves the selection passes over built-in rows without the refusal.
    connect(LiRefW, &QListWidget::itemSelectionChanged, this, [this, list] {
        if (list->movingByKey)
            LiRefW_KeyMove();
        else
            LiRefW_Click();
    });
    connect(CdChoix, &QPushButton::clicked, this, [this] { CdChoix_Click(); });
    connect(CdNew, &QPushButton::clicked, this, [this] { CdNew_Click(); });
    connect(CdMaj, &QPushButton::clicked, this, [this] { CdMaj_Click(); });
    connect(CdDel, &QPushButton::clicked, this, [this] { CdDel_Click(); });
    connect(CdEfface, &QPushButton::clicked, this, [this] { CdEfface_Click(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });
}

// ---- loading, activation, closing ----

void FmRefW::Form_Load() {
    // The language is read once; every caption and message of this dialog uses it, even if the
    // main window's language changes while the dialog is open.
    m_language = m_main.language();
    const DisplayLanguage lang = m_language;
    const QString caption =
        tr2(lang, "Manage Wad/Letter References", "Gestion des Références Wad/Lettre");
    setWindowTitle(caption);
    LbTitRefW->setText(caption);
    Label4->setText(tr2(lang, "WAD Name", "Nom du WAD"));
    Label5->setText(tr2(lang, "Letter", "Lettre"));
    Label6->setText(tr2(lang, "Title", "Titre"));
    CdChoix->setToolTip(tr2(lang, "Choose WAD", "Choisir le WAD"));
    CdNew->setToolTip(tr2(lang, "Add Reference", "Ajouter la Référence"));
    CdMaj->setToolTip(tr2(lang, "Modify Reference", "Modifier la Référence"));
    CdDel->setToolTip(tr2(lang, "Delete Reference", "Supprimer la Référence"));
    CdEfface->setToolTip(tr2(lang, "Erase inputs", "Effacer les entrées"));
    CdStop->setToolTip(tr2(lang, "Close", "Fermer"));

    // The level editor's folder is the main window's, read from Bruitel.par at its start-up.
    const Folders& folders = m_main.folders();
    // With no level editor folder the WAD folder stays empty, and the WAD file dialog then opens
    // with no starting folder.
    m_wadsFolder =
        folders.LevelEditorFolder.empty() ? std::filesystem::path{} : folders.WadsFolder();

    {
        // Signals are blocked while the list is rebuilt so clearing and adding rows never runs
        // LiRefW_Click, which would empty the inputs or show the built-in refusal.
        const QSignalBlocker block(LiRefW);
        LiRefW->clear();
        for (const std::string& row : ReferenceRows(m_main.model()))
            LiRefW->addItem(ToQString(row));
        LiRefW->setCurrentRow(-1);
    }
    // The list takes the third colour pair of the main window.
    SetColors(LiRefW, m_main.colors()[2]);
}

void FmRefW::placeBesideButton() {
    m_main.placeBesideButton(*this, MainButton::CdRefW, 4, 27);
}

void FmRefW::setVisible(bool visible) {
    // The dialog is placed before it is shown, so it first appears already docked.
    if (visible && !isVisible())
        placeBesideButton();
    QDialog::setVisible(visible);
    // m_activated makes the rest of the activation run only on the first show, not when a message
    // box or file dialog gives the activation back.
    if (visible && !m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

bool FmRefW::event(QEvent* event) {
    // Each time the dialog becomes the active window again it docks beside its button.
    if (event->type() == QEvent::WindowActivate && m_activated)
        placeBesideButton();
    return QDialog::event(event);
}

void FmRefW::Form_Activate() {
    placeBesideButton();
    // The changed flag is cleared at each opening, so only edits made in this dialog set it again.
    m_main.setReferencesChanged(false);
    const std::string current = FromQString(m_main.wadText());
    if (!current.empty()) {
        const SoundTableModel& model = m_main.model();
        const std::vector<std::string>& wads = model.LiMap;
        // List row i and LiMap[i] are the same reference, so the first LiMap entry equal to the
        // main window's WAD text gives the row to preselect.
        for (std::size_t i = 0; i < wads.size(); ++i) {
            if (wads[i] == current) {
                // A built-in name (from an edited Bruitel.par) is not preselected: it cannot be
                // picked.
                if (IsUserReferenceIndex(model, static_cast<int>(i)))
                    setReferenceSelection(static_cast<int>(i));
                break;
            }
        }
    }
    // With no user reference in the main window's WAD selector, the hint is shown and the WAD box
    // gets the focus to start a new one.
    if (m_main.wadSelectorCount() == 0) {
        ShowModelMessage(m_main.platform(), m_language, StartWithReferenceMessage());
        TxWAD->setFocus();
    }
}

void FmRefW::done(int result) {
    // close() reaches done through the dialog's reject; the flag makes the file write happen once
    // even if done is called again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void FmRefW::Form_Unload() {
    const SoundTableModel& model = m_main.model();
    // Saves the main window's CbWAD, LiLett and LiMap lists as the user reference file in the
    // program folder; the model in memory is left as it is.
    SaveUserReferences(m_main.platform(), m_language, m_main.folders().ProgramFolder,
                       UserReferenceFileContent(model.CbWAD, model.LiLett, model.LiMap),
                       {"Reference", "Référence"});
}

void FmRefW::CdStop_Click() {
    close();
}

// ---- the list and the inputs ----

int FmRefW::pickedRow() const {
    const int row = LiRefW->currentRow();
    // A current row that is not selected, such as one left current by a key passing over a
    // built-in row, is not a pick.
    if (row < 0 || LiRefW->item(row) == nullptr || !LiRefW->item(row)->isSelected())
        return -1;
    // Built-in rows are never returned, so Modify and Delete only ever act on user references.
    return IsUserReferenceIndex(m_main.model(), row) ? row : -1;
}

void FmRefW::setReferenceSelection(int row) {
    {
        // Signals are blocked so moving the current row does not fire itemSelectionChanged;
        // LiRefW_Click then runs exactly once below, as after a click.
        const QSignalBlocker block(LiRefW);
        // An out-of-range row, -1 included, clears both the current row and the selection, so
        // LiRefW_Click empties the pick.
        if (row < 0 || row >= LiRefW->count()) {
            LiRefW->setCurrentRow(-1);
            LiRefW->clearSelection();
        } else {
            LiRefW->setCurrentRow(row);
            LiRefW->scrollToItem(LiRefW->item(row), QAbstractItemView::PositionAtCenter);
        }
    }
    LiRefW_Click();
}

void FmRefW::setInputs(const std::string& wad, const std::string& letter,
                       const std::string& title) {
    TxWAD->setText(ToQString(wad));
    TxLett->setText(ToQString(letter));
    TxTitre->setText(ToQString(title));
}

void FmRefW::clearPick() {
    setInputs({}, {}, {});
    SelectedLetter.clear();
    SelectedWadName.clear();
}

void FmRefW::LiRefW_Click() {
    const int row = LiRefW->currentRow();
    const bool selected =
        row >= 0 && LiRefW->item(row) != nullptr && LiRefW->item(row)->isSelected();
    // A row past the end of LiMap is treated as no selection rather than read out of range.
    if (!selected || static_cast<std::size_t>(row) >= m_main.model().LiMap.size()) {
        clearPick();
        return;
    }
    if (!IsUserReferenceIndex(m_main.model(), row)) {
        ShowModelMessage(m_main.platform(), m_language, BuiltInReferenceMessage());
        // Clearing the selection runs LiRefW_Click again with nothing selected, which empties the
        // inputs.
        setReferenceSelection(-1);
        return;
    }
    // The whole values, from the main window's lists: the row shows the WAD name cut to its
    // column.
    const WadReference reference = ReferenceAt(m_main.model(), static_cast<std::size_t>(row));
    setInputs(reference.WadName, reference.Letter, reference.Title);
    // The selected values are read back from the boxes after filling them, so they match exactly
    // what Modify and Delete later compare against.
    SelectedLetter = FromQString(TxLett->text());
    SelectedWadName = FromQString(TxWAD->text());
}

void FmRefW::LiRefW_KeyMove() {
    const int row = LiRefW->currentRow();
    // Only a built-in row within LiMap is passed over; any other row goes through the click
    // handler.
    if (row >= 0 && static_cast<std::size_t>(row) < m_main.model().LiMap.size() &&
        !IsUserReferenceIndex(m_main.model(), row)) {
        // A built-in row is only passed over: no reference is picked, and the row stays current
        // so the keys go on from it.
        clearPick();
        return;
    }
    LiRefW_Click();
}

void FmRefW::TxLett_LostFocus() {
    const std::string normalised = NormaliseLetterInput(FromQString(TxLett->text()));
    // The text is rewritten only when normalising changes it, so an already normal letter is left
    // untouched.
    if (ToQString(normalised) != TxLett->text())
        TxLett->setText(ToQString(normalised));
}

void FmRefW::CdChoix_Click() {
    FileDialogRequest request;
    request.title = tr2(m_language, "Select a WAD", "Selectionner un WAD");
    // The filter is written as description, bar, pattern for the platform's file dialog.
    request.filter = tr2(m_language, "WAD file (*.WAD)|*.WAD", "fichier WAD (*.WAD)|*.WAD");
    request.initialFolder = m_wadsFolder.empty() ? QString() : PathText(m_wadsFolder);
    request.pathMustExist = true;
    const std::optional<QString> chosen = m_main.platform().OpenFile(request);
    // A cancelled dialog, or a path whose base name comes out empty, leaves the WAD box as it was.
    if (!chosen)
        return;
    const std::string name = WadBaseName(FromQString(*chosen));
    if (name.empty())
        return;
    TxWAD->setText(ToQString(name));
    // The letter box comes next, so its loss of focus later normalises what is typed there.
    TxLett->setFocus();
}

void FmRefW::CdEfface_Click() {
    setReferenceSelection(-1);
}

bool FmRefW::ValidateReference(const QString& title) {
    // The mode comes from the tool tip's first letter, which is M for both "Modify Reference" and
    // "Modifier la Référence" and A for both Add captions, so it works in either language.
    const ReferenceMode mode = title.startsWith(u'M') ? ReferenceMode::Modify : ReferenceMode::Add;
    const WadReference inputs{FromQString(TxTitre->text()), FromQString(TxLett->text()),
                              FromQString(TxWAD->text())};
    const ReferenceCheck check = bruitel::ValidateReference(
        mode, inputs, SelectedWadName, SelectedLetter, m_main.model(), m_wadsFolder);
    if (check.ok())
        return true;
    // A WAD name already bound reports the letter it is bound to; every other refusal reports the
    // other reference's WAD name.
    const std::string other =
        check.Refusal == ReferenceRefusal::WadNameAssigned ? check.OtherLetter : check.OtherWadName;
    const std::string titleUtf8 = Utf8Of(title);
    ShowModelMessage(m_main.platform(), m_language,
                     ReferenceRefusalMessage(
                         check.Refusal, Utf8Reference(inputs.WadName, inputs.Letter, inputs.Title),
                         Utf8Of(other), Utf8Of(FolderForMessage(m_wadsFolder)),
                         {titleUtf8, titleUtf8}));
    // The box the check names gets the focus, so the user lands on the field to correct.
    switch (check.Focus) {
    case ReferenceField::WadName:
        TxWAD->setFocus();
        break;
    case ReferenceField::Letter:
        TxLett->setFocus();
        break;
    case ReferenceField::Title:
        TxTitre->setFocus();
        break;
    }
    return false;
}

// ---- the edits ----

void FmRefW::CdNew_Click() {
    if (!ValidateReference(CdNew->toolTip()))
        return;
    const WadReference reference{FromQString(TxTitre->text()), FromQString(TxLett->text()),
                                 FromQString(TxWAD->text())};
    // The selected values are set to the new reference before the list and the main window are
    // updated.
    SelectedLetter = reference.Letter;
    SelectedWadName = reference.WadName;

    AddReference(m_main.model(), reference);
    // The new reference becomes the list's last row, which is the row selected just below.
    LiRefW->addItem(ToQString(ReferenceRow(reference.WadName, reference.Letter, reference.Title)));
    m_main.addWadSelectorEntry(ToQString(reference.WadName));
    m_main.relabelWadRows(reference.Letter, reference.Title);

    // Selecting the new row scrolls it into view; clearing the selection right after leaves the
    // inputs empty for the next entry.
    setReferenceSelection(LiRefW->count() - 1);
    setReferenceSelection(-1);
}

void FmRefW::CdMaj_Click() {
    const int row = pickedRow();
    // Without a picked user row there is nothing to modify, and the inputs are not checked.
    if (row < 0) {
        ShowModelMessage(m_main.platform(), m_language, NothingToModifyMessage());
        return;
    }
    if (!ValidateReference(CdMaj->toolTip()))
        return;
    const WadReference reference{FromQString(TxTitre->text()), FromQString(TxLett->text()),
                                 FromQString(TxWAD->text())};
    const bool letterChanged = reference.Letter != SelectedLetter;
    if (letterChanged) {
        const MessageAnswer answer = ShowModelMessage(
            m_main.platform(), m_language,
            ReplaceReferenceLetterQuestion(Utf8Of(SelectedLetter), Utf8Of(reference.Letter),
                                           Utf8Of(reference.WadName)));
        if (answer != MessageAnswer::Yes) {
            // Refusing the letter change puts the old letter back in the box and changes nothing
            // else.
            TxLett->setText(ToQString(SelectedLetter));
            return;
        }
    }

    {
        // The row text is changed with signals blocked so the list does not run the click handler
        // mid-edit.
        const QSignalBlocker block(LiRefW);
        LiRefW->item(row)->setText(
            ToQString(ReferenceRow(reference.WadName, reference.Letter, reference.Title)));
    }
    // A new letter is kept among the unapplied edits: the lines on disk still carry the old one.
    ModifyReference(m_main.model(), static_cast<std::size_t>(row), reference);
    // The WAD selector holds only user references, so the list row minus BuiltInReferenceCount
    // gives its entry; the first user row is entry 0.
    m_main.renameWadSelectorEntry(row - static_cast<int>(BuiltInReferenceCount),
                                  ToQString(reference.WadName));
    if (letterChanged) {
        m_main.setReferencesChanged(true);
        // After a letter change the references are marked changed and sound 0 is shown again.
        m_main.showSound(0);
    }
    m_main.relabelWadRows(reference.Letter, reference.Title);

    // Compared with the WAD name as it was before this edit, so the main window's current
    // reference follows the rename.
    if (FromQString(m_main.wadText()) == SelectedWadName)
        m_main.setCurrentReference(ToQString(reference.WadName), ToQString(reference.Letter),
                                   ToQString(reference.Title));
    // The new values become the selected ones, so a second Modify compares against them and not
    // the old letter.
    SelectedLetter = reference.Letter;
    SelectedWadName = reference.WadName;
}

void FmRefW::CdDel_Click() {
    const int row = pickedRow();
    if (row < 0) {
        ShowModelMessage(m_main.platform(), m_language, NothingToDeleteMessage());
        return;
    }
    const MessageAnswer answer =
        ShowModelMessage(m_main.platform(), m_language,
                         DeleteReferenceQuestion(Utf8Of(SelectedWadName), Utf8Of(SelectedLetter)));
    if (answer != MessageAnswer::Yes)
        return;

    {
        const QSignalBlocker block(LiRefW);
        // The row is removed with signals blocked so its selection change does not run the click
        // handler on a shifted row.
        delete LiRefW->takeItem(row);
    }
    // Kept among the unapplied edits: the lines on disk still carry the deleted letter.
    DeleteReference(m_main.model(), static_cast<std::size_t>(row));
    // Same offset as in Modify: list row minus the built-in count gives the selector entry.
    m_main.removeWadSelectorEntry(row - static_cast<int>(BuiltInReferenceCount));
    // The current sound is shown again from its changed line: its WAD rows lose the deleted
    // letter, and a later edit of its rows starts from the line as it now is.
    if (m_main.soundIndex() >= 0)
        m_main.showSound(m_main.soundIndex());

    // This check must come before the selection is cleared below, which empties SelectedWadName.
    if (FromQString(m_main.wadText()) == SelectedWadName)
        m_main.setCurrentReference({}, {}, {});
    setReferenceSelection(-1);
    m_main.setReferencesChanged(true);
}

} // namespace bruitel
