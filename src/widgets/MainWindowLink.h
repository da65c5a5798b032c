#pragma once

#include "common/Display.h"
#include "common/Language.h"

#include <QString>
#include <Qt>

#include <string>
#include <vector>

class QWidget;

namespace bruitel {

class Platform;
struct Folders;
struct SoundTableModel;

// The main-window buttons beside which a dialog opens.
enum class MainButton {
    CdRefW,
    CdViewWAD,
    CdLoadSAM,
    CdOBJ,
    CdExport,
    CdImport,
    CdParam,
    CdSmpCheck,
};

// The main window as its dialogs see it: what they read of it (their context), and the named
// operations through which they change it. A dialog gets the link from its factory and keeps it
// for its life; it never sees the main window's controls. Each operation writes the main
// window's state as the shared control it stands for, and runs the main window's handlers where
// it says so, in that order; no other handler runs.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // ---- the context: what dialogs read ----

    virtual Platform& platform() const = 0;
    // The main window's language as it is now (the preferences change it while they are open).
    virtual DisplayLanguage language() const = 0;
    // The program's colour pairs; a dialog takes its pair when it opens.
    virtual const ColorPairs& colors() const = 0;
    // The program folder and the level editor's folders in use.
    virtual const Folders& folders() const = 0;
    // The sound table and the reference lists. A dialog changes them only where it hands a
    // result over (the reference edits, the import of lines).
    virtual SoundTableModel& model() const = 0;
    // The current reference: its WAD (TxWAD), its letter (TxLett) and its title (TxTitre).
    virtual QString wadText() const = 0;
    virtual QString letterText() const = 0;
    virtual QString titleText() const = 0;
    // The WAD selector (CbTWad): the WAD it shows (empty: none), and how many it lists (one per
    // user reference).
    virtual QString wadSelectorText() const = 0;
    virtual int wadSelectorCount() const = 0;
    // The current sound (-1: none) and the number of entries of the sound list.
    virtual int soundIndex() const = 0;
    virtual int soundListCount() const = 0;
    // The sample named in the sample box (TxSamp). The box holds at most its maximum length, so a
    // longer current sample shows there cut: the box then stands for that whole sample.
    virtual std::string sampleInBox() const = 0;
    // The samples of the last SAM load that matched no line.
    virtual const std::vector<std::string>& unknownSamples() const = 0;
    // True while the object picker is shown.
    virtual bool objectPickerShown() const = 0;
    // The preferences as the main window holds them: "empty" and unsure sounds allowed
    // (CkEmpty), the SAM and WAS load buttons always shown (CkLoadSAM), the window of the text
    // editor ("NOR" or "MAX", LbNotpad), the display at the next start.
    virtual bool emptySoundsAllowed() const = 0;
    virtual bool loadButtonsAlwaysShown() const = 0;
    virtual QString notepadMode() const = 0;
    virtual const DisplayOptions& startupDisplay() const = 0;
    // NewLevelEditorFolder (LbPthL) as folder bytes: the level editor's folder of the start-up,
    // or the one the preferences chose since.
    virtual std::string newLevelEditorFolder() const = 0;

    // ---- placement ----

    // Places `dialog` beside a main-window button, pulled back on screen together with the main
    // window. Give the dialog its size first.
    virtual void placeBesideButton(QWidget& dialog, MainButton button, int dxPixels,
                                   int dyPixels) = 0;
    // Places `dialog` beside `button` of an owner window: `owners` lists the owner chain nearest
    // first (the button lies inside owners[0]); the main window ends the chain.
    virtual void placeBesideButton(QWidget& dialog, const std::vector<QWidget*>& owners,
                                   const QWidget& button, int dxPixels, int dyPixels) = 0;
    // The sample picker against the main window's right edge (moves the main window when
    // needed).
    virtual void placeSamplePicker(QWidget& picker) = 0;
    // Centres `window` on the screen the main window is on.
    virtual void centreOnScreen(QWidget& window) = 0;
    // Makes `window` a window of the main window (parented to it) with `flags`: a tool window is
    // kept above the main window and goes with it.
    virtual void adoptWindow(QWidget& window, Qt::WindowFlags flags) = 0;

    // ---- hand-overs: what dialogs change ----

    // A new index of the sound list: the main window shows that sound (LiSFX_Click runs, also
    // when the index does not change).
    virtual void showSound(int index) = 0;
    // SelectedObject: the object's sound IDs (LiOK), then its name (TxObjet, whose handler
    // colours the box). clearSelectedObject empties the name only, which ends the selection.
    virtual void setSelectedObject(const QString& name, std::vector<std::string> soundIds) = 0;
    virtual void clearSelectedObject() = 0;
    // Hides the object picker as its button does (the selected object stays); only while shown.
    virtual void hideObjectPicker() = 0;
    // The sample box (TxSamp): a sample chosen for Add or Rename.
    virtual void setSampleText(const QString& name) = 0;
    // The language (OpLang): the main window re-captions itself at once.
    virtual void setLanguage(DisplayLanguage language) = 0;
    // The program's colours: kept, and pair 0 shown on the main window's lists.
    virtual void setColors(const ColorPairs& colors) = 0;
    // Pair 0 of `colors` shown on the main window's lists without keeping them; showing the
    // program's own colors() undoes it.
    virtual void previewColors(const ColorPairs& colors) = 0;

    // ReferencesChanged (CkRefWModif): a reference's letter was replaced or a reference deleted.
    virtual void setReferencesChanged(bool changed) = 0;
    // The WAD selector's entries, one per user reference (entry = user reference index): a new
    // reference's WAD is added at the end, the shown WAD staying; a renamed WAD; a removed entry
    // (when it was the one shown, the selector then shows none). No handler runs.
    virtual void addWadSelectorEntry(const QString& wad) = 0;
    virtual void renameWadSelectorEntry(int entry, const QString& wad) = 0;
    virtual void removeWadSelectorEntry(int entry) = 0;
    // The current sound's WAD rows (LiWAD) relabelled for a reference's new letter or title.
    virtual void relabelWadRows(const std::string& letter, const std::string& title) = 0;
    // The current reference changed or deleted: its WAD, then its letter (whose handler marks
    // the sounds of that letter again and shows sound 0), then its title.
    virtual void setCurrentReference(const QString& wad, const QString& letter,
                                     const QString& title) = 0;
    // ImportDone: the import applied lines.
    virtual void setImportDone() = 0;
    // ReloadTableRequest (CkRstFile).
    virtual void setReloadTableRequest(bool requested) = 0;
    // NewLevelEditorFolder (LbPthL), as folder bytes.
    virtual void setNewLevelEditorFolder(const std::string& folder) = 0;
    // The preferences handed over: CkEmpty (its handler sets the EmptySoundIds again), CkLoadSAM,
    // LbNotpad, StartupDisplay.
    virtual void setEmptySoundsAllowed(bool allowed) = 0;
    virtual void setLoadButtonsAlwaysShown(bool shown) = 0;
    virtual void setNotepadMode(const QString& mode) = 0;
    virtual void setStartupDisplay(const DisplayOptions& display) = 0;
};

} // namespace bruitel
