#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "tools/FmVisu.h"
#include "wads/FmSamp.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    [[maybe_unused]] DialogFactories& dialogs = form.Dialogs;
    // One assignment per dialog, e.g.:
    //   dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main); };
    dialogs.Samp = [](FmSFX& main) { return std::make_unique<FmSamp>(main); };
    dialogs.Visu = [](FmSFX& main) { return FmVisu::Open(main); };
}

} // namespace bruitel
