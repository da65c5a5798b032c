// Start-up, shut-down and reload of the main window, and the loading of the sound table.

#include "app/FmSFX.h"

#include "soundtable/FileSystem.h"
#include "soundtable/ParameterFile.h"
#include "soundtable/ReplaceJournal.h"
#include "widgets/FolderText.h"
#include "widgets/ModelMessage.h"
#include "widgets/Text1252.h"
#include "widgets/WindowConventions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

namespace bruitel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DataInstallerName = "Bruitel_Files.exe";
constexpr std::string_view SoundsTxtName = "Sounds.txt";

QString Text(std::string_view bytes) {
    return ToQString(bytes);
}

// The main window's close goes through Form_Unload, which may keep it open.
class CloseThroughUnload : public QObject {
public:
    explicit CloseThroughUnload(FmSFX& form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_form && event->type() == QEvent::Close && m_form.m_loaded) {
            bool cancel = false;
            m_form.Form_Unload(cancel);
            if (cancel) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FmSFX& m_form;
};

} // namespace

namespace {

// What the user sees when the sound table cannot be loaded: which file, where, and why.
QString LoadErrorText(const SoundTableLoadError& e, DisplayLanguage lang) {
    using Kind = SoundTableLoadError::Kind;
    const QString name = Text(e.FileName);
    const QString folder = PathText(e.Folder);
    const QString count = QString::number(e.Count);
    const QString limit = QString::number(e.Limit);
    QString what;
    switch (e.kind) {
    case Kind::MissingFile:
        what = tr2(lang, "The file \"%1\" is missing from the folder\n%2",
                   "Le fichier \"%1\" est absent du dossier\n%2")
                   .arg(name, folder);
        break;
    case Kind::UnreadableFile:
        what = tr2(lang, "The file \"%1\" in the folder\n%2\ncannot be read:\n%3",
                   "Le fichier \"%1\" du dossier\n%2\nne peut pas être lu :\n%3")
                   .arg(name, folder, QString::fromStdString(e.Detail));
        break;
    case Kind::BadBuiltInCount:
        what =
            tr2(lang, "The file \"%1\" in the folder\n%2\nholds %3 WAD references instead of %4.",
                "Le fichier \"%1\" du dossier\n%2\ncontient %3 références WAD au lieu de %4.")
                .arg(name, folder, count, limit);
        break;
    case Kind::TooManySounds:
        what = tr2(lang,
                   "The file \"%1\" in the folder\n%2\nholds %3 sound lines; the program handles "
                   "at most %4.",
                   "Le fichier \"%1\" du dossier\n%2\ncontient %3 lignes de sons ; le programme "
                   "en gère au plus %4.")
                   .arg(name, folder, count, limit);
        break;
    case Kind::TooManyInstalledLines:
        what =
            tr2(lang, "The file \"%1\" in the folder\n%2\nholds %3 lines; at most %4 are expected.",
                "Le fichier \"%1\" du dossier\n%2\ncontient %3 lignes ; %4 au plus sont "
                "attendues.")
                .arg(name, folder, count, limit);
        break;
    }
    return what;
}

// Says which file could not be loaded, where, and what follows: at start-up the program ends;
// once running, it keeps the table it holds.
void TellLoadFailure(Platform& platform, DisplayLanguage lang, const SoundTableLoadError& e,
                     bool running) {
    const QString outcome = running ? tr2(lang, "Nothing was changed.", "Rien n'a été modifié.")
                                    : tr2(lang, "Nothing was changed. Program aborted",
                                          "Rien n'a été modifié. Programme annulé");
    platform.ShowMessage(LoadErrorText(e, lang) + "\n" + outcome,
                         tr2(lang, "Sound table", "Table des sons"), MessageIcon::Exclamation,
                         MessageButtons::Ok);
}

// Where the level editor is proposed at first start.
constexpr std::string_view ProposedDrive = "C:\\";
constexpr std::string_view ProposedFolder = "C:\\Program Files (x86)\\Core Design\\trle\\";

// The file dialog that asks for the level editor's program, at first start and when the level
// editor is no longer where the parameter file says.
FileDialogRequest LevelEditorDialogRequest(DisplayLanguage lang) {
    FileDialogRequest request;
    request.title = tr2(lang, "Select Level editor", "Choisir l'éditeur de niveaux");
    request.filter = QStringLiteral("Level editor|winroomedit.exe;ngle.exe");
#ifdef Q_OS_WIN
    request.initialFolder = FolderText(std::string(ProposedFolder));
#else
    // The proposal is a Windows folder, which names nothing here.
    request.initialFolder = QDir::homePath();
#endif
    request.pathMustExist = true;
    return request;
}

// The message that ends the program when no level editor could be taken.
QString NoLevelEditorText(DisplayLanguage lang, const QString& reason) {
    QString text = tr2(lang, "No level editor program selected\nProgram aborted",
                       "Pas d'éditeur de niveaux sélectionné.\nProgramme annulé");
    if (!reason.isEmpty())
        text += "\n" + reason;
    return text;
}

// "Sounds.txt" is not where the level editor's folder says: the level editor moved (or its
// folder is gone), which a new choice of its program mends.
bool LevelEditorNotFound(const SoundTableLoadError& e) {
    return e.kind == SoundTableLoadError::Kind::MissingFile && e.FileName == SoundsTxtName;
}

} // namespace

