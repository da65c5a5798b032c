// The object command of the main window: shows and hides the modeless object picker, which
// stays loaded while hidden.

#include "app/FmSFX.h"

#include <QDialog>
#include <QPushButton>

namespace bruitel {

void FmSFX::connectObjectsControls() {
    if (m_objectsConnected)
        return;
    m_objectsConnected = true;
    connect(CdOBJ, &QPushButton::clicked, this, [this] { CdOBJ_Click(); });
}

void FmSFX::CdOBJ_Click() {
    if (ObjectWindowShown) {
        HideObjectPicker();
        ObjectWindowShown = false;
        return;
    }
    if (!m_objectPicker && Dialogs.Objet) {
        m_objectPicker = Dialogs.Objet(Link);
        FmObjet = m_objectPicker.get();
    }
    if (FmObjet == nullptr)
        return;
    ObjectWindowShown = true;
    ShowObjectPicker();
}

void FmSFX::UnloadObjectPicker() {
    ObjectWindowShown = false;
    if (m_objectPicker) {
        FmObjet = nullptr;
        m_objectPicker.reset();
    } else if (FmObjet != nullptr) {
        FmObjet->close();
    }
}

} // namespace bruitel
