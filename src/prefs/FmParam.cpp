/*
 * Builds and runs the preferences dialog. The constructor lays out the display checkboxes, the
 * Notepad and language option pairs, two behaviour checkboxes, three hidden restore-request boxes
 * and four sub-dialog buttons. Form_Load docks the dialog and loads every control from the main
 * window's settings. A language click is applied to the main window at once. Closing by the button
 * or by Esc writes all settings back through CdOK_Click, while choosing a new level editor closes
 * without writing and asks to be reopened. The colours, doubles and restore dialogs run nested
 * through runSubDialog, and the restore takes its request from the hidden boxes that FmDefault
 * fills.
 */
#include "prefs/FmParam.h"

#include "platform/Platform.h"
#include "prefs/FmColors.h"
#include "prefs/FmDefault.h"
#include "prefs/FmDoub.h"
#include "soundtable/FileSystem.h"
#include "soundtable/Folders.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/Restore.h"
#include "soundtable/SoundTable.h"
#include "widgets/DialogParts.h"
#include "widgets/FolderText.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ModelMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr int ParamWidth = 560;
constexpr int ParamHeight = 400;
constexpr int TitleHeight = TitleStripHeight;

// Makes a 22-pixel-high checkbox at the given place inside parent.
QCheckBox* MakeCheck(QWidget* parent, const char* name, int x, int y, int width) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, width, 22);
    return box;
}

} // namespace

