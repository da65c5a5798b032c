#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "wads/FmSplInc.h"
#include "wads/FmViewWAD.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    [[maybe_unused]] DialogFactories& dialogs = form.Dialogs;
    // One assignment per dialog, e.g.:
    //   dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main); };
    dialogs.SplInc = [](FmSFX& main) { return std::make_unique<FmSplInc>(main); };
    dialogs.ViewWAD = [](FmSFX& main) { return std::make_unique<FmViewWAD>(main); };
}

} // namespace bruitel
