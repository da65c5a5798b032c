// The main window's side of the link its dialogs get: what they read of it, and their
// hand-overs, each done on the window's own controls with its own handlers.

#include "app/FmSFXLink.h"

#include "app/FmSFX.h"
#include "soundtable/References.h"
#include "widgets/FolderText.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bruitel {

// ---- the context ----

Platform& FmSFXLink::platform() const {
    // Each read goes straight to the main window, so dialogs see its live values, not a copy taken
    // when the link was made.
    return m_form.platform();
}

DisplayLanguage FmSFXLink::language() const {
    return m_form.language();
}

// Returns a reference to the form's own member, so a dialog holding it also sees later changes
// made through setColors.
const ColorPairs& FmSFXLink::colors() const {
    return m_form.Colors;
}

const Folders& FmSFXLink::folders() const {
    return m_form.AppFolders;
}

// A non-const reference from a const method: dialogs edit the form's sound table directly through
// it.
SoundTableModel& FmSFXLink::model() const {
    return m_form.Model;
}

QString FmSFXLink::wadText() const {
    return m_form.TxWAD->text();
}

QString FmSFXLink::letterText() const {
    return m_form.TxLett->text();
}

QString FmSFXLink::titleText() const {
    return m_form.TxTitre->text();
}

QString FmSFXLink::wadSelectorText() const {
    return m_form.CbTWad->currentText();
}

int FmSFXLink::wadSelectorCount() const {
    return m_form.CbTWad->count();
}

int FmSFXLink::soundIndex() const {
    return m_form.soundIndex();
}

int FmSFXLink::soundListCount() const {
    return m_form.LiSFX->count();
}

// The box has a length limit, so a long sample name can appear cut short. If the box text exactly
// fills maxLength, and CurrentSample is longer and starts with that text, the full CurrentSample
// is returned. For example, with maxLength 8, box "footstep" and current "footsteps_wood", the
// result is "footsteps_wood". A shorter box text is returned as it is.
std::string FmSFXLink::sampleInBox() const {
    const std::string box = FromQString(m_form.TxSamp->text());
    const std::string& current = m_form.CurrentSample;
    if (box.size() == static_cast<std::size_t>(m_form.TxSamp->maxLength()) &&
        current.size() > box.size() && current.starts_with(box))
        return current;
    return box;
}

const std::vector<std::string>& FmSFXLink::unknownSamples() const {
    return m_form.UnknownSamples;
}

bool FmSFXLink::objectPickerShown() const {
    return m_form.ObjectWindowShown;
}

bool FmSFXLink::emptySoundsAllowed() const {
    return m_form.CkEmpty->isChecked();
}

bool FmSFXLink::loadButtonsAlwaysShown() const {
    return m_form.CkLoadSAM->isChecked();
}

QString FmSFXLink::notepadMode() const {
    return m_form.LbNotpad->text();
}

const DisplayOptions& FmSFXLink::startupDisplay() const {
    return m_form.StartupDisplay;
}

// Label text is turned back into folder bytes with FolderBytes; setNewLevelEditorFolder writes it
// with FolderText.
std::string FmSFXLink::newLevelEditorFolder() const {
    return FolderBytes(m_form.LbPthL->text());
}

// ---- placement ----

namespace {

// Maps the button enum to the form's widget. CdSmpCheck, and any value not listed, falls through
// to the return after the switch.
const QWidget& ButtonOf(const FmSFX& form, MainButton button) {
    switch (button) {
    case MainButton::CdRefW:
        return *form.CdRefW;
    case MainButton::CdViewWAD:
        return *form.CdViewWAD;
    case MainButton::CdLoadSAM:
        return *form.CdLoadSAM;
    case MainButton::CdOBJ:
        return *form.CdOBJ;
    case MainButton::CdExport:
        return *form.CdExport;
    case MainButton::CdImport:
        return *form.CdImport;
    case MainButton::CdParam:
        return *form.CdParam;
    case MainButton::CdSmpCheck:
        // Breaking out lets CdSmpCheck share the final return, so every path returns a widget.
        break;
    }
    return *form.CdSmpCheck;
}

} // namespace

// For a button on the main window, the owner chain holds only the form itself.
void FmSFXLink::placeBesideButton(QWidget& dialog, MainButton button, int dxPixels, int dyPixels) {
    PlaceBesideButton(dialog, {&m_form}, ButtonOf(m_form, button), dxPixels, dyPixels,
                      m_form.platform());
}

void FmSFXLink::placeBesideButton(QWidget& dialog, const std::vector<QWidget*>& owners,
                                  const QWidget& button, int dxPixels, int dyPixels) {
    // Copies the caller's owners and appends the main window at the end; the caller's list is not
    // changed.
    std::vector<QWidget*> chain = owners;
    chain.push_back(&m_form);
    PlaceBesideButton(dialog, chain, button, dxPixels, dyPixels, m_form.platform());
}

void FmSFXLink::placeSamplePicker(QWidget& picker) {
    PlaceSamplePicker(picker, m_form, m_form.platform());
}

void FmSFXLink::centreOnScreen(QWidget& window) {
    CentreOnScreen(window, m_form, m_form.platform());
}

// Makes the main window the Qt parent, so the window is deleted with it. Under Qt's rules,
// changing a widget's parent also hides it until it is shown again.
void FmSFXLink::adoptWindow(QWidget& window, Qt::WindowFlags flags) {
    window.setParent(&m_form, flags);
}

