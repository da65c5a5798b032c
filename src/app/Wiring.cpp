/*
 * Fills every factory slot of the main window's DialogFactories with a lambda that builds one of
 * the program's dialogs from the MainWindowLink it is given. A slot runs only when the main window
 * asks for that dialog, and the caller owns what comes back through the unique_ptr. FmSFX runs a
 * dialog only when its factory returns one.
 */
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
    dialogs.RefW = [](MainWindowLink& link) { return std::make_unique<FmRefW>(link); };
    dialogs.SplInc = [](MainWindowLink& link) { return std::make_unique<FmSplInc>(link); };
    dialogs.ViewWAD = [](MainWindowLink& link) { return std::make_unique<FmViewWAD>(link); };
    dialogs.Samp = [](MainWindowLink& link) { return std::make_unique<FmSamp>(link); };
    dialogs.Visu = [](MainWindowLink& link) { return FmVisu::Open(link); };
    dialogs.Lang = [](MainWindowLink& link) { return std::make_unique<FmLang>(link); };
    dialogs.Objet = [](MainWindowLink& link) { return std::make_unique<FmObjet>(link); };
    dialogs.Check = [](MainWindowLink& link) { return std::make_unique<FmCheck>(link); };
    // The return type is spelled out so that nullptr and the FmHelp pointer convert to one type. A
    // help that failed to load comes back as null rather than as an empty dialog.
    dialogs.Help = [](MainWindowLink& link) -> std::unique_ptr<QDialog> {
        auto help = std::make_unique<FmHelp>(link);
        if (!help->loaded())
            return nullptr;
        return help;
    };
    dialogs.Stats = [](MainWindowLink& link) { return std::make_unique<FmStats>(link); };
    dialogs.Export = [](MainWindowLink& link) { return std::make_unique<FmExport>(link); };
    dialogs.Import = [](MainWindowLink& link) { return std::make_unique<FmImport>(link); };
    dialogs.Param = [](MainWindowLink& link) { return std::make_unique<FmParam>(link); };
}

} // namespace bruitel
