#include "app/Wiring.h"

#include "app/FmSFX.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    [[maybe_unused]] DialogFactories& dialogs = form.Dialogs;
    // One assignment per dialog, e.g.:
    //   dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main); };
}

} // namespace bruitel