FmParam::FmParam(MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_main(main) {
    setObjectName(QStringLiteral("FmParam"));
    setWindowTitle(QStringLiteral("Parameters"));
    setFixedSize(ParamWidth, ParamHeight);
    Title = MakeTitleStrip(*this, ParamWidth);

    // The layout runs top-down from just under the title strip; y advances past each block.
    int y = TitleHeight + 10;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, y, 300, 20);
    y += 24;
    CkFctW = MakeCheck(this, "CkFctW", 20, y, 220);
    CkFctP = MakeCheck(this, "CkFctP", 20, y + 24, 220);
    CkFctM = MakeCheck(this, "CkFctM", 20, y + 48, 220);
    CkPlus = MakeCheck(this, "CkPlus", 20, y + 72, 220);
    // The EDIT box heads the right column; its three sub-options sit in Picture8 below it so they
    // can be hidden together.
    CkFctE = MakeCheck(this, "CkFctE", 260, y, 220);
    Picture8 = new QFrame(this);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Picture8->setGeometry(280, y + 24, 220, 76);
    CkWADS = MakeCheck(Picture8, "CkWADS", 0, 0, 200);
    CkLETO = MakeCheck(Picture8, "CkLETO", 0, 24, 200);
    CkSAMP = MakeCheck(Picture8, "CkSAMP", 0, 48, 200);
    // clicked fires on user clicks, not on setChecked, so Form_Load's loading does not run this
    // handler.
    connect(CkFctE, &QCheckBox::clicked, this, [this] { CkFctE_Click(); });
    y += 108;

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(12, y, 260, 56);
    // The two Notepad options share one button group, which keeps them exclusive of each other and
    // apart from the language pair.
    auto* notepad = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(Frame2);
        option->setObjectName(QStringLiteral("OpNotPad"));
        option->setGeometry(10 + 120 * i, 24, 110, 22);
        notepad->addButton(option, i);
        OpNotPad[static_cast<std::size_t>(i)] = option;
    }
    // Only the first Notepad option has fixed text; SetCaptions gives the second its translated
    // caption.
    OpNotPad[0]->setText(QStringLiteral("Normal"));
    OpNotPad[0]->setChecked(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(288, y, 260, 56);
    auto* languages = new QButtonGroup(this);
    languages->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(Frame1);
        option->setObjectName(QStringLiteral("OpLang"));
        option->setGeometry(10 + 120 * i, 24, 110, 22);
        languages->addButton(option, i);
        OpLang[static_cast<std::size_t>(i)] = option;
        // i is captured so each option passes its index, though OpLang_Click reads the choice from
        // the buttons instead.
        connect(option, &QRadioButton::clicked, this, [this, i] { OpLang_Click(i); });
    }
    OpLang[0]->setText(QStringLiteral("English"));
    OpLang[1]->setText(QString::fromUtf8("Français"));
    y += 68;

    CkEmpty = MakeCheck(this, "CkEmpty", 12, y, ParamWidth - 24);
    CkLoadSAM = MakeCheck(this, "CkLoadSAM", 12, y + 26, ParamWidth - 24);
    // The restore-request boxes are hidden: they carry FmDefault's choice to CdDefaut_Click, so
    // their geometry does not matter.
    CkRstFile = MakeCheck(this, "CkRstFile", 0, 0, 10);
    CkRstDir = MakeCheck(this, "CkRstDir", 0, 0, 10);
    CkRstSFX = MakeCheck(this, "CkRstSFX", 0, 0, 10);
    for (QCheckBox* hidden : {CkRstFile, CkRstDir, CkRstSFX})
        hidden->hide();
    y += 64;

    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setGeometry(12, y, 240, 48);
    Picture3 = new QFrame(Picture4);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(0, 0, 240, 48);
    CdColor = MakePictureButton(Picture3, "CdColor", CommandGlyph::Parameters);
    CdSelLE = MakePictureButton(Picture3, "CdSelLE", CommandGlyph::Folder);
    CdDoub = MakePictureButton(Picture3, "CdDoub", CommandGlyph::Objects);
    CdDefaut = MakePictureButton(Picture3, "CdDefaut", CommandGlyph::RestoreLine);
    int x = 0;
    for (QPushButton* button : {CdColor, CdSelLE, CdDoub, CdDefaut}) {
        button->setGeometry(x, 4, 48, 40);
        x += 56;
    }
    CdColor->setToolTip(QStringLiteral("Colors"));
    connect(CdColor, &QPushButton::clicked, this, [this] { CdColor_Click(); });
    connect(CdSelLE, &QPushButton::clicked, this, [this] { CdSelLE_Click(); });
    connect(CdDoub, &QPushButton::clicked, this, [this] { CdDoub_Click(); });
    connect(CdDefaut, &QPushButton::clicked, this, [this] { CdDefaut_Click(); });

    CdOK = MakePictureButton(this, "CdOK", CommandGlyph::Close);
    CdOK->setGeometry(ParamWidth - 60, ParamHeight - 52, 48, 40);
    // The close button is the default, so Enter saves and closes just as Esc does.
    CdOK->setDefault(true);
    connect(CdOK, &QPushButton::clicked, this, [this] { CdOK_Click(); });

    Form_Load();
}

DisplayLanguage FmParam::language() const {
    // The language is read from the option buttons, so captions and messages follow the latest
    // click before anything is saved.
    return OpLang[0]->isChecked() ? DisplayLanguage::English : DisplayLanguage::French;
}

// Maps a 0/1 check value to bool: only 1 is true.
bool FmParam::CheckToBool(int value) {
    return value == 1;
}

