#include "app/Wiring.h"

#include "app/FmSFX.h"
#include "exchange/FmExport.h"
#include "exchange/FmImport.h"
#include "prefs/FmLang.h"
#include "prefs/FmParam.h"
#include "tools/FmCheck.h"
#include "tools/FmHelp.h"
#include "tools/FmStats.h"
#include "tools/FmVisu.h"
#include "wads/FmObjet.h"
#include "wads/FmRefW.h"
#include "wads/FmSamp.h"
#include "wads/FmSplInc.h"
#include "wads/FmViewWAD.h"

namespace bruitel {

void WireProgram(FmSFX& form) {
    DialogFactories& dialogs = form.Dialogs;
    dialogs.RefW = [](FmSFX& main) { return std::make_unique<FmRefW>(main, main.platform()); };
    dialogs.SplInc = [](FmSFX& main) { return std::make_unique<FmSplInc>(main); };
    dialogs.ViewWAD = [](FmSFX& main) { return std::make_unique<FmViewWAD>(main); };
    dialogs.Samp = [](FmSFX& main) { return std::make_unique<FmSamp>(main); };
    dialogs.Visu = [](FmSFX& main) { return FmVisu::Open(main); };
    dialogs.Lang = [](FmSFX& main) { return std::make_unique<FmLang>(main); };
    dialogs.Objet = [](FmSFX& main) { return std::make_unique<FmObjet>(main); };
    dialogs.Check = [](FmSFX& main) { return std::make_unique<FmCheck>(main); };
    dialogs.Help = [](FmSFX& main) -> std::unique_ptr<QDialog> {
        auto help = std::make_unique<FmHelp>(main);
        if (!help->loaded())
            return nullptr;
        return help;
    };
    dialogs.Stats = [](FmSFX& main) { return std::make_unique<FmStats>(main); };
    dialogs.Export = [](FmSFX& main) { return std::make_unique<FmExport>(main); };
    dialogs.Import = [](FmSFX& main) { return std::make_unique<FmImport>(main); };
    dialogs.Param = [](FmSFX& main) { return std::make_unique<FmParam>(main); };
}

} // namespace bruitel
