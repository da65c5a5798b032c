// "Open Sounds.txt file": the read-only viewer while changes are not applied, otherwise the
// system's text editor and the question whether to reload what it saved.

#include "app/FmSFX.h"
#include "widgets/ModelMessage.h"

#include "soundtable/ApplyChanges.h"
#include "soundtable/FileSystem.h"
#include "widgets/FolderText.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace bruitel {

void FmSFX::connectTextEditorControls() {
    connect(CdEdit, &QPushButton::clicked, this, [this] { CdEdit_Click(); });
}

void FmSFX::CdEdit_Click() {
    const DisplayLanguage lang = language();
    if (Model.ModificationsPending) {
        // The file on disk lacks the pending changes: it is only shown, never edited behind
        // their back. A viewer that could not read the file has said so and opens nothing.
        if (!Dialogs.Visu)
            return;
        if (const std::unique_ptr<QDialog> viewer = Dialogs.Visu(Link))
            RunModal(*viewer);
        return;
    }

    const QString title = tr2(lang, "Notepad", "Bloc note");
    const std::filesystem::path folder = AppFolders.SoundTableFolder();
    const QString folderText = FolderForMessage(folder);
    const auto file = FindExisting(folder, SoundTableFileName);
    if (!file) {
        m_platform.ShowMessage(tr2(lang, "The file [sounds.txt] was not found\nin %1",
                                   "Le fichier [sounds.txt] est introuvable\ndans %1")
                                   .arg(folderText),
                               title, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    const WindowStyle style =
        LbNotpad->text() == QStringLiteral("NOR") ? WindowStyle::Normal : WindowStyle::Maximized;
    const ProcessStart started = m_platform.StartTextEditor(PathText(*file), style);
    if (!started.started) {
        QString text = tr2(lang, "The text editor could not be started on [sounds.txt]\nin %1",
                           "L'éditeur de texte n'a pas pu être lancé sur [sounds.txt]\ndans %1")
                           .arg(folderText);
        if (!started.error.isEmpty())
            text += QStringLiteral("\n") + started.error;
        m_platform.ShowMessage(text, title, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Asked at once, while the editor is still open: Yes takes what was saved there.
    if (m_platform.ShowMessage(tr2(lang, "Reload [sounds.txt]\nand reboot program",
                                   "Faut-il recharger le fichier sounds.txt\net réinitialiser le "
                                   "programme"),
                               title, MessageIcon::Question,
                               MessageButtons::YesNo) == MessageAnswer::Yes)
        ReloadMainForm();
}

} // namespace bruitel
