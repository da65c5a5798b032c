#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "wads/FmRefW.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    [[maybe_unused]] DialogFactories& dialogs = form.Dialogs;
    dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main, main.platform()); };
}

} // namespace bruitel
