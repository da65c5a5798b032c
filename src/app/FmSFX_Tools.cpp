// The samples check, help and statistics commands.

#include "app/FmSFX.h"

#include <QDialog>
#include <QPushButton>

namespace bruitel {

void FmSFX::connectToolsControls() {
    if (m_toolsConnected)
        return;
    m_toolsConnected = true;
    connect(CdSmpCheck, &QPushButton::clicked, this, [this] { CdSmpCheck_Click(); });
    connect(CdHlp, &QPushButton::clicked, this, [this] { CdHlp_Click(); });
    connect(CdStats, &QPushButton::clicked, this, [this] { CdStats_Click(); });
}

void FmSFX::CdSmpCheck_Click() {
    if (!Dialogs.Check)
        return;
    if (const std::unique_ptr<QDialog> dialog = Dialogs.Check(Link))
        RunModal(*dialog);
}

void FmSFX::CdHlp_Click() {
    // The help's factory gives no window when the help cannot be loaded; nothing is said, and
    // any other failure while the help opens or closes is ignored too, the header restored.
    if (!Dialogs.Help)
        return;
    try {
        if (const std::unique_ptr<QDialog> dialog = Dialogs.Help(Link))
            RunModal(*dialog);
    } catch (...) {
        RestoreWadHeader();
    }
}

void FmSFX::CdStats_Click() {
    if (!Dialogs.Stats)
        return;
    if (const std::unique_ptr<QDialog> dialog = Dialogs.Stats(Link))
        RunModalUndimmed(*dialog);
}

} // namespace bruitel
