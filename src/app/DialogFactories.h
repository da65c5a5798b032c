#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;

namespace bruitel {

class MainWindowLink;

// How the main window makes each dialog that one of its commands (or its start-up) opens.
// The program's own wiring (WireProgram) sets every factory; tests set their own or call the
// wiring. A factory makes a new dialog each time over the main window's link, parented to
// nothing: the command owns it and opens it through RunModal / RunModalUndimmed (or shows it,
// for the modeless object picker).
struct DialogFactories {
    using Factory = std::function<std::unique_ptr<QDialog>(MainWindowLink&)>;

    // One member per dialog; a dialog added to the program adds its member here and to Entries.
    // The first-start language dialog: a result other than Accepted is its "Quit" (the program
    // ends and writes nothing). Unset: English.
    Factory Lang;
    // The reference dialog: CdRefW, and the loading when the user has no reference yet
    // (unset: no dialog, the selector blinks).
    Factory RefW;
    // The sample picker that CdChSamp opens (dimmed; unset: nothing is chosen).
    Factory Samp;
    // The samples check: CdSmpCheck, and a generation whose sample test failed (not dimmed).
    Factory Check;
    // The list of the SAM's samples that match no line, after a SAM load.
    Factory SplInc;
    // The WAD view: CdViewWAD.
    Factory ViewWAD;
    // The object picker: CdOBJ. Modeless, and made once: it stays loaded while hidden.
    Factory Objet;
    // The export and import dialogs: CdExport, CdImport.
    Factory Export;
    Factory Import;
    // The preferences: CdParam.
    Factory Param;
    // The help window: CdHlp.
    Factory Help;
    // The read-only viewer of Sounds.txt: CdEdit while changes are not applied.
    Factory Visu;
    // The script statistics: CdStats, a button nothing shows.
    Factory Stats;

    // Each factory by its dialog's name, for the check that the wiring left none unset.
    struct Entry {
        QString Name;
        const Factory* Make = nullptr;
    };
    std::vector<Entry> Entries() const {
        return {
            {QStringLiteral("Lang"), &Lang},     {QStringLiteral("RefW"), &RefW},
            {QStringLiteral("Samp"), &Samp},     {QStringLiteral("Check"), &Check},
            {QStringLiteral("SplInc"), &SplInc}, {QStringLiteral("ViewWAD"), &ViewWAD},
            {QStringLiteral("Objet"), &Objet},   {QStringLiteral("Export"), &Export},
            {QStringLiteral("Import"), &Import}, {QStringLiteral("Param"), &Param},
            {QStringLiteral("Help"), &Help},     {QStringLiteral("Visu"), &Visu},
            {QStringLiteral("Stats"), &Stats},
        };
    }
};

} // namespace bruitel
