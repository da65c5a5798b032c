// The main window's captions and tool tips in English and French, side by side, and the
// language switch that applies them.

#include "app/FmSFX.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace bruitel {

namespace {

// Chooses whether a row sets the control's tool tip or its visible caption; SetText switches on
// this value.
enum class TextKind { Caption, Tip };
// Short names so each table row reads as {control, Tip, ...}.
constexpr TextKind Caption = TextKind::Caption;
constexpr TextKind Tip = TextKind::Tip;

// One row of the language table: a control, which of its texts to set, and that text in each
// language. SetText reads the texts as UTF-8, which the French accents need.
struct ControlText {
    QWidget* control;
    TextKind kind;
    // SetText turns nullptr into an empty QString, so switching to English clears a French tip set
    // earlier rather than leaving it shown.
    const char* english; // nullptr: no tool tip in this language
    const char* french;
};

// In the order they are set.
std::vector<ControlText> MainWindowTexts(const FmSFX& w) {
    // The table is rebuilt on each call from the window's current widget pointers. Each row's
    // control must already exist, since SetText calls through it. Label7 and TxCH share the short
    // English tip "Probability", while French gives the full sentence.
    return {
        {w.CdSmpCheck, Tip, "Check/Visualize a Samples directory",
         "Contrôler/Visualiser un répertoire Samples"},
        {w.CdEdit, Tip, "Open Sounds.txt file", "Ouvrir Sounds.txt"},
        {w.CdCopy, Tip, "Generate SFX file", "Générer le fichier SFX"},
        {w.CdHlp, Tip, "Help", "Aide"},
        {w.CdStop, Tip, "Quit Bruitel", "Quitter Bruitel"},
        {w.CdMajVal, Tip, "Accept values", "Accepter les valeurs"},
        {w.CdPlay, Tip, "Play selected sample", "Jouer le sample"},
        {w.CdPlay2, Tip, "Play sample", "Jouer le sample"},
        {w.CdStopS, Tip, "Stop sample", "Stopper le sample"},
        {w.CdStopS2, Tip, "Stop sample", "Stopper le sample"},
        {w.CdRename, Tip, "Rename selected sample", "Renommer le sample"},
        {w.CdAddSmp, Tip, "Add sample", "Ajouter le sample"},
        {w.CdDelSmp, Tip, "Remove sample", "Retirer le sample"},
        {w.CdLook, Tip, "Search", "Recherche"},
        {w.CdAddWAD, Tip, "Add Letter or Object", "Ajouter Lettre ou Objet"},
        {w.CdEfface, Tip, "Erase object name", "Effacer nom d'objet"},
        {w.CdDel, Tip, "Remove Letter or Object", "Enlever Lettre ou Objet"},
        {w.CdReplacL, Tip, "Replace letter", "Remplacer la lettre"},
        {w.CdOBJ, Tip, "Show/Hide object selection", "Afficher/Cacher la sélection d'objets"},
        {w.CdErase, Tip, "Remove letter from every lines",
         "Enlever la lettre de toutes les lignes"},
        {w.CdLoadSAM, Tip, "Import SAM (samples) file", "Importer le fichier SAM (samples)"},
        {w.CdLoadWAS, Tip, "Import WAS (objects) file", "Importer le fichier WAS (objets)"},
        {w.CdViewWAD, Tip, "View SAM/WAS file", "Voir le fichier SAM/WAS"},
        {w.CdShow, Tip, "Show/Hide #g sounds", "Afficher/Cacher les sons #g"},
        {w.CdValidW, Tip, "Apply changes to sounds.txt",
         "Appliquer les modifications à sounds.txt"},
        {w.CdRstWAD, Tip, "Restore original line", "Restaurer la ligne d'origine"},
        {w.CdRefW, Tip, "Manage WAD/Letter References", "Gestion des Références WAD/Lettre"},
        {w.CdChSamp, Tip, "Choose Sample", "Choisir Sample"},
        {w.CdParam, Tip, "Parameters", "Paramètres"},
        {w.CdClipBC, Tip, "Copy line to clipboard", "Copier la ligne dans le presse papiers"},
        {w.CdImport, Tip, "Import/Restore a backup", "Importer/Restaurer une sauvegarde"},
        {w.CdExport, Tip, "Export/Backup modifications", "Exporter/Sauvegarder les modifications"},
        {w.Label11, Caption, "Sound ID", "ID sons"},
        {w.Label4, Caption, "Sample Values", "Valeurs Sample"},
        {w.LbSonN, Caption, "Samples names", "Noms Samples"},
        {w.Label10, Caption, "Replace WAD Letter by...............",
         "Remplacer la Lettre du WAD par"},
        {w.Label1, Caption, "Allocated WADs (letters)", "WADs (lettres) assignés"},
        {w.Label5, Caption, "Letter", "Lettre"},
        {w.Label12, Caption, "WAD Name", "Nom du WAD"},
        {w.Label13, Caption, "Title", "Titre"},
        {w.Label17, Caption, "Object", "Objet"},
        {w.Label2, Caption, "Original", "Originale"},
        {w.Label16, Caption, "Modifyed", "Modifiée"},
        {w.LbNomSmp, Caption, "Name", "Nom"},
        {w.Frame1, Caption, "Search", "Rechercher"},
        {w.Frame3, Caption, "Letters/Object", "Lettres/Objets"},
        {w.FrOrig, Caption, "Line in sounds.txt", "Ligne dans sounds.txt"},
        {w.OpSens[0], Caption, "Down", "Bas"},
        {w.OpSens[1], Caption, "Up", "Haut"},
        {w.OpLang[0], Tip, "English display", "Affichage en Anglais"},
        {w.OpLang[1], Tip, "French display", "Affichage en Français"},
        {w.CkUL, Caption, "Upper/Lower Case sensitive", "Respecter la casse"},
        {w.CkV, Tip, "Random Volume", "Volume aléatoire"},
        {w.CkP, Tip, "Random Pitch", "Hauteur aléatoire"},
        {w.Label7, Tip, "Probability", "Probabilité en % que le son soit entendu"},
        {w.TxCH, Tip, "Probability", "Probabilité en % que le son soit entendu"},
        {w.Label8, Tip, nullptr, "Hauteur grave/aigu"},
        {w.TxPIT, Tip, nullptr, "Hauteur grave/aigu"},
        {w.Label9, Tip, nullptr, "Rayon d'écoute"},
        {w.TxRAD, Tip, nullptr, "Rayon d'écoute"},
        {w.CkR, Tip, "Random Radius", "Rayon d'écoute aléatoire"},
        {w.CkL, Tip, "Loop", "Son en boucle"},
    };
}

// A Tip always goes to setToolTip, whatever the widget type. A Caption goes to a QLabel's text, a
// QGroupBox's title, or a QAbstractButton's text; that last case covers the OpSens radio buttons
// and the CkUL check box. A control of any other type is left unchanged.
void SetText(QWidget* control, TextKind kind, const char* text) {
    // With a null pointer the value is an empty QString, which SetText still applies. A null text
    // therefore clears the tip instead of skipping the row.
    const QString value = text == nullptr ? QString() : QString::fromUtf8(text);
    if (kind == TextKind::Tip) {
        control->setToolTip(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    }
}

} // namespace

// The int argument is ignored. The language comes from OpLang[0] alone, so French is applied
// whenever OpLang[0] is unchecked.
void FmSFX::OpLang_Click(int) {
    // The picker is hidden before any text changes, because the same flag decides further down
    // whether it is shown again.
    if (ObjectWindowShown)
        HideObjectPicker();
    const bool english = OpLang[0]->isChecked();
    // The platform captions the buttons of the message boxes in the same language.
    m_platform.SetLanguage(language());
    // Each row is applied in table order, taking the English or French column.
    for (const ControlText& text : MainWindowTexts(*this))
        SetText(text.control, text.kind, english ? text.english : text.french);
    // Captions change width between the languages, for example "Replace WAD Letter by..." against
    // its French text. The layout is redone once, after every caption is set.
    relayout();
    // Showing the picker again makes it take the new language and dock beside CdOBJ.
    if (ObjectWindowShown)
        ShowObjectPicker();
}

} // namespace bruitel