void FmParam::Form_Load() {
    m_main.placeBesideButton(*this, MainButton::CdParam, 4, 27);
    Title.Drag->mouseUp();
    // Kept for the restore plan and for the doubles dialog, which reads the file from this folder.
    ProgramFolder = m_main.folders().ProgramFolder;
    // The folder the main window will use: its own, or the one chosen here before reopening.
    LevelEditorFolder = m_main.newLevelEditorFolder();
    // An empty result means no new folder was chosen, so the main window's current one is used.
    if (LevelEditorFolder.empty())
        LevelEditorFolder = m_main.folders().LevelEditorFolder;

    // Goes through setLanguageOption, so the main window's language and the captions are set in
    // one pass.
    setLanguageOption(m_main.language() == DisplayLanguage::English ? 0 : 1);
    CkEmpty->setChecked(m_main.emptySoundsAllowed());
    CkLoadSAM->setChecked(m_main.loadButtonsAlwaysShown());
    // Notepad mode "NOR" selects Normal; any other value selects Maximized.
    OpNotPad[m_main.notepadMode() == QStringLiteral("NOR") ? 0 : 1]->setChecked(true);
    SetCaptions();

    const DisplayOptions& startup = m_main.startupDisplay();
    CkFctW->setChecked(startup.WadFunctions);
    CkFctP->setChecked(startup.PgmFunctions);
    CkFctM->setChecked(startup.Modifications);
    CkPlus->setChecked(startup.LineInSoundsTxt);
    CkFctE->setChecked(startup.EditFunctions);
    // Only the EDIT tick shows the three sub-option boxes; their ticks are loaded either way.
    Picture8->setVisible(startup.EditFunctions);
    CkWADS->setChecked(startup.Wads);
    CkLETO->setChecked(startup.LettersObjects);
    CkSAMP->setChecked(startup.Samples);
}

// Signals are blocked while the option is set, then OpLang_Click is called by hand. The language
// is therefore pushed and the captions set once for any index, and any index other than 0 picks
// French.
void FmParam::setLanguageOption(int index) {
    {
        const QSignalBlocker block0(OpLang[0]);
        const QSignalBlocker block1(OpLang[1]);
        OpLang[index == 0 ? 0 : 1]->setChecked(true);
    }
    OpLang_Click(index);
}

void FmParam::OpLang_Click(int) {
    // The main window takes the language at once, before the dialog is saved.
    m_main.setLanguage(language());
    SetCaptions();
}

void FmParam::SetCaptions() {
    const DisplayLanguage l = language();
    CdDoub->setToolTip(tr2(l, "Manage Doubles", "Gérer les doublons"));
    CdSelLE->setToolTip(tr2(l, "Select Level editor", "Choisir l'éditeur de niveaux"));
    CdDefaut->setToolTip(tr2(l, "Restore defaults", "Restaurer défauts"));
    CdOK->setToolTip(tr2(l, "Close", "Fermer"));
    Title.Label3->setText(tr2(l, "Preferences", "Préférences"));
    Label1->setText(tr2(l, "Display options", "Options d'affichage"));
    Frame1->setTitle(tr2(l, "Select Language", "Sélectionnez la Langue"));
    Frame2->setTitle(tr2(l, "Notepad running mode", "Mode d'exécution du Bloc note"));
    OpNotPad[1]->setText(tr2(l, "Maximized", "Maximisé"));
    CkEmpty->setText(
        tr2(l, "Authorize 'empty' and 'unsure' lines to be modified (at your own risk)",
            "Autoriser la modification des lignes 'empty' et 'non utilisées' (à vos risques)"));
    CkLoadSAM->setText(tr2(l, "Authorize loading WAD once some modifications are applied",
                           "Autoriser le chargement du WAD une fois des modifications apportées"));
    CkFctW->setText(tr2(l, "WAD - Functions", "WAD - Fonctions"));
    CkFctP->setText(tr2(l, "PGM - Functions", "PGM - Fonctions"));
    CkFctM->setText(tr2(l, "MODIFICATIONS", "MODIFICATIONS"));
    CkPlus->setText(tr2(l, "Line in sounds.txt", "Ligne dans sounds.txt"));
    CkFctE->setText(tr2(l, "EDIT - Functions", "EDIT - Fonctions"));
    CkWADS->setText(tr2(l, "WADs", "WADs"));
    CkLETO->setText(tr2(l, "Letters - Objects", "Lettres - Objets"));
    CkSAMP->setText(tr2(l, "Samples", "Samples"));
}

