// The reference command: the reference dialog and what the main window reads from it when it
// closes.

#include "app/FmSFX.h"

#include "soundtable/References.h"
#include "widgets/ModelMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace bruitel {

// The flag keeps the handler from being connected twice when connectStartupControls runs again,
// for example on a reload.
void FmSFX::connectReferencesControls() {
    if (m_referencesConnected)
        return;
    m_referencesConnected = true;
    connect(CdRefW, &QPushButton::clicked, this, [this] { CdRefW_Click(); });
}

// Runs the reference dialog modally when one is provided; afterwards an empty WAD selector starts
// the blinking again, and a ticked CkRefWModif marks the table as modified.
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

// Only the user references, from BuiltInReferenceCount on, are recomputed. The pending edits are
// cleared once read, and the file is saved only when the result differs.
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
    SaveUserReferences(m_platform, language(), AppFolders.ProgramFolder,
                       FormatReferenceFile(applied), {"Reference", "Référence"});
}

} // namespace bruitel
