#pragma once

#include "app/DialogFactories.h"
#include "app/FmSFXLink.h"
#include "common/Display.h"
#include "platform/Platform.h"
#include "soundtable/Folders.h"
#include "soundtable/SoundLine.h"
#include "soundtable/SoundTable.h"
#include "widgets/Language.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace bruitel {

enum class RollBackState;

// The main window: the sound list, the current WAD header, the side panels, the command
// column and the comparison panel. Controls are public members with their objectNames set to
// the same names, so tests reach them directly; handlers are public methods. Dialogs read and
// change the window through its Link.
class FmSFX : public QWidget {
    Q_OBJECT

public:
    FmSFX(Platform& platform, std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~FmSFX() override;

    // A window shown before it was loaded (a constructed window has only its design size, and
    // its lists none of their colours yet) takes its design colours and places its controls
    // first.
    void setVisible(bool visible) override;

    // How the commands make their dialogs; set by the program's wiring (WireProgram).
    DialogFactories Dialogs;
    // What the dialogs get of the window: what they read and their hand-overs.
    FmSFXLink Link{*this};

    // ---- language ----
    DisplayLanguage language() const;
    // Sets OpLang and runs OpLang_Click, as a click on the option would.
    void setLanguage(DisplayLanguage language);
    // Re-captions every caption and tool tip in the language of OpLang (index not used).
    void OpLang_Click(int index = 0);

    // ---- display groups and layout ----
    // Each toggle inverts its flag in CurrentDisplay and shows or hides its controls (index
    // not used).
    void ImPlus_Click(int index = 0);
    void ImFctW_Click(int index = 0);
    void ImFctP_Click(int index = 0);
    void ImFctM_Click(int index = 0);
    void ImFctE_Click(int index = 0);
    void ImWADs_Click(int index = 0);
    void ImLetO_Click(int index = 0);
    void ImSamp_Click(int index = 0);
    // Runs at every change of the window's size or state: caption and object picker.
    void Form_Resize();
    // Puts the controls back into their design state (tall layout, Modifications shown, the
    // other groups, the panel toggles and the side panels hidden); CurrentDisplay matches it.
    void ApplyDesignDisplay();

    // ---- window conventions ----
    // Greys the WAD header and disables CdStop; RestoreWadHeader undoes it.
    void DimWadHeader();
    void RestoreWadHeader();
    // Shows a modal dialog through the platform with the header dimmed around it.
    int RunModal(QDialog& dialog);
    // The same without dimming (first-start language dialog, first reference dialog, the
    // samples check opened by a failing generation).
    int RunModalUndimmed(QDialog& dialog);

    // ---- colours ----
    // Colour pair 0 on LiSFX, LiWAD, LiSamp and TxLig.
    void ApplyMainColors(const ColorPairs& colors);

    // ---- start-up, loading and line view (FmSFX_Startup.cpp, FmSFX_LineView.cpp) ----
    // Runs the whole start-up; false when the program must end (data installer started, first
    // start cancelled, data files missing or unreadable). Nothing is written on a false road
    // but the two-item parameter file of a first start, or the folder items of a level editor
    // chosen again after Sounds.txt was not found.
    bool Form_Load();
    // Asks about unapplied changes (No sets cancel) and writes Bruitel.par.
    void Form_Unload(bool& cancel);
    // Unloads (saving Bruitel.par, dropping unapplied changes) and runs the start-up again;
    // false when that start-up ends the program.
    bool ReloadMainForm();
    // References, installed lines, ApplyMarks and Sounds.txt; false (with a message saying
    // which file is missing or wrong, and where) when they cannot be loaded; nothing changes.
    bool LoadSoundTable();
    void SetEmptySoundIds();
    void CkEmpty_Click();
    // Sets CkEmpty as the preferences do and runs CkEmpty_Click.
    void setEmptyAllowed(bool allowed);
    bool LoadApplyMarks();
    void LoadObjectTable();
    void SetDefaultColors();
    // Writes all 28 items of Bruitel.par; false (with a message) when it cannot be written.
    bool WriteParameterFile();

    // Current reference and letter marks (FmSFX_Letters.cpp).
    void CbTWad_Click();
    void TxLett_Change();
    void RefreshLetterMarks(int index);
    void TmWAD_Timer();
    // Sets TxLett and runs TxLett_Change when the text changes.
    void setLetterText(const QString& letter);
    // Selects the CbTWad entry with this WAD name and runs CbTWad_Click, as the user's choice
    // would; false (selector left empty) when no entry has that name.
    bool setWadSelectorText(const QString& wadName);

    // Sound selection and line view (FmSFX_LineView.cpp).
    void LiSFX_Click();
    void ShowLineFields();
    void LiSamp_Click();
    // Sets the list index of LiSFX (-1 when out of range) and runs LiSFX_Click, also when the
    // index does not change.
    void setSoundIndex(int index);
    int soundIndex() const;
    // What a user's click on the check box of entry `index` does: the mark changes and the
    // entry becomes the current sound (LiSFX_Click decides whether the letter is added or
    // removed).
    void setSoundTicked(int index, bool ticked);
    // Puts the model's entries (texts and check marks) into LiSFX: all, or one.
    void syncSoundList();
    void syncSoundEntry(int index);
    // Connects the user's actions on the sound list, the sample list, the WAD selector, the
    // blinker and the window's close to their handlers (once).
    void connectStartupControls();

    // "Close": unloads the main window through its unload handler.
    void CdStop_Click();

    // ---- letters, replacement and search (FmSFX_LetterEdits.cpp, FmSFX_Search.cpp) ----
    // Connects the letter, object, replacement and search controls, the tick of a sound's
    // entry and the Enter key of the search (once, from connectStartupControls).
    void connectLetterControls();
    // "Show/Hide #g sounds" (FmSFX_Letters.cpp).
    void CdShow_Click();
    // True when a WAD and its letter are chosen; otherwise shows "Select a WAD/Letter reference
    // first" titled `title` (the tool tip of the command's button, in the current language).
    bool RequireWadReference(const QString& title);
    // Normalises the letter typed for the replacement into TxReplacL and checks it, showing
    // its own messages (it may empty TxReplacL); true when it may replace the current letter.
    bool ValidateLetter(const QString& letter);
    // "Replace letter": Bruitel.paw is rewritten first; the lines and letters change only
    // when that succeeded.
    void CdReplacL_Click();
    // For the SAM and WAS loads: gives the line of sound `index` the current letter (not to a
    // global line, nor to one that has it); `line` receives the new line too. No refresh of the
    // marks, ModificationsPending unchanged. False when nothing changed or no such line.
    bool AddLetterToLine(std::string& line, int index);
    // Writes the rows of LiWAD back into the current sound's line and the record's Letters.
    void ApplyWadListToLine();
    void CdAddWAD_Click();
    void CdDel_Click();
    // The current letter added to / removed from every sound of the selected object (LiOK).
    void AddLetterToObjectLines();
    void RemoveLetterFromObjectLines();
    void CdErase_Click();
    void CdEfface_Click();
    // TxObjet is green while it names an object; setObjectText sets it and runs the handler.
    void TxObjet_Change();
    void setObjectText(const QString& name);
    // The search of the sound list (FmSFX_Search.cpp).
    void CdLook_Click();
    void LbFOK_Click();
    void TxSearch_Change();
    void TxSearch_LostFocus();

    // ---- apply, samples, values and generation (FmSFX_Apply.cpp, FmSFX_Samples.cpp,
    // FmSFX_Values.cpp, FmSFX_Generate.cpp) ----
    // Connects the sample, value, flag, apply and generation controls and the batch watcher
    // to their handlers, and makes LbInfo (once).
    void connectEditControls();
    // "Apply changes to sounds.txt".
    void CdValidW_Click();
    // The samples of the line. ValidateSampleName takes "ADD" or "REN", checks the name in
    // TxSamp and shows its own messages; RebuildSampleField rebuilds the current line from the
    // record's samples and refreshes the comparison panel.
    bool ValidateSampleName(const QString& mode);
    void RebuildSampleField();
    void CdAddSmp_Click();
    void CdRename_Click();
    void CdDelSmp_Click();
    void CdChSamp_Click();
    void CdPlay_Click();
    void CdPlay2_Click();
    void CdStopS_Click();
    void CdStopS2_Click();
    // Values and flags: a value box corrects itself and sets its field when it loses the focus;
    // a flag box sets its slot (R and N untick each other).
    void TxVOL_LostFocus();
    void TxCH_LostFocus();
    void TxPIT_LostFocus();
    void TxRAD_LostFocus();
    void CkP_Click();
    void CkV_Click();
    void CkR_Click();
    void CkN_Click();
    void CkL_Click();
    void CdMajVal_Click();
    void CdRstWAD_Click();
    void CdClipBC_Click();
    // "Generate SFX file" and the tick of the batch watcher TmSFX.
    void CdCopy_Click();
    void TmSFX_Timer();
    // The caption of LbInfo: shown over the search box while it holds a text.
    void setInfoText(const QString& text);

    // ---- SAM and WAS loading, WAD view (FmSFX_WadFiles.cpp) ----
    // Connects the load and view commands and the hidden mode options (once, from
    // connectStartupControls).
    void connectWadFilesControls();
    // "Import SAM (samples) file" / "Import WAS (objects) file": switch OpWAD to their mode
    // (also when refused), check the reference, the WAD name and the file, ask, then load.
    void CdLoadSAM_Click();
    void CdLoadWAS_Click();
    // Puts the WAD's .tor lines back, then tags the sounds named by the file of OpWAD's mode;
    // a SAM load shows the samples that matched no line (FmSplInc) before the marks are
    // refreshed. Sound 0 is shown afterwards.
    void LoadWadFile();
    // "View SAM/WAS file": the reference and the file of OpWAD's mode, then the WAD view.
    void CdViewWAD_Click();
    // The hidden mode options: choosing one does nothing of its own.
    void OpWAD_Click(int index);
    // True when OpWAD holds "WAS".
    bool WadModeIsWas() const;
    // The samples of the last SAM load that matched no line, as FmSplInc lists them; emptied
    // only by a load that meets such a sample.
    std::vector<std::string> UnknownSamples;
    // ---- references (FmSFX_References.cpp) ----
    // Connects CdRefW (once, from connectStartupControls).
    void connectReferencesControls();
    // "Manage WAD/Letter References": the reference dialog, dimmed; afterwards the selector
    // blinks when no user reference is left, and a changed letter or a deleted reference counts
    // as a change not applied.
    void CdRefW_Click();
    // At the end of the program or a reload, when letter changes or deletes of references were
    // not applied to Sounds.txt: Bruitel.paw is put back to the references that its lines carry
    // (ReferencesOfAppliedLines), so that no WAD is left without its letter on the lines and no
    // line carries a letter that no reference has. A failure to write is said.
    void RestoreReferencesOfAppliedLines();
    // ---- samples check, help and statistics (FmSFX_Tools.cpp) ----
    // Connects CdSmpCheck, CdHlp and CdStats (once, from connectStartupControls).
    void connectToolsControls();
    // "Check/Visualize a Samples directory": the samples check, dimmed.
    void CdSmpCheck_Click();
    // "Help": the help window, dimmed; a help that cannot be loaded shows nothing.
    void CdHlp_Click();
    // The statistics dialog, not dimmed (its button is hidden: nothing calls this but a test).
    void CdStats_Click();
    bool m_toolsConnected = false;
    // ---- export and import (FmSFX_Exchange.cpp) ----
    // Connects CdExport and CdImport (once, from connectStartupControls).
    void connectExchangeControls();
    // "Export/Backup modifications": the reference, then the export dialog, dimmed.
    void CdExport_Click();
    // "Import/Restore a backup": the reference, then the import dialog, dimmed; when it has
    // applied lines (ImportDone), the marks are refreshed, sound 0 is shown and the changes count
    // as not applied.
    void CdImport_Click();
    // ImportDone: set by the import dialog once it has applied lines; cleared by CdImport_Click.
    bool ImportDone = false;
    bool m_exchangeConnected = false;
    // ---- preferences (FmSFX_Preferences.cpp) ----
    // Connects CdParam (once, from connectStartupControls).
    void connectPreferencesControls();
    // "Parameters": the preferences, dimmed (shown again while they ask to be, after a new
    // level-editor location), then what they changed: the empty sounds, the load buttons, a new
    // location (reload of the window) or a reload request (reload of the table), the doubles.
    // Unapplied changes are never dropped without a question.
    void CdParam_Click();
    bool m_preferencesConnected = false;
    // The platform the window and its dialogs speak through.
    Platform& platform() const { return m_platform; }
    bool m_referencesConnected = false;
    // ---- Sounds.txt in the text editor or the viewer (FmSFX_TextEditor.cpp) ----
    // Connects CdEdit (once, from connectStartupControls).
    void connectTextEditorControls();
    // "Open Sounds.txt file": the read-only viewer while changes are not applied; otherwise
    // the system's text editor on Sounds.txt, then the question whether to reload.
    void CdEdit_Click();
    // ---- object picker (FmSFX_Objects.cpp) ----
    // Connects CdOBJ (once, from connectStartupControls).
    void connectObjectsControls();
    // "Show/Hide object selection": hides the picker (the selected object stays) or shows it
    // modeless, made by Dialogs.Objet the first time after each load of the main window.
    void CdOBJ_Click();
    // Unloads the object picker with its lists (reload and end of the program); the next
    // showing makes it again.
    void UnloadObjectPicker();
    // The picker made by CdOBJ_Click (FmObjet points to it while it exists).
    std::unique_ptr<QDialog> m_objectPicker;
    bool m_objectsConnected = false;

    // ---- state ----
    DisplayOptions CurrentDisplay;
    DisplayOptions StartupDisplay;
    // True while the object picker is shown.
    bool ObjectWindowShown = false;
    // The object picker once it exists; nullptr until then. Hidden and shown by the
    // minimize/restore and language handlers and closed with the letters/objects panel.
    QWidget* FmObjet = nullptr;

    // ---- title bar, WAD header, close and layout toggle ----
    std::array<QLabel*, 3> ImBarre{}; // 0: the drag bar; 1: compact picture; 2: tall picture
    QFrame* Picture18 = nullptr;      // the WAD header strip
    QLabel* Label5 = nullptr;         // "Letter"
    QLineEdit* TxLett = nullptr;
    QLabel* Label12 = nullptr; // "WAD Name"
    QComboBox* CbTWad = nullptr;
    QLabel* Label13 = nullptr; // "Title"
    QLineEdit* TxTitre = nullptr;
    QLineEdit* TxWAD = nullptr; // hidden
    QPushButton* CdStop = nullptr;
    std::array<QToolButton*, 3> ImPlus{};

    // ---- main panel ----
    QFrame* Picture8 = nullptr;

    // Sound list area
    QFrame* Picture14 = nullptr;
    QLabel* Label11 = nullptr; // "Sound ID"
    QListWidget* LiSFX = nullptr;
    QPushButton* CdPlay2 = nullptr;
    QPushButton* CdStopS2 = nullptr;
    QGroupBox* Frame1 = nullptr; // "Search"
    QLineEdit* TxSearch = nullptr;
    QPushButton* CdLook = nullptr;
    std::array<QRadioButton*, 2> OpSens{}; // 0 "Down", 1 "Up"
    QCheckBox* CkUL = nullptr;
    QLabel* LbFOK = nullptr; // "[OK]"

    // Side panels
    QFrame* Picture16 = nullptr;
    QFrame* Picture11 = nullptr; // allocated WADs
    QLabel* Label1 = nullptr;    // "Allocated WADs (letters)"
    QListWidget* LiWAD = nullptr;

    QFrame* Picture12 = nullptr; // samples and values
    QLabel* Label4 = nullptr;    // "Sample Values"
    QLabel* LbSonN = nullptr;    // "Samples names"
    QListWidget* LiSamp = nullptr;
    QLabel* LbNomSmp = nullptr; // "Name"
    QLineEdit* TxSamp = nullptr;
    QPushButton* CdAddSmp = nullptr;
    QPushButton* CdRename = nullptr;
    QPushButton* CdDelSmp = nullptr;
    QPushButton* CdChSamp = nullptr;
    QPushButton* CdPlay = nullptr;
    QPushButton* CdStopS = nullptr;
    QLabel* Label6 = nullptr; // "Volume"
    QLineEdit* TxVOL = nullptr;
    QLabel* Label7 = nullptr; // "Chance"
    QLineEdit* TxCH = nullptr;
    QLabel* Label8 = nullptr; // "Pitch"
    QLineEdit* TxPIT = nullptr;
    QLabel* Label9 = nullptr; // "Radius"
    QLineEdit* TxRAD = nullptr;
    QCheckBox* CkP = nullptr;
    QCheckBox* CkV = nullptr;
    QCheckBox* CkR = nullptr;
    QCheckBox* CkN = nullptr;
    QCheckBox* CkL = nullptr;
    QPushButton* CdMajVal = nullptr;

    QFrame* Picture10 = nullptr; // letters and objects
    QGroupBox* Frame3 = nullptr; // "Letters/Object"
    QFrame* Picture1 = nullptr;  // holds CdOBJ
    QPushButton* CdOBJ = nullptr;
    QLabel* Label17 = nullptr; // "Object"
    QLineEdit* TxObjet = nullptr;
    QPushButton* CdEfface = nullptr;
    QPushButton* CdAddWAD = nullptr;
    QPushButton* CdDel = nullptr;
    QPushButton* CdErase = nullptr;
    QLabel* Label10 = nullptr; // "Replace WAD Letter by..."
    QLineEdit* TxReplacL = nullptr;
    QPushButton* CdReplacL = nullptr;
    QPushButton* CdShow = nullptr;

    // Command column, four groups each headed by its toggle image
    QFrame* Picture9 = nullptr;
    std::array<QToolButton*, 3> ImFctW{};
    QPushButton* CdViewWAD = nullptr;
    QPushButton* CdRefW = nullptr;
    QPushButton* CdLoadSAM = nullptr;
    QPushButton* CdLoadWAS = nullptr;
    std::array<QToolButton*, 3> ImFctP{};
    QPushButton* CdHlp = nullptr;
    QPushButton* CdParam = nullptr;
    QPushButton* CdEdit = nullptr;
    QPushButton* CdSmpCheck = nullptr;
    QPushButton* CdImport = nullptr;
    QPushButton* CdExport = nullptr;
    QPushButton* CdStats = nullptr; // hidden; nothing shows it
    std::array<QToolButton*, 3> ImFctM{};
    QPushButton* CdValidW = nullptr;
    QPushButton* CdCopy = nullptr;
    std::array<QToolButton*, 3> ImFctE{};
    std::array<QToolButton*, 3> ImWADs{};
    std::array<QToolButton*, 3> ImLetO{};
    std::array<QToolButton*, 3> ImSamp{};

    // Comparison panel "Line in sounds.txt" (seen in the tall layout only)
    QFrame* PbOrig = nullptr;
    QLabel* FrOrig = nullptr;  // "Line in sounds.txt"
    QLabel* LbOrig = nullptr;  // NameField of the sound
    QLabel* Label2 = nullptr;  // "Original"
    QLabel* Label16 = nullptr; // "Modifyed"
    QPlainTextEdit* TxLig = nullptr;
    QLineEdit* TxOrig = nullptr;  // hidden
    QLineEdit* TxModif = nullptr; // hidden
    QPushButton* CdClipBC = nullptr;
    QPushButton* CdRstWAD = nullptr;

    // ---- hidden controls: preferences and hand-over signals ----
    std::array<QRadioButton*, 2> OpLang{}; // 0 "En", 1 "Fr"
    std::array<QRadioButton*, 2> OpWAD{};  // 0 "SAM", 1 "WAS"
    QCheckBox* CkEmpty = nullptr;
    QCheckBox* CkLoadSAM = nullptr;
    QLabel* LbNotpad = nullptr;       // Notepad window mode: "NOR" or "MAX"
    QLabel* LbPthL = nullptr;         // NewLevelEditorFolder
    QCheckBox* CkRefWModif = nullptr; // ReferencesChanged
    QCheckBox* CkRstFile = nullptr;   // ReloadTableRequest

    // ---- timers ----
    QTimer* TmWAD = nullptr; // 900 ms: blinks CbTWad while no WAD is chosen
    QTimer* TmSFX = nullptr; // 3000 ms: watches the SFX batch

    // ---- start-up, loading and line view (FmSFX_Startup.cpp, FmSFX_LineView.cpp) ----
    SoundTableModel Model; // the sound table and the reference lists
    Folders AppFolders;    // program folder and the level editor's folders
    ColorPairs Colors = DefaultColorPairs();
    SoundLineRecord LineRecord; // the current sound's line, parsed by LiSFX_Click
    std::string CurrentSample;  // the sample the Play buttons play
    bool LetterUnused = true;   // set by every refresh of the marks
    // Called when the user ticks (true) or unticks (false) the entry of a sound and the letter
    // must be added to or removed from its line. Unset, the check mark is put back.
    std::function<void(int soundId, bool ticked)> onSoundTicked;
    bool m_loaded = false; // between a successful Form_Load and Form_Unload
    // While Form_Load runs: the letter handlers leave the marks and the shown sound to its end.
    bool m_startingUp = false;
    bool m_startupConnected = false;

    // ---- letters, replacement and search (FmSFX_LetterEdits.cpp, FmSFX_Search.cpp) ----
    // The sound IDs of the selected object, as decimal texts; written by the object picker
    // together with TxObjet.
    std::vector<std::string> LiOK;

    // ---- apply, samples, values and generation (FmSFX_Apply.cpp, ...) ----
    QLabel* LbInfo = nullptr; // progress of the generation's sample test
    // Wine's loader on systems other than Windows (empty: not installed). Unset, "wine" is
    // looked up on the PATH.
    std::function<QString()> findWine;
    // Wine's console program, which shows the batch in a console window as on Windows (empty:
    // none; the batch's output is then captured for the failure message). Unset, "wineconsole"
    // is looked up beside Wine's loader, then on the PATH.
    std::function<QString()> findWineConsole;
    // The batch watcher gives up when the WAD's files are not updated after this time
    // (5 minutes).
    qint64 BatchWatchBoundMs = 5 * 60 * 1000;
    qint64 m_batchProcess = 0;                    // the batch's process while it is watched
    qint64 m_batchElapsedMs = 0;                  // time watched, one TmSFX interval per tick
    std::string m_batchWad;                       // the WAD whose files the batch builds
    std::filesystem::path m_batchLeftovers;       // where its old files were moved; empty: none
    std::filesystem::file_time_type m_batchStart; // when the batch was started
    bool m_editConnected = false;
    // Expires with the window's members, before its controls are deleted: the value boxes'
    // focus watch does nothing once it has expired.
    std::shared_ptr<int> m_editAlive = std::make_shared<int>(0);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Puts back what a replacement of files stopped part-way left, in the run that keeps the
    // journal of replacements (none otherwise), and says what it did; a journal that cannot be
    // used is told only with `tellRefused` (the start tells it, later commands need not again).
    // Returns the state the roll back ended in.
    RollBackState rollBackStoppedReplacement(bool tellRefused);
    void createControls();
    void layoutControls();
    void connectControls();
    void HideObjectPicker();
    void ShowObjectPicker();
    // Empties TxObjet, which ends the selected object.
    void clearSelectedObject();
    // Sizes and places the areas for the current layout (tall or compact, open panels). While
    // the layout is held (during the construction, or while a LayoutHold is alive) it is only
    // noted, and done once at the end.
    void relayout();
    // Runs a relayout that was noted while the layout was held.
    void flushLayout();
    // The relayout itself, held or not.
    void layoutNow();
    // The part of the relayout that sizes the window and places its areas (header, drag bar,
    // main panel, comparison panel); the controls inside the main panel keep their places.
    void sizeWindow();
    // Holds the layout for its lifetime: the start-up switches many toggles and captions in a
    // row, and each would size the whole window again.
    class LayoutHold {
    public:
        explicit LayoutHold(FmSFX& form) : m_form(form), m_outer(form.m_layoutHeld) {
            form.m_layoutHeld = true;
        }
        ~LayoutHold() {
            m_form.m_layoutHeld = m_outer;
            if (!m_outer)
                m_form.flushLayout();
        }
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        FmSFX& m_form;
        bool m_outer;
    };
    // Reads the table's files into the model and shows it; on failure nothing changes and the
    // error is returned (no message).
    std::optional<SoundTableLoadError> loadTable();
    // The start-up's loading. When Sounds.txt is not found (the level editor moved), offers to
    // choose the level editor's program again and goes on with a new choice, saved in
    // Bruitel.par; false when the program must end.
    bool loadTableAtStartup();
    // Puts the selection of LiSFX back on its current row when they differ.
    void keepSoundHighlight();

    Platform& m_platform;
    std::filesystem::path m_programFolder;
    bool m_inLayoutChange = false;
    bool m_layoutHeld = false;
    bool m_layoutPending = false;
    // Whether the lists have their colours: a constructed window takes the design colours when
    // it is first shown, a loaded one the saved colours at its load.
    bool m_mainColorsSet = false;
    bool m_inHighlightFix = false;
};

} // namespace bruitel
