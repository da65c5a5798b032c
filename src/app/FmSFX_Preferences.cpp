// The preferences command: the preferences dialog and what the main window does with what it
// changed once it has closed.

#include "app/FmSFX.h"

#include "widgets/FolderText.h"
#include "widgets/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bruitel {

void FmSFX::connectPreferencesControls() {
    if (m_preferencesConnected)
        return;
    m_preferencesConnected = true;
    connect(CdParam, &QPushButton::clicked, this, [this] { CdParam_Click(); });
}

void FmSFX::CdParam_Click() {
    if (ObjectWindowShown) {
        ObjectWindowShown = false;
        if (FmObjet)
            FmObjet->hide();
    }

    // A new level-editor location closes the preferences asking to be shown again.
    for (bool again = true; again && Dialogs.Param;) {
        const std::unique_ptr<QDialog> dialog = Dialogs.Param(Link);
        if (!dialog)
            break;
        RunModal(*dialog);
        again = dialog->property("reopenRequested").toBool();
    }

    SetEmptySoundIds();

    const QString letter = TxLett->text();
    if (CkLoadSAM->isChecked() || letter.isEmpty()) {
        if (CurrentDisplay.WadFunctions) {
            CdLoadSAM->show();
            CdLoadWAS->show();
        }
    } else {
        const std::string text = FromQString(letter);
        for (const std::string& line : Model.LiText) {
            if (line.find(text) != std::string::npos) {
                CdLoadSAM->hide();
                CdLoadWAS->hide();
                break;
            }
        }
    }

    const DisplayLanguage lang = language();
    const std::string chosen = FolderBytes(LbPthL->text());
    if (chosen != AppFolders.LevelEditorFolder) {
        const bool reloadWindow =
            !Model.ModificationsPending ||
            m_platform.ShowMessage(
                tr2(lang,
                    "Modifications not applied will be lost.\nReload the program now with the "
                    "new level editor location?\n(No: the new location is used at the next "
                    "start.)",
                    "Les modifications non appliquées seront perdues.\nRecharger le programme "
                    "maintenant avec le nouvel emplacement de l'éditeur de niveaux ?\n(Non : le "
                    "nouvel emplacement sera utilisé au prochain démarrage.)"),
                tr2(lang, "Preferences", "Préférences"), MessageIcon::Question,
                MessageButtons::YesNo) == MessageAnswer::Yes;
        if (reloadWindow) {
            AppFolders.LevelEditorFolder = chosen;
            AppFolders.LevelEditorDrive = DriveOfFolder(chosen);
            ReloadMainForm();
            return;
        }
        // No: the window keeps its table; a restore of its Sounds.txt is still read below.
    }

    // A restore that replaced Sounds.txt is never undone silently: the request stays until the
    // table has been read again from the file, even when the restore dialog was closed or used
    // again afterwards in the same opening of the preferences.
    if (CkRstFile->isChecked() || Model.SoundsTxtReplaced) {
        const bool reload =
            !Model.ModificationsPending ||
            m_platform.ShowMessage(
                tr2(lang,
                    "[Sounds.txt] was restored.\nModifications not applied will be lost.\nReload "
                    "the sound table now?",
                    "[Sounds.txt] a été restauré.\nLes modifications non appliquées seront "
                    "perdues.\nRecharger la table des sons maintenant ?"),
                tr2(lang, "Preferences", "Préférences"), MessageIcon::Question,
                MessageButtons::YesNo) == MessageAnswer::Yes;
        const QString wad = CbTWad->currentText();
        if (reload && LoadSoundTable()) {
            CkRstFile->setChecked(false);
            // The loading empties the WAD selector; the reference in use stays chosen.
            if (!wad.isEmpty())
                setWadSelectorText(wad);
            RefreshLetterMarks(-1);
            update();
            setSoundIndex(0);
            LiSFX_Click();
        }
    }
    LoadApplyMarks();
}

} // namespace bruitel