// ---- hand-overs ----

void FmSFXLink::showSound(int index) {
    // Goes through setSoundIndex, so the form's usual selection handling runs as well.
    m_form.setSoundIndex(index);
}

// LiOK is filled before the object text is set, so the new sound ID list is in place by the time
// setObjectText runs.
void FmSFXLink::setSelectedObject(const QString& name, std::vector<std::string> soundIds) {
    m_form.LiOK = std::move(soundIds);
    m_form.setObjectText(name);
}

// Only the object text is cleared; LiOK keeps its previous list.
void FmSFXLink::clearSelectedObject() {
    m_form.setObjectText({});
}

// Acts only while the picker is shown, and leaves the hiding to the CdOBJ button's own handler.
void FmSFXLink::hideObjectPicker() {
    if (m_form.ObjectWindowShown)
        m_form.CdOBJ_Click();
}

void FmSFXLink::setSampleText(const QString& name) {
    m_form.TxSamp->setText(name);
}

void FmSFXLink::setLanguage(DisplayLanguage language) {
    m_form.setLanguage(language);
}

// Stores the colours and then applies them. previewColors applies them without storing, so Colors
// still holds the last stored set.
void FmSFXLink::setColors(const ColorPairs& colors) {
    m_form.Colors = colors;
    m_form.ApplyMainColors(m_form.Colors);
}

void FmSFXLink::previewColors(const ColorPairs& colors) {
    m_form.ApplyMainColors(colors);
}

// The blocker stops the check box's signals until the end of the method, so this change does not
// set off the form's own handlers.
void FmSFXLink::setReferencesChanged(bool changed) {
    const QSignalBlocker block(m_form.CkRefWModif);
    m_form.CkRefWModif->setChecked(changed);
}

// Qt makes the first item added to an empty combo box current. Restoring the saved index, such as
// -1, keeps the selector as it was.
void FmSFXLink::addWadSelectorEntry(const QString& wad) {
    QComboBox* selector = m_form.CbTWad;
    const QSignalBlocker block(selector);
    const int current = selector->currentIndex();
    selector->addItem(wad);
    selector->setCurrentIndex(current);
}

void FmSFXLink::renameWadSelectorEntry(int entry, const QString& wad) {
    const QSignalBlocker block(m_form.CbTWad);
    m_form.CbTWad->setItemText(entry, wad);
}

void FmSFXLink::removeWadSelectorEntry(int entry) {
    QComboBox* selector = m_form.CbTWad;
    const QSignalBlocker block(selector);
    // This must be read before removeItem, which moves the current index when the current entry is
    // removed.
    const bool wasCurrent = selector->currentIndex() == entry;
    selector->removeItem(entry);
    // The selector shows no other WAD in place of the one removed.
    if (wasCurrent)
        selector->setCurrentIndex(-1);
}

// Row texts are read out, relabelled together, and written back by index. RelabelWadRows must
// return one text per row, because row r takes relabelled[r].
void FmSFXLink::relabelWadRows(const std::string& letter, const std::string& title) {
    QListWidget* rows = m_form.LiWAD;
    std::vector<std::string> texts;
    for (int r = 0; r < rows->count(); ++r)
        texts.push_back(FromQString(rows->item(r)->text()));
    const std::vector<std::string> relabelled = RelabelWadRows(texts, letter, title);
    const QSignalBlocker block(rows);
    for (int r = 0; r < rows->count(); ++r)
        rows->item(r)->setText(ToQString(relabelled[static_cast<std::size_t>(r)]));
}

// TxWAD and TxTitre are set with their signals blocked, each in its own scope. The letter goes
// through setLetterText without a blocker, so that setter's own handling runs.
void FmSFXLink::setCurrentReference(const QString& wad, const QString& letter,
                                    const QString& title) {
    {
        const QSignalBlocker block(m_form.TxWAD);
        m_form.TxWAD->setText(wad);
    }
    m_form.setLetterText(letter);
    const QSignalBlocker block(m_form.TxTitre);
    m_form.TxTitre->setText(title);
}

// Nothing in this link ever sets ImportDone back to false.
void FmSFXLink::setImportDone() {
    m_form.ImportDone = true;
}

// Unlike setReferencesChanged, this is not signal-blocked, so a handler connected to CkRstFile
// runs when its state changes.
void FmSFXLink::setReloadTableRequest(bool requested) {
    m_form.CkRstFile->setChecked(requested);
}

void FmSFXLink::setNewLevelEditorFolder(const std::string& folder) {
    m_form.LbPthL->setText(FolderText(folder));
}

// Writes through the form's setEmptyAllowed, while emptySoundsAllowed reads CkEmpty directly.
void FmSFXLink::setEmptySoundsAllowed(bool allowed) {
    m_form.setEmptyAllowed(allowed);
}

void FmSFXLink::setLoadButtonsAlwaysShown(bool shown) {
    m_form.CkLoadSAM->setChecked(shown);
}

// The mode lives only as the label's text, which is what notepadMode reads back.
void FmSFXLink::setNotepadMode(const QString& mode) {
    m_form.LbNotpad->setText(mode);
}

// The form keeps a copy, and startupDisplay returns that copy.
void FmSFXLink::setStartupDisplay(const DisplayOptions& display) {
    m_form.StartupDisplay = display;
}

} // namespace bruitel
