/*
 * Implements the main window's side of the MainWindowLink interface as a small object that holds
 * only a reference to one FmSFX form. Its const members answer queries about the window, some
 * returning references into it. The other members act on the window: they place, centre or adopt
 * dialogs, or change its controls and stored settings.
 */
#pragma once

#include "widgets/MainWindowLink.h"

namespace bruitel {

// A forward declaration is enough here because the link stores only a reference to the form; the
// full type is needed only where the members are defined.
class FmSFX;

// The main window's side of MainWindowLink: each read and each operation over the window's own
// state, controls and handlers.
class FmSFXLink final : public MainWindowLink {
public:
    // The link does not own the form, so the form must outlive every use of the link. Being
    // explicit keeps an FmSFX from turning into a link silently.
    explicit FmSFXLink(FmSFX& form) : m_form(form) {}

    Platform& platform() const override;
    DisplayLanguage language() const override;
    const ColorPairs& colors() const override;
    const Folders& folders() const override;
    SoundTableModel& model() const override;
    QString wadText() const override;
    QString letterText() const override;
    QString titleText() const override;
    QString wadSelectorText() const override;
    int wadSelectorCount() const override;
    int soundIndex() const override;
    int soundListCount() const override;
    std::string sampleInBox() const override;
    const std::vector<std::string>& unknownSamples() const override;
    bool objectPickerShown() const override;
    bool emptySoundsAllowed() const override;
    bool loadButtonsAlwaysShown() const override;
    QString notepadMode() const override;
    const DisplayOptions& startupDisplay() const override;
    std::string newLevelEditorFolder() const override;

    // There are two ways to place a dialog: beside one of the window's main buttons named by
    // MainButton, or beside a given button widget together with its owners. Both take a pixel
    // offset.
    void placeBesideButton(QWidget& dialog, MainButton button, int dxPixels, int dyPixels) override;
    void placeBesideButton(QWidget& dialog, const std::vector<QWidget*>& owners,
                           const QWidget& button, int dxPixels, int dyPixels) override;
    void placeSamplePicker(QWidget& picker) override;
    void centreOnScreen(QWidget& window) override;
    void adoptWindow(QWidget& window, Qt::WindowFlags flags) override;

    void showSound(int index) override;
    void setSelectedObject(const QString& name, std::vector<std::string> soundIds) override;
    void clearSelectedObject() override;
    void hideObjectPicker() override;
    void setSampleText(const QString& name) override;
    void setLanguage(DisplayLanguage language) override;
    void setColors(const ColorPairs& colors) override;
    void previewColors(const ColorPairs& colors) override;
    void setReferencesChanged(bool changed) override;
    void addWadSelectorEntry(const QString& wad) override;
    void renameWadSelectorEntry(int entry, const QString& wad) override;
    void removeWadSelectorEntry(int entry) override;
    void relabelWadRows(const std::string& letter, const std::string& title) override;
    void setCurrentReference(const QString& wad, const QString& letter,
                             const QString& title) override;
    void setImportDone() override;
    void setReloadTableRequest(bool requested) override;
    void setNewLevelEditorFolder(const std::string& folder) override;
    void setEmptySoundsAllowed(bool allowed) override;
    void setLoadButtonsAlwaysShown(bool shown) override;
    void setNotepadMode(const QString& mode) override;
    void setStartupDisplay(const DisplayOptions& display) override;

private:
    // Because this member is a reference, copy assignment of the link is deleted.
    FmSFX& m_form;
};

} // namespace bruitel