void FmSFX::connectStartupControls() {
    // Made once; they survive reloads.
    if (m_startupConnected)
        return;
    m_startupConnected = true;
    installEventFilter(new CloseThroughUnload(*this));
    connect(LiSFX, &QListWidget::currentRowChanged, this, [this](int) { LiSFX_Click(); });
    connect(LiSFX, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        setSoundTicked(LiSFX->row(item), item->checkState() == Qt::Checked);
    });
    connect(LiSamp, &QListWidget::currentRowChanged, this, [this](int) { LiSamp_Click(); });
    connect(CbTWad, &QComboBox::activated, this, [this](int) { CbTWad_Click(); });
    connect(TmWAD, &QTimer::timeout, this, [this] { TmWAD_Timer(); });
    connect(CdStop, &QPushButton::clicked, this, [this] { CdStop_Click(); });
    connectLetterControls();
    connectEditControls();
    connectReferencesControls();
    connectToolsControls();
    connectExchangeControls();
    connectPreferencesControls();
    connectWadFilesControls();
    connectTextEditorControls();
    connectObjectsControls();
}

void FmSFX::CdStop_Click() {
    close();
}

void FmSFX::SetDefaultColors() {
    Colors = DefaultColorPairs();
}

void FmSFX::SetEmptySoundIds() {
    bruitel::SetEmptySoundIds(Model, CkEmpty->isChecked());
}

void FmSFX::CkEmpty_Click() {
    SetEmptySoundIds();
}

void FmSFX::setEmptyAllowed(bool allowed) {
    {
        const QSignalBlocker block(CkEmpty);
        CkEmpty->setChecked(allowed);
    }
    CkEmpty_Click();
}

RollBackState FmSFX::rollBackStoppedReplacement(bool tellRefused) {
    const fs::path journalFolder = ReplaceJournalFolder();
    if (journalFolder.empty())
        return RollBackState::NoJournal;
    const RollBackReport rolledBack = RollBackInterruptedReplacement(journalFolder);
    const std::optional<MessageText> message = RollBackMessage(rolledBack);
    if (message && (tellRefused || rolledBack.State != RollBackState::Refused))
        ShowModelMessage(m_platform, language(), *message);
    return rolledBack.State;
}

