// The reference command: the reference dialog and what the main window reads from it when it
// closes.

#include "app/FmSFX.h"

#include "widgets/FolderText.h"
#include "widgets/ModelMessage.h"
#include "widgets/Text1252.h"
#include "soundtable/Letters.h"
#include "soundtable/References.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace bruitel {

void FmSFX::connectReferencesControls() {
    if (m_referencesConnected)
        return;
    m_referencesConnected = true;
    connect(CdRefW, &QPushButton::clicked, this, [this] { CdRefW_Click(); });
}

void FmSFX::CdRefW_Click() {
    if (Dialogs.RefW) {
        if (const std::unique_ptr<QDialog> dialog = Dialogs.RefW(Link))
            RunModal(*dialog);
    }
    if (CbTWad->count() == 0)
        TmWAD->start();
    if (CkRefWModif->isChecked())
        Model.ModificationsPending = true;
}

void FmSFX::RestoreReferencesOfAppliedLines() {
    if (Model.UnappliedReferenceEdits.empty())
        return;
    std::vector<WadReference> user;
    for (std::size_t i = BuiltInReferenceCount; i < Model.LiMap.size(); ++i)
        user.push_back(ReferenceAt(Model, i));
    const std::vector<WadReference> applied =
        ReferencesOfAppliedLines(user, Model.UnappliedReferenceEdits);
    Model.UnappliedReferenceEdits.clear();
    if (applied == user)
        return;
    const std::filesystem::path& program = AppFolders.ProgramFolder;
    const Status written = WriteUserReferenceFile(program, FormatReferenceFile(applied));
    if (written)
        return;
    const QString file = PathText(program / std::string(UserReferenceFileName));
    ShowModelMessage(m_platform, language(),
                     UserReferencesNotSavedMessage(Utf8Of(file) + "\n" + written.error(),
                                                   {"Reference", "Référence"}));
}

} // namespace bruitel