void FmParam::CkFctE_Click() {
    // Unticking EDIT also unticks its sub-options, so they are saved as off; ticking it again only
    // shows them, still unticked.
    if (!CkFctE->isChecked()) {
        Picture8->hide();
        for (QCheckBox* box : {CkWADS, CkLETO, CkSAMP})
            box->setChecked(false);
    } else {
        Picture8->show();
    }
}

void FmParam::CdOK_Click() {
    // Each setting goes to the main window in turn. The display options start from the current
    // ones, so any field not set below keeps its value.
    m_main.setLanguage(language());
    m_main.setEmptySoundsAllowed(CkEmpty->isChecked());
    m_main.setLoadButtonsAlwaysShown(CkLoadSAM->isChecked());
    m_main.setNotepadMode(OpNotPad[0]->isChecked() ? QStringLiteral("NOR") : QStringLiteral("MAX"));
    const auto value = [](const QCheckBox* box) {
        // The tick state goes through CheckToBool as 1 or 0; a partial state counts as unticked.
        return CheckToBool(box->checkState() == Qt::Checked ? 1 : 0);
    };
    DisplayOptions startup = m_main.startupDisplay();
    startup.WadFunctions = value(CkFctW);
    startup.PgmFunctions = value(CkFctP);
    startup.Modifications = value(CkFctM);
    startup.EditFunctions = value(CkFctE);
    startup.Wads = value(CkWADS);
    startup.LettersObjects = value(CkLETO);
    startup.Samples = value(CkSAMP);
    startup.LineInSoundsTxt = value(CkPlus);
    m_main.setStartupDisplay(startup);
    accept();
}

void FmParam::reject() {
    // Esc and any other rejection save the settings exactly as the close button does.
    CdOK_Click();
}