bool FmSFX::Form_Load() {
    connectStartupControls();
    m_loaded = false;
    const LayoutHold hold(*this);
    // Until the marks are refreshed at the end: the handlers that setting the letter and the
    // WAD runs would refresh them and show sound 0 each time, all replaced by that last refresh.
    const QScopedValueRollback<bool> startingUp(m_startingUp, true);

    // The window as designed: everything a previous run held is dropped. CurrentDisplay keeps
    // the design state the controls are in until the saved state is replayed over it (the
    // language switch below lays the window out by it). Controls already so (the first load)
    // are left as they are.
    if (CurrentDisplay != DesignDisplay())
        ApplyDesignDisplay();
    StartupDisplay = {};
    Model = SoundTableModel{};
    LineRecord = SoundLineRecord{};
    CurrentSample.clear();
    LetterUnused = true;
    ObjectWindowShown = false;
    TmWAD->stop();
    for (QLineEdit* box : {TxLett, TxWAD, TxTitre}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    setObjectText({}); // no object selected, and the box no longer green
    for (QCheckBox* box : {CkEmpty, CkLoadSAM, CkRefWModif, CkRstFile}) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    {
        const QSignalBlocker block(CbTWad);
        CbTWad->clear();
    }
    {
        const QSignalBlocker block(LiSFX);
        LiSFX->clear();
    }
    LbNotpad->setText(QStringLiteral("Max"));
    LbPthL->clear();
    {
        // The SAM/WAS commands' mode starts at its design-time SAM.
        const QSignalBlocker block0(OpWAD[0]);
        const QSignalBlocker block1(OpWAD[1]);
        OpWAD[0]->setChecked(true);
    }

    const TwipRect startScreen = PlaceMainWindowAtStart(*this, m_platform);
    Model.ModificationsPending = false;
    AppFolders = Folders{};
    AppFolders.ProgramFolder = m_programFolder;
    const fs::path& program = AppFolders.ProgramFolder;

    // Without the doubles file the program's data files are not installed: start the installer
    // and end.
    if (!FindExisting(program, DoublesFileName)) {
        const auto installer = FindExisting(program, DataInstallerName);
        ProcessRequest request;
        request.program = PathText(installer ? *installer : program / DataInstallerName);
        request.workingFolder = PathText(program);
        request.style = WindowStyle::Normal;
        const ProcessStart started = m_platform.StartProcess(request);
        if (!started.started) {
            const QString reason = started.error.isEmpty() ? QString() : "\n" + started.error;
            m_platform.ShowMessage(
                QStringLiteral("The program's data files are not installed: Bruitel.tod is "
                               "missing from the folder\n%1\nThe data installer Bruitel_Files.exe "
                               "could not be started.%2\nProgram aborted\n\n")
                        .arg(PathText(program), reason) +
                    QStringLiteral("Les fichiers de données du programme ne sont pas installés : "
                                   "Bruitel.tod est absent du dossier\n%1\nL'installateur "
                                   "Bruitel_Files.exe n'a pas pu être lancé.%2\nProgramme annulé")
                        .arg(PathText(program), reason),
                QStringLiteral("Bruitel"), MessageIcon::Exclamation, MessageButtons::Ok);
        }
        return false;
    }

    SetDefaultColors();

    if (const auto parFile = FindExisting(program, ParameterFileName)) {
        const auto content = ReadWholeFile(*parFile);
        if (!content) {
            // The language is one of the things this file holds: say it in both.
            const QString folder = PathText(program);
            const QString reason = QString::fromStdString(content.error());
            m_platform.ShowMessage(
                QStringLiteral("The parameter file Bruitel.par in the folder\n%1\ncannot be "
                               "read:\n%2\nProgram aborted\n\n")
                        .arg(folder, reason) +
                    QStringLiteral("Le fichier de paramètres Bruitel.par du dossier\n%1\nne peut "
                                   "pas être lu :\n%2\nProgramme annulé")
                        .arg(folder, reason),
                QStringLiteral("Bruitel.par"), MessageIcon::Exclamation, MessageButtons::Ok);
            return false;
        }
        ParameterFile starting;
        starting.Colors = Colors;
        const ParameterFile p = ReadParameterFile(content.value(), starting);
        AppFolders.LevelEditorDrive = p.LevelEditorDrive;
        AppFolders.LevelEditorFolder = p.LevelEditorFolder;
        setLetterText(Text(p.Letter));
        {
            const QSignalBlocker block(TxWAD);
            TxWAD->setText(Text(p.WadName));
        }
        setLanguage(p.French ? DisplayLanguage::French : DisplayLanguage::English);
        setEmptyAllowed(p.CkEmpty);
        LbNotpad->setText(Text(p.NotepadMode));
        {
            const QSignalBlocker block(CkLoadSAM);
            CkLoadSAM->setChecked(p.CkLoadSAM);
        }
        CurrentDisplay = p.CurrentDisplay;
        StartupDisplay = p.StartupDisplay;
        Colors = p.Colors;
    } else {
        // First start: the language, then the level editor's program.
        if (Dialogs.Lang) {
            const std::unique_ptr<QDialog> dialog = Dialogs.Lang(Link);
            if (dialog && RunModalUndimmed(*dialog) != QDialog::Accepted)
                return false; // "Quit": nothing is written
        } else {
            setLanguage(DisplayLanguage::English);
        }
        const DisplayLanguage lang = language();
        const auto firstStartFailed = [this, lang](const QString& reason) {
            m_platform.ShowMessage(NoLevelEditorText(lang, reason),
                                   tr2(lang, "Select", "Sélection"), MessageIcon::Exclamation,
                                   MessageButtons::Ok);
            return false;
        };
        AppFolders.LevelEditorDrive = ProposedDrive;
        AppFolders.LevelEditorFolder = ProposedFolder;
        const std::optional<QString> chosen = m_platform.OpenFile(LevelEditorDialogRequest(lang));
        if (!chosen)
            return firstStartFailed({});
        const auto location = FirstStartFolders(FolderBytes(*chosen));
        if (!location)
            return firstStartFailed(QString::fromStdString(location.error()));
        AppFolders.LevelEditorDrive = location->Drive;
        AppFolders.LevelEditorFolder = location->Folder;
        const Status written = WriteFileAtomic(
            program / ParameterFileName,
            bruitel::FormatFirstStartParameterFile(location->Drive, location->Folder));
        if (!written)
            return firstStartFailed(QString::fromStdString(written.error()));
        // The display flags are all off when the program starts, but for these two.
        CurrentDisplay = {};
        CurrentDisplay.WadFunctions = StartupDisplay.WadFunctions = true;
        CurrentDisplay.Modifications = StartupDisplay.Modifications = true;
    }

    // What a replacement of files stopped part-way left (an import, export or restore with
    // samples) is put back before any of them is read. The journal's folder is known only to the
    // run that holds the program's lock: no other running copy can be in that replacement.
    rollBackStoppedReplacement(true);

    LbPthL->setText(FolderText(AppFolders.LevelEditorFolder));

    // Replay the saved display from the design state through the toggles.
    struct Toggle {
        bool DisplayOptions::*flag;
        void (FmSFX::*handler)(int);
    };
    const Toggle toggles[] = {
        {&DisplayOptions::LineInSoundsTxt, &FmSFX::ImPlus_Click},
        {&DisplayOptions::WadFunctions, &FmSFX::ImFctW_Click},
        {&DisplayOptions::Modifications, &FmSFX::ImFctM_Click},
        {&DisplayOptions::PgmFunctions, &FmSFX::ImFctP_Click},
        {&DisplayOptions::EditFunctions, &FmSFX::ImFctE_Click},
        {&DisplayOptions::Wads, &FmSFX::ImWADs_Click},
        {&DisplayOptions::LettersObjects, &FmSFX::ImLetO_Click},
        {&DisplayOptions::Samples, &FmSFX::ImSamp_Click},
    };
    constexpr DisplayOptions design = DesignDisplay();
    for (const Toggle& t : toggles) {
        if (CurrentDisplay.*t.flag != design.*t.flag) {
            CurrentDisplay.*t.flag = design.*t.flag;
            (this->*t.handler)(0);
        }
    }

    ApplyMainColors(Colors);

    if (!loadTableAtStartup())
        return false;

    // The current WAD.
    if (CbTWad->count() == 0) {
        {
            const QSignalBlocker block(TxWAD);
            TxWAD->clear();
        }
        setLetterText({});
    } else if (!TxWAD->text().isEmpty()) {
        setWadSelectorText(TxWAD->text());
    }
    Model.MarkedLetter = FromQString(TxLett->text());
    if (CbTWad->currentText().isEmpty())
        TmWAD->start();

    LoadObjectTable();
    m_startingUp = false;
    RefreshLetterMarks(-1);
    // Shows sound 0; shown once more, it would show the same.
    setSoundIndex(0);
    flushLayout();
    // Every layout in place before the window shows, so that none moves a control after its
    // first paint.
    ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Placed before the saved display was replayed: with its final size it may reach past the
    // edges of the screen it was placed on.
    KeepInScreenArea(*this, startScreen);
    show();
    // The selectable name label lays its text out when asked for its size; left to its first
    // paint, that lay-out would ask for another paint.
    LbOrig->heightForWidth(LbOrig->width());
    m_loaded = true;
    return true;
}

bool FmSFX::LoadSoundTable() {
    const std::optional<SoundTableLoadError> error = loadTable();
    if (error)
        TellLoadFailure(m_platform, language(), *error, m_loaded);
    return !error;
}

bool FmSFX::loadTableAtStartup() {
    for (;;) {
        const std::optional<SoundTableLoadError> error = loadTable();
        if (!error)
            return true;
        if (!LevelEditorNotFound(*error)) {
            TellLoadFailure(m_platform, language(), *error, false);
            return false;
        }

        // The level editor moved: its program can be chosen again, which is saved as the first
        // start saves it. Cancel ends the program and writes nothing.
        const DisplayLanguage lang = language();
        const MessageAnswer answer = m_platform.ShowMessage(
            LoadErrorText(*error, lang) + "\n" +
                tr2(lang, "Choose the level editor's location again?\nCancel ends the program.",
                    "Choisir de nouveau l'emplacement de l'éditeur de niveaux ?\nAnnuler termine "
                    "le programme."),
            tr2(lang, "Sound table", "Table des sons"), MessageIcon::Exclamation,
            MessageButtons::OkCancel);
        if (answer != MessageAnswer::Ok)
            return false;
        const std::optional<QString> chosen = m_platform.OpenFile(LevelEditorDialogRequest(lang));
        if (!chosen)
            return false;

        const auto failed = [this, lang](const QString& reason) {
            m_platform.ShowMessage(NoLevelEditorText(lang, reason),
                                   tr2(lang, "Select", "Sélection"), MessageIcon::Exclamation,
                                   MessageButtons::Ok);
            return false;
        };
        const auto location = FirstStartFolders(FolderBytes(*chosen));
        if (!location)
            return failed(QString::fromStdString(location.error()));
        // Only the two folder items change; the other preferences stay as they are in the file.
        const fs::path& program = AppFolders.ProgramFolder;
        const auto parFile = FindExisting(program, ParameterFileName);
        std::string content;
        if (parFile) {
            auto read = ReadWholeFile(*parFile);
            if (!read)
                return failed(QString::fromStdString(read.error()));
            content = std::move(read).value();
        }
        const Status written =
            WriteFileAtomic(parFile ? *parFile : program / ParameterFileName,
                            ReplaceLevelEditorLocation(content, location->Drive, location->Folder));
        if (!written)
            return failed(QString::fromStdString(written.error()));
        AppFolders.LevelEditorDrive = location->Drive;
        AppFolders.LevelEditorFolder = location->Folder;
        LbPthL->setText(FolderText(AppFolders.LevelEditorFolder));
    }
}

std::optional<SoundTableLoadError> FmSFX::loadTable() {
    SetEmptySoundIds();
    if (auto error = bruitel::LoadSoundTable(AppFolders, CkEmpty->isChecked(), Model))
        return error;

    {
        const QSignalBlocker block(CbTWad);
        CbTWad->clear();
        for (const std::string& wad : Model.CbTWad)
            CbTWad->addItem(Text(wad));
        CbTWad->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(LiSFX);
        LiSFX->clear();
    }
    // At start-up the list's entries are made once, by the refresh of the marks at its end.
    if (!m_startingUp)
        syncSoundList();
    {
        const QSignalBlocker block(LiSFX);
        LiSFX->setCurrentRow(-1);
    }
    {
        const QSignalBlocker blockSamples(LiSamp);
        LiSamp->clear();
        const QSignalBlocker blockWads(LiWAD);
        LiWAD->clear();
    }
    for (QPushButton* command : {CdMajVal, CdAddWAD, CdRstWAD, CdDel, CdPlay, CdPlay2, CdStopS,
                                 CdStopS2, CdRename, CdAddSmp, CdDelSmp, CdOBJ})
        command->setEnabled(false);
    for (QLineEdit* box : {TxOrig, TxModif}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    TxLig->clear();
    FrOrig->setText(tr2(language(), "Line in sounds.txt", "Ligne dans sounds.txt"));

    // No reference yet: the user makes one first.
    if (CbTWad->count() == 0 && Dialogs.RefW) {
        syncSoundList();
        flushLayout();
        show();
        if (const std::unique_ptr<QDialog> dialog = Dialogs.RefW(Link)) {
            RunModalUndimmed(*dialog);
            if (CkRefWModif->isChecked())
                Model.ModificationsPending = true;
        }
    }
    return std::nullopt;
}

bool FmSFX::LoadApplyMarks() {
    if (const auto error = bruitel::LoadApplyMarks(AppFolders, Model)) {
        const DisplayLanguage lang = language();
        m_platform.ShowMessage(LoadErrorText(*error, lang),
                               tr2(lang, "Sound table", "Table des sons"), MessageIcon::Exclamation,
                               MessageButtons::Ok);
        return false;
    }
    return true;
}

void FmSFX::LoadObjectTable() {
    // The object table only feeds the object lists: without it the program goes on with none.
    if (const auto error = bruitel::LoadObjectTable(AppFolders, Model)) {
        const DisplayLanguage lang = language();
        m_platform.ShowMessage(
            LoadErrorText(*error, lang) + "\n" +
                tr2(lang, "The object lists stay empty.", "Les listes d'objets restent vides."),
            tr2(lang, "Sound table", "Table des sons"), MessageIcon::Exclamation,
            MessageButtons::Ok);
    }
}

bool FmSFX::WriteParameterFile() {
    ParameterFile p;
    p.LevelEditorDrive = AppFolders.LevelEditorDrive;
    p.LevelEditorFolder = AppFolders.LevelEditorFolder;
    // A location chosen in the preferences but not taken yet is the one of the next start.
    if (const std::string chosen = FolderBytes(LbPthL->text());
        !chosen.empty() && chosen != AppFolders.LevelEditorFolder) {
        p.LevelEditorFolder = chosen;
        p.LevelEditorDrive = DriveOfFolder(chosen);
    }
    p.Letter = FromQString(TxLett->text());
    p.WadName = FromQString(TxWAD->text());
    p.French = !OpLang[0]->isChecked();
    p.CkEmpty = CkEmpty->isChecked();
    p.NotepadMode = FromQString(LbNotpad->text());
    p.CkLoadSAM = CkLoadSAM->isChecked();
    p.StartupDisplay = StartupDisplay;
    p.CurrentDisplay = CurrentDisplay;
    p.Colors = Colors;

    const fs::path& program = AppFolders.ProgramFolder;
    const auto existing = FindExisting(program, ParameterFileName);
    const Status written =
        WriteFileAtomic(existing ? *existing : program / ParameterFileName, FormatParameterFile(p));
    if (written)
        return true;
    const DisplayLanguage lang = language();
    m_platform.ShowMessage(
        tr2(lang, "The parameter file Bruitel.par could not be written in the folder\n%1\n%2",
            "Le fichier de paramètres Bruitel.par n'a pas pu être écrit dans le dossier\n%1\n%2")
            .arg(PathText(program), QString::fromStdString(written.error())),
        QStringLiteral("Bruitel.par"), MessageIcon::Critical, MessageButtons::Ok);
    return false;
}

void FmSFX::Form_Unload(bool& cancel) {
    cancel = false;
    if (!m_loaded)
        return;
    if (Model.ModificationsPending) {
        const DisplayLanguage lang = language();
        const MessageAnswer answer = m_platform.ShowMessage(
            tr2(lang, "Modifications not applied. Would you like to quit anyway",
                "Des modifications n'ont pas été appliquées. Voulez-vous quitter quand même"),
            tr2(lang, "Quit", "Quitter"), MessageIcon::Question, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes) {
            cancel = true;
            return;
        }
    }
    RestoreReferencesOfAppliedLines();
    WriteParameterFile();
    UnloadObjectPicker();
    m_loaded = false;
}

bool FmSFX::ReloadMainForm() {
    UnloadObjectPicker();
    Model.ModificationsPending = false;
    hide();
    bool cancel = false;
    Form_Unload(cancel);
    if (!Form_Load()) {
        QCoreApplication::exit(0);
        return false;
    }
    show();
    return true;
}

} // namespace bruitel
