#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "prefs/FmParam.h"
#include "wads/FmRefW.h"
#include "wads/FmSplInc.h"
#include "wads/FmViewWAD.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    DialogFactories& dialogs = form.Dialogs;
    dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main, main.platform()); };
    dialogs.SplInc = [](FmSFX& main) { return std::make_unique<FmSplInc>(main); };
    dialogs.ViewWAD = [](FmSFX& main) { return std::make_unique<FmViewWAD>(main); };
    dialogs.Param = [](FmSFX& main) { return std::make_unique<FmParam>(main); };
}

} // namespace bruitel
