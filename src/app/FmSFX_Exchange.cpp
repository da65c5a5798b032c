// The export and import commands: their dialogs, and what the main window reads from the import
// when it closes.

#include "app/FmSFX.h"

#include <QDialog>
#include <QPushButton>

namespace bruitel {

void FmSFX::connectExchangeControls() {
    if (m_exchangeConnected)
        return;
    m_exchangeConnected = true;
    connect(CdExport, &QPushButton::clicked, this, [this] { CdExport_Click(); });
    connect(CdImport, &QPushButton::clicked, this, [this] { CdImport_Click(); });
}

void FmSFX::CdExport_Click() {
    if (!RequireWadReference(CdExport->toolTip()))
        return;
    if (!Dialogs.Export)
        return;
    if (const std::unique_ptr<QDialog> dialog = Dialogs.Export(Link))
        RunModal(*dialog);
}

void FmSFX::CdImport_Click() {
    if (!RequireWadReference(CdImport->toolTip()))
        return;
    ImportDone = false;
    if (Dialogs.Import) {
        if (const std::unique_ptr<QDialog> dialog = Dialogs.Import(Link))
            RunModal(*dialog);
    }
    if (!ImportDone)
        return;
    ImportDone = false;
    RefreshLetterMarks(-1);
    setSoundIndex(0);
    LiSFX_Click();
    Model.ModificationsPending = true;
}

} // namespace bruitel
