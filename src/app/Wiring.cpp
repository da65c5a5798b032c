#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "prefs/FmLang.h"
#include "wads/FmObjet.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    [[maybe_unused]] DialogFactories& dialogs = form.Dialogs;
    // One assignment per dialog, e.g.:
    //   dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main); };
    dialogs.Lang = [](FmSFX& main) { return std::make_unique<FmLang>(main); };
    dialogs.Objet = [](FmSFX& main) { return std::make_unique<FmObjet>(main); };
}

} // namespace bruitel
