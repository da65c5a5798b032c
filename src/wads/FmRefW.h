#pragma once

#include "widgets/Language.h"

#include <QDialog>

#include <filesystem>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bruitel {

class MainWindowLink;
class TitleDrag;

// The reference dialog: lists every WAD/letter reference (the 42 built-in ones first, which
// cannot be picked), puts a picked user reference into three input boxes, checks them, and adds,
// modifies or deletes user references in the main window's reference lists, rewriting the letter
// tags of the sound lines on a letter change or a delete. Bruitel.paw is rewritten each time the
// dialog closes. Modal; made afresh for each opening (the main window's Dialogs.RefW).
//
// Controls are public members named as their objectNames; handlers are public methods, so a test
// calls exactly what a click calls. Changes to the main window go through its link, so its own
// handlers run (a new letter marks its sounds, a new sound index shows that sound).
class FmRefW : public QDialog {
    Q_OBJECT

public:
    explicit FmRefW(MainWindowLink& main, QWidget* parent = nullptr);
    ~FmRefW() override;

    // Loading (from the constructor): captions in the main window's language, one row per
    // reference index.
    void Form_Load();
    // Docks beside the main window's CdRefW; runs at every activation. The rest of the
    // activation (ReferencesChanged cleared, the current WAD preselected, the hint when the user
    // has no reference) runs once, when the dialog is first shown: a message box or file dialog
    // that the dialog opened gives the activation back when it closes, and must not repeat it.
    void Form_Activate();
    // Rewrites Bruitel.paw from the main window's lists (every close); a failure is reported with
    // the file and its folder, and the references in memory stay.
    void Form_Unload();

    // The list's selection changed: fills the inputs from the picked user reference (whole WAD
    // name and title, from the main window's lists), refuses a built-in row, or empties them.
    void LiRefW_Click();
    // The selection moved by a key (arrows, page keys, typing): a user row is picked as a click
    // picks it; a built-in row empties the inputs and stays current, without the refusal, which
    // a click or Enter on it shows.
    void LiRefW_KeyMove();
    // Selects a row (-1: none) and runs LiRefW_Click, as a click would.
    void setReferenceSelection(int row);
    // The picked user row, or -1.
    int pickedRow() const;

    void TxLett_LostFocus();
    void CdChoix_Click();
    void CdEfface_Click();
    void CdStop_Click();
    // True when the inputs make a valid reference for the command whose tool tip is `title`
    // (its first letter, "A" or "M", gives the mode); otherwise shows the refusal and focuses its
    // box.
    bool ValidateReference(const QString& title);
    void CdNew_Click();
    void CdMaj_Click();
    void CdDel_Click();

    // The letter and WAD name of the picked reference as they were put into the inputs.
    std::string SelectedLetter;
    std::string SelectedWadName;

    QLabel* Image1 = nullptr; // title image, drags the dialog
    QLabel* LbTitRefW = nullptr;
    QListWidget* LiRefW = nullptr;
    QLabel* Label4 = nullptr; // "WAD Name"
    QLabel* Label5 = nullptr; // "Letter"
    QLabel* Label6 = nullptr; // "Title"
    QLineEdit* TxWAD = nullptr;
    QLineEdit* TxLett = nullptr;
    QLineEdit* TxTitre = nullptr;
    QPushButton* CdChoix = nullptr;
    QPushButton* CdNew = nullptr;
    QPushButton* CdMaj = nullptr;
    QPushButton* CdDel = nullptr;
    QPushButton* CdEfface = nullptr;
    QPushButton* CdStop = nullptr;
    TitleDrag* Drag = nullptr;

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void createControls();
    void placeBesideButton();
    void setInputs(const std::string& wad, const std::string& letter, const std::string& title);
    // No reference picked: empty inputs, no selected letter or WAD name.
    void clearPick();

    MainWindowLink& m_main;
    DisplayLanguage m_language = DisplayLanguage::English;
    std::filesystem::path m_wadsFolder;
    bool m_activated = false;
    bool m_unloaded = false;
};

} // namespace bruitel