void FmParam::CdSelLE_Click() {
    FileDialogRequest request;
    request.pathMustExist = true;
    request.title = CdSelLE->toolTip();
    // The filter offers the two editor programs; the check below still refuses any other file
    // picked.
    request.filter = QStringLiteral("Level editor|winroomedit.exe;ngle.exe");
    request.initialFolder = FolderText(LevelEditorFolder);
    const std::optional<QString> chosen = m_main.platform().OpenFile(request);
    // A cancelled file dialog changes nothing.
    if (!chosen)
        return;
    if (!IsLevelEditorProgram(FolderBytes(*chosen))) {
        const DisplayLanguage l = language();
        // The file name is whatever follows the last slash of either kind. With no slash,
        // lastIndexOf gives -1 and mid(0) keeps the whole text.
        const qsizetype slash = std::max(chosen->lastIndexOf(u'/'), chosen->lastIndexOf(u'\\'));
        m_main.platform().ShowMessage(
            tr2(l,
                "[%1] is not the level editor's program.\nChoose winroomedit.exe or ngle.exe in "
                "the level editor's folder.",
                "[%1] n'est pas le programme de l'éditeur de niveaux.\nChoisissez winroomedit.exe "
                "ou ngle.exe dans le dossier de l'éditeur de niveaux.")
                .arg(chosen->mid(slash + 1)),
            CdSelLE->toolTip(), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    const Result<LevelEditorLocation> location = FirstStartFolders(FolderBytes(*chosen));
    // If no location can be worked out from the chosen program, the dialog stays as it is.
    if (!location)
        return;
    LevelEditorFolder = location->Folder;
    m_main.setNewLevelEditorFolder(LevelEditorFolder);
    // The dialog is shown afresh, its unsaved ticks dropped; the opener does the showing.
    ReopenRequested = true;
    // The same flag is also set as the dynamic property reopenRequested.
    setProperty("reopenRequested", true);
    // Closed without applying its settings, unlike Esc.
    QDialog::reject();
}

// Runs a nested dialog modally. While it is open, this dialog's close button is disabled and its
// title strip drawn inactive; both are restored whatever the result.
int FmParam::runSubDialog(QDialog& dialog) {
    CdOK->setEnabled(false);
    SetTitleStripActive(Title, false);
    const int result = m_main.platform().ExecDialog(dialog);
    CdOK->setEnabled(true);
    SetTitleStripActive(Title, true);
    return result;
}

void FmParam::CdColor_Click() {
    // FmColors is given this dialog to dock beside; its result is not used here.
    FmColors colors(m_main, this);
    runSubDialog(colors);
}

void FmParam::CdDoub_Click() {
    FmDoub doubles(m_main, *this);
    runSubDialog(doubles);
}

void FmParam::CdDefaut_Click() {
    {
        FmDefault choice(m_main, *this);
        runSubDialog(choice);
    }
    const RestoreRequest request{CkRstFile->isChecked(), CkRstDir->isChecked(),
                                 CkRstSFX->isChecked()};
    const auto clearRequest = [this] {
        for (QCheckBox* box : {CkRstFile, CkRstDir, CkRstSFX})
            box->setChecked(false);
    };
    // When nothing is ticked, or the choice was closed, the boxes are cleared and nothing runs.
    if (!request.Any()) {
        clearRequest();
        return;
    }
    Platform& platform = m_main.platform();
    const DisplayLanguage lang = language();
    // The main window reloads the table only once Sounds.txt has really been replaced.
    m_main.setReloadTableRequest(false);

    // The plan names both folders and carries the RestoreSamplesSize and RestoreSfxSize values for
    // the restore.
    RestorePlan plan;
    plan.ProgramFolder = ProgramFolder;
    plan.LevelEditorFolder = LevelEditorFolder;
    plan.SamplesSize = RestoreSamplesSize;
    plan.SfxSize = RestoreSfxSize;
    // A level editor folder that RestoreTarget refuses is reported before anything is asked or
    // moved.
    if (!RestoreTarget(plan)) {
        ShowModelMessage(platform, lang, RestoreTargetRefusal(LevelEditorFolder));
        clearRequest();
        return;
    }
    Folders folders;
    folders.ProgramFolder = ProgramFolder;
    folders.LevelEditorFolder = LevelEditorFolder;
    // What the restore replaces goes to a dated folder, named in the question and the report.
    plan.BackupFolder = RestoreBackupFolder(folders.BackupsFolder(), LocalTimeNow());
    const std::string backup = Utf8Of(FolderForMessage(plan.BackupFolder));
    std::vector<std::string> named;
    // Each ticked part adds its target to the list named in the question: Sounds.txt with its
    // folder, the samples folder, or the WADs folder for the SAM/SFX files.
    if (request.SoundTable)
        named.push_back(Utf8Of(FolderForMessage(folders.SoundTableFolder())) + "Sounds.txt");
    if (request.Samples)
        named.push_back(Utf8Of(FolderForMessage(folders.SamplesFolder())));
    if (request.SfxFiles)
        named.push_back(Utf8Of(FolderForMessage(folders.WadsFolder())));
    // Any answer but Yes cancels and clears the request.
    if (ShowModelMessage(platform, lang, RestoreConfirmQuestion(named, backup)) !=
        MessageAnswer::Yes) {
        clearRequest();
        return;
    }

    // The busy cursor spans only the restore itself.
    platform.SetBusyCursor(true);
    const RestoreReport report = RunRestore(plan, request);
    platform.SetBusyCursor(false);
    // Only a real replacement of Sounds.txt asks the main window to reload the table.
    if (report.SoundTableReplaced) {
        m_main.setReloadTableRequest(true);
        // Kept whatever the restore dialog is told afterwards in this opening: the replaced
        // file is read again when the preferences close.
        m_main.model().SoundsTxtReplaced = true;
    }
    // The report is shown whatever the outcome. The request boxes are then cleared, so the next
    // restore starts from nothing.
    ShowModelMessage(platform, lang, RestoreReportMessage(plan, request, report, backup));
    clearRequest();
}

} // namespace bruitel
